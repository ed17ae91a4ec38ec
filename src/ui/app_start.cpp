#include "app_start.h"

#include "dpi_scaling.h"
#include "form_about.h"
#include "form_choose_conf.h"
#include "form_edit.h"
#include "form_fonts.h"
#include "form_tablet.h"
#include "modal_seam.h"
#include "product_info.h"
#include "project_pictures.h"
#include "ui_draw.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>

#ifdef STYLARIX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <thread>
#endif

TAppWindows::TAppWindows()
    : TabletForm(std::make_unique<TTabletForm>()),
      FormChoose(std::make_unique<TFormChoose>()),
      AboutBox(std::make_unique<TAboutBox>()),
      FormEdit(std::make_unique<TFormEdit>())
{
    TabletForm->SetChoiceDialog(FormChoose.get());
    TabletForm->SetEditor(FormEdit.get());
    TabletForm->SetAboutBox(AboutBox.get());
}

TAppWindows::~TAppWindows() = default;

void DisableToolkitScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void BeginReadingFontConfiguration()
{
#ifdef STYLARIX_FONTCONFIG
    // Parsing the configuration files is most of what the first use of a font costs. Whichever
    // thread comes second finds the configuration made (fontconfig makes it once, atomically);
    // joined at exit.
    static std::jthread reader([] { FcInit(); });
#endif
}

namespace {
// The first frame loads the image plugins (the style draws a frame from a picture file, and a
// reader that detects the format asks every plugin); loaded here meanwhile, on another thread.
// The application waits for its thread pool before it ends.
void BeginLoadingImagePlugins()
{
    QThreadPool::globalInstance()->start([] {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing).canRead();
    });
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
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        toolkit = qt.release();
        QCoreApplication::installTranslator(toolkit);
    }
    return found;
}

std::unique_ptr<TAppWindows> StartStylarix()
{
    BeginLoadingImagePlugins();
    InstallTranslations(QLocale::system());
    QApplication::setApplicationName(ProductName());
    // Every window and message box shows the program's icon.
    QApplication::setWindowIcon(ProgramIcon());
    InstallMessageWindow();
    UseFontSubstitutes();
    auto windows = std::make_unique<TAppWindows>();
    ScaleFormsForDpi(96);
    // Handles stay as drawn, but their grab areas grow with the screen like everything else.
    windows->TabletForm->GetGraph()->SetGrabDpi(ScreenDpi().X);
    return windows;
}
