#pragma once

#include <QString>

#include <memory>

class QLockFile;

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

    // True when this copy now holds the lock (or already did); false when
    // another running copy holds it or the lock cannot be written.
    bool TryAcquire();
    bool IsHeld() const { return m_held; }
    void Release();
    QString LockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
