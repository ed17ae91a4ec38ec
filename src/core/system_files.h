#pragma once
// The driver's own preference files, under the folder that APPDATA names, in the order of every
// search and comparison: Wacom_Tablet.dat, Pen_Tablet.dat, ISD_Tablet.dat.

#include <QString>

constexpr int SystemFileCount = 3;

// APPDATA (read afresh) followed by the file's suffix, with native separators. An unset
// APPDATA leaves the suffix alone, a path from the root.
QString SystemFileName(int index);
// Whether path is one of the system files on disk, however it is spelled ("./", links, and the
// letter case where the file system ignores it). For tools that must not write the driver's live
// file without stopping its services.
bool IsSystemFileOnDisk(const QString& path);

// Whether two paths name the same file on disk, by the rule above; paths to files that do not
// exist compare by their absolute spelling.
bool IsSameFile(const QString& a, const QString& b);
