// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

#include "utilities/equipment_figures.h"

// What the hardware and disk inquiry window asks of the system. LinuxSystemFacts
// answers from /proc, /sys, the mounted file systems and the screen; tests
// derive from it and replace the answers that depend on the machine.
class SystemFacts {
public:
    virtual ~SystemFacts() = default;

    virtual HardwareFacts Hardware() = 0;
    // The mounted file systems as drives, in letter order: "A:" and "B:" are
    // the floppy drives, "C:" the root file system, then the others.
    virtual QList<DriveEntry> Drives() = 0;
    // The drive of the current directory.
    virtual QChar DefaultDrive() = 0;
    virtual std::variant<DriveStatistics, QueryError> Statistics(const DriveEntry& drive) = 0;

    // A directory's entries without "." and "..".
    virtual std::variant<QList<DirectoryEntry>, QueryError> ReadDirectory(const QString& path) = 0;
    struct Tree {
        QStringList directories; // the start first
        bool limitReached = false;
    };
    // The start directory and those below it, at most limit of them.
    virtual std::variant<Tree, QueryError> ReadTree(const QString& start, int limit) = 0;
    // The files below root, on root's file system, whose names match the
    // pattern; at most limit. progress is called now and then so windows can
    // repaint.
    virtual std::variant<SearchResult, QueryError>
    Search(const QString& root, const QString& pattern, int limit,
           const std::function<void()>& progress) = 0;

    virtual EnvironmentFacts Environment() = 0;
};

class LinuxSystemFacts : public SystemFacts {
public:
    HardwareFacts Hardware() override;
    QList<DriveEntry> Drives() override;
    QChar DefaultDrive() override;
    std::variant<DriveStatistics, QueryError> Statistics(const DriveEntry& drive) override;
    std::variant<QList<DirectoryEntry>, QueryError> ReadDirectory(const QString& path) override;
    std::variant<Tree, QueryError> ReadTree(const QString& start, int limit) override;
    std::variant<SearchResult, QueryError> Search(const QString& root, const QString& pattern,
                                                  int limit,
                                                  const std::function<void()>& progress) override;
    EnvironmentFacts Environment() override;
};

// The drive of a path among drives: the one with the longest mount point
// that holds it; the first drive when none does.
QChar DriveLetterOfPath(const QString& path, const QList<DriveEntry>& drives);
