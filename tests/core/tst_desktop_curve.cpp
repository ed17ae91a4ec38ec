// The driver's curve sent to a desktop and taken back: how near the desktop's curve lies, the
// numbers each desktop writes, and curves that come in and go out again unchanged.
#include "curve_rule.h"
#include "curve_shapes.h"
#include "curve_values.h"
#include "desktop_curve.h"
#include "hand_generator.h"
#include "pressure_fit.h"
#include "pressure_model.h"

#include <QTest>

#include <random>

using Values = std::array<int32_t, 8>;
// Lets the eight numbers travel as one column of a test's data table and come back through QFETCH.
Q_DECLARE_METATYPE(Values)

namespace {
// The numbers go in the order of CurveFields, which the rows below fill as first point, middle
// point, last point, upper threshold, lower threshold. The upper threshold stands before the
// lower, so {0, 0, 4095, 4095, 8191, 8191, 8000, 120} is a straight line cut at 120 and 8000.
Pen PenAt(int32_t res, const Values& v)
{
    Pen pen;
    pen.PressureResolution = res;
    for (size_t i = 0; i < 8; ++i)
        pen.*CurveFields[i].Member = v[i];
    return pen;
}

// The largest difference measured here on its own terms: the pen's output as the driver gives it
// against the desktop's at many forces, in percent.
template <typename Desktop>
double Measured(const Pen& pen, const Desktop& desktop)
{
    // The pen's model counts force and output in units of its resolution, the desktop's curve from
    // 0 to 1. Force is therefore scaled up on the way in and output scaled down on the way out
    // before the two are compared.
    const TPressureModel model(pen);
    const double res = pen.PressureResolution;
    double worst = 0;
    constexpr int Steps = 4000;
    // Both ends are sampled too, 4001 forces in all, so a curve that is off only at no force or at
    // full force is still caught.
    for (int k = 0; k <= Steps; ++k) {
        const double force = double(k) / Steps;
        worst = std::max(worst, std::abs(model.Output(force * res) / res - desktop.Output(force)));
    }
    return 100 * worst;
}

// A text that cannot be read gives the default curve instead of a failure here, so callers must
// pass readable numbers; refused texts are tested in kdeText.
TKdeCurve Kde(const QString& curve, const QString& min = QStringLiteral("0"), const QString& max = QStringLiteral("1"))
{
    const auto read = KdeCurveFromText(curve, min, max);
    return std::holds_alternative<TKdeCurve>(read) ? std::get<TKdeCurve>(read) : TKdeCurve{};
}

// Records a hand on a pen with the applied curve and fits a new curve at the target resolution,
// which need not be that of the recording. If the fit gives no proposal, std::get throws and the
// test fails.
Pen FittedToHand(uint32_t seed, const Pen& applied, int32_t target)
{
    THand hand;
    hand.Seed = seed;
    Pen pen;
    pen.PressureResolution = target;
    std::get<TCurveProposal>(FitCurve(RecordHand(hand, applied), false, target)).ApplyTo(pen);
    return pen;
}
} // namespace

class TestDesktopCurve : public QObject {
    Q_OBJECT
private slots:
    void bezierEvaluation()
    {
        // A cubic raised from a quadratic is that quadratic: the straight line and a bent one.
        const TDesktopBezier straight = ElevatedQuadratic(0.5, 0.5);
        for (double x : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0})
            QVERIFY(std::abs(straight.Output(x) - x) < 1e-9);
        Pen soft = PenAt(8191, {0, 0, 5734, 2457, 8191, 8191, 8191, 0}); // output along, force up
        // The pen keeps output in P2X and force in P2Y, while the desktop's curve takes force
        // first, so the two change places: about (0.3, 0.7) here.
        const TDesktopBezier raised = ElevatedQuadratic(2457 / 8191.0, 5734 / 8191.0);
        QVERIFY(Measured(soft, raised) < 1e-6);
        // An S-shaped curve whose X run back and forth still gives one output per input, rising.
        const TDesktopBezier s{1.0, 0.0, 0.0, 1.0};
        // Starts below any output so that the first one, 0, passes.
        double last = -1;
        for (int k = 0; k <= 100; ++k) {
            const double y = s.Output(k / 100.0);
            QVERIFY(y >= last);
            last = y;
        }
        QCOMPARE(s.Output(0.5), 0.5);
    }

    void readyShapesGoOutNearly_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("resolution");
        // Rows carry the shape's index, not the shape, so the table needs no further metatype.
        for (int s = 0; s < int(CurveShapes().size()); ++s)
            for (int res : {255, 1023, 8191, 32767})
                QTest::addRow("%s %d", CurveShapes()[size_t(s)].Name, res) << s << res;
    }
    void readyShapesGoOutNearly()
    {
        QFETCH(int, shape);
        QFETCH(int, resolution);
        Pen base;
        base.PressureResolution = resolution;
        const Pen pen = WithCurveShape(base, CurveShapes()[size_t(shape)]);
        const auto gnome = ToGnome(pen);
        const auto kde = ToKde(pen);
        // The limits are in percent of full output, as Measured gives them.
        QVERIFY2(gnome.Difference <= 1.0, qPrintable(gnome.Desktop.Text()));
        QVERIFY2(kde.Difference <= 1.0, qPrintable(kde.Desktop.CurveText()));
        // The difference reported is the one there is.
        QVERIFY(std::abs(Measured(pen, gnome.Desktop) - gnome.Difference) < 0.05);
        QVERIFY(std::abs(Measured(pen, kde.Desktop) - kde.Difference) < 0.05);
        // A ready shape must leave KDE's range whole; the curve alone carries the shape.
        QCOMPARE(kde.Desktop.RangeMin, 0.0);
        QCOMPARE(kde.Desktop.RangeMax, 1.0);
        for (int32_t v : gnome.Desktop.Values)
            QVERIFY(v >= 0 && v <= 100);
    }

    void straightLineIsTheDesktopsDefault()
    {
        Pen base;
        base.PressureResolution = 2047;
        const Pen linear = WithCurveShape(base, CurveShapes()[0]);
        // Inner points at 33, 33 and 67, 67 would draw the same line. The test holds the exact
        // numbers 0, 0, 100, 100, so a fit that is merely as near is not enough.
        QCOMPARE(ToGnome(linear).Desktop.Values, (std::array<int32_t, 4>{0, 0, 100, 100}));
        QVERIFY(ToGnome(linear).Difference < 1e-9);
        QCOMPARE(ToKde(linear).Desktop.CurveText(), QStringLiteral("0,0;1,1;"));
        QCOMPARE(ToKde(linear).Desktop.RangeMinText(), QStringLiteral("0"));
        QCOMPARE(ToKde(linear).Desktop.RangeMaxText(), QStringLiteral("1"));
    }

    void handCurvesGoOut_data()
    {
        QTest::addColumn<Values>("applied");
        QTest::addColumn<int>("target");
        QTest::addColumn<uint>("seed");
        const Values linear{0, 0, 511, 511, 1023, 1023, 1023, 0};
        const Values soft{0, 0, 716, 306, 1023, 1023, 1023, 0};
        const Values firm{0, 0, 306, 716, 1023, 1023, 1023, 0};
        // The seed runs on across the rows, so the twelve rows use seeds 1 to 12 and no two share
        // one.
        uint seed = 1;
        for (const auto& [name, applied] : {std::pair{"linear", linear}, {"soft", soft}, {"firm", firm}})
            for (int target : {1023, 8191})
                for (int i = 0; i < 2; ++i, ++seed)
                    QTest::addRow("%s to %d seed %u", name, target, seed) << applied << target << seed;
    }
    void handCurvesGoOut()
    {
        QFETCH(Values, applied);
        QFETCH(int, target);
        QFETCH(uint, seed);
        const Pen pen = FittedToHand(seed, PenAt(1023, applied), target);
        // Both thresholds must lie inside the range, or the limits below would not be tried on a
        // curve that is cut at both ends.
        QVERIFY(pen.LowerPressureThreshold > 0 && pen.UpperPressureThreshold < target);
        // GNOME's curve cannot stay at nothing below the hand's onset nor at full above its peak.
        const auto gnome = ToGnome(pen);
        QVERIFY2(gnome.Difference <= 5.0, qPrintable(QStringLiteral("%1: %2 %").arg(gnome.Desktop.Text()).arg(gnome.Difference)));
        QVERIFY(std::abs(Measured(pen, gnome.Desktop) - gnome.Difference) < 0.05);
        // KDE's range does.
        const auto kde = ToKde(pen);
        QVERIFY2(kde.Difference <= 1.0, qPrintable(kde.Desktop.CurveText()));
        QVERIFY(std::abs(Measured(pen, kde.Desktop) - kde.Difference) < 0.05);
        // Half of one thousandth is allowed, what rounding to three decimals can cost: 300 of 8191
        // is 0.03663, and 0.037 is 0.00037 away. The 1e-12 only takes up floating-point error.
        QVERIFY(std::abs(kde.Desktop.RangeMin - double(pen.LowerPressureThreshold) / target) <= 0.0005 + 1e-12);
        QVERIFY(std::abs(kde.Desktop.RangeMax - double(pen.UpperPressureThreshold) / target) <= 0.0005 + 1e-12);
    }

    void kdeFollowsCurvesBetweenThresholds()
    {
        // Any curve whose ends sit on its thresholds, however narrow or bent.
        std::mt19937 random(7);
        for (int i = 0; i < 200; ++i) {
            const int32_t res = i % 2 ? 1023 : 8191;
            int32_t lower = int32_t(random() % uint32_t(res / 2));
            // Lies from lower + 1 to res, so the range between the thresholds is never empty.
            int32_t upper = lower + 1 + int32_t(random() % uint32_t(res - lower));
            upper = std::min(upper, res);
            const int32_t bend = int32_t(random() % uint32_t(res + 1));
            const int32_t height = lower + int32_t(random() % uint32_t(upper - lower + 1));
            // The first point is at output 0 and force lower, the last at full output and force
            // upper. The output thus meets both thresholds without a jump, which is why 1 percent
            // can be asked even of a narrow range.
            const Pen pen = PenAt(res, {0, lower, bend, height, res, upper, upper, lower});
            const auto kde = ToKde(pen);
            QVERIFY2(kde.Difference <= 1.0, qPrintable(QStringLiteral("%1..%2 bend %3 %4: %5 %").arg(lower).arg(upper).arg(bend).arg(height).arg(kde.Difference)));
        }
    }

    // A curve the thresholds cut off jumps there (to nothing below the lower, to the full output
    // from the upper), while KDE's curve runs from nothing at its range's start to the full output
    // at its end: no KDE curve comes nearer than the larger jump, and the nearest is that near.
    void kdeCutCurvesAreAsNearAsTheirJump_data()
    {
        QTest::addColumn<Values>("values");
        QTest::newRow("straight, 120..8000") << Values{0, 0, 4095, 4095, 8191, 8191, 8000, 120};
        QTest::newRow("bent, 300..7900") << Values{0, 0, 2600, 5200, 8191, 8191, 7900, 300};
        QTest::newRow("firm, 40..2000 of 2047") << Values{0, 0, 700, 1300, 2047, 2047, 2000, 40};
    }

    void kdeCutCurvesAreAsNearAsTheirJump()
    {
        QFETCH(Values, values);
        // The last point's output tells the row's resolution, so a row on a scale other than 2047
        // or 8191 needs a change here.
        const Pen pen = PenAt(values[0] == 0 && values[4] == 2047 ? 2047 : 8191, values);
        const TPressureModel model(pen);
        const double res = pen.PressureResolution;
        // Read just inside each threshold, since on the far side the output is already nothing or
        // full. In the straight row the lower jump is 120 / 8191, about 1.5 percent, and the upper
        // 191 / 8191, about 2.3, so 2.3 counts.
        const double jump = 100.0 * std::max(model.Output(pen.LowerPressureThreshold + 1e-6) / res,
                                             1.0 - model.Output(pen.UpperPressureThreshold - 1e-6) / res);
        // Keeps the rows to jumps larger than the 1 percent asked of KDE elsewhere.
        QVERIFY(jump > 1.0);
        const double difference = ToKde(pen).Difference;
        // Checked both ways: a larger difference means a poorer fit than possible, a smaller one
        // means the difference is reported wrongly.
        QVERIFY2(std::abs(difference - jump) < 0.05, qPrintable(QStringLiteral("%1 % against a jump of %2 %").arg(difference).arg(jump)));
    }

    void curvesComeInNearest_data()
    {
        QTest::addColumn<QList<int>>("gnome");
        QTest::addColumn<double>("within");
        QTest::addRow("straight") << QList<int>{0, 0, 100, 100} << 1e-9;
        // A quadratic with its middle point at (0.3, 0.7) raises to (0.2, 0.467) and (0.533, 0.8).
        // Rounded to whole percents these are the numbers here, so only the rounding keeps the pen
        // from matching.
        QTest::addRow("raised from a quadratic") << QList<int>{20, 47, 53, 80} << 0.5;
        // This cubic and the next come from no single middle point, which is all the pen's curve
        // has, so even the nearest pen stays some way off.
        QTest::addRow("gnome's firm") << QList<int>{75, 0, 100, 25} << 10.0;
        QTest::addRow("gnome's soft") << QList<int>{0, 75, 25, 100} << 10.0;
    }
    void curvesComeInNearest()
    {
        QFETCH(QList<int>, gnome);
        QFETCH(double, within);
        TGnomeCurve curve;
        std::copy(gnome.begin(), gnome.end(), curve.Values.begin());
        for (int32_t res : {1023, 8191}) {
            const Pen pen = FromGnome(curve, res);
            QVERIFY(KeepsCurveRule(pen));
            QCOMPARE(pen.PressureResolution, res);
            QVERIFY2(Measured(pen, curve) <= within, qPrintable(QString::number(Measured(pen, curve))));
            // Nearest: no step of the middle point comes nearer.
            const double here = LargestDifference(pen, curve);
            // Each step moves one coordinate by 8 / 1023 of the scale: 8 units at 1023, 64 at
            // 8191. At an edge the clamp may leave the point where it was, and the comparison then
            // holds by itself.
            for (auto [dx, dy] : {std::pair{8, 0}, {-8, 0}, {0, 8}, {0, -8}}) {
                Pen moved = pen;
                moved.P2X = std::clamp(pen.P2X + dx * res / 1023, 0, res);
                moved.P2Y = std::clamp(pen.P2Y + dy * res / 1023, 0, res);
                QVERIFY(LargestDifference(moved, curve) >= here - 0.01);
            }
        }
        // From KDE the range becomes the thresholds and the end points sit on them.
        const TKdeCurve kde = Kde(QStringLiteral("0.1,0.4;0.5,0.9;"), QStringLiteral("0.05"), QStringLiteral("0.9"));
        const Pen pen = FromKde(kde, 8191);
        // 0.05 of 8191 is 409.55 and 0.9 of it is 7371.9, each rounded to the nearest unit.
        QCOMPARE(pen.LowerPressureThreshold, 410);
        QCOMPARE(pen.UpperPressureThreshold, 7372);
        QCOMPARE(pen.P1Y, 410);
        QCOMPARE(pen.P3Y, 7372);
        QVERIFY(Measured(pen, kde) < 2.0);
    }

    void stylarixCurvesComeBackTheSame()
    {
        // What Stylarix writes for a pen it then reads in again, for every middle point on a grid.
        for (int32_t res : {1023, 8191})
            for (int x = 0; x <= 40; ++x)
                for (int y = 0; y <= 40; ++y) {
                    const Pen pen = PenAt(res, {0, 0, x * res / 40, y * res / 40, res, res, res, 0});
                    const TGnomeCurve gnome = ToGnome(pen).Desktop;
                    // Only the desktop's numbers are compared, not the pens, since rounding may
                    // bring back a slightly different pen. No origin is passed, so the fit alone
                    // has to arrive at the same numbers again.
                    QVERIFY2(ToGnome(FromGnome(gnome, res)).Desktop == gnome, qPrintable(gnome.Text()));
                    const TKdeCurve kde = ToKde(pen).Desktop;
                    QVERIFY2(ToKde(FromKde(kde, res)).Desktop == kde, qPrintable(kde.CurveText()));
                }
        // The grid's pens have their thresholds at the ends; a hand's pen also takes a narrowed
        // range through the round trip.
        const Pen hand = FittedToHand(3, PenAt(1023, {0, 0, 511, 511, 1023, 1023, 1023, 0}), 8191);
        const TKdeCurve kde = ToKde(hand).Desktop;
        QCOMPARE(ToKde(FromKde(kde)).Desktop, kde);
    }

    void anyDesktopCurveGoesBackAsItCame()
    {
        std::mt19937 random(11);
        for (int i = 0; i < 500; ++i) {
            TGnomeCurve gnome;
            for (int32_t& v : gnome.Values)
                v = int32_t(random() % 101);
            // The origin pairs the curve that came in with the pen made from it. While the pen is
            // still that one, ToGnome gives the curve back as it was, even where the pen follows
            // it poorly.
            const TDesktopOrigin<TGnomeCurve> origin{gnome, FromGnome(gnome, 8191)};
            QCOMPARE(ToGnome(origin.Made, &origin).Desktop, gnome);
            // Giving the old curve back must not be reported as a perfect match: the difference is
            // still that between pen and curve.
            QCOMPARE(ToGnome(origin.Made, &origin).Difference, LargestDifference(origin.Made, gnome));
        }
        // KDE's numbers go back as the very text they came in.
        const TKdeCurve kde = Kde(QStringLiteral("0.8251,0.0317;0.1,0.97;"), QStringLiteral("0.0625"), QStringLiteral("0.93"));
        const TDesktopOrigin<TKdeCurve> origin{kde, FromKde(kde, 2047)};
        const TKdeCurve back = ToKde(origin.Made, &origin).Desktop;
        QCOMPARE(back.CurveText(), QStringLiteral("0.8251,0.0317;0.1,0.97;"));
        QCOMPARE(back.RangeMinText(), QStringLiteral("0.0625"));
        QCOMPARE(back.RangeMaxText(), QStringLiteral("0.93"));
        // Once the pen is edited the curve is fitted anew.
        Pen edited = origin.Made;
        // One unit is enough for the origin to stop counting.
        edited.P2X += 1;
        QVERIFY(!(ToKde(edited, &origin).Desktop == kde));
        Pen rescaled = origin.Made;
        // The eight curve values stay the same here, but on another scale they mean other forces,
        // so the resolution must count as an edit too.
        rescaled.PressureResolution = 4095;
        QVERIFY(!(ToKde(rescaled, &origin).Desktop == kde));
    }

    void kdeText_data()
    {
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("written"); // the curve written back, or the start of the reason
        QTest::addRow("kwin's default") << "0,0;1,1;" << "0" << "1" << "0,0;1,1;";
        QTest::addRow("empty is the straight line") << "" << "0" << "1" << "0,0;1,1;";
        QTest::addRow("no last separator") << "0.25,0.5;0.75,1" << "0.1" << "0.95" << "0.25,0.5;0.75,1;";
        QTest::addRow("a third point is not read") << "0.2,0.3;0.4,0.5;0.6,0.7;" << "0" << "1" << "0.2,0.3;0.4,0.5;";
        QTest::addRow("one point") << "0.2,0.3;" << "0" << "1" << "the pressure curve";
        QTest::addRow("beyond 1") << "1.5,0;1,1;" << "0" << "1" << "the pressure curve";
        QTest::addRow("not a number") << "a,0;1,1;" << "0" << "1" << "the pressure curve";
        // A range of no width leaves nothing to spread the curve over, so equal ends are refused
        // like ends outside 0 to 1.
        QTest::addRow("empty range") << "0,0;1,1;" << "0.5" << "0.5" << "the pressure range";
        QTest::addRow("range beyond 1") << "0,0;1,1;" << "0" << "1.2" << "the pressure range";
    }
    void kdeText()
    {
        QFETCH(QString, curve);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, written);
        const auto read = KdeCurveFromText(curve, min, max);
        // A string is the reason for a refusal. A good row that is refused fails here, as its
        // reason does not start with the curve; a bad row that is read falls through and fails on
        // the curve text below.
        if (const QString* why = std::get_if<QString>(&read)) {
            QVERIFY2(why->startsWith(written), qPrintable(*why));
            return;
        }
        QCOMPARE(std::get<TKdeCurve>(read).CurveText(), written);
        QCOMPARE(std::get<TKdeCurve>(read).RangeMinText(), min);
        QCOMPARE(std::get<TKdeCurve>(read).RangeMaxText(), max);
    }

    void kdeAppliesTheRangeFirst()
    {
        const TKdeCurve kde = Kde(QStringLiteral("0,0;1,1;"), QStringLiteral("0.2"), QStringLiteral("0.6"));
        QCOMPARE(kde.Output(0.1), 0.0);
        // The range maps 0.4 to (0.4 - 0.2) / (0.6 - 0.2) = 0.5 before the straight curve is
        // applied. Forces outside it, 0.1 and 0.7, give exactly nothing and exactly full output.
        QVERIFY(std::abs(kde.Output(0.4) - 0.5) < 1e-9);
        QCOMPARE(kde.Output(0.7), 1.0);
    }

    void emptyPenGoesOutStraight()
    {
        Pen none;
        QCOMPARE(ToGnome(none).Desktop, TGnomeCurve{});
        QCOMPARE(ToKde(none).Desktop.CurveText(), QStringLiteral("0,0;1,1;"));
        // At resolution 0 every value scales to 0, thresholds included, and the call must still
        // return a pen.
        const Pen in = FromGnome(TGnomeCurve{}, 0);
        QCOMPARE(CurveValuesOf(in), (Values{0, 0, 0, 0, 0, 0, 0, 0}));
    }
};

// No application object is created, so tests added here cannot count on one or on an event loop.
QTEST_APPLESS_MAIN(TestDesktopCurve)
#include "tst_desktop_curve.moc"
