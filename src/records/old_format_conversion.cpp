// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/old_format_conversion.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>

#include "core/save_file.h"
#include "records/amount_limit.h"
#include "records/file_fields.h"
#include "system/posix_io.h"

namespace {

// Field offsets shared by both old formats; the long one adds the comment.
constexpr int NameAt = 0, NameWidth = 20;
// Each offset up to the marker is the one before plus that field's width, four bytes for a real
// and two for an integer: the shares at 20 end where the buy year starts at 24.
constexpr int SharesAt = 20;
constexpr int BuyYearAt = 24, BuyMonthAt = 26, BuyDayAt = 28;
constexpr int BuyPriceAt = 30, BuyCommissionAt = 34;
constexpr int SellYearAt = 38, SellMonthAt = 40, SellDayAt = 42;
constexpr int SellPriceAt = 44, SellCommissionAt = 48;
constexpr int SymbolAt = 52, SymbolWidth = 6;
constexpr int CurrentPriceAt = 58, DividendYieldAt = 62;
constexpr int PriceYearAt = 66, PriceMonthAt = 68, PriceDayAt = 70;
constexpr int PERatioAt = 72;
constexpr int RecordTypeAt = 76, RecordTypeWidth = 4;
constexpr int FormatMarkerAt = 80;
// Used for the long format only. The four bytes between the marker's end at 82 and the comment at
// 86 are not read.
constexpr int CommentAt = 86, CommentWidth = 40;

// The marker's two bytes at 80 end the short record: 80 + 2 = 82. Shifting an offset without its
// record length stops the build here.
static_assert(FormatMarkerAt + 2 == ShortOldRecordLength);
// 86 + 40 + 10 = 136: ten bytes follow the comment in a long record, and the conversion does not
// read them.
static_assert(CommentAt + CommentWidth + 10 == LongOldRecordLength);

// No data file of the old program held more records than its 16-bit record
// numbers could count; a file that seems to is no data file, and is not read
// into memory.
constexpr int MostOldRecords = 32767;

// A field the old program never wrote holds zero bytes, not blanks.
bool IsBlankOrZero(char c) {
    return c == ' ' || c == '\0';
}

// Only the end is cut; blanks in front or between words stay. A field of nothing but blanks and
// zero bytes comes back empty, which ConvertOldRecord takes as no comment.
QByteArray WithoutTrailingBlanksOrZeros(QByteArray bytes) {
    while (!bytes.isEmpty() && IsBlankOrZero(bytes.back()))
        bytes.chop(1);
    return bytes;
}

FileResult Failure(const QString& path, const QString& reason) {
    return FileResult::failure(QStringLiteral("%1: %2").arg(path, reason));
}

// Keeps the file at target under backup, without writing it: a second name
// where the file system has them, else a copy saved whole.
FileResult KeepUnderBackupName(const QString& target, const QString& backup) {
    // A link is followed to the file it names, which is the one the save
    // will replace.
    const QFileInfo info(target);
    // canonicalFilePath is empty for a link that leads nowhere. ConvertOldDataFile calls this only
    // after QFileInfo::exists has found the target, and that test follows links too.
    const QString file = info.isSymLink() ? info.canonicalFilePath() : target;
    const int error = PosixIo::LinkFile(QFile::encodeName(file), QFile::encodeName(backup));
    if (error == 0) {
        // The second name must last, or the old content could go with the
        // save that follows.
        if (const int synced =
                PosixIo::SyncFolder(QFile::encodeName(QFileInfo(backup).absolutePath()));
            synced != 0) {
            // The name just made goes again, so that this failure leaves no backup behind that the
            // outcome does not mention.
            PosixIo::RemoveFile(QFile::encodeName(backup));
            return Failure(backup, PosixIo::ErrorText(synced));
        }
        return FileResult::success();
    }
    // The name was free when FreeBackupPath looked but has been taken since. This must not fall
    // through to the copy, which is only for places that cannot link.
    if (error == EEXIST)
        return Failure(backup, PosixIo::ErrorText(error));
    // These errors say that a second name cannot be made here: not permitted or supported, another
    // file system, or too many names on the file already. Any other error is a real failure and
    // ends the attempt.
    if (error != EPERM && error != EXDEV && error != ENOTSUP && error != EMLINK &&
        error != EOPNOTSUPP)
        return Failure(backup, PosixIo::ErrorText(error));

    // No second names here (a FAT stick, a network share): a copy.
    QFile original(file);
    if (!original.open(QIODevice::ReadOnly))
        return Failure(target, original.errorString());
    const QByteArray bytes = original.readAll();
    // readAll has no error return of its own, so a read that broke off shows only as fewer bytes
    // than the file's size. A partial copy must not pass for a backup.
    if (bytes.size() != original.size())
        return Failure(target, QStringLiteral("the file could not be read"));
    // exists follows links and is false for one whose file is gone, so the second test is needed
    // to count such a name as taken.
    if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())
        return Failure(backup, PosixIo::ErrorText(EEXIST));
    return SaveWholeFile(backup, bytes);
}

} // namespace

// Unknown gives 0, which callers use as the test for "no old format". They must make that test
// before dividing by the length.
int OldRecordLength(OldFormat format) {
    switch (format) {
    case OldFormat::Short:
        return ShortOldRecordLength;
    case OldFormat::Long:
        return LongOldRecordLength;
    case OldFormat::Unknown:
        break;
    }
    return 0;
}

OldFormat OldFormatOf(const QByteArray& firstRecord) {
    // The marker takes up bytes 80 and 81, so anything shorter than 82 bytes would be read past
    // its end.
    if (firstRecord.size() < ShortOldRecordLength)
        return OldFormat::Unknown;
    switch (GetInt16(firstRecord, FormatMarkerAt)) {
    case ShortOldFormatMarker:
        return OldFormat::Short;
    case LongOldFormatMarker:
        return OldFormat::Long;
    default:
        return OldFormat::Unknown;
    }
}

// The length and all the reals are checked before a field is filled in, and the amounts once the
// record is complete. One bad value gives up the whole record; none is replaced by a default.
std::optional<InvestmentRecord> ConvertOldRecord(const QByteArray& bytes, OldFormat format) {
    const int length = OldRecordLength(format);
    if (length == 0 || bytes.size() < length)
        return std::nullopt;

    // All eight reals of the record are listed. Shares and PERatio stay single-precision and the
    // other six become Money, but a NaN or an infinity is no use to either.
    const float reals[] = {GetReal32(bytes, SharesAt),         GetReal32(bytes, BuyPriceAt),
                           GetReal32(bytes, BuyCommissionAt),  GetReal32(bytes, SellPriceAt),
                           GetReal32(bytes, SellCommissionAt), GetReal32(bytes, CurrentPriceAt),
                           GetReal32(bytes, DividendYieldAt),  GetReal32(bytes, PERatioAt)};
    for (float value : reals)
        if (!std::isfinite(value))
            return std::nullopt;
    // The single-precision value as it stands, rounded to four decimals.
    const auto money = [&](int offset) {
        // Widening a single to a double is exact, so fromReal does the only rounding: 12.3f is
        // about 12.30000019 as a double and becomes 12.3000.
        return Money::fromReal(static_cast<double>(GetReal32(bytes, offset)));
    };

    InvestmentRecord record;
    record.Name = GetText(bytes, NameAt, NameWidth);
    record.Shares = GetReal32(bytes, SharesAt);
    record.BuyYear = GetInt16(bytes, BuyYearAt);
    record.BuyMonth = GetInt16(bytes, BuyMonthAt);
    record.BuyDay = GetInt16(bytes, BuyDayAt);
    record.BuyPrice = money(BuyPriceAt);
    record.BuyCommission = money(BuyCommissionAt);
    record.SellYear = GetInt16(bytes, SellYearAt);
    record.SellMonth = GetInt16(bytes, SellMonthAt);
    record.SellDay = GetInt16(bytes, SellDayAt);
    record.SellPrice = money(SellPriceAt);
    record.SellCommission = money(SellCommissionAt);
    record.Symbol = GetText(bytes, SymbolAt, SymbolWidth);
    record.CurrentPrice = money(CurrentPriceAt);
    record.DividendYield = money(DividendYieldAt);
    record.PriceYear = GetInt16(bytes, PriceYearAt);
    record.PriceMonth = GetInt16(bytes, PriceMonthAt);
    record.PriceDay = GetInt16(bytes, PriceDayAt);
    record.PERatio = GetReal32(bytes, PERatioAt);

    const QByteArray type = bytes.mid(RecordTypeAt, RecordTypeWidth);
    // at(0) needs at least one byte, and the length check at the top guarantees all four. The zero
    // byte is tested by itself because whatever follows it does not count.
    record.RecordType = type.at(0) == '\0' || type == QByteArrayLiteral("    ")
                            ? QStringLiteral("----")
                            : GetText(bytes, RecordTypeAt, RecordTypeWidth);

    // The default goes in first, so a short record, or a long one with an empty comment, keeps it.
    record.Comment = DefaultConvertedComment;
    if (format == OldFormat::Long) {
        const QByteArray comment = WithoutTrailingBlanksOrZeros(bytes.mid(CommentAt, CommentWidth));
        if (!comment.isEmpty())
            record.Comment = DecodeTextField(comment);
    }
    // The old marker is not carried over, since the record will be encoded in the current layout.
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;

    // This needs the finished record, so it comes last. ConvertOldDataFile counts an empty result
    // as one error.
    if (!FitsMoneyRange(record))
        return std::nullopt;
    return record;
}

QString ConversionTargetPath(const QString& source) {
    // The cut is limited to the text's length because chopped must not be asked for more
    // characters than there are; a name of three characters or fewer becomes just "wat".
    // "Stocks.wat" yields itself, and the conversion then has to keep the old file under another
    // name.
    return source.trimmed().chopped(std::min<qsizetype>(3, source.trimmed().size())) +
           QStringLiteral("wat");
}

QString FreeBackupPath(const QString& target) {
    const QString stem = target.chopped(std::min<qsizetype>(3, target.size()));
    // For "Stocks.wat" the stem is "Stocks." and the head "Stocks": the first name tried uses the
    // stem, while the numbered ones put "-2" before the dot.
    const QString head = stem.endsWith(QLatin1Char('.')) ? stem.chopped(1) : stem;
    const auto taken = [](const QString& name) {
        // The link test also covers a link whose file is missing, which exists reports as absent.
        return QFileInfo::exists(name) || QFileInfo(name).isSymLink();
    };
    if (const QString first = stem + QStringLiteral("xat"); !taken(first))
        return first;
    for (int k = 2; k <= 99; ++k) {
        const QString name = head + QStringLiteral("-%1.xat").arg(k);
        if (!taken(name))
            return name;
    }
    // ConvertOldDataFile turns the empty name into a failure before anything is written.
    return {};
}

// Format, count and bytes are set together at the very end, so every early return leaves Unknown
// and a count of 0. Callers tell a file that could not be read from one that is no old data file
// by the result.
OldDataFile ReadOldDataFile(const QString& path) {
    OldDataFile old;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        old.result = Failure(path, file.errorString());
        return old;
    }
    // The short length is enough for either format, as both keep the marker in the same place.
    const QByteArray first = file.read(ShortOldRecordLength);
    const OldFormat format = OldFormatOf(first);
    const int length = OldRecordLength(format);
    if (length == 0)
        return old;
    // Whole division drops an incomplete record at the end: 1000 bytes of short records count as
    // 12, and the last 16 bytes are ignored.
    const qint64 count = file.size() / length;
    // Checked before the big read, which keeps it to 32767 * 136 = 4456312 bytes at most.
    if (count < 1 || count > MostOldRecords)
        return old;
    // The look at the marker has moved the position on by up to 82 bytes, and the records start at
    // 0.
    if (!file.seek(0)) {
        old.result = Failure(path, file.errorString());
        return old;
    }
    const QByteArray bytes = file.read(count * length);
    if (bytes.size() != count * length) {
        old.result = Failure(path, QStringLiteral("the records could not be read"));
        return old;
    }
    old.format = format;
    old.count = static_cast<int>(count);
    old.bytes = bytes;
    return old;
}

ConversionOutcome ConvertOldDataFile(const QString& source, const OldDataFile& old) {
    LongTask unwatched;
    return ConvertOldDataFile(source, old, unwatched);
}

ConversionOutcome ConvertOldDataFile(const QString& source, const OldDataFile& old,
                                     LongTask& task) {
    ConversionOutcome outcome;
    outcome.target = ConversionTargetPath(source);
    outcome.records = old.count;
    const int length = OldRecordLength(old.format);
    // A read failure is passed on with its own reason. Data that was read but holds no old records
    // gets a message here.
    if (!old.result || length == 0 || old.count < 1) {
        outcome.result =
            old.result ? Failure(source, QStringLiteral("no old data file")) : old.result;
        return outcome;
    }

    QByteArray converted;
    converted.reserve(static_cast<qsizetype>(old.count) * InvestmentRecord::Length);
    task.SetSteps(old.count);
    for (int i = 1; i <= old.count; ++i) {
        // Nothing has been written while this loop runs, so stopping here leaves the disk as it
        // was.
        if (task.CancelRequested()) {
            outcome.result = LongTask::Cancelled(
                QStringLiteral("%1: the conversion was stopped, and no file was written")
                    .arg(source));
            return outcome;
        }
        // Records are counted from 1 for the task but lie from 0 in the bytes: short record 2
        // starts at (2 - 1) * 82 = 82.
        const QByteArray bytes = old.bytes.mid(static_cast<qsizetype>(i - 1) * length, length);
        const std::optional<InvestmentRecord> record = ConvertOldRecord(bytes, old.format);
        // A record that fails does not end the loop, so errors is the full number of bad records
        // and not just the first.
        if (record)
            converted += EncodeInvestmentRecord(*record);
        else
            ++outcome.errors;
        // The name is taken from the old bytes, so there is one to show even for a record that
        // could not be converted.
        task.Advance(i, GetText(bytes, NameAt, NameWidth));
    }
    // The result is left as it is, so a caller must look at errors as well, as Succeeded() does.
    if (outcome.errors > 0)
        return outcome;

    // The file that has the target's name already (the old file itself,
    // when it was named ".wat") is kept under a name no file has.
    if (QFileInfo::exists(outcome.target)) {
        const QString backup = FreeBackupPath(outcome.target);
        if (backup.isEmpty()) {
            outcome.result = Failure(
                outcome.target,
                QStringLiteral("every name for keeping the file that has this name is taken"));
            return outcome;
        }
        // The old file must have its second name before the save replaces it. If that fails, the
        // conversion stops with the target untouched.
        if (const FileResult kept = KeepUnderBackupName(outcome.target, backup); !kept) {
            outcome.result = kept;
            return outcome;
        }
        outcome.backup = backup;
    }
    outcome.result = SaveWholeFile(outcome.target, converted);
    // When the save failed but the new content is in place all the same, the backup may be the
    // only way left to the old content, so it stays and is reported.
    if (!outcome.result && !outcome.result.newContentInPlace && !outcome.backup.isEmpty()) {
        // The file under the target's name is as it was; its second name
        // goes again.
        PosixIo::RemoveFile(QFile::encodeName(outcome.backup));
        outcome.backup.clear();
    }
    return outcome;
}
