#pragma once
// What the user edits, apart from the windows that show it: the loaded preference file, its pens,
// the pens as last read or written, the undo stack and the pen shown. Every change of curve
// values is one method here and one undo step; windows call these and listen to the signals.

#include "app_rows.h"
#include "tt_typedef.h"

#include <QList>
#include <QObject>
#include <memory>
#include <utility>

class QUndoStack;
class TFileHandler;
struct CurveShape;
struct TCurveFile;

// What "copy to all applications" did.
struct TCopyToAll {
    bool Done = false; // false: refused or nothing shown; nothing changed
    int Changed = 0;   // pens whose curve changed
    int Clamped = 0;   // of them, those that took values clamped to a smaller range
    QString Tool;      // the tool end's name
};

class TPenDocument : public QObject {
    Q_OBJECT
public:
    explicit TPenDocument(QObject* parent = nullptr);
    ~TPenDocument() override;

    // Loading. The document is empty (no pens, no file) unless Load read a usable file.
    enum class TLoad { Loaded, Missing, Invalid };
    TLoad Load(const QString& fileName);
    // Takes a handler made elsewhere (a place other than a driver file), under the name the
    // window shows for it: Loaded, or Invalid when it read nothing usable.
    TLoad Open(std::unique_ptr<TFileHandler> handler, const QString& name);
    // Whether the pens are kept by something other than a driver file (direct_handler.h).
    bool IsDirect() const;
    void Clear(const QString& fileName = QString()); // empty; the name kept for what the status says
    bool IsValid() const;
    QString FileName() const { return Name; }
    TFileHandler* File() const { return Handler.get(); }
    QString ReadProblem() const; // the reader's words when Load or Open said Invalid
    // Whether the place keeps the pen's thresholds; where it does not they stay at their ends.
    bool KeepsThresholds(int32_t index) const;

    // The pens as edited, and as the file held them when last read or written.
    const APen& Pens() const { return CurrentPens; }
    const APen& SavedPens() const { return Saved; }
    ATabletInfo Tablets() const;
    AAppInfo Apps() const;
    // Whether the pens differ from the file's, by value: a point dragged away and back is none.
    bool IsModified() const;
    QUndoStack* UndoStack() const { return Stack; }
    // The file holds pens now: nothing is unsaved, and undoing back to here marks none.
    void MarkWritten(const APen& pens);

    // The pen shown, and its tablet (an index into Tablets()); -1 with none.
    int32_t ShownTablet() const { return TabletShown; }
    int32_t ShownPen() const { return PenShown; }
    const Pen* ShownPenValues() const; // nullptr with none
    const QList<TAppRow>& ShownTabletRows() const { return Rows; }
    int ShownRow() const; // index into ShownTabletRows(), -1 with none
    QString ShownRowText() const; // "Profile (Tip)", or nothing
    void ShowTablet(int32_t tablet); // and its first row
    void ShowRow(int row);           // of the shown tablet
    void ShowPen(int32_t index);     // with its tablet, as a person would choose them
    // Shows the eraser (or tip) end of the shown application; false when it has none.
    bool ShowToolEnd(bool eraser);

    // Edits. Each is one undo step, checked by the rule for curve values first: a refusal says
    // why (through ShowMessage) and changes nothing. False: refused. Only the eight curve values
    // of the pens given are taken.
    // run: a held key's presses share a number other than 0, and their steps on the same pen
    // merge into one.
    bool SetCurve(int32_t index, const Pen& values, const QString& what, int run = 0);
    bool SetCurves(const APen& pens, const QList<int>& touched, const QString& what, const QString& refusedAs);
    // A view dragging the shown pen holds it: meanwhile no other pen is shown and no edit is
    // taken. The drag hands its curve over (SetCurve) once it has let go.
    void HoldShownPen(bool held);
    bool IsHeld() const { return Held; }
    bool PasteCurve(const Pen& copied);
    TCopyToAll CopyToAllApplications();
    bool ApplyShape(const CurveShape& shape);
    // A curve from a file or the clipboard, fitted to the shown pen's resolution; from names the
    // source in a refusal.
    bool TakeCurve(const TCurveFile& curve, const QString& what, const QString& from);
    // Undo's and redo's way back in: values as they were, no rule checked (they were accepted once).
    void PutValues(const QList<std::pair<int32_t, Pen>>& values, int32_t shown);

signals:
    void Loaded();                          // read (again), or emptied
    void PensChanged(const QList<int>& indices);
    void ShownPenChanged(int32_t index);    // also when another tablet is shown
    void ModifiedChanged(bool modified);
    void Written();                         // the file holds the pens now (MarkWritten)

private:
    // The document becomes handler's (none: empty), with a history of its own.
    void Take(std::unique_ptr<TFileHandler> handler, const QString& fileName);
    using TCurves = QList<std::pair<int32_t, Pen>>;
    bool Change(TCurves curves, const QString& what, const QString& refusedAs, int run = 0);
    bool KeepsRule(const TCurves& curves, const QString& what) const;
    void TellModified();

    std::unique_ptr<TFileHandler> Handler;
    QString Name;
    APen CurrentPens;
    APen Saved;
    bool Held = false;
    bool WasModified = false;
    QUndoStack* Stack = nullptr;
    int32_t TabletShown = -1;
    int32_t PenShown = -1;
    QList<TAppRow> Rows; // of the shown tablet: edits never change which pens a tablet has
};
