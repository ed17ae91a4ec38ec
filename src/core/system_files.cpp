#include "system_files.h"

#include <QDir>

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
