#pragma once
// The file-choice dialog: asks which of several driver files to load. Its modal result is 1, 2
// or 3 for the button pressed, in the order of the system files.

#include <QDialog>
#include <memory>

namespace Ui {
class TFormChoose;
}

class TFormChoose : public QDialog {
    Q_OBJECT
public:
    enum Choice { Wacom = 1, Pen = 2, Isd = 3 };

    explicit TFormChoose(QWidget* parent = nullptr);
    ~TFormChoose() override;

    // index 0..2 in the order of the system files
    void SetChoiceEnabled(int index, bool enabled);

    void WBClick();
    void PBClick();
    void IBClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormChoose> ui;
};
