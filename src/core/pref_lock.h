#pragma once
// One writer at a time: a lock file beside the preference file, held by the command line from
// its read to its write and by the window while it writes.

#include <QString>

#include <memory>

class QLockFile;

class TPrefFileLock {
public:
    // How long a second writer waits for the first before it gives up.
    static constexpr int DefaultWaitMs = 5000;

    explicit TPrefFileLock(const QString& prefFile);
    ~TPrefFileLock(); // releases the lock if held
    TPrefFileLock(const TPrefFileLock&) = delete;
    TPrefFileLock& operator=(const TPrefFileLock&) = delete;

    // Waits up to waitMs. On failure, Problem() says who holds the lock or why it cannot be taken.
    bool Acquire(int waitMs = DefaultWaitMs);
    void Release();
    QString Problem() const;

    // The lock's file name for a preference file.
    static QString LockFileName(const QString& prefFile);

private:
    std::unique_ptr<QLockFile> Lock;
    QString PrefFile;
    QString Why;
};
