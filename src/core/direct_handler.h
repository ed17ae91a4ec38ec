#pragma once
// Pens kept somewhere other than a driver file, such as a Linux desktop's own tablet settings:
// written straight through the handler, with no file lock, no driver services and no pauses. Such
// a place may keep fewer numbers than the pens have, so a write can only come near them.

#include "data_class.h"

#include <QStringList>

#include <functional>

class TDirectHandler : public TFileHandler {
public:
    using TFileHandler::TFileHandler;

    // How a direct write ended.
    struct TWrite {
        bool Unchanged = false; // the place held these values already: nothing was written
        QString Backup;         // what the values as kept before were saved in; empty: nothing saved
    };

    // Why the place could not be read; empty when it was.
    virtual QString ReadProblem() const = 0;
    // The pens whose values changed since the last read or write and would be kept further than
    // 1 % of the full output from them, one line each: the pen and its largest difference.
    virtual QStringList Differences(const APen& pens) const = 0;
    // Writes the pens that changed since the last read or write, the values as the place kept
    // them saved first. When they cannot be saved, withoutBackup is asked (with why) whether to
    // write all the same. Throws std::runtime_error saying why when nothing or not all was written.
    virtual TWrite WriteDirect(const APen& pens, const std::function<bool(const QString& reason)>& withoutBackup) = 0;
    // Whether the place keeps the pen's thresholds; where it does not, they stay at their ends.
    virtual bool KeepsThresholds(int32_t pen) const = 0;
};
