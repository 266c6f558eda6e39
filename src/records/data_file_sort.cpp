// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_file_sort.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <utility>

#include "core/save_file.h"
#include "records/file_fields.h"
#include "records/investment_file.h"
#include "records/number_text.h"

namespace {

// Reorders the tail of the open data file by date, name or type. SortDataFile reads the records to
// be sorted into SortElement copies, each with its raw bytes and one key made from the decoded
// record; SortElements then exchanges neighbours in memory, and only a finished sort that moved
// something is saved. The save copies the earlier records from the old file and appends the sorted
// bytes, after which the InvestmentFile must be opened again. The first record number links these
// steps: it sets the read offset, the length of the copied part and the record numbers reported as
// progress.
constexpr int RecordLength = InvestmentRecord::Length;
constexpr int NameWidth = 20;
constexpr int RecordTypeWidth = 4;

// Upper case of Windows-1252 text as the system's own conversion gives it:
// the ASCII letters, the accented letters from 0xE0 on (but not the division
// sign 0xF7) and the four letters whose capitals lie below 0xA0. Letters
// without a capital in the code page (sharp s, micro sign) stay as they are.
char UpperAnsi(char c) {
    // Through unsigned char, because a plain char may be signed and codes from 0x80 on would then
    // be negative and miss these ranges. For example 0xE9 becomes 0xC9, and 0x9A below becomes
    // 0x8A.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    switch (byte) {
    case 0x9A: // s with caron
    case 0x9C: // oe
    case 0x9E: // z with caron
        return static_cast<char>(byte - 0x10);
    case 0xFF: // y with diaeresis
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

QByteArray UpperAnsi(QByteArray text) {
    for (char& c : text)
        c = UpperAnsi(c);
    return text;
}

// year + month / 100 + day / 10000, or 3000 for a date not set.
double DatePart(qint16 year, qint16 month, qint16 day) {
    if (year <= 1)
        return 3000.0;
    // Month and day fill separate decimal places, so comparing the numbers compares the dates: 15
    // April 1993 is 1993.0415 and 1 December 1993 is 1993.1201.
    return year + month / 100.0 + day / 10000.0;
}

QByteArray NumberBytes(int value) {
    return NumberText(value).toLatin1();
}

// Strictly greater: equal keys answer false, which keeps their order and lets the sort come to an
// end. Both elements must have been made with this same key, since the other key field is left at
// its default.
bool KeyGreater(const SortElement& a, const SortElement& b, SortKey key) {
    if (key == SortKey::Date)
        return a.dateKey > b.dateKey;
    // Plain byte order, character code by character code.
    return std::lexicographical_compare(b.textKey.cbegin(), b.textKey.cend(), a.textKey.cbegin(),
                                        a.textKey.cend(), [](char x, char y) {
                                            return static_cast<unsigned char>(x) <
                                                   static_cast<unsigned char>(y);
                                        });
}

} // namespace

QString SortKeyCode(SortKey key) {
    switch (key) {
    case SortKey::Date:
        return QStringLiteral("D");
    case SortKey::Name:
        return QStringLiteral("N");
    case SortKey::Type:
        return QStringLiteral("T");
    }
    return {};
}

QString SortKeyName(SortKey key) {
    switch (key) {
    case SortKey::Date:
        return QStringLiteral("Date");
    case SortKey::Name:
        return QStringLiteral("Name");
    case SortKey::Type:
        return QStringLiteral("Type");
    }
    return {};
}

// A record with a purchase but no sale compares its purchase date with 3000, so the smaller value
// is the date that is set.
double DateSortKey(const InvestmentRecord& record) {
    return std::min(DatePart(record.BuyYear, record.BuyMonth, record.BuyDay),
                    DatePart(record.SellYear, record.SellMonth, record.SellDay));
}

QByteArray NameSortKey(const InvestmentRecord& record) {
    return UpperAnsi(EncodeTextField(record.Name, NameWidth)) + NumberBytes(record.BuyYear) +
           NumberBytes(record.BuyMonth) + NumberBytes(record.BuyDay);
}

// The type is not converted to upper case, unlike the name after it, so types differing only in
// letter case are sorted apart.
QByteArray TypeSortKey(const InvestmentRecord& record) {
    return EncodeTextField(record.RecordType, RecordTypeWidth) + NameSortKey(record);
}

// For 250 records this gives 250 - 199 = 51, so records 51 to 250 are sorted. Up to 200 records,
// and for an empty file, it gives 1.
int FirstSortedRecord(int recordCount) {
    return recordCount > MostRecordsSorted ? recordCount - (MostRecordsSorted - 1) : 1;
}

SortElement SortElementOf(const QByteArray& bytes, SortKey key) {
    SortElement element;
    // The bytes are kept beside the key because they are what gets written back; the decoded
    // record serves only to make the key.
    element.bytes = bytes;
    const InvestmentRecord record = DecodeInvestmentRecord(bytes);
    switch (key) {
    case SortKey::Date:
        element.dateKey = DateSortKey(record);
        break;
    case SortKey::Name:
        element.textKey = NameSortKey(record);
        break;
    case SortKey::Type:
        element.textKey = TypeSortKey(record);
        break;
    }
    return element;
}

SortRun SortElements(QList<SortElement>& elements, int first, SortKey key,
                     const SortProgress& progress) {
    SortRun run;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // The last pass, which finds nothing to exchange, is counted too: elements already in
        // order give 1 pass and 0 exchanges.
        ++run.passes;
        // Written as at + 1 < size so that a list of none or one element has no pair to compare.
        for (qsizetype at = 0; at + 1 < elements.size(); ++at) {
            if (!KeyGreater(elements[at], elements[at + 1], key))
                continue;
            std::swap(elements[at], elements[at + 1]);
            exchanged = true;
            ++run.exchanges;
            // Positions count from 0 and records from first: with first 51, an exchange at
            // position 0 reports record 51. Callbacks left empty are skipped.
            if (progress.exchanged)
                progress.exchanged(first + static_cast<int>(at));
        }
        if (progress.passEnded)
            progress.passEnded();
        // Asked only after a pass that exchanged something; otherwise the order is already
        // complete and the loop ends by itself.
        if (exchanged && progress.stop && progress.stop())
            break;
    }
    return run;
}

FileResult SortDataFile(InvestmentFile& file, SortKey key, SortRun* run) {
    LongTask unwatched;
    return SortDataFile(file, key, unwatched, run);
}

FileResult SortDataFile(InvestmentFile& file, SortKey key, LongTask& task, SortRun* run) {
    if (!file.IsOpen())
        return FileResult::failure(QStringLiteral("No data file is open."));
    // Must come before the records are read and written back, or the save would replace what
    // another program has stored meanwhile.
    if (FileResult refused = file.RefusalIfChangedOutside(); !refused)
        return refused;
    const QString path = file.Path();
    const int count = file.CountRecords();
    const int first = FirstSortedRecord(count);

    // A reader of its own: the records are copied as the file holds them,
    // so nothing in them changes but their place.
    QFile reader(path);
    if (!reader.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, reader.errorString()));
    const auto unreadable = [&] {
        return FileResult::failure(QStringLiteral("%1: the records could not be read").arg(path));
    };

    QList<SortElement> elements;
    // Not so for an empty file, where first is 1 and count 0: the list stays empty and the
    // function returns before the save.
    if (count >= first) {
        // Widened to 64 bits before multiplying, so that the byte length and the offset below are
        // not limited to the range of int.
        const qint64 sortedLength = static_cast<qint64>(count - first + 1) * RecordLength;
        if (!reader.seek(static_cast<qint64>(first - 1) * RecordLength))
            return unreadable();
        const QByteArray sorted = reader.read(sortedLength);
        // A short read means the file no longer holds the counted records. Sorting what did arrive
        // would lose the rest in the save.
        if (sorted.size() != sortedLength)
            return unreadable();
        elements.reserve(count - first + 1);
        for (qint64 at = 0; at < sortedLength; at += RecordLength)
            elements.append(SortElementOf(sorted.mid(at, RecordLength), key));
    }

    task.SetSteps(count);
    const SortProgress progress{.exchanged = [&task](int i) { task.Advance(i); },
                                .passEnded = [&task] { task.EndRound(); },
                                .stop = [&task] { return task.CancelRequested(); }};
    const SortRun done = SortElements(elements, first, key, progress);
    // Handed over before the checks below, so the caller learns the passes and exchanges of a
    // stopped sort as well.
    if (run)
        *run = done;
    // Asked again after the sort, so a cancel that arrived during the final pass still prevents
    // the save.
    if (task.CancelRequested())
        return LongTask::Cancelled(
            QStringLiteral("%1: the sort was stopped, and the file keeps its old order").arg(path));
    if (done.exchanges == 0)
        return FileResult::success();

    // Tells a failure to read the old records from a failure to write the new file; the save by
    // itself reports only that the writer gave up.
    QString problem;
    const FileResult saved = SaveWholeFile(path, [&](QIODevice& out) {
        // The records before the sorted range, a block at a time.
        if (!reader.seek(0)) {
            problem = QStringLiteral("the records could not be read");
            return false;
        }
        constexpr int BlockRecords = 64;
        // With first at 201 the blocks hold 64, 64, 64 and 8 records. With first at 1 the loop
        // does not run.
        for (int n = 1; n < first; n += BlockRecords) {
            const qint64 length =
                static_cast<qint64>(std::min(BlockRecords, first - n)) * RecordLength;
            const QByteArray block = reader.read(length);
            if (block.size() != length) {
                problem = QStringLiteral("the records could not be read");
                return false;
            }
            if (out.write(block) != length)
                return false;
        }
        QByteArray sorted;
        sorted.reserve(elements.size() * RecordLength);
        for (const SortElement& element : std::as_const(elements))
            sorted += element.bytes;
        return out.write(sorted) == sorted.size();
    });
    reader.close();
    // Only a failure that left the old file in place returns here. If the new content is already
    // in place, the file must still be opened again below.
    if (!saved && !saved.newContentInPlace) {
        if (!problem.isEmpty())
            return FileResult::failure(QStringLiteral("%1: %2").arg(path, problem));
        return saved;
    }

    // The name now holds the sorted file; the open handle still the old one.
    if (const FileResult reopened = file.OpenActiveDataFile(path); !reopened) {
        FileResult result = FileResult::failure(
            QStringLiteral("The data file was sorted, but it could not be opened again. %1")
                .arg(reopened.error),
            FileCode::NotDurable);
        return result;
    }
    // Not simply success: the save may have failed after putting the new content in place, and the
    // caller has to hear of that.
    return saved;
}
