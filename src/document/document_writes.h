#pragma once
// The writes of the document's file: Apply, Save, Quick save and the restore of a backup. Each
// holds the file's lock, settles another program's changes through the questions its caller
// asks, runs the steps of workflows.h and records what the file now holds. The window only asks
// for a write and shows how it ended.

#include "workflows.h"

#include <QString>
#include <QStringList>

class TPenDocument;

enum class TConflictAnswer { Overwrite, Reload, Cancel };

// What a write may have to ask on its way, besides the progress's ContinueWithoutBackup.
class TWriteQuestions {
public:
    virtual ~TWriteQuestions();
    // Another program changed the curves of pens (one description each) in fileName on disk
    // otherwise than the edit did: write over them, read the file again, or write nothing.
    virtual TConflictAnswer ConflictingPens(const QString& fileName, const QStringList& pens) = 0;
    // The place (a desktop's settings) keeps fewer numbers than the pens: the values it would keep
    // lie further than 1 % from them (one line per pen, its largest difference). Write them all the
    // same? Unless answered, nothing is written.
    virtual bool WriteNearest(const QString& place, const QStringList& differences);
};

enum class TWriteKind { Apply, Save, QuickSave };

// How a write ended.
struct TWriteEnd {
    bool Written = false;   // the file holds what was asked: the document's pens, or the backup
    bool Unchanged = false; // it held them already: nothing was written or backed up
    bool ReadAgain = false; // the file is to be read again: the user said so, or a restore replaced it
    QString Message;        // the one message that closes the command; empty: none
    QString Backup;         // the backup taken before the write; empty when none was
};

// Writes the document's pens into its file as kind does; on success the document marks them
// written. Nothing without a usable file. Pens kept elsewhere than in a file (direct_handler.h)
// are written straight, whatever the kind: no lock, no services, no steps shown.
TWriteEnd WriteDocument(TPenDocument& document, TWriteKind kind, TProgress& progress, TWriteQuestions& questions,
                        const TCommandEnv& env);

// Save as: the document's file with its pens placed, as Save writes it, into target instead (a
// file already there is replaced: the caller has asked). The loaded file is neither written nor
// backed up, and the document still counts its pens as unsaved there.
TWriteEnd WriteDocumentAs(TPenDocument& document, const QString& target, TWriteQuestions& questions);

// Writes backup (the file's backup point, or one of its history) over the document's file. The
// steps' errors reach the caller as RestoreBackup's do, the lock released; otherwise the file is
// to be read again, whatever the end.
TWriteEnd RestoreDocument(TPenDocument& document, const QString& backup, TProgress& progress, const TCommandEnv& env);
