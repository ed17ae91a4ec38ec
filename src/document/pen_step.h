#pragma once
// One undoable edit of the curves: the eight values of every pen it changed, before and after,
// and the pen that was shown when it was made.

#include "tt_typedef.h"

#include <QList>
#include <QUndoCommand>
#include <functional>

struct TPenValues {
    int32_t Index = 0; // in the pens array
    Pen Before, After; // only the eight curve values count
};

class TPenStep : public QUndoCommand {
public:
    // Puts the given values into the pens and shows pen `shown`.
    using Put = std::function<void(const QList<std::pair<int32_t, Pen>>& values, int32_t shown)>;

    // The changes are already made when a step is recorded: the stack's first redo does nothing.
    TPenStep(const QString& text, QList<TPenValues> changes, int32_t shown, Put put);
    void undo() override;
    void redo() override;

private:
    QList<TPenValues> Changes;
    int32_t Shown;
    Put PutValues;
    bool Done = true;
};

// The pens among `touched` whose curve differs between before and after.
QList<TPenValues> ChangedPens(const APen& before, const APen& after, const QList<int>& touched);
