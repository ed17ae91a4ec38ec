#include "pressure_tester.h"

#include "pen_document.h"
#include "pressure_bar.h"
#include "dpi_scaling.h"
#include "window_position.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
const char* const Explanation = QT_TRANSLATE_NOOP(
    "TPressureTester",
    "The pad receives the pressure that the driver delivers: the pen's force after the curve that was last "
    "applied. A curve changed here is felt only after Apply. The marker on the graph shows where that pressure "
    "lies on the curve shown.");

QString ToolName(TPressurePad::Tool tool)
{
    switch (tool) {
    case TPressurePad::Tool::Tip:
        return QCoreApplication::translate("TPressureTester", "Tip");
    case TPressurePad::Tool::Eraser:
        return QCoreApplication::translate("TPressureTester", "Eraser");
    case TPressurePad::Tool::Mouse:
        return QCoreApplication::translate("TPressureTester", "Mouse (full pressure)");
    }
    return QString();
}

QLabel* Named(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

TPressureTester::TPressureTester(TPenDocument* document, QWidget* parent) : QWidget(parent, Qt::Tool), Doc(document)
{
    setObjectName(QStringLiteral("PressureTester"));
    setWindowTitle(tr("Test pressure"));
    auto* layout = new QVBoxLayout(this);
    auto* note = Named(new QLabel(tr(Explanation)), "TesterNote");
    note->setWordWrap(true);
    layout->addWidget(note);
    Row = Named(new QLabel, "TesterRow");
    layout->addWidget(Row);
    Pad = new TPressurePad;
    Pad->setObjectName(QStringLiteral("TesterPad"));
    layout->addWidget(Pad, 1);

    auto* readings = new QGridLayout;
    readings->addWidget(new QLabel(tr("Tool end:")), 0, 0);
    ToolLabel = Named(new QLabel(QStringLiteral("-")), "TesterTool");
    readings->addWidget(ToolLabel, 0, 1);
    readings->addWidget(new QLabel(tr("Pressure:")), 1, 0);
    Value = Named(new QLabel(QStringLiteral("-")), "TesterPressure");
    readings->addWidget(Value, 1, 1);
    Bar = new TPressureBar;
    Bar->setObjectName(QStringLiteral("TesterBar"));
    readings->addWidget(Bar, 1, 2);
    readings->addWidget(new QLabel(tr("Peak:")), 2, 0);
    PeakLabel = Named(new QLabel(QStringLiteral("-")), "TesterPeak");
    readings->addWidget(PeakLabel, 2, 1);
    readings->setColumnStretch(2, 1);
    layout->addLayout(readings);

    auto* buttons = new QHBoxLayout;
    Follow = new QCheckBox(tr("&Follow the pen: show the row of the tool end in use"));
    Follow->setObjectName(QStringLiteral("TesterFollow"));
    buttons->addWidget(Follow, 1);
    auto* clear = new QPushButton(tr("&Clear"));
    clear->setObjectName(QStringLiteral("TesterClear"));
    buttons->addWidget(clear);
    layout->addLayout(buttons);

    connect(Pad, &TPressurePad::Touched, this, &TPressureTester::Touched);
    connect(Pad, &TPressurePad::Lifted, this, &TPressureTester::Lifted);
    connect(clear, &QPushButton::clicked, this, [this] {
        Pad->Clear();
        Peak = 0;
        Bar->SetPeak(0);
        PeakLabel->setText(QStringLiteral("-"));
    });
    connect(Doc, &TPenDocument::ShownPenChanged, this, &TPressureTester::ShowRow);
    connect(Doc, &TPenDocument::Loaded, this, &TPressureTester::ShowRow);
    ShowRow();
    // Designed at 96 DPI, like the main window.
    resize(ScaleForDpi(440, ScreenDpi().X, 96), ScaleForDpi(420, ScreenDpi().Y, 96));
    CloseOnEscape(this);
}

int32_t TPressureTester::Resolution() const
{
    const Pen* shown = Doc->ShownPenValues();
    return shown ? std::max(0, shown->PressureResolution) : 0;
}

void TPressureTester::ShowRow()
{
    const QString row = Doc->ShownRowText();
    Row->setText(row.isEmpty() ? tr("No pen is shown.") : tr("Shown: %1").arg(row));
    const int32_t res = Resolution();
    Bar->SetMaximum(res > 0 ? res : 1);
}

void TPressureTester::Touched(TPressurePad::Tool tool, double pressure, bool first)
{
    if (first && Follow->isChecked() && tool != TPressurePad::Tool::Mouse)
        Doc->ShowToolEnd(tool == TPressurePad::Tool::Eraser);
    const int32_t res = Resolution();
    ToolLabel->setText(ToolName(tool));
    if (res <= 0) {
        Value->setText(tr("%1 % (no pen shown)").arg(std::lround(pressure * 100.0)));
        return;
    }
    const int32_t value = int32_t(std::nearbyint(pressure * res));
    Peak = first ? value : std::max(Peak, value);
    Value->setText(tr("%1 of %2").arg(value).arg(res));
    PeakLabel->setText(QString::number(Peak));
    Bar->SetMaximum(res);
    Bar->SetValue(value);
    Bar->SetPeak(Peak);
    emit PressureMarked(value);
}

void TPressureTester::Lifted()
{
    Value->setText(tr("0 (lifted)"));
    Bar->SetValue(0);
    emit PressureMarked(-1);
}

void TPressureTester::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit PressureMarked(-1);
}
