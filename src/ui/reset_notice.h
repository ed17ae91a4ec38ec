#pragma once
// A bar that says, without stopping anyone, that the driver's curves are no longer those
// Stylarix applied, and offers to review them or to keep the driver's.

#include <QFrame>

class QLabel;

class TResetNotice : public QFrame {
    Q_OBJECT
public:
    explicit TResetNotice(QWidget* parent = nullptr);

    // Shows text, as tall as its width needs.
    void ShowFinding(const QString& text);
    QString Text() const;

signals:
    void Review();
    void Keep();

private:
    QLabel* Label;
};
