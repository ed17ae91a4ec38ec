#include "form_edit.h"

#include "curve_values.h"
#include "dialog_frame.h"
#include "form_fonts.h"
#include "label_text.h"
#include "messages.h"
#include "ui_form_edit.h"
#include "window_list.h"
#include "window_position.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
// Plain decimal, blanks around it allowed. A number beyond the 32-bit range is still a number:
// it saturates, and the clamp then brings it into the pen's range like any other.
std::optional<int32_t> ReadInteger(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)0*([0-9]+)$"));
    const QRegularExpressionMatch m = decimal.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    const QString digits = m.captured(2);
    bool ok = false;
    const qint64 magnitude = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
    if (!ok)
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    const qint64 value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<qint64>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}
} // namespace

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormEdit>())
{
    ui->setupUi(this);
    SetDialogFrame(this);
    SetFontPixelHeight(this, 11);
    FitAutoSizeLabels(this);
    connect(ui->OKButton, &QPushButton::clicked, this, [this] {
        setResult(Ok);
        OKButtonClick();
        if (result() != None)
            done(result());
    });
    connect(ui->CancelButton, &QPushButton::clicked, this, [this] { done(Cancel); });
    ListWindow(this);
}

TFormEdit::~TFormEdit() = default;

void TFormEdit::LoadPens(int32_t index, const APen& pens)
{
    Pens = pens;
    EditedPen = index;
    const Pen pen = Pens.value(index);
    ui->P1X->setText(QString::number(pen.P1X));
    ui->P1Y->setText(QString::number(pen.P1Y));
    ui->P2X->setText(QString::number(pen.P2X));
    ui->P2Y->setText(QString::number(pen.P2Y));
    ui->P3X->setText(QString::number(pen.P3X));
    ui->P3Y->setText(QString::number(pen.P3Y));
    ui->UT->setText(QString::number(pen.UpperPressureThreshold));
    ui->LT->setText(QString::number(pen.LowerPressureThreshold));
}

APen TFormEdit::GetPens() const
{
    return Pens;
}

int32_t TFormEdit::ClampValue(int32_t value) const
{
    return ClampToResolution(value, Pens.value(EditedPen).PressureResolution);
}

void TFormEdit::OKButtonClick()
{
    if (EditedPen < 0 || EditedPen >= Pens.size())
        return;
    Pen& pen = Pens[EditedPen];
    const std::pair<QLineEdit*, int32_t Pen::*> boxes[] = {
        {ui->P1X, &Pen::P1X}, {ui->P1Y, &Pen::P1Y}, {ui->P2X, &Pen::P2X}, {ui->P2Y, &Pen::P2Y},
        {ui->P3X, &Pen::P3X}, {ui->P3Y, &Pen::P3Y}, {ui->UT, &Pen::UpperPressureThreshold},
        {ui->LT, &Pen::LowerPressureThreshold},
    };
    for (const auto& [box, field] : boxes) {
        const std::optional<int32_t> value = ReadInteger(box->text());
        if (!value) {
            // The boxes before this one are already stored; the dialog stays open as typed.
            ShowMessage(QStringLiteral("Incorrect input data..."));
            setResult(None);
            return;
        }
        pen.*field = ClampValue(*value);
    }
}

void TFormEdit::reject()
{
    done(Cancel);
}

void TFormEdit::showEvent(QShowEvent* event)
{
    CenterOnScreen(this);
    QDialog::showEvent(event);
}
