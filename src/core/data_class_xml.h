#pragma once
// The driver's XML preference file.
//
// The file is kept as the bytes it was read as. A write puts only the values that the edit
// changed into them, each at its own place, and leaves every other byte as it was: layout,
// quoting, comments and encoding (a UTF-16 file is edited through a UTF-8 copy and written back
// in UTF-16).

#include "data_class.h"

#include <QByteArray>

#include <memory>
#include <optional>

class TXMLHandler : public TFileHandler {
public:
    explicit TXMLHandler(const QString& fileName); // reads the file at once
    ~TXMLHandler() override;

    void Save() override;
    void SaveToFile(const QString& fileName) override;
    void Reload() override;
    void LoadFromFile(const QString& fileName) override;
    // Puts into the file as it is on disk now the values that pens changed against the pens this
    // handler last read or wrote; values another program changed on disk meanwhile stay as they
    // are. Where both changed one value otherwise, nothing is placed and the write is refused,
    // naming the pens (unless told to overwrite them).
    void SetPens(const APen& pens) override;

    QString UpdateRefusal() const override;
    bool UpdateChangesFile() const override;
    QStringList ConflictingPens(const APen& pens) override;
    void SetOverwriteConflicts(bool on) override;

    // Why the last read found no usable file, in a sentence; empty after a good read.
    QString ReadProblem() const;

    APen WrittenPens() const override;

    struct Content;

protected:
    void WriteBackup(const QString& backupName) override;

private:
    bool LoadDocument();
    void WriteDocument(const QString& fileName);
    // Before the new file replaces the handler's own: what the file is now (the backup's copy of
    // it, or a read of its own), and whether that is still what the new values were placed into
    // (throws when not).
    std::optional<TSeenFile> SeeOwnFile() const;
    void LastLook(const std::optional<TSeenFile>& seen) const;
    // The file on disk now: the content held when the disk still has it, else read afresh.
    std::shared_ptr<Content> OnDisk() const;
    struct Merge;
    Merge MergeWith(const APen& pens, const Content& disk, bool overwrite) const;

    // The file's bytes as last read, or as the last SetPens made them; none when the last read
    // could not open or parse the file.
    std::shared_ptr<Content> Document;
    // The file on disk that Document was made from: what it was read or written as.
    std::shared_ptr<Content> Source;
    // The values the edit is measured against: as last read or written by this handler.
    APen Base;
    // Document holds another file's content (LoadFromFile), not one drawn from FileName.
    bool Imported = false;
    // Document differs from the file on disk it was made from (SetPens placed a value).
    bool Changes = false;
    bool OverwriteConflicts = false;
    // Set when SetPens failed: nothing is written until the next read or SetPens.
    bool IncompleteUpdate = false;
    QString UpdateProblem; // why, when known
    QString Problem;
};
