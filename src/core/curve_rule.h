#pragma once
// What a pen's eight curve values must keep, whatever changes them: each value within
// 0..PressureResolution, and the lower pressure threshold not above the upper one. Nothing more:
// a curve that runs downhill is the driver's own business, and files it writes hold such curves.

#include "tt_typedef.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>

// One way the values break the rule.
struct TCurveBreak {
    enum Kind { OutOfRange, Crossed };
    Kind What = OutOfRange;
    QList<int> Fields; // indices into CurveFields of the values involved
    QString Why;       // for a person: the values, by name, and what is wrong with them
};

// Which of the eight values (indices into CurveFields) an edit set.
using TCurveFieldSet = std::bitset<8>;

// Every break of pen's values, in record order of the first value involved; empty when they keep
// the rule. names, when given, are eight words to call the values by (the editor's own labels);
// otherwise they are the names the file and the command line use.
QList<TCurveBreak> CurveRuleBreaks(const Pen& pen, const QStringList& names = {});

inline bool KeepsCurveRule(const Pen& pen)
{
    return CurveRuleBreaks(pen).isEmpty();
}

// The breaks that involve a value the edit set: those are the edit's to answer for. The others
// were there before it and are only worth a note.
QList<TCurveBreak> BreaksTouching(const QList<TCurveBreak>& breaks, TCurveFieldSet edited);
QList<TCurveBreak> BreaksNotTouching(const QList<TCurveBreak>& breaks, TCurveFieldSet edited);

// Which of the eight values differ between two pens.
TCurveFieldSet ChangedCurveFields(const Pen& before, const Pen& after);

// The breaks an edit that turns before into after answers for: those of after that involve a
// value it changed. The window's document and every command of the command line refuse an edit
// by these alone, so that both say the same of the same file: a break the pen already held in
// values the edit left as they were stays the file's, and blocks nothing.
QList<TCurveBreak> EditBreaks(const Pen& before, const Pen& after);

// The reasons, one after the other.
QString CurveBreakText(const QList<TCurveBreak>& breaks, const QString& separator = QStringLiteral("; "));
