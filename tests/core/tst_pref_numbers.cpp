// Integers, control-point texts and profile numbers as the preference file holds them.
#include "pref_numbers.h"

#include <QTest>

#include <cstdint>

// The texts are given as views with an explicit length, so the parsers are tested on exactly those
// bytes. A refusal shows as an empty optional or as false, not as an exception.
class TestPrefNumbers : public QObject {
    Q_OBJECT
private slots:
    // Blanks and tabs are accepted before the number but nothing is accepted after it, and a line
    // break is refused even in front. In the refused rows the value 0 is a filler that is not
    // compared.
    void parseInt32_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QByteArray("512") << true << 512;
        QTest::newRow("negative") << QByteArray("-17") << true << -17;
        QTest::newRow("plus sign") << QByteArray("+8") << true << 8;
        QTest::newRow("leading blanks and tabs") << QByteArray(" \t 42") << true << 42;
        QTest::newRow("max") << QByteArray("2147483647") << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so its negation would
        // not be an int literal.
        QTest::newRow("min") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
        QTest::newRow("one past max") << QByteArray("2147483648") << false << 0;
        QTest::newRow("one past min") << QByteArray("-2147483649") << false << 0;
        QTest::newRow("huge") << QByteArray("99999999999999999999999") << false << 0;
        QTest::newRow("trailing blank") << QByteArray("42 ") << false << 0;
        QTest::newRow("leading newline") << QByteArray("\n42") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("sign only") << QByteArray("-") << false << 0;
        QTest::newRow("hex") << QByteArray("0x10") << false << 0;
        QTest::newRow("decimal point") << QByteArray("1.0") << false << 0;
        QTest::newRow("letters") << QByteArray("abc") << false << 0;
    }
    void parseInt32()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto parsed = ParseInt32(std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(parsed.has_value(), ok);
        // An empty optional must not be dereferenced, so the value is looked at only where a
        // number was expected.
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // Exactly six numbers, with one blank between them. The last number may have a tab after its
    // blank, while a tab in place of the first blank, or a doubled blank there, is refused.
    void controlPoints_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("six numbers") << QByteArray("10 20 30 40 50 60") << true;
        QTest::newRow("tab before last") << QByteArray("10 20 30 40 50 \t60") << true;
        QTest::newRow("five numbers") << QByteArray("10 20 30 40 50") << false;
        QTest::newRow("seven numbers") << QByteArray("10 20 30 40 50 60 70") << false;
        QTest::newRow("doubled blank") << QByteArray("10  20 30 40 50 60") << false;
        QTest::newRow("leading blank") << QByteArray(" 10 20 30 40 50 60") << false;
        QTest::newRow("trailing blank") << QByteArray("10 20 30 40 50 60 ") << false;
        QTest::newRow("tab between") << QByteArray("10\t20 30 40 50 60") << false;
        QTest::newRow("line break between") << QByteArray("10 20 30\n40 50 60") << false;
        QTest::newRow("no blank") << QByteArray("10") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }
    void controlPoints()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        Pen pen;
        QCOMPARE(ReadControlPoints(std::string_view(text.constData(), size_t(text.size())), pen), ok);
        if (ok) {
            // The file's order is P1Y P1X P2Y P2X P3Y P3X.
            QCOMPARE(pen.P1Y, 10);
            QCOMPARE(pen.P1X, 20);
            QCOMPARE(pen.P2Y, 30);
            QCOMPARE(pen.P2X, 40);
            QCOMPARE(pen.P3Y, 50);
            QCOMPARE(pen.P3X, 60);
        }
    }

    // Numbers are stored as they are read, so a refused text can leave the pen partly changed.
    // Here the fourth number, P2X, is unreadable: the three before it are already in the pen and
    // P2X keeps its 0. A caller that needs all or nothing must read into a copy.
    void controlPointsStoredUntilFailure()
    {
        Pen pen;
        QVERIFY(!ReadControlPoints("1 2 3 x 5 6", pen));
        QCOMPARE(pen.P1Y, 1);
        QCOMPARE(pen.P1X, 2);
        QCOMPARE(pen.P2Y, 3);
        QCOMPARE(pen.P2X, 0);
    }

    void controlPointsText()
    {
        Pen pen;
        // Six different values, so that any two swapped fields would show in the text. Y comes
        // before X there: P1Y 20 and P1X 10 begin it as "20 10".
        pen.P1X = 10, pen.P1Y = 20, pen.P2X = 30, pen.P2Y = 40, pen.P3X = 50, pen.P3Y = -60;
        QCOMPARE(ControlPointsText(pen), std::string("20 10 40 30 -60 50"));
        Pen back;
        QVERIFY(ReadControlPoints(ControlPointsText(pen), back));
        QCOMPARE(back.P3Y, -60);
        QCOMPARE(back.P1X, 10);
        // The widest values there are fill the fixed buffer exactly.
        pen.P1X = pen.P1Y = pen.P2X = pen.P2Y = pen.P3X = pen.P3Y = INT32_MIN;
        // INT32_MIN takes 11 characters with its sign; six of them and five blanks make 71.
        QCOMPARE(ControlPointsText(pen).size(), size_t(6 * 11 + 5));
        QVERIFY(ReadControlPoints(ControlPointsText(pen), back));
        QCOMPARE(back.P3X, INT32_MIN);
    }

    // The first five characters are skipped whatever they are, and the rest must be a number. A
    // name that ends at or before the fifth character has none.
    void applicationNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("five letters and 12") << "AppID12" << true << 12;
        QTest::newRow("five letters and 0") << "Profl0" << true << 0;
        // Characters are counted, not bytes: the five letters take seven bytes in UTF-8, and
        // skipping five bytes would land in the middle of the é.
        QTest::newRow("non-ASCII letters count as one each") << QStringLiteral("Äpfél7") << true << 7;
        QTest::newRow("five characters only") << "AppID" << false << 0;
        QTest::newRow("shorter") << "App" << false << 0;
        QTest::newRow("letters after five") << "AppIDx1" << false << 0;
    }
    void applicationNumber()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // Kept in a variable because the view below points into its bytes.
        const QByteArray utf8 = name.toUtf8();
        const auto n = ApplicationNumberFromName(std::string_view(utf8.constData(), size_t(utf8.size())));
        QCOMPARE(n.has_value(), ok);
        if (ok)
            QCOMPARE(*n, value);
    }
};

QTEST_GUILESS_MAIN(TestPrefNumbers)
#include "tst_pref_numbers.moc"
