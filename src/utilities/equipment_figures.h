// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

#include "core/message.h"

// The hardware and disk inquiry window's reports: what the system query layer
// found, laid out as the lines of the report list. The queries themselves
// live in platform/system_facts.h; everything here works on plain facts.

// A fact of the equipment list that is either present without a type (< 0),
// present with a type number (> 0) or missing (0).
struct HardwareFacts {
    int processorType = 0;  // 386, 486, 686 ...: the report prefixes "80"
    qint64 speedFigure = 0; // about 98 per MHz
    int dosVersion = 0;     // major * 100 + minor
    QString biosDate;       // empty when unknown
    int coprocessor = 0;    // < 0 responding, > 0 listed but silent, 0 none
    bool mouse = false;
    int hardDrive1 = 0;
    int hardDrive2 = 0;
    int diskette1 = 0; // diskette types 1 to 4 (360K, 1.2M, 720K, 1.44M)
    int diskette2 = 0;
    int serialPorts = 0;
    int parallelPorts = 0;
    bool ps2Bus = false;
    qint64 baseMemoryKB = 0;
    qint64 extraMemoryKB = 0;
    int displayWidth = 0;
    int displayHeight = 0;
    int displayMode = 0;
    qint64 videoMemoryKB = 0; // 0: the line is left out
};

QStringList HardwareReportLines(const HardwareFacts& facts);
// "  ( 1.4M  3 1/2 inch )" for type 4; empty for a type outside 1 to 4.
QString DisketteSizeText(int type);

// A mounted file system shown as a drive: its letter and where it is mounted.
struct DriveEntry {
    QChar letter;
    QString mountPoint;
};
// The text of a drive in the drive list: "C: /home".
QString DriveListText(const DriveEntry& drive);
// The drive a drive list text or "X:" names; nothing for an unknown letter.
std::optional<DriveEntry> DriveOfText(const QString& text, const QList<DriveEntry>& drives);

// A failed query: the system's text for it, or only its number.
struct QueryError {
    int number = 0;
    QString text;
};
// "No medium found while reading drive info"; "Error # 5 ..." without a text.
QString ErrorMessageText(const QueryError& error, const QString& context);

struct DriveStatistics {
    QString volumeName;
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;
    qint64 dataSectors = 0;
    qint64 dataClusters = 0;
    int mediaId = 0;
    qint64 sectorSize = 0;
    qint64 clusterSize = 0;
};

QStringList DriveReportLines(QChar letter, const DriveStatistics& statistics, QChar defaultDrive);

struct DirectoryEntry {
    QString name;
    qint64 size = 0;
    QDateTime modified;
    bool directory = false;
    bool readOnly = false;
    bool hidden = false;
};

// The directory listing: a heading with the count, one line per entry and
// the total size of the files.
QStringList DirectoryListLines(const QString& directory, const QList<DirectoryEntry>& entries);
// The directory with one separator at its end: "/home/ann/".
QString WithTrailingSeparator(const QString& directory);

// At most this many directories are read into a tree, and this many files
// found by a search.
inline constexpr int TreeDirectoryLimit = 200;
inline constexpr int SearchMatchLimit = 1000;

// The tree's directories in the order read, the start directory first.
QStringList DirectoryTreeLines(const QString& start, const QStringList& directories);

struct SearchResult {
    QStringList files;
    bool stoppedEarly = false; // a folder could not be read
};
QStringList SearchResultLines(const QString& drive, const SearchResult& result);

// What a search text asks for: the drive ("C:", the default drive's when the
// text names none) and the file pattern behind it.
struct SearchRequest {
    QString drive;
    QString pattern;
};
SearchRequest SearchRequestOf(const QString& text, QChar defaultDrive);
// Whether a file name matches a pattern of "*" and "?", whatever the case.
bool NameMatchesPattern(const QString& name, const QString& pattern);

struct EnvironmentFacts {
    std::optional<QStringList> entries; // nothing when it cannot be read
    int systemVersion = 0;              // major * 100 + minor
    QString systemDirectory;
    QString librariesDirectory;
};
QStringList EnvironmentLines(const EnvironmentFacts& facts, const QDateTime& now);

// A path as the user types it: a drive-letter path ("C:\tallypt") is taken
// inside that drive's mount point, backslashes as separators; anything else
// stays as it is. Nothing for a letter no drive has.
std::optional<QString> ResolveDrivePath(const QString& text, const QList<DriveEntry>& drives);

// The window's texts and messages.
namespace EquipmentTexts {
inline const QString Caption = QStringLiteral("Tallyport - Hardware and Disk Inquiry / Status ");
inline const QString DirectoryInputTitle = QStringLiteral("Tallyport Directory Information");
inline const QString DirectoryInputDefault = QStringLiteral("C:\\tallypt");
inline const QString TreeInputTitle = QStringLiteral("Directory Tree");
inline const QString TreeInputDefault = QStringLiteral("C:\\");
inline const QString SearchInputTitle = QStringLiteral("Tallyport Disk Search");
inline const QString SearchInputDefault = QStringLiteral("*.W??");
inline const QString MessageTitle = QStringLiteral("Tallyport Hardware and Disk Inquiry");
} // namespace EquipmentTexts

QString DirectoryInputPrompt();
QString TreeInputPrompt();
QString SearchInputPrompt(QChar defaultDrive);

// A message of the window (an exclamation with OK).
Message EquipmentMessage(const QString& text);
Message InvalidDriveMessage();
Message DirectoryNotFoundMessage();
Message EmptyDirectoryMessage();
Message UnrecognizedPathMessage();
Message NoMatchingFilesMessage(const QString& drive);
Message NoEnvironmentMessage();
