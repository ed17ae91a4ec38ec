#pragma once
// Which controls each window state enables and shows, in one table.

#include <QObject>

enum class TWindowState {
    Loaded,   // a file is loaded: the driver's own file (Apply) until file mode says otherwise
    FileMode, // on top of Loaded: another file (Save)
    NoTablet, // nothing loaded
};

// Sets every control of the table under window to what state asks of it.
void ApplyWindowState(QObject* window, TWindowState state);
