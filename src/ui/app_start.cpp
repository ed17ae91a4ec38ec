#include "app_start.h"

#include "dpi_scaling.h"
#include "form_about.h"
#include "form_choose_conf.h"
#include "form_edit.h"
#include "form_fonts.h"
#include "form_tablet.h"
#include "modal_seam.h"
#include "product_info.h"
#include "ui_draw.h"

#include <QApplication>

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

std::unique_ptr<TAppWindows> StartStylarix()
{
    QApplication::setApplicationName(ProductName());
    InstallMessageWindow();
    UseFontSubstitutes();
    auto windows = std::make_unique<TAppWindows>();
    ScaleFormsForDpi(96);
    // Handles stay as drawn, but their grab areas grow with the screen like everything else.
    windows->TabletForm->GetGraph()->SetGrabDpi(ScreenDpi().X);
    return windows;
}
