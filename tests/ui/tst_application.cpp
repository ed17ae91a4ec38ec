// The application object: an error that no command catches is shown with its own text, and the
// program goes on.
#include "application.h"
#include "file_io.h"
#include "ui_fixture.h"

#include <QPushButton>

using namespace ui_fixture;

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void uncaughtErrorIsShown();
};

void TestApplication::uncaughtErrorIsShown()
{
    Modals modals;
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw FileError("Cannot write \"B\u00e4ckup\": disk full");
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(modals.Errors.size(), 1);
    QCOMPARE(modals.Errors[0].Text, QStringLiteral("Cannot write \"B\u00e4ckup\": disk full"));
    QCOMPARE(modals.Errors[0].Caption, QStringLiteral("Stylarix"));
    QTest::mouseClick(&button, Qt::LeftButton); // still running, still handling events
    QCOMPARE(clicks, 2);
}

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Stylarix"));
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
