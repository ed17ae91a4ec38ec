/*
 * Words the questions a write may stop on, puts them through ModalSeam, and turns the index of the
 * chosen button into an answer for the writing command. The button lists, the default indexes and
 * the tests on the result depend on one another, so a reordered button changes what an answer
 * does.
 */
#include "write_questions.h"

#include "desktop_tablets.h"
#include "modal_seam.h"

#include <QCoreApplication>
#include <QDir>

bool AskWriteWithoutBackup(QWidget* parent, const QString& reason)
{
    const QStringList buttons{QCoreApplication::translate("WriteQuestions", "&Yes"), QCoreApplication::translate("WriteQuestions", "&No")};
    // Only index 0, Yes, allows the write; the two 1s point at No, so a question merely dismissed
    // writes nothing.
    return ModalSeam().AskChoice(parent, WorkflowText::WriteWithoutBackupQuestion(reason),
                                 QCoreApplication::translate("WriteQuestions", "No backup"), buttons, 1, 1)
        == 0;
}

TConflictAnswer AskFileChanged(QWidget* parent, const QString& fileName, const QStringList& pens)
{
    // The desktop's tablets come under a reserved name instead of a path, so their text leaves the
    // name out and %1 is the pen list. For a file, both values go into one arg call, so a "%2"
    // inside the path is not filled with the pens.
    const bool desktop = fileName == DesktopTabletsName();
    const QString text = desktop
        ? QCoreApplication::translate("WriteQuestions",
                                      "Another program changed the curves of\r\n\r\n%1\r\n\r\non the desktop since they were "
                                      "read here.\r\n\r\nOverwrite these curves with the ones shown here, read the "
                                      "desktop's tablets again and lose the changes made here, or cancel?")
              .arg(pens.join(QStringLiteral("\r\n")))
        :
        QCoreApplication::translate("WriteQuestions",
                                    "%1 has changed on disk since it was loaded: the driver or another program changed "
                                    "the curves of\r\n\r\n%2\r\n\r\notherwise than they were changed here.\r\n\r\n"
                                    "Overwrite these curves with the ones shown here, reload the file and lose the "
                                    "changes made here, or cancel?")
            .arg(QDir::toNativeSeparators(fileName), pens.join(QStringLiteral("\r\n")));
    // Positions matter: 0 and 1 are the cases below, and 2 is passed as the default.
    const QStringList buttons{QCoreApplication::translate("WriteQuestions", "&Overwrite curves"), QCoreApplication::translate("WriteQuestions", "&Reload"), QCoreApplication::translate("WriteQuestions", "Cancel")};
    const QString caption = desktop ? QCoreApplication::translate("WriteQuestions", "Changed on the desktop")
                                    : QCoreApplication::translate("WriteQuestions", "File changed on disk");
    switch (ModalSeam().AskChoice(parent, text, caption, buttons, 2, 2)) {
    case 0:
        return TConflictAnswer::Overwrite;
    case 1:
        return TConflictAnswer::Reload;
    // Index 2 and any unexpected result end here, so neither side's curves are lost by accident.
    default:
        return TConflictAnswer::Cancel;
    }
}

bool TWindowQuestions::WriteNearest(const QString& place, const QStringList& differences)
{
    return AskWriteNearest(Parent, place, differences);
}
