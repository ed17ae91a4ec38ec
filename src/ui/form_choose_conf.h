#pragma once
// The file-choice dialog: asks which of several driver files to load. Its modal result is 1, 2
// or 3 for the button pressed, in the order of the system files, and 4 for "This desktop's
// tablets", a fourth button shown only where the desktop keeps styluses.

#include <QDialog>
#include <memory>

namespace Ui {
class TFormChoose;
}

class TFormChoose : public QDialog {
    Q_OBJECT
public:
    enum Choice { Wacom = 1, Pen = 2, Isd = 3, Desktop = 4 };

    explicit TFormChoose(QWidget* parent = nullptr);
    ~TFormChoose() override;

    // index 0..2 in the order of the system files
    void SetChoiceEnabled(int index, bool enabled);
    // Shows the desktop's button, the dialog widened for it, or hides it.
    void SetDesktopChoice(bool offered);

    void WBClick();
    void PBClick();
    void IBClick();
    void DBClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormChoose> ui;
};
