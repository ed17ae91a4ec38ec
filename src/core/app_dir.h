#pragma once
#include <QString>

// The executable's folder with a trailing '/': the settings file and Backup live there.
QString AppDir();
// Points the program's own files elsewhere (tests, tools); an empty name restores the default.
void SetAppDir(const QString& dir);
