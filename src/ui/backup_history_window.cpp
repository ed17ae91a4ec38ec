/*
 * Lists the backups of the loaded preference file, or of the desktop's tablets, and compares the
 * chosen one with the pen shown in the main window. Refresh fills the list and drops what was read
 * before; Preview then runs for each new choice, shown pen or changed value, finds the matching
 * pen in the backup, sends it out as the graph's second curve and fills the value table. Restoring
 * is only requested by signal, and the reload that follows leads back to Refresh.
 */
#include "backup_history_window.h"

#include "backup_list_model.h"

#include "curve_values.h"
#include "data_class_xml.h"
#include "desktop_tablets.h"
#include "pen_document.h"
#include "pen_match.h"
#include "dpi_scaling.h"
#include "value_names.h"
#include "window_position.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
using Column = TBackupListModel::Column;

// Word wrap lets a long path or message take more lines instead of forcing the window wider.
QLabel* Named(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

// A free function has no tr of its own, so the window's class is named as the translation context.
QString When(const TBackupEntry& e)
{
    return e.When.isValid() ? QLocale().toString(e.When, QLocale::ShortFormat) : QCoreApplication::translate("TBackupHistoryWindow", "unknown time");
}
} // namespace

TBackupHistoryWindow::TBackupHistoryWindow(TPenDocument* document, QWidget* parent)
    : QWidget(parent, Qt::Tool), Doc(document)
{
    setObjectName(QStringLiteral("BackupHistory"));
    setWindowTitle(tr("Backup history"));
    auto* layout = new QVBoxLayout(this);
    FileLabel = Named(new QLabel, "HistoryFile");
    layout->addWidget(FileLabel);

    Model = new TBackupListModel(this);
    List = new QTreeView;
    List->setObjectName(QStringLiteral("HistoryList"));
    // Must come before the widths and the connection below: without a model the view has no
    // columns to size, and setModel gives the view a new selection model, which would leave an
    // earlier connection on the old one.
    List->setModel(Model);
    List->setRootIsDecorated(false);
    List->setItemsExpandable(false);
    List->setUniformRowHeights(true); // thousands of rows stay quick
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Widths from the texts' shape, not from measuring thousands of rows.
    const QFontMetrics metrics(List->font());
    const int pad = 2 * metrics.averageCharWidth();
    List->setColumnWidth(Column::DateColumn, metrics.horizontalAdvance(tr("name not understood")) + pad);
    List->setColumnWidth(Column::TimeColumn, metrics.horizontalAdvance(QStringLiteral("00:00:00 (00)")) + pad);
    List->setColumnWidth(Column::SizeColumn, metrics.horizontalAdvance(QStringLiteral("000.0 MB")) + pad);
    // The file names as the program makes them, whole: in a window narrowed to fit beside the
    // main window the list scrolls rather than cut them.
    List->header()->setStretchLastSection(false);
    // The header's own width counts too, in case a translated title is longer than a file name.
    const int nameWidth = std::max(metrics.horizontalAdvance(QStringLiteral("Tablet_00-00-0000_00-00-00-00.bak")),
                                   List->header()->sectionSizeHint(Column::NameColumn)) + pad;
    List->setColumnWidth(Column::NameColumn, nameWidth);
    int columns = 0;
    for (int c = 0; c < Column::ColumnCount; ++c)
        columns += List->columnWidth(c);
    // The only stretch in this layout: extra height goes to the list.
    layout->addWidget(List, 1);

    RowLabel = Named(new QLabel, "HistoryRow");
    layout->addWidget(RowLabel);
    Values = new QTableWidget(int(std::size(CurveFields)), 2);
    Values->setObjectName(QStringLiteral("HistoryValues"));
    Values->setHorizontalHeaderLabels({tr("Backup"), tr("Now")});
    QStringList names;
    for (int i = 0; i < int(std::size(CurveFields)); ++i)
        names << CurveValueName(i);
    Values->setVerticalHeaderLabels(names);
    Values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Values->setSelectionMode(QAbstractItemView::NoSelection);
    Values->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Header, all rows and both frame edges, so every value is in sight without scrolling.
    Values->setFixedHeight(Values->horizontalHeader()->sizeHint().height()
                           + Values->verticalHeader()->length() + 2 * Values->frameWidth());
    layout->addWidget(Values);

    auto* buttons = new QHBoxLayout;
    Restore = new QPushButton(tr("&Restore this backup"));
    Restore->setObjectName(QStringLiteral("HistoryRestore"));
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("HistoryClose"));
    buttons->addStretch(1);
    buttons->addWidget(Restore);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(List->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TBackupHistoryWindow::Preview);
    connect(Restore, &QPushButton::clicked, this, &TBackupHistoryWindow::RestoreChosen);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A hidden window does no listing, and showing it does not catch up: the list is current only
    // after a Refresh.
    connect(Doc, &TPenDocument::Loaded, this, [this] {
        if (isVisible())
            Refresh();
    });
    // Another row shown, or its values changed: the "Now" column follows.
    const auto previewAgain = [this] {
        if (isVisible())
            Preview();
    };
    connect(Doc, &TPenDocument::ShownPenChanged, this, previewAgain);
    connect(Doc, &TPenDocument::PensChanged, this, previewAgain);
    // Designed at 96 DPI, like the main window; wider where the columns need it.
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    // Room for the vertical scroll bar is included, so that its appearance does not cut into the
    // columns and bring up a horizontal one.
    const int list = columns + 2 * List->frameWidth() + List->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List);
    resize(std::max(ScaleForDpi(520, ScreenDpi().X, 96), list + margins), ScaleForDpi(560, ScreenDpi().Y, 96));
    CloseOnEscape(this);
}

void TBackupHistoryWindow::Refresh()
{
    const QString file = Doc->IsValid() ? Doc->FileName() : QString();
    FileLabel->setText(file.isEmpty() ? tr("No preference file is loaded.")
                                      : tr("Backups of %1, newest first:").arg(QDir::toNativeSeparators(file)));
    // Forgotten even if the same path is chosen again, since the file behind it may have changed
    // since it was read.
    loadedPath_.clear();
    loaded_.reset();
    // The desktop's tablets have backups of their own: the values a write replaced.
    Model->SetEntries(file.isEmpty() ? QList<TBackupEntry>() : Doc->IsDirect() ? ListDesktopBackups() : ListBackups(file));
    // Clearing the choice signals a change only if a row was current; the direct call to Preview
    // covers the case where none was.
    List->setCurrentIndex(QModelIndex());
    Preview();
}

// The view shows the model directly, without a sorting proxy, so the row is also the index into
// Entries. No choice gives -1.
int TBackupHistoryWindow::Chosen() const
{
    const QModelIndex current = List->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Starts from no preview and a disabled button, so a branch only has to set what it can offer.
// Each way out emits PreviewChanged, also with an empty value, which takes an earlier backup's
// curve off the graph.
void TBackupHistoryWindow::Preview()
{
    const int chosen = Chosen();
    const APen& pens = Doc->Pens();
    const int32_t shown = Doc->ShownPen();
    const TFileHandler* file = Doc->File();
    previewPen_.reset();
    Restore->setEnabled(false);
    const QString row = Doc->ShownRowText();
    if (chosen < 0 || chosen >= Model->Entries().size()) {
        RowLabel->setText(tr("Choose a backup to see its curve beside the current one."));
    } else {
        const TBackupEntry& entry = Model->Entries().at(chosen);
        // Desktop backups have a format of their own and must not reach the XML reader below.
        if (entry.Desktop) {
            PreviewDesktop(entry);
            emit PreviewChanged(previewPen_);
            ShowValues(pens, shown);
            return;
        }
        // Preview also runs when the shown pen or its values change; the parsed backup is kept so
        // that this does not read the file again. The path is stored only after the reader is
        // built, so the two still match if building it throws.
        if (loadedPath_ != entry.Path) {
            loaded_ = std::make_unique<TXMLHandler>(entry.Path);
            loadedPath_ = entry.Path;
        }
        // Only a backup that reads as a preference file can be restored.
        Restore->setEnabled(loaded_->IsValid());
        if (!loaded_->IsValid()) {
            RowLabel->setText(tr("%1 cannot be read as a preference file.").arg(QFileInfo(entry.Path).fileName()));
        } else if (!file || shown < 0) {
            RowLabel->setText(tr("No row is shown in the main window."));
        } else {
            // The pen is looked up by its place among tablets and applications, not by its index:
            // the backup may hold other tablets or applications, and pen 3 there may be a
            // different pen from pen 3 now.
            const TPenPlace place = PlaceOf(pens, file->GetTablets(), file->GetApps(), shown);
            const APen then = loaded_->GetPens();
            const int32_t index = PenAt(then, loaded_->GetTablets(), loaded_->GetApps(), place);
            if (index < 0) {
                RowLabel->setText(tr("The backup of %1 has no %2.").arg(When(entry), row));
            } else {
                // Kept as a copy, because the list it comes from ends with this block.
                previewPen_ = then.at(index);
                RowLabel->setText(tr("%1: the backup of %2 in purple beside the current curve.").arg(row, When(entry)));
            }
        }
    }
    // The graph's second curve; the main window keeps it while it shows rows.
    emit PreviewChanged(previewPen_);
    ShowValues(pens, shown);
}

// Relies on Preview having cleared the pen and disabled the button, and leaves it to Preview to
// emit the result and fill the table. On Windows the button therefore stays disabled.
void TBackupHistoryWindow::PreviewDesktop(const TBackupEntry& entry)
{
    const QString row = Doc->ShownRowText();
#ifndef _WIN32
    QString problem;
    const std::optional<QList<TDesktopKept>> kept = ReadDesktopBackup(entry.Path, &problem);
    // Being readable is not enough: the document must be working on the desktop's tablets itself.
    // Whether a row is shown does not matter for restoring.
    Restore->setEnabled(kept.has_value() && Doc->IsDirect());
    if (!kept) {
        RowLabel->setText(tr("%1 cannot be read as a desktop backup.").arg(QFileInfo(entry.Path).fileName()));
    } else if (Doc->ShownPen() < 0) {
        RowLabel->setText(tr("No row is shown in the main window."));
    } else if ((previewPen_ = KeptPen(*Doc, *kept, Doc->ShownPen()))) {
        RowLabel->setText(tr("%1: the backup of %2 in purple beside the current curve.").arg(row, When(entry)));
    } else {
        RowLabel->setText(tr("The backup of %1 has no %2.").arg(When(entry), row));
    }
#else
    RowLabel->setText(tr("%1 cannot be read as a desktop backup.").arg(QFileInfo(entry.Path).fileName()));
#endif
}

// A side without a pen shows dashes. Values are compared as the texts displayed: 40 in the backup
// against 55 now makes both cells bold, while 40 against a dash stays plain, as there is nothing
// to compare.
void TBackupHistoryWindow::ShowValues(const APen& pens, int32_t shown)
{
    const bool haveNow = shown >= 0 && shown < pens.size();
    for (int i = 0; i < int(std::size(CurveFields)); ++i) {
        const auto member = CurveFields[i].Member;
        const QString thenText = previewPen_ ? QString::number((*previewPen_).*member) : QStringLiteral("-");
        const QString nowText = haveNow ? QString::number(pens.at(shown).*member) : QStringLiteral("-");
        QFont font = Values->font();
        font.setBold(previewPen_ && haveNow && thenText != nowText); // what a restore would change
        for (int c = 0; c < 2; ++c) {
            auto* cell = new QTableWidgetItem(c == 0 ? thenText : nowText);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setFont(font);
            // The table owns its cells and deletes the one replaced here, so building new ones on
            // each preview leaks nothing.
            Values->setItem(i, c, cell);
        }
    }
}

// Changes no file itself; whoever receives the signal carries out the restore.
void TBackupHistoryWindow::RestoreChosen()
{
    const int chosen = Chosen();
    if (chosen < 0 || chosen >= Model->Entries().size())
        return;
    // A copy, not a reference: the reload set off by the signal can replace the model's list while
    // the receiver is still using the path.
    const TBackupEntry entry = Model->Entries().at(chosen);
    const QString description = entry.When.isValid()
        ? QStringLiteral("%1 (%2)").arg(When(entry), QFileInfo(entry.Path).fileName())
        : QFileInfo(entry.Path).fileName();
    // The reload that follows a restore lists the history again.
    emit RestoreRequested(entry.Path, description);
}

void TBackupHistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show places the window, so a position the user picked later survives hiding
    // and showing again.
    if (asideOfGraph_)
        return;
    asideOfGraph_ = true;
    KeepClear();
}

// A window that its layout makes larger after it is shown stays whole and aside.
void TBackupHistoryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The constructor's resize comes before the window is on the screen; placing waits for
    // showEvent. KeepClear only moves the window, so it does not lead back here.
    if (isVisible())
        KeepClear();
}

// Whole on the screen; and since its curve is drawn on the main window's graph, where the window
// stands over the graph (no room beside the main window), at the edge of the screen that keeps
// the graph in sight, or hides the least of it.
void TBackupHistoryWindow::KeepClear()
{
    if (!screen())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = KeptInside(frameGeometry(), area);
    QRect best = frame;
    const auto* graph = parentWidget() ? parentWidget()->findChild<QWidget*>(QStringLiteral("Image")) : nullptr;
    if (graph) {
        // In screen coordinates, like the frame, so that the two can be intersected.
        const QRect seen(graph->mapToGlobal(QPoint(0, 0)), graph->size());
        // The area of the graph that a window at r would cover, in pixels: an overlap of 300 by
        // 200 gives 60000, no overlap gives 0.
        const auto hidden = [&](const QRect& r) { return qint64(r.intersected(seen).width()) * r.intersected(seen).height(); };
        if (hidden(frame) > 0)
            for (int x : {area.left(), area.right() + 1 - frame.width()}) {
                // QRect's right() is the last pixel inside, hence the added 1: on an area from 0
                // to 1919, a frame 600 wide goes to 1920 - 600 = 1320. A frame wider than the area
                // would start left of it, so the larger value keeps its left edge visible.
                const QRect there(QPoint(std::max(area.left(), x), frame.top()), frame.size());
                // Strictly less: if neither edge uncovers more of the graph, the window stays
                // where it is, and if both do equally well, the left one wins.
                if (hidden(there) < hidden(best))
                    best = there;
            }
    }
    // Moves by the difference between the frames, and not at all when the place is already right.
    if (best.topLeft() != frameGeometry().topLeft())
        move(pos() + best.topLeft() - frameGeometry().topLeft());
}

// Closing hides the window too, so the backup's curve leaves the graph either way.
void TBackupHistoryWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit PreviewChanged(std::nullopt);
}

const QList<TBackupEntry>& TBackupHistoryWindow::Entries() const
{
    return Model->Entries();
}
