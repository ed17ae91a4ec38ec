#pragma once
// What the window tests share: a private place for the program's own files and the driver's
// files, a seam that answers every dialog without a modal loop, and small preference files.

#include "app_dir.h"
#include "desktop_tablets.h"
#include "form_tablet.h"
#include "graph_view.h"
#include "image.h"
#include "pen_document.h"
#include "messages.h"
#include "modal_seam.h"
#include "prefs_fixture.h"
#include "ui_draw.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace ui_fixture {

// AppDir (settings, Backup) and APPDATA (the driver's files) inside one temporary folder.
class Place {
public:
    Place()
    {
        QDir(dir.path()).mkpath(QStringLiteral("app"));
        QDir(dir.path()).mkpath(QStringLiteral("appdata/WTablet"));
        SetAppDir(AppFolder());
        qputenv("APPDATA", QDir::toNativeSeparators(AppData()).toLocal8Bit());
#ifndef _WIN32
        // No styluses of the session's own desktop in a test: a test gives its stand-ins.
        SetDesktopPlace({[] { return std::vector<std::unique_ptr<TDesktopSource>>(); }, {}});
#endif
    }
    ~Place()
    {
#ifndef _WIN32
        SetDesktopPlace({});
#endif
        SetAppDir(QString());
        qunsetenv("APPDATA");
    }
    QString Root() const { return dir.path(); }
    QString AppFolder() const { return dir.path() + QStringLiteral("/app"); }
    QString AppData() const { return dir.path() + QStringLiteral("/appdata"); }
    QString Settings() const { return AppFolder() + QStringLiteral("/Stylarix.ini"); }
    QString BackupPoint() const { return AppFolder() + QStringLiteral("/Backup/FirstRunBackup.bak"); }
    // The driver file with the given name (Wacom_Tablet.dat, ...), written with bytes.
    QString System(const char* name, const QByteArray& bytes = fixture::Simple()) const
    {
        const QString path = AppData() + QStringLiteral("/WTablet/") + QLatin1String(name);
        if (!fixture::Write(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString Other(const char* name, const QByteArray& bytes = fixture::Simple()) const
    {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
        if (!fixture::Write(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QTemporaryDir dir;
};

struct Shown {
    QString Text, Caption;
};

// Answers every question and dialog as the test says, and records what a person would see.
class Modals : public TModalSeam {
public:
    Modals()
    {
        SetModalSeam(this);
        SetMessageHandler([this](const QString& text) { Plain << text; });
    }
    ~Modals() override
    {
        SetModalSeam(nullptr);
        SetMessageHandler(nullptr);
    }
    bool AskYesNo(QWidget*, const QString& text, const QString& caption) override
    {
        Questions.append({text, caption});
        return Answer;
    }
    int AskChoice(QWidget*, const QString& text, const QString& caption, const QStringList&, int, int escapeButton) override
    {
        Choices.append({text, caption});
        return ChoiceAnswer < 0 ? escapeButton : ChoiceAnswer;
    }
    void ShowError(QWidget*, const QString& text, const QString& caption) override { Errors.append({text, caption}); }
    void ShowPlain(const QString& text) override { Plain << text; }
    std::optional<QString> RunOpenDialog(QFileDialog& dialog) override
    {
        ++OpenDialogs;
        LastOpenDialog = &dialog;
        return OpenAnswer;
    }
    std::optional<QString> RunSaveDialog(QFileDialog& dialog) override
    {
        ++SaveDialogs;
        LastSaveDialog = &dialog;
        return SaveAnswer;
    }
    int RunDialog(QDialog& dialog) override
    {
        ++Dialogs;
        return DialogAnswer ? DialogAnswer(dialog) : 0;
    }

    bool Answer = true;
    int ChoiceAnswer = -1; // the index of the button chosen; -1: Escape
    std::optional<QString> OpenAnswer, SaveAnswer;
    std::function<int(QDialog&)> DialogAnswer;
    QList<Shown> Questions, Choices, Errors;
    QStringList Plain;
    int OpenDialogs = 0, SaveDialogs = 0, Dialogs = 0;
    QFileDialog* LastOpenDialog = nullptr; // a command's own dialog is gone once the command returns
    QFileDialog* LastSaveDialog = nullptr;
};

template <class T>
T* Child(const QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

// Tablet "Pad": profile 0 with a tip (resolution 2047, its own curve) and an eraser (1023).
inline QByteArray TipAndEraser()
{
    using namespace fixture;
    return Prefs(Tablet("Pad", Entry(0, Settings("TransducerTipButtonSettings", "Tip", "10 20 800 1200 2000 2047", 1900, 30, 2047)
                                            + Settings("TransducerEraserSettings", "Eraser", "0 0 511 511 1023 1023", 1000, 5, 1023))));
}

// A pen's eight curve values, in the editor's order.
inline QList<int> Values(const Pen& p)
{
    return {p.P1X, p.P1Y, p.P2X, p.P2Y, p.P3X, p.P3Y, p.UpperPressureThreshold, p.LowerPressureThreshold};
}

// Shows the window, which loads the preference file at its first show.
inline std::unique_ptr<TTabletForm> ShowForm()
{
    auto form = std::make_unique<TTabletForm>();
    form->show();
    return form;
}

// The window's parts as a person reaches them.
template <class W>
TImage* ImageOf(const W& window)
{
    return Child<TImage>(&*window, "Image");
}
template <class W>
QString StatusOf(const W& window)
{
    return Child<QLabel>(&*window, "StatusPanel")->text();
}
// The middle point of the window's shown pen dragged by (dx, dy) with the pointer.
inline void DragMiddlePoint(const TTabletForm& form, int dx, int dy)
{
    const QPoint p = form.GraphView()->Graph()->GetPoint(1);
    TImage* image = ImageOf(&form);
    emit image->MouseMove(p.x(), p.y());
    emit image->MouseDown(p.x(), p.y());
    emit image->MouseMove(p.x() + dx / 2, p.y() + dy / 2);
    emit image->MouseMove(p.x() + dx, p.y() + dy);
    emit image->MouseUp(0, 0);
}
// Clicks the button or chooses the menu item of that name, as a person would.
template <class W>
void Press(const W& window, const char* name)
{
    if (auto* item = window->template findChild<QAction*>(QLatin1String(name)))
        item->trigger();
    else
        Child<QAbstractButton>(&*window, name)->click();
}

} // namespace ui_fixture
