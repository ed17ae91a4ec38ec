// The start-up sequence and the designed windows: what a person sees before any file is read.
#include "graph_view.h"
#include "app_start.h"
#include "dpi_scaling.h"
#include "form_about.h"
#include "form_choose_conf.h"
#include "form_edit.h"
#include "ui_draw.h"
#include "ui_fixture.h"
#include "dialog_frame.h"
#include "project_pictures.h"
#include "window_list.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

using namespace ui_fixture;

namespace {

QStringList ActionNames(const QMenu* menu)
{
    QStringList names;
    // An entry that opens a submenu is named by the submenu, since the tests look it up as a menu
    // and not as an action. Separators are listed too, so a comparison checks the grouping and
    // order of the whole menu.
    for (const QAction* a : menu->actions())
        names << (a->menu() ? a->menu()->objectName() : a->objectName());
    return names;
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void messageBoxFrame();
    void mainControls_data();
    void mainControls();
    void mainFrameFontAndFocus();
    void menus();
    void rightClickOnTheGraphOpensItsMenu();
    void choiceDialog();
    void aboutAndEditor();
    void focusReturnsAfterTheHistory();
};

void TestWindows::startUp()
{
    Place place;
    Modals modals;
    const auto windows = StartStylarix();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Stylarix"));
    // The main window and the file choice, which its first show may need; nothing shown.
    QList<QWidget*> listed = ListedWindows();
    QCOMPARE(listed.size(), 2);
    // The order of the list matters: the main window first, then the file choice; the later
    // windows are appended behind them.
    QCOMPARE(listed[0], windows->TabletForm.get());
    QVERIFY(qobject_cast<TFormChoose*>(listed[1]));
    for (QWidget* w : listed)
        QVERIFY(!w->isVisible());
    // The desktop shows the mark only while there are unsaved changes.
    QCOMPARE(windows->TabletForm->windowTitle(), QStringLiteral("Stylarix[*]"));
    // The handles' grab areas follow the screen as the windows do.
    QCOMPARE(windows->TabletForm->GraphView()->Graph()->GetGrabDpi(), ScreenDpi().X);
    // Plain messages reach the message window.
    ShowMessage(QStringLiteral("hello"));
    QCOMPARE(modals.Plain, QStringList{"hello"});
    // Nothing is read before the first show.
    QVERIFY(!windows->TabletForm->GetDocument()->File());
    QCOMPARE(windows->TabletForm->GetDocument()->ShownPen(), -1);

    // The About box and the editor follow the first frame, in that order, unshown, and every
    // window takes the program's icon from then on.
    windows->TabletForm->show();
    // The two windows need not exist yet when show() returns, so the event loop has to run.
    // QTRY_COMPARE runs it and repeats the comparison until it holds or the time is up.
    QTRY_COMPARE(ListedWindows().size(), 4);
    listed = ListedWindows();
    QCOMPARE(listed[0], windows->TabletForm.get());
    QVERIFY(qobject_cast<TFormChoose*>(listed[1]));
    QCOMPARE(listed[2], static_cast<QWidget*>(windows->AboutBox.get()));
    QCOMPARE(listed[3], static_cast<QWidget*>(windows->FormEdit.get()));
    QVERIFY(!listed[2]->isVisible() && !listed[3]->isVisible());
    // QIcon has no comparison, so both icons are drawn at 32 pixels and compared as images.
    QCOMPARE(windows->TabletForm->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
    // Asked again, nothing is made twice.
    windows->CompleteStart();
    QCOMPARE(ListedWindows().size(), 4);
}

void TestWindows::mainControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("hint");
    // The name is both the tag of the row and its first column, so a failure names the control.
    auto row = [](const char* name, QRect r, const char* hint) { QTest::newRow(name) << name << r << hint; };
    row("BtOpen", {8, 16, 32, 32}, "Open file");
    row("BtOpenFIle", {48, 16, 32, 32}, "Open system file");
    row("BtSaveFileM", {88, 16, 32, 32}, "Save file");
    row("BtSettings", {128, 16, 32, 32}, "Settings");
    row("BtAdvSettings", {168, 16, 32, 32}, "Graph settings");
    row("Image1", {8, 64, 32, 32}, "");
    row("CBoxTablet", {48, 68, 150, 21}, "Tablet name");
    row("Image2", {8, 104, 32, 32}, "");
    row("ComboBox", {48, 108, 150, 21}, "Application profile");
    row("BtApply", {24, 480, 128, 32}, "Apply changes");
    // The same rectangle as BtApply: the two buttons share one place, and mainFrameFontAndFocus()
    // checks that this one starts hidden.
    row("BtFileSave", {24, 480, 128, 32}, "Save changes");
    row("BtReset", {160, 480, 32, 32}, "Reload settings");
    row("GroupBox1", {208, 8, 544, 553}, "");
    // 568 + 23 = 591, the height of the window, so the bar ends at its lower edge.
    row("StatusBar", {0, 568, 757, 23}, "");
    // Inside the group box's client area.
    row("Image", {8, 0, 500, 500}, "");
    // The scales' pictures are no switches: their hints say which axis they mark.
    row("Image_Right", {508, 0, 25, 500},
        "Force axis: the weight stands for the pen's pressure, light at the bottom, full at the top. It is a picture, "
        "not a switch.");
    // The scales frame the 500 by 500 graph: the right one begins at 8 + 500 = 508, this one at y
    // = 500, and Image3 fills the 25 by 25 corner between them.
    row("Image_Bottom", {8, 500, 500, 25}, "Opacity axis: the drop stands for the output, none at the left, full at the right.");
    row("Image3", {508, 500, 25, 25}, "");
    row("LabelPY", {456, 0, 70, 13}, "");
}

void TestWindows::mainControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, hint);
    Place place;
    Modals modals;
    TTabletForm form;
    const QWidget* w = Child<QWidget>(&form, name.toLatin1().constData());
    // geometry() is relative to the parent, so the controls inside the group box are checked
    // against the box and not the window.
    QCOMPARE(w->geometry(), bounds);
    // A hint begins with the control's name; the writing buttons' go on to say how they write.
    const QStringList lines = w->toolTip().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), hint);
    if (name == QLatin1String("BtApply") || name.contains(QLatin1String("Save"))) {
        // Joined with blanks, because a sentence looked for may be broken over two lines of the
        // hint.
        const QString more = lines.mid(1).join(QLatin1Char(' '));
        QVERIFY2(more.contains(QLatin1String("A backup of the file is taken first.")), qPrintable(more));
        // Compares two truth values: the hint of BtApply must speak of the stop and restart, and
        // those of the two save buttons must not.
        QCOMPARE(more.contains(QLatin1String("stopped for the write and started again")), name == QLatin1String("BtApply"));
    } else {
        QCOMPARE(lines.size(), 1);
    }
}

void TestWindows::mainFrameFontAndFocus()
{
    Place place;
    Modals modals;
    TTabletForm form;
    QCOMPARE(form.size(), QSize(757, 591));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // not resizable
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form.font().pixelSize(), 11);
    QVERIFY(Child<QWidget>(&form, "BtApply")->font().bold());
    QCOMPARE(Child<QWidget>(&form, "BtApply")->font().pixelSize(), 11);
    // isHidden() and not !isVisible(): the form is never shown here, so isVisible() would be false
    // for all its controls. isHidden() tells that the button itself was hidden.
    QVERIFY(Child<QPushButton>(&form, "BtFileSave")->isHidden());
    QCOMPARE(Child<QWidget>(&form, "GroupBox1")->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(Child<QWidget>(&form, "Image")->cursor().shape(), Qt::CrossCursor);
    // The two pictures carry their names for screen readers but show no hint.
    QCOMPARE(Child<QWidget>(&form, "Image1")->accessibleName(), QStringLiteral("Tablet"));
    QCOMPARE(Child<QWidget>(&form, "Image2")->accessibleName(), QStringLiteral("Application"));

    // NoFocus keeps the keyboard focus where it is when one of these buttons is clicked, and
    // leaves them out of the tab order.
    for (const char* tool : {"BtOpen", "BtOpenFIle", "BtSaveFileM", "BtSettings", "BtAdvSettings"})
        QCOMPARE(Child<QWidget>(&form, tool)->focusPolicy(), Qt::NoFocus);
    // Tab order: application list, tablet list, reload, apply, save.
    const QStringList order{"ComboBox", "CBoxTablet", "BtReset", "BtApply", "BtFileSave"};
    QStringList chain;
    QWidget* w = Child<QWidget>(&form, "ComboBox");
    // The focus chain is a ring through the widgets of the window, also those that take no focus,
    // so other names are passed over. Coming round again, a name already found is not added twice,
    // and 200 steps end the walk if one of the five is missing.
    for (int i = 0; i < 200 && chain.size() < order.size(); ++i, w = w->nextInFocusChain())
        if (order.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
    QCOMPARE(chain, order);
}

void TestWindows::menus()
{
    Place place;
    Modals modals;
    TTabletForm form;
    const QMenu* pen = Child<QMenu>(&form, "PopupPenSettings");
    // Order and separators are part of the check: an entry added to the menu has to be added here
    // at its place.
    QCOMPARE(ActionNames(pen), (QStringList{"PMUndo", "PMRedo", "PMEditSeparator", "PMCopy", "PMPaste", "PMCopyText",
                                            "PMPasteText", "PMFileSeparator", "PMExport", "PMImport", "PNM", "PMAll",
                                            "PMShape", "PNM1", "PNSettings", "PNM2", "PMEditor", "PMTestSeparator",
                                            "PMTestPressure"}));
    QCOMPARE(Child<QMenu>(&form, "PMShape")->title(), QStringLiteral("Curve shape"));
    const QMenu* settings = Child<QMenu>(&form, "PNSettings");
    QCOMPARE(settings->title(), QStringLiteral("Graph Settings"));
    QCOMPARE(ActionNames(settings), (QStringList{"PNMMaintain", "PNMRestrict", "PNMDisable"}));
    const QMenu* main = Child<QMenu>(&form, "PopupMain");
    QCOMPARE(ActionNames(main),
             (QStringList{"MenuMTool", "MenuM1", "MenuMSaveAs", "MenuMBackup", "MenuMHistory", "MenuMExportAll", "MenuMImportAll", "MenuM0",
                          "MenuMHome", "MenuMAbout"}));
    QCOMPARE(ActionNames(Child<QMenu>(&form, "MenuMBackup")), (QStringList{"MenuMBCreate", "MenuMBRestore"}));

    // An ampersand marks the letter for the keyboard and is part of text(), so it has to be given
    // here: "C&reate backup point" answers to R.
    const QList<QPair<const char*, const char*>> texts{
        {"PMCopy", "Copy curve"}, {"PMPaste", "Paste curve"}, {"PMAll", "Copy curve to all applications"},
        {"PNMMaintain", "Maintain linear curve"}, {"PNMRestrict", "Restict control point movement"},
        {"PNMDisable", "Disable editing of threshold points"}, {"PMEditor", "Advanced curve editor..."},
        {"MenuMTool", "Wacom utility (Backup, Reset)..."}, {"MenuMBCreate", "C&reate backup point"},
        {"MenuMBRestore", "R&estore backup point"}, {"MenuMHome", "HomePage..."}, {"MenuMAbout", "About..."},
        {"PMCopyText", "Copy curve as text"}, {"PMPasteText", "Paste curve from text"}, {"PMExport", "Export curve..."},
        {"PMImport", "Import curve..."}, {"PMTestPressure", "Test pressure..."}, {"MenuMHistory", "Backup &history..."},
        {"MenuMSaveAs", "Save &as..."}};
    for (const auto& [name, text] : texts)
        QCOMPARE(Child<QAction>(&form, name)->text(), QString::fromLatin1(text));
    for (const char* check : {"PNMMaintain", "PNMRestrict", "PNMDisable"})
        QVERIFY(Child<QAction>(&form, check)->isCheckable());
    for (const char* separator : {"PNM", "PNM1", "PNM2", "MenuM1", "MenuM0"})
        QVERIFY(Child<QAction>(&form, separator)->isSeparator());
    QCOMPARE(Child<QMenu>(&form, "MenuMBackup")->title(), QStringLiteral("Backup"));
}

void TestWindows::rightClickOnTheGraphOpensItsMenu()
{
    Place place;
    Modals modals;
    auto form = ShowForm();
    QMenu* menu = Child<QMenu>(form.get(), "PopupPenSettings");
    // On the graph itself: the image passes the request on to its group box.
    QWidget* image = Child<QWidget>(form.get(), "Image");
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100), image->mapToGlobal(QPoint(100, 100)));
    // sendEvent() returns when the event has been handled. The menu is tested right after it, so
    // it has to be opened without waiting for a choice; a blocking exec() would not come back
    // here.
    QApplication::sendEvent(image, &click);
    QVERIFY(menu->isVisible());
    menu->hide();
    QVERIFY(!Child<QMenu>(form.get(), "PopupMain")->isVisible());
}

void TestWindows::choiceDialog()
{
    TFormChoose choose;
    QCOMPARE(choose.windowTitle(), QStringLiteral("Choose Default Config - (multiple files present)"));
    QCOMPARE(choose.size(), QSize(338, 49));
    QCOMPARE(choose.minimumSize(), choose.maximumSize());
    // Qt::Tool is made of several bits; testFlag() asks for all of them, where a plain & would
    // also be true for an ordinary dialog.
    QVERIFY(choose.windowFlags().testFlag(Qt::Tool));
    // Without a close button and a system menu the frame offers no way to dismiss the window; the
    // choice is made with the buttons.
    QVERIFY(!choose.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!choose.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(choose.font().pixelSize(), 11);
    const QList<std::tuple<const char*, QRect, const char*, int>> buttons{
        {"WB", {8, 8, 105, 33}, "Intuos or Cintiq", 1},
        {"PB", {120, 8, 106, 33}, "Bamboo", 2},
        {"IB", {232, 8, 99, 33}, "Tablet Pc", 3}};
    for (const auto& [name, bounds, text, result] : buttons) {
        auto* b = Child<QPushButton>(&choose, name);
        QCOMPARE(b->geometry(), bounds);
        QCOMPARE(b->text(), QString::fromLatin1(text));
        // Cleared before each click, so the value read afterwards comes from this button; one that
        // sets nothing is reported as 0 and not as its neighbour's number.
        choose.setResult(0);
        // click() runs the button's slots at once, also on a dialog that was never shown, so the
        // result can be read on the next line.
        b->click();
        QCOMPARE(choose.result(), result);
    }
}

void TestWindows::aboutAndEditor()
{
    TAboutBox about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(366, 135));
    QCOMPARE(Child<QLabel>(&about, "Version")->text(), QStringLiteral("Stylarix version: 2.5 - x64"));
    QVERIFY(Child<QLabel>(&about, "Version")->font().bold());
    QVERIFY(Child<QLabel>(&about, "Comments")->text().startsWith(QStringLiteral("Homepage: ")));
    QCOMPARE(Child<QLabel>(&about, "Label2")->text(),
             QStringLiteral("This software is distributed \"as it is\" without any warranty."));
    auto* ok = Child<QPushButton>(&about, "OKButton");
    QCOMPARE(ok->geometry(), QRect(247, 104, 110, 25));
    QVERIFY(ok->isDefault());
    QVERIFY(!Child<QLabel>(&about, "Image1")->pixmap().isNull());

    TFormEdit edit;
    QCOMPARE(edit.windowTitle(), QStringLiteral("Advanced curve editor"));
    QCOMPARE(edit.size(), QSize(393, 159));
    QCOMPARE(edit.font().family(), QStringLiteral("MS Sans Serif"));
    for (const char* box : {"P1X", "P1Y", "P2X", "P2Y", "P3X", "P3Y", "LT", "UT"})
        QCOMPARE(Child<QLineEdit>(&edit, box)->size(), QSize(57, 21));
    QCOMPARE(Child<QLineEdit>(&edit, "UT")->pos(), QPoint(320, 64));
    // Opacity before force, as everywhere else; the rows named as on the graph.
    QCOMPARE(Child<QLabel>(&edit, "LabelP1")->text(), QStringLiteral("Opacity"));
    QCOMPARE(Child<QLabel>(&edit, "LabelP2")->text(), QStringLiteral("Force"));
    QCOMPARE(Child<QLineEdit>(&edit, "P2X")->pos(), QPoint(80, 64));
    QCOMPARE(Child<QLineEdit>(&edit, "P2Y")->pos(), QPoint(152, 64));
    QCOMPARE(Child<QLabel>(&edit, "Label2")->text(), QStringLiteral("Center:"));
    QCOMPARE(Child<QPushButton>(&edit, "OKButton")->geometry(), QRect(232, 128, 75, 25));
    QCOMPARE(Child<QPushButton>(&edit, "OKButton")->text(), QStringLiteral("Apply"));
    // 310 + 75 = 385, which leaves 8 pixels to the right edge of the 393 wide window; OKButton
    // ends 3 pixels before this one, at 232 + 75 = 307.
    QCOMPARE(Child<QPushButton>(&edit, "CancelButton")->geometry(), QRect(310, 128, 75, 25));
}

// Message boxes as the platform makes them: no minimise or maximise, the program's icon.
void TestWindows::messageBoxFrame()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("caption"), QStringLiteral("text"), QMessageBox::Ok);
    SetMessageBoxFrame(box);
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // windowType() leaves out the hint bits, so this holds whichever buttons the frame has.
    QCOMPARE(box.windowType(), Qt::Dialog);
    QVERIFY(!box.windowIcon().isNull());
    QCOMPARE(box.windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
}

// Closing the backup history leaves the main window active, not no window at all.
void TestWindows::focusReturnsAfterTheHistory()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    form->activateWindow();
    Child<QAction>(form.get(), "MenuMHistory")->trigger();
    // Looked up below the main window: the history has to be its child, or Child() does not find
    // it.
    QWidget* history = Child<QWidget>(form.get(), "BackupHistory");
    history->activateWindow();
    // Activation is up to the window system and comes later, hence the waiting. The history must
    // really be active before it is closed, or the last check would pass without the focus ever
    // having left the main window.
    QTRY_COMPARE(QApplication::activeWindow(), history);
    history->close();
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
}

// Builds main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
