#pragma once
// Records shared by the preference file, the graph and the windows.

#include <QList>
#include <QString>
#include <cstdint>

struct Pen {
    QString ButtonName;
    int32_t PressureResolution = 0;
    int32_t P1X = 0, P1Y = 0, P2X = 0, P2Y = 0, P3X = 0, P3Y = 0;
    int32_t UpperPressureThreshold = 0, LowerPressureThreshold = 0;
    int32_t ApplicationAssociated = 0;
    int32_t TabletIndex = 0;
};

struct TabletInfo {
    QString TabletName;
    int32_t TabletIndex = 0;
};

struct TAppInfo {
    int32_t ApplicationNumber = 0;
    QString ApplicationName;
};

// The five texts the graph offers to the labels above the plot.
struct TCaptions {
    QString OpacityCaption, ForceCaption, OpacityValue, ForceValue, Info;
};

using APen = QList<Pen>;
using ATabletInfo = QList<TabletInfo>;
using AAppInfo = QList<TAppInfo>;
