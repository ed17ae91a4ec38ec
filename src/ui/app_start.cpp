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
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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
