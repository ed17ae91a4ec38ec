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
    const int32_t res = std::max(pen.PressureResolution, 0);
    // Each box by the words the dialog puts beside it.
    const struct {
        QLineEdit* box;
        int32_t Pen::*field;
        const char* name;
    } boxes[] = {
        {ui->P1X, &Pen::P1X, "Lower point, Opacity"},  {ui->P1Y, &Pen::P1Y, "Lower point, Force"},
        {ui->P2X, &Pen::P2X, "Center point, Opacity"}, {ui->P2Y, &Pen::P2Y, "Center point, Force"},
        {ui->P3X, &Pen::P3X, "Upper point, Opacity"},  {ui->P3Y, &Pen::P3Y, "Upper point, Force"},
        {ui->UT, &Pen::UpperPressureThreshold, "Upper pressure threshold"},
        {ui->LT, &Pen::LowerPressureThreshold, "Lower pressure threshold"},
    };
    const auto refuse = [this](QLineEdit* box, const QString& why) {
        // The fixed words first; then which box and what it takes.
        ShowMessage(QStringLiteral("Incorrect input data...\r\n\r\n") + why);
        setResult(None);
        box->setFocus();
        box->selectAll();
    };
    QStringList clamped;
    for (const auto& b : boxes) {
        const std::optional<int32_t> value = ReadInteger(b.box->text());
        if (!value) {
            // The boxes before this one are already stored; the dialog stays open as typed.
            refuse(b.box, QStringLiteral("%1: \"%2\" is not a whole number; allowed are 0 to %3.")
                              .arg(QLatin1String(b.name), b.box->text().trimmed())
                              .arg(res));
            return;
        }
        pen.*b.field = ClampValue(*value);
        if (pen.*b.field != *value)
            clamped << QStringLiteral("%1: %2 became %3").arg(QLatin1String(b.name)).arg(*value).arg(pen.*b.field);
    }
    // A drag never puts the lower threshold above the upper one; neither does typing.
    if (pen.LowerPressureThreshold > pen.UpperPressureThreshold) {
        refuse(ui->LT, QStringLiteral("Lower pressure threshold: %1 is above the upper threshold; allowed are 0 to %2.")
                           .arg(pen.LowerPressureThreshold)
                           .arg(pen.UpperPressureThreshold));
        return;
    }
    if (!clamped.isEmpty())
        ShowMessage(QStringLiteral("Values outside this pen's pressure range 0 to %1 were clamped to it:\r\n\r\n")
                        .arg(res)
                    + clamped.join(QStringLiteral("\r\n")));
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
