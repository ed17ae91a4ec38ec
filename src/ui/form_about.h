#pragma once
// The About box: picture, version line, home page link, copyright and warranty notes.

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void CommentsClick(); // opens the home page; the box stays open
    void VersionClick();  // nothing

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FitTexts();

    std::unique_ptr<Ui::TAboutBox> ui;
    bool Fitted = false; // at the first show, after the start-up scaling
};
