/*
 * Takes pen pressure from the pad and turns it into readings, a marker signal and recorded
 * strokes, then has a curve fitted to a recording for the document's shown pen. Touched keeps the
 * raw pressure in Touching, and ShowPressure converts it to what is displayed, so a changed curve
 * can update the reading without a new pen event. ShowRow follows a change of the shown pen and
 * CurvesChanged a change of its curves. A fit is made from Opened if it is set, otherwise from
 * Recorder; starting a recording drops Opened, and opening a file stops a running recording first.
 */
#include "pressure_tester.h"

#include "curve_file.h"
#include "messages.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "pen_match.h"
#include "pressure_bar.h"
#include "pressure_fit.h"
#include "pressure_recording.h"
#include "proposal_panel.h"
#include "save_target.h"
#include "window_position.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Marked here for translation and translated where the constructor passes it to tr(). The context
// has to stay the class name, or that lookup finds no translation.
const char* const Explanation = QT_TRANSLATE_NOOP(
    "TPressureTester",
    "The pad receives the pressure that the driver delivers: the pen's force after the curve that was last "
    "applied. A curve changed here reaches the driver only after Apply; \"As edited\" shows every pressure as "
    "the curve shown would deliver it. The marker on the graph shows where the pressure lies on the curve shown.");

// A free function has no tr(), so the class's context is named by hand.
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
    // Reached for a value outside the enumeration; the label is then empty.
    return QString();
}

// Returns the label it was given, so that a label can be created, named and stored in one
// expression.
QLabel* Named(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

// Builds the window from top to bottom, connects it once all its widgets exist, and then fills it
// by ShowRow. Widgets created without a parent get one from the layout they are added to.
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

    auto* feel = new QHBoxLayout;
    feel->addWidget(new QLabel(tr("Pressure shown:")));
    auto* asApplied = new QRadioButton(tr("As &applied"));
    asApplied->setObjectName(QStringLiteral("TesterAsApplied"));
    // Set before the group is connected, so this first choice does not call CurvesChanged while
    // later widgets are still missing.
    asApplied->setChecked(true);
    AsEdited = new QRadioButton(tr("As &edited"));
    AsEdited->setObjectName(QStringLiteral("TesterAsEdited"));
    auto* feelGroup = new QButtonGroup(this);
    feelGroup->addButton(asApplied);
    feelGroup->addButton(AsEdited);
    feel->addWidget(asApplied);
    feel->addWidget(AsEdited);
    feel->addStretch(1);
    layout->addLayout(feel);

    auto* buttons = new QHBoxLayout;
    Follow = new QCheckBox(tr("&Follow the pen: show the row of the tool end in use"));
    Follow->setObjectName(QStringLiteral("TesterFollow"));
    buttons->addWidget(Follow, 1);
    auto* clear = new QPushButton(tr("&Clear"));
    clear->setObjectName(QStringLiteral("TesterClear"));
    buttons->addWidget(clear);
    layout->addLayout(buttons);

    auto* fitting = new QGroupBox(tr("A curve fitted to your strokes"));
    auto* fitLayout = new QVBoxLayout(fitting);
    auto* recording = new QHBoxLayout;
    RecordButton = new QPushButton(tr("&Record"));
    RecordButton->setObjectName(QStringLiteral("TesterRecord"));
    RecordButton->setCheckable(true);
    // As wide as its longer text, so that the row keeps its place when it changes.
    RecordButton->setMinimumWidth(std::max(RecordButton->sizeHint().width(), [&] {
        QPushButton longer(tr("Stop &recording"));
        longer.setFont(RecordButton->font());
        return longer.sizeHint().width();
    }()));
    recording->addWidget(RecordButton);
    SaveButton = new QPushButton(tr("&Save recording..."));
    SaveButton->setObjectName(QStringLiteral("TesterSaveRecording"));
    // Stays disabled until a finished recording holds pen strokes.
    SaveButton->setEnabled(false);
    recording->addWidget(SaveButton);
    auto* openButton = new QPushButton(tr("&Open recording..."));
    openButton->setObjectName(QStringLiteral("TesterOpenRecording"));
    recording->addWidget(openButton);
    recording->addStretch(1);
    fitLayout->addLayout(recording);
    // Below the buttons, wrapped: a long text (a file's path) does not widen the window.
    Recorded = Named(new QLabel, "TesterRecorded");
    Recorded->setWordWrap(true);
    Recorded->setMinimumHeight(Recorded->fontMetrics().lineSpacing());
    fitLayout->addWidget(Recorded);
    Proposal = new TProposalPanel;
    Proposal->setObjectName(QStringLiteral("TesterProposal"));
    fitLayout->addWidget(Proposal);
    layout->addWidget(fitting);

    // Switching the choice toggles both buttons and so can call CurvesChanged twice. It works from
    // the state of AsEdited alone, which is already right at the first call.
    connect(feelGroup, &QButtonGroup::buttonToggled, this, [this] { CurvesChanged(); });
    connect(RecordButton, &QPushButton::toggled, this, &TPressureTester::Record);
    connect(SaveButton, &QPushButton::clicked, this, &TPressureTester::SaveRecording);
    connect(openButton, &QPushButton::clicked, this, &TPressureTester::OpenRecording);
    // While the window is hidden the graph shows no proposal, so changes are held back here;
    // showEvent sends the current one when the window returns.
    connect(Proposal, &TProposalPanel::ProposalChanged, this, [this](const std::optional<Pen>& pen) {
        if (isVisible())
            emit ProposalShown(pen);
    });
    // The panel just asks for its curve to be used; the change to the pen is made here, through
    // the document.
    connect(Proposal, &TProposalPanel::UseCurve, this, [this](const Pen& pen) {
        if (Doc->ShownPenValues())
            Doc->SetCurve(Doc->ShownPen(), pen, tr("use fitted curve"));
    });

    connect(Pad, &TPressurePad::Touched, this, &TPressureTester::Touched);
    connect(Pad, &TPressurePad::Lifted, this, &TPressureTester::Lifted);
    // Resets the drawing and the peak. The recording and the proposal made from it stay.
    connect(clear, &QPushButton::clicked, this, [this] {
        Pad->Clear();
        Peak = 0;
        Bar->SetPeak(0);
        PeakLabel->setText(QStringLiteral("-"));
    });
    connect(Doc, &TPenDocument::ShownPenChanged, this, &TPressureTester::ShowRow);
    // Another file, or the same read again: the curve the recording was made through may be gone.
    // (The shown pen follows each load, and ShowRow with it.)
    connect(Doc, &TPenDocument::Loaded, this, [this] { RecordButton->setChecked(false); });
    connect(Doc, &TPenDocument::PensChanged, this, [this](const QList<int>& indices) {
        if (indices.contains(Doc->ShownPen()))
            CurvesChanged();
    });
    // Apply and Save change the curve the driver has.
    connect(Doc, &TPenDocument::ModifiedChanged, this, &TPressureTester::CurvesChanged);
    // Needs all the widgets above, and comes before the window is sized so that the row's text
    // counts. The window is not visible yet, so no proposal is passed on from here.
    ShowRow();
    // As large as its contents ask for, and never larger than the screen.
    FitOnScreen(this);
    CloseOnEscape(this);
}

// A negative resolution counts as none, so callers have to test for 0 alone before they scale.
int32_t TPressureTester::Resolution() const
{
    const Pen* shown = Doc->ShownPenValues();
    return shown ? std::max(0, shown->PressureResolution) : 0;
}

// Looks up the shown pen's index among the saved pens. A pen with no entry there has no applied
// curve: "As edited" then changes nothing and a recording does not start.
std::optional<Pen> TPressureTester::AppliedPen() const
{
    const int32_t shown = Doc->ShownPen();
    if (!Doc->ShownPenValues() || shown < 0 || shown >= Doc->SavedPens().size())
        return std::nullopt;
    return Doc->SavedPens().at(shown);
}

void TPressureTester::ShowRow()
{
    const QString row = Doc->ShownRowText();
    Row->setText(row.isEmpty() ? tr("No pen is shown.") : tr("Shown: %1").arg(row));
    const int32_t res = Resolution();
    // With no resolution the bar still gets a range of 1 rather than an empty one.
    Bar->SetMaximum(res > 0 ? res : 1);
    // Gives the new pen to the panel before Propose delivers a fit, because the panel combines the
    // two as soon as the fit arrives.
    CurvesChanged();
    // A proposal is made for the shown pen's tool end and resolution.
    if (!Recorder.IsRunning())
        Propose();
}

// Rebuilds what depends on the applied and the edited curve: the swap, the pad's feel, the panel's
// pen and the current reading.
void TPressureTester::CurvesChanged()
{
    const std::optional<Pen> applied = AppliedPen();
    Swap.reset();
    // An applied pen implies that a pen is shown, so the shown values can be dereferenced here.
    if (AsEdited->isChecked() && applied)
        Swap = std::make_shared<const TCurveSwap>(*applied, *Doc->ShownPenValues());
    // The pad draws every stroke again as the pressure it now shows.
    if (Swap)
        Pad->SetFeel([swap = Swap](double received) { return swap->Edited(received); });
    else
        Pad->SetFeel({});
    const Pen* shown = Doc->ShownPenValues();
    Proposal->SetShownPen(shown ? std::optional<Pen>(*shown) : std::nullopt);
    // While the pen is down, what it presses now is shown the new way at once.
    if (Touching)
        ShowPressure(false);
}

// Follows the button's checked state, whether the user or the code changed it.
void TPressureTester::Record(bool on)
{
    const std::optional<Pen> applied = AppliedPen();
    if (on && !applied) {
        // Unchecking emits toggled again, so the stopping half below runs in a nested call before
        // this one returns.
        RecordButton->setChecked(false);
        return;
    }
    if (on) {
        // The applied pen goes with the recording, since its strokes arrive through that curve and
        // a fit has to know it.
        Recorder.Start(*applied);
        // From here on Source has to return the new recording, not the file opened before.
        Opened.reset();
        Clock.start();
        RecordButton->setText(tr("Stop &recording"));
        Recorded->setText(tr("Draw a few ordinary strokes."));
        SaveButton->setEnabled(false);
        // An empty text clears the old proposal without giving a reason.
        Proposal->SetFit(QString());
        return;
    }
    // Stopped before the proposal is made, so that Propose works on a finished recording.
    Recorder.Stop();
    RecordButton->setText(tr("&Record"));
    // The mouse draws on the pad, at full pressure, but only the pen's strokes are recorded.
    Recorded->setText(Recorder.IsEmpty() ? tr("Strokes drawn with a mouse have no pressure; draw with the pen")
                                         : tr("Strokes recorded: %1").arg(Recorder.Strokes()));
    SaveButton->setEnabled(!Recorder.IsEmpty());
    Propose();
}

// The pointer leads into a member and holds until that recording is replaced, so callers use it at
// once and do not store it.
const TPressureRecording* TPressureTester::Source() const
{
    if (Opened)
        return &*Opened;
    return Recorder.IsEmpty() ? nullptr : &Recorder.Recording();
}

void TPressureTester::Propose()
{
    const Pen* shown = Doc->ShownPenValues();
    const TPressureRecording* source = Source();
    if (!source || !shown) {
        Proposal->SetFit(QString());
        return;
    }
    // The result is either a proposal or the reason there is none; SetFit takes both.
    Proposal->SetFit(FitCurve(*source, IsEraserEnd(*shown), shown->PressureResolution));
}

void TPressureTester::OpenRecording()
{
    const std::optional<QString> path =
        ChooseFileToOpen(this, "OpenRecordingDialog", tr("Open recording"),
                         tr("Stylarix recordings (*%1)").arg(QLatin1String(RecordingFileSuffix)), LastFolder);
    // Cancelling leaves the recording and the proposal as they were.
    if (!path)
        return;
    const QString shown = QDir::toNativeSeparators(*path);
    const std::variant<QByteArray, QString> bytes = ReadRecordingBytes(*path);
    // Reading the file and parsing it can each fail with a text. Both end up in this one variant,
    // so a single message below serves for either.
    std::variant<TPressureRecording, QString> read = QString();
    if (const auto* why = std::get_if<QString>(&bytes))
        read = *why;
    else
        read = ReadRecording(std::get<QByteArray>(bytes));
    if (const auto* why = std::get_if<QString>(&read)) {
        ShowMessage(tr("Unable to open the recording %1:\r\n\r\n%2").arg(shown, *why));
        return;
    }
    // Done after the file has been read successfully, so a bad file does not end a running
    // recording. It has to precede the lines below: stopping sets the label, the save button and a
    // proposal of its own, which they then replace.
    RecordButton->setChecked(false);
    Opened = std::move(std::get<TPressureRecording>(read));
    // What is shown and proposed is now the file's; a save would only write it again.
    SaveButton->setEnabled(false);
    // Samples carry their stroke's number, so distinct numbers are counted: samples of strokes 0,
    // 0, 1, 2, 2 make three strokes.
    QSet<int32_t> strokes;
    for (const TPressureSample& sample : Opened->Samples)
        strokes.insert(sample.Stroke);
    Recorded->setText(tr("Strokes read from %1: %2").arg(shown).arg(strokes.size()));
    Propose();
}

// Writes the recording made in this window, not one opened from a file.
void TPressureTester::SaveRecording()
{
    if (Recorder.IsEmpty())
        return;
    const std::optional<TSaveTarget> target =
        ChooseSaveTarget(this, "SaveRecordingDialog",
                         {tr("Save recording"), tr("Stylarix recordings (*%1)").arg(QLatin1String(RecordingFileSuffix)),
                          QLatin1String(RecordingFileSuffix), tr("strokes") + QLatin1String(RecordingFileSuffix),
                          tr("The recording was not saved to %1: %2."),
                          tr("%1 already exists.\r\n\r\nReplace it with this recording?")},
                         Doc->FileName(), LastFolder);
    if (!target)
        return;
    const QString shown = QDir::toNativeSeparators(target->Path);
    // A failed write arrives as an exception. The recording stays in memory, so the user can save
    // it again elsewhere.
    try {
        WriteCurveFile(target->Path, RecordingFileText(Recorder.Recording()), target->Exists);
    } catch (const std::exception& e) {
        ShowMessage(tr("Unable to save the recording to %1:\r\n\r\n%2").arg(shown, QString::fromUtf8(e.what())));
        return;
    }
    Recorded->setText(tr("Strokes recorded: %1, saved to %2").arg(Recorder.Strokes()).arg(shown));
}

void TPressureTester::Touched(TPressurePad::Tool tool, double pressure, bool first)
{
    // Done at the start of a stroke, so the row does not change in the middle of one, and before
    // the reading, which then uses the new row's resolution. A mouse has no tool end to follow.
    if (first && Follow->isChecked() && tool != TPressurePad::Tool::Mouse)
        Doc->ShowToolEnd(tool == TPressurePad::Tool::Eraser);
    if (Recorder.IsRunning() && tool != TPressurePad::Tool::Mouse) {
        // Nanoseconds become milliseconds: 12,500,000 ns is stored as 12.5. The pressure is the
        // one received, so "As edited" does not alter a recording.
        Recorder.Add(double(Clock.nsecsElapsed()) / 1e6, pressure, tool == TPressurePad::Tool::Eraser, first);
        Recorded->setText(tr("Recording: %1 strokes").arg(Recorder.Strokes()));
    }
    // Kept as received, so that CurvesChanged can convert it again through another curve.
    Touching = {tool, pressure};
    ShowPressure(first);
}

// Touching must be set: Touched sets it just before the call, and CurvesChanged tests it.
void TPressureTester::ShowPressure(bool first)
{
    const auto [tool, received] = *Touching;
    // The mouse's pressure is shown as received, since no pen curve applies to it.
    const double pressure = tool == TPressurePad::Tool::Mouse ? received : Pad->Felt(received);
    const int32_t res = Resolution();
    ToolLabel->setText(ToolName(tool));
    // Without a scale just a percentage can be given, 0.5 as 50 %; peak, bar and marker stay as
    // they are.
    if (res <= 0) {
        Value->setText(tr("%1 % (no pen shown)").arg(std::lround(pressure * 100.0)));
        return;
    }
    // Rounds to the nearest unit, halves to the even one by default: 0.5 of 1023 is 511.5 and
    // gives 512, 0.5 of 1021 is 510.5 and gives 510.
    const int32_t value = int32_t(std::nearbyint(pressure * res));
    // Values of 300, 700 and 500 in one stroke leave a peak of 700; the next stroke starts from
    // its own first value.
    Peak = first ? value : std::max(Peak, value);
    Value->setText(tr("%1 of %2").arg(value).arg(res));
    PeakLabel->setText(QString::number(Peak));
    // Set again with each reading, in case the shown pen's resolution has changed since ShowRow.
    Bar->SetMaximum(res);
    Bar->SetValue(value);
    Bar->SetPeak(Peak);
    emit PressureMarked(value);
}

// The tool and the peak stay on display until the next stroke. With Touching empty, a changed
// curve no longer updates the reading.
void TPressureTester::Lifted()
{
    Touching.reset();
    Value->setText(tr("0 (lifted)"));
    Bar->SetValue(0);
    emit PressureMarked(-1);
}

void TPressureTester::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up on proposals that changed while the window was hidden.
    emit ProposalShown(Proposal->ProposedPen());
}

void TPressureTester::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Takes the marker and the proposed curve off the graph. The panel keeps its proposal for the
    // next showEvent.
    emit PressureMarked(-1);
    emit ProposalShown(std::nullopt);
}
