// The start-up scaling from 96 DPI: the rounding, whole windows with their nested controls,
// and what it leaves alone.
#include "dpi_scaling.h"
#include "form_choose_conf.h"
#include "image.h"
#include "ui_fixture.h"
#include "window_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

using namespace ui_fixture;

class TestDpiScaling : public QObject {
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void mainWindow_data();
    void mainWindow();
    void everyListedWindow();
    void textAndMarksKeepUp();
    void dropDownTextWhole_data();
    void dropDownTextWhole();
};

void TestDpiScaling::rounding_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("scaled");
    QTest::newRow("757 at 120") << 757 << 120 << 946;   // 946.25
    QTest::newRow("757 at 144") << 757 << 144 << 1136;  // 1135.5, half away from zero
    QTest::newRow("25 at 144") << 25 << 144 << 38;      // 37.5
    QTest::newRow("-25 at 144") << -25 << 144 << -38;   // -37.5
    QTest::newRow("591 at 120") << 591 << 120 << 739;   // 738.75
    QTest::newRow("13 at 120") << 13 << 120 << 16;      // 16.25
    QTest::newRow("500 at 96") << 500 << 96 << 500;
    QTest::newRow("no overflow") << 1000000000 << 192 << 2000000000;
}

void TestDpiScaling::rounding()
{
    QFETCH(int, value);
    QFETCH(int, dpi);
    QFETCH(int, scaled);
    QCOMPARE(ScaleForDpi(value, dpi, 96), scaled);
}

void TestDpiScaling::mainWindow_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("group");
    QTest::addColumn<QRect>("image");  // relative to the group box's client area
    QTest::addColumn<QRect>("right");
    QTest::addColumn<QRect>("labelPY");
    QTest::addColumn<QRect>("status");
    QTest::newRow("96") << 96 << 96 << QSize(757, 591) << QRect(208, 8, 544, 553) << QRect(8, 0, 500, 500)
                        << QRect(508, 0, 25, 500) << QRect(456, 0, 70, 13) << QRect(0, 568, 757, 23);
    QTest::newRow("120") << 120 << 120 << QSize(946, 739) << QRect(260, 10, 680, 691) << QRect(10, 0, 625, 625)
                         << QRect(635, 0, 31, 625) << QRect(570, 0, 88, 16) << QRect(0, 710, 946, 29);
    QTest::newRow("144") << 144 << 144 << QSize(1136, 887) << QRect(312, 12, 816, 830) << QRect(12, 0, 750, 750)
                         << QRect(762, 0, 38, 750) << QRect(684, 0, 105, 20) << QRect(0, 852, 1136, 35);
    QTest::newRow("96 x 120") << 96 << 120 << QSize(757, 591) << QRect(208, 8, 544, 553) << QRect(8, 0, 500, 500)
                              << QRect(508, 0, 25, 500) << QRect(456, 0, 70, 13) << QRect(0, 568, 757, 23);
}

void TestDpiScaling::mainWindow()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QSize, window);
    QFETCH(QRect, group);
    QFETCH(QRect, image);
    QFETCH(QRect, right);
    QFETCH(QRect, labelPY);
    QFETCH(QRect, status);
    Place place;
    Modals modals;
    TTabletForm form;
    const QFont font = form.font();
    ScaleControlForDpi(&form, 96, TDpi{x, y});
    QCOMPARE(form.size(), window);
    QCOMPARE(form.minimumSize(), window); // still fixed, at the new size
    QCOMPARE(Child<QWidget>(&form, "GroupBox1")->geometry(), group);
    QCOMPARE(Child<QWidget>(&form, "Image")->geometry(), image);
    QCOMPARE(Child<QWidget>(&form, "Image_Right")->geometry(), right);
    QCOMPARE(Child<QWidget>(&form, "LabelPY")->geometry(), labelPY);
    QCOMPARE(Child<QWidget>(&form, "StatusBar")->geometry(), status);
    // The text and the pictures grow with the controls they fill.
    QCOMPARE(form.font().pixelSize(), x == 96 ? font.pixelSize() : ScaleForDpi(font.pixelSize(), y, 96));
    QCOMPARE(form.font().family(), font.family());

    // The graph draws at the scaled size, with its margin in real pixels.
    form.show();
    // The pictures follow their controls' new sizes once these take effect, at the latest on show.
    const int glyph = x == 96 ? 24 : ScaleForDpi(24, y, 96);
    for (const char* button : {"BtOpen", "BtSettings", "BtApply", "BtReset"})
        QCOMPARE(Child<QAbstractButton>(&form, button)->iconSize(), QSize(glyph, glyph));
    const int picture = x == 96 ? 32 : ScaleForDpi(32, y, 96);
    QCOMPARE(Child<QLabel>(&form, "Image1")->pixmap().size(), QSize(picture, picture));
    QCOMPARE(Child<TImage>(&form, "Image")->Picture().size(), image.size());
}

void TestDpiScaling::everyListedWindow()
{
    Place place;
    Modals modals;
    TTabletForm form;
    TFormChoose choose;
    QVERIFY(ListedWindows().contains(&form) && ListedWindows().contains(&choose));
    QMenu* menu = Child<QMenu>(&form, "PopupMain");
    const QRect menuBefore = menu->geometry();
    ScaleFormsForDpi(96, TDpi{144, 144});
    QCOMPARE(choose.size(), QSize(507, 74)); // 338 x 49
    QCOMPARE(Child<QPushButton>(&choose, "WB")->geometry(), QRect(12, 12, 158, 50));
    QCOMPARE(form.width(), 1136);
    QCOMPARE(menu->geometry(), menuBefore);

    ScaleFormsForDpi(96, TDpi{96, 144}); // same horizontal DPI: nothing at all
    QCOMPARE(choose.size(), QSize(507, 74));
}

// What bounds alone do not scale: an auto-sized label's text (its width does not grow in step
// with the font) and the style's check marks.
void TestDpiScaling::textAndMarksKeepUp()
{
    QWidget window;
    QFont font = window.font();
    font.setPixelSize(11);
    window.setFont(font);
    window.resize(300, 100);
    auto* label = new QLabel(QStringLiteral("Pressure threshold WWWWW"), &window);
    label->setProperty("autoSize", true);
    label->resize(label->sizeHint());
    ScaleControlForDpi(&window, 96, TDpi{144, 144});
    QVERIFY(label->width() >= label->sizeHint().width());
    QCOMPARE(window.width(), 450);

    // The marks at 144 DPI, by the style itself or by its wrapper: half as large again.
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(!ScaledIndicatorStyle(base.get(), 96, TDpi{96, 96}));
    const int designed = IndicatorWidthAt(base.get(), 96);
    if (std::unique_ptr<QStyle> scaled{ScaledIndicatorStyle(base.get(), 96, TDpi{144, 144})}) {
        base.release(); // the wrapper's now
        QCOMPARE(IndicatorWidthAt(scaled.get(), 144), ScaleForDpi(designed, 144, 96));
    } else {
        QCOMPARE(IndicatorWidthAt(base.get(), 144), ScaleForDpi(designed, 144, 96));
    }
    // A style that keeps its own size (the Windows ones do) is wrapped; the rest stays its own.
    class Fixed : public QProxyStyle {
    public:
        Fixed() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
        int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
        {
            return m == PM_IndicatorWidth || m == PM_ExclusiveIndicatorHeight ? 13 : QProxyStyle::pixelMetric(m, o, w);
        }
    };
    auto* fixed = new Fixed;
    const int bar = static_cast<QStyle*>(fixed)->pixelMetric(QStyle::PM_ScrollBarExtent);
    std::unique_ptr<QStyle> wrapped(ScaledIndicatorStyle(fixed, 96, TDpi{144, 120}));
    QVERIFY(wrapped);
    QCOMPARE(IndicatorWidthAt(wrapped.get(), 144), 20); // 19.5
    QCOMPARE(wrapped->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), 16); // 16.25
    QCOMPARE(wrapped->pixelMetric(QStyle::PM_ScrollBarExtent), bar);
}

// As the Windows styles do: a drop-down sized for its text beside a 16-pixel arrow, its text
// laid out beside an arrow grown with the screen's DPI; its marks at their own size.
class GrownArrowStyle : public QProxyStyle {
public:
    explicit GrownArrowStyle(int dpi) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), Dpi(dpi) {}
    int Dpi;
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        return m == PM_IndicatorWidth ? 13 : QProxyStyle::pixelMetric(m, o, w);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* o, const QSize& contents, const QWidget* w) const override
    {
        return type == CT_ComboBox ? contents + QSize(6 + 16 + 5, 6) : QProxyStyle::sizeFromContents(type, o, contents, w);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc, const QWidget* w) const override
    {
        if (cc != CC_ComboBox || sc != SC_ComboBoxEditField)
            return QProxyStyle::subControlRect(cc, o, sc, w);
        const int arrow = 16 * Dpi / 96;
        return o->rect.adjusted(3, 3, -3 - arrow, -3);
    }
};

void TestDpiScaling::dropDownTextWhole_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("text");
    QTest::newRow("96") << 96 << QStringLiteral("(the file's tablet of this name)");
    QTest::newRow("144") << 144 << QStringLiteral("(the file's tablet of this name)");
    QTest::newRow("144 German") << 144 << QStringLiteral("(das gleichnamige Tablett der Datei)");
    QTest::newRow("120 short") << 120 << QStringLiteral("W");
}

// Sized to its text, a drop-down shows the whole text in its field at every DPI.
void TestDpiScaling::dropDownTextWhole()
{
    QFETCH(int, dpi);
    QFETCH(QString, text);
    std::unique_ptr<QStyle> style(new GrownArrowStyle(dpi));
    if (QStyle* wrapper = ScaledIndicatorStyle(style.get(), 96, TDpi{dpi, dpi})) {
        style.release();
        style.reset(wrapper);
    }
    QComboBox combo;
    combo.setStyle(style.get());
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo.addItem(text);
    QFont font = combo.font();
    font.setPixelSize(ScaleForDpi(11, dpi, 96));
    combo.setFont(font);
    combo.resize(combo.sizeHint());
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.currentText = text;
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // What the text covers, less the blank after its last letter, inside the label's pixel each side.
    const int ink = combo.fontMetrics().boundingRect(text).width();
    QVERIFY2(field.width() - 2 >= ink, qPrintable(QStringLiteral("field %1 for text %2").arg(field.width()).arg(ink)));
}

QTEST_MAIN(TestDpiScaling)
#include "tst_dpi_scaling.moc"
