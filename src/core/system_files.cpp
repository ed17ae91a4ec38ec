#include "system_files.h"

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

bool IsSystemFileName(const QString& fileName)
{
    for (int i = 0; i < SystemFileCount; ++i)
        if (fileName.compare(SystemFileName(i), Qt::CaseSensitive) == 0)
            return true;
    return false;
}

bool IsSystemFileOnDisk(const QString& path)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (int i = 0; i < SystemFileCount; ++i)
        if (file.compare(QFileInfo(SystemFileName(i)).canonicalFilePath(), cs) == 0)
            return true;
    return false;
}
