#pragma once
// The values a desktop kept for a stylus, saved before Stylarix writes over them, so that a
// write can be taken back: one small text file in the backup folder per write, beside the
// driver file's backups and listed with them.

#include "desktop_source.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct TDesktopKept {
    QString Target;
    TStylusEnd End;
    TDesktopCurve Curve;
};

// The values as the desktop kept them, before a write, as a new small text file in
// BackupFolder() (through WriteFileSafely, NewOnly/Numbered): its name, or throws
// std::runtime_error saying why.
QString WriteDesktopBackup(const QList<TDesktopKept>& kept);
// Read back through the bounded reader; nullopt and why in problem when it is not one.
std::optional<QList<TDesktopKept>> ReadDesktopBackup(const QString& name, QString* problem);
// Writes the kept values back through the sources; empty when done, else why not.
QString RestoreDesktopBackup(const QString& name, const std::vector<std::unique_ptr<TDesktopSource>>& sources);
bool IsDesktopBackupName(const QString& name); // what the backup history lists as one

// The source whose Kind() is the part of target before its colon, or null.
TDesktopSource* SourceOf(const QString& target, const std::vector<std::unique_ptr<TDesktopSource>>& sources);
// The curve one end of a stylus has now, as a backup keeps it: a GNOME stylus the database keeps
// nothing for yet has the schema's own. nullopt and why in problem when there is none.
std::optional<TDesktopCurve> CurveNow(const QString& target, TStylusEnd end,
                                      const std::vector<std::unique_ptr<TDesktopSource>>& sources, QString* problem);
// "tip" or "eraser".
QString EndName(TStylusEnd end);
