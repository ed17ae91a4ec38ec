#pragma once
// The graph's fixed colours; the band around the plot takes the window's background instead.

#include <QColor>

namespace GraphColor {
inline const QColor Plot{255, 255, 255};
inline const QColor GridLine{208, 208, 208};
inline const QColor Border{0, 0, 0};
inline const QColor LabelText{160, 160, 160};
inline const QColor Curve{42, 114, 160};
inline const QColor Handle{208, 0, 0};
inline const QColor UpperThreshold{0, 128, 0};
inline const QColor LowerThreshold{0, 0, 255};
// The overlay's marks: apart from every colour above.
inline const QColor PressureMarker{240, 120, 0};
inline const QColor Compare{170, 40, 170};
inline const QColor Proposal{0, 150, 140};
} // namespace GraphColor
