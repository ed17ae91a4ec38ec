#include "pen_step.h"

#include "curve_values.h"

TPenStep::TPenStep(const QString& text, QList<TPenValues> changes, int32_t shown, Put put)
    : QUndoCommand(text), Changes(std::move(changes)), Shown(shown), PutValues(std::move(put))
{
}

void TPenStep::undo()
{
    QList<std::pair<int32_t, Pen>> values;
    values.reserve(Changes.size());
    for (const TPenValues& c : Changes)
        values.append({c.Index, c.Before});
    PutValues(values, Shown);
    Done = false;
}

void TPenStep::redo()
{
    if (Done) // pushed after the edit itself
        return;
    QList<std::pair<int32_t, Pen>> values;
    values.reserve(Changes.size());
    for (const TPenValues& c : Changes)
        values.append({c.Index, c.After});
    PutValues(values, Shown);
    Done = true;
}

QList<TPenValues> ChangedPens(const APen& before, const APen& after, const QList<int>& touched)
{
    QList<TPenValues> changed;
    for (int i : touched) {
        if (i < 0 || i >= before.size() || i >= after.size() || SameCurve(before.at(i), after.at(i)))
            continue;
        changed.append({i, before.at(i), after.at(i)});
    }
    return changed;
}
