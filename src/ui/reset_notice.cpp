#include "reset_notice.h"

#include "applied_sets.h"
#include "messages.h"
#include "pen_document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TResetNotice::TResetNotice(TPenDocument* doc, QWidget* parent) : QFrame(parent), Doc(doc)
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
    connect(Doc, &TPenDocument::Loaded, this, &TResetNotice::Check);
    connect(Doc, &TPenDocument::Written, this, &TResetNotice::Check);
    hide();
}

// The day as the user's language writes it, the time to the minute.
QString TResetNotice::WhenText(const QDateTime& when)
{
    return QLocale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm"));
}

void TResetNotice::Check()
{
    hide();
    // Stylarix records what it applied to a driver file only.
    if (!Doc->IsValid() || Doc->IsDirect())
        return;
    // What the file held when read or written last, not what the window has edited since.
    const std::optional<TResetFinding> finding = FindReset(Doc->FileName(), Doc->SavedPens(), Doc->Tablets(), Doc->Apps());
    if (!finding)
        return;
    // In the main window's words: the notice is part of it.
    const QString when = WhenText(finding->Applied);
    ShowFinding(finding->Rows.size() == 1
                    ? QCoreApplication::translate("TTabletForm", "The driver's curves differ from what Stylarix applied on %1 (1 curve).").arg(when)
                    : QCoreApplication::translate("TTabletForm", "The driver's curves differ from what Stylarix applied on %1 (%2 curves).").arg(when).arg(finding->Rows.size()));
}

void TResetNotice::Keep()
{
    if (!Doc->IsValid())
        return;
    const std::optional<TResetFinding> finding = FindReset(Doc->FileName(), Doc->SavedPens(), Doc->Tablets(), Doc->Apps());
    try {
        if (finding)
            KeepDriversCurves(Doc->FileName(), *finding);
    } catch (const std::exception& e) {
        ShowMessage(QCoreApplication::translate("TTabletForm", "Unable to keep the driver's curves:\r\n\r\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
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
