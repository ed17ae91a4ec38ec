#pragma once
// The advanced curve editor: the eight values of one pen as numbers.

#include <QDialog>
#include <memory>

namespace Ui {
class TFormEdit;
}

class TFormEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEdit(QWidget* parent = nullptr);
    ~TFormEdit() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEdit> ui;
};
