#pragma once

#include <QString>

#include <memory>

class SingleInstance;

// A command-line tool that writes takes the home's single-instance lock for
// as long as it writes, so it never writes the files a running windowed
// program has open, and no windowed program starts on the home meanwhile.
class BatchHomeLock {
public:
    BatchHomeLock();
    ~BatchHomeLock();
    BatchHomeLock(BatchHomeLock&&) noexcept;
    BatchHomeLock& operator=(BatchHomeLock&&) noexcept;

    // Empty when the command may write; else the one line that says why not.
    QString Refusal() const { return m_refusal; }
    bool Refused() const { return !m_refusal.isEmpty(); }
    // Whether the lock is held now (it is not for a home that does not exist
    // or may not be written: no windowed program can run on such a home).
    bool IsHeld() const;

private:
    friend BatchHomeLock LockHomeForWriting(const QString& homeDir, const QString& command);
    std::unique_ptr<SingleInstance> m_instance;
    QString m_refusal;
};

// Takes the lock of the home for command (its name, as the user typed it).
// Refused while a windowed program runs with the home, because both would
// write the same files; the lock goes when the returned object goes.
BatchHomeLock LockHomeForWriting(const QString& homeDir, const QString& command);

// The refusal's text, for a home a windowed program runs with.
QString HomeInUseText(const QString& homeDir, const QString& command);
