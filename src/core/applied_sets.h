#pragma once
// What Stylarix last wrote into each preference file, kept beside its settings (a folder
// "Applied", one set per file, named by a hash of the file's canonical path), so that a later
// load can tell when the driver put other curves there: a reset, an update, a reinstall.

#include "curve_set.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// AppDir() + "Applied".
QString AppliedFolder();
// The record of prefFile in it.
QString AppliedRecordName(const QString& prefFile);

// Records the curves just written into prefFile, at when. Never throws: the write has happened,
// and a record that cannot be kept costs only the notice.
void RecordApplied(const QString& prefFile, const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps,
                   const QDateTime& when = QDateTime::currentDateTime()) noexcept;

// The set last recorded for prefFile, when there is a readable one.
std::optional<TCurveSet> AppliedSet(const QString& prefFile);

// The file's curves differ from those Stylarix last wrote into it.
struct TResetFinding {
    QDateTime Applied;
    QList<TImportRow> Rows; // the differing pens: Old as the file holds them, New as applied
    QString State;          // names exactly these curves of the file
    // "The driver's curves differ from what Stylarix applied on <date> (N curves)"
    QString Text() const;
};

// The finding for a loaded file, or none: nothing recorded, nothing differs where Stylarix
// wrote, or the user chose to keep exactly this state. Pens the file no longer has are no
// finding: the places are gone, not reset.
std::optional<TResetFinding> FindReset(const QString& prefFile, const APen& pens, const ATabletInfo& tablets,
                                       const AAppInfo& apps);

// "Keep the driver's": this state of the file is not reported again; another one is. Throws
// FileError when it cannot be noted.
void KeepDriversCurves(const QString& prefFile, const TResetFinding& finding);
