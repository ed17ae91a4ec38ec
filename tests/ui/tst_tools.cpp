// The popup menus' buttons, the About box and its link, the home page setting, and the search
// for the driver's own utility and its run to the end.
#include "form_about.h"
#include "home_page.h"
#include "pref_utility.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace ui_fixture;

namespace {

const QString NoUtility = QStringLiteral("Please use Wacom Tablet Preference File Utility.");

// Catches what would go to the browser.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser()
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~Browser() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

void Release(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A fake ProgramFiles with the utility's places, each an executable script that notes its
// arguments in a log once it has done its work.
struct ProgramFiles {
    Place& place;
    QString root;
    QString log;
    ProgramFiles(Place& p, const QString& name = QStringLiteral("Program Files"))
        : place(p), root(p.Root() + QLatin1Char('/') + name), log(p.Root() + QStringLiteral("/ran.log"))
    {
        QDir().mkpath(root);
        qputenv("ProgramFiles", QDir::toNativeSeparators(root).toLocal8Bit());
    }
    ~ProgramFiles() { qunsetenv("ProgramFiles"); }

    // work: "flood" has the utility write several megabytes on each channel first.
    QString Put(const QString& relative, const QByteArray& work = {}, bool executable = true) const
    {
        const QString path = root + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        PutProgram(path, relative.toUtf8(), work, executable);
        return path;
    }
    // A program at path that notes "<note> <number of arguments>" in the log.
    void PutProgram(const QString& path, const QByteArray& note, const QByteArray& work = {},
                    bool executable = true) const
    {
#ifdef Q_OS_WIN
        // A copy of a small console program, told what to do by a file beside it.
        const bool written = executable
            ? QFile::copy(QStringLiteral(STYLARIX_FAKE_UTILITY), path)
                && fixture::Write(path + QStringLiteral(".work"), note + '\n' + log.toUtf8() + '\n' + work + '\n')
            : fixture::Write(path, "not a program\n");
#else
        const QByteArray flood = "head -c 6000000 /dev/zero | tr '\\0' o\n"
                                 "head -c 6000000 /dev/zero | tr '\\0' e >&2\n"
                                 "head -c 3000000 /dev/zero | tr '\\0' o\n";
        const QByteArray script = "#!/bin/sh\n" + (work == "flood" ? flood : work) + "\necho \"" + note
            + " $#\" >> '" + log.toUtf8() + "'\n";
        const bool written = fixture::Write(path, script);
        QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
        QFile::setPermissions(path, executable ? rw | QFile::ExeOwner : rw);
#endif
        if (!written)
            qFatal("cannot write %s", qPrintable(path));
    }
    QStringList Ran() const
    {
        return QString::fromUtf8(fixture::Read(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

const QString Wacom = QStringLiteral("/Tablet/Wacom/32/PrefUtil.exe");
const QString PenTablet = QStringLiteral("/Tablet/Pen/32/PrefUtil.exe");
const QString Isd = QStringLiteral("/Tablet/ISD/Setup/Prefutil.exe");

} // namespace

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void menusOpenAtThePointer();
    void aboutBox();
    void homePageSetting_data();
    void homePageSetting();
    void homePageWithoutBrowser();
    void utilitySearch_data();
    void utilitySearch();
    void utilityOutputIsDrainedAndAwaited();
    void utilityThatCannotStart();
};

void TestTools::menusOpenAtThePointer()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    const struct {
        const char* button;
        const char* menu;
        QPoint pointer;
    } cases[] = {{"BtSettings", "PopupMain", QPoint(400, 300)}, {"BtAdvSettings", "PopupPenSettings", QPoint(250, 420)}};
    for (const auto& c : cases) {
        QCursor::setPos(c.pointer);
        QCOMPARE(QCursor::pos(), c.pointer);
        Child<QToolButton>(form.get(), c.button)->click();
        QMenu* menu = Child<QMenu>(form.get(), c.menu);
        QVERIFY(menu->isVisible());
        // Where the pointer is, not at the button.
        QCOMPARE(menu->pos(), c.pointer);
        menu->hide();
    }
}

void TestTools::aboutBox()
{
    Place place;
    Modals modals;
    Browser browser;
    TAboutBox about;
    auto* link = Child<QLabel>(&about, "Comments");
    QCOMPARE(link->text(), QStringLiteral("Homepage: stylarix.example"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    Release(Child<QLabel>(&about, "Version"));
    QVERIFY(browser.opened.isEmpty());
    Release(link);
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://stylarix.example/"))});
    QVERIFY(about.isVisible()); // the box stays open

    // From the main window's menu: the box, modally, and the same address.
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    form->SetDialogs({nullptr, nullptr, &about});
    QDialog* shown = nullptr;
    modals.DialogAnswer = [&](QDialog& d) {
        shown = &d;
        return 1;
    };
    Child<QAction>(form.get(), "MenuMAbout")->trigger();
    QCOMPARE(shown, &about);
    Child<QAction>(form.get(), "MenuMHome")->trigger();
    QCOMPARE(browser.opened.size(), 2);
    QCOMPARE(browser.opened.last(), browser.opened.first());
}

void TestTools::homePageSetting_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("shown");
    const QString builtIn = QStringLiteral("https://stylarix.example/");
    QTest::newRow("none") << QByteArray() << builtIn << "stylarix.example";
    QTest::newRow("another site") << QByteArray("https://example.org/tablets/") << "https://example.org/tablets/"
                                  << "example.org/tablets";
    QTest::newRow("plain http") << QByteArray("http://example.org") << "http://example.org" << "example.org";
    // Anything but a web address would have the system open a file or run a program.
    QTest::newRow("a program") << QByteArray("file:///bin/sh") << builtIn << "stylarix.example";
    QTest::newRow("a script") << QByteArray("javascript:alert(1)") << builtIn << "stylarix.example";
    QTest::newRow("a path") << QByteArray("/usr/bin/xterm") << builtIn << "stylarix.example";
    QTest::newRow("no host") << QByteArray("https://") << builtIn << "stylarix.example";
}

void TestTools::homePageSetting()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, opened);
    QFETCH(QString, shown);
    Place place;
    Modals modals;
    Browser browser;
    QVERIFY(fixture::Write(place.Settings(), "[Stylarix]\nPoint Limiter=1\nHomePage=" + value + "\n"));
    TTabletForm form;
    Press(&form, "MenuMHome");
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(opened)});
    TAboutBox about;
    QCOMPARE(Child<QLabel>(&about, "Comments")->text(), QStringLiteral("Homepage: ") + shown);
}

// Nothing takes the address: the window says so, with the address to select or copy.
void TestTools::homePageWithoutBrowser()
{
    Place place;
    Modals modals;
    QList<QUrl> tried;
    SetUrlOpener([&tried](const QUrl& url) {
        tried << url;
        return false;
    });
    const struct Restore {
        ~Restore() { SetUrlOpener({}); }
    } restore;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    TTabletForm form;
    const QString address = QStringLiteral("https://stylarix.example/");
    for (const bool copy : {false, true}) {
        QString text;
        modals.DialogAnswer = [&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box)
                return 0;
            text = box->text();
            if (!(box->textInteractionFlags() & Qt::TextSelectableByMouse))
                text = QStringLiteral("not selectable");
            (copy ? Child<QAbstractButton>(box, "CopyAddress") : box->button(QMessageBox::Close))->click();
            return 0;
        };
        Press(&form, "MenuMHome");
        QCOMPARE(tried.size(), copy ? 2 : 1);
        QCOMPARE(text, QStringLiteral("No web browser opened the home page. Its address, to copy into one:\n\n") + address);
        QCOMPARE(QGuiApplication::clipboard()->text(), copy ? address : QStringLiteral("before"));
    }
    QCOMPARE(modals.Dialogs, 2);
}

void TestTools::utilitySearch_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("the first of two") << QStringList{Wacom, PenTablet} << QStringList{Wacom + " 0"};
    QTest::newRow("the second") << QStringList{PenTablet, Isd} << QStringList{PenTablet + " 0"};
    QTest::newRow("the third") << QStringList{Isd} << QStringList{Isd + " 0"};
    // A folder is not the utility.
    QTest::newRow("a folder first") << QStringList{Wacom + "/", Isd} << QStringList{Isd + " 0"};
}

void TestTools::utilitySearch()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, ran);
    Place place;
    Modals modals;
    ProgramFiles files(place);
    // Where a command line split at the blank of "Program Files" would look.
#ifdef Q_OS_WIN
    files.PutProgram(place.Root() + QStringLiteral("/Program.exe"), "decoy");
#else
    files.PutProgram(place.Root() + QStringLiteral("/Program"), "decoy");
#endif
    for (const QString& p : present) {
        if (p.endsWith(QLatin1Char('/')))
            QDir().mkpath(files.root + p);
        else
            files.Put(p);
    }
    TTabletForm form;
    Child<QAction>(&form, "MenuMTool")->trigger();
    QCOMPARE(files.Ran(), ran); // by its full path, with no arguments
    if (!ran.isEmpty()) {
        QCOMPARE(modals.Plain, QStringList{});
        return;
    }
    // Says that it is missing and every place looked in.
    QCOMPARE(modals.Plain.size(), 1);
    QVERIFY2(modals.Plain[0].startsWith(QStringLiteral("The Wacom Tablet Preference File Utility was not found.")),
             qPrintable(modals.Plain[0]));
    QVERIFY(modals.Plain[0].endsWith(NoUtility));
    for (const char* place : {"/Tablet/Wacom/32/PrefUtil.exe", "/Tablet/Pen/32/PrefUtil.exe", "/Tablet/ISD/Setup/Prefutil.exe"})
        QVERIFY(modals.Plain[0].contains(QDir::toNativeSeparators(files.root + QLatin1String(place))));
}

void TestTools::utilityOutputIsDrainedAndAwaited()
{
    Place place;
    Modals modals;
    ProgramFiles files(place);
    // Several megabytes on each channel, far more than a pipe holds: a program whose output is
    // not read blocks for ever.
    files.Put(Wacom, "flood");
    TTabletForm form;
    bool eventHandled = false;
    QTimer::singleShot(0, &form, [&] { eventHandled = true; });
    Press(&form, "MenuMTool");
    // It has ended (its last line ran) and nothing of the program ran meanwhile.
    QCOMPARE(files.Ran(), QStringList{Wacom + " 0"});
    QVERIFY(!eventHandled);
    QVERIFY(modals.Plain.isEmpty());
}

void TestTools::utilityThatCannotStart()
{
    Place place;
    Modals modals;
    ProgramFiles files(place);
    files.Put(Wacom, {}, false); // there, but not a program
    TTabletForm form;
    // The command shows the error in its own words; nothing leaves the handler.
    Press(&form, "MenuMTool");
    QCOMPARE(modals.Errors.size(), 1);
    QVERIFY(modals.Errors[0].Text.contains(QStringLiteral("PrefUtil.exe")));
    QVERIFY(modals.Plain.isEmpty());
    QVERIFY(files.Ran().isEmpty());

    // With ProgramFiles unset the places start at the root, where there is nothing.
    qunsetenv("ProgramFiles");
    QVERIFY(FindPrefUtility().isEmpty() || FindPrefUtility().startsWith(QStringLiteral("/Tablet/")));
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
