#pragma once
// TDrawClass: the pressure graph of one pen, drawn on a TImage. It maps pressure values to
// pixels and back, draws the grid and the curve layer, and turns pointer events into edits
// of the selected pen.

#include "curve_outline.h"
#include "graph_overlay.h"
#include "tt_typedef.h"

#include <QColor>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>

class QPainter;
class TImage;
class TPressureModel;

class TDrawClass {
public:
    explicit TDrawClass(TImage* image);
    TDrawClass(const TDrawClass&) = delete;
    TDrawClass& operator=(const TDrawClass&) = delete;

    void SetPens(const APen& pens);
    APen GetPens() const;
    void SelectPen(int32_t index);
    int32_t GetSelectedPen() const;
    // The selected pen as drawn now; nullptr with none.
    const Pen* SelectedPenValues() const;
    TCaptions GetCaptions() const;
    void SetThresholdLock(bool on);
    void SetMaintainLinear(bool on);
    void SetRestrictPoints(bool on);

    // Pressure value <-> pixel, in double precision, rounded half to even (ui_draw_mapping.cpp).
    int32_t ValueToX(int32_t res, int32_t value) const;
    int32_t ValueToY(int32_t res, int32_t value) const;
    int32_t XToValue(int32_t res, int32_t x) const;
    int32_t YToValue(int32_t res, int32_t y) const;

    // Drawing on the image's picture (ui_draw_render.cpp).
    void DrawGrid();
    void DrawCurve();

    // Pointer events relayed by the window (ui_draw_editing.cpp).
    void MouseDown(int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void MouseUp();
    // Sets the captions afresh from the pen as drawn now: what lies under pointer, else the
    // keyboard's handle while the image has the focus, else nothing. A drag keeps its own.
    void RefreshCaptions(std::optional<QPoint> pointer);
    // A press there would grab a threshold marker, were it not locked.
    bool IsOnThresholdMarker(int32_t x, int32_t y) const;

    // Keyboard editing (ui_draw_keys.cpp). One handle, a drag target code, is current; while
    // the image has the keyboard focus it is ringed on the curve layer.
    void SetKeyboardFocus(bool on);
    bool HasKeyboardFocus() const;
    int32_t GetCurrentHandle() const;
    void SetCurrentHandle(int32_t target);
    // The next (or previous) handle that a drag could move; false, leaving the current handle at
    // the far end for the next visit, when there is none: the focus leaves the graph then.
    bool NextHandle(bool forward);
    // Moves the current handle by (dx, dy) pixels as a drag to there would; a move that the drag
    // rules turn against the key's direction is not made. True when the pen changed.
    bool KeyMove(int32_t dx, int32_t dy);

    // Marks over the curve layer (ui_draw_overlay.cpp). They stay through SelectPen, drags and
    // key moves, and leave the picture exactly as it would be without them when taken away.
    // A marker on the shown pen's curve where its output is value, in the pen's units: at the
    // force that gives that output by the driver's model (TPressureModel::ShownForce). A
    // negative value takes it away.
    void SetPressureMarker(int32_t value);
    int32_t GetPressureMarker() const;
    // The marker's centre in the picture, while it is drawn.
    std::optional<QPoint> GetPressureMarkerPoint() const;
    // Another pen's curve (a backup's) drawn beside the shown one, scaled by its own
    // resolution; nullopt takes it away.
    void SetComparePen(const std::optional<Pen>& pen);
    std::optional<Pen> GetComparePen() const;
    // A curve proposed for the shown pen, drawn beside it in a colour of its own; nullopt takes
    // it away.
    void SetProposalPen(const std::optional<Pen>& pen);
    std::optional<Pen> GetProposalPen() const;

    // The first row of the picture that the curve layer and the marks draw into. The rows above
    // it, in the top margin, are left to the readout over them: a ring around a handle on the
    // plot's top edge stops there.
    int32_t LayerTop() const;

    // Grab areas for a screen of the given DPI: at 96 the designed ones, otherwise scaled.
    void SetGrabDpi(int32_t dpi);
    int32_t GetGrabDpi() const;

    // Read-only state, for the window and for tests.
    QPoint GetPoint(int i) const; // i = 0, 1, 2
    int32_t GetUpperThresholdY() const;
    int32_t GetLowerThresholdY() const;
    bool IsDragging() const;
    int32_t GetDragTarget() const;
    bool GetThresholdLock() const;
    bool GetMaintainLinear() const;
    bool GetRestrictPoints() const;
    QColor GetBackgroundColor() const;

    // Drag target codes.
    enum : int32_t { LowerPoint = 0, MiddlePoint = 1, UpperPoint = 2, UpperThreshold = 3, LowerThreshold = 4 };

private:
    int32_t Width() const;
    int32_t Height() const;
    bool HasPen() const;

    void PaintGrid(QPainter& painter) const;
    void PaintCornerLabels(QPainter& painter, int32_t res) const;
    void PaintCurveLayer(QPainter& painter);

    void Hover(int32_t x, int32_t y);
    void DragTo(int32_t x, int32_t y);
    void DragPoint(int t, int32_t x, int32_t y);
    void DragUpperThreshold(int32_t y);
    void DragLowerThreshold(int32_t y);
    int32_t ThresholdValue(int32_t row, int32_t otherRow, int32_t otherValue) const;
    int32_t ClampRow(int32_t y) const;
    int32_t ThresholdGap() const;
    int32_t Grab(int32_t designReach) const;
    bool Movable(int32_t target) const;
    void ShowHandleCaptions();
    bool InPointArea(int i, int32_t x, int32_t y) const;
    bool InUpperMarkerArea(int32_t x, int32_t y, int32_t reach) const;
    bool InLowerMarkerArea(int32_t x, int32_t y, int32_t reach) const;
    void SetRestCaptions();
    void SetThresholdCaptions(const QString& name, int32_t value);
    void SetPointer(Qt::CursorShape shape);
    TOverlayMarks WantedMarks() const;
    void PaintMarks(QPainter& painter);
    // The marks again on the picture as it stands, where there is one.
    void RepaintMarks();

    TImage* Image;
    APen Pens;
    QPoint Points[3];
    int32_t UpperThresholdY = 0;
    int32_t LowerThresholdY = 0;
    int32_t SelectedPen = -1;
    bool Dragging = false;
    int32_t DragTarget = 0;
    TCaptions Captions;
    bool ThresholdLock = true;
    bool MaintainLinear = false;
    bool RestrictPoints = true;
    int32_t Margin = 16;
    QColor BackgroundColor;
    CurveOutline Outline; // the curve's shape, reused to erase it
    int32_t CurrentHandle = LowerPoint;
    bool KeyboardFocus = false;
    int32_t GrabDpi = 96;
    TGraphOverlay Overlay;
    int32_t MarkerValue = -1;
    // The marker's model of the shown curve, made again only when the curve changes: one that
    // turns back samples itself finely, too much to do for every tablet event.
    mutable std::shared_ptr<const TPressureModel> MarkerModel;
    mutable Pen MarkerModelOf;
    std::optional<Pen> ComparePen;
    std::optional<Pen> ProposalPen;
};
