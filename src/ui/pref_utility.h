#pragma once
// The tablet driver's own preference utility, found under ProgramFiles and run to its end.

#include <QString>
#include <QStringList>

// The first of the utility's places under ProgramFiles that holds a file; empty when none does.
// Where the driver's utility may be installed, in the order they are tried.
QStringList PrefUtilityPlaces();
QString FindPrefUtility();

// Runs program by its full path with no arguments (no command line is parsed, so a space in
// "Program Files" cannot pick another program) and returns when it has ended. Its output on
// both channels is read and thrown away, so that it never blocks on a full pipe. Throws
// std::runtime_error when it cannot be started.
void RunToEnd(const QString& program);
