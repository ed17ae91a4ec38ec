#pragma once
// One undoable edit of the curves: the eight values of every pen it changed, before and after,
// and the pen that was shown when it was made. A held key is a run of steps, one a press, that
// merge into one.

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

    // run: 0 for a step of its own; the steps of one run on the same shown pen merge.
    TPenStep(const QString& text, QList<TPenValues> changes, int32_t shown, Put put, int run = 0);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void PutSide(Pen TPenValues::*side);

    QList<TPenValues> Changes;
    int32_t Shown;
    Put PutValues;
    int Run;
};

