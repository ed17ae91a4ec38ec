/*
 * Lets a document work on the tablets the desktop itself keeps settings for, instead of on a file.
 * OpenDesktopTablets gives the document a TDesktopHandler over the desktop's sources; KeptPen and
 * RestoreDesktopTablets later recognise that state by casting the document's file back to this
 * type. Sources and the backup writer can be replaced through SetDesktopPlace, which must come
 * before opening to have an effect on it. On Windows there are no such tablets: opening clears the
 * document and restoring answers with a message.
 */
#include "desktop_tablets.h"

#include "curve_values.h"
#include "modal_seam.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace {
#ifndef _WIN32
// One place for the whole program, made at first use and shared by the functions below.
TDesktopPlace& Place()
{
    static TDesktopPlace place;
    return place;
}
#endif
} // namespace

QString DesktopTabletsName() { return QCoreApplication::translate("DesktopTablets", "This desktop's tablets"); }

QString DesktopApplyQuestion() { return QCoreApplication::translate("DesktopTablets", "Apply new settings to this desktop's tablets?"); }

QString FixedThresholdsNote() { return QCoreApplication::translate("DesktopTablets", "GNOME keeps no pressure thresholds: they stay at their ends."); }

#ifndef _WIN32
// Counts for later calls only; a handler already opened keeps the sources and the writer it was
// made with.
void SetDesktopPlace(const TDesktopPlace& place)
{
    Place() = place;
}

// The caller owns the sources returned. An empty Sources function means those of the running
// desktop.
std::vector<std::unique_ptr<TDesktopSource>> DesktopPlaceSources()
{
    return Place().Sources ? Place().Sources() : DesktopSources();
}
#endif

bool DesktopHasStyluses()
{
#ifndef _WIN32
    for (const auto& source : DesktopPlaceSources())
        if (!source->Styluses().isEmpty())
            return true;
#endif
    return false;
}

TPenDocument::TLoad OpenDesktopTablets(TPenDocument& doc)
{
#ifndef _WIN32
    // Without a writer of its own the place uses WriteDesktopBackup. The handler takes over the
    // sources and the writer, and is itself handed to the document.
    TDesktopHandler::TBackupWriter backup = Place().Backup ? Place().Backup : TDesktopHandler::TBackupWriter(WriteDesktopBackup);
    return doc.Open(std::make_unique<TDesktopHandler>(DesktopPlaceSources(), QCoreApplication::translate("DesktopTablets", "All applications"), std::move(backup)),
                    DesktopTabletsName());
#else
    doc.Clear(DesktopTabletsName());
    return TPenDocument::TLoad::Missing;
#endif
}

#ifndef _WIN32
std::optional<Pen> KeptPen(const TPenDocument& doc, const QList<TDesktopKept>& kept, int32_t pen)
{
    const auto* handler = dynamic_cast<const TDesktopHandler*>(doc.File());
    QString target;
    TStylusEnd end;
    // PlaceOf fills target and end, which are read only after it has succeeded. The index is also
    // held against the document's pens, as at() below needs it in range.
    if (!handler || !handler->PlaceOf(pen, target, end) || pen >= doc.Pens().size())
        return std::nullopt;
    for (const TDesktopKept& k : kept)
        if (k.Target == target && k.End == end) {
            const auto* gnome = std::get_if<TGnomeCurve>(&k.Curve);
            Pen values = gnome ? FromGnome(*gnome, DesktopResolution) : FromKde(std::get<TKdeCurve>(k.Curve), DesktopResolution);
            // Starts from the document's pen and replaces only the members in CurveFields, so
            // everything else in it stays as it is now.
            Pen made = doc.Pens().at(pen);
            for (const auto& field : CurveFields)
                made.*field.Member = values.*field.Member;
            return made;
        }
    return std::nullopt;
}
#endif

QString RestoreDesktopTablets(const TPenDocument& doc, const QString& backup)
{
#ifndef _WIN32
    // The cast gives null when another kind of file is loaded, or none.
    const auto* handler = dynamic_cast<const TDesktopHandler*>(doc.File());
    if (!handler)
        return QCoreApplication::translate("DesktopTablets", "This desktop's tablets are not loaded.");
    // What the restore writes over is kept first, as for any write.
    return RestoreDesktopBackup(backup, handler->Sources());
#else
    Q_UNUSED(doc);
    Q_UNUSED(backup);
    return QCoreApplication::translate("DesktopTablets", "This desktop's tablets are not loaded.");
#endif
}

void ShowDesktopState(QWidget* window)
{
    // Each name is looked for as a widget first, then as an action; one found as neither is passed
    // over. This only disables: nothing here enables them again.
    for (const char* name : {"MenuMBCreate", "MenuMBRestore", "MenuMSaveAs", "BtSaveFileM"}) {
        if (auto* widget = window->findChild<QWidget*>(QLatin1String(name)))
            widget->setEnabled(false);
        else if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
            action->setEnabled(false);
    }
}

bool AskWriteNearest(QWidget* parent, const QString& place, const QStringList& differences)
{
    const QString text = QCoreApplication::translate("DesktopTablets", "%1 keep fewer numbers than Stylarix: the curves they keep come as near the ones shown "
                            "here as they can. The largest difference, in percent of the full pressure:\r\n\r\n%2\r\n\r\n"
                            "Apply them all the same?")
                             .arg(place, differences.join(QStringLiteral("\r\n")));
    const QStringList buttons{QCoreApplication::translate("DesktopTablets", "&Apply"), QCoreApplication::translate("DesktopTablets", "Cancel")};
    // Only choice 0, "Apply", gives true; any other answer counts as no.
    return ModalSeam().AskChoice(parent, text, QCoreApplication::translate("DesktopTablets", "Largest difference"), buttons, 0, 1) == 0;
}

TThresholdsNote::TThresholdsNote(TPenDocument* doc, QWidget* window)
    : QLabel(window), Doc(doc)
{
    setObjectName(QStringLiteral("ThresholdsNote"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(FixedThresholdsNote());
    connect(Doc, &TPenDocument::ShownPenChanged, this, &TThresholdsNote::Follow);
    connect(Doc, &TPenDocument::Loaded, this, &TThresholdsNote::Follow);
    // Hidden explicitly, so that showing the window does not bring the note up with it; Follow
    // alone decides.
    hide();
}

void TThresholdsNote::Follow()
{
    // A negative ShownPen means no pen is shown; it is tested first, so KeepsThresholds is not
    // asked about it.
    setVisible(Doc->ShownPen() >= 0 && !Doc->KeepsThresholds(Doc->ShownPen()));
}
