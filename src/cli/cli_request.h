#pragma once
// What the command line asks for, checked for form but not yet against a file.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct CliRequest {
    enum Command { Help, List, Show, Set, Copy, Check, Export, Import, Backups, Restore };
    Command Kind = Help;
    QString File;            // empty: search the driver's files
    int Pen = -1;            // show, set, copy (the source)
    QStringList Assignments; // set: NAME=VALUE
    QList<int> Targets;      // copy
    QString Path;            // export: the curve file (empty or "-": standard output); import: the curve
                             // file; restore: the backup
    bool AllApplications = false;
    bool Json = false;
    bool NoBackup = false;   // set, copy, import, restore: write even when no backup can be made
    bool Force = false;      // export: replace an existing OUT
};

struct CliParse {
    std::optional<CliRequest> Request;
    QString Error; // why the words do not form a request
};

CliParse ParseCommandLine(const QStringList& arguments);
QString HelpText();
