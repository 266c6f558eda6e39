#pragma once

#include <QString>

// The outcome of a file operation: ok, or the reason in words a user can read.
struct FileResult {
    bool ok = true;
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
    static FileResult failure(const QString& reason) {
        FileResult result;
        result.ok = false;
        result.error = reason;
        return result;
    }
    explicit operator bool() const { return ok; }
};
