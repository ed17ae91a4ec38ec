#include "app_start.h"

#include "canvas_memory.h"
#include "canvas_ops.h"
#include "corner_labels.h"
#include "dpi_scaling.h"
#include "form_about.h"
#include "form_choose_conf.h"
#include "form_edit.h"
#include "form_fonts.h"
#include "form_tablet.h"
#include "image.h"
#include "modal_seam.h"
#include "product_info.h"
#include "project_pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#ifndef Q_OS_WIN
#include "gnome_settings.h"

#include <QDBusConnection>
#endif
#ifdef STYLARIX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <thread>
#endif

namespace {
// The graph's size as the window is designed, which it has at 96 DPI.
constexpr QSize DesignedGraphSize(500, 500);

// Runs a function once, right after the first frame that shows the widget: when its first
// paint event has been handled and the frame has gone to the screen.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};
} // namespace

TAppWindows::TAppWindows()
    : TabletForm(std::make_unique<TTabletForm>()),
      FormChoose(std::make_unique<TFormChoose>()) // the first show may ask for the file
{
    TabletForm->SetDialogs({FormChoose.get()});
}

TAppWindows::~TAppWindows()
{
    DismissCornerLabelPreparation();
    BusConnection.Wait();
    for (QThread* thread : {Preparation.get(), LabelPreparation.get()})
        if (thread)
            thread->wait();
}

void TAppWindows::CompleteStart()
{
    if (AboutBox)
        return;
    // The first picture has its labels and its canvas by now; any later one makes its own.
    DismissCornerLabelPreparation();
    DropPreparedCanvas();
    AboutBox = std::make_unique<TAboutBox>();
    FormEdit = std::make_unique<TFormEdit>();
    for (QWidget* window : {static_cast<QWidget*>(AboutBox.get()), static_cast<QWidget*>(FormEdit.get())})
        ScaleControlForDpi(window, 96);
    TabletForm->SetDialogs({FormChoose.get(), FormEdit.get(), AboutBox.get()});
    // Every window and message box shows the program's icon, the main window too.
    QApplication::setWindowIcon(ProgramIcon());
}

void DisableToolkitScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void BeginReadingFontConfiguration()
{
#ifdef STYLARIX_FONTCONFIG
    // Parsing the configuration files is most of what the first use of a font costs; the window
    // takes its first font well after this is done. (Were it sooner, fontconfig would parse a
    // second configuration on that thread and keep one of the two: slower, never wrong.)
    // Joined at exit.
    static std::jthread reader([] { FcInit(); });
#endif
}

namespace {
// Meanwhile on another thread: the pictures of the main window, decoded before it asks for
// them, then the image plugins, which the first frame loads (the style draws a frame from a
// picture file, and a reader that detects the format asks every plugin).
// Not on Windows: there a process whose pictures were decoded on another thread, however long
// ago, often failed to end (seen under Wine); the pictures are decoded when first asked for.
std::unique_ptr<QThread> BeginPreparingPictures()
{
#ifdef Q_OS_WIN
    return nullptr;
#else
    std::unique_ptr<QThread> thread(QThread::create([] {
        DecodeProjectPictures();
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing).canRead();
    }));
    thread->start();
    return thread;
#endif
}

// Meanwhile on another thread, once the font substitutes are in place: the graph's corner
// labels, in their own font on a picture of the graph's kind, which the first picture then
// copies in (corner_labels.h). The window's thread looks up and draws its own text meanwhile:
// only the labels' second font leaves it. Only with fontconfig, whose look-ups are what costs.
std::unique_ptr<QThread> BeginPreparingLabels()
{
#ifdef STYLARIX_FONTCONFIG
    const QImage kind(1, 1, QImage::Format_RGB32); // the graph picture's format and resolution
    TCornerLabelKey expected = CornerLabelKeyOf(kind, CornerLabelFont(QGuiApplication::font()), DesignedGraphSize, 16, 0);
    expected.PictureSize = expected.Size; // the designed graph's
    return BeginPreparingCornerLabels(expected);
#else
    return nullptr;
#endif
}
} // namespace

bool InstallTranslations(const QLocale& locale)
{
    static QTranslator* program = nullptr;
    static QTranslator* toolkit = nullptr;
    for (QTranslator** t : {&program, &toolkit}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    auto own = std::make_unique<QTranslator>();
    const bool found = own->load(locale, QStringLiteral("stylarix"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (found) {
        program = own.release();
        QCoreApplication::installTranslator(program);
    }
    // Qt's own texts: those the program carries (the Windows build), else the installed Qt's.
    auto qt = std::make_unique<QTranslator>();
    const QString qtbase = QStringLiteral("qtbase");
    if (qt->load(locale, qtbase, QStringLiteral("_"), QStringLiteral(":/i18n"))
        || qt->load(locale, qtbase, QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        toolkit = qt.release();
        QCoreApplication::installTranslator(toolkit);
    }
    return found;
}

std::unique_ptr<TAppWindows> StartStylarix()
{
#ifndef Q_OS_WIN
    // Meanwhile on another thread: the session bus, which the accessibility bridge connects to
    // when the window's first accessible name is set, and which Qt keeps for the whole process.
    // Connecting takes milliseconds (more where the bus has to be found or started first);
    // begun now, it is done or nearly so when the window asks for it.
    Beside<void> busConnection = RunBeside([] { QDBusConnection::sessionBus(); });
    // The graph's picture is the largest block of memory the first frame touches: made
    // meanwhile on another thread, white as a new picture is.
    PrepareCanvas(DesignedGraphSize, QImage::Format_RGB32, Qt::white);
#endif
    std::unique_ptr<QThread> preparation = BeginPreparingPictures();
    InstallTranslations(QLocale::system());
    QApplication::setApplicationName(ProductName());
    InstallMessageWindow();
    UseFontSubstitutes();
    ScaleIndicatorsForDpi(96);
    UseSystemMessageFont(); // after the style: setting one gives the classes the theme's fonts again
    // Once the application's font is final: the labels' thread draws in it.
    std::unique_ptr<QThread> labelPreparation = BeginPreparingLabels();
#ifndef Q_OS_WIN
    // The first file choice asks whether GNOME keeps styluses: GIO is loaded meanwhile, once
    // the threads of the start are begun (a thread is begun only between two loads).
    BeginLoadingGnomeSettings();
#endif
    auto windows = std::make_unique<TAppWindows>();
#ifndef Q_OS_WIN
    windows->BusConnection = std::move(busConnection);
#endif
    windows->Preparation = std::move(preparation);
    windows->LabelPreparation = std::move(labelPreparation);
    ScaleFormsForDpi(96);
    // What the first frame does not show waits until it is on the screen; the graph's picture
    // is the last part of that frame to be painted.
    QWidget* last = windows->TabletForm->findChild<TImage*>();
    new AfterFirstFrame(last ? last : windows->TabletForm.get(), [w = windows.get()] { w->CompleteStart(); });
    return windows;
}
