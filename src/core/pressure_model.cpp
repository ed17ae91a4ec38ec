#include "pressure_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

double Bezier(double p1, double p2, double p3, double t)
{
    const double s = 1.0 - t;
    return (p2 * ((2.0 * s) * t) + p1 * (s * s)) + p3 * (t * t);
}

// The smallest t in [0, 1] where p1, p2, p3's Bezier takes the value v.
std::optional<double> FirstParameterAt(double p1, double p2, double p3, double v)
{
    const double a = p1 - 2.0 * p2 + p3;
    const double b = 2.0 * (p2 - p1);
    const double c = p1 - v;
    const double scale = std::max({std::abs(p1), std::abs(p2), std::abs(p3), 1.0});
    std::optional<double> found;
    auto consider = [&](double t) {
        if (t >= -1e-9 && t <= 1.0 + 1e-9 && (!found || t < *found))
            found = std::clamp(t, 0.0, 1.0);
    };
    if (std::abs(a) < 1e-12 * scale) {
        if (std::abs(b) > 1e-12 * scale)
            consider(-c / b);
        else if (c == 0.0)
            consider(0.0);
        return found;
    }
    const double d = b * b - 4.0 * a * c;
    if (d < 0.0)
        return found;
    // The form that loses no digits when b is large beside a * c.
    const double q = -0.5 * (b + std::copysign(std::sqrt(d), b));
    consider(q / a);
    if (q != 0.0)
        consider(c / q);
    return found;
}

} // namespace

TPressureModel::TPressureModel(const Pen& pen)
    : Res(std::max(0, pen.PressureResolution)), X1(pen.P1X), X2(pen.P2X), X3(pen.P3X), Y1(pen.P1Y), Y2(pen.P2Y),
      Y3(pen.P3Y), Lower(pen.LowerPressureThreshold), Upper(pen.UpperPressureThreshold)
{
    // A quadratic Bezier runs one way on an axis when its middle value lies between its ends.
    Monotone = X1 <= X2 && X2 <= X3 && Y1 <= Y2 && Y2 <= Y3;
    if (Monotone)
        return;
    // A curve that turns back gives one output for forces far apart: sample it finely and keep,
    // for each output (or each few outputs at a huge resolution), the span of forces that give it.
    const int64_t outputs = int64_t(Res) + 1;
    BinWidth = int32_t((outputs + MostTableBins - 1) / MostTableBins);
    Table.assign(size_t((outputs + BinWidth - 1) / BinWidth), TForceRange{std::numeric_limits<double>::infinity(), -1.0, false});
    constexpr int Steps = 4; // samples across the forces of one span
    const int64_t samples = (int64_t(Res) * Steps + BinWidth - 1) / BinWidth;
    for (int64_t k = 0; k <= samples; ++k) {
        const double force = std::min(double(Res), double(k) * BinWidth / Steps);
        TForceRange& r = Table[size_t(OutputValue(force) / BinWidth)];
        r.Low = std::min(r.Low, force);
        r.High = std::max(r.High, force);
    }
    for (TForceRange& r : Table) {
        if (r.High < r.Low)
            r = TForceRange{0.0, double(Res), false};
        else
            r.Known = r.High - r.Low <= ForceTolerance();
    }
}

double TPressureModel::ForceTolerance() const
{
    return std::max(2.0, Res * 0.01);
}

double TPressureModel::CurveOutput(double force) const
{
    std::optional<double> t = FirstParameterAt(Y1, Y2, Y3, force);
    if (!t)
        t = std::abs(Y1 - force) <= std::abs(Y3 - force) ? 0.0 : 1.0;
    return Bezier(X1, X2, X3, *t);
}

double TPressureModel::Output(double force) const
{
    if (Res <= 0 || force < Lower)
        return 0.0;
    if (force >= Upper)
        return Res;
    return std::clamp(CurveOutput(force), 0.0, double(Res));
}

int32_t TPressureModel::OutputValue(double force) const
{
    return int32_t(std::nearbyint(Output(force)));
}

double TPressureModel::FirstForceReaching(double output) const
{
    const auto inRange = [this](double force) { return std::clamp(force, 0.0, double(Res)); };
    if (output <= 0.0)
        return 0.0;
    if (output > Res)
        return std::numeric_limits<double>::infinity();
    if (Lower >= Upper) // nothing, then everything
        return inRange(Lower);
    if (output <= std::clamp(CurveOutput(Lower), 0.0, double(Res)))
        return inRange(Lower);
    if (output > std::clamp(CurveOutput(Upper), 0.0, double(Res)))
        return inRange(Upper);
    // Both axes run one way: the first point of the curve at that output has the force.
    const std::optional<double> t = FirstParameterAt(X1, X2, X3, output);
    const double force = t ? Bezier(Y1, Y2, Y3, *t) : (output <= X1 ? Y1 : Y3);
    return inRange(std::clamp(force, Lower, Upper));
}

TForceRange TPressureModel::Force(int32_t output) const
{
    output = std::clamp(output, 0, Res);
    if (!Monotone)
        return Table[size_t(output / BinWidth)];
    TForceRange r;
    r.Low = FirstForceReaching(output - 0.5);
    r.High = std::min(double(Res), FirstForceReaching(output + 0.5));
    r.High = std::max(r.High, r.Low);
    r.Known = r.High - r.Low <= ForceTolerance();
    return r;
}

double TPressureModel::ShownForce(int32_t output) const
{
    const TForceRange forces = Force(output);
    if (!forces.Known && output <= 0)
        return forces.High;
    if (!forces.Known && output >= Res)
        return forces.Low;
    return forces.Estimate();
}

TCurveSwap::TCurveSwap(const Pen& applied, const Pen& edited) : Applied(applied), EditedModel(edited) {}

double TCurveSwap::Force(double received) const
{
    const int32_t res = Applied.Resolution();
    if (res <= 0)
        return std::clamp(received, 0.0, 1.0);
    const auto value = int32_t(std::nearbyint(std::clamp(received, 0.0, 1.0) * res));
    return Applied.Force(value).Estimate() / res;
}

double TCurveSwap::Edited(double received) const
{
    const int32_t res = EditedModel.Resolution();
    if (res <= 0)
        return std::clamp(received, 0.0, 1.0);
    return double(EditedModel.OutputValue(Force(received) * res)) / res;
}
