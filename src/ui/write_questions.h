#pragma once
// The questions a writing command may have to ask on its way: the file changed on disk since it
// was loaded, or no backup can be made before the write.

#include "workflows.h"

#include <QString>

class QWidget;

// Write without a backup? The default answer is No.
bool AskWriteWithoutBackup(QWidget* parent, const QString& reason);

enum class TChangedAnswer { Overwrite, Reload, Cancel };
// The file changed on disk since it was loaded: overwrite its curves, reload it, or cancel (the
// default and the Escape answer).
TChangedAnswer AskFileChanged(QWidget* parent, const QString& fileName);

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
