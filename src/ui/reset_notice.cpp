#include "reset_notice.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TResetNotice::TResetNotice(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ResetNotice"));
    setFrameShape(QFrame::StyledPanel);
    // The colours of a tooltip: noticeable, and readable in any theme.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    Label = new QLabel;
    Label->setObjectName(QStringLiteral("ResetNoticeText"));
    Label->setWordWrap(true);
    Label->setTextFormat(Qt::PlainText);
    layout->addWidget(Label);
    auto* review = new QPushButton(tr("&Review..."));
    review->setObjectName(QStringLiteral("ResetReview"));
    review->setToolTip(tr("Show what putting back the curves Stylarix applied would change"));
    auto* keep = new QPushButton(tr("&Keep the driver's"));
    keep->setObjectName(QStringLiteral("ResetKeep"));
    keep->setToolTip(tr("Leave the driver's curves as they are and do not say this again"));
    // Buttons stay palette-neutral: the bar's colour is for the bar.
    for (QPushButton* button : {review, keep}) {
        button->setPalette(parent ? parent->palette() : QPalette());
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    connect(review, &QPushButton::clicked, this, &TResetNotice::Review);
    connect(keep, &QPushButton::clicked, this, &TResetNotice::Keep);
    hide();
}

void TResetNotice::ShowFinding(const QString& text)
{
    Label->setText(text);
    resize(width(), heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
    show();
}

QString TResetNotice::Text() const
{
    return Label->text();
}
