/*
 * Works out the folder for the program's own files anew on each call: the override if set, else
 * the application's folder, else the working directory.
 */
#include "app_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Override()
{
    static QString dir;
    return dir;
}

QString WithSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
} // namespace

QString AppDir()
{
    if (!Override().isEmpty())
        return Override();
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    return WithSlash(QDir::currentPath());
}

void SetAppDir(const QString& dir)
{
    // An empty name must stay empty, without a slash, because AppDir reads empty as no override.
    Override() = dir.isEmpty() ? QString() : WithSlash(QDir::fromNativeSeparators(dir));
}
