#pragma once
// The backup history: the loaded file's timestamped backups, newest first, with date, time and
// size. Choosing one draws its curve for the row shown in the main window beside the current
// one and lists the eight values then and now; "Restore this backup" writes it back.

#include "backup_history.h"
#include "data_class.h"
#include "tt_typedef.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;
class TBackupListModel;
class TPenDocument;

class TBackupHistoryWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own beside parent, listing the backups of the document's file.
    TBackupHistoryWindow(TPenDocument* document, QWidget* parent);

    // Lists the backups of the file loaded now; nothing is chosen afterwards.
    void Refresh();
    const QList<TBackupEntry>& Entries() const;
    // The backup's pen for the shown row, while one is chosen and has that row.
    std::optional<Pen> PreviewPen() const { return previewPen_; }

signals:
    // The backup's pen to draw beside the shown curve; none: draw none.
    void PreviewChanged(const std::optional<Pen>& pen);
    // "Restore this backup": the asking and the writing are the main window's.
    void RestoreRequested(const QString& backup, const QString& description);

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Preview();
    void KeepClear();
    // The eight values of the preview and of pens[shown], those that differ in bold.
    void ShowValues(const APen& pens, int32_t shown);
    // The chosen desktop backup's curve for the row shown, when it keeps one.
    void PreviewDesktop(const TBackupEntry& entry);
    void RestoreChosen();
    int Chosen() const; // index into entries_, or -1

    TPenDocument* Doc;
    QLabel* FileLabel;
    TBackupListModel* Model;
    QTreeView* List;
    QLabel* RowLabel;
    QTableWidget* Values;
    QPushButton* Restore;
    bool asideOfGraph_ = false; // moved off the main window's graph at its first show
    QString loadedPath_; // the backup read last, kept while it stays chosen
    std::unique_ptr<TFileHandler> loaded_;
    std::optional<Pen> previewPen_;
};
