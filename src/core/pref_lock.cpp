#include "pref_lock.h"

#include "file_io.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace {
// A writer fills its lock file in the moment it creates it: one still empty after this long
// belongs to a writer that was killed in between.
constexpr qint64 EmptyLockAgeMs = 3000;

// Whether a lock's name holds anything but a plain file, links not followed. QLockFile opens what
// it finds there to read who holds it: a pipe would keep it waiting for ever, so such a thing is
// left unopened and waited on like a held lock.
bool NotAFile(const QString& name)
{
    const Standing standing = StandingAt(name);
    return standing != Standing::Nothing && standing != Standing::Regular;
}

// An empty or unreadable lock file, old enough that no writer is still about to fill it.
bool IsAbandoned(QLockFile& lock, const QString& name)
{
    if (StandingAt(name) != Standing::Regular)
        return false;
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const QFileInfo info(name);
    if (!info.exists())
        return false;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    return age > EmptyLockAgeMs || age < -EmptyLockAgeMs;
}

// Removes an abandoned lock file; like QLockFile's own takeover, under a second lock so that two
// waiters never both remove one and then the other's fresh lock.
bool RemoveAbandoned(QLockFile& lock, const QString& name)
{
    const QString guardName = name + QStringLiteral(".rmlock");
    if (NotAFile(guardName))
        return false;
    QLockFile guard(guardName);
    // Held only for the moment of a removal: one older than that was left by a kill.
    guard.setStaleLockTime(int(EmptyLockAgeMs));
    if (!guard.tryLock(0))
        return false;
    return IsAbandoned(lock, name) && QFile::remove(name);
}
} // namespace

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
    // Every spelling of one file (links, "..", another relative path) shares one lock.
    const QFileInfo info(prefFile);
    QString file = info.canonicalFilePath();
    if (file.isEmpty())
        file = QDir::cleanPath(QDir::fromNativeSeparators(info.absoluteFilePath()));
    return file + QStringLiteral(".stylarix-lock");
}

bool TPrefFileLock::Acquire(int waitMs)
{
    Why.clear();
    if (Lock->isLocked())
        return true;
    const QString name = LockFileName(PrefFile);
    const QDeadlineTimer deadline(waitMs);
    int pauseMs = 10;
    bool notAFile = false;
    for (;;) {
        notAFile = NotAFile(name);
        if (!notAFile) {
            if (Lock->tryLock(0))
                return true;
            if (Lock->error() != QLockFile::LockFailedError)
                break;
            if (IsAbandoned(*Lock, name) && RemoveAbandoned(*Lock, name))
                continue;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(ulong(std::min<qint64>(pauseMs, std::max<qint64>(deadline.remainingTime(), 1))));
        pauseMs = std::min(pauseMs * 2, 200);
    }
    const QString shown = QDir::toNativeSeparators(PrefFile);
    const QString lockShown = QDir::toNativeSeparators(name);
    if (notAFile || NotAFile(name)) {
        Why = QCoreApplication::translate("TPrefFileLock", "%1 cannot be locked for writing: its lock file %2 is not a regular file; remove it and try again.")
                  .arg(shown, lockShown);
        return false;
    }
    switch (Lock->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host, application;
        if (Lock->getLockInfo(&pid, &host, &application)) {
            Why = QCoreApplication::translate("TPrefFileLock", "%1 is being changed by %2 (process %3 on %4, lock file %5); try again when it has finished.")
                      .arg(shown, application.isEmpty() ? QCoreApplication::translate("TPrefFileLock", "another program") : application)
                      .arg(pid)
                      .arg(host, lockShown);
        } else {
            Why = QCoreApplication::translate("TPrefFileLock", "%1 is being changed by another program (lock file %2); try again when it has finished.")
                      .arg(shown, lockShown);
        }
        break;
    }
    case QLockFile::PermissionError:
        Why = QCoreApplication::translate("TPrefFileLock", "%1 cannot be locked for writing: the folder is not writable (%2).").arg(shown, lockShown);
        break;
    default:
        Why = QCoreApplication::translate("TPrefFileLock", "%1 cannot be locked for writing (%2).").arg(shown, lockShown);
        break;
    }
    return false;
}

void TPrefFileLock::Release()
{
    if (Lock->isLocked())
        Lock->unlock();
}

QString TPrefFileLock::Problem() const
{
    return Why;
}
