#pragma once
// Marks mixed into the graph's picture over the curve layer: the pressure tester's marker, a
// backup's curve beside the shown one and a curve proposed for it. Like the curve layer they are mixed with NOT-XOR and
// without antialiasing, so a mark drawn again where it was is gone without a trace; the overlay
// remembers where it drew each mark, so it erases exactly even after the curve has moved.

#include "curve_outline.h"

#include <QPoint>
#include <array>
#include <optional>

class QColor;
class QPainter;

struct TOverlayMarks {
    std::optional<QPoint> Marker;                 // centre of the pressure marker
    std::optional<std::array<QPoint, 3>> Compare; // control points of the compared curve
    std::optional<std::array<QPoint, 3>> Proposal; // control points of the proposed curve
    bool operator==(const TOverlayMarks&) const = default;
};

class TGraphOverlay {
public:
    // Turns the marks in the picture from those drawn last into these: a mark that differs is
    // drawn again where it was, which erases it, and then where it goes.
    void Show(QPainter& painter, const TOverlayMarks& marks);
    // The picture was drawn anew: none of the marks is in it any more.
    void Forget();
    const TOverlayMarks& Drawn() const { return drawn_; }

private:
    void PaintMarker(QPainter& painter, QPoint at);
    static void PaintCurve(QPainter& painter, CurveOutline& outline, const std::array<QPoint, 3>& points,
                           const QColor& color);

    TOverlayMarks drawn_;
    CurveOutline compareOutline_;
    CurveOutline proposalOutline_;
};
