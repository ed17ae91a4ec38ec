#pragma once
// What the user reads for the eight curve values: one set of words for the graph, the editor,
// the backup history and the messages, always opacity before force, as the values are stored.

#include <QString>

// 0 lower, 1 middle, 2 upper: "Middle Point".
QString PointName(int point);
// "Upper Threshold", "Lower Threshold".
QString ThresholdName(bool upper);
// "Opacity", "Force".
QString OpacityWord();
QString ForceWord();
// The value at index of CurveFields (curve_values.h): "Middle Point force", "Lower Threshold".
QString CurveValueName(int index);
