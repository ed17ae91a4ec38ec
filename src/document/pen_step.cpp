/*
 * Replays one side of an edit through the Put callback, so a step never touches the pens itself;
 * undo and redo differ only in the side they pass. id and mergeWith let QUndoStack fold a run of
 * steps into one.
 */
#include "pen_step.h"

#include "curve_values.h"

#include <algorithm>

namespace {
// Every run of steps shares one id: what tells runs apart is the run's number.
constexpr int RunStepId = 1;
} // namespace

TPenStep::TPenStep(const QString& text, QList<TPenValues> changes, int32_t shown, Put put, int run)
    : QUndoCommand(text), Changes(std::move(changes)), Shown(shown), PutValues(std::move(put)), Run(run)
{
}

void TPenStep::PutSide(Pen TPenValues::*side)
{
    QList<std::pair<int32_t, Pen>> values;
    values.reserve(Changes.size());
    for (const TPenValues& c : Changes)
        values.append({c.Index, c.*side});
    PutValues(values, Shown);
}

void TPenStep::undo()
{
    PutSide(&TPenValues::Before);
}

void TPenStep::redo()
{
    PutSide(&TPenValues::After);
}

int TPenStep::id() const
{
    // With -1 QUndoStack never tries to merge the step.
    return Run != 0 ? RunStepId : -1;
}

bool TPenStep::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TPenStep*>(other);
    if (next->Run != Run || next->Shown != Shown)
        return false;
    for (const TPenValues& n : next->Changes) {
        auto same = std::find_if(Changes.begin(), Changes.end(), [&](const TPenValues& c) { return c.Index == n.Index; });
        // Before stays as the run's first step had it: 10 to 12, then 12 to 15, merges into 10 to
        // 15.
        if (same != Changes.end())
            same->After = n.After;
        else
            Changes.append(n);
    }
    // Back where the run began: no step at all.
    setObsolete(std::all_of(Changes.cbegin(), Changes.cend(),
                            [](const TPenValues& c) { return SameCurve(c.Before, c.After); }));
    return true;
}
