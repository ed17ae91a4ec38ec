#pragma once
// The styluses a Linux desktop keeps pressure curves for, as the document's pens: each stylus a
// tablet with one application row and a tip and an eraser pen (resolution DesktopResolution; a
// desktop that keeps one curve for both ends, a tip pen only). An
// end left unedited goes back with the desktop's own numbers; a write sends only the ends that
// changed, after their values as the desktop kept them are saved in a desktop backup.

#include "desktop_backup.h"
#include "desktop_source.h"
#include "direct_handler.h"

#include <QHash>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class TDesktopHandler final : public TDirectHandler {
public:
    // Saves the values as kept before a write: the backup's name, or throws saying why.
    using TBackupWriter = std::function<QString(const QList<TDesktopKept>&)>;

    // Reads the styluses at once; valid when at least one source holds one. The one application
    // row is named applicationName: a desktop keeps one curve for every program.
    TDesktopHandler(std::vector<std::unique_ptr<TDesktopSource>> sources, const QString& applicationName,
                    TBackupWriter backup = WriteDesktopBackup);

    void Save() override;
    void SaveToFile(const QString& fileName) override;
    void Reload() override;
    void LoadFromFile(const QString& fileName) override;
    void SetPens(const APen& pens) override;
    QString UpdateRefusal() const override;
    bool UpdateChangesFile() const override;
    APen WrittenPens() const override;
    // The edited ends whose values another program changed on the desktop since they were read or
    // written here; a write refuses them unless told to write over them.
    QStringList ConflictingPens(const APen& pens) override;
    void SetOverwriteConflicts(bool on) override { Overwrite = on; }

    QString ReadProblem() const override { return Problem; }
    QStringList Differences(const APen& pens) const override;
    TWrite WriteDirect(const APen& pens, const std::function<bool(const QString&)>& withoutBackup) override;
    bool KeepsThresholds(int32_t pen) const override;

    // Where the pen goes: the stylus's target and end; false for no pen of the desktop's.
    bool PlaceOf(int32_t pen, QString& target, TStylusEnd& end) const;
    // The sources the styluses came from, for a restore of a desktop backup.
    const std::vector<std::unique_ptr<TDesktopSource>>& Sources() const { return Places; }

private:
    using TOrigin = std::variant<TDesktopOrigin<TGnomeCurve>, TDesktopOrigin<TKdeCurve>>;
    // One end of a stylus: where it goes and the desktop curves its pen's values stood for: the
    // one read, then each written, so that an undo back to any of them sends its own numbers.
    struct TEnd {
        TDesktopSource* Source = nullptr;
        QString Target;
        TStylusEnd End = TStylusEnd::Tip;
        QList<TOrigin> Origins; // never empty; the latest last
        bool Gnome() const { return std::holds_alternative<TDesktopOrigin<TGnomeCurve>>(Origins.first()); }
        void Remember(const TDesktopCurve& curve, const Pen& made);
    };
    // The desktop curve nearest a pen for the end, and its largest difference.
    static std::pair<TDesktopCurve, double> Nearest(const TEnd& end, const Pen& pen);
    // The styluses as the desktop keeps them now, by target.
    QHash<QString, TDesktopStylus> Now() const;
    // Of the ends pens changed, those the desktop holds otherwise than as last read or written here.
    QStringList ChangedElsewhere(const APen& pens, const QHash<QString, TDesktopStylus>& now) const;
    void Read();

    std::vector<std::unique_ptr<TDesktopSource>> Places;
    TBackupWriter Backup;
    QList<TEnd> Ends; // one per pen, in pen order
    APen Written;     // the pens as last read or written
    QString Problem;
    QString Refusal;
    bool Overwrite = false;
};
