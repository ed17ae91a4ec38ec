#pragma once
// The curve proposed from a recording, beside the shown pen's: the eight values now and
// proposed, what the recording showed of the hand, and the buttons that take the proposal or
// make it lighter or firmer. It changes no pen itself: it asks with UseCurve.

#include "pressure_fit.h"
#include "tt_typedef.h"

#include <QWidget>

#include <optional>
#include <variant>

class QLabel;
class QPushButton;
class QTableWidget;

class TProposalPanel : public QWidget {
    Q_OBJECT
public:
    explicit TProposalPanel(QWidget* parent = nullptr);

    // A proposal for the shown pen (of its resolution), or why there is none; an empty text
    // shows nothing at all.
    void SetFit(const std::variant<TCurveProposal, QString>& fit);
    // The pen shown now: its values fill the first column. nullopt: none is shown.
    void SetShownPen(const std::optional<Pen>& pen);
    // The shown pen with the proposed values, when there is a proposal and a pen of its resolution.
    std::optional<Pen> ProposedPen() const;
    bool HasProposal() const { return Proposal.has_value(); }

signals:
    // "Use this curve", and Lighter or Firmer while the proposal is the shown curve.
    void UseCurve(const Pen& pen);
    // The proposed curve as drawn beside the shown one; nullopt: none.
    void ProposalChanged(const std::optional<Pen>& pen);

private:
    void Step(bool lighter);
    bool InUse() const;
    void Refresh();

    std::optional<TCurveProposal> Proposal;
    std::optional<Pen> Shown;
    QLabel* Summary;
    QLabel* Note;
    QTableWidget* Table;
    QPushButton* Use;
    QPushButton* LighterButton;
    QPushButton* FirmerButton;
};
