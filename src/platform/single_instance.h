#pragma once

#include <QString>

#include <memory>

class QLockFile;

// What became of the attempt to take the single-instance lock.
enum class InstanceLock {
    Held,            // this copy holds the lock now
    HeldByOtherCopy, // another running copy holds it
    NotWritable,     // the lock file cannot be created at all (see ErrorText)
};

// Keeps a second copy of the program from running on the same home: a lock
// file (".tallyport.lock") held while the program runs. A lock left behind by
// a copy that crashed or was killed is recognised (its process is gone) and
// taken over. The lock is released when this object goes or by Release().
class SingleInstance {
public:
    explicit SingleInstance(const QString& homeDirectory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static constexpr const char* LockFileName = ".tallyport.lock";

    // Held when this copy now holds the lock (or already did). A home that
    // cannot take the lock file is told apart from another running copy, so
    // the user learns the real reason.
    InstanceLock TryAcquire();
    bool IsHeld() const { return m_held; }
    void Release();
    QString LockPath() const { return m_path; }
    // Why the lock file could not be created, after NotWritable.
    QString ErrorText() const { return m_error; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
    QString m_error;
};
