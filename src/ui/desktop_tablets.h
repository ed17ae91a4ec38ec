#pragma once
// "This desktop's tablets" in the main window: the styluses a Linux desktop keeps pressure curves
// for, offered beside the driver files and loaded as the document; and the note that GNOME keeps
// no pressure thresholds. On Windows there are none.

#include "pen_document.h"

#include <QLabel>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

QString DesktopTabletsName();
// Whether the desktop's settings hold styluses now.
bool DesktopHasStyluses();
// Reads them into doc, under DesktopTabletsName().
TPenDocument::TLoad OpenDesktopTablets(TPenDocument& doc);
// The commands a driver file has and the desktop does not (its backup point, Save as, Quick
// save), switched off in window while the desktop is loaded.
void ShowDesktopState(QWidget* window);

QString DesktopApplyQuestion();
// Why the threshold markers of the shown pen stay where they are.
QString FixedThresholdsNote();
// The desktop keeps fewer numbers than the pens: apply the nearest curves, one line each with its
// largest difference? The default answer is Apply, Escape cancels.
bool AskWriteNearest(QWidget* parent, const QString& place, const QStringList& differences);

// The note, on the window, while the shown pen's place keeps no thresholds.
class TThresholdsNote final : public QLabel {
    Q_OBJECT
public:
    TThresholdsNote(TPenDocument* doc, QWidget* window);

private:
    void Follow();
    TPenDocument* Doc;
};

#ifndef _WIN32
#include "desktop_handler.h"

// Where the window finds the desktop's styluses and saves their values before a write: the
// session's own, unless a test gives stand-ins (empty members: the session's own).
struct TDesktopPlace {
    std::function<std::vector<std::unique_ptr<TDesktopSource>>()> Sources;
    TDesktopHandler::TBackupWriter Backup;
};
void SetDesktopPlace(const TDesktopPlace& place);
// The sources in force.
std::vector<std::unique_ptr<TDesktopSource>> DesktopPlaceSources();

// The pen's curve as the desktop backup kept it, as the document's values; none when the backup
// holds nothing of that stylus end.
std::optional<Pen> KeptPen(const TPenDocument& doc, const QList<TDesktopKept>& kept, int32_t pen);
#endif

// Writes a desktop backup's values back over the desktop's (the values they replace go to a desktop
// backup of their own first). Empty when done, otherwise why not.
QString RestoreDesktopTablets(const TPenDocument& doc, const QString& backup);
