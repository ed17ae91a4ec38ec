/*
 * Serves a list of backups to an item view: SetEntries swaps the whole list under a model reset,
 * and data() makes a cell's text from its entry each time the view asks. Rows keep the order of
 * the list given; nothing here sorts them.
 */
#include "backup_list_model.h"

#include <QFileInfo>
#include <QLocale>

void TBackupListModel::SetEntries(QList<TBackupEntry> entries)
{
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int TBackupListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(entries_.size());
}

int TBackupListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TBackupListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const TBackupEntry& e = entries_.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip gets the cell's own text, so a name cut off by a narrow column can still be
    // read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return e.When.isValid() ? QLocale().toString(e.When.date(), QLocale::ShortFormat)
                                : tr("name not understood");
    case TimeColumn: {
        if (!e.When.isValid())
            return QString();
        // At 14:03:05, Number 1 gives "14:03:05" and Number 2 gives "14:03:05 (2)".
        QString time = e.When.time().toString(QStringLiteral("HH:mm:ss"));
        if (e.Number > 1)
            time += QStringLiteral(" (%1)").arg(e.Number); // a later backup of the same second
        return time;
    }
    case SizeColumn:
        return QLocale().formattedDataSize(e.Size, 1, QLocale::DataSizeTraditionalFormat);
    case NameColumn:
        return QFileInfo(e.Path).fileName();
    default:
        return {};
    }
}

QVariant TBackupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Titles stand in the order of Column. They are only marked here; tr() translates them at each
    // call.
    static const char* const titles[ColumnCount] = {QT_TR_NOOP("Date"), QT_TR_NOOP("Time"), QT_TR_NOOP("Size"),
                                                    QT_TR_NOOP("File")};
    return section >= 0 && section < ColumnCount ? QVariant(tr(titles[section])) : QVariant();
}
