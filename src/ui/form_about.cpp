#include "form_about.h"

#include "dialog_frame.h"
#include "form_fonts.h"
#include "home_page.h"
#include "label_text.h"
#include "product_info.h"
#include "project_pictures.h"
#include "ui_form_about.h"
#include "window_list.h"
#include "window_position.h"

#include <QMouseEvent>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    UseDesignedFont(this, QStringLiteral("MS Sans Serif"), 11);
    ui->setupUi(this);
    SetDialogFrame(this);
    ui->Image1->setPixmap(ProgramPixmap(64));
    ui->Comments->setText(tr("Homepage: ") + DisplayedHomePage(HomePageUrl()));
    // Labels have no click of their own.
    ui->Comments->installEventFilter(this);
    ui->Version->installEventFilter(this);
    ui->Copyright->setText(CopyrightNotice());
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    FitAutoSizeLabels(this);
    ListWindow(this);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate()
{
    ui->Version->setText(VersionLine());
}

void TAboutBox::CommentsClick()
{
    OpenHomePage();
}

void TAboutBox::VersionClick() {}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && static_cast<QWidget*>(watched)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        if (watched == ui->Comments)
            CommentsClick();
        else if (watched == ui->Version)
            VersionClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    CenterOnScreen(this);
    QDialog::showEvent(event);
}
