/*
 * Builds the paths of the tablet preference files under APPDATA and tells whether paths lead to
 * the same file, comparing them resolved so that links and different spellings still match.
 */
#include "system_files.h"

#include "file_io.h"

#include <QDir>
#include <QFileInfo>

namespace {
const char* const Suffixes[SystemFileCount] = {
    "/WTablet/Wacom_Tablet.dat",
    "/WTablet/Pen_Tablet.dat",
    "/WTablet/ISD_Tablet.dat",
};
} // namespace

QString SystemFileName(int index)
{
    if (index < 0 || index >= SystemFileCount)
        return {};
    return QDir::toNativeSeparators(qEnvironmentVariable("APPDATA") + QLatin1String(Suffixes[index]));
}

bool IsSystemFileOnDisk(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    // A file that does not exist resolves to an empty path; without this return it would equal any
    // system file that is missing too.
    if (file.isEmpty())
        return false;
    for (int i = 0; i < SystemFileCount; ++i)
        if (file.compare(QFileInfo(SystemFileName(i)).canonicalFilePath(), FileNameCase) == 0)
            return true;
    return false;
}

bool IsSameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca.compare(cb, FileNameCase) == 0;
    // With either file missing there is nothing to resolve, so the cleaned absolute paths are
    // compared as text.
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(a)).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(b)).absoluteFilePath()), FileNameCase)
        == 0;
}
