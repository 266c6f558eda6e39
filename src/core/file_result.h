#pragma once

#include <QString>

// The outcome of a file operation: ok, or the reason in words a user can read.
struct FileResult {
    bool ok = true;
    QString error;

    static FileResult success() { return {}; }
    static FileResult failure(const QString& reason) { return {false, reason}; }
    explicit operator bool() const { return ok; }
};
