#pragma once
// The backup history's rows as a model: date, time, size and file name of each backup, made into
// text only when a row is shown, so that thousands of backups list at once.

#include "backup_history.h"

#include <QAbstractTableModel>

class TBackupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateColumn, TimeColumn, SizeColumn, NameColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetEntries(QList<TBackupEntry> entries);
    const QList<TBackupEntry>& Entries() const { return entries_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TBackupEntry> entries_;
};
