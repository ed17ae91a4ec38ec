/*
 * Shows what an import would do and lets its options be settled before anything is taken. The
 * constructor builds the controls and the table, then calls Recompute, which also runs at each
 * later choice of an option. Recompute reads the controls through Options(), has PreviewImport
 * work on the dialog's own set and pens, and refills the rows, the counts and the state of the
 * Import button. SizeColumns then measures the new texts, and FitColumns shares out the table's
 * width, again whenever that changes. ImportThroughPreview runs the dialog and passes the accepted
 * result to the document.
 */
#include "curve_set_preview.h"

#include "modal_seam.h"
#include "pen_document.h"

#include "curve_values.h"
#include "dpi_scaling.h"
#include "value_names.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

void TImportRowModel::SetRows(QList<TImportRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString TImportRowModel::KindText(TImportRow::Kind kind)
{
    // No default here, so that a compiler can warn when a new Kind is given no text.
    switch (kind) {
    case TImportRow::Changed:
        return tr("changed");
    case TImportRow::Unchanged:
        return tr("unchanged");
    case TImportRow::Skipped:
        return tr("skipped");
    case TImportRow::Kept:
        return tr("kept");
    }
    return {};
}

int TImportRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TImportRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TImportRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const TImportRow& row = rows_.at(index.row());
    const bool changed = row.What == TImportRow::Changed;
    // Only these two cells of a changed row get the bold font; for the rest the role falls through
    // to the empty answer below and the view's own font is used.
    if (role == Qt::FontRole && changed && (index.column() == KindColumn || index.column() == AfterColumn))
        return bold_;
    if (role == Qt::TextAlignmentRole && index.column() == PenColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case KindColumn:
        return KindText(row.What);
    case PenColumn:
        // Pen 0 is a real pen and is shown; only a negative index leaves the cell empty.
        return row.PenIndex >= 0 ? QString::number(row.PenIndex) : QString();
    case PlaceColumn:
        return PlaceText(row.Place);
    case NowColumn:
        // A skipped curve has no pen in the file to have values now.
        return row.What == TImportRow::Skipped ? QString() : ValuesText(row.Old);
    case AfterColumn:
        // An unchanged row shows its values on both sides; skipped and kept rows have no outcome
        // of the import to show.
        return changed || row.What == TImportRow::Unchanged ? ValuesText(row.New) : QString();
    case WhyColumn:
        return row.Why;
    default:
        return {};
    }
}

QVariant TImportRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Handled before the check for the display role, which would turn the tooltip away. The names
    // come in the order of CurveFields.
    if (role == Qt::ToolTipRole && (section == NowColumn || section == AfterColumn)) {
        QStringList names;
        for (int i = 0; i < int(std::size(CurveFields)); ++i)
            names << CurveValueName(i);
        return names.join(QStringLiteral(", "));
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case KindColumn:
        return tr("Row");
    case PenColumn:
        return tr("Pen");
    case PlaceColumn:
        return tr("Tablet / Application (Tool end)");
    case NowColumn:
        return tr("Now");
    case AfterColumn:
        return tr("After the import");
    case WhyColumn:
        return tr("Note");
    default:
        return {};
    }
}

namespace {
// The set's tablets, in the order of their first curve.
QStringList SetTablets(const TCurveSet& set)
{
    // Curves on tablets A, B, A give A, B: one row of the mapping for each name, however many
    // curves it has.
    QStringList names;
    for (const TSetCurve& c : set.Curves)
        if (!names.contains(c.Place.Tablet))
            names << c.Place.Tablet;
    return names;
}
} // namespace

// The parameters are moved into the members at once, so the body must read set_ and tablets_,
// never set or tablets. Every control has to exist before Recompute is called near the end, since
// that reads the options and fills the table, the counts and the button.
TCurveSetPreview::TCurveSetPreview(TCurveSet set, APen pens, ATabletInfo tablets, AAppInfo apps, const QString& intro,
                                   QWidget* parent)
    : QDialog(parent), set_(std::move(set)), pens_(std::move(pens)), tablets_(std::move(tablets)), apps_(std::move(apps))
{
    setObjectName(QStringLiteral("CurveSetPreview"));
    setWindowTitle(tr("Import curves"));
    auto* layout = new QVBoxLayout(this);
    auto* introLabel = new QLabel(intro + QLatin1Char(' ') + tr("Nothing is written until Apply or Save."));
    introLabel->setObjectName(QStringLiteral("PreviewIntro"));
    introLabel->setWordWrap(true);
    layout->addWidget(introLabel);

    // Options: each of the set's tablets onto a tablet of the file (a new model), and which
    // tool ends.
    auto* mapRows = new QGridLayout;
    mapRows->setColumnStretch(4, 1);
    const QStringList setTablets = SetTablets(set_);
    for (int i = 0; i < setTablets.size(); ++i) {
        auto* onto = new QComboBox;
        onto->setObjectName(QStringLiteral("PreviewMap:") + setTablets.at(i));
        onto->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Entry 0 carries no data and means that no mapping is made; the file's tablets follow
        // from entry 1. Options() relies on this order, and so does the proposal further down,
        // which picks entry 1.
        onto->addItem(tr("(the file's tablet of this name)"));
        for (const TabletInfo& t : tablets_)
            onto->addItem(t.TabletName, t.TabletName);
        auto* name = new QLabel(setTablets.at(i));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        mapRows->addWidget(new QLabel(tr("Curves of the set's tablet")), i, 0);
        mapRows->addWidget(name, i, 1);
        mapRows->addWidget(new QLabel(tr("go onto this file's tablet")), i, 2);
        mapRows->addWidget(onto, i, 3);
        maps_.append({setTablets.at(i), onto});
    }
    layout->addLayout(mapRows);

    auto* endsRow = new QHBoxLayout;
    ends_ = new QButtonGroup(this);
    // The position in this list becomes the button's id, and Options() casts that id back to
    // TImportOptions::Ends, so the two orders must stay the same.
    const std::pair<const char*, QString> endNames[] = {
        {"PreviewBothEnds", tr("Tip and eraser")}, {"PreviewTipOnly", tr("Tip only")}, {"PreviewEraserOnly", tr("Eraser only")}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(endNames[i].second);
        button->setObjectName(QLatin1String(endNames[i].first));
        ends_->addButton(button, i); // ids as TImportOptions::Ends
        endsRow->addWidget(button);
    }
    ends_->button(TImportOptions::BothEnds)->setChecked(true);
    endsRow->addStretch(1);
    layout->addLayout(endsRow);

    counts_ = new QLabel;
    counts_->setObjectName(QStringLiteral("PreviewCounts"));
    counts_->setWordWrap(true);
    layout->addWidget(counts_);

    model_ = new TImportRowModel(this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("PreviewRows"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    layout->addWidget(table_, 1); // first: it takes the dialog's font, which the widths below are of
    QStringList names;
    for (int i = 0; i < int(std::size(CurveFields)); ++i)
        names << CurveValueName(i);
    auto* valueNames = new QLabel(tr("The eight numbers of \"Now\" and \"After the import\", in order: %1.").arg(names.join(QStringLiteral(", "))));
    valueNames->setObjectName(QStringLiteral("PreviewValueNames"));
    valueNames->setWordWrap(true);
    layout->addWidget(valueNames);
    // Widths from the texts' shape, heights fixed: nothing measures thousands of rows.
    const QFontMetrics metrics(table_->font());
    // Room around a cell's text, two average letters in all; SizeColumns uses the same measure.
    const int pad = 2 * metrics.averageCharWidth();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    QFont bold = table_->font();
    bold.setBold(true);
    model_->SetBold(bold);
    const QFontMetrics boldMetrics(bold);
    // Measured in bold because changed rows show this column so. The widest of the header and the
    // four kinds decides, which spares looking at the rows: this column never needs measuring
    // again.
    int kindWidth = boldMetrics.horizontalAdvance(model_->headerData(TImportRowModel::KindColumn, Qt::Horizontal).toString());
    for (TImportRow::Kind kind : {TImportRow::Changed, TImportRow::Unchanged, TImportRow::Skipped, TImportRow::Kept})
        kindWidth = std::max(kindWidth, boldMetrics.horizontalAdvance(TImportRowModel::KindText(kind)));
    table_->setColumnWidth(TImportRowModel::KindColumn, kindWidth + pad);
    // Room for pen numbers of up to five digits.
    table_->setColumnWidth(TImportRowModel::PenColumn, metrics.horizontalAdvance(QStringLiteral("00000")) + pad);
    // The other widths from the first rows' texts, not from all of thousands.
    table_->horizontalHeader()->setResizeContentsPrecision(200);
    // The last widths are given as the view's width changes (FitColumns).

    auto* buttons = new QDialogButtonBox;
    // The accept role makes this button end the dialog as accepted. Recompute enables it only
    // while the import would change a pen.
    import_ = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    import_->setObjectName(QStringLiteral("PreviewImport"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("PreviewCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A set made on another model has no place here until its tablet is mapped: with one tablet
    // on each side that mapping is the only sensible one, so it is proposed.
    if (setTablets.size() == 1 && tablets_.size() == 1 && setTablets.first() != tablets_.first().TabletName)
        maps_.first().second->setCurrentIndex(1);

    // Connected after the proposed mapping is set, so that choosing it does not run a preview of
    // its own; the single call below covers the starting state.
    for (const auto& map : maps_)
        connect(map.second, &QComboBox::currentIndexChanged, this, &TCurveSetPreview::Recompute);
    // The values' columns keep their numbers whole at every width and share what the window
    // has to spare with the notes.
    table_->viewport()->installEventFilter(this);
    connect(ends_, &QButtonGroup::idClicked, this, &TCurveSetPreview::Recompute);
    // Fills the table for the first time and gives afterWidth_ its first value, unless the options
    // are refused.
    Recompute();
    // Room for every column where the screen has it.
    QSize size(ScaleForDpi(1060, ScreenDpi().X, 96), ScaleForDpi(540, ScreenDpi().Y, 96));
    // The parent's screen counts where there is a parent. A wanted size of 1060 by 540 on a screen
    // with 1024 by 768 available becomes 973 by 540: only the side that is too long is cut, to 95
    // percent.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.95);
    resize(size);
}

// Read from the controls at each call; the dialog keeps no second copy of the options that could
// fall behind them.
TImportOptions TCurveSetPreview::Options() const
{
    TImportOptions options;
    // checkedId() is -1 when no button is checked; that is taken as id 0, the first button.
    options.Only = TImportOptions::Ends(std::max(0, ends_->checkedId()));
    // Tablets left at entry 0 are not put in the map at all.
    for (const auto& [from, onto] : maps_)
        if (onto->currentIndex() > 0)
            options.TabletMap.append({from, onto->currentData().toString()});
    return options;
}

// Empty after a refusal as well as when no row changes, so a caller cannot tell the two apart from
// this list; Preview() does.
QList<int> TCurveSetPreview::ChangedPens() const
{
    QList<int> changed;
    if (preview_)
        for (const TImportRow& row : preview_->Rows)
            if (row.What == TImportRow::Changed)
                changed << row.PenIndex;
    return changed;
}

// Works the import out again from the start. PreviewImport answers either with a preview or with a
// text saying why there is none, and each branch must leave preview_, refusal_, the rows, the
// counts and the button in agreement.
void TCurveSetPreview::Recompute()
{
    std::variant<TImportPreview, QString> result = PreviewImport(set_, pens_, tablets_, apps_, Options());
    if (QString* refused = std::get_if<QString>(&result)) {
        // The former preview has to go, or Preview() and ChangedPens() would still offer the pens
        // of options no longer chosen.
        preview_.reset();
        refusal_ = *refused;
        model_->SetRows({});
        counts_->setText(tr("With these options nothing can be imported: %1.").arg(refusal_));
        import_->setEnabled(false);
        return;
    }
    // Set before SizeColumns is called, which reads the rows through preview_ without checking it.
    preview_ = std::get<TImportPreview>(std::move(result));
    refusal_.clear();
    model_->SetRows(preview_->Rows);
    SizeColumns(); // other options, other values
    // Count is indexed by TImportRow::Kind.
    const int* count = preview_->Count;
    QString text = tr("%1 changed, %2 unchanged, %3 skipped (in the set, not in the file), %4 kept (in the file, not "
                      "taken from the set).")
                       .arg(count[TImportRow::Changed])
                       .arg(count[TImportRow::Unchanged])
                       .arg(count[TImportRow::Skipped])
                       .arg(count[TImportRow::Kept]);
    if (count[TImportRow::Changed] == 0)
        text += QLatin1Char(' ') + tr("The file already holds these curves.");
    counts_->setText(text);
    // With nothing to change the dialog can only be cancelled.
    import_->setEnabled(count[TImportRow::Changed] > 0);
}

// Finds the width each text column needs and keeps it in placeWidth_, noteWidth_ and afterWidth_;
// the widths really shown are given by FitColumns. Needs a preview, so the refusing branch of
// Recompute does not come here and the last widths stay.
void TCurveSetPreview::SizeColumns()
{
    // The view is used as a ruler: the column is fitted to its texts and the width read back.
    // FitColumns sets the final width afterwards.
    table_->resizeColumnToContents(TImportRowModel::PlaceColumn);
    placeWidth_ = table_->columnWidth(TImportRowModel::PlaceColumn);
    table_->resizeColumnToContents(TImportRowModel::WhyColumn);
    noteWidth_ = table_->columnWidth(TImportRowModel::WhyColumn);
    // The values from every row (short texts, cheap to measure), "After" in bold as changed
    // rows show it, with the room a cell and its header keep around their text.
    const QFontMetrics metrics(table_->font());
    QFont bold = table_->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QHeaderView* header = table_->horizontalHeader();
    const int pad = 2 * metrics.averageCharWidth();
    // Starting from the header's own need keeps the titles readable when the values are short or
    // there are no rows.
    int now = header->sectionSizeHint(TImportRowModel::NowColumn);
    int after = header->sectionSizeHint(TImportRowModel::AfterColumn);
    for (const TImportRow& row : preview_->Rows) {
        now = std::max(now, metrics.horizontalAdvance(ValuesText(row.Old)) + pad);
        after = std::max(after, boldMetrics.horizontalAdvance(ValuesText(row.New)) + pad);
    }
    table_->setColumnWidth(TImportRowModel::NowColumn, now);
    afterWidth_ = after;
    // Called directly because new texts change the needs without any resize of the viewport.
    FitColumns();
}

// Shares the viewport's width among the columns from the needs kept by SizeColumns. It measures no
// rows, so it is cheap enough to run at each step of a resize.
void TCurveSetPreview::FitColumns()
{
    // The viewport can be resized before any preview has been measured; there are no widths to
    // share then.
    if (afterWidth_ <= 0)
        return;
    // Short of room, the places give way (their whole text is in the tooltip); with room to
    // spare, "After the import" and the notes share it.
    const QHeaderView* header = table_->horizontalHeader();
    // These three columns keep the width they have; only the other three are fitted to what is
    // left.
    const int fixed = table_->columnWidth(TImportRowModel::KindColumn) + table_->columnWidth(TImportRowModel::PenColumn)
                    + table_->columnWidth(TImportRowModel::NowColumn);
    const int noteLeast = header->sectionSizeHint(TImportRowModel::WhyColumn);
    const int room = table_->viewport()->width() - fixed;
    // Twelve letters of a place at least, fewer only where the values would not fit beside them.
    const int letter = table_->fontMetrics().averageCharWidth();
    // With letters of 7, places needing 200, "After" 300 and a room of 420, this is the least of
    // 200, 84 and 120, so 84. At a room of 350 only 50 remain beside the values, and 50 is taken.
    // As placeWidth_ is among the three, the lower bound never exceeds the upper one, which
    // std::clamp requires.
    const int placeLeast = std::min({placeWidth_, 12 * letter, std::max(3 * letter, room - afterWidth_)});
    const int place = std::clamp(room - afterWidth_ - noteLeast, placeLeast, placeWidth_);
    table_->setColumnWidth(TImportRowModel::PlaceColumn, place);
    // Say room 700, place 200, "After" 300 and notes 150: 50 are spare, "After" gets 325 and the
    // notes the remaining 175. When the notes do not fit, spare is negative and "After" stays at
    // its need.
    const int spare = room - place - afterWidth_ - noteWidth_;
    const int after = afterWidth_ + std::max(0, spare / 2);
    table_->setColumnWidth(TImportRowModel::AfterColumn, after);
    // Taking the remainder fills the viewport exactly, odd pixels included. Where less than the
    // header's need would remain, the notes keep that least width and the table becomes wider than
    // its viewport.
    table_->setColumnWidth(TImportRowModel::WhyColumn, std::max(noteLeast, room - place - after));
}

bool TCurveSetPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is watched rather than the dialog because a vertical scroll bar coming or going
    // changes its width too. The event is passed on, so the table still handles it.
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    return QDialog::eventFilter(watched, event);
}

// The dialog is given the document's pens, tablets and applications as they are now, and the
// document is not touched until it has been accepted.
bool ImportThroughPreview(TPenDocument& doc, QWidget* parent, const TCurveSet& set, const QString& intro, const QString& from)
{
    TCurveSetPreview preview(set, doc.Pens(), doc.Tablets(), doc.Apps(), intro, parent);
    // The dialog lives in this function, so its result can still be read after it has closed. The
    // second test guards the use of the preview below.
    if (ModalSeam().RunDialog(preview) != QDialog::Accepted || !preview.Preview())
        return false;
    const QList<int> changed = preview.ChangedPens();
    // Pens and indexes come from the same preview and so belong together. With no changed pen
    // SetCurves is not called; otherwise its answer is the result.
    return !changed.isEmpty()
        && doc.SetCurves(preview.Preview()->Pens, changed, QCoreApplication::translate("TTabletForm", "import curves"), from);
}
