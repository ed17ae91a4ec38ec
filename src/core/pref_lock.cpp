#include "pref_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

TPrefFileLock::TPrefFileLock(const QString& prefFile)
    : Lock(std::make_unique<QLockFile>(LockFileName(prefFile)))
    , PrefFile(prefFile)
{
    // A lock is stale only when its holder is gone: an Apply waiting on a question may hold it
    // for minutes.
    Lock->setStaleLockTime(0);
}

TPrefFileLock::~TPrefFileLock() = default;

QString TPrefFileLock::LockFileName(const QString& prefFile)
{
    return QDir::fromNativeSeparators(QFileInfo(prefFile).absoluteFilePath()) + QStringLiteral(".stylarix-lock");
}

bool TPrefFileLock::Acquire(int waitMs)
{
    Why.clear();
    if (Lock->isLocked() || Lock->tryLock(waitMs))
        return true;
    const QString shown = QDir::toNativeSeparators(PrefFile);
    switch (Lock->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host, application;
        if (Lock->getLockInfo(&pid, &host, &application)) {
            Why = QStringLiteral("%1 is being changed by %2 (process %3 on %4); try again when it has finished.")
                      .arg(shown, application.isEmpty() ? QStringLiteral("another program") : application)
                      .arg(pid)
                      .arg(host);
        } else {
            Why = QStringLiteral("%1 is being changed by another program; try again when it has finished.").arg(shown);
        }
        break;
    }
    case QLockFile::PermissionError:
        Why = QStringLiteral("%1 cannot be locked for writing: the folder is not writable (%2).")
                  .arg(shown, QDir::toNativeSeparators(LockFileName(PrefFile)));
        break;
    default:
        Why = QStringLiteral("%1 cannot be locked for writing (%2).")
                  .arg(shown, QDir::toNativeSeparators(LockFileName(PrefFile)));
        break;
    }
    return false;
}

void TPrefFileLock::Release()
{
    if (Lock->isLocked())
        Lock->unlock();
}

bool TPrefFileLock::IsHeld() const
{
    return Lock->isLocked();
}

QString TPrefFileLock::Problem() const
{
    return Why;
}
