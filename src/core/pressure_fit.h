#pragma once
// A curve proposed from a recording of the user's strokes: each received value is turned back
// through the applied curve into the force the pen measured, and the new curve is laid over the
// forces the hand actually uses. The README says how each value is chosen.

#include "pressure_recording.h"
#include "tt_typedef.h"

#include <QString>

#include <array>
#include <variant>

inline const QString SharperFitNote = QStringLiteral("Apply the Linear shape and record again for a sharper fit");

// What the recording showed of the hand, as fractions of the full force.
struct THandForces {
    double Onset = 0;   // where strokes begin (a low percentile of the strokes' first forces)
    double Typical = 0; // the median force of every sample with output
    double Comfort = 0; // a high percentile of the strokes' peaks
    int Samples = 0;        // with output, of the tool end fitted
    int UnknownSamples = 0; // among them, those whose force the applied curve hides
    int Strokes = 0;
    int UnknownOnsets = 0;  // strokes that may have begun in a part the curve hides
    int UnknownPeaks = 0;   // strokes whose peak lies in a part the curve hides
};

// The eight values proposed, in the target pen's resolution: the thresholds where strokes begin
// and where the hand is comfortably at its strongest, the end points on them, and the middle
// point on the diagonal between (0, upper) and (resolution, lower), where the hand's typical force
// gives half output. Lighter and Firmer step the middle point along that diagonal.
class TCurveProposal {
public:
    TCurveProposal(const THandForces& hand, int32_t resolution);

    int32_t Resolution() const { return Res; }
    const THandForces& Hand() const { return Forces; }
    // SharperFitNote when too much of the hand lay where the applied curve hides the force.
    QString Note() const;

    // The eight values in the order of CurveFields.
    std::array<int32_t, 8> Values() const;
    // pen with the proposed values (its resolution must be the proposal's).
    void ApplyTo(Pen& pen) const;

    // Less force for the same output, or more: one step of the middle point each.
    bool CanLighter() const { return Bend < Res; }
    bool CanFirmer() const { return Bend > 0; }
    void Lighter();
    void Firmer();
    int32_t Step() const;

private:
    Pen Curve(int32_t bend) const;

    THandForces Forces;
    int32_t Res = 0;
    int32_t Lower = 0, Upper = 0;
    int32_t Bend = 0; // the middle point's X: 0 is firmest, Res lightest
};

// The hand's forces in the recording's samples of one tool end, or why there are none to fit.
std::variant<THandForces, QString> MeasureHand(const TPressureRecording& recording, bool eraser);

// The proposal for a pen of the given resolution, or why none can be made.
std::variant<TCurveProposal, QString> FitCurve(const TPressureRecording& recording, bool eraser, int32_t resolution);
