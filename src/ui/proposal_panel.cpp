/*
 * Shows a fitted curve beside the shown pen's values and lets the user adopt it or move it a step
 * lighter or firmer. Its state is two optionals, Proposal and Shown, which ProposedPen combines
 * afresh on each call, so no stored result can go stale. Changes to either end in Refresh, which
 * sets the table, the texts and the buttons. The panel does not change the document's pen: it
 * emits UseCurve and leaves that to the receiver.
 */
#include "proposal_panel.h"

#include "curve_values.h"
#include "value_names.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A fraction as a whole percentage without the sign: 0.347 gives "35".
QString Percent(double fraction)
{
    return QString::number(fraction * 100.0, 'f', 0);
}

QPushButton* Button(const QString& text, const char* name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

TProposalPanel::TProposalPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Summary = new QLabel;
    Summary->setObjectName(QStringLiteral("ProposalSummary"));
    Summary->setWordWrap(true);
    // Room for what a fit says, so that the window keeps its size when it comes.
    Summary->setMinimumHeight(2 * Summary->fontMetrics().lineSpacing());
    layout->addWidget(Summary);
    Note = new QLabel;
    Note->setObjectName(QStringLiteral("ProposalNote"));
    Note->setWordWrap(true);
    layout->addWidget(Note);

    // One row for each entry of CurveFields, in the same order; Refresh uses the row number as the
    // index.
    Table = new QTableWidget(int(std::size(CurveFields)), 2);
    Table->setObjectName(QStringLiteral("ProposalTable"));
    Table->setHorizontalHeaderLabels({tr("Now"), tr("Proposed")});
    QStringList names;
    for (int i = 0; i < int(std::size(CurveFields)); ++i)
        names << CurveValueName(i);
    Table->setVerticalHeaderLabels(names);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The items are made once, here. Refresh uses them without a test, so they have to exist
    // before its first call.
    for (int r = 0; r < Table->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(r, c, item);
        }
    // All eight rows in sight, never a scroll bar.
    Table->resizeRowsToContents();
    // Header, rows and both frame edges: a header of 24, eight rows of 22 and a frame of 1 give 24
    // + 176 + 2 = 202 pixels. The rows must have their final heights before this sum.
    Table->setFixedHeight(Table->horizontalHeader()->sizeHint().height() + Table->verticalHeader()->length()
                          + 2 * Table->frameWidth());
    layout->addWidget(Table);

    auto* buttons = new QHBoxLayout;
    Use = Button(tr("&Use this curve"), "ProposalUse");
    LighterButton = Button(tr("&Lighter"), "ProposalLighter");
    FirmerButton = Button(tr("F&irmer"), "ProposalFirmer");
    LighterButton->setToolTip(tr("Less force for the same opacity"));
    FirmerButton->setToolTip(tr("More force for the same opacity"));
    buttons->addWidget(Use);
    buttons->addStretch(1);
    buttons->addWidget(LighterButton);
    buttons->addWidget(FirmerButton);
    layout->addLayout(buttons);

    // The pen is put together at the click, from the values shown at that moment.
    connect(Use, &QPushButton::clicked, this, [this] {
        if (const std::optional<Pen> pen = ProposedPen())
            emit UseCurve(*pen);
    });
    connect(LighterButton, &QPushButton::clicked, this, [this] { Step(true); });
    connect(FirmerButton, &QPushButton::clicked, this, [this] { Step(false); });
    Refresh();
}

// Takes a proposal or the reason there is none. An empty reason means that there is simply nothing
// to propose, and shows no note.
void TProposalPanel::SetFit(const std::variant<TCurveProposal, QString>& fit)
{
    if (const auto* proposal = std::get_if<TCurveProposal>(&fit)) {
        // Kept as a copy of its own, because Step changes it.
        Proposal = *proposal;
        Note->clear();
    } else {
        Proposal.reset();
        const QString& why = std::get<QString>(fit);
        Note->setText(why.isEmpty() ? QString() : tr("No curve can be proposed: %1.").arg(why));
    }
    // Comes after the note is set, since Refresh decides from the note's text whether it is
    // visible.
    Refresh();
    // Sent without a proposal too; the empty value tells the receiver to remove the old curve.
    emit ProposalChanged(ProposedPen());
}

// Updates the display without a signal; ProposalChanged comes from SetFit and Step.
void TProposalPanel::SetShownPen(const std::optional<Pen>& pen)
{
    Shown = pen;
    Refresh();
}

std::optional<Pen> TProposalPanel::ProposedPen() const
{
    // A fit belongs to the resolution it was made for: one made for 1024 gives nothing for a pen
    // with 8192. The proposal itself is kept.
    if (!Proposal || !Shown || Shown->PressureResolution != Proposal->Resolution())
        return std::nullopt;
    // Starts from the shown pen, so whatever ApplyTo does not set keeps that pen's value.
    Pen pen = *Shown;
    Proposal->ApplyTo(pen);
    return pen;
}

bool TProposalPanel::InUse() const
{
    const std::optional<Pen> proposed = ProposedPen();
    // A proposed pen exists only with a shown one, so Shown can be dereferenced after the first
    // test.
    return proposed && SameCurve(*proposed, *Shown);
}

void TProposalPanel::Step(bool lighter)
{
    if (!Proposal)
        return;
    // Once the proposal is the pen's curve, a step changes the pen too: the user feels each one.
    const bool inUse = InUse();
    // The comparison above has to come before this step, because afterwards the proposal may no
    // longer match the pen.
    if (lighter)
        Proposal->Lighter();
    else
        Proposal->Firmer();
    Refresh();
    emit ProposalChanged(ProposedPen());
    if (inUse)
        if (const std::optional<Pen> pen = ProposedPen())
            emit UseCurve(*pen);
}

// Safe to repeat: it derives the whole display from Proposal and Shown. Missing values appear as
// "-".
void TProposalPanel::Refresh()
{
    const std::optional<Pen> proposed = ProposedPen();
    for (int r = 0; r < Table->rowCount(); ++r) {
        const CurveField& f = CurveFields[r];
        Table->item(r, 0)->setText(Shown ? QString::number((*Shown).*f.Member) : QStringLiteral("-"));
        Table->item(r, 1)->setText(proposed ? QString::number((*proposed).*f.Member) : QStringLiteral("-"));
        QFont font = Table->item(r, 1)->font();
        // Bold marks what the proposal would change: 40 now and 55 proposed is bold, 40 and 40 is
        // not.
        font.setBold(proposed && Shown && (*proposed).*f.Member != (*Shown).*f.Member);
        Table->item(r, 1)->setFont(font);
    }
    if (Proposal) {
        const THandForces& hand = Proposal->Hand();
        Summary->setText(tr("Your strokes begin at %1 % of the full force, the typical force is %2 % and the "
                            "comfortable peak %3 %.")
                             .arg(Percent(hand.Onset), Percent(hand.Typical), Percent(hand.Comfort)));
        // The proposal's own note is tested just for being empty; the text shown is this fixed
        // advice.
        Note->setText(Proposal->Note().isEmpty() ? QString()
                                                 : tr("Apply the Linear shape and record again for a sharper fit."));
        // Comes after the advice above and replaces it, because a fit for another resolution
        // cannot be used at all.
        if (!proposed && Shown)
            Note->setText(tr("The pen shown has another resolution: record again for it."));
    } else {
        // Leaves the note alone here, so the reason set by SetFit stays in sight.
        Summary->setText(tr("Record a few ordinary strokes to have a curve proposed."));
    }
    Note->setVisible(!Note->text().isEmpty());
    const bool inUse = InUse();
    // Disabled once the pen has this curve, as using it again would change nothing.
    Use->setEnabled(proposed.has_value() && !inUse);
    LighterButton->setEnabled(Proposal && Proposal->CanLighter());
    FirmerButton->setEnabled(Proposal && Proposal->CanFirmer());
}
