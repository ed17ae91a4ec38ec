#pragma once
// The application object. An error that no command catches ends up here and is shown with its
// own message instead of ending the program. Error texts are UTF-8.

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
