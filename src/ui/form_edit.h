#pragma once
// The advanced curve editor: the eight values of one pen as numbers, typed into its own copy
// of the pens, which reaches the graph only when the dialog ends with OK.

#include "tt_typedef.h"

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class TFormEdit;
}

class QLabel;

class TFormEdit : public QDialog {
    Q_OBJECT
public:
    // Modal results.
    enum Result { None = 0, Ok = 1, Cancel = 2 };

    explicit TFormEdit(QWidget* parent = nullptr);
    ~TFormEdit() override;

    // Takes a copy of pens and shows the values of pens[index].
    void LoadPens(int32_t index, const APen& pens);
    APen GetPens() const;
    // value limited to 0 .. the edited pen's PressureResolution
    int32_t ClampValue(int32_t value) const;
    // Stores the typed values in the copy; on text that is not a number, says so and keeps the
    // dialog open.
    void OKButtonClick();
    // What the loaded pen already held against the rule for curve values; empty when nothing.
    QString GetRuleNote() const;

    void reject() override; // the title bar's close and Escape count as Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitTexts();

    std::unique_ptr<Ui::TFormEdit> ui;
    int32_t EditedPen = -1;
    APen Pens;
    Pen Loaded; // the values LoadPens showed: a box still holding its number was not edited
    QLabel* RuleNote = nullptr;
    bool Fitted = false; // at the first show, after the start-up scaling
};
