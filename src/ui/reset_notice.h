#pragma once
// A bar that says, without stopping anyone, that the driver's curves are no longer those
// Stylarix applied, and offers to review them or to keep the driver's.

#include <QFrame>

class QDateTime;
class QLabel;
class TPenDocument;

// It looks whenever the document's file is read or written; "Keep the driver's" it answers
// itself, "Review..." it leaves to whoever shows the curves.
class TResetNotice : public QFrame {
    Q_OBJECT
public:
    TResetNotice(TPenDocument* doc, QWidget* parent);

    // Whether the file's curves, as read or written last, differ from what Stylarix applied.
    void Check();
    // A date and time as the notice says them.
    static QString WhenText(const QDateTime& when);

    // Shows text, as tall as its width needs.
    void ShowFinding(const QString& text);
    QString Text() const;

signals:
    void Review();

private:
    void Keep();

    TPenDocument* Doc;
    QLabel* Label;
};
