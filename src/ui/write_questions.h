#pragma once
// The questions a writing command may have to ask on its way: the file changed on disk since it
// was loaded, or no backup can be made before the write.

#include "document_writes.h"
#include "workflows.h"

#include <QString>
#include <QStringList>

class QWidget;

// Write without a backup? The default answer is No.
bool AskWriteWithoutBackup(QWidget* parent, const QString& reason);

// Another program changed the curves of pens (one description each) on disk otherwise than the
// user did: overwrite them, reload the file, or cancel (the default and the Escape answer).
TConflictAnswer AskFileChanged(QWidget* parent, const QString& fileName, const QStringList& pens);

// The writes' questions, asked over parent.
class TWindowQuestions final : public TWriteQuestions {
public:
    explicit TWindowQuestions(QWidget* parent)
        : Parent(parent)
    {
    }
    TConflictAnswer ConflictingPens(const QString& fileName, const QStringList& pens) override
    {
        return AskFileChanged(Parent, fileName, pens);
    }
    bool WriteNearest(const QString& place, const QStringList& differences) override;

private:
    QWidget* Parent;
};

// Steps nothing, waits for nothing, and asks over parent: for the quick save.
class TQuietProgress final : public TSilentProgress {
public:
    explicit TQuietProgress(QWidget* parent)
        : Parent(parent)
    {
    }
    bool ContinueWithoutBackup(const QString& reason) override { return AskWriteWithoutBackup(Parent, reason); }

private:
    QWidget* Parent;
};
