// The driver's model of a curve (forward and back), recordings of strokes, and the curve fitted
// to a made-up hand drawn through known curves.
#include "curve_rule.h"
#include "curve_values.h"
#include "hand_generator.h"
#include "pressure_fit.h"
#include "pressure_model.h"
#include "pressure_recorder.h"
#include "pressure_recording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using Values = std::array<int32_t, 8>;
// The macro takes one argument, and the comma in std::array<int32_t, 8> would split it in two; the
// alias avoids that. The declaration lets test columns carry a whole curve.
Q_DECLARE_METATYPE(Values)

namespace {
// Percent of the resolution, in record order: P1X, P1Y, P2X, P2Y, P3X, P3Y, upper, lower.
Pen PenAt(int32_t res, const Values& percent)
{
    Pen pen;
    pen.PressureResolution = res;
    // CurveFields supplies the members in the order of the percentages. The product is taken in 64
    // bits because a resolution of 2147483647 times 100 overflows 32. The division drops the
    // fraction: 30 percent of 1023 is 306.
    for (size_t i = 0; i < 8; ++i)
        pen.*CurveFields[i].Member = int32_t(int64_t(res) * percent[i] / 100);
    return pen;
}

// In these curves X is the output and Y the force. All three points of this one lie on the
// diagonal, so the output equals the force.
const Values Linear{0, 0, 50, 50, 100, 100, 100, 0};
// The middle point lies right of and below the diagonal, so a given force yields more output than
// with Linear. Firm mirrors it to the other side.
const Values Soft{0, 0, 70, 30, 100, 100, 100, 0};
const Values Firm{0, 0, 30, 70, 100, 100, 100, 0};
const Values Firmer{0, 0, 15, 85, 100, 100, 100, 0};
// The curve starts at 3 percent of the force and ends at 95, and both thresholds stand at those
// same heights.
const Values Narrowed{0, 3, 40, 50, 100, 95, 95, 3};

// The p-th quantile of the true values, interpolated as the fit does.
double Quantile(std::vector<double> v, double p)
{
    // The vector is taken by value, so sorting leaves the caller's order alone. It must not be
    // empty, or size() - 1 would wrap around.
    std::sort(v.begin(), v.end());
    // A position between two sorted values. With five values and p 0.9 it is 3.6, which gives the
    // fourth value plus 0.6 of the step to the fifth. The last value has no neighbour and is
    // returned as it is.
    const double at = p * double(v.size() - 1);
    const size_t k = size_t(at);
    return k + 1 < v.size() ? v[k] + (at - double(k)) * (v[k + 1] - v[k]) : v[k];
}

// Why a result holds no value (for a message), or nothing.
template <typename T>
QString Why(const std::variant<T, QString>& result)
{
    const QString* why = std::get_if<QString>(&result);
    return why ? *why : QString();
}

// Makes a small valid recording of two strokes with three samples each, lets change alter its JSON
// and writes it out again. A refusal is then due to the change alone.
QByteArray EditedRecording(const std::function<void(QJsonObject&)>& change)
{
    THand hand;
    hand.Strokes = 2;
    hand.SamplesPerStroke = 3;
    QJsonObject o = QJsonDocument::fromJson(RecordingFileText(RecordHand(hand, PenAt(1023, Linear)))).object();
    change(o);
    return QJsonDocument(o).toJson();
}

// toArray gives a copy, so the edited array has to be put back into the object. Index 0 is what
// the reader's messages call sample 1.
void SetSample(QJsonObject& o, const QJsonValue& sample)
{
    QJsonArray samples = o.value("samples").toArray();
    samples[0] = sample;
    o["samples"] = samples;
}

// Changes one entry of the applied curve and keeps the others, again by way of a copy that is put
// back.
void SetApplied(QJsonObject& o, const char* key, const QJsonValue& value)
{
    QJsonObject applied = o.value("applied").toObject();
    applied[key] = value;
    o["applied"] = applied;
}
} // namespace

// There are no fields: each test builds its own pens and strokes, so the tests can run alone or in
// any order.
class TestPressureFit : public QObject {
    Q_OBJECT
private slots:
    void forceIsUpOutputAlong()
    {
        // Soft's middle point (70 %, 30 %): halfway along the curve lies output 60 % at force 40 %.
        const TPressureModel soft(PenAt(1000, Soft));
        // The numbers are those of a quadratic Bézier curve at its half: 0.5 * 70 + 0.25 * 100 =
        // 60 for the output and 0.5 * 30 + 0.25 * 100 = 40 for the force.
        QCOMPARE(soft.Output(400.0), 600.0);
        const TPressureModel linear(PenAt(1000, Linear));
        for (double force : {0.0, 1.0, 250.0, 999.0, 1000.0})
            QCOMPARE(linear.Output(force), force);
        // Nothing below the lower threshold, everything from the upper one on.
        const TPressureModel narrowed(PenAt(1000, Narrowed));
        // At resolution 1000 the thresholds are 30 and 950. The lower one itself already belongs
        // to the curve, while the upper one already gives the full output.
        QCOMPARE(narrowed.Output(29.0), 0.0);
        QVERIFY(narrowed.Output(30.0) < 1.0);
        QCOMPARE(narrowed.Output(950.0), 1000.0);
        QVERIFY(narrowed.Output(949.0) < 1000.0);
    }

    // Four resolutions times five curves. All five curves are monotone, which the test requires
    // before it goes on.
    void turnedBackAndAppliedAgain_data()
    {
        QTest::addColumn<int>("res");
        QTest::addColumn<Values>("curve");
        for (int res : {255, 1023, 2047, 8191}) {
            QTest::addRow("linear %d", res) << res << Linear;
            QTest::addRow("soft %d", res) << res << Soft;
            QTest::addRow("firm %d", res) << res << Firm;
            QTest::addRow("firmer %d", res) << res << Firmer;
            QTest::addRow("narrowed %d", res) << res << Narrowed;
        }
    }
    void turnedBackAndAppliedAgain()
    {
        QFETCH(int, res);
        QFETCH(Values, curve);
        const TPressureModel model(PenAt(res, curve));
        QVERIFY(model.IsMonotone());
        for (int32_t output = 0; output <= res; ++output) {
            const TForceRange range = model.Force(output);
            QVERIFY(range.Low <= range.High);
            if (range.Known && std::abs(model.OutputValue(range.Estimate()) - output) > 1)
                QFAIL(qPrintable(QStringLiteral("output %1 turns back to force %2, which gives %3")
                                     .arg(output).arg(range.Estimate()).arg(model.OutputValue(range.Estimate()))));
        }
        // Every whole force lies in the range its own output turns back to.
        for (int32_t force = 0; force <= res; ++force) {
            // The other direction, from force to output and back. This holds for unknown outputs
            // too: a range may be wide, but it must contain the force it came from, give or take
            // half a unit.
            const TForceRange range = model.Force(model.OutputValue(force));
            if (force < range.Low - 0.5 || force > range.High + 0.5)
                QFAIL(qPrintable(QStringLiteral("force %1 gives output %2, which turns back to %3..%4")
                                     .arg(force).arg(model.OutputValue(force)).arg(range.Low).arg(range.High)));
        }
    }

    void flatPartsHideTheForce()
    {
        // Forces below a high lower threshold all give nothing, and those above a low upper
        // threshold all give everything: neither output tells which force it was.
        const TPressureModel cut(PenAt(1000, {0, 30, 50, 40, 100, 50, 50, 30}));
        // The thresholds are 300 and 500 here. Output 0 comes from any force up to about 300 and
        // output 1000 from any force from about 500, so one end of each range can be checked.
        QVERIFY(!cut.Force(0).Known);
        QVERIFY(std::abs(cut.Force(0).High - 300.0) < 1.0);
        QVERIFY(!cut.Force(1000).Known);
        QVERIFY(std::abs(cut.Force(1000).Low - 500.0) < 1.0);
        // Between the thresholds the curve does tell: its half lies at output 500 and force 400.
        QVERIFY(cut.Force(500).Known);
        // A curve that stands upright in the middle: one output for a wide span of forces.
        const TPressureModel upright(PenAt(1000, {0, 0, 50, 20, 50, 100, 100, 0}));
        // The middle and end points share the X of 50 percent, so the curve runs straight up as it
        // nears output 500 and the last stretch of forces hardly changes it.
        QVERIFY(!upright.Force(500).Known);
        QVERIFY(upright.Force(100).Known);
        // A curve that turns back: outputs it gives at two distant forces are not known either.
        const TPressureModel back(PenAt(1000, {0, 0, 100, 50, 20, 100, 100, 0}));
        QVERIFY(!back.IsMonotone());
        // Force 900 gives an output of about 342, and so does a force of about 211 on the way out,
        // before the curve turns. One output then stands for two forces far apart.
        const int32_t twice = back.OutputValue(900.0);
        QVERIFY(!back.Force(twice).Known);
        // Even when the force is not known, the range must still reach as far as the force that
        // was used.
        QVERIFY(back.Force(twice).Low <= 900.0 && back.Force(twice).High >= 900.0);
    }

    // A curve that turns back is turned back through a table of bounded size at any resolution,
    // and still finds the force of each output.
    void turningCurveAtAnyResolution_data()
    {
        QTest::addColumn<int>("res");
        QTest::addRow("1000") << 1000;
        QTest::addRow("65535") << 65535;
        QTest::addRow("2^24") << (1 << 24);
        QTest::addRow("2^31-1") << 2147483647;
    }
    void turningCurveAtAnyResolution()
    {
        QFETCH(int, res);
        const TPressureModel back(PenAt(res, {0, 0, 100, 50, 20, 100, 100, 0}));
        QVERIFY(!back.IsMonotone());
        // Outputs run from 0 to res, hence one more than res. The sum is taken in size_t because
        // adding 1 to 2147483647 overflows an int.
        const size_t outputs = size_t(res) + 1;
        // While the outputs fit into the table each has a span of its own. Beyond that several
        // share one, and the table must still be more than half full so that precision is not
        // given away.
        if (outputs <= size_t(TPressureModel::MostTableBins))
            QCOMPARE(back.TableBins(), outputs); // one span for each output
        else
            QVERIFY2(back.TableBins() <= size_t(TPressureModel::MostTableBins) && back.TableBins() > size_t(TPressureModel::MostTableBins) / 2,
                     qPrintable(QString::number(back.TableBins())));
        // The forces are sampled a quarter of a span apart: a force may lie that far beyond the
        // sampled ones of its output.
        const double slack = std::max(0.5, std::ceil(double(outputs) / TPressureModel::MostTableBins) / 4);
        // 1001 forces spread evenly over the range, since trying each one would take far too long
        // at the highest resolution.
        for (int k = 0; k <= 1000; ++k) {
            const double force = double(res) * k / 1000;
            const TForceRange range = back.Force(back.OutputValue(force));
            if (force < range.Low - slack || force > range.High + slack)
                QFAIL(qPrintable(QStringLiteral("force %1 gives output %2, which turns back to %3..%4")
                                     .arg(force).arg(back.OutputValue(force)).arg(range.Low).arg(range.High)));
        }
        QVERIFY(!back.Force(back.OutputValue(0.9 * res)).Known);
        // At 5 percent of the force the output is about 9.5 percent. The branch that turns back
        // comes down no further than 20 percent, so this output has a single force.
        QVERIFY(back.Force(back.OutputValue(0.05 * res)).Known);
    }

    void recordingRoundTrip()
    {
        THand hand;
        hand.Strokes = 3;
        hand.SamplesPerStroke = 50;
        TPressureRecording written = RecordHand(hand, PenAt(2047, Soft));
        // Sets an eraser sample and a time with a fraction, so that both have to survive the way
        // through the text.
        written.Samples[1].Eraser = true;
        written.Samples[2].Time = 12.25;
        const auto read = ReadRecording(RecordingFileText(written));
        QVERIFY2(std::holds_alternative<TPressureRecording>(read), qPrintable(Why(read)));
        const TPressureRecording& back = std::get<TPressureRecording>(read);
        QCOMPARE(back.Resolution, 2047);
        QVERIFY(back.Applied == written.Applied);
        QCOMPARE(back.Samples.size(), written.Samples.size());
        for (qsizetype i = 0; i < back.Samples.size(); ++i) {
            const TPressureSample &a = back.Samples[i], &b = written.Samples[i];
            // Times and pressures are compared exactly, not approximately: the text must hold
            // enough digits to give back the same doubles.
            QVERIFY(a.Time == b.Time && a.Pressure == b.Pressure && a.Stroke == b.Stroke && a.Eraser == b.Eraser);
        }
        // A recording without samples is still readable as long as it has a resolution.
        TPressureRecording empty;
        empty.Resolution = 1023;
        QVERIFY(std::holds_alternative<TPressureRecording>(ReadRecording(RecordingFileText(empty))));
    }

    // Each row names the curve the driver applied and the curve being edited, each with its own
    // resolution. The last row changes both at once.
    void receivedAsEdited_data()
    {
        QTest::addColumn<int>("appliedRes");
        QTest::addColumn<Values>("applied");
        QTest::addColumn<int>("editedRes");
        QTest::addColumn<Values>("edited");
        QTest::newRow("same curve") << 2047 << Soft << 2047 << Soft;
        QTest::newRow("soft to linear") << 1023 << Soft << 1023 << Linear;
        QTest::newRow("linear to firm") << 2047 << Linear << 2047 << Firm;
        QTest::newRow("firm to narrowed, other resolution") << 1023 << Firm << 8191 << Narrowed;
    }
    void receivedAsEdited()
    {
        QFETCH(int, appliedRes);
        QFETCH(Values, applied);
        QFETCH(int, editedRes);
        QFETCH(Values, edited);
        const TPressureModel before(PenAt(appliedRes, applied)), after(PenAt(editedRes, edited));
        // The first pen is the curve the values came through, the second the one they should seem
        // to have come through. Swapping them would test the reverse conversion.
        const TCurveSwap swap(PenAt(appliedRes, applied), PenAt(editedRes, edited));
        // A force the applied curve delivered comes out as the edited curve would deliver it: within
        // one unit of the applied resolution, seen through the edited curve's steepness.
        for (int i = 0; i <= 200; ++i) {
            const double force = appliedRes * i / 200.0;
            const int32_t received = before.OutputValue(force);
            // Where the applied curve hides the force there is no single right answer to compare
            // with.
            if (!before.Force(received).Known)
                continue;
            // Brings a force from the applied resolution to the edited one. The swap itself works
            // in fractions of 0 to 1, so received is divided by one resolution and the result
            // multiplied by the other.
            const double scale = double(editedRes) / appliedRes;
            const double want = after.Output(force * scale), got = swap.Edited(double(received) / appliedRes) * editedRes;
            // The received value is a whole number, so the force behind it is uncertain by about a
            // unit. The allowance is how far the edited curve moves from one unit below to one
            // unit above, plus one for rounding; it grows where that curve is steep.
            const double slack = std::abs(after.Output((force + 1.0) * scale) - after.Output((force - 1.0) * scale)) + 1.0;
            if (std::abs(got - want) > slack)
                QFAIL(qPrintable(QStringLiteral("force %1 received as %2 gives %3, not %4").arg(force).arg(received).arg(got).arg(want)));
        }
    }

    void receivedAsEditedWhereHidden()
    {
        // Below a lower threshold of 30 % every force gives nothing: the middle of those forces
        // stands for them. Without a pen the value passes unchanged.
        const Pen cut = PenAt(1000, {0, 30, 50, 65, 100, 100, 100, 30});
        const TCurveSwap swap(cut, PenAt(1000, Linear));
        // The hidden forces reach from 0 to 0.30, and their middle is 0.15. The linear curve then
        // passes that on unchanged, so Edited gives the same number.
        QVERIFY(std::abs(swap.Force(0.0) - 0.15) < 0.002);
        QVERIFY(std::abs(swap.Edited(0.0) - 0.15) < 0.002);
        QCOMPARE(TCurveSwap(Pen{}, Pen{}).Edited(0.4), 0.4);
    }

    void recorderTakesStrokesOfOneEnd()
    {
        Pen tip = PenAt(2047, Soft);
        tip.ButtonName = QStringLiteral("Tip");
        TPressureRecorder recorder;
        // The arguments are time, pressure, whether it is the eraser, and whether a new stroke
        // begins.
        recorder.Add(5, 0.5, false, true); // not started: nothing
        QVERIFY(recorder.IsEmpty());
        recorder.Start(tip);
        recorder.Add(1000, 0.1, false, true);
        recorder.Add(1010, 0.3, false, false);
        recorder.Add(1020, 0.9, true, true); // the eraser went through another curve
        recorder.Add(1030, 0.4, false, true);
        recorder.Add(1025, 1.5, false, false); // an event out of order, a pressure out of range
        recorder.Stop();
        // After Stop nothing more is taken, so this neither adds a sample nor counts as a third
        // stroke.
        recorder.Add(1040, 0.2, false, true);
        QCOMPARE(recorder.Strokes(), 2);
        const TPressureRecording& r = recorder.Recording();
        QCOMPARE(r.Resolution, 2047);
        QVERIFY(r.AppliedPen().P2X == tip.P2X && r.AppliedPen().LowerPressureThreshold == tip.LowerPressureThreshold);
        QCOMPARE(r.Samples.size(), 4);
        // Times count from the first sample taken, so 1000 becomes 0 and 1030 becomes 30. The
        // event at 1025 would go back to 25 and is held at 30, and its pressure of 1.5 is cut to
        // 1.0. The eraser event leaves no sample and no gap in the stroke numbers.
        const double times[] = {0, 10, 30, 30}, pressures[] = {0.1, 0.3, 0.4, 1.0};
        const int strokes[] = {1, 1, 2, 2};
        for (int i = 0; i < 4; ++i)
            QVERIFY(r.Samples[i].Time == times[i] && r.Samples[i].Pressure == pressures[i]
                    && r.Samples[i].Stroke == strokes[i] && !r.Samples[i].Eraser);
        // What it collected is a recording the reader takes.
        QVERIFY(std::holds_alternative<TPressureRecording>(ReadRecording(RecordingFileText(r))));
        // Starting again drops what was collected before, samples and stroke count alike.
        recorder.Start(tip);
        QVERIFY(recorder.IsEmpty() && recorder.Strokes() == 0);
    }

    // Each row spoils one aspect of a valid recording. The reason is a part of the expected
    // message, enough to tell that the reader stopped at that fault and not at another.
    void recordingRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::addRow("not JSON") << QByteArray("{\"format\": ") << "not a recording";
        QTest::addRow("a curve") << EditedRecording([](QJsonObject& o) { o["format"] = "stylarix-curve"; })
                                 << "\"format\": \"stylarix-recording\"";
        QTest::addRow("newer") << EditedRecording([](QJsonObject& o) { o["version"] = 2; }) << "update Stylarix";
        QTest::addRow("no resolution") << EditedRecording([](QJsonObject& o) { o.remove("resolution"); })
                                       << "\"resolution\"";
        QTest::addRow("no applied") << EditedRecording([](QJsonObject& o) { o.remove("applied"); }) << "\"applied\"";
        QTest::addRow("applied fraction") << EditedRecording([](QJsonObject& o) { SetApplied(o, "P2X", 0.5); })
                                          << "no whole number P2X";
        // The recording has a resolution of 1023, so 1024 is the first value too high.
        QTest::addRow("applied above") << EditedRecording([](QJsonObject& o) { SetApplied(o, "P3Y", 1024); })
                                       << "P3Y is 1024, outside 0..1023";
        // Both values are within 0..1023 taken singly; it is only their order that is refused, so
        // both have to be set.
        QTest::addRow("thresholds crossed")
            << EditedRecording([](QJsonObject& o) { SetApplied(o, "LowerPressureThreshold", 1023), SetApplied(o, "UpperPressureThreshold", 5); })
            << "applied curve: ";
        QTest::addRow("no samples") << EditedRecording([](QJsonObject& o) { o["samples"] = 3; }) << "\"samples\"";
        // A sample has four entries: time, pressure, stroke and end. This one lacks the last.
        QTest::addRow("short sample") << EditedRecording([](QJsonObject& o) { SetSample(o, QJsonArray{0, 0.5, 0}); })
                                      << "sample 1 is not";
        QTest::addRow("negative time") << EditedRecording([](QJsonObject& o) { SetSample(o, QJsonArray{-1, 0.5, 0, "tip"}); })
                                       << "sample 1 has no time";
        QTest::addRow("pressure above 1") << EditedRecording([](QJsonObject& o) { SetSample(o, QJsonArray{0, 1.5, 0, "tip"}); })
                                          << "sample 1 has a pressure outside 0..1";
        // A number written as text is not converted but refused, with the same words as a pressure
        // out of range.
        QTest::addRow("pressure as text") << EditedRecording([](QJsonObject& o) { SetSample(o, QJsonArray{0, "0.5", 0, "tip"}); })
                                          << "pressure outside";
        QTest::addRow("stroke -1") << EditedRecording([](QJsonObject& o) { SetSample(o, QJsonArray{0, 0.5, -1, "tip"}); })
                                   << "stroke number";
        QTest::addRow("mouse") << EditedRecording([](QJsonObject& o) { SetSample(o, QJsonArray{0, 0.5, 0, "mouse"}); })
                               << "neither \"tip\" nor \"eraser\"";
    }
    void recordingRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const auto read = ReadRecording(text);
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY2(Why(read).contains(reason), qPrintable(Why(read)));
    }

    void fitRecoversTheHand_data()
    {
        QTest::addColumn<Values>("applied");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("target");
        QTest::addColumn<uint>("seed");
        // Seeds run from 1 to 20 in row order, so each row has a hand of its own and repeats it on
        // every run. A row put in between shifts the seeds of those after it.
        uint seed = 1;
        // The first pair is spelled out to fix the element type; the others can then be plain
        // braces.
        for (const auto& [name, curve] : {std::pair{"linear", Linear}, {"soft", Soft}, {"firm", Firm}, {"narrowed", Narrowed}})
            for (const auto& [recorded, target] :
                 {std::pair{1023, 1023}, {2047, 8191}, {8191, 1023}, {255, 2047}, {2147483647, 2047}}) {
                QTest::addRow("%s %d to %d", name, recorded, target) << curve << recorded << target << seed;
                ++seed;
            }
    }
    void fitRecoversTheHand()
    {
        QFETCH(Values, applied);
        QFETCH(int, recorded);
        QFETCH(int, target);
        QFETCH(uint, seed);
        THand hand;
        hand.Seed = seed;
        THandTruth truth;
        // Fills truth with the real forces of the hand, which the recording holds only as they
        // came out of the applied curve. The fit sees the recording alone, and truth is kept for
        // the comparison.
        const TPressureRecording recording = RecordHand(hand, PenAt(recorded, applied), &truth);
        const auto fitted = FitCurve(recording, false, target);
        QVERIFY2(std::holds_alternative<TCurveProposal>(fitted), qPrintable(Why(fitted)));
        const TCurveProposal& proposal = std::get<TCurveProposal>(fitted);
        // These applied curves hide too little of the hand to call for a note.
        QCOMPARE(proposal.Note(), QString());

        Pen pen;
        pen.PressureResolution = target;
        proposal.ApplyTo(pen);
        QVERIFY2(KeepsCurveRule(pen), qPrintable(CurveBreakText(CurveRuleBreaks(pen))));
        // The true forces are in units of the recorded resolution while the fitted pen is in units
        // of the target. From 2047 to 8191 the factor is about 4.
        const double scale = double(target) / recorded;
        // The lower threshold should stand where nine in ten strokes start at or above it, and the
        // upper one where nine in ten peaks stay at or below it.
        const double onset = Quantile(truth.Onsets, 0.10) * scale;
        const double comfort = Quantile(truth.Peaks, 0.90) * scale;
        const double median = Quantile(truth.Forces, 0.5) * scale;
        // Two percent of the target resolution, about 20 units of 1023.
        const double allowed = 0.02 * target;
        QVERIFY2(std::abs(pen.LowerPressureThreshold - onset) <= allowed,
                 qPrintable(QStringLiteral("lower %1, onset %2").arg(pen.LowerPressureThreshold).arg(onset)));
        QVERIFY2(std::abs(pen.UpperPressureThreshold - comfort) <= allowed,
                 qPrintable(QStringLiteral("upper %1, comfortable peak %2").arg(pen.UpperPressureThreshold).arg(comfort)));
        // The one hardest press does not set the upper threshold.
        QVERIFY(pen.UpperPressureThreshold < 0.9 * hand.HardestPeak * target);
        // The third thing the fit aims at: the median force of the hand should give half of the
        // full output, here within 0.48 to 0.52.
        const double half = TPressureModel(pen).Output(median) / target;
        QVERIFY2(std::abs(half - 0.5) <= 0.02, qPrintable(QStringLiteral("median force gives %1").arg(half)));
    }

    // In each row the applied curve flattens forces the hand really uses. A curve is still
    // proposed, but it must carry the note.
    void flatAppliedCurveGivesTheNote_data()
    {
        QTest::addColumn<Values>("applied");
        // The hand starts at 6 %, works at 40 % and peaks at 75 %.
        QTest::addRow("strokes start below the lower threshold") << Values{0, 25, 50, 60, 100, 100, 100, 25};
        // The upper threshold is at 50 percent, so peaks of about 75 percent all arrive as full
        // pressure and cannot be told apart.
        QTest::addRow("peaks above the upper threshold") << Values{0, 0, 25, 25, 100, 50, 50, 0};
        // The middle and end points share one X, so the curve stands nearly upright up to 60
        // percent of the force and the working forces give almost the same output.
        QTest::addRow("upright through the working forces") << Values{0, 0, 50, 30, 50, 60, 100, 0};
    }
    void flatAppliedCurveGivesTheNote()
    {
        QFETCH(Values, applied);
        const auto fitted = FitCurve(RecordHand(THand{}, PenAt(1023, applied)), false, 1023);
        QVERIFY(std::holds_alternative<TCurveProposal>(fitted));
        QCOMPARE(std::get<TCurveProposal>(fitted).Note(), SharperFitNote);
    }

    void lighterAndFirmerMoveTheMiddlePoint()
    {
        THandTruth truth;
        const TPressureRecording recording = RecordHand(THand{}, PenAt(1023, Linear), &truth);
        TCurveProposal proposal = std::get<TCurveProposal>(FitCurve(recording, false, 2047));
        // A copy of the fitted values, against which all later moves are measured.
        const Values fitted = proposal.Values();
        const double median = Quantile(truth.Forces, 0.5) * 2047.0 / 1023.0;
        // Holds proposal by reference, so each call measures the curve as it stands at that
        // moment. A curve that breaks the rule gives -1, which is below any real output.
        auto outputAtMedian = [&]() -> double {
            Pen pen;
            pen.PressureResolution = 2047;
            proposal.ApplyTo(pen);
            return KeepsCurveRule(pen) ? TPressureModel(pen).Output(median) : -1.0;
        };
        const double before = outputAtMedian();
        proposal.Lighter();
        // Indexes 2 and 3 are X and Y of the middle point. Lighter moves it right by one step and
        // down, so that less force gives more output.
        QCOMPARE(proposal.Values()[2], fitted[2] + proposal.Step());
        QVERIFY(proposal.Values()[3] < fitted[3]);
        QVERIFY(outputAtMedian() > before);
        proposal.Firmer();
        // One step back undoes one step forward exactly, without rounding left over. The next
        // Firmer then goes beyond the fit to the other side.
        QVERIFY(proposal.Values() == fitted);
        proposal.Firmer();
        QVERIFY(outputAtMedian() < before);
        // Only the middle point moves, and never off the plot.
        for (size_t i : {0, 1, 4, 5, 6, 7})
            QCOMPARE(proposal.Values()[i], fitted[i]);
        // Runs firmer until it can go no further: the point ends at output 0 and at the height of
        // the upper threshold, index 6.
        while (proposal.CanFirmer())
            proposal.Firmer();
        QCOMPARE(proposal.Values()[2], 0);
        QCOMPARE(proposal.Values()[3], fitted[6]);
        // From that corner all the way to the opposite one: the full output of 2047 at the height
        // of the lower threshold, index 7.
        while (proposal.CanLighter())
            proposal.Lighter();
        QCOMPARE(proposal.Values()[2], 2047);
        QCOMPARE(proposal.Values()[3], fitted[7]);
    }

    void fitRefused()
    {
        THand tip;
        const TPressureRecording recording = RecordHand(tip, PenAt(1023, Linear));
        // The recording holds tip strokes only, so a fit for the eraser has nothing to work with,
        // and the message must say which end is lacking.
        const auto eraser = FitCurve(recording, true, 1023);
        QVERIFY(std::holds_alternative<QString>(eraser));
        QVERIFY(std::get<QString>(eraser).contains("eraser"));
        // A copy with the pressures set to zero: samples are there, but no force to fit. The
        // original stays usable for the last check, where a target resolution of 0 is refused.
        TPressureRecording silent = recording;
        for (TPressureSample& s : silent.Samples)
            s.Pressure = 0;
        QVERIFY(std::holds_alternative<QString>(FitCurve(silent, false, 1023)));
        QVERIFY(std::holds_alternative<QString>(FitCurve(recording, false, 0)));
    }
};

QTEST_APPLESS_MAIN(TestPressureFit)
#include "tst_pressure_fit.moc"
