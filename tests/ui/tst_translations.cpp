// The program speaks the system's language where it has a translation: German, fully
// translated, from the translation compiled into the program; English needs none.
#include "app_start.h"
#include "backup_list_model.h"
#include "form_edit.h"
#include "ui_fixture.h"
#include "workflows.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

using namespace ui_fixture;

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also after a failed one. An installed
    // translation holds for the whole program, so without this German would reach the next test.
    void cleanup() { InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void germanWindow();
    void englishStaysAsItIs();
    void germanIsComplete();
};

void TestTranslations::germanWindow()
{
    // Before the form is made: tr() looks a text up at the moment of the call, so texts fetched
    // earlier would stay in English.
    QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    QCOMPARE(Child<QAction>(form.get(), "PMCopy")->text(), QStringLiteral("Kurve kopieren"));
    QCOMPARE(Child<QAction>(form.get(), "PNMRestrict")->text(), QStringLiteral("Bewegung der Kontrollpunkte einschränken"));
    QCOMPARE(Child<QMenu>(form.get(), "PMShape")->title(), QStringLiteral("Kurvenform"));
    QCOMPARE(Child<QGroupBox>(form.get(), "GroupBox1")->title(), QStringLiteral("Druckkurve"));
    // The tooltip goes on in further lines about how the file is written; section 0 is the part
    // before the first line break.
    QCOMPARE(Child<QWidget>(form.get(), "BtApply")->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Änderungen übernehmen"));
    QCOMPARE(Child<QLabel>(form.get(), "LabelOP")->text(), QStringLiteral("Deckkraft:"));
    QCOMPARE(Child<QLabel>(form.get(), "LabelIP")->text(), QStringLiteral("Druck:"));
    // Texts built in code and the workflows' words too.
    QCOMPARE(WorkflowText::SaveQuestion(), QStringLiteral("Änderungen speichern?"));
    TFormEdit editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Erweiterter Kurveneditor"));
    QCOMPARE(Child<QPushButton>(&editor, "CancelButton")->text(), QStringLiteral("Abbrechen"));
    TBackupListModel history;
    QCOMPARE(history.headerData(TBackupListModel::DateColumn, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    // Qt's own texts too, the Windows program carrying them: a question's buttons, a menu's keys.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    // NativeText gives the key names for display, which go through the translation; PortableText
    // would keep Ctrl.
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText), QStringLiteral("Strg+Z"));
}

void TestTranslations::englishStaysAsItIs()
{
    // False means that no translation was installed, which is the normal case for English and not
    // an error.
    QVERIFY(!InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    QCOMPARE(Child<QAction>(form.get(), "PMCopy")->text(), QStringLiteral("Copy curve"));
    QCOMPARE(Child<QGroupBox>(form.get(), "GroupBox1")->title(), QStringLiteral("Pressure graph"));
    QCOMPARE(WorkflowText::SaveQuestion(), QStringLiteral("Save changes?"));
}

// Every text of the German translation is translated, none left for later.
void TestTranslations::germanIsComplete()
{
    // Reads the translation source in the source tree, not the compiled one, since the marks
    // looked for below stand there.
    QFile ts(QStringLiteral(STYLARIX_SOURCE_DIR "/translations/stylarix_de.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    const QByteArray text = ts.readAll();
    // The checks after this one look for something absent and would pass on an empty file; this
    // one makes sure there are translations to check.
    QVERIFY(text.contains("<translation>"));
    QVERIFY2(!text.contains("type=\"unfinished\""), "untranslated texts in stylarix_de.ts");
    // Marks that Qt's translation tools leave on entries whose text is no longer in the program's
    // source.
    QVERIFY(!text.contains("type=\"vanished\"") && !text.contains("type=\"obsolete\""));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
