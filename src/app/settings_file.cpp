// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "records/entry_helpers.h"
#include "records/file_fields.h"

namespace {

constexpr int BodyFontNameAt = 0, FontNameWidth = 30;
constexpr int BodyBoldAt = 30, BodyItalicAt = 32, BodyFontSizeAt = 34;
constexpr int TitleFontNameAt = 36;
constexpr int TitleBoldAt = 66, TitleItalicAt = 68, TitleFontSizeAt = 70;
constexpr int LinesPerPageAt = 72, TitleCentreColumnAt = 74, DoubleSpacingAt = 76;
constexpr int ScreenColourAt = 78;
constexpr int ReservedAt = 82;
constexpr int FilePathAt = 98, FilePathWidth = 80;
constexpr int LastActiveAt = 178, LastActiveWidth = 22;
constexpr int ReservedTailAt = 200, ReservedTailWidth = 52;

static_assert(ReservedTailAt + ReservedTailWidth == SettingsRecord::Length);

constexpr int RecordsInFile = 2;

// The bytes of a record whose numbers are all zero and whose texts are all
// blank: what a missing part of a short file reads as.
QByteArray BlankRecordBytes() {
    QByteArray bytes(SettingsRecord::Length, '\0');
    for (const auto& [at, width] :
         {std::pair{BodyFontNameAt, FontNameWidth}, std::pair{TitleFontNameAt, FontNameWidth},
          std::pair{FilePathAt, FilePathWidth}, std::pair{LastActiveAt, LastActiveWidth},
          std::pair{ReservedTailAt, ReservedTailWidth}})
        std::fill_n(bytes.begin() + at, width, ' ');
    return bytes;
}

// The file's content with at least `records` whole records; whatever is
// missing is filled as a blank record would be.
QByteArray PadToRecords(QByteArray content, int records) {
    const qsizetype wanted = static_cast<qsizetype>(records) * SettingsRecord::Length;
    if (content.size() < wanted) {
        const QByteArray blank = BlankRecordBytes();
        while (content.size() < wanted)
            content.append(blank.at(content.size() % SettingsRecord::Length));
    }
    return content;
}

qsizetype RecordOffset(int n) {
    return static_cast<qsizetype>(n - 1) * SettingsRecord::Length;
}

constexpr qint64 RecordsLength = qint64{RecordsInFile} * SettingsRecord::Length;

// The file as a regular file open for reading; a missing file is no error
// (the file stays closed). Anything else in its place is refused before it
// is opened, so a pipe cannot hang the program.
FileResult OpenSettingsFile(QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return FileResult::success();
    if (info.isDir())
        return FileResult::failure(
            QStringLiteral("%1: is a folder, not a settings file").arg(file.fileName()));
    if (!info.isFile())
        return FileResult::failure(
            QStringLiteral("%1: is not a regular file").arg(file.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(
            QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    return FileResult::success();
}

// The file's two records, or as much of them as the file holds; empty when
// the file does not exist. Whatever follows them is never read here, so a
// settings file grown huge by mistake costs no memory.
FileResult ReadSettingsContent(const QString& programDir, int n, QByteArray& content) {
    content.clear();
    if (n < 1 || n > RecordsInFile)
        return FileResult::failure(QStringLiteral("The settings file has no record %1.").arg(n));
    QFile file(SettingsFilePath(programDir));
    if (const FileResult opened = OpenSettingsFile(file); !opened || !file.isOpen())
        return opened;
    content = file.read(RecordsLength);
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(
            QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    return FileResult::success();
}

// Copies whatever follows the two records in the file at path to out, in
// pieces, so the bytes after them survive a rewrite byte for byte.
bool CopyBeyondTheRecords(const QString& path, QIODevice& out) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() <= RecordsLength)
        return true;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(RecordsLength))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (out.write(buffer, got) != got)
            return false;
    }
}

} // namespace

QByteArray EncodeSettingsRecord(const SettingsRecord& record) {
    QByteArray bytes(SettingsRecord::Length, '\0');
    PutText(bytes, BodyFontNameAt, FontNameWidth, record.BodyFontName);
    PutInt16(bytes, BodyBoldAt, record.BodyBold);
    PutInt16(bytes, BodyItalicAt, record.BodyItalic);
    PutInt16(bytes, BodyFontSizeAt, record.BodyFontSize);
    PutText(bytes, TitleFontNameAt, FontNameWidth, record.TitleFontName);
    PutInt16(bytes, TitleBoldAt, record.TitleBold);
    PutInt16(bytes, TitleItalicAt, record.TitleItalic);
    PutInt16(bytes, TitleFontSizeAt, record.TitleFontSize);
    PutInt16(bytes, LinesPerPageAt, record.LinesPerPage);
    PutInt16(bytes, TitleCentreColumnAt, record.TitleCentreColumn);
    PutInt16(bytes, DoubleSpacingAt, record.DoubleSpacing);
    PutInt32(bytes, ScreenColourAt, record.ScreenColour);
    for (int i = 0; i < static_cast<int>(record.Reserved.size()); ++i)
        PutInt32(bytes, ReservedAt + 4 * i, record.Reserved[static_cast<size_t>(i)]);
    PutText(bytes, FilePathAt, FilePathWidth, record.FilePath);
    PutText(bytes, LastActiveAt, LastActiveWidth, record.LastActive);
    // The tail is not ours to interpret: its bytes go back as they came.
    QByteArray tail = record.ReservedTail.left(ReservedTailWidth);
    if (tail.size() < ReservedTailWidth)
        tail.append(ReservedTailWidth - tail.size(), ' ');
    std::copy(tail.cbegin(), tail.cend(), bytes.begin() + ReservedTailAt);
    return bytes;
}

SettingsRecord DecodeSettingsRecord(const QByteArray& input) {
    QByteArray bytes = input.left(SettingsRecord::Length);
    if (bytes.size() < SettingsRecord::Length)
        bytes.append(BlankRecordBytes().sliced(bytes.size()));

    SettingsRecord record;
    record.BodyFontName = GetText(bytes, BodyFontNameAt, FontNameWidth);
    record.BodyBold = GetInt16(bytes, BodyBoldAt);
    record.BodyItalic = GetInt16(bytes, BodyItalicAt);
    record.BodyFontSize = GetInt16(bytes, BodyFontSizeAt);
    record.TitleFontName = GetText(bytes, TitleFontNameAt, FontNameWidth);
    record.TitleBold = GetInt16(bytes, TitleBoldAt);
    record.TitleItalic = GetInt16(bytes, TitleItalicAt);
    record.TitleFontSize = GetInt16(bytes, TitleFontSizeAt);
    record.LinesPerPage = GetInt16(bytes, LinesPerPageAt);
    record.TitleCentreColumn = GetInt16(bytes, TitleCentreColumnAt);
    record.DoubleSpacing = GetInt16(bytes, DoubleSpacingAt);
    record.ScreenColour = GetInt32(bytes, ScreenColourAt);
    for (int i = 0; i < static_cast<int>(record.Reserved.size()); ++i)
        record.Reserved[static_cast<size_t>(i)] = GetInt32(bytes, ReservedAt + 4 * i);
    record.FilePath = GetText(bytes, FilePathAt, FilePathWidth);
    record.LastActive = GetText(bytes, LastActiveAt, LastActiveWidth);
    record.ReservedTail = bytes.sliced(ReservedTailAt, ReservedTailWidth);
    return record;
}

QString SettingsFilePath(const QString& programDir) {
    return JoinPath(programDir, QStringLiteral("Tallypt.kst"));
}

QString LastActiveText(const QDateTime& moment) {
    return FormatPicture(moment, QStringLiteral("mmm dd, yy")) + QStringLiteral(" at ") +
           FormatPicture(moment, QStringLiteral("h:mm am/pm"));
}

SettingsRecord DefaultSettingsRecord(int n, const QString& programDir, const QDateTime& now) {
    const bool index = n == IndexPrintRecord;
    SettingsRecord record;
    // The sample file as start-up creates and opens it, in the same letter
    // case, so the report headers name a file that exists.
    record.FilePath = index ? JoinPath(programDir, QStringLiteral("Sample.Wat"))
                            : QStringLiteral("Specify Import File Name");
    record.BodyFontName = QStringLiteral("None");
    record.TitleFontName = QStringLiteral("None");
    record.BodyBold = 0;
    record.BodyItalic = 0;
    record.BodyFontSize = index ? 8 : 12;
    record.TitleBold = 1;
    record.TitleItalic = 1;
    record.TitleFontSize = index ? 14 : 16;
    record.LinesPerPage = index ? 80 : 22;
    record.TitleCentreColumn = index ? 46 : 41;
    record.DoubleSpacing = 1;
    record.ScreenColour = index ? 0 : -2;
    record.LastActive = LastActiveText(now);
    record.ReservedTail = QByteArray(ReservedTailWidth, ' ');
    return record;
}

StartupSettings ReadStartupSettings(const QString& programDir, const QDateTime& now) {
    StartupSettings startup;
    if (!QFileInfo::exists(SettingsFilePath(programDir))) {
        // A file created by this start remembers no earlier one.
        startup.missing = true;
        startup.record1 = DefaultSettingsRecord(1, programDir, now);
        startup.screenColour = DefaultSettingsRecord(2, programDir, now).ScreenColour;
        return startup;
    }
    startup.result = ReadSettingsRecord(programDir, IndexPrintRecord, startup.record1);
    if (!startup.result)
        return startup;
    startup.previousActive = startup.record1.LastActive;
    SettingsRecord record2;
    startup.result = ReadSettingsRecord(programDir, DetailPrintRecord, record2);
    if (startup.result)
        startup.screenColour = record2.ScreenColour;
    return startup;
}

void WriteStartupSettings(const QString& programDir, const QDateTime& now,
                          StartupSettings& startup) {
    if (startup.missing) {
        const QByteArray content = EncodeSettingsRecord(DefaultSettingsRecord(1, programDir, now)) +
                                   EncodeSettingsRecord(DefaultSettingsRecord(2, programDir, now));
        startup.result = SaveWholeFile(SettingsFilePath(programDir), content);
        if (!startup.result)
            return;
        startup.missing = false;
        startup.created = true;
    }
    startup.result = UpdateSettingsRecord(programDir, IndexPrintRecord, [&now](SettingsRecord& r) {
        r.LastActive = LastActiveText(now);
    });
    if (!startup.result)
        return;
    startup.result = ReadSettingsRecord(programDir, IndexPrintRecord, startup.record1);
}

StartupSettings CreateOrRefreshSettings(const QString& programDir, const QDateTime& now) {
    StartupSettings startup = ReadStartupSettings(programDir, now);
    if (startup.result)
        WriteStartupSettings(programDir, now, startup);
    return startup;
}

FileResult ReadSettingsRecord(const QString& programDir, int n, SettingsRecord& out) {
    out = DecodeSettingsRecord({});
    QByteArray content;
    const FileResult read = ReadSettingsContent(programDir, n, content);
    if (read)
        out = DecodeSettingsRecord(content.mid(RecordOffset(n), SettingsRecord::Length));
    return read;
}

FileResult UpdateSettingsRecord(const QString& programDir, int n,
                                const std::function<void(SettingsRecord&)>& change) {
    QByteArray content;
    if (const FileResult read = ReadSettingsContent(programDir, n, content); !read)
        return read;

    // Only record n changes; the other record and anything after them are
    // written back byte for byte.
    content = PadToRecords(content, n);
    const qsizetype at = RecordOffset(n);
    SettingsRecord record = DecodeSettingsRecord(content.mid(at, SettingsRecord::Length));
    if (change)
        change(record);
    content.replace(at, SettingsRecord::Length, EncodeSettingsRecord(record));
    const QString path = SettingsFilePath(programDir);
    return SaveWholeFile(path, [&](QIODevice& out) {
        return out.write(content) == content.size() && CopyBeyondTheRecords(path, out);
    });
}
