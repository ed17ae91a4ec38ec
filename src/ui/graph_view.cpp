#include "graph_view.h"

#include "curve_values.h"
#include "dpi_scaling.h"
#include "image.h"
#include "pen_document.h"
#include "ui_draw.h"

TGraphView::TGraphView(TImage* image, TPenDocument* doc, const TReadoutLabels& labels, const QWidget& window)
    : Image(image), Doc(doc), Drawing(std::make_unique<TDrawClass>(image)),
      Readout(std::make_unique<TGraphReadout>(*Drawing, *image, labels, window))
{
    const TGraphSettings settings = ReadGraphSettings(GraphSettingsFileName());
    Drawing->SetRestrictPoints(settings.PointLimiter);
    Drawing->SetMaintainLinear(settings.MiddlePointLimiter);
    Drawing->SetThresholdLock(settings.ThresholdLimiter);
    ThresholdLock = settings.ThresholdLimiter;
    // Handles stay as drawn, but their grab areas grow with the screen like everything else.
    if (const int32_t dpi = ScreenDpi().X; dpi > 0)
        Drawing->SetGrabDpi(dpi);

    // The document's own changes, whoever made them: a shape, a paste, an undo, another row.
    connect(Doc, &TPenDocument::ShownPenChanged, this, &TGraphView::Redraw);
    connect(Doc, &TPenDocument::PensChanged, this, &TGraphView::PensChanged);
    Image->SetTabHandler([this](bool forward) { return Tab(forward); });
    connect(Image, &TImage::ArrowDown, this, &TGraphView::ArrowDown);
    connect(Image, &TImage::ArrowUp, this, &TGraphView::ArrowUp);
    connect(Image, &TImage::FocusChanged, this, &TGraphView::FocusChanged);
    connect(Image, &TImage::PointerLeft, this, [this] { Readout->PointerLeft(); });
}

TGraphView::~TGraphView()
{
    // A read-only folder keeps the old settings; there is nobody left to tell.
    WriteGraphSettings(GraphSettingsFileName(), Options());
    // The image outlives the graph by a moment and loses its focus on the way out.
    disconnect(Image, nullptr, this, nullptr);
    Image->SetTabHandler(nullptr);
}

int32_t TGraphView::ShownPen() const
{
    return Drawing->GetSelectedPen() >= 0 ? PenIndex : -1;
}

const Pen* TGraphView::DrawnPen() const
{
    return Drawing->SelectedPenValues();
}

TGraphSettings TGraphView::Options() const
{
    TGraphSettings s;
    s.PointLimiter = Drawing->GetRestrictPoints();
    s.ThresholdLimiter = ThresholdLock;
    s.MiddlePointLimiter = Drawing->GetMaintainLinear();
    return s;
}

void TGraphView::SetRestrictPoints(bool on) { Drawing->SetRestrictPoints(on); }
void TGraphView::SetMaintainLinear(bool on) { Drawing->SetMaintainLinear(on); }
void TGraphView::SetThresholdLock(bool on)
{
    ThresholdLock = on;
    Drawing->SetThresholdLock(on || (PenIndex >= 0 && !Doc->KeepsThresholds(PenIndex)));
}

void TGraphView::Redraw()
{
    const Pen* pen = Doc->ShownPenValues();
    PenIndex = pen ? Doc->ShownPen() : -1;
    // Thresholds the place cannot keep stay at their ends, whatever the option says.
    Drawing->SetThresholdLock(ThresholdLock || (pen && !Doc->KeepsThresholds(PenIndex)));
    Drawing->SetPens(pen ? APen{*pen} : APen());
    Drawing->SelectPen(pen ? 0 : -1);
    Readout->Refresh();
}

void TGraphView::ShowNothing()
{
    Readout->Clear();
    // No pen either: a stale selection must not come back with the next drawing, nor its values
    // with the next readout.
    PenIndex = -1;
    Drawing->SetPens(APen());
    Drawing->SelectPen(-1);
    Readout->Refresh();
    Drawing->DrawGrid();
}

void TGraphView::ClearReadout()
{
    Readout->Clear();
}

void TGraphView::PensChanged(const QList<int>& indices)
{
    // A drag under way draws its own values; the document takes them at the release. A key's
    // step comes back with the values drawn already.
    if (Stepping || Drawing->IsDragging() || !indices.contains(PenIndex))
        return;
    const Pen* drawn = DrawnPen();
    const Pen* now = Doc->ShownPen() == PenIndex ? Doc->ShownPenValues() : nullptr;
    if (drawn && now && SameCurve(*drawn, *now))
        Readout->Refresh();
    else
        Redraw();
}

void TGraphView::MouseDown(int32_t x, int32_t y)
{
    Drawing->MouseDown(x, y);
    // The handle grabbed becomes the one the keys move.
    if (Drawing->IsDragging()) {
        Drawing->SetCurrentHandle(Drawing->GetDragTarget());
        if (!Holding) {
            Holding = true;
            Doc->HoldShownPen(true);
            emit DragChanged(true);
        }
    } else if (Drawing->GetThresholdLock() && Drawing->IsOnThresholdMarker(x, y)) {
        emit LockedMarkerPressed();
    }
    Readout->Copy();
}

void TGraphView::MouseMove(int32_t x, int32_t y)
{
    Readout->PointerMoved(QPoint(x, y));
    Drawing->MouseMove(x, y);
    Readout->Copy();
}

void TGraphView::MouseUp()
{
    Drawing->MouseUp();
    Readout->Copy();
    if (!Holding)
        return;
    // The whole drag is one step: the shown pen's curve as the release leaves it.
    Holding = false;
    Doc->HoldShownPen(false);
    emit DragChanged(false);
    const Pen* drawn = DrawnPen();
    if (drawn && !Doc->SetCurve(PenIndex, *drawn, tr("drag")))
        Redraw(); // refused: the document's values again
}

void TGraphView::ArrowDown(int dx, int dy, bool shift, bool autoRepeat)
{
    if (!Image->isEnabled() || Holding)
        return;
    // The presses of one held key are one step; a fresh press starts another.
    if (!autoRepeat)
        ++KeyRun;
    const int step = shift ? 10 : 1;
    if (Drawing->KeyMove(dx * step, dy * step) && DrawnPen()) {
        Stepping = true;
        const bool taken = Doc->SetCurve(PenIndex, *DrawnPen(), tr("key move"), KeyRun);
        Stepping = false;
        if (!taken)
            Redraw();
        RunMoved = RunMoved || taken;
    }
    Readout->Copy();
}

void TGraphView::ArrowUp(bool autoRepeat)
{
    if (!autoRepeat)
        EndKeyRun();
}

void TGraphView::EndKeyRun()
{
    ++KeyRun;
    if (!RunMoved)
        return;
    // The key's step is complete: the readout as for any other change of the curve.
    RunMoved = false;
    Readout->Refresh();
}

void TGraphView::FocusChanged(bool in)
{
    if (!in)
        EndKeyRun(); // a release that never comes
    Drawing->SetKeyboardFocus(in);
    if (in)
        Readout->Copy();
}

bool TGraphView::Tab(bool forward)
{
    EndKeyRun();
    const bool stays = Drawing->NextHandle(forward);
    if (stays)
        Readout->Copy();
    return stays;
}
