#include "desktop_curve.h"

#include "curve_values.h"
#include "pressure_model.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int SearchSamples = 64;   // forces the search for the best cubic weighs a curve at
constexpr int FitSamples = 256;     // forces the grid points and the way in are weighed at
constexpr int MeasureSamples = 1024; // forces the reported difference is taken at
constexpr int KdeGrid = 1000000;     // KDE's numbers are doubles: written to six decimals
constexpr int GnomeGrid = 100;

// x(t) and y(t) of a Bezier from (0, 0) to (1, 1) in the power basis, for speed.
struct TCubic {
    double Ax, Bx, Cx, Ay, By, Cy;
    explicit TCubic(const TDesktopBezier& b)
    {
        Cx = 3.0 * b.X1;
        Bx = 3.0 * (b.X2 - b.X1) - Cx;
        Ax = 1.0 - Cx - Bx;
        Cy = 3.0 * b.Y1;
        By = 3.0 * (b.Y2 - b.Y1) - Cy;
        Ay = 1.0 - Cy - By;
    }
    double X(double t) const { return ((Ax * t + Bx) * t + Cx) * t; }
    double Dx(double t) const { return (3.0 * Ax * t + 2.0 * Bx) * t + Cx; }
    double Y(double t) const { return ((Ay * t + By) * t + Cy) * t; }

    // The t in [lo, 1] where x(t) = input (x runs one way when the inner X lie within 0..1):
    // Newton's steps, with a halving of the bracket wherever a step would leave it.
    double Parameter(double input, double lo = 0.0, double guess = -1.0) const
    {
        double hi = 1.0;
        double t = guess >= lo && guess <= hi ? guess : input;
        t = std::clamp(t, lo, hi);
        for (int i = 0; i < 100 && hi - lo > 1e-14; ++i) {
            const double dx = X(t) - input;
            if (std::abs(dx) < 1e-13)
                break;
            if (dx < 0)
                lo = t;
            else
                hi = t;
            const double slope = Dx(t);
            double next = slope > 1e-12 ? t - dx / slope : -1.0;
            if (!(next > lo && next < hi))
                next = 0.5 * (lo + hi);
            t = next;
        }
        return t;
    }
};

// The output for each of inputs that never fall, each search starting where the last one ended,
// handed to each(k, output) until it says to stop.
template <typename Each>
void ForEachOutput(const TDesktopBezier& b, const std::vector<double>& inputs, Each&& each)
{
    const TCubic c(b);
    double t = 0.0, last = 0.0;
    for (size_t k = 0; k < inputs.size(); ++k) {
        const double in = std::clamp(inputs[k], 0.0, 1.0);
        double out;
        if (in <= 0.0) {
            out = 0.0;
        } else if (in >= 1.0) {
            out = 1.0;
        } else {
            if (in < last)
                t = 0.0;
            const double slope = c.Dx(t);
            const double guess = slope > 1e-6 ? t + (in - last) / slope : -1.0;
            t = c.Parameter(in, t, guess);
            last = in;
            out = c.Y(t);
        }
        if (!each(k, out))
            return;
    }
}

void CurveOutputs(const TDesktopBezier& b, const std::vector<double>& inputs, std::vector<double>& outputs)
{
    outputs.resize(inputs.size());
    ForEachOutput(b, inputs, [&outputs](size_t k, double out) {
        outputs[k] = out;
        return true;
    });
}

// The largest difference of the curve's outputs from wanted, or, once it is past bound, some
// value past bound: what a comparison with bound needs, without the rest of the forces.
double LargestUpTo(const TDesktopBezier& b, const std::vector<double>& inputs, const std::vector<double>& wanted,
                   double bound)
{
    double worst = 0.0;
    ForEachOutput(b, inputs, [&](size_t k, double out) {
        worst = std::max(worst, std::abs(out - wanted[k]));
        return worst <= bound;
    });
    return worst;
}


// count forces spread evenly over from..to, a quarter as many over the rest of 0..1, and the
// forces either side of each kink.
std::vector<double> SampleForces(int count, const std::vector<double>& kinks = {}, double from = 0.0, double to = 1.0)
{
    std::vector<double> forces;
    const bool whole = from <= 0.0 && to >= 1.0;
    const int rest = whole ? 0 : std::max(8, count / 4);
    forces.reserve(size_t(count + rest) + 2 + 2 * kinks.size());
    for (int k = 0; k <= count; ++k)
        forces.push_back(from + (to - from) * k / count);
    for (int k = 0; rest > 0 && k <= rest; ++k)
        forces.push_back(double(k) / rest);
    for (double kink : kinks) {
        if (kink > 0.0 && kink <= 1.0) {
            forces.push_back(kink);
            forces.push_back(std::max(0.0, kink - 1e-9));
        }
    }
    std::sort(forces.begin(), forces.end());
    forces.erase(std::unique(forces.begin(), forces.end()), forces.end());
    return forces;
}

// What a program receives from the pen at each force, forces and outputs as fractions of the
// resolution. Beside an even spread, the forces either side of every place the curve jumps or
// bends sharply: the thresholds and the ends of the curve, and the kinks given.
struct TTarget {
    std::vector<double> Force, Output;
};

TTarget PenTarget(const Pen& pen, int count, std::initializer_list<double> extra = {}, double from = 0.0, double to = 1.0)
{
    const TPressureModel model(pen);
    const double res = std::max(1, pen.PressureResolution);
    std::vector<double> kinks{pen.LowerPressureThreshold / res, pen.UpperPressureThreshold / res, pen.P1Y / res,
                              pen.P3Y / res};
    kinks.insert(kinks.end(), extra.begin(), extra.end());
    TTarget target;
    target.Force = SampleForces(count, kinks, from, to);
    target.Output.reserve(target.Force.size());
    for (double f : target.Force)
        target.Output.push_back(model.Output(f * pen.PressureResolution) / res);
    return target;
}

double Largest(const std::vector<double>& a, const std::vector<double>& b)
{
    double worst = 0.0;
    for (size_t k = 0; k < a.size(); ++k)
        worst = std::max(worst, std::abs(a[k] - b[k]));
    return worst;
}

// Nelder and Mead's simplex search for the smallest value of f: it needs no slope, which a
// largest difference has only piecewise. f(x, bound) may stop weighing x once its value is past
// bound and return any value past it: the search keeps no such value, and decides the same.
template <size_t D, typename F>
std::array<double, D> Minimise(F&& f, std::array<double, D> start, double step, int evaluations)
{
    using Point = std::array<double, D>;
    std::array<Point, D + 1> p;
    std::array<double, D + 1> v;
    int used = 0;
    constexpr double Whole = std::numeric_limits<double>::infinity();
    auto eval = [&](const Point& x, double bound) {
        ++used;
        return f(x, bound);
    };
    auto restart = [&](const Point& from, double size) {
        p[0] = from;
        v[0] = eval(from, Whole);
        for (size_t i = 0; i < D; ++i) {
            p[i + 1] = from;
            p[i + 1][i] += from[i] + size <= 1.0 ? size : -size;
            v[i + 1] = eval(p[i + 1], Whole);
        }
    };
    restart(start, step);
    for (int round = 0; round < 2; ++round) {
        while (used < evaluations) {
            std::array<size_t, D + 1> order;
            for (size_t i = 0; i <= D; ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
            const size_t best = order[0], worst = order[D], second = order[D - 1];
            double size = 0.0;
            for (size_t i = 0; i <= D; ++i)
                for (size_t j = 0; j < D; ++j)
                    size = std::max(size, std::abs(p[i][j] - p[best][j]));
            if (size < 1e-7 || v[worst] - v[best] < 1e-12)
                break;
            Point centre{};
            for (size_t i = 0; i <= D; ++i)
                if (i != worst)
                    for (size_t j = 0; j < D; ++j)
                        centre[j] += p[i][j] / D;
            auto along = [&](double s) {
                Point x;
                for (size_t j = 0; j < D; ++j)
                    x[j] = centre[j] + s * (p[worst][j] - centre[j]);
                return x;
            };
            const Point reflected = along(-1.0);
            const double vr = eval(reflected, v[worst]);
            if (vr < v[best]) {
                const Point expanded = along(-2.0);
                const double ve = eval(expanded, vr);
                if (ve < vr) {
                    p[worst] = expanded;
                    v[worst] = ve;
                } else {
                    p[worst] = reflected;
                    v[worst] = vr;
                }
            } else if (vr < v[second]) {
                p[worst] = reflected;
                v[worst] = vr;
            } else {
                const Point contracted = along(vr < v[worst] ? -0.5 : 0.5);
                const double vc = eval(contracted, std::min(vr, v[worst]));
                if (vc < std::min(vr, v[worst])) {
                    p[worst] = contracted;
                    v[worst] = vc;
                } else {
                    for (size_t i = 0; i <= D; ++i)
                        if (i != best) {
                            for (size_t j = 0; j < D; ++j)
                                p[i][j] = p[best][j] + 0.5 * (p[i][j] - p[best][j]);
                            v[i] = eval(p[i], Whole);
                        }
                }
            }
        }
        // Once more from the best point found: a simplex that has collapsed onto a ridge of the
        // largest difference opens again.
        const size_t best = size_t(std::min_element(v.begin(), v.end()) - v.begin());
        if (round == 0 && used < evaluations)
            restart(Point(p[best]), step / 4);
    }
    return p[size_t(std::min_element(v.begin(), v.end()) - v.begin())];
}

// Points outside 0..1 are weighed at the nearest point inside, and a little worse for the way out.
template <size_t D>
double OutsidePenalty(std::array<double, D>& x)
{
    double out = 0.0;
    for (double& c : x) {
        const double inside = std::clamp(c, 0.0, 1.0);
        out += std::abs(c - inside);
        c = inside;
    }
    return out;
}

TDesktopBezier BezierOf(const std::array<double, 4>& x)
{
    return {x[0], x[1], x[2], x[3]};
}

std::array<double, 4> Elevated(double ax, double ay, double qx, double qy, double bx, double by)
{
    std::array<double, 4> c{ax + 2.0 / 3.0 * (qx - ax), ay + 2.0 / 3.0 * (qy - ay), bx + 2.0 / 3.0 * (qx - bx),
                            by + 2.0 / 3.0 * (qy - by)};
    for (double& v : c)
        v = std::clamp(v, 0.0, 1.0);
    return c;
}

// Forces and what a program receives at each; the inputs already laid into 0..1 by the desktop.
struct TFitData {
    std::vector<double> Inputs, Outputs;
};

// The cubic through the inputs nearest the outputs, on a grid of 1/grid. A pen the cubic follows
// exactly (a quadratic from corner to corner of the desktop's box) goes out as the nearest grid
// point, the straight line as the desktop's own (0, 0, 1, 1). Otherwise the best cubic of all is
// sought over a few forces first, then the grid points around it over many.
std::array<int32_t, 4> FitOnGrid(const TFitData& coarse, const TFitData& fine, const std::array<double, 4>& start, int grid)
{
    std::vector<double> got;
    auto differenceOver = [&got](const TFitData& data, std::array<double, 4> x) {
        const double out = OutsidePenalty(x);
        CurveOutputs(BezierOf(x), data.Inputs, got);
        return Largest(got, data.Outputs) + out;
    };
    // Grid points lie inside 0..1; bound: only whether the difference is below it counts.
    auto onGrid = [&](const std::array<int32_t, 4>& g, double bound = std::numeric_limits<double>::infinity()) {
        const TDesktopBezier b{g[0] / double(grid), g[1] / double(grid), g[2] / double(grid), g[3] / double(grid)};
        return LargestUpTo(b, fine.Inputs, fine.Outputs, bound);
    };
    constexpr double Exact = 1e-5; // beside the rounding of a range to six decimals
    const std::array<int32_t, 4> straight{0, 0, grid, grid};
    if (onGrid(straight) < Exact)
        return straight;
    if (differenceOver(fine, start) < Exact) {
        std::array<int32_t, 4> g;
        for (size_t i = 0; i < 4; ++i)
            g[i] = std::clamp(int32_t(std::nearbyint(start[i] * grid)), 0, grid);
        return g;
    }
    // The largest difference has more than one valley: from the raised quadratic and from a curve
    // that lies flat at both ends, the better of the two.
    auto search = [&](const std::array<double, 4>& from) {
        return Minimise<4>(
            [&](std::array<double, 4> x, double bound) {
                const double out = OutsidePenalty(x);
                return LargestUpTo(BezierOf(x), coarse.Inputs, coarse.Outputs, bound - out) + out;
            },
            from, 0.1, 150);
    };
    std::array<double, 4> best = search(start);
    const std::array<double, 4> flat = search({start[0], 0.0, start[2], 1.0});
    if (differenceOver(coarse, flat) < differenceOver(coarse, best))
        best = flat;

    std::array<int32_t, 4> chosen{};
    double chosenValue = std::numeric_limits<double>::infinity();
    for (int corner = 0; corner < 16; ++corner) {
        std::array<int32_t, 4> g;
        for (size_t i = 0; i < 4; ++i) {
            const double at = std::clamp(best[i], 0.0, 1.0) * grid;
            g[i] = std::clamp(int32_t((corner >> i) & 1 ? std::ceil(at) : std::floor(at)), 0, grid);
        }
        const double value = onGrid(g, chosenValue - 1e-12);
        if (value < chosenValue - 1e-12) {
            chosen = g;
            chosenValue = value;
        }
    }
    for (int moves = 0; grid <= GnomeGrid && moves < 64; ++moves) {
        std::array<int32_t, 4> next = chosen;
        double nextValue = chosenValue;
        for (size_t i = 0; i < 4; ++i)
            for (int d : {-1, 1}) {
                std::array<int32_t, 4> g = chosen;
                g[i] += d;
                if (g[i] < 0 || g[i] > grid)
                    continue;
                const double value = onGrid(g, nextValue - 1e-12);
                if (value < nextValue - 1e-12) {
                    next = g;
                    nextValue = value;
                }
            }
        if (next == chosen)
            break;
        chosen = next;
        chosenValue = nextValue;
    }
    return chosen;
}

bool SameValues(const Pen& a, const Pen& b)
{
    return a.PressureResolution == b.PressureResolution && CurveValuesOf(a) == CurveValuesOf(b);
}

// KDE's range for the pen's thresholds, in millionths, never empty.
std::array<int32_t, 2> KdeRange(const Pen& pen)
{
    const double res = std::max(1, pen.PressureResolution);
    auto onGrid = [&](int32_t v) { return std::clamp(int32_t(std::nearbyint(v * double(KdeGrid) / res)), 0, KdeGrid); };
    int32_t lo = onGrid(pen.LowerPressureThreshold), hi = onGrid(pen.UpperPressureThreshold);
    if (hi <= lo) {
        if (lo >= KdeGrid)
            lo = KdeGrid - 1;
        hi = lo + 1;
    }
    return {lo, hi};
}

double InRange(double force, double min, double max)
{
    return std::clamp((force - min) / (max - min), 0.0, 1.0);
}

// The quadratic (0, 0), (x, y), (1, 1) nearest the cubic over the inputs 0..1, and the one the
// cubic would have been raised from (the same when the cubic is a raised quadratic).
struct TQuadratics {
    std::array<double, 2> Nearest, Raised;
};

TQuadratics NearestQuadratic(const TDesktopBezier& cubic)
{
    const std::vector<double> inputs = SampleForces(FitSamples);
    std::vector<double> outputs;
    CurveOutputs(cubic, inputs, outputs);
    auto quadratic = [](double x, double y, double input) {
        // x(t) = 2 (1 - t) t x + t^2, solved in the form that keeps its digits.
        const double a = 1.0 - 2.0 * x, b = 2.0 * x;
        const double root = std::sqrt(std::max(0.0, b * b + 4.0 * a * input));
        const double t = b + root > 0.0 ? std::clamp(2.0 * input / (b + root), 0.0, 1.0) : 0.0;
        return 2.0 * (1.0 - t) * t * y + t * t;
    };
    auto difference = [&](std::array<double, 2> q, double) {
        const double out = OutsidePenalty(q);
        double worst = 0.0;
        for (size_t k = 0; k < inputs.size(); ++k)
            worst = std::max(worst, std::abs(quadratic(q[0], q[1], inputs[k]) - outputs[k]));
        return worst + out;
    };
    // A cubic raised from a quadratic keeps it in both inner points: their mean is the start.
    std::array<double, 2> start{0.75 * (cubic.X1 + cubic.X2) - 0.25, 0.75 * (cubic.Y1 + cubic.Y2) - 0.25};
    OutsidePenalty(start);
    // One written to six decimals is still that quadratic, give or take their last digit.
    if (difference(start, 0.0) < 1e-5)
        return {start, start};
    std::array<double, 2> best = Minimise<2>(difference, start, 0.1, 300);
    OutsidePenalty(best);
    return {best, start};
}

// Six decimals at most, as short as the value allows ("0.25", "1").
QString Number(double v)
{
    QString text = QString::number(v, 'f', 6);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

double TDesktopBezier::Output(double input) const
{
    if (input <= 0.0)
        return 0.0;
    if (input >= 1.0)
        return 1.0;
    const TCubic c(*this);
    return c.Y(c.Parameter(input));
}

TDesktopBezier ElevatedQuadratic(double x, double y)
{
    return BezierOf(Elevated(0.0, 0.0, x, y, 1.0, 1.0));
}

TDesktopBezier TGnomeCurve::Bezier() const
{
    return {Values[0] / 100.0, Values[1] / 100.0, Values[2] / 100.0, Values[3] / 100.0};
}

QString TGnomeCurve::Text() const
{
    return QStringLiteral("[%1, %2, %3, %4]").arg(Values[0]).arg(Values[1]).arg(Values[2]).arg(Values[3]);
}

double TKdeCurve::Output(double input) const
{
    return Curve.Output(InRange(input, RangeMin, RangeMax));
}

QString TKdeCurve::CurveText() const
{
    return Number(Curve.X1) + ',' + Number(Curve.Y1) + ';' + Number(Curve.X2) + ',' + Number(Curve.Y2) + ';';
}

QString TKdeCurve::RangeMinText() const
{
    return Number(RangeMin);
}

QString TKdeCurve::RangeMaxText() const
{
    return Number(RangeMax);
}

bool TKdeCurve::operator==(const TKdeCurve& o) const
{
    return Curve.X1 == o.Curve.X1 && Curve.Y1 == o.Curve.Y1 && Curve.X2 == o.Curve.X2 && Curve.Y2 == o.Curve.Y2
           && RangeMin == o.RangeMin && RangeMax == o.RangeMax;
}

std::variant<TKdeCurve, QString> KdeCurveFromText(const QString& curve, const QString& rangeMin, const QString& rangeMax)
{
    TKdeCurve kde;
    auto number = [](const QString& text, double& to) {
        bool ok = false;
        to = text.trimmed().toDouble(&ok);
        return ok && to >= 0.0 && to <= 1.0;
    };
    // KWin reads the first two "x,y" pairs and takes an empty text for the straight line.
    if (!curve.trimmed().isEmpty()) {
        QList<double> values;
        for (const QString& pair : curve.split(';')) {
            if (!pair.contains(','))
                continue;
            double x = 0, y = 0;
            if (!number(pair.section(',', 0, 0), x) || !number(pair.section(',', 1, 1), y))
                return QStringLiteral("the pressure curve \"%1\" holds a value outside 0..1").arg(curve);
            values << x << y;
        }
        if (values.size() < 4)
            return QStringLiteral("the pressure curve \"%1\" needs two points \"x1,y1;x2,y2;\"").arg(curve);
        kde.Curve = {values[0], values[1], values[2], values[3]};
    }
    if (!number(rangeMin, kde.RangeMin) || !number(rangeMax, kde.RangeMax))
        return QStringLiteral("the pressure range %1..%2 lies outside 0..1").arg(rangeMin, rangeMax);
    if (kde.RangeMin >= kde.RangeMax)
        return QStringLiteral("the pressure range %1..%2 is empty").arg(rangeMin, rangeMax);
    return kde;
}

double LargestDifference(const Pen& pen, const TGnomeCurve& curve)
{
    const TTarget target = PenTarget(pen, MeasureSamples);
    std::vector<double> got;
    CurveOutputs(curve.Bezier(), target.Force, got);
    return 100.0 * Largest(got, target.Output);
}

double LargestDifference(const Pen& pen, const TKdeCurve& curve)
{
    const TTarget target = PenTarget(pen, MeasureSamples, {curve.RangeMin, curve.RangeMax}, curve.RangeMin, curve.RangeMax);
    std::vector<double> inputs;
    for (double f : target.Force)
        inputs.push_back(InRange(f, curve.RangeMin, curve.RangeMax));
    std::vector<double> got;
    CurveOutputs(curve.Curve, inputs, got);
    return 100.0 * Largest(got, target.Output);
}

TDesktopFit<TGnomeCurve> ToGnome(const Pen& pen, const TDesktopOrigin<TGnomeCurve>* origin)
{
    TDesktopFit<TGnomeCurve> fit;
    if (origin && SameValues(pen, origin->Made)) {
        fit.Desktop = origin->Desktop;
    } else if (pen.PressureResolution > 0) {
        const double res = pen.PressureResolution;
        const TTarget coarse = PenTarget(pen, SearchSamples), fine = PenTarget(pen, FitSamples);
        const std::array<double, 4> start =
            Elevated(pen.P1Y / res, pen.P1X / res, pen.P2Y / res, pen.P2X / res, pen.P3Y / res, pen.P3X / res);
        fit.Desktop.Values = FitOnGrid({coarse.Force, coarse.Output}, {fine.Force, fine.Output}, start, GnomeGrid);
    }
    fit.Difference = LargestDifference(pen, fit.Desktop);
    return fit;
}

TDesktopFit<TKdeCurve> ToKde(const Pen& pen, const TDesktopOrigin<TKdeCurve>* origin)
{
    TDesktopFit<TKdeCurve> fit;
    if (origin && SameValues(pen, origin->Made)) {
        fit.Desktop = origin->Desktop;
    } else if (pen.PressureResolution > 0) {
        const double res = pen.PressureResolution;
        const std::array<int32_t, 2> range = KdeRange(pen);
        const double min = range[0] / double(KdeGrid), max = range[1] / double(KdeGrid);
        auto laidIn = [&](int count) {
            const TTarget target = PenTarget(pen, count, {min, max}, min, max);
            TFitData data{{}, target.Output};
            for (double f : target.Force)
                data.Inputs.push_back(InRange(f, min, max));
            return data;
        };
        auto in = [&](int32_t force) { return (force / res - min) / (max - min); };
        const std::array<double, 4> start = Elevated(in(pen.P1Y), pen.P1X / res, in(pen.P2Y), pen.P2X / res, in(pen.P3Y), pen.P3X / res);
        const std::array<int32_t, 4> g = FitOnGrid(laidIn(SearchSamples), laidIn(FitSamples), start, KdeGrid);
        fit.Desktop.Curve = {g[0] / double(KdeGrid), g[1] / double(KdeGrid), g[2] / double(KdeGrid), g[3] / double(KdeGrid)};
        fit.Desktop.RangeMin = min;
        fit.Desktop.RangeMax = max;
    }
    fit.Difference = LargestDifference(pen, fit.Desktop);
    return fit;
}

namespace {
// A pen whose curve runs from output 0 at force lower to the full output at force upper, through
// the quadratic q laid into that box.
Pen PenInBox(const std::array<double, 2>& q, int32_t lower, int32_t upper, int32_t resolution)
{
    Pen pen;
    pen.PressureResolution = std::max(0, resolution);
    const int32_t res = pen.PressureResolution;
    pen.P1X = 0;
    pen.P1Y = lower;
    pen.P2X = std::clamp(int32_t(std::nearbyint(q[1] * res)), 0, res);
    pen.P2Y = std::clamp(int32_t(std::nearbyint(lower + q[0] * (upper - lower))), lower, upper);
    pen.P3X = res;
    pen.P3Y = upper;
    pen.LowerPressureThreshold = lower;
    pen.UpperPressureThreshold = upper;
    return pen;
}
} // namespace

namespace {
// The nearest pen, unless the one the curve was raised from goes back out as the curve and the
// nearest does not: a curve written from a pen then comes back to that pen.
template <typename Curve, typename Out>
Pen NearestGoingBack(const Curve& curve, const TQuadratics& q, int32_t lower, int32_t upper, int32_t res, Out&& out)
{
    const Pen nearest = PenInBox(q.Nearest, lower, upper, res);
    if (q.Raised == q.Nearest || out(nearest).Desktop == curve)
        return nearest;
    const Pen raised = PenInBox(q.Raised, lower, upper, res);
    return out(raised).Desktop == curve ? raised : nearest;
}
} // namespace

Pen FromGnome(const TGnomeCurve& curve, int32_t resolution)
{
    const int32_t res = std::max(0, resolution);
    return NearestGoingBack(curve, NearestQuadratic(curve.Bezier()), 0, res, res, [](const Pen& p) { return ToGnome(p); });
}

Pen FromKde(const TKdeCurve& curve, int32_t resolution)
{
    const int32_t res = std::max(0, resolution);
    auto at = [res](double v) { return std::clamp(int32_t(std::nearbyint(std::clamp(v, 0.0, 1.0) * res)), 0, res); };
    const int32_t lower = at(curve.RangeMin), upper = std::max(lower, at(curve.RangeMax));
    return NearestGoingBack(curve, NearestQuadratic(curve.Curve), lower, upper, res, [](const Pen& p) { return ToKde(p); });
}
