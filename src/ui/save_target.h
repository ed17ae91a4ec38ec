#pragma once
// Choosing the file a curve, a set of curves or a recording is saved into: one dialog, the
// checks every such file passes (never the loaded file, a backup or anything but a regular
// file) and one question before a file is replaced.

#include <QDir>
#include <QString>
#include <optional>

class QWidget;

// The texts of one kind of save, in its caller's words.
struct TSaveTexts {
    QString Caption;         // the dialog's title, and the replace question's
    QString Filter;          // the kind's name filter; "All Fles" is added
    QString Suffix;          // with its dot, added to a name typed without one
    QString ProposedName;    // the name offered, suffix included
    QString Refused;         // %1 the file, %2 why it is refused
    QString ReplaceQuestion; // %1 the file
};

struct TSaveTarget {
    QString Path;
    bool Exists = false; // and its replacing confirmed
};

// A path as a person reads it, in messages and the status bar: the system's separators.
inline QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The folder a file dialog opens in: the last one used while it still exists, else Documents,
// else (no Documents folder) the home folder.
QString FolderOrDocuments(const QString& last);
QString AllFilesFilter();

// nullopt when the user stops or a check refuses (then said). The dialog opens in folder, which
// becomes the chosen file's.
std::optional<TSaveTarget> ChooseSaveTarget(QWidget* parent, const char* dialogName, const TSaveTexts& texts,
                                            const QString& loadedFile, QString& folder);

// A file to read, of the kind filter names (or any), chosen in a dialog named dialogName; it opens
// in folder, which becomes the chosen file's.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const char* dialogName, const QString& title,
                                        const QString& filter, QString& folder);
