#pragma once
// The program's own name, version line and addresses.

#include <QCoreApplication>
#include <QString>

inline QString ProductName() { return QStringLiteral("Stylarix"); }
inline QString VersionLine()
{
    return QCoreApplication::translate("TAboutBox", "Stylarix version: 2.5 - x64");
}
// The product's home page unless the settings file names another (home_page.h).
inline QString HomePageAddress() { return QStringLiteral("https://stylarix.example/"); }
inline QString CopyrightNotice() { return QCoreApplication::translate("TAboutBox", "Copyright © 2026 the Stylarix authors"); }
