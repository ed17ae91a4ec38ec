#pragma once
// What the command line asks for, checked for form but not yet against a file.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct CliRequest {
    enum Command { Help, List, Show, Set, Copy, Check, Export, Import, Backups, Restore, ExportAll, ImportAll, Fit, Desktop };
    Command Kind = Help;
    QString File;            // empty: search the driver's files
    int Pen = -1;            // show, set, copy (the source)
    QStringList Assignments; // set: NAME=VALUE
    QList<int> Targets;      // copy
    QString Path;            // export, export-all: the curve or set file (empty or "-": standard
                             // output); import, import-all: the curve or set file; restore: the backup;
                             // fit: the recording
    bool AllApplications = false;
    bool Json = false;
    bool NoBackup = false;   // set, copy, import, restore: write even when no backup can be made
    bool Force = false;      // export, export-all: replace an existing OUT
    // import-all
    QList<std::pair<QString, QString>> TabletMap; // --map-tablet OLD=NEW
    bool TipOnly = false, EraserOnly = false;
    bool DryRun = false;
    bool SetFitted = false;  // fit --set: write the proposed curve
    bool KeepDrivers = false; // check --keep-drivers: note no more the curves the driver holds now
    // desktop: the action (list, show, set, export-xorg, backups); show, set: the stylus; set: the
    // end, and the pen (File, Pen) or the curve file (Path) its curve comes from
    QString DesktopAction;
    QString Target;
    bool Eraser = false;
    bool DesktopRestore = false; // restore BACKUP: a backup of desktop values (in Path)
};

struct CliParse {
    std::optional<CliRequest> Request;
    QString Error; // why the words do not form a request
};

CliParse ParseCommandLine(const QStringList& arguments);
QString HelpText();
