#pragma once
// How the driver turns the force the pen measures into the pressure a program receives, through
// a pen's curve. On the graph force runs up (the Y values) and the output along (the X values):
// the curve is read row by row. Below the lower threshold nothing comes out, from the upper
// threshold on the full range does; between them the output is the X of the quadratic Bezier
// through the three points on the force's row (its first crossing from the lower point on; a row
// the curve never reaches takes the X of the end nearer to it). Forces and outputs are both in
// 0..PressureResolution.

#include "tt_typedef.h"

#include <vector>

// The forces whose output rounds to one received value.
struct TForceRange {
    double Low = 0;
    double High = 0;
    bool Known = false; // the range is narrow enough to stand for one force
    double Estimate() const { return (Low + High) / 2.0; }
};

class TPressureModel {
public:
    explicit TPressureModel(const Pen& pen);

    int32_t Resolution() const { return Res; }
    // Output never falls as force grows: the curve can be turned back exactly.
    bool IsMonotone() const { return Monotone; }

    double Output(double force) const;         // 0..resolution, before rounding
    int32_t OutputValue(double force) const;   // as the driver delivers it
    // The forces in 0..resolution that give output; where the curve runs flat (or is cut off by
    // a threshold) they span more than ForceTolerance() and the force is not known.
    TForceRange Force(int32_t output) const;
    double ForceTolerance() const;
    // One force that stands for output, to show where on the curve it lies: the estimate where
    // the force is known; for no output the force where output begins, for the full range the
    // force where it is reached; elsewhere the middle of the forces.
    double ShownForce(int32_t output) const;

    // The table a curve that turns back is turned back through holds at most this many spans
    // of outputs, whatever the resolution: above it, each span covers a few neighbouring
    // outputs (far fewer than the force tolerance), and the memory stays small.
    static constexpr int32_t MostTableBins = 1 << 16;
    size_t TableBins() const { return Table.size(); }

private:
    double CurveOutput(double force) const;
    double FirstForceReaching(double output) const; // the smallest force whose output is at least output

    int32_t Res = 0;
    double X1 = 0, X2 = 0, X3 = 0, Y1 = 0, Y2 = 0, Y3 = 0, Lower = 0, Upper = 0;
    bool Monotone = true;
    std::vector<TForceRange> Table; // only for a curve that turns back: filled by sampling
    int32_t BinWidth = 1;           // outputs in each span of Table
};

// What the edited curve would have delivered for a value received through the applied curve: the
// received value is turned back into force through the applied curve (the middle of the forces it
// stands for, where that curve hides them) and forward through the edited one. Received values and
// results are fractions 0..1 of each pen's range, so the two pens may differ in resolution.
class TCurveSwap {
public:
    TCurveSwap(const Pen& applied, const Pen& edited);
    double Force(double received) const; // as a fraction of the full force
    double Edited(double received) const;

private:
    TPressureModel Applied;
    TPressureModel EditedModel;
};
