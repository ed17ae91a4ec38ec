// The dialogs as a person sees them, in English and German, at the DPI this run's screen has
// (the test runs at 96 and at 144: STYLARIX_TEST_DPI): every window whole on the screen, no
// control over another, no text cut.
#include "app_start.h"
#include "backup_list_model.h"
#include "curve_rule.h"
#include "curve_set_preview.h"
#include "dpi_scaling.h"
#include "form_about.h"
#include "form_edit.h"
#include "form_tablet.h"
#include "graph_view.h"
#include "image.h"
#include "ui_draw.h"
#include "progress_window.h"
#include "ui_fixture.h"
#include "value_names.h"
#include "workflows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

using namespace ui_fixture;

namespace {
QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Name(const QWidget* w)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// What of a control's text does not fit it; empty when all of it does.
QString Cut(const QWidget* w)
{
    const QFontMetrics metrics(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect();
        if (label->wordWrap())
            return label->heightForWidth(room.width()) > room.height() ? QStringLiteral("wraps below its height") : QString();
        return metrics.horizontalAdvance(label->text()) > room.width() ? QStringLiteral("wider than its label") : QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        int need = metrics.horizontalAdvance(Plain(button->text()));
        const QStyle* style = button->style();
        if (qobject_cast<const QRadioButton*>(w))
            need += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w)
                  + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        else if (qobject_cast<const QCheckBox*>(w))
            need += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)
                  + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        else
            need += style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w); // the room the style keeps around it
        return need > button->width() ? QStringLiteral("text %1 px in %2").arg(need).arg(button->width()) : QString();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(w))
        return box->width() < box->sizeHint().width() ? QStringLiteral("narrower than its items") : QString();
    return {};
}

// The controls a person sees, each beside its siblings; inside plain containers only (a scroll
// area's or a box's own parts are the toolkit's).
void Check(const QWidget* parent, QStringList& faults)
{
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(parent) && !w->size().isEmpty())
            shown << w;
    }
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* w = shown.at(i);
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 at %2 outside its parent").arg(Name(w), RectText(w->geometry()));
        for (int j = i + 1; j < shown.size(); ++j)
            if (w->geometry().intersects(shown.at(j)->geometry()))
                faults << QStringLiteral("%1 over %2").arg(Name(w), Name(shown.at(j)));
        if (const QString cut = Cut(w); !cut.isEmpty())
            faults << QStringLiteral("%1 \"%2\": %3").arg(Name(w), w->property("text").toString(), cut);
        const QByteArray kind = w->metaObject()->className();
        if (kind == "QWidget" || kind == "QFrame" || kind == "QGroupBox" || kind == "QDialogButtonBox")
            Check(w, faults);
    }
}

Pen MakePen(const char* end, int32_t tablet, int32_t p2y)
{
    Pen p;
    p.ButtonName = QLatin1String(end);
    p.PressureResolution = 8191;
    p.P2X = 4095;
    p.P2Y = p2y;
    p.P3X = p.P3Y = p.UpperPressureThreshold = 8191;
    p.TabletIndex = tablet;
    return p;
}

// A set of two tablets onto a file of two others, a thousand rows' worth of values.
std::unique_ptr<TCurveSetPreview> Preview()
{
    const AAppInfo apps{{0, QStringLiteral("All")}};
    const ATabletInfo from{{QStringLiteral("Intuos Medium"), 0}, {QStringLiteral("Intuos Small"), 1}};
    const ATabletInfo into{{QStringLiteral("Intuos Pro Large"), 0}, {QStringLiteral("Intuos Pro Small"), 1}};
    const APen pens{MakePen("Tip", 0, 4095), MakePen("Eraser", 0, 4095), MakePen("Tip", 1, 4095)};
    const TCurveSet set = CurveSetOf({MakePen("Tip", 0, 8000), MakePen("Eraser", 0, 7000), MakePen("Tip", 1, 6000)}, from, apps);
    auto preview = std::make_unique<TCurveSetPreview>(set, pens, into, apps, QStringLiteral("Curves of a set onto this file."));
    for (auto* map : preview->findChildren<QComboBox*>())
        map->setCurrentIndex(map->count() - 1 - int(map->objectName().endsWith(QStringLiteral("Medium"))));
    return preview;
}
} // namespace

class TestDialogGeometry : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void whole_data();
    void whole();
    void previewValuesStayWhole();
    void germanTexts();
    void readoutClearOfTheGraph_data();
    void readoutClearOfTheGraph();
};

void TestDialogGeometry::whole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("german");
    for (const char* window : {"about", "editor", "progress", "preview", "history"})
        for (bool german : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), german ? "de" : "en")))
                << QString::fromLatin1(window) << german;
}

void TestDialogGeometry::whole()
{
    QFETCH(QString, window);
    QFETCH(bool, german);
    if (german)
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    std::unique_ptr<TTabletForm> form;
    std::unique_ptr<QWidget> own;
    QWidget* shown = nullptr;
    if (window == QLatin1String("about") || window == QLatin1String("editor")) {
        // Scaled as the program scales them once its main window is on the screen.
        own = window == QLatin1String("about") ? std::unique_ptr<QWidget>(new TAboutBox) : std::unique_ptr<QWidget>(new TFormEdit);
        ScaleControlForDpi(own.get(), 96);
        own->show();
        shown = own.get();
        // The text grows with the window, in every control (those with a style sheet too).
        for (const QLabel* label : shown->findChildren<QLabel*>())
            QCOMPARE(label->font().pixelSize(), shown->font().pixelSize());
    } else if (window == QLatin1String("progress")) {
        auto progress = std::make_unique<TProgressWindow>(WorkflowText::ApplyTitle(), nullptr);
        progress->Step(QCoreApplication::translate("WorkflowText", "Saving new settings..."));
        // Its caption, in the application's font, beside an icon.
        const QFontMetrics caption(QApplication::font());
        QVERIFY2(caption.horizontalAdvance(progress->windowTitle()) + 2 * caption.height() <= progress->width(),
                 qPrintable(QStringLiteral("caption in %1 px").arg(progress->width())));
        QCOMPARE(progress->height(), ScaleForDpi(50, ScreenDpi().Y, 96));
        QVERIFY(progress->width() >= ScaleForDpi(150, ScreenDpi().X, 96));
        own = std::move(progress);
        shown = own.get();
    } else if (window == QLatin1String("preview")) {
        own = Preview();
        own->show();
        shown = own.get();
    } else {
        form = std::make_unique<TTabletForm>();
        ScaleControlForDpi(form.get(), 96);
        form->show();
        Press(form, "MenuMHistory");
        shown = form->findChild<QWidget*>(QStringLiteral("BackupHistory"));
        QVERIFY(shown && shown->isVisible());
        auto* list = Child<QTreeView>(shown, "HistoryList");
        const int name = list->fontMetrics().horizontalAdvance(QStringLiteral("Tablet_12-19-2026_23-59-59-2.bak"));
        QVERIFY2(list->columnWidth(TBackupListModel::NameColumn) > name,
                 qPrintable(QStringLiteral("File column %1 px for %2").arg(list->columnWidth(TBackupListModel::NameColumn)).arg(name)));
        // Whole in a window narrowed to fit beside the main window too: the list scrolls.
        shown->resize(shown->minimumSizeHint().width(), shown->height());
        QVERIFY(list->columnWidth(TBackupListModel::NameColumn) > name);
        // The backup's curve is drawn on the graph: the window keeps off it where it can.
        const QWidget* graph = Child<QWidget>(form.get(), "Image");
        const QRect seen(graph->mapToGlobal(QPoint(0, 0)), graph->size());
        const QRect area = shown->screen()->availableGeometry();
        const int frame = shown->frameGeometry().width();
        if (seen.left() - area.left() >= frame || area.right() - seen.right() >= frame)
            QVERIFY2(!shown->frameGeometry().intersects(seen), qPrintable(RectText(shown->frameGeometry()) + " over " + RectText(seen)));
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect area = shown->screen()->availableGeometry();
    QVERIFY2(area.contains(shown->frameGeometry()),
             qPrintable(QStringLiteral("%1 not within %2").arg(RectText(shown->frameGeometry()), RectText(area))));
    QStringList faults;
    Check(shown, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// "After the import" holds its numbers, bold as changed rows show them, and grows with the window.
void TestDialogGeometry::previewValuesStayWhole()
{
    auto preview = Preview();
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    auto* table = Child<QTableView>(preview.get(), "PreviewRows");
    const QAbstractItemModel* model = table->model();
    QFont bold = table->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const auto widest = [&] {
        int w = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            w = std::max(w, metrics.horizontalAdvance(model->index(r, TImportRowModel::AfterColumn).data().toString()));
        return w;
    };
    QVERIFY(preview->Preview() && preview->ChangedPens().size() == 3); // both tablets mapped
    const int before = table->columnWidth(TImportRowModel::AfterColumn);
    QVERIFY2(before > widest(), qPrintable(QStringLiteral("%1 px for %2").arg(before).arg(widest())));
    const auto inSight = [&] {
        return table->columnViewportPosition(TImportRowModel::AfterColumn) + table->columnWidth(TImportRowModel::AfterColumn)
            <= table->viewport()->width();
    };
    QVERIFY(inSight());
    preview->resize(preview->width() + 200, preview->height());
    QTRY_VERIFY(table->columnWidth(TImportRowModel::AfterColumn) > before);
    // Narrower than its designed size: the places give way, the values stay whole and in sight.
    preview->resize(ScaleForDpi(760, ScreenDpi().X, 96), preview->height());
    QTRY_VERIFY(inSight());
    QVERIFY(table->columnWidth(TImportRowModel::AfterColumn) > widest());
    // The numbers are named where a person reads them.
    const QString names = Child<QLabel>(preview.get(), "PreviewValueNames")->text();
    QVERIFY(names.contains(QStringLiteral("Lower Point opacity")) && names.contains(QStringLiteral("Lower Threshold")));
}

// The About box's own lines and the crossed thresholds, in German as a German writes them.
void TestDialogGeometry::germanTexts()
{
    QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    TAboutBox about;
    QCOMPARE(Child<QLabel>(&about, "Version")->text(), QStringLiteral("Stylarix-Version: 2.5 - x64"));
    QCOMPARE(Child<QLabel>(&about, "Copyright")->text(), QStringLiteral("Copyright \u00a9 2026 die Autoren von Stylarix"));
    Pen crossed = MakePen("Tip", 0, 4095);
    crossed.UpperPressureThreshold = 800;
    crossed.LowerPressureThreshold = 900;
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << CurveValueName(i);
    const QList<TCurveBreak> breaks = CurveRuleBreaks(crossed, names);
    QCOMPARE(breaks.size(), 1);
    QCOMPARE(breaks.first().Why, QStringLiteral("Untere Schwelle: 900 liegt \u00fcber dem Wert \u201eObere Schwelle\u201c (800)"));
}

void TestDialogGeometry::readoutClearOfTheGraph_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("en") << false;
    QTest::newRow("de") << true;
}

// The readout over the graph's top margin: wherever the upper point goes along the plot's top
// edge, ringed as the keys ring it and with the tester's marker on it, nothing the graph draws
// comes within a pixel of the readout's text.
void TestDialogGeometry::readoutClearOfTheGraph()
{
    QFETCH(bool, german);
    if (german)
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    Place place;
    Modals modals;
    using namespace fixture;
    // The upper point and the upper threshold on the top edge, the middle point out of the way.
    place.System("Wacom_Tablet.dat",
                 Prefs(Tablet("Pad", Entry(0, Settings("TransducerTipButtonSettings", "Tip", "0 0 4 4 1023 1023")))));
    TTabletForm form;
    ScaleControlForDpi(&form, 96);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TImage* image = Child<TImage>(&form, "Image");
    TDrawClass& graph = *form.GraphView()->Graph();
    QVERIFY(graph.SelectedPenValues());
    form.GraphView()->SetRestrictPoints(false); // the upper point free to leave the right edge
    emit image->FocusChanged(true);
    graph.SetCurrentHandle(TDrawClass::UpperPoint);
    QVERIFY(graph.HasKeyboardFocus());
    graph.SetPressureMarker(1023);
    const QList<QLabel*> readout{Child<QLabel>(&form, "LabelPt"), Child<QLabel>(&form, "LabelOP"),
                                 Child<QLabel>(&form, "LabelPX"), Child<QLabel>(&form, "LabelIP"),
                                 Child<QLabel>(&form, "LabelPY")};
    const QImage& picture = image->Picture();
    const QColor background = graph.GetBackgroundColor();
    QStringList faults;
    int steps = 0;
    for (;;) {
        const QPoint upper = graph.GetPoint(2);
        QCOMPARE(upper.y(), graph.ValueToY(1023, 1023));
        emit image->MouseMove(upper.x(), upper.y()); // the readout names the point
        for (QLabel* label : readout) {
            if (label->text().isEmpty())
                continue;
            // Where the label's text has ink, and a pixel around it.
            const QImage drawn = label->grab().toImage();
            const QRgb paper = drawn.pixel(0, 0);
            QRect ink;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (drawn.pixel(x, y) != paper)
                        ink |= QRect(x, y, 1, 1);
            QVERIFY2(!ink.isEmpty(), qPrintable(label->objectName()));
            const QRect around = QRect(label->mapTo(&form, ink.topLeft()) - image->mapTo(&form, QPoint(0, 0)), ink.size())
                                     .adjusted(-1, -1, 1, 1)
                                     .intersected(picture.rect());
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    if (picture.pixelColor(x, y) != background) {
                        faults << QStringLiteral("%1 \"%2\" touched at %3,%4 with the upper point at x %5")
                                      .arg(label->objectName(), label->text())
                                      .arg(x)
                                      .arg(y)
                                      .arg(upper.x());
                        y = around.bottom();
                        break;
                    }
        }
        if (!graph.KeyMove(-5, 0) || ++steps > 1000)
            break;
    }
    QVERIFY2(graph.GetPoint(2).x() < image->width() / 8, "the point went along the whole edge");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QStringLiteral("\n"))));
}

int main(int argc, char** argv)
{
    // A screen of 1920 x 1080 at the DPI of this run, the toolkit's own scaling off as the
    // program has it.
    const int dpi = qEnvironmentVariableIntValue("STYLARIX_TEST_DPI") > 0 ? qEnvironmentVariableIntValue("STYLARIX_TEST_DPI") : 96;
    // Beside the test and named relative to it: the platform's arguments are split at colons,
    // which a Windows path has.
    QTemporaryDir dir(QStringLiteral("dialog_geometry-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                              R"( "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(dpi)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
    DisableToolkitScaling();
    QApplication app(argc, argv);
    ScaleIndicatorsForDpi(96);
    TestDialogGeometry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialog_geometry.moc"
