// The rule every change of curve values keeps, and which of its breaks an edit answers for.
#include "curve_rule.h"
#include "curve_values.h"

#include <QTest>

namespace {
// resolution, then the eight values in record order
Pen PenOf(const QList<int>& v)
{
    // v must hold nine numbers, because the loop reads up to v.at(8).
    Pen pen;
    pen.PressureResolution = v.at(0);
    for (int i = 0; i < 8; ++i)
        pen.*CurveFields[i].Member = v.at(i + 1);
    return pen;
}

// Keeps the order of the breaks, so comparing the result also fixes the order in which they are
// reported.
QStringList Reasons(const QList<TCurveBreak>& breaks)
{
    QStringList why;
    for (const TCurveBreak& b : breaks)
        why << b.Why;
    return why;
}

// Indices count along CurveFields: 2 is P2X, 3 is P2Y, 6 the upper threshold and 7 the lower.
TCurveFieldSet Fields(std::initializer_list<int> indices)
{
    TCurveFieldSet set;
    for (int i : indices)
        set.set(size_t(i));
    return set;
}
} // namespace

// The rule itself comes first, then the two filters that split its breaks by edited fields, then
// EditBreaks, which works out the edited fields from two pens.
class TestCurveRule : public QObject {
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QList<int>>("pen");
        QTest::addColumn<QStringList>("reasons"); // empty: the values keep the rule
        //                                       res   P1X P1Y P2X  P2Y  P3X   P3Y  upper lower
        QTest::newRow("linear") << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 200, 60} << QStringList();
        // Equal thresholds keep the rule; crossing starts when the lower is at least one above the
        // upper.
        QTest::newRow("thresholds equal") << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 300, 300} << QStringList();
        QTest::newRow("both ends of the range") << QList<int>{1023, 0, 1023, 0, 1023, 1023, 0, 1023, 0} << QStringList();
        // The driver's own files may hold a curve that runs downhill or points out of order.
        QTest::newRow("downhill, points out of order")
            << QList<int>{1023, 900, 1000, 100, 500, 40, 3, 600, 10} << QStringList();
        QTest::newRow("lower threshold above the upper")
            << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 500, 501}
            << QStringList{"LowerPressureThreshold: 501 is above UpperPressureThreshold (500)"};
        QTest::newRow("below zero") << QList<int>{1023, -1, 0, 511, 511, 1023, 1023, 200, 60}
                                    << QStringList{"P1X: -1 is outside this pen's range 0 to 1023"};
        // Each value out of range is a break of its own, even when two belong to the same point.
        QTest::newRow("above the resolution")
            << QList<int>{1023, 0, 0, 511, 511, 2047, 1024, 200, 60}
            << QStringList{"P3X: 2047 is outside this pen's range 0 to 1023",
                           "P3Y: 1024 is outside this pen's range 0 to 1023"};
        // One value can break the rule twice: 1200 is above the upper threshold and above 1023.
        // The crossing is told before the range.
        QTest::newRow("crossed and out of range, in record order")
            << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 1100, 1200}
            << QStringList{"UpperPressureThreshold: 1100 is outside this pen's range 0 to 1023",
                           "LowerPressureThreshold: 1200 is above UpperPressureThreshold (1100)",
                           "LowerPressureThreshold: 1200 is outside this pen's range 0 to 1023"};
        // The range is 0 to 0 here, so zero is the one value that fits.
        QTest::newRow("resolution 0 holds zeros") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0} << QStringList();
        QTest::newRow("a negative resolution holds only 0")
            << QList<int>{-5, 0, 0, 0, 0, 0, 0, 0, 0} << QStringList();
        // The reason shows the range as 0 to 0, not 0 to -5: a negative resolution counts as 0.
        QTest::newRow("a negative resolution, 1")
            << QList<int>{-5, 0, 0, 0, 1, 0, 0, 0, 0} << QStringList{"P2Y: 1 is outside this pen's range 0 to 0"};
        // 2147483647 is the largest int32_t, so a check that added one to the resolution or to a
        // value would overflow here.
        QTest::newRow("32-bit ends") << QList<int>{2147483647, 0, 0, 0, 0, 2147483647, 2147483647, 2147483647, 0}
                                     << QStringList();
    }
    void rule()
    {
        QFETCH(QList<int>, pen);
        QFETCH(QStringList, reasons);
        const QList<TCurveBreak> breaks = CurveRuleBreaks(PenOf(pen));
        QCOMPARE(Reasons(breaks), reasons);
        // KeepsCurveRule and CurveRuleBreaks must agree: the rule is kept exactly when no break is
        // listed.
        QCOMPARE(KeepsCurveRule(PenOf(pen)), reasons.isEmpty());
        // No breaks must give an empty text, since joining an empty list does.
        QCOMPARE(CurveBreakText(breaks), reasons.join(QStringLiteral("; ")));
        // Clamping, where a route clamps, leaves only a crossed pair.
        Pen clamped = PenOf(pen);
        // 501 over 500 are both within 0 to 1023, so clamping has no reason to move them and the
        // pair stays crossed. A range break must not survive.
        ClampCurveValues(clamped);
        for (const TCurveBreak& b : CurveRuleBreaks(clamped))
            QCOMPARE(b.What, TCurveBreak::Crossed);
    }

    // An edit answers for the breaks that involve a value it set; the others were there before.
    void touching_data()
    {
        QTest::addColumn<TCurveFieldSet>("edited");
        QTest::addColumn<int>("touching");
        // The two counts add up to 2 in each row: a break lands on one side or the other, never on
        // both or neither.
        QTest::addColumn<int>("notTouching");
        // The pen: P2X out of range, thresholds crossed.
        QTest::newRow("nothing") << TCurveFieldSet() << 0 << 2;
        QTest::newRow("another value") << Fields({0, 3}) << 0 << 2;
        // The crossed pair belongs to both thresholds, so editing either one is enough to answer
        // for it, although the reason is told under the lower one.
        QTest::newRow("the lower threshold") << Fields({7}) << 1 << 1;
        QTest::newRow("the upper threshold") << Fields({6}) << 1 << 1;
        QTest::newRow("all eight") << TCurveFieldSet().set() << 2 << 0;
        QTest::newRow("the value out of range") << Fields({2}) << 1 << 1;
    }
    void touching()
    {
        QFETCH(TCurveFieldSet, edited);
        QFETCH(int, touching);
        QFETCH(int, notTouching);
        // Two breaks: P2X 2000 is above 1023, and the lower threshold 600 is above the upper 500.
        const QList<TCurveBreak> breaks = CurveRuleBreaks(PenOf({1023, 0, 0, 2000, 511, 1023, 1023, 500, 600}));
        QCOMPARE(BreaksTouching(breaks, edited).size(), touching);
        QCOMPARE(BreaksNotTouching(breaks, edited).size(), notTouching);
    }

    // What an edit from one pen to another answers for: the breaks in the values it changed.
    void editBreaks_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QStringList>("refused");
        // Already crossed, 600 over 500, before any edit; the rows below show when that old break
        // counts.
        const QList<int> crossed{1023, 0, 0, 511, 511, 1023, 1023, 500, 600};
        const QString stillCrossed = QStringLiteral("LowerPressureThreshold: 550 is above UpperPressureThreshold (500)");
        QTest::newRow("nothing changed") << crossed << crossed << QStringList();
        QTest::newRow("a point of a crossed pen") << crossed << QList<int>{1023, 0, 0, 300, 511, 1023, 1023, 500, 600} << QStringList();
        // The lower threshold moves from 600 to 550. That is closer but still above 500, and
        // having touched the pair, the edit answers for it.
        QTest::newRow("the pair, still crossed") << crossed << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 500, 550}
                                                 << QStringList{stillCrossed};
        // An edit that mends the pair must pass, or a crossed pen could not be put right.
        QTest::newRow("the pair put in order") << crossed << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 500, 400} << QStringList();
        // Only the new break at P2X is refused; the untouched crossing is left out.
        QTest::newRow("a new break beside the old one")
            << crossed << QList<int>{1023, 0, 0, 2000, 511, 1023, 1023, 500, 600}
            << QStringList{QStringLiteral("P2X: 2000 is outside this pen's range 0 to 1023")};
        // Only the upper threshold changes, from 700 to 500, yet the reason names the lower, which
        // now stands above it.
        QTest::newRow("crossed by the edit") << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 700, 600}
                                             << QList<int>{1023, 0, 0, 511, 511, 1023, 1023, 500, 600}
                                             << QStringList{QStringLiteral("LowerPressureThreshold: 600 is above UpperPressureThreshold (500)")};
    }
    void editBreaks()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, refused);
        QCOMPARE(Reasons(EditBreaks(PenOf(before), PenOf(after))), refused);
    }

    void ownNames()
    {
        const QStringList names{"a", "b", "c", "d", "e", "f", "Upper", "Lower"};
        const Pen pen = PenOf({100, 0, 0, 50, 50, 100, 100, 10, 20});
        // The names replace the record's own by the same index, so the last two stand for the
        // upper and lower thresholds, in both places of the reason.
        QCOMPARE(CurveBreakText(CurveRuleBreaks(pen, names)), QStringLiteral("Lower: 20 is above Upper (10)"));
        Pen after = pen;
        // 5 is below the upper threshold 10, so this one change mends the pen.
        after.LowerPressureThreshold = 5;
        QVERIFY(KeepsCurveRule(after));
    }
};

QTEST_GUILESS_MAIN(TestCurveRule)
#include "tst_curve_rule.moc"
