// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_entry_points.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "app/command_line.h"
#include "app/income_csv.h"
#include "app/program_home.h"
#include "app/settings_file.h"
#include "app/transaction_import.h"
#include "core/blank_trimming.h"
#include "pricing/price_csv_reader.h"
#include "pricing/quote_file.h"
#include "pricing/symbol_database.h"
#include "records/amount_limit.h"
#include "records/date_entry.h"
#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "records/investment_terms.h"
#include "records/old_format_conversion.h"
#include "records/record_display_figures.h"
#include "reports/realised_gains_figures.h"
#include "reports/record_coverage.h"
#include "reports/report_pages.h"
#include "utilities/notepad_figures.h"

namespace {

// The day every open investment is valued on: 15 March 1994.
const QDate FuzzToday(1994, 3, 15);

// What failed, one line each.
class Problems {
public:
    // Each problem becomes one line of Text. The text given must not be empty, because a lone
    // empty problem would join to an empty string, which counts as a pass.
    void Add(const QString& problem) { m_lines.append(problem); }
    // The message is an ordinary argument, so it is built on each call, even when the check holds.
    // Whatever a caller puts into it must therefore be valid in both cases: an optional may not be
    // dereferenced there unless it is known to hold a value.
    void Check(bool held, const QString& problem) {
        if (!held)
            Add(problem);
    }
    // With no problem added this is the empty string, which is how an entry point tells
    // RunFuzzInput that the input passed.
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
};

// Makes input bytes printable in a message: at most the first 120 bytes are taken, and bytes
// outside the unreserved and listed characters become percent codes. The three bytes 0x41 0x00
// 0x20 show as "A%00 ", so a zero byte cannot cut the message short.
QString Shown(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.left(120).toPercentEncoding(" ,.:/-_"));
}

// One folder for the whole run, gone when the process ends normally. It is
// the fuzz run's own, so nothing an input names can reach a user's files
// through it.
QDir Scratch() {
    // Made on the first call and shared by all later inputs. QDir::tempPath reads TMPDIR at that
    // moment, so RunFuzzInput has to set the variable before an entry point first gets here. The
    // folder is removed when static objects are destroyed, which std::abort skips: after a failed
    // check it stays on disk.
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + QStringLiteral("/tallyport-fuzz-XXXXXX"));
    return QDir(dir->path());
}

// A file of the scratch folder (subfolders are made as needed) holding bytes.
QString ScratchFile(const QString& name, const QByteArray& bytes) {
    // The entry points pass fixed names, so each input overwrites the file of the one before, and
    // Truncate drops what a longer predecessor left behind. A failed write is only reported on
    // stderr; the path is returned all the same, and the checks that follow run on whatever is
    // there.
    const QString path = Scratch().filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", qPrintable(path));
    // The QFile is a local object, so it is flushed and closed on return. The code under test then
    // opens a file that already has its whole content.
    return path;
}

// An unreadable file gives a marker text instead of no bytes. With an empty result, a file that
// had vanished would compare equal to an empty input and the check "the file is unchanged" would
// pass.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// CSV as a spreadsheet reads it: fields split at commas, quoted fields with
// their quotes doubled, each line ended by a line feed outside quotes.
// Nothing when the text does not parse.
std::optional<QList<QStringList>> ParseCsv(const QByteArray& csv) {
    // A small state machine over bytes: field collects the current field, row the current line,
    // and quoted and afterQuote say where in a quoted field the loop stands. The line a,"b""c"
    // with its line feed gives one row of two fields, a and b"c. Empty input gives no rows at all,
    // which is a valid result.
    QList<QStringList> rows;
    QStringList row;
    QByteArray field;
    bool quoted = false;
    bool afterQuote = false; // a quoted field has ended; a comma or line end must follow
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const char c = csv.at(i);
        if (quoted) {
            if (c != '"') {
                field.append(c);
            } else if (i + 1 < csv.size() && csv.at(i + 1) == '"') {
                // Two quotes inside a quoted field stand for one. The second is skipped here;
                // otherwise the next round would take it for the closing quote and end the field
                // too early.
                field.append('"');
                ++i;
            } else {
                quoted = false;
                afterQuote = true;
            }
            continue;
        }
        // Only separators outside quotes arrive here, because the quoted branch has already
        // continued. Bytes are turned into text once the field is complete, so a UTF-8 character
        // of several bytes is never decoded in halves. A carriage return is no separator and stays
        // in the field.
        if (c == ',' || c == '\n') {
            row.append(QString::fromUtf8(field));
            field.clear();
            afterQuote = false;
            if (c == '\n') {
                rows.append(row);
                row.clear();
            }
        } else if (afterQuote) {
            // Text after a closing quote, as in "ab"c, makes the whole CSV unparseable. Without
            // this flag the c would be appended to the field and a wrongly quoted export would
            // seem to read back well.
            return std::nullopt;
        } else if (c == '"' && field.isEmpty()) {
            // A quote opens a quoted field only as the first character of the field. Further in,
            // as in a"b, it is kept as an ordinary character by the branch below.
            quoted = true;
        } else {
            field.append(c);
        }
    }
    if (quoted || !field.isEmpty() || !row.isEmpty())
        return std::nullopt; // the last line has no line feed
    return rows;
}

// The CSV of an export has the header and then one line per record, and
// every field reads back as the text it was written from.
void CheckCsv(Problems& problems, const QByteArray& csv, const QByteArray& header,
              const QList<QStringList>& expected) {
    // The header is compared and cut off as raw bytes, so it has to include its own line feed. If
    // it did not, the rest would begin with that line feed and parse as an extra row with one
    // empty field.
    if (!csv.startsWith(header)) {
        problems.Add(QStringLiteral("the CSV does not start with its header"));
        return;
    }
    const std::optional<QList<QStringList>> rows = ParseCsv(csv.sliced(header.size()));
    if (!rows) {
        problems.Add(QStringLiteral("the CSV does not parse"));
        return;
    }
    // Both lists must have the same length before the loop below indexes expected with positions
    // taken from rows.
    if (rows->size() != expected.size()) {
        problems.Add(QStringLiteral("the CSV holds %1 lines for %2 records")
                         .arg(rows->size())
                         .arg(expected.size()));
        return;
    }
    for (qsizetype i = 0; i < rows->size(); ++i) {
        if (rows->at(i) != expected.at(i))
            problems.Add(QStringLiteral("CSV line %1 reads back as [%2], not [%3]")
                             .arg(i + 1)
                             .arg(rows->at(i).join(QLatin1Char('|')),
                                  expected.at(i).join(QLatin1Char('|'))));
    }
}

// Hands back two results: the CSV as the return value and the outcome of the export through the
// reference. The caller's object is overwritten, so error and warning may only be looked at after
// this call.
QByteArray Gathered(CsvExport& exported, const QString& path) {
    QByteArray csv;
    // The export hands its output over in pieces, which are joined in the order they come. A piece
    // may end anywhere, so nothing is parsed before the call is over.
    exported = ExportInvestmentFile(path, [&csv](const QByteArray& piece) {
        csv += piece;
        return QString();
    });
    return csv;
}

// The text fields of an investment as its CSV line must give them back.
QStringList InvestmentCsvFields(int n, const InvestmentRecord& r) {
    // The expected fields start from the exporter's own line for the record, which settles the
    // number fields. The four text fields are then replaced by values worked out from the record
    // itself, so that lost or wrongly quoted text shows up as a difference in CheckCsv.
    const QString csvLine = QString::fromUtf8(InvestmentCsvLine(n, r));
    // Number fields carry no comma or quote; the text fields are compared
    // whole, so the line is split by the parser, not by hand.
    const std::optional<QList<QStringList>> parsed = ParseCsv(csvLine.toUtf8());
    QStringList fields = parsed && parsed->size() == 1 ? parsed->first() : QStringList();
    // Guards the fixed indexes below, which go up to 21. A line that does not split into 23 fields
    // is replaced by a single field naming the count (0 when it does not parse), and that text
    // then appears in CheckCsv's message.
    if (fields.size() != 23)
        return {QStringLiteral("<%1 fields>").arg(fields.size())};
    // Blanks at the end are cut first and the formula marking comes second, in the order the text
    // must have in the CSV. The indexes count from 0, so 1 is the second column.
    fields[1] = FormulaSafeText(WithoutTrailingBlanks(r.Name));
    fields[13] = FormulaSafeText(WithoutTrailingBlanks(r.Symbol));
    fields[20] = FormulaSafeText(WithoutTrailingBlanks(r.RecordType));
    fields[21] = FormulaSafeText(WithoutTrailingBlanks(r.Comment));
    return fields;
}

} // namespace

namespace {

// The printed reports of the records: every record gets its line and its
// detail block, the listing's pages hold no more lines than they may, and
// every record is printed once.
void CheckReports(Problems& problems, const QList<NumberedRecord>& records) {
    // The 80 lines set here are the limit that the page checks below compare with; change both
    // together.
    SettingsRecord settings;
    settings.LinesPerPage = 80;
    settings.TitleCentreColumn = 46;
    for (const QString& mode : {QStringLiteral("IndexALL"), QStringLiteral("CP")}) {
        const ReportDocument listing = BuildReport(
            {mode, 1993, {}, 1, QStringLiteral("/data/Fuzz.Wat"), FuzzToday, settings}, records);
        int printed = 0;
        for (const ReportPage& page : listing.pages) {
            printed += int(page.records.size());
            // A page may be longer than 80 lines only when it holds no more than one record: a
            // page with two records and 81 lines fails, a page with one record and 81 lines
            // passes.
            problems.Check(
                page.records.size() <= 1 || page.lines.size() <= 80,
                QStringLiteral("%1: a page of %2 lines").arg(mode).arg(page.lines.size()));
        }
        // Counted in two ways that must agree: the records listed on the pages, added up, and the
        // total the report itself states. A record dropped at a page break or printed twice
        // changes the first sum.
        problems.Check(printed == records.size() && listing.recordsPrinted == records.size(),
                       QStringLiteral("%1: %2 of %3 records printed")
                           .arg(mode)
                           .arg(printed)
                           .arg(records.size()));
    }
    // The realised gains of every year a record closed in: each such record
    // once as a lot, on pages no longer than they may be, and the CSV whole.
    std::set<int> years;
    // A closing year of 0 stands for a record that did not close, and such records are left out.
    // The set keeps each year once, so three records closed in 1993 lead to one pass of the loop
    // below.
    for (const NumberedRecord& numbered : records)
        if (const int year = ClosingYear(numbered.record); year != 0)
            years.insert(year);
    for (const int year : years) {
        const RealisedGains gains = RealisedGainsOf(records, year);
        // The expected number of lots is counted straight from the records, independently of
        // RealisedGainsOf, with the same ClosingYear rule that filled the set.
        const qsizetype closed =
            std::count_if(records.begin(), records.end(), [year](const NumberedRecord& n) {
                return ClosingYear(n.record) == year;
            });
        problems.Check(gains.lots.size() == closed,
                       QStringLiteral("gains of %1: %2 lots of %3 records closed")
                           .arg(year)
                           .arg(gains.lots.size())
                           .arg(closed));
        // Only the title is set. The limit of 80 lines checked below therefore rests on the
        // defaults of the frame, not on the settings used for the listings above.
        ListingFrame frame;
        frame.title = RealisedGainsTitle(year);
        for (const ReportPage& page : RealisedGainsDocument(gains, frame).pages)
            problems.Check(
                page.lines.size() <= 80 || page.records.size() <= 1,
                QStringLiteral("gains of %1: a page of %2 lines").arg(year).arg(page.lines.size()));
        const QByteArray csv = RealisedGainsCsv(gains);
        problems.Check(csv.startsWith("Description,") && csv.endsWith('\n'),
                       QStringLiteral("gains of %1: the CSV is not whole").arg(year));
    }
    for (const NumberedRecord& numbered : records) {
        // The number is looked for from the second column on; the first character of the line is
        // skipped by mid(1) and may be anything.
        const QString line =
            ListingRecordLine(numbered.number, numbered.record, ListingKind::Index);
        problems.Check(
            line.mid(1).startsWith(QString::number(numbered.number)),
            QStringLiteral("record %1: its listing line is %2").arg(numbered.number).arg(line));
        const qsizetype block =
            DetailRecordBlock(numbered.number, numbered.record, 22, 41, FuzzToday).size();
        problems.Check(block == 28 || block == 29,
                       QStringLiteral("record %1: a detail block of %2 lines")
                           .arg(numbered.number)
                           .arg(block));
    }
}

} // namespace

// Takes the input as a whole data file and follows it through opening, reading, reports, closing
// and export. Nearly all expectations come from the input bytes themselves: their length, the
// marker in record 1 and the bytes of each record. Failures are gathered so that one run shows
// them together; only a file that does not open ends it early.
QString FuzzDataFile(const QByteArray& input) {
    Problems problems;
    const QString path = ScratchFile(QStringLiteral("data/Fuzz.Wat"), input);
    const qint64 length = input.size();
    // A fixed day instead of the clock, so that the same input gives the same figures in every run
    // and a failure can be repeated.
    const int today = DayNumber(FuzzToday);

    // Opened as the active data file and shown record by record.
    InvestmentFile file;
    if (const FileResult opened = file.OpenActiveDataFile(path); !opened)
        return QStringLiteral("the data file does not open: ") + opened.error;
    const int count = file.CountRecords();
    // Integer division: bytes after the last whole record do not count. Two whole records and 5
    // more bytes make a count of 2.
    problems.Check(count == length / InvestmentRecord::Length,
                   QStringLiteral("%1 bytes count as %2 records").arg(length).arg(count));
    // Stays empty when the file has no whole record or record 1 cannot be read; the marker test
    // further down relies on that.
    std::optional<InvestmentRecord> first;
    QList<QStringList> expectedCsv;
    QList<NumberedRecord> readRecords;
    for (int n = 1; n <= count; ++n) {
        const std::optional<InvestmentRecord> record = file.ReadRecord(n);
        if (!record) {
            problems.Add(QStringLiteral("record %1 of %2 cannot be read").arg(n).arg(count));
            continue;
        }
        if (n == 1)
            first = record;
        // The edit window writes back what it read: an unchanged record
        // must keep every byte.
        const QByteArray bytes =
            input.mid(qsizetype{n - 1} * InvestmentRecord::Length, InvestmentRecord::Length);
        // Compares bytes rather than fields, so padding, odd characters and unusual number
        // patterns must survive decoding and encoding too, not just the values the program shows.
        if (EncodeInvestmentRecord(*record) != bytes)
            problems.Add(QStringLiteral("record %1 does not write back as it was read: %2")
                             .arg(n)
                             .arg(Shown(bytes)));
        const InvestmentTerms terms = TermsOf(*record, today);
        problems.Check(terms.kind == KindOf(*record),
                       QStringLiteral("record %1: the terms name another kind").arg(n));
        problems.Check(!std::isnan(terms.percentOnCost) && !std::isnan(terms.annualPercent),
                       QStringLiteral("record %1: a percentage is not a number").arg(n));
        const WindowFigures shown = ShowRecordFigures(*record, n, count, today);
        problems.Check(shown.caption == RecordDisplayCaption(n, count),
                       QStringLiteral("record %1: the display has another caption").arg(n));
        // Both lists get their entry only after a successful read and in file order, because
        // CheckCsv later compares them with the export line by line.
        expectedCsv.append(InvestmentCsvFields(n, *record));
        readRecords << NumberedRecord{n, *record};
    }
    CheckReports(problems, readRecords);
    // Valid numbers run from 1 to count. Both neighbours must give no record, and with a partial
    // record at the end, count + 1 is exactly where those left-over bytes begin.
    problems.Check(!file.ReadRecord(0) && !file.ReadRecord(count + 1),
                   QStringLiteral("a record outside the file was read"));
    const bool marked = first && first->FormatMarker == InvestmentRecord::CurrentFormatMarker;
    // Three cases make a file that is not empty count as unconverted: a length that is not a
    // multiple of the record length, no marker in record 1, or both. An empty file is not
    // unconverted, and neither are two whole records with the marker in the first.
    const bool unconverted = length > 0 && (length % InvestmentRecord::Length != 0 || !marked);
    // The word in the message is the wrong answer that was given, not the right one: if the file
    // should count as unconverted and the check fails, it was taken for current records.
    problems.Check(file.HoldsUnconvertedRecords() == unconverted,
                   QStringLiteral("the file is wrongly taken for %1 records")
                       .arg(unconverted ? QStringLiteral("current") : QStringLiteral("old")));
    problems.Check(file.UsableRecordCount() == (unconverted ? 0 : count),
                   QStringLiteral("the usable record count is %1").arg(file.UsableRecordCount()));
    // The file is closed before its bytes are compared, so a change written as late as the closing
    // is noticed as well.
    file.Close();
    problems.Check(FileBytes(path) == input, QStringLiteral("opening the file changed it"));

    // Exported: refused unless record 1 is a current one (or the file empty).
    CsvExport exported;
    const QByteArray csv = Gathered(exported, path);
    // Looser than the test for unconverted records. A marked file of two records and 5 extra bytes
    // has a usable count of 0 above, yet it must export here: two CSV lines and a warning about
    // the partial record.
    const bool exportable = length == 0 || (count > 0 && marked);
    // A wrong decision to export or refuse is reported first and ends the matter, since the
    // content checks below make sense only when the export did what it should.
    if (exported.ok() != exportable) {
        problems.Add(exportable ? QStringLiteral("the export failed: ") + exported.error
                                : QStringLiteral("a file of old records was exported"));
    } else if (exported.ok()) {
        CheckCsv(problems, csv, InvestmentCsvHeader(), expectedCsv);
        problems.Check(exported.warning.isEmpty() == (length % InvestmentRecord::Length == 0),
                       QStringLiteral("the warning of a partial record is wrong: ") +
                           exported.warning);
    } else {
        problems.Check(csv.isEmpty(), QStringLiteral("a refused export wrote CSV"));
        problems.Check(!exported.error.isEmpty(), QStringLiteral("a refused export says nothing"));
    }
    return problems.Text();
}

QString FuzzSettingsFile(const QByteArray& input) {
    Problems problems;
    const QString home = Scratch().filePath(QStringLiteral("home"));
    // Clears what an earlier input left in the home. The check further down expects the settings
    // file to be the only entry, and ScratchFile creates the folder again.
    QDir(home).removeRecursively();
    const QString path = ScratchFile(QStringLiteral("home/Tallypt.kst"), input);

    // Each record reads as its bytes, a missing part as blanks and zeros, and
    // encodes back to the same bytes.
    SettingsRecord records[2];
    for (int n = 1; n <= 2; ++n) {
        SettingsRecord& record = records[n - 1];
        if (const FileResult read = ReadSettingsRecord(home, n, record); !read) {
            problems.Add(QStringLiteral("record %1 is not read: %2").arg(n).arg(read.error));
            continue;
        }
        // Past the end of the input, mid gives fewer bytes or none. With an input of 10 bytes,
        // record 1 is compared with those 10 and record 2 with an empty array.
        const QByteArray bytes =
            input.mid(qsizetype{n - 1} * SettingsRecord::Length, SettingsRecord::Length);
        const QByteArray encoded = EncodeSettingsRecord(record);
        // Checks two parts: the bytes that were there must come back unchanged, and the rest must
        // equal the encoding of a record decoded from nothing. startsWith is tested first, so
        // encoded is known to be long enough when it is sliced.
        problems.Check(encoded.startsWith(bytes) &&
                           encoded.sliced(bytes.size()) ==
                               EncodeSettingsRecord(DecodeSettingsRecord({})).sliced(bytes.size()),
                       QStringLiteral("record %1 does not write back as it was read: %2")
                           .arg(n)
                           .arg(Shown(bytes)));
    }

    // The export command finds its file through record 1 and writes nothing.
    const ToolRun run = RunCommandLineTool(
        ParseCommandLine({QStringLiteral("export"), QStringLiteral("--home"), home}),
        HomeEnvironment());
    // Status 0 and 1 are both fine, because whether the file named in record 1 can be exported
    // depends on the input. What is checked is that a failure is orderly: no CSV on the output and
    // a message with the program's prefix.
    problems.Check(run.exitStatus == 0 || run.exitStatus == 1,
                   QStringLiteral("export ended with status %1").arg(run.exitStatus));
    problems.Check(run.exitStatus == 0 || run.out.isEmpty(),
                   QStringLiteral("a failed export wrote CSV"));
    problems.Check(run.exitStatus == 0 || run.err.startsWith("tallyport: "),
                   QStringLiteral("a failed export says nothing: ") + QString::fromUtf8(run.err));
    // Has to come before the start-up step below, which rewrites record 1 and so changes the file
    // on purpose.
    problems.Check(FileBytes(path) == input, QStringLiteral("the export changed the settings"));
    // Hidden entries are listed too, so a temporary file whose name begins with a dot would also
    // be found.
    problems.Check(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ==
                       QStringList{QStringLiteral("Tallypt.kst")},
                   QStringLiteral("the export left a file in the home"));

    // Start-up refreshes LastActive of record 1 and keeps every other byte.
    const QDateTime now(FuzzToday, QTime(10, 30));
    const StartupSettings startup = CreateOrRefreshSettings(home, now);
    if (!startup.result) {
        problems.Add(QStringLiteral("start-up could not refresh the settings: ") +
                     startup.result.error);
        return problems.Text();
    }
    // The settings file exists by now, even if the input was empty, so start-up has to refresh it
    // and may not report a new one.
    problems.Check(!startup.created, QStringLiteral("start-up created the settings anew"));
    // records[0] was read before start-up ran and still holds the old LastActive, which is the
    // value start-up must report as the previous start.
    problems.Check(startup.previousActive == records[0].LastActive,
                   QStringLiteral("the previous start reads as '%1'").arg(startup.previousActive));
    problems.Check(startup.screenColour == records[1].ScreenColour,
                   QStringLiteral("the colour reads as %1").arg(startup.screenColour));
    SettingsRecord refreshed = records[0];
    refreshed.LastActive = LastActiveText(now);
    problems.Check(startup.record1 == refreshed,
                   QStringLiteral("start-up changed more of record 1 than LastActive"));
    QByteArray expected = input;
    const QByteArray record1 = EncodeSettingsRecord(refreshed);
    // A file shorter than one record ends up as exactly one whole record, its missing part filled
    // in. A longer one has its first record replaced in place, and everything behind it stays, a
    // partial second record included.
    if (expected.size() < SettingsRecord::Length)
        expected = record1;
    else
        expected.replace(0, SettingsRecord::Length, record1);
    problems.Check(FileBytes(path) == expected,
                   QStringLiteral("the refreshed file differs beyond record 1's LastActive"));
    return problems.Text();
}

// Runs a symbol database through reading, searching, export, sorting and removal, in that order.
// Sorting and removal rewrite the file, so whatever compares with the input's own record order has
// to come before them.
QString FuzzSymbolFile(const QByteArray& input) {
    Problems problems;
    const QString path = ScratchFile(QStringLiteral("symbols/TYCPrice.CPD"), input);
    const int count = static_cast<int>(input.size() / SymbolRecord::Length);
    // Where the whole records end. Bytes from here on are the partial record that sorting must
    // leave alone.
    const qsizetype recordBytes = qsizetype{count} * SymbolRecord::Length;

    SymbolDatabase database(path);
    if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
        return QStringLiteral("the database does not open: ") + opened.error;
    problems.Check(database.CountSymbols() == count,
                   QStringLiteral("%1 symbols counted").arg(database.CountSymbols()));
    QList<SymbolRecord> records;
    QList<QStringList> expectedCsv;
    for (int n = 1; n <= count; ++n) {
        const std::optional<SymbolRecord> record = database.ReadSymbol(n);
        if (!record) {
            problems.Add(QStringLiteral("symbol %1 cannot be read").arg(n));
            // Stops here instead of going on with the next record: the search check below uses
            // records as an index by record number, which a gap would shift.
            return problems.Text();
        }
        records.append(*record);
        const QByteArray bytes =
            input.mid(qsizetype{n - 1} * SymbolRecord::Length, SymbolRecord::Length);
        if (EncodeSymbolRecord(*record) != bytes)
            problems.Add(QStringLiteral("symbol %1 does not write back as it was read: %2")
                             .arg(n)
                             .arg(Shown(bytes)));
        // The first record carrying the symbol is found.
        const int found = database.FindSymbol(record->Symbol);
        // For the symbols KO, IBM, KO the third record must be found as 1, the first two as 1 and
        // 2. The bounds are tested first; they keep found - 1 within records, which holds n
        // entries at this point. A blank symbol must be found like the others.
        problems.Check(found >= 1 && found <= n &&
                           (found == n || SameSymbol(records.at(found - 1).Symbol, record->Symbol)),
                       QStringLiteral("symbol %1 is found as %2").arg(n).arg(found));

        // Copied into an investment that carries it.
        InvestmentRecord investment;
        investment.Symbol = record->Symbol;
        investment.Name = QStringLiteral("Fuzz");
        const bool carried = ApplySymbolToRecord(*record, investment);
        problems.Check(carried == !WithoutSurroundingBlanks(record->Symbol).isEmpty(),
                       QStringLiteral("symbol %1 is copied wrongly").arg(n));
        // The bytes of a symbol record can hold any number pattern, so the copied ratio is checked
        // for infinity and NaN.
        problems.Check(std::isfinite(investment.PERatio),
                       QStringLiteral("symbol %1 gives a P/E ratio of %2")
                           .arg(n)
                           .arg(double(investment.PERatio)));

        const QString line = QString::fromUtf8(SymbolCsvLine(n, *record));
        const std::optional<QList<QStringList>> parsed = ParseCsv(line.toUtf8());
        QStringList fields = parsed && parsed->size() == 1 ? parsed->first() : QStringList();
        // As with investments, the number fields come from the line writer and the two text fields
        // from the record. A line with another number of fields is left as it was parsed, so the
        // indexes 1 and 10 are never used on a shorter list.
        if (fields.size() == 11) {
            fields[1] = FormulaSafeText(WithoutTrailingBlanks(record->Symbol));
            fields[10] = FormulaSafeText(WithoutTrailingBlanks(record->Comment));
        }
        expectedCsv.append(fields);
    }
    problems.Check(CountSymbolsInFile(path) == count,
                   QStringLiteral("the main window counts another number of symbols"));

    const CsvExport exported = ExportSymbolFile(path);
    if (!exported.ok())
        problems.Add(QStringLiteral("the symbols are not exported: ") + exported.error);
    else
        CheckCsv(problems, exported.csv, SymbolCsvHeader(), expectedCsv);

    // Sorted: every record keeps its fields, the symbols come in byte order
    // (stored trimmed, unless there is only one), and a partial record at the
    // end stays where it was.
    if (const FileResult sorted = database.SortSymbols(); !sorted) {
        problems.Add(QStringLiteral("the sort failed: ") + sorted.error);
        return problems.Text();
    }
    const QByteArray after = FileBytes(path);
    // Equal length is tested first, because slicing at recordBytes is only valid when the sorted
    // file is still that long.
    problems.Check(after.size() == input.size() &&
                       after.sliced(recordBytes) == input.sliced(recordBytes),
                   QStringLiteral("the sort changed the file's length or its partial record"));
    QList<SymbolRecord> expectedSorted;
    // Loops over copies, since the symbol is changed to its stored form and records must stay as
    // read.
    for (SymbolRecord record : std::as_const(records)) {
        if (count >= 2)
            record.Symbol = WithoutSurroundingBlanks(record.Symbol);
        expectedSorted.append(record);
    }
    QList<SymbolRecord> sortedRecords;
    for (int n = 1; n <= database.CountSymbols(); ++n) {
        if (const std::optional<SymbolRecord> record = database.ReadSymbol(n))
            sortedRecords.append(*record);
    }
    // Compares the first 6 bytes of the encoded records, where the symbol is stored, not the
    // decoded text, because the order is one of bytes. Blanks at the end are cut on both sides, so
    // A comes before AB, and equal symbols may follow each other.
    for (qsizetype i = 1; i < sortedRecords.size(); ++i) {
        const QByteArray a = EncodeSymbolRecord(sortedRecords.at(i - 1)).left(6);
        const QByteArray b = EncodeSymbolRecord(sortedRecords.at(i)).left(6);
        problems.Check(
            WithoutTrailingBlanks(QByteArrayView(a)) <= WithoutTrailingBlanks(QByteArrayView(b)),
            QStringLiteral("sorted symbols %1 and %2 are out of order").arg(i).arg(i + 1));
    }
    // Each sorted record uses up one expected record, so duplicates must appear as often as
    // before. The removal happens inside an argument of Check, which is evaluated whether or not
    // the check holds. A record that was lost would need a foreign or repeated one in its place to
    // keep the file's length, and that one is reported here.
    for (const SymbolRecord& record : std::as_const(sortedRecords))
        problems.Check(expectedSorted.removeOne(record),
                       QStringLiteral("the sort made a record that was not there: %1")
                           .arg(Shown(EncodeSymbolRecord(record))));

    // Removing the first symbol removes every record carrying it and keeps
    // the others in order.
    if (!sortedRecords.isEmpty()) {
        const QString removed = sortedRecords.first().Symbol;
        if (const FileResult result = database.RemoveSymbol(removed); !result) {
            problems.Add(QStringLiteral("the removal failed: ") + result.error);
            return problems.Text();
        }
        // The expected remainder is worked out from the sorted list with SameSymbol and keeps its
        // order, so the comparison below notices both a wrongly kept record and a changed order.
        QList<SymbolRecord> kept;
        for (const SymbolRecord& record : std::as_const(sortedRecords)) {
            if (!SameSymbol(record.Symbol, removed))
                kept.append(record);
        }
        QList<SymbolRecord> left;
        for (int n = 1; n <= database.CountSymbols(); ++n) {
            if (const std::optional<SymbolRecord> record = database.ReadSymbol(n))
                left.append(*record);
        }
        problems.Check(left == kept, QStringLiteral("the removal kept the wrong records"));
        // Unlike the sort, a removal drops the partial record: the file must be exactly as long as
        // the records that are kept.
        problems.Check(FileBytes(path).size() == qsizetype{kept.size()} * SymbolRecord::Length,
                       QStringLiteral("the removal left a partial record"));
    }
    return problems.Text();
}

QString FuzzFormatPicture(const QByteArray& input) {
    Problems problems;
    QByteArray valueBytes = input.left(8);
    // Short inputs are filled up with zero bytes, so the loop below can read 8 bytes. An input of
    // 3 bytes gets 5 zeros and has an empty picture.
    valueBytes.append(8 - valueBytes.size(), '\0');
    quint64 bits = 0;
    // Puts the bytes together with the first one lowest, independently of the machine's byte
    // order: 01 followed by seven zeros gives 1. A saved input thus means the same number
    // everywhere.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(valueBytes.at(i));
    double real;
    // Copies the bit pattern instead of converting the number, so that infinities, NaN and the
    // smallest fractions can occur too. The float is made the same way from the lower 32 bits.
    std::memcpy(&real, &bits, sizeof real);
    float single;
    const auto lowBits = static_cast<quint32>(bits);
    std::memcpy(&single, &lowBits, sizeof single);
    const auto integer = static_cast<qint64>(bits);
    const Money amount = Money::fromRaw(integer);
    // sliced needs a start no greater than the size, hence the smaller of 8 and the input's
    // length.
    const QString picture = QString::fromUtf8(input.sliced(qMin<qsizetype>(8, input.size())));

    // Every overload with the picture.
    FormatPicture(real, picture);
    // The results of these calls are not looked at. They are made so that any picture, however
    // malformed, meets each type of value; the calls merely have to come back.
    FormatPicture(single, picture);
    FormatPicture(amount, picture);
    FormatPicture(integer, picture);
    FormatPicture(static_cast<int>(lowBits), picture);
    // Dates from 1 January 100 to 31 December 9999 and moments within them.
    const qint64 firstDay = QDate(100, 1, 1).toJulianDay();
    const qint64 days = QDate(9999, 12, 31).toJulianDay() - firstDay + 1;
    // bits % days lies between 0 and days - 1, so the date cannot leave the range: 0 gives the
    // first day, days - 1 the last, which is why days counts both ends.
    const QDate date = QDate::fromJulianDay(firstDay + static_cast<qint64>(bits % days));
    FormatPicture(date, picture);
    // The time comes from the upper 32 bits, cut to the 86,400,000 milliseconds of a day, so it
    // stays below midnight of the next day.
    FormatPicture(QDateTime(date, QTime::fromMSecsSinceStartOfDay(
                                      static_cast<int>((bits >> 32) % 86'400'000))),
                  picture);

    // The value through the helpers that choose their pictures.
    NumberText(real);
    NumberText(single);
    NumberText(integer);
    // The second input byte read as a signed number, from -128 to 127. Negative counts are wanted:
    // 0xFF gives -1, the value CountDecimals returns for a text without a point.
    const int decimals = static_cast<int>(static_cast<qint8>(lowBits >> 8));
    FormatMoneyByDecimals(amount, decimals, EntryWindow::Add);
    FormatMoneyByDecimals(amount, decimals, EntryWindow::Edit);
    FormatSharesByDecimals(real, decimals, SharesPictures::Entry);
    FormatSharesByDecimals(single, decimals, SharesPictures::Stored);
    ProfitText(amount, EntryProfitPictures);
    ProfitText(amount, DisplayProfitPictures);
    ProfitPercentText(real);
    PadLeft(picture, decimals);

    // An amount in four fixed decimals is its exact count of ten-thousandths,
    // as the CSV export writes it.
    const QString fixed = FormatPicture(amount, QStringLiteral("0.0000"));
    // The right side is built by the export's own function, so the two ways of writing an amount
    // check each other over the whole range of raw values.
    problems.Check(fixed == MoneyCsvText(amount),
                   QStringLiteral("%1 ten-thousandths show as %2").arg(integer).arg(fixed));
    // A number's text reads back as the number, to its 15 digits.
    // (The largest doubles round up beyond the range at 15 digits.)
    if (std::isfinite(real) && std::abs(real) < 1e308) {
        // Kept in a variable of its own because end points into it. The number counts as read only
        // when strtod stops exactly at the end, so a stray character after the digits fails the
        // check.
        const QByteArray shown = NumberText(real).toLatin1();
        char* end = nullptr;
        const double back = std::strtod(shown.constData(), &end);
        const bool ok = end == shown.constData() + shown.size();
        // Rounding to 15 significant digits moves a number by at most about 5 parts in 10^15, well
        // within the 1e-13 allowed. For 0 the allowance is 0 as well, so it must read back
        // exactly.
        problems.Check(ok && std::abs(back - real) <= std::abs(real) * 1e-13,
                       QStringLiteral("%1 reads back from '%2' as %3")
                           .arg(real, 0, 'g', 17)
                           .arg(NumberText(real))
                           .arg(back, 0, 'g', 17));
    }
    return problems.Text();
}

QString FuzzNotesFile(const QByteArray& input) {
    Problems problems;
    // The input can be shorter or longer than a record; the length check below must hold for
    // either.
    const QString read = DecodeNotes(input);
    problems.Check(read.size() <= NotesRecordLength - 2,
                   QStringLiteral("%1 characters read from one record").arg(read.size()));
    // Passes the text through the form with shown line breaks before it is prepared for saving, so
    // what is saved may differ from what was read. The input itself is therefore not expected to
    // come back.
    const NotesToSave saved = NotesForSaving(NotesWithShownBreaks(read));
    problems.Check(saved.text.size() <= NotesTextLimit,
                   QStringLiteral("%1 characters to save").arg(saved.text.size()));
    const QByteArray record = EncodeNotes(saved.text);
    problems.Check(record.size() == NotesRecordLength,
                   QStringLiteral("a record of %1 bytes").arg(record.size()));
    // Once saved, the notes read back as they were saved, and saving them
    // again writes the same record.
    const QString again = DecodeNotes(record);
    // From the first saving on, nothing may change any more: decoding and encoding the record must
    // give the same bytes. Without this, notes could drift a little each time they are opened and
    // saved.
    problems.Check(
        EncodeNotes(again) == record,
        QStringLiteral("the saved notes do not save again as they were: %1").arg(Shown(input)));
    problems.Check(again.size() == saved.text.size(),
                   QStringLiteral("%1 characters saved read back as %2")
                       .arg(saved.text.size())
                       .arg(again.size()));
    return problems.Text();
}

QString FuzzOldFormat(const QByteArray& input) {
    Problems problems;
    const OldFormat format = OldFormatOf(input);
    if (format == OldFormat::Unknown)
        return {};
    const int length = OldRecordLength(format);
    // Steps through whole records only; with records of 10 bytes, an input of 25 is tried at 0 and
    // 10 and the last 5 bytes are left out. A known format needs a length above 0, or the loop
    // would not advance.
    for (qsizetype at = 0; at + length <= input.size(); at += length) {
        const std::optional<InvestmentRecord> record =
            ConvertOldRecord(input.mid(at, length), format);
        // A refused record is an allowed outcome for arbitrary bytes and is no problem. The checks
        // below apply only to what was converted.
        if (!record)
            continue;
        // What converts is a current record the program can store and read.
        problems.Check(record->FormatMarker == InvestmentRecord::CurrentFormatMarker,
                       QStringLiteral("record at %1 converted without the format marker").arg(at));
        problems.Check(
            FitsMoneyRange(*record),
            QStringLiteral("record at %1 converted beyond the amounts a record holds").arg(at));
        const QByteArray bytes = EncodeInvestmentRecord(*record);
        // Compares the stored bytes after one more round of decoding and encoding, not the
        // records, so whatever the first encoding cuts or rounds is not reported, but a stored
        // form that keeps changing is.
        problems.Check(bytes.size() == InvestmentRecord::Length &&
                           EncodeInvestmentRecord(DecodeInvestmentRecord(bytes)) == bytes,
                       QStringLiteral("record at %1 does not store as it converted: %2")
                           .arg(at)
                           .arg(Shown(input.mid(at, length))));
    }
    return problems.Text();
}

QString FuzzEntryText(const QByteArray& input) {
    Problems problems;
    // Zero bytes separate up to three parts: the typed text, the value the field had on entry, and
    // today's date in ISO form. value() gives an empty array for a missing part, so an input
    // without zero bytes is just the typed text.
    const QList<QByteArray> parts = input.split('\0');
    const QString text = QString::fromUtf8(parts.value(0));
    const QString entryValue = QString::fromUtf8(parts.value(1));
    QDate today = QDate::fromString(QString::fromUtf8(parts.value(2)), Qt::ISODate);
    // The checks below need a real day to compare with, so a missing or unreadable date, or a year
    // before 1, gives way to the fixed one.
    if (!today.isValid() || today.year() < 1)
        today = FuzzToday;

    const QString kept = KeepNumericCharacters(text);
    for (const QChar c : kept)
        problems.Check(c == u'.' || (c >= u'0' && c <= u'9'),
                       QStringLiteral("a character other than a digit or a point is kept"));

    // Blanks say nothing to a number, wherever they stand.
    const double value = NumericValue(text);
    problems.Check(!std::isnan(value), QStringLiteral("the number is not a number"));
    // remove works on a copy, since text is needed unchanged for the checks that follow.
    const double withoutBlanks = NumericValue(QString(text).remove(u' '));
    problems.Check(value == withoutBlanks, QStringLiteral("'%1' is %2, but %3 without its blanks")
                                               .arg(text)
                                               .arg(value)
                                               .arg(withoutBlanks));

    const int decimals = CountDecimals(text);
    // Without a point the answer must be -1, which keeps "no point" apart from "a point with no
    // decimals". With one, the count stays below the length of the text, because the point itself
    // takes a place: for 12.50 the range is 0 to 4.
    problems.Check(text.contains(u'.') ? decimals >= 0 && decimals < text.size() : decimals == -1,
                   QStringLiteral("'%1' counts %2 decimals").arg(text).arg(decimals));

    // A price is never negative, and blanks in front of it say nothing.
    const Money price = ParsePrice(text);
    problems.Check(price >= Money(), QStringLiteral("'%1' is a price below 0").arg(text));
    problems.Check(ParsePrice(QLatin1Char(' ') + text) == price,
                   QStringLiteral("a blank in front of '%1' changes its price").arg(text));

    // A date field always ends up holding a date it reads back unchanged.
    for (const EntryWindow variant : {EntryWindow::Add, EntryWindow::Edit}) {
        const QString name =
            variant == EntryWindow::Add ? QStringLiteral("add") : QStringLiteral("edit");
        const DateFieldResult date = NormaliseDateField(text, entryValue, variant, today);
        // Only the Edit window may leave a field alone, and only when it holds exactly the empty
        // date text. The result then carries no date to examine, so the other checks are skipped.
        if (date.unchanged) {
            problems.Check(variant == EntryWindow::Edit && text == EmptyDateField,
                           QStringLiteral("%1: '%2' was left alone").arg(name, text));
            continue;
        }
        // Comes first because the day number and weekday are worked out from these three numbers
        // below, which makes no sense for a date that does not exist.
        const bool valid = IsValidCalendarDate(date.year, date.month, date.day);
        problems.Check(valid, QStringLiteral("%1: '%2' gives the date %3-%4-%5")
                                  .arg(name, text)
                                  .arg(date.year)
                                  .arg(date.month)
                                  .arg(date.day));
        if (!valid)
            continue;
        // The same date is given in several forms, as text, day number and weekday, and they have
        // to agree with the year, month and day.
        problems.Check(date.text.size() == 10 &&
                           date.dayNumber == DayNumber(date.year, date.month, date.day) &&
                           date.weekday == WeekdayName(QDate(date.year, date.month, date.day)),
                       QStringLiteral("%1: '%2' shows '%3', day %4, %5")
                           .arg(name, text, date.text)
                           .arg(date.dayNumber)
                           .arg(date.weekday));
        // Left empty, with nothing to fall back on, the field gives today.
        const bool fallsBackToToday =
            !text.contains(QRegularExpression(QStringLiteral("[0-9]"))) &&
            !entryValue.contains(QRegularExpression(QStringLiteral("[0-9]")));
        // Written as an implication: the check has something to say only when neither the text nor
        // the entry value contains a digit.
        problems.Check(!fallsBackToToday || QDate(date.year, date.month, date.day) == today,
                       QStringLiteral("%1: '%2' left empty on %3 gives %4")
                           .arg(name, text, today.toString(Qt::ISODate), date.text));
        // Feeds the result back in, both as the text and as the entry value. It must stay as it
        // is, or a field would change again each time the user left it.
        const DateFieldResult again = NormaliseDateField(date.text, date.text, variant, today);
        problems.Check(
            again.text == date.text && !again.invalidDateMessage,
            QStringLiteral("%1: '%2' reads again as '%3'").arg(name, date.text, again.text));
    }
    return problems.Text();
}

QString FuzzQuoteFile(const QByteArray& input) {
    Problems problems;
    // Any kind, the CSV ones included; a history is KO's.
    const QuoteFileReading reading =
        ReadPriceFileLines(QuoteFileLinesOf(input), QStringLiteral("KO"));
    const bool csv =
        reading.kind == QuoteFileKind::PriceList || reading.kind == QuoteFileKind::PriceHistory;
    // The line limit applies to the quote files that are not CSV; price lists and histories may
    // have more lines.
    problems.Check(csv || reading.lines.size() <= QuoteLineLimit,
                   QStringLiteral("%1 data lines read").arg(reading.lines.size()));
    // Starting from the header line makes the first data line have to follow it directly. From
    // there on each line number must be one higher, so skipped lines have to be reported as well.
    int previous = reading.headerLine;
    int found = 0;
    for (const QuoteLine& line : reading.lines) {
        problems.Check(
            line.lineNumber == previous + 1,
            QStringLiteral("line %1 follows line %2").arg(line.lineNumber).arg(previous));
        previous = line.lineNumber;
        // The symbol is empty exactly when the line was skipped for lacking one: an empty symbol
        // with another reason fails, and so does a symbol on a line marked as having none. The 6
        // character limit is not applied to the CSV kinds.
        problems.Check(
            (csv || line.symbol.size() <= 6) &&
                line.symbol == WithoutSurroundingBlanks(line.symbol) &&
                line.symbol.isEmpty() == (line.skip == QuoteSkip::NoSymbol),
            QStringLiteral("line %1 gave the symbol '%2'").arg(line.lineNumber).arg(line.symbol));
        problems.Check(line.skip == QuoteSkip::None || (!line.date.isValid() && !line.historyOnly),
                       QStringLiteral("skipped line %1 carries a date").arg(line.lineNumber));
        problems.Check(reading.kind != QuoteFileKind::PriceHistory ||
                           line.skip != QuoteSkip::None || line.date.isValid(),
                       QStringLiteral("history line %1 has no date").arg(line.lineNumber));
        if (line.skip == QuoteSkip::None) {
            // Counts the lines that offer a current price, whichever symbol they name, not only
            // the two symbols set up below. The import must arrive at the same number.
            found += line.historyOnly ? 0 : 1;
            problems.Check(line.price > Money() && line.price <= LargestRecordAmount,
                           QStringLiteral("line %1 gave the price %2")
                               .arg(line.lineNumber)
                               .arg(line.price.raw()));
        }
    }
    problems.Check(reading.kind != QuoteFileKind::PriceHistory || found <= 1,
                   QStringLiteral("a history gave %1 current prices").arg(found));

    // Imported into two symbols and two investments: nothing is added or
    // lost, and an investment's figures stay within what a record holds.
    SymbolRecord ko = NewSymbolRecord(QStringLiteral("KO"));
    ko.PriceYear = 1994;
    const QString symbols = ScratchFile(
        QStringLiteral("quote/TYCPrice.CPD"),
        EncodeSymbolRecord(ko) + EncodeSymbolRecord(NewSymbolRecord(QStringLiteral("IBM"))));
    InvestmentRecord held;
    held.Name = QStringLiteral("Held");
    // One share: a price within what a record holds keeps its figures there.
    held.Shares = 1;
    held.BuyYear = 1993;
    held.BuyMonth = 1;
    held.BuyDay = 4;
    held.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    held.Symbol = QStringLiteral("KO");
    // A copy of the first holding that differs only in its symbol, so each of the two symbols has
    // one investment a new price can reach.
    InvestmentRecord other = held;
    other.Symbol = QStringLiteral("IBM");
    const QString data = ScratchFile(QStringLiteral("quote/Quote.Wat"),
                                     EncodeInvestmentRecord(held) + EncodeInvestmentRecord(other));
    SymbolDatabase database(symbols);
    InvestmentFile file;
    if (!database.OpenSymbolDatabase() || !file.OpenActiveDataFile(data))
        return QStringLiteral("the scratch files could not be opened");
    const QuoteImport import =
        ImportQuotes(reading, database, file, 2, FuzzToday, QStringLiteral("Quote.Txt"));
    problems.Check(bool(import.result),
                   QStringLiteral("the import failed: ") + import.result.error);
    problems.Check(import.symbolsFound == found,
                   QStringLiteral("%1 symbols found of %2").arg(import.symbolsFound).arg(found));
    problems.Check(database.CountSymbols() == 2 && file.CountRecords() == 2,
                   QStringLiteral("the import changed the number of symbols or records"));
    // The records are read back through the file after the import, so the check is made on what
    // was stored, including prices the quote file chose freely.
    for (int n = 1; n <= 2; ++n) {
        const std::optional<InvestmentRecord> record = file.ReadRecord(n);
        problems.Check(record && FitsMoneyRange(*record),
                       QStringLiteral("investment %1 beyond what a record holds: %2")
                           .arg(n)
                           .arg(Shown(input)));
    }
    return problems.Text();
}

int RunFuzzInput(QString (*entry)(const QByteArray&), const unsigned char* data, size_t size) {
    // The lambda runs once, at the first input, and before entry is called, because the scratch
    // folder is created under TMPDIR at its first use. A TMPDIR that the user has set is
    // respected.
    static const bool prepared = [] {
        // Scratch files go to memory when the machine has a place for them:
        // every input is written to a file, and a disk would slow the run.
        if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isDir())
            qputenv("TMPDIR", "/dev/shm");
        return true;
    }();
    Q_UNUSED(prepared);
    // Makes a copy of the bytes, so an entry point may keep or slice them without touching the
    // fuzzer's buffer.
    const QString problem =
        entry(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "fuzz: a check failed:\n%s\n", qPrintable(problem));
        // libFuzzer takes an abort for a crash and saves the input that led to it. The message is
        // printed first, since nothing runs after this.
        std::abort();
    }
    return 0;
}

QString FuzzTransactionsFile(const QByteArray& input) {
    Problems problems;
    const QString path = ScratchFile(QStringLiteral("trades/in.csv"), input);
    const TradeFile file = ReadTradeFile(path);
    // A file that cannot be read as trades is a proper refusal, so the empty string for "no
    // problem" is returned.
    if (!file.result)
        return QString();
    // The empty second argument means that no records exist yet, so no line can be known from an
    // earlier import.
    const ImportPlan plan = PlanImport(file, {});
    QByteArray content;
    AppendPlannedRecords(content, plan);
    problems.Check(
        content.size() == plan.records.size() * InvestmentRecord::Length,
        QStringLiteral("%1 bytes for %2 records").arg(content.size()).arg(plan.records.size()));
    QList<InvestmentRecord> records;
    bool marksWhole = true;
    for (qsizetype i = 0; i < plan.records.size(); ++i) {
        const InvestmentRecord& planned = plan.records.at(i).record;
        // Decodes the record from the bytes to be written rather than using the planned one, so
        // the rules below are checked on what a later reading would find.
        const InvestmentRecord stored =
            DecodeInvestmentRecord(content.sliced(i * InvestmentRecord::Length));
        problems.Check(stored.FormatMarker == InvestmentRecord::CurrentFormatMarker &&
                           std::isfinite(stored.Shares) && stored.Shares > 0 &&
                           FitsMoneyRange(stored) && KindOf(stored) != RecordKind::Invalid,
                       QStringLiteral("record %1 is no record to store: %2 shares, kind %3")
                           .arg(i + 1)
                           .arg(double(stored.Shares))
                           .arg(int(KindOf(stored))));
        problems.Check(!plan.records.at(i).lines.isEmpty(),
                       QStringLiteral("record %1 comes from no line").arg(i + 1));
        // One comment of 200 characters or more, blanks around it not counted, turns the check for
        // a second import off for the whole file.
        marksWhole = marksWhole && WithoutSurroundingBlanks(planned.Comment).size() < 200;
        records.append(stored);
    }
    // Every line is a record's, refused, or both (a line over several
    // lots); none is lost.
    problems.Check(plan.refused.size() <= file.trades.size() + file.refused.size(),
                   QStringLiteral("more lines refused than read"));
    // The same file again adds nothing: each line is known by its mark.
    if (marksWhole) {
        // The second plan gets the stored records, as a real repeated import would read them from
        // the data file, not the planned ones still in memory.
        const ImportPlan again = PlanImport(file, records);
        problems.Check(again.records.isEmpty(),
                       QStringLiteral("a second import adds %1 records").arg(again.records.size()));
    }
    return problems.Text();
}

QString FuzzIncomeFile(const QByteArray& input) {
    Problems problems;
    const IncomeFileRead read = ReadIncomeCsv(input);
    // Entries and lines go together by position, so both lists must be equally long.
    problems.Check(
        read.entries.size() == read.lines.size(),
        QStringLiteral("%1 entries from %2 lines").arg(read.entries.size()).arg(read.lines.size()));
    QByteArray exported = IncomeCsvHeader();
    for (const IncomeEntry& entry : read.entries) {
        // What the reader accepts must also satisfy the separate rule check; the two may not
        // disagree. value_or is needed in the message because it is built even when there is no
        // problem.
        const std::optional<QString> problem = IncomeEntryProblem(entry);
        problems.Check(
            !problem,
            QStringLiteral("an entry taken breaks a rule: %1").arg(problem.value_or(QString())));
        exported += IncomeCsvLine(entry);
    }
    // A text an export marks against spreadsheet formulas may come back
    // marked; everything else comes back as it went.
    const auto formulaLike = [](const QString& text) {
        // The empty text is ruled out before front is called, which needs at least one character.
        return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
    };
    // The export of accepted entries must be accepted in full, with no line refused. If the input
    // gave no entries, the header alone has to read back without an error.
    const IncomeFileRead back = ReadIncomeCsv(exported);
    problems.Check(back.error.isEmpty() && back.refused.empty() &&
                       back.entries.size() == read.entries.size(),
                   QStringLiteral("the export of %1 entries reads back as %2, %3 refused: %4")
                       .arg(read.entries.size())
                       .arg(back.entries.size())
                       .arg(back.refused.size())
                       .arg(back.error));
    // The loop runs even after a difference in number was reported above, so it stops at the
    // shorter list.
    for (size_t i = 0; i < std::min(back.entries.size(), read.entries.size()); ++i) {
        const IncomeEntry& a = read.entries[i];
        const IncomeEntry& b = back.entries[i];
        // One text that looks like a formula excuses all three texts of its entry. Date, kind,
        // amount and tax are compared exactly in any case.
        const bool texts = formulaLike(a.security) || formulaLike(a.symbol) ||
                           formulaLike(a.note) ||
                           (a.security == b.security && a.symbol == b.symbol && a.note == b.note);
        problems.Check(a.date == b.date && a.kind == b.kind && a.amount == b.amount &&
                           a.taxWithheld == b.taxWithheld && texts,
                       QStringLiteral("entry %1 reads back otherwise").arg(i + 1));
    }
    return problems.Text();
}
