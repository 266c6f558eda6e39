// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What became of a file operation, for the code that must act on it; the
// text says it to the user.
enum class FileCode {
    Ok,
    // Nothing was changed (or what was changed has been put back).
    Failed,
    // The new content has replaced the old file, but making that durable
    // failed (the folder could not be synced, the file not opened again).
    NotDurable,
    // Refused because another program replaced or changed the file since it
    // was read: nothing was written.
    ChangedOutside,
    // Stopped on request before anything was written.
    Cancelled,
};

// The outcome of a file operation: ok, or the reason in words a user can
// read together with its code. Every result must be looked at: a failure
// dropped on the floor is a save the user believes happened.
struct [[nodiscard]] FileResult {
    bool ok = true;
    FileCode code = FileCode::Ok;
    QString error;
    // A failed save whose new content has replaced the old file all the same
    // (only making that durable failed): whoever holds the old file open
    // must open it again.
    bool newContentInPlace = false;
    // A write refused because another program replaced or changed the file
    // since it was read: nothing was written, and the file must be read
    // again (and shown again) before anything is written to it.
    bool changedOutside = false;

    static FileResult success() { return {}; }
    static FileResult failure(const QString& reason, FileCode code = FileCode::Failed) {
        FileResult result;
        result.ok = false;
        result.code = code;
        result.error = reason;
        result.newContentInPlace = code == FileCode::NotDurable;
        result.changedOutside = code == FileCode::ChangedOutside;
        return result;
    }
    explicit operator bool() const { return ok; }
};
