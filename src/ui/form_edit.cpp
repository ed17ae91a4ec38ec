#include "form_edit.h"

#include "curve_rule.h"
#include "curve_values.h"
#include "dialog_frame.h"
#include "form_fonts.h"
#include "label_text.h"
#include "messages.h"
#include "pref_numbers.h"
#include "ui_form_edit.h"
#include "value_names.h"
#include "window_list.h"
#include "window_position.h"

#include <QFontMetrics>
#include <QIntValidator>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
// The box for each curve field, in the order of CurveFields; CurveValueName says its words.
constexpr const char* Boxes[] = {"P1X", "P1Y", "P2X", "P2Y", "P3X", "P3Y", "UT", "LT"};
static_assert(std::size(Boxes) == std::size(CurveFields));

QStringList BoxWords()
{
    QStringList words;
    for (int i = 0; i < int(std::size(Boxes)); ++i)
        words << CurveValueName(i);
    return words;
}

// The same numbers the command line takes: a whole number in the 32-bit range, blanks around it.
std::optional<int32_t> ReadInteger(const QString& text)
{
    const QByteArray bytes = text.trimmed().toUtf8();
    return ParseInt32(std::string_view(bytes.constData(), size_t(bytes.size())));
}
} // namespace

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormEdit>())
{
    UseDesignedFont(this, QStringLiteral("MS Sans Serif"), 11);
    ui->setupUi(this);
    SetDialogFrame(this);
    FitAutoSizeLabels(this);
    // Whole numbers only, as typed: no letters, no group separators.
    for (const char* name : Boxes) {
        auto* box = findChild<QLineEdit*>(QLatin1String(name));
        auto* numbers = new QIntValidator(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), box);
        QLocale plain = QLocale::c();
        plain.setNumberOptions(QLocale::RejectGroupSeparator);
        numbers->setLocale(plain);
        box->setValidator(numbers);
    }
    connect(ui->OKButton, &QPushButton::clicked, this, [this] {
        setResult(Ok);
        OKButtonClick();
        if (result() != None)
            done(result());
    });
    connect(ui->CancelButton, &QPushButton::clicked, this, [this] { done(Cancel); });
    // Room left of the buttons for what the file itself holds against the rule.
    RuleNote = new QLabel(this);
    RuleNote->setObjectName(QStringLiteral("LabelRule"));
    RuleNote->setGeometry(16, 112, 208, 44);
    RuleNote->setWordWrap(true);
    RuleNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RuleNote->hide();
    ListWindow(this);
}

TFormEdit::~TFormEdit() = default;

void TFormEdit::LoadPens(int32_t index, const APen& pens)
{
    Pens = pens;
    EditedPen = index;
    const Pen pen = Pens.value(index);
    Loaded = pen;
    for (size_t i = 0; i < std::size(Boxes); ++i)
        findChild<QLineEdit*>(QLatin1String(Boxes[i]))->setText(QString::number(pen.*CurveFields[i].Member));
    // Said, not refused: the user did not type these, and may well be editing something else.
    const QList<TCurveBreak> breaks = index >= 0 && index < Pens.size() ? CurveRuleBreaks(pen, BoxWords()) : QList<TCurveBreak>();
    const QString note = breaks.isEmpty() ? QString() : tr("Already in the file: ") + CurveBreakText(breaks, QStringLiteral("; ")) + QLatin1Char('.');
    RuleNote->setText(note);
    RuleNote->setToolTip(note);
    RuleNote->setVisible(!note.isEmpty());
}

QString TFormEdit::GetRuleNote() const
{
    return RuleNote->text();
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

    const auto refuse = [this](QLineEdit* box, const QString& why) {
        // The fixed words first; then which box and what it takes.
        ShowMessage(tr("Incorrect input data...") + QStringLiteral("\r\n\r\n") + why);
        setResult(None);
        box->setFocus();
        box->selectAll();
    };
    QStringList clamped;
    TCurveFieldSet typed; // the boxes whose number is no longer the one the pen held
    for (size_t i = 0; i < std::size(Boxes); ++i) {
        QLineEdit* box = findChild<QLineEdit*>(QLatin1String(Boxes[i]));
        const QString words = CurveValueName(int(i));
        int32_t Pen::*const field = CurveFields[i].Member;
        const std::optional<int32_t> value = ReadInteger(box->text());
        if (!value) {
            // The boxes before this one are already stored; the dialog stays open as typed.
            refuse(box, tr("%1 takes a whole number from 0 to %2 (\"%3\" is not one).")
                            .arg(words)
                            .arg(res)
                            .arg(box->text().trimmed()));
            return;
        }
        typed[i] = *value != Loaded.*field;
        pen.*field = ClampValue(*value);
        if (pen.*field != *value)
            clamped << tr("%1: %2 became %3").arg(words).arg(*value).arg(pen.*field);
    }
    // Only what was typed is refused: values the file already held were noted on opening.
    const QList<TCurveBreak> own = BreaksTouching(CurveRuleBreaks(pen, BoxWords()), typed);
    if (!own.isEmpty()) {
        int first = own.first().Fields.first();
        for (int f : own.first().Fields)
            if (typed.test(size_t(f))) {
                first = f;
                break;
            }
        refuse(findChild<QLineEdit*>(QLatin1String(Boxes[first])), CurveBreakText(own, QStringLiteral("\r\n")) + QLatin1Char('.'));
        return;
    }
    if (!clamped.isEmpty())
        ShowMessage(tr("Values outside this pen's pressure range 0 to %1 were clamped to it:\r\n\r\n")
                        .arg(res)
                    + clamped.join(QStringLiteral("\r\n")));
}

void TFormEdit::reject()
{
    done(Cancel);
}

void TFormEdit::FitTexts()
{
    if (Fitted)
        return;
    Fitted = true;
    // After the start-up scaling and in every language: the texts keep inside the box's right
    // edge (that of Cancel) and the buttons keep room for their words, growing to the left.
    FitAutoSizeLabels(this);
    const int right = ui->CancelButton->geometry().right();
    const int gap = ui->CancelButton->x() - ui->OKButton->geometry().right() - 1;
    QLabel* head = ui->LabelP3;
    if (head->geometry().right() > right)
        head->move(std::max(ui->P1Y->geometry().right() + gap, right + 1 - head->width()), head->y());
    int edge = right + 1;
    for (QPushButton* button : {ui->CancelButton, ui->OKButton}) {
        // Its words with half a line of room each side (a style's own minimum width
        // would widen every designed button).
        const QFontMetrics metrics(button->font());
        const int width = std::max(button->width(), metrics.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')))
                                                        + metrics.height() * 3 / 2);
        button->setGeometry(edge - width, button->y(), width, button->height());
        edge = button->x() - gap;
    }
    RuleNote->resize(std::max(0, edge - RuleNote->x()), RuleNote->height());
}

void TFormEdit::showEvent(QShowEvent* event)
{
    FitTexts();
    CenterOnScreen(this);
    QDialog::showEvent(event);
}
