// The popup menus' buttons, the About box, the home page and the driver's own utility.
#include "form_tablet.h"

#include "error_box.h"
#include "form_about.h"
#include "home_page.h"
#include "messages.h"
#include "modal_seam.h"
#include "pref_utility.h"
#include "ui_form_tablet.h"

#include <QCursor>
#include <QDir>

void TTabletForm::BtSettingsClick()
{
    ui->PopupMain->popup(QCursor::pos());
}

void TTabletForm::BtAdvSettingsClick()
{
    ui->PopupPenSettings->popup(QCursor::pos());
}

void TTabletForm::MenuMToolClick()
{
    const QString utility = FindPrefUtility();
    if (utility.isEmpty()) {
        QStringList places;
        for (const QString& place : PrefUtilityPlaces())
            places << QDir::toNativeSeparators(place);
        ShowMessage(tr("The Wacom Tablet Preference File Utility was not found. Stylarix looked for it here:\r\n\r\n%1"
                       "\r\n\r\nPlease use Wacom Tablet Preference File Utility.")
                        .arg(places.join(QStringLiteral("\r\n"))));
        return;
    }
    // The program waits for the utility; it does not read the preference file again afterwards.
    try {
        RunToEnd(utility);
    } catch (...) {
        ShowErrorBox(this, CurrentErrorText());
    }
}

void TTabletForm::MenuMHomeClick()
{
    OpenHomePage(this);
}

void TTabletForm::MenuMAboutClick()
{
    if (Dialogs.About)
        ModalSeam().RunDialog(*Dialogs.About);
}
