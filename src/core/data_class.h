#pragma once
// The open preference file: its name, what was read from it, and the timestamped backup.

#include "curve_rule.h"
#include "file_io.h"
#include "tt_typedef.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

QString BackupFolder();                                // AppDir() + "Backup"
QString BackupPointName();                             // BackupFolder() + "/FirstRunBackup.bak"
QString TimestampedBackupName(const QDateTime& local); // BackupFolder() + "/Tablet_mm-dd-yyyy_hh-nn-ss.bak"


class TFileHandler {
public:
    explicit TFileHandler(const QString& fileName);
    virtual ~TFileHandler();
    TFileHandler(const TFileHandler&) = delete;
    TFileHandler& operator=(const TFileHandler&) = delete;

    virtual bool IsValid() const;
    virtual void Save() = 0;                              // throws on failure
    virtual void SaveToFile(const QString& fileName) = 0; // throws on failure
    virtual void CreateBackup();                          // never throws
    virtual void Reload() = 0;
    virtual void LoadFromFile(const QString& fileName) = 0;
    virtual void SetPens(const APen& pens) = 0;           // reports its own failure, never throws
    virtual APen GetPens() const;
    virtual ATabletInfo GetTablets() const;
    virtual AAppInfo GetApps() const;
    // After SetPens: why the pens cannot be written (empty when they can), and whether writing
    // them changes the file on disk at all.
    virtual QString UpdateRefusal() const;
    virtual bool UpdateChangesFile() const;
    // The pens (one description each) whose curves another program changed on disk otherwise
    // than pens changes them. Empty when there are none, or when the file cannot be compared:
    // SetPens then says why.
    virtual QStringList ConflictingPens(const APen& pens);
    // Whether SetPens writes the new curves over such changes instead of refusing.
    virtual void SetOverwriteConflicts(bool on);
    // Which values of which pens the next SetPens is asked to put into the file, each a set of
    // indices into CurveFields, even where a value is the one read (a pen beyond the list: the
    // values it changes). The file must then hold every one of them, or the pen is a conflict.
    void SetAskedValues(const QList<TCurveFieldSet>& asked);
    // The pens as the file holds them after the last read or write: after a write that merged
    // another program's changes, those included.
    virtual APen WrittenPens() const;
    // Runs in the next write of the handler's own file once the new file is complete, right
    // before it takes the old one's place; what it throws stops the write. It returns what the
    // backup it waited for was copied from, when there is one: the write goes on only when
    // those are the bytes the new values were placed into and the file still stands as copied.
    // Without one the handler looks at the file itself. Empty: only that look.
    void SetBeforeReplace(std::function<std::optional<TSeenFile>()> hook);

protected:
    // The time CreateBackup names its backup by: the local clock.
    virtual QDateTime BackupTime() const;
    // Writes the timestamped backup as a new file (numbered when the name is taken); throws on
    // failure.
    virtual void WriteBackup(const QString& backupName);

    std::function<std::optional<TSeenFile>()> BeforeReplace;
    QList<TCurveFieldSet> Asked;
    QString FileName;
    bool Valid = false;
    APen Pens;
    ATabletInfo Tablets;
    AAppInfo Apps;
};
