#pragma once
// What an import of a curve set would do to the loaded file, before anything changes: every row
// with its values now and after, the options that shape it recomputed as they are chosen, and
// Import or Cancel. The dialog only proposes; the caller makes the change.

#include "curve_set.h"
#include "tt_typedef.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The preview's rows as a table; texts are made only for the rows on screen.
class TImportRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, PenColumn, PlaceColumn, NowColumn, AfterColumn, WhyColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QList<TImportRow> rows);
    static QString KindText(TImportRow::Kind kind);
    // The view's font, bold: what changes stands out in it.
    void SetBold(const QFont& font) { bold_ = font; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TImportRow> rows_;
    QFont bold_;
};

class TCurveSetPreview : public QDialog {
    Q_OBJECT
public:
    // intro says whose curves go onto which file.
    TCurveSetPreview(TCurveSet set, APen pens, ATabletInfo tablets, AAppInfo apps, const QString& intro,
                     QWidget* parent = nullptr);

    // The import as the options chosen make it; none while they take nothing (Refusal() says why).
    const std::optional<TImportPreview>& Preview() const { return preview_; }
    QString Refusal() const { return refusal_; }
    TImportOptions Options() const;
    // The pens the import changes, in file order.
    QList<int> ChangedPens() const;
    TImportRowModel* Model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recompute();
    void SizeColumns();
    void FitColumns();

    TCurveSet set_;
    APen pens_;
    ATabletInfo tablets_;
    AAppInfo apps_;
    std::optional<TImportPreview> preview_;
    QString refusal_;

    int afterWidth_ = 0, noteWidth_ = 0, placeWidth_ = 0; // what their texts need
    QList<std::pair<QString, QComboBox*>> maps_; // each set tablet's target, "of this name" first
    QButtonGroup* ends_;
    QLabel* counts_;
    TImportRowModel* model_;
    QTableView* table_;
    QPushButton* import_;
};

class TPenDocument;
// A set into the document's pens through its preview, as one undo step; from names the source
// in a refusal. False when nothing was taken.
bool ImportThroughPreview(TPenDocument& doc, QWidget* parent, const TCurveSet& set, const QString& intro, const QString& from);
