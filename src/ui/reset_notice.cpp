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
    ReviewButton = new QPushButton(tr("&Review..."));
    ReviewButton->setObjectName(QStringLiteral("ResetReview"));
    ReviewButton->setToolTip(tr("Show what putting back the curves Stylarix applied would change"));
    KeepButton = new QPushButton(tr("&Keep the driver's"));
    KeepButton->setObjectName(QStringLiteral("ResetKeep"));
    KeepButton->setToolTip(tr("Leave the driver's curves as they are and do not say this again"));
    // Buttons stay palette-neutral: the bar's colour is for the bar.
    for (QPushButton* button : {ReviewButton, KeepButton}) {
        button->setPalette(parent ? parent->palette() : QPalette());
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    connect(ReviewButton, &QPushButton::clicked, this, &TResetNotice::Review);
    connect(KeepButton, &QPushButton::clicked, this, &TResetNotice::Keep);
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
