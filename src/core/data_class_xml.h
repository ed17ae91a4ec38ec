#pragma once
// The driver's XML preference file.

#include "data_class.h"
#include "file_stamp.h"

#include <memory>

namespace pugi {
class xml_document;
}

class TXMLHandler : public TFileHandler {
public:
    explicit TXMLHandler(const QString& fileName); // reads the file at once
    ~TXMLHandler() override;

    void Save() override;
    void SaveToFile(const QString& fileName) override;
    void Reload() override;
    void LoadFromFile(const QString& fileName) override;
    void SetPens(const APen& pens) override;

    // Why the last read found no usable file, in a sentence; empty after a good read.
    QString ReadProblem() const;

    // The file as this handler last read or wrote it, and whether the file on disk differs now.
    TFileStamp LastStamp() const;
    bool ChangedOnDisk() const override;

protected:
    void WriteBackup(const QString& backupName) override;

private:
    bool LoadDocument();
    // Reads FileName. With keepUnchanged, a file byte for byte as last read or written keeps the
    // tree in memory instead of being parsed again; returns whether it did.
    bool ReadDocument(bool keepUnchanged = false);
    void WriteDocument(const QString& fileName);

    std::unique_ptr<pugi::xml_document> Document; // empty when the last read could not parse
    // Set when SetPens failed: the tree may hold some new values and some old ones, and is
    // not written until the next read replaces it.
    bool IncompleteUpdate = false;
    QString UpdateProblem; // why, when known
    QString Problem;
    TFileStamp Stamp;
    // Where each pen's values stand in the tree, as the last walk found them: a tree kept as it
    // was takes new values without another walk.
    struct Places;
    std::unique_ptr<Places> PenPlaces;
};
