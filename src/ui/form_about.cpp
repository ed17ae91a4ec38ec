/*
 * Fills a fixed-size dialog with the program's picture and texts, and opens the home page when its
 * label is clicked. The constructor sets the texts before it sizes the labels, then lists the
 * window, which is how the start-up scaling finds it. Clicks on the labels arrive through the
 * event filter. The first show corrects the layout once, at the scaled sizes.
 */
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

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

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
    // A click is a left release inside the label: Qt sends the release to the label that was
    // pressed even when the pointer has left it. The event is passed on afterwards, not consumed.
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

void TAboutBox::FitTexts()
{
    if (Fitted)
        return;
    Fitted = true;
    // After the start-up scaling and in every language: a line that would pass the box's right
    // edge (that of OK) moves left, as far as the picture allows, and wraps when it still does
    // not fit; what lies below moves down and the box grows by as much.
    FitAutoSizeLabels(this);
    const QRect picture = ui->Image1->geometry();
    const int right = ui->OKButton->geometry().right();
    int shift = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Version, ui->Comments, ui->Copyright, ui->Label2, ui->OKButton}) {
        w->move(w->x(), w->y() + shift);
        auto* label = qobject_cast<QLabel*>(w);
        if (!label)
            continue;
        // Below the picture a line may start at its left edge; beside it, the picture's own margin
        // is kept. A picture at x 16, 64 wide, gives 16 + 64 + 16 = 96.
        const int left = label->y() > picture.bottom() ? picture.left() : picture.right() + 1 + picture.left();
        const QFontMetrics metrics(label->font());
        const int natural = metrics.horizontalAdvance(label->text()) + 1;
        // QRect's right edge is inclusive: with right 299 and a text 120 wide, x becomes 180 and
        // the last pixel is 299.
        if (label->x() + natural - 1 > right)
            label->move(std::max(left, right + 1 - natural), label->y());
        const int width = std::min(std::max(label->width(), natural), right + 1 - label->x());
        int height = std::max(label->height(), metrics.height());
        if (natural > width) {
            label->setWordWrap(true);
            height = std::max(height, label->heightForWidth(width));
        }
        // Read before the resize, while the label still has its old height. The sum moves every
        // later widget in the list, so the list's order matters.
        shift += height - label->height();
        label->resize(width, height);
    }
    if (shift > 0)
        setFixedHeight(height() + shift);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Fitting can make the box taller, so it comes before centring.
    FitTexts();
    CenterOnScreen(this);
    QDialog::showEvent(event);
}
