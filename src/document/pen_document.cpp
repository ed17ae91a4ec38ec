// The document's file, pens and shown pen; the edits are in document_edits.cpp.
#include "pen_document.h"

#include "curve_values.h"
#include "data_class.h"
#include "data_class_xml.h"
#include "direct_handler.h"
#include "pen_match.h"

#include <QFileInfo>
#include <QUndoStack>

TPenDocument::TPenDocument(QObject* parent) : QObject(parent), Stack(new QUndoStack(this))
{
}

// Defined here because deleting the handler needs TFileHandler's full type, which the header only
// forward-declares.
TPenDocument::~TPenDocument() = default;

// Missing is whatever isFile() refuses, a directory included, and leaves no handler. Invalid keeps
// the handler that failed, so File() is not null and ReadProblem() can still ask it for the
// reason.
TPenDocument::TLoad TPenDocument::Load(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        Clear(fileName);
        return TLoad::Missing;
    }
    Handler.reset(); // the old document goes before the new one is read
    Take(std::make_unique<TXMLHandler>(fileName), fileName);
    return IsValid() ? TLoad::Loaded : TLoad::Invalid;
}

TPenDocument::TLoad TPenDocument::Open(std::unique_ptr<TFileHandler> handler, const QString& name)
{
    Handler.reset();
    Take(std::move(handler), name);
    return IsValid() ? TLoad::Loaded : TLoad::Invalid;
}

bool TPenDocument::IsDirect() const
{
    return dynamic_cast<const TDirectHandler*>(Handler.get()) != nullptr;
}

// True for a file and also with no handler: only a direct handler can say otherwise.
bool TPenDocument::KeepsThresholds(int32_t index) const
{
    const auto* direct = dynamic_cast<const TDirectHandler*>(Handler.get());
    return !direct || direct->KeepsThresholds(index);
}

void TPenDocument::Clear(const QString& fileName)
{
    // The document read before is no longer this one: nothing can write it back.
    Take(nullptr, fileName);
}

// The state is replaced before ModifiedChanged or Loaded goes out, so a listener to Loaded finds
// the new pens with none shown yet. ShownPenChanged follows on either branch, through
// ShowTablet(0) or directly with -1.
void TPenDocument::Take(std::unique_ptr<TFileHandler> handler, const QString& fileName)
{
    Handler = std::move(handler);
    Name = fileName;
    const APen pens = IsValid() ? Handler->GetPens() : APen();
    CurrentPens = pens;
    Saved = pens;
    Held = false;
    Stack->clear(); // a new file starts a history of its own
    Rows.clear();
    TabletShown = PenShown = -1;
    TellModified();
    emit Loaded();
    if (!Tablets().isEmpty())
        ShowTablet(0);
    else
        emit ShownPenChanged(-1);
}

bool TPenDocument::IsValid() const
{
    return Handler && Handler->IsValid();
}

QString TPenDocument::ReadProblem() const
{
    if (const auto* direct = dynamic_cast<const TDirectHandler*>(Handler.get()))
        return direct->ReadProblem();
    const auto* xml = dynamic_cast<const TXMLHandler*>(Handler.get());
    return xml ? xml->ReadProblem() : QString();
}

ATabletInfo TPenDocument::Tablets() const
{
    return IsValid() ? Handler->GetTablets() : ATabletInfo();
}

AAppInfo TPenDocument::Apps() const
{
    return IsValid() ? Handler->GetApps() : AAppInfo();
}

bool TPenDocument::IsModified() const
{
    if (!IsValid())
        return false;
    // The loop below indexes both lists by one position and so needs equal sizes. With unequal
    // ones, having pens at all counts as modified.
    if (CurrentPens.size() != Saved.size())
        return !CurrentPens.isEmpty();
    for (qsizetype i = 0; i < CurrentPens.size(); ++i)
        if (!SameCurve(CurrentPens.at(i), Saved.at(i)))
            return true;
    return false;
}

// WasModified is the state last announced, so further edits of a modified document emit nothing.
void TPenDocument::TellModified()
{
    const bool modified = IsModified();
    if (modified != WasModified) {
        WasModified = modified;
        emit ModifiedChanged(modified);
    }
}

void TPenDocument::MarkWritten(const APen& pens)
{
    // Has to come before TellModified, which compares the pens against Saved.
    Saved = pens;
    Stack->setClean();
    TellModified();
    emit Written();
}

// The pointer goes into CurrentPens, so it holds only until that list next changes.
const Pen* TPenDocument::ShownPenValues() const
{
    return PenShown >= 0 && PenShown < CurrentPens.size() ? &CurrentPens.at(PenShown) : nullptr;
}

int TPenDocument::ShownRow() const
{
    for (qsizetype r = 0; r < Rows.size(); ++r)
        if (Rows.at(r).PenIndex == PenShown)
            return int(r);
    return -1;
}

QString TPenDocument::ShownRowText() const
{
    const int row = ShownRow();
    return row >= 0 ? Rows.at(row).Text : QString();
}

// tablet is a position in Tablets(), while the rows are looked up by that entry's TabletIndex:
// with entries of TabletIndex 0 and 2, tablet 1 shows the rows of 2. A position out of range ends
// with no tablet, no rows and pen -1.
void TPenDocument::ShowTablet(int32_t tablet)
{
    const ATabletInfo tablets = Tablets();
    TabletShown = tablet >= 0 && tablet < tablets.size() ? tablet : -1;
    Rows = TabletShown >= 0 ? ApplicationRows(CurrentPens, Apps(), tablets.at(TabletShown).TabletIndex) : QList<TAppRow>();
    ShowRow(Rows.isEmpty() ? -1 : 0);
}

void TPenDocument::ShowRow(int row)
{
    // With no row there is no pen to show.
    PenShown = row >= 0 && row < Rows.size() ? Rows.at(row).PenIndex : -1;
    emit ShownPenChanged(PenShown);
}

void TPenDocument::ShowPen(int32_t index)
{
    if (index < 0 || index >= CurrentPens.size())
        return;
    if (index == PenShown) {
        emit ShownPenChanged(PenShown);
        return;
    }
    const ATabletInfo tablets = Tablets();
    for (qsizetype t = 0; t < tablets.size(); ++t)
        if (tablets.at(t).TabletIndex == CurrentPens.at(index).TabletIndex) {
            if (t != TabletShown) {
                TabletShown = int32_t(t);
                Rows = ApplicationRows(CurrentPens, Apps(), tablets.at(t).TabletIndex);
            }
            break;
        }
    for (qsizetype r = 0; r < Rows.size(); ++r)
        if (Rows.at(r).PenIndex == index) {
            ShowRow(int(r));
            return;
        }
    // No row leads to that pen. The old pen is announced again if Rows still has it; if the switch
    // of tablet left it out, ShownRow() gives -1 and nothing is shown.
    ShowRow(ShownRow());
}

bool TPenDocument::ShowToolEnd(bool eraser)
{
    const int32_t index = ToolEndPen(CurrentPens, PenShown, eraser);
    if (index < 0)
        return false;
    // A held pen is not swapped, so the result is then false even though the other end exists. The
    // comparison below also catches a ShowPen that found no row for it.
    if (index != PenShown && !Held)
        ShowPen(index);
    return index == PenShown;
}
