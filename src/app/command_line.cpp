// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/batch_data_files.h"
#include "app/batch_fetch_quotes.h"
#include "app/batch_home_lock.h"
#include "app/batch_income.h"
#include "app/batch_prices.h"
#include "app/batch_quotes.h"
#include "app/batch_reports.h"
#include "app/batch_transactions.h"
#include "app/demo_home.h"
#include "app/export_formats.h"
#include "app/settings_file.h"
#include "core/blank_trimming.h"
#include "core/file_names.h"
#include "core/save_file.h"
#include "pricing/symbol_database.h"
#include "records/data_file_selection.h"
#include "records/income_figures.h"
#include "records/income_store.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "system/posix_io.h"

#ifndef TALLYPORT_VERSION
// Used when the build defines no version; --version then prints "Tallyport unknown".
#define TALLYPORT_VERSION "unknown"
#endif

namespace {

const QString ProgramName = QStringLiteral("tallyport");

// A name read from the settings may hold any byte; one with a NUL names no
// file, and is refused before the file system is asked about it.
const QString NulInName = QStringLiteral("holds a NUL character, which no file name can");

// The file as a regular file open for reading, or the reason it cannot be.
QString OpenForExport(QFile& file) {
    // The kind is asked before the open, since opening a pipe for reading can wait until something
    // writes to it. A missing file passes this test and gets its reason from the open.
    if (const QString reason = FileKindProblem(file.fileName()); !reason.isEmpty())
        return reason;
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QString();
}

// Starts from a fresh result, so CSV text gathered so far is dropped along with any warning.
// Pieces already handed to a CsvOutput are out and are not taken back.
CsvExport ExportFailure(const QString& path, const QString& reason) {
    CsvExport failed;
    failed.error = QStringLiteral("%1: %2").arg(path, reason);
    return failed;
}

// Why the windowed program would not open the remembered data file and use
// Sample.Wat instead, when the file is there but cannot serve: a folder, a
// pipe, a file behind a folder that may not be searched. Empty when it is a
// regular file or simply missing (the designed fallback, which a first start
// relies on).
QString UnusableDataFileReason(const QString& path) {
    if (path.contains(QChar(0)))
        return NulInName;
    std::error_code error;
    // The status call tells a file that is missing from one that cannot be reached, which a plain
    // existence test does not. The error code form is used so that a failure comes back as a
    // value, not as an exception.
    const std::filesystem::file_status status =
        std::filesystem::status(QFile::encodeName(path).toStdString(), error);
    // These two errors both mean that there is no such file: either the name is not there, or a
    // part of the path that should be a folder is a file. Any other error, such as a folder that
    // may not be searched, is a reason worth telling.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
        return QString::fromLocal8Bit(error.message().c_str());
    if (status.type() == std::filesystem::file_type::directory)
        return QStringLiteral("is a folder, not a file");
    if (status.type() != std::filesystem::file_type::not_found &&
        status.type() != std::filesystem::file_type::regular)
        return QStringLiteral("is not a regular file");
    return QString();
}

// Gathers the CSV into pieces of about 64 KiB for the output, so standard
// output is not written line by line and nothing larger is ever held.
class PiecewiseOutput {
public:
    // Only a reference to the output function is kept, so the function given must outlive this
    // object.
    explicit PiecewiseOutput(const CsvOutput& out) : m_out(out) {}

    // True means no failure so far, not that the bytes are out: they may still wait in the piece
    // until the closing Flush. A line is not split: with 65,530 bytes waiting, a line of 10 makes
    // 65,540, which is past the 65,536 of a piece, and all of it goes out together.
    bool Add(const QByteArray& bytes) {
        m_pending += bytes;
        return m_pending.size() < PieceSize || Flush();
    }
    // write appends to the piece being gathered itself, saving a copy.
    template <typename Write> bool AddWith(const Write& write) {
        // The room is a quarter larger than a piece (81,920 bytes), so the line that crosses the
        // limit usually fits without the buffer being moved. Flush keeps this room, so the reserve
        // is normally needed for the first piece only.
        if (m_pending.capacity() < PieceSize + PieceSize / 4)
            m_pending.reserve(PieceSize + PieceSize / 4);
        write(m_pending);
        return m_pending.size() < PieceSize || Flush();
    }
    bool Flush() {
        // The first error stays: later calls no longer reach the output function, drop what was
        // gathered and return false. A caller that overlooks one failure therefore still sees it
        // at the next call, and Error gives the original reason.
        if (m_error.isEmpty() && !m_pending.isEmpty())
            m_error = m_out(m_pending);
        // Emptied, its room kept for the next piece.
        m_pending.resize(0);
        return m_error.isEmpty();
    }
    QString Error() const { return m_error; }

private:
    static constexpr qsizetype PieceSize = 64 * 1024;
    const CsvOutput& m_out;
    QByteArray m_pending;
    QString m_error;
};

// A word that is no command but names a file: every data file name has an
// extension, and a path has a slash. Any other word is taken for a mistyped
// command and said to be one, rather than opened as a data file.
bool LooksLikeAFile(const QString& word) {
    return word.contains(QLatin1Char('.')) || word.contains(QLatin1Char('/'));
}

// The control characters of a text (a NUL, an escape, the C1 codes that the
// code page's unused bytes decode to) as \xNN: names read from a file may
// hold them, and an error line must neither hide them nor hand them to the
// terminal.
QString VisibleText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // A line break is below 0x20 as well, so a name holding one still gives a single error
        // line, with \x0a in it. An escape becomes \x1b. Units from 0x20 to 0x7e and from 0xa0 up
        // pass unchanged.
        const char16_t unit = c.unicode();
        if (unit < 0x20 || (unit >= 0x7f && unit < 0xa0))
            shown += QStringLiteral("\\x%1").arg(unit, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// The CSV fields of a line, appended to its bytes as UTF-8: an export
// writes them for every record, so they are built without a text of their
// own for each field.
void AppendCsvSeparator(QByteArray& out) {
    out += ',';
}

void AppendCsvText(QByteArray& out, QStringView text) {
    // A text a spreadsheet would run as a formula takes CsvField's way,
    // which makes it safe.
    if (!text.isEmpty() && FormulaSafeText(text.first(1).toString()).size() != 1) {
        out += CsvField(text.toString()).toUtf8();
        return;
    }
    // One pass looks for both things that rule out the plain copy: a character that needs quoting,
    // and one outside ASCII. Nothing has been appended while the loop runs, so leaving it for
    // CsvField cannot leave half a field in the output.
    bool ascii = true;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u',' || unit == u'"' || unit == u'\n' || unit == u'\r') {
            out += CsvField(text.toString()).toUtf8();
            return;
        }
        ascii = ascii && unit < 0x80;
    }
    if (!ascii) {
        out += text.toUtf8();
        return;
    }
    // In ASCII text each UTF-16 unit is one byte of UTF-8, so the final size is known beforehand
    // and the bytes are written straight into place. The ascii test above is what makes the
    // narrowing to char lossless.
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* byte = out.data() + at;
    for (const QChar c : text)
        *byte++ = static_cast<char>(c.unicode());
}

// The longest 64-bit values take 20 characters, sign included, so 24 are enough and the conversion
// cannot run out of room. std::to_chars writes no closing NUL, hence the append by length.
template <typename Integer> void AppendCsvWhole(QByteArray& out, Integer value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr - digits);
}

// Writes the amount from its raw count of ten-thousandths without going through floating point:
// raw 12345 gives "1.2345". The sign is written by itself, because the whole part can be zero and
// would lose it: raw -5000 gives "-0.5000".
void AppendCsvMoney(QByteArray& out, Money value) {
    static_assert(Money::Scale == 10000, "four decimals");
    const qint64 raw = value.raw();
    // Through the unsigned magnitude, so the most negative amount has one too.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    const quint64 scale = static_cast<quint64>(Money::Scale);
    if (raw < 0)
        out += '-';
    AppendCsvWhole(out, magnitude / scale);
    // The remainder is below 10000, so each division leaves one decimal digit and leading zeros
    // are kept: 305 gives 0, 3, 0 and 5, written ".0305". The assertion on the scale guards these
    // fixed divisors.
    const auto fraction = static_cast<unsigned>(magnitude % scale);
    const char decimals[] = {
        '.', static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
        static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
    out.append(decimals, sizeof decimals);
}

// Without a precision std::to_chars writes the fewest digits that read back as the same single, so
// 12.5 comes out as "12.5" and a whole number of shares has no decimal point.
void AppendCsvReal32(QByteArray& out, float value) {
    // Plain decimals, never an exponent ("9000000", not "9e+06"): room for
    // the 39 digits of the largest single and the 45 decimals of the
    // smallest.
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    out.append(text, written.ptr - text);
}

// Appends one record in the column order of InvestmentCsvHeader, 23 fields in all. The order of
// the calls is the only link between the two, so a field added, removed or moved here needs the
// same change in the header.
void AppendInvestmentCsvLine(QByteArray& out, int number, const InvestmentRecord& r) {
    const auto text = [&out](const QString& field) {
        AppendCsvText(out, WithoutTrailingBlanks(QStringView(field)));
        AppendCsvSeparator(out);
    };
    const auto whole = [&out](auto value) {
        AppendCsvWhole(out, value);
        AppendCsvSeparator(out);
    };
    const auto money = [&out](Money value) {
        AppendCsvMoney(out, value);
        AppendCsvSeparator(out);
    };
    const auto real = [&out](float value) {
        AppendCsvReal32(out, value);
        AppendCsvSeparator(out);
    };
    whole(number);
    text(r.Name);
    real(r.Shares);
    whole(r.BuyYear);
    whole(r.BuyMonth);
    whole(r.BuyDay);
    money(r.BuyPrice);
    money(r.BuyCommission);
    whole(r.SellYear);
    whole(r.SellMonth);
    whole(r.SellDay);
    money(r.SellPrice);
    money(r.SellCommission);
    text(r.Symbol);
    money(r.CurrentPrice);
    money(r.DividendYield);
    whole(r.PriceYear);
    whole(r.PriceMonth);
    whole(r.PriceDay);
    real(r.PERatio);
    text(r.RecordType);
    text(r.Comment);
    // Written without the helper, since each helper ends its field with a comma and the last one
    // of a line takes the line break in its place.
    AppendCsvWhole(out, r.FormatMarker);
    out += '\n';
}

} // namespace

QString TrailingBytesWarning(const QString& path, qint64 bytes, int recordLength) {
    return QStringLiteral("warning: %1: the last %2 bytes do not fill a %3-byte record and were "
                          "left out")
        .arg(path)
        .arg(bytes)
        .arg(recordLength);
}

// The text is made visible before the closing line break is added, so that break is the only one
// in the result whatever names the text quotes.
QByteArray ErrorLine(const QString& text) {
    return (ProgramName + QStringLiteral(": ") + VisibleText(text) + QLatin1Char('\n')).toUtf8();
}

// The result has no standard output text, so a command that wants its listing printed with the
// failure has to fill a ToolRun itself, as RunImportTransactionsCommand does for an import past
// the limit. The earlier lines come first.
ToolRun ToolFailure(const QString& error, const QByteArray& earlier) {
    ToolRun run;
    run.exitStatus = 1;
    run.err = earlier + ErrorLine(error);
    return run;
}

// Says nothing about a file that does not exist; the caller's own open or check reports that.
// QFileInfo follows symbolic links, so a link is judged by what it leads to.
QString FileKindProblem(const QString& path) {
    if (path.contains(QChar(0)))
        return NulInName;
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("is a folder, not a file");
    if (info.exists() && !info.isFile())
        return QStringLiteral("is not a regular file");
    return QString();
}

// The result holds either an error or a path, the latter perhaps with a warning. The two texts
// complete the messages: verb follows "name the FILE to", and done follows the name of the
// replacement file, as in "so Sample.Wat is exported in its place".
DefaultDataFile ActiveDataFileOfHome(const CommandLine& commandLine,
                                     const HomeEnvironment& environment, const QString& verb,
                                     const QString& done) {
    DefaultDataFile chosen;
    const QString nameTheFile =
        QStringLiteral("so no active data file is known; name the FILE to %1").arg(verb);
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result) {
        chosen.error = home.result.error;
        return chosen;
    }
    // Only something that exists and is no folder is refused here. A home that does not exist at
    // all goes on to the next test and is told as having no settings file.
    const QFileInfo homeInfo(home.dir);
    if (homeInfo.exists() && !homeInfo.isDir()) {
        chosen.error = QStringLiteral("%1: is not a folder, %2").arg(home.dir, nameTheFile);
        return chosen;
    }
    const QString settingsPath = SettingsFilePath(home.dir);
    const QFileInfo settingsInfo(settingsPath);
    if (!settingsInfo.exists()) {
        chosen.error = QStringLiteral("%1: no settings file, %2").arg(settingsPath, nameTheFile);
        return chosen;
    }
    SettingsRecord record;
    if (const FileResult read = ReadSettingsRecord(home.dir, 1, record); !read) {
        chosen.error = read.error;
        return chosen;
    }
    // The windowed program reads a short file as blanks; a name cut off part
    // way would be exported as if it were whole.
    const qint64 size = settingsInfo.size();
    // The size is judged after the read has succeeded, and only the first record has to be whole,
    // since it is the one that names the data file. An empty file gets a message of its own, as
    // there is nothing in it to be cut short.
    if (size == 0) {
        chosen.error =
            QStringLiteral("%1: the settings file is empty, %2").arg(settingsPath, nameTheFile);
        return chosen;
    }
    if (size < SettingsRecord::Length) {
        chosen.error = QStringLiteral("%1: the settings file is cut short: it has %2 bytes, its "
                                      "first record needs %3, %4")
                           .arg(settingsPath)
                           .arg(size)
                           .arg(SettingsRecord::Length)
                           .arg(nameTheFile);
        return chosen;
    }
    // The blanks around the name are dropped before it is used, so a field of nothing but blanks
    // counts as naming no file.
    const QString path = record.FilePath.trimmed();
    if (path.isEmpty()) {
        chosen.error = QStringLiteral("%1: names no active data file; name the FILE to %2")
                           .arg(settingsPath, verb);
        return chosen;
    }
    // The file the windowed program would open: settings files of earlier
    // versions name "Sample.WAT" while start-up creates "Sample.Wat", and a
    // remembered file that has gone is replaced by the sample too. When neither exists,
    // the error names the file the settings remember.
    const QString opened = StartUpDataFilePath(path, home.dir);
    // No error is set here. The path goes back as remembered, and the caller's own checks of the
    // file then give the reason beside that name.
    if (!QFileInfo(opened).isFile()) {
        chosen.path = path;
        return chosen;
    }
    chosen.path = opened;
    // A warning needs both a replacement and a remembered file that is there but cannot serve.
    // When the remembered file is simply missing, the reason is empty and the sample is taken
    // without a word.
    if (opened != path) {
        if (const QString reason = UnusableDataFileReason(path); !reason.isEmpty())
            chosen.warning = QStringLiteral("warning: %1: %2, so %3 is %4 in its place")
                                 .arg(path, reason, opened, done);
    }
    return chosen;
}

namespace {

// The options besides --help and --version: whether each takes a value
// ("--by date" or "--by=date"), what its error says when the value is
// missing, and the command it belongs to (StartWindows: every command).
struct OptionRule {
    // The name is kept with its dashes, as it is typed and as the map of given options holds it.
    QLatin1StringView name;
    bool takesValue;
    QLatin1StringView needs;
    Command command;
};

// An option that several commands take has one row for each of them, as --dry-run has three.
// FindOption returns the first row of a name, so rows with the same name must agree on takesValue
// and needs; only the command may differ.
constexpr OptionRule OptionRules[] = {
    {QLatin1StringView("--home"), true, QLatin1StringView("a folder"), Command::StartWindows},
    {QLatin1StringView("--spreadsheet"), false, {}, Command::Export},
    {QLatin1StringView("--transactions"), false, {}, Command::Export},
    {QLatin1StringView("--by"), true, QLatin1StringView("date, name or type"), Command::Sort},
    {QLatin1StringView("--dry-run"), false, {}, Command::ImportQuotes},
    {QLatin1StringView("--symbol"), true, QLatin1StringView("a symbol"), Command::ImportQuotes},
    {QLatin1StringView("--dry-run"), false, {}, Command::FetchQuotes},
    {QLatin1StringView("--source"), true, QLatin1StringView("a quote source's name"),
     Command::FetchQuotes},
    {QLatin1StringView("--symbol"), true, QLatin1StringView("a symbol"), Command::ExportPrices},
    {QLatin1StringView("--dry-run"), false, {}, Command::ImportTransactions},
    {QLatin1StringView("--year"), true, QLatin1StringView("a year"), Command::Report},
    {QLatin1StringView("--profit-year"), true, QLatin1StringView("a year"), Command::Report},
    {QLatin1StringView("--current"), false, {}, Command::Report},
    {QLatin1StringView("--search"), true, QLatin1StringView("a text to search for"),
     Command::Report},
    {QLatin1StringView("--in"), true, QLatin1StringView("the fields to search in"),
     Command::Report},
    {QLatin1StringView("--begin"), true, QLatin1StringView("a record number"), Command::Report},
    {QLatin1StringView("--pdf"), true, QLatin1StringView("a file to write"), Command::Report},
    {QLatin1StringView("--text"), false, {}, Command::Report},
    {QLatin1StringView("--csv"), false, {}, Command::Report},
    // Every command that writes a CSV; see CommandWritesCsv.
    {QLatin1StringView("--bom"), false, {}, Command::StartWindows},
    {QLatin1StringView("--income"), false, {}, Command::Report},
};

// The commands whose output is a CSV file, which --bom may start with the
// byte-order mark.
bool CommandWritesCsv(const CommandLine& line) {
    // Reads the command and, for a report, its csv choice, so it gives the right answer only after
    // the command word and the report's own options have been parsed.
    return line.command == Command::Export || line.command == Command::ExportSymbols ||
           line.command == Command::ExportPrices || line.command == Command::ExportIncome ||
           (line.command == Command::Report && line.report.csv);
}

// Null means an unknown option. The pointer leads into the constant table, so it stays valid for
// the whole run.
const OptionRule* FindOption(const QString& name) {
    for (const OptionRule& rule : OptionRules)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

// The three commands that are not typed as a word give an empty name. It does not reach an error
// message, because an option listed under StartWindows is accepted with any command.
QString CommandName(Command command) {
    switch (command) {
    case Command::Export:
        return QStringLiteral("export");
    case Command::ExportSymbols:
        return QStringLiteral("export-symbols");
    case Command::CreateDemo:
        return QStringLiteral("create-demo");
    case Command::Sort:
        return QStringLiteral("sort");
    case Command::Convert:
        return QStringLiteral("convert");
    case Command::ImportQuotes:
        return QStringLiteral("import-quotes");
    case Command::FetchQuotes:
        return QStringLiteral("fetch-quotes");
    case Command::ExportPrices:
        return QStringLiteral("export-prices");
    case Command::ImportTransactions:
        return QStringLiteral("import-transactions");
    case Command::Report:
        return QStringLiteral("report");
    case Command::ImportIncome:
        return QStringLiteral("import-income");
    case Command::ExportIncome:
        return QStringLiteral("export-income");
    case Command::StartWindows:
    case Command::Help:
    case Command::Version:
        break;
    }
    return QString();
}

// The comparison is exact, so "Date" is not accepted for "date". The caller turns the missing
// value into its error message.
std::optional<SortKey> SortKeyNamed(const QString& name) {
    if (name == QLatin1String("date"))
        return SortKey::Date;
    if (name == QLatin1String("name"))
        return SortKey::Name;
    if (name == QLatin1String("type"))
        return SortKey::Type;
    return std::nullopt;
}

// The year of --year or --profit-year: four digits, or the last two as the
// entry fields read them.
std::optional<int> YearOption(const QString& text) {
    // The conversion fails for text that is no number and for one too large for an int, so both
    // end as no value. Whether a number can be a year, and which year two digits mean, is left to
    // AnalysisYearOf.
    bool number = false;
    const int value = text.toInt(&number);
    return number ? AnalysisYearOf(value) : std::nullopt;
}

// The report's choices from its words and options; fail takes each mistake.
ReportOptions ParseReport(QStringList& words, const QMap<QString, QString>& given,
                          const std::function<void(const QString&)>& fail) {
    // Takes the report's name off the front of words and leaves the rest, so that the caller can
    // read FILE from what remains. With no known name it stops at once, since the options cannot
    // be judged without knowing the report.
    ReportOptions report;
    const QString kinds = QStringLiteral("index, analysis, detail, current-prices or gains");
    if (words.isEmpty()) {
        fail(QStringLiteral("report needs the report to make: %1").arg(kinds));
        return report;
    }
    const QString kind = words.takeFirst();
    if (kind == QLatin1String("index"))
        report.choice = ReportChoice::Index;
    else if (kind == QLatin1String("analysis"))
        report.choice = ReportChoice::Analysis;
    else if (kind == QLatin1String("detail"))
        report.choice = ReportChoice::Detail;
    else if (kind == QLatin1String("current-prices"))
        report.choice = ReportChoice::CurrentPrices;
    else if (kind == QLatin1String("gains"))
        report.choice = ReportChoice::Gains;
    else {
        fail(QStringLiteral("report makes %1, not '%2'").arg(kinds, kind));
        return report;
    }
    const bool listing = report.choice == ReportChoice::Index;
    const bool detail = report.choice == ReportChoice::Detail;
    // Asks whether the option was given at all. One given with an empty value counts as given, and
    // its error has been recorded already by ParseCommandLine.
    auto has = [&given](const char* option) { return given.contains(QLatin1String(option)); };
    // Refuses an option that the report command knows but this report does not use. The table of
    // rules cannot do that, as its rows go no finer than the command.
    auto belongs = [&](const char* option, const QString& where) {
        if (has(option))
            fail(QStringLiteral("option '%1' belongs to %2").arg(QLatin1String(option), where));
    };

    RecordSelection& selection = report.selection;
    // An option that was not given has an empty text and yields 0 without complaint, which is how
    // current-prices gets its optional year. A bad year also yields 0, but with an error recorded,
    // so the report is not run with it.
    auto year = [&](const char* option) {
        const QString text = given.value(QLatin1String(option));
        const std::optional<int> value = YearOption(text);
        if (!value && !text.isEmpty())
            fail(QStringLiteral("option '%1' takes a year from %2 to %3 or its last two digits, "
                                "not '%4'")
                     .arg(QLatin1String(option))
                     .arg(AnalysisYearFirst)
                     .arg(AnalysisYearLast)
                     .arg(text));
        return value.value_or(0);
    };
    if (report.choice == ReportChoice::Gains) {
        const QString where = QStringLiteral("report index and detail");
        belongs("--begin", where);
        belongs("--search", where);
        belongs("--in", where);
        belongs("--profit-year", QStringLiteral("report analysis"));
        belongs("--current", QStringLiteral("report analysis"));
        if (!has("--year"))
            fail(QStringLiteral("report gains needs the tax year: --year Y"));
        // The realised gains start from all records; the tax year narrows them when the figures
        // are made. The year is kept in the same field as the year of an analysis.
        selection.Kind = SelectionKind::AllRecords;
        selection.AnalysisYear = year("--year");
        report.reportMode = ReportModeOf(ReportKind::RealisedGains, selection.Kind);
        report.csv = has("--csv");
        // Only --csv together with one of the others is caught here. The pair --pdf and --text is
        // refused near the end of the function, where it covers the other reports too.
        if (report.csv && (has("--pdf") || has("--text")))
            fail(QStringLiteral("report gains writes one of --pdf OUT, --text and --csv"));
    } else if (listing || detail) {
        const QString analyses = QStringLiteral("report analysis, current-prices and gains");
        belongs("--year", analyses);
        belongs("--profit-year", QStringLiteral("report analysis"));
        belongs("--current", QStringLiteral("report analysis"));
        selection.Kind = SelectionKind::AllRecords;
        if (has("--begin")) {
            bool number = false;
            const QString text = given.value(QStringLiteral("--begin"));
            // Words, zero and negative numbers are refused, and so is a number too large for an
            // int. The field is then set to 1, so it holds a possible record number even when an
            // error is pending. A number past the end of the file cannot be noticed yet, as no
            // file has been opened.
            selection.SelectedRecord = text.toInt(&number);
            if (!number || selection.SelectedRecord < 1) {
                if (!text.isEmpty())
                    fail(QStringLiteral("option '--begin' takes a record number from 1, not '%1'")
                             .arg(text));
                selection.SelectedRecord = 1;
            }
            selection.Kind = SelectionKind::BeginAt;
        }
        if (has("--search")) {
            const QString text = given.value(QStringLiteral("--search"));
            if (const std::optional<QString> search = SearchTextOf(text))
                selection.SearchText = *search;
            else if (!text.isEmpty())
                fail(QStringLiteral("option '--search' takes %1 to %2 characters, not '%3'")
                         .arg(SearchTextMinimum)
                         .arg(SearchTextMaximum)
                         .arg(text));
            // Set after the --begin part, so with both options the kind ends as Search while
            // SelectedRecord still holds the number given. Swapping the two parts would turn such
            // a report into one without a search.
            selection.Kind = SelectionKind::Search;
        }
        if (has("--in")) {
            if (!has("--search"))
                fail(QStringLiteral("option '--in' goes with --search"));
            // Starts with all fields off, so the list given replaces the default fields and does
            // not add to them. Without --in this part is skipped and the selection keeps its
            // defaults. Empty parts are dropped: "name,,sold" gives two fields, and "," gives
            // none, which is refused below.
            SearchFields fields{false, false, false, false, false};
            for (const QString& field :
                 given.value(QStringLiteral("--in")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (field == QLatin1String("name"))
                    fields.SearchByName = true;
                else if (field == QLatin1String("type"))
                    fields.SearchByType = true;
                else if (field == QLatin1String("symbol"))
                    fields.SearchBySymbol = true;
                else if (field == QLatin1String("sold"))
                    fields.SearchBySellYear = true;
                else if (field == QLatin1String("bought"))
                    fields.SearchByBuyYear = true;
                else
                    fail(QStringLiteral("option '--in' takes name, type, symbol, sold and bought, "
                                        "not '%1'")
                             .arg(field));
            }
            if (!fields.Any())
                fail(QStringLiteral("option '--in' needs the fields to search in"));
            selection.Fields = fields;
        }
        // Worked out last, because --begin and --search may each have changed the kind of
        // selection above.
        report.reportMode =
            ReportModeOf(detail ? ReportKind::Detail : ReportKind::Listing, selection.Kind);
        report.income = has("--income");
    } else {
        const QString where = QStringLiteral("report index and detail");
        belongs("--income", where);
        belongs("--begin", where);
        belongs("--search", where);
        belongs("--in", where);
        if (report.choice == ReportChoice::CurrentPrices) {
            belongs("--profit-year", QStringLiteral("report analysis"));
            belongs("--current", QStringLiteral("report analysis"));
            selection.Kind = SelectionKind::CurrentPrices;
            selection.AnalysisYear = year("--year");
        } else {
            // Counts how many of the three were given, since exactly one is needed: none leaves
            // the analysis undefined, and two would contradict each other. On a wrong count the
            // choices below still pick something, but the recorded error keeps the report from
            // running.
            const int chosen =
                int(has("--year")) + int(has("--profit-year")) + int(has("--current"));
            if (chosen != 1)
                fail(QStringLiteral("report analysis needs one of --year Y, --profit-year Y and "
                                    "--current"));
            selection.Kind = has("--year")          ? SelectionKind::SingleYear
                             : has("--profit-year") ? SelectionKind::ProfitYear
                                                    : SelectionKind::CurrentHeld;
            if (has("--year"))
                selection.AnalysisYear = year("--year");
            else if (has("--profit-year"))
                selection.AnalysisYear = year("--profit-year");
        }
        report.reportMode = ReportModeOf(ReportKind::Listing, selection.Kind);
    }
    if (has("--csv") && report.choice != ReportChoice::Gains)
        fail(QStringLiteral("option '--csv' belongs to report gains"));
    if (has("--pdf") && has("--text"))
        fail(QStringLiteral("report writes either --pdf OUT or --text, not both"));
    // Left empty when the option was not given, and RunReportCommand and NeededLibrary both read
    // an empty name as the text report.
    report.pdf = given.value(QStringLiteral("--pdf"));
    return report;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    // The options given, in the order the rules list them, with their values.
    QMap<QString, QString> given;
    QStringList words;
    // Only the first error is kept and parsing goes on. The order of the checks therefore decides
    // which mistake the user is told, and later checks may run on doubtful values without
    // replacing the first message.
    auto fail = [&line](const QString& error) {
        if (line.error.isEmpty())
            line.error = error;
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A single "-" is too short for an option and counts as a word. So does anything after
        // "--", which is how a file whose name begins with a dash can be given.
        const bool isOption =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (!isOption) {
            words.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            help = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            version = true;
            continue;
        }
        // The equals sign is looked for only in long options, and only the first one parts name
        // and value: "--by=date" has it at 4, giving "--by" and "date", and "--search=a=b"
        // searches for "a=b".
        const qsizetype equals =
            argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionRule* rule = FindOption(name);
        // A value attached to an option that takes none, as in "--text=yes", is refused as an
        // unknown option and not quietly dropped.
        if (!rule || (!rule->takesValue && equals >= 0)) {
            fail(QStringLiteral("unknown option '%1'").arg(argument));
            continue;
        }
        QString value;
        if (rule->takesValue) {
            const QString needs = QStringLiteral("option '%1' needs %2").arg(name, rule->needs);
            if (equals >= 0) {
                value = argument.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is the value whatever it looks like, even when it begins with
                // a dash, so a search text such as "-5" can be given. Moving i on keeps the loop
                // from reading that argument a second time.
                value = arguments.at(++i);
            } else {
                fail(needs);
                continue;
            }
            // The empty value is recorded all the same, so later checks find the option present.
            // That is why they stay silent on an empty text: this error came first.
            if (value.isEmpty())
                fail(needs);
        }
        // Both ways of writing a value lead to the same name, so "--by date --by=name" is caught
        // as well. The later value replaces the earlier one in the map, but the error stops the
        // command.
        if (given.contains(name))
            fail(QStringLiteral("option '%1' is given more than once").arg(name));
        given.insert(name, value);
    }

    // Help wins over everything else on the line: starting from an empty result drops errors found
    // so far, so a mistyped option beside --help still shows the help.
    if (help) {
        line = CommandLine{};
        line.command = Command::Help;
        return line;
    }
    if (version) {
        // "--version" stands alone: anything beside it is a mistake worth
        // saying, not a command silently skipped.
        if (words.isEmpty() && given.isEmpty() && line.error.isEmpty()) {
            line = CommandLine{};
            line.command = Command::Version;
            return line;
        }
        fail(QStringLiteral("option '--version' takes nothing else with it"));
        return line;
    }
    line.home = given.value(QStringLiteral("--home"));
    const bool spreadsheet = given.contains(QStringLiteral("--spreadsheet"));
    const bool transactions = given.contains(QStringLiteral("--transactions"));

    // The one FILE a command takes; what says the command takes at most one
    // and an empty name (an unset variable in a script, say), which must not
    // quietly stand for the active data file.
    auto takeFile = [&](const QString& command, const QString& what, bool required) {
        // Looks at the words left once the command and its own arguments have been taken off, so
        // it has to be called last in each branch. Too many words are reported before an empty
        // name. The article is chosen by the first letter: "an OLDFILE", but "a FILE".
        if (words.size() > 1)
            fail(QStringLiteral("%1 takes one %2 at most, not '%3'")
                     .arg(command, what, words.at(1)));
        else if (!words.isEmpty() && words.first().isEmpty())
            fail(QStringLiteral("%1 needs %2 %3 name, not an empty one")
                     .arg(command,
                          what.startsWith(QLatin1Char('O')) ? QStringLiteral("an")
                                                            : QStringLiteral("a"),
                          what));
        else if (!words.isEmpty())
            line.file = words.first();
        else if (required)
            fail(QStringLiteral("%1 needs the %2 to work on").arg(command, what));
    };

    const QString name = words.isEmpty() ? QString() : words.takeFirst();
    // No word at all starts the windows. An empty first word with others after it does not: it is
    // neither a file nor a command, and ends below as an unknown command.
    if (name.isEmpty() && words.isEmpty()) {
        line.command = Command::StartWindows;
    } else if (LooksLikeAFile(name)) {
        // "tallyport FILE", as a file manager starts it for a data file.
        line.command = Command::StartWindows;
        line.file = name;
        if (!words.isEmpty())
            fail(QStringLiteral("only one data FILE can be opened, not '%1'").arg(words.first()));
    } else if (name == QLatin1String("export")) {
        line.command = Command::Export;
        if (spreadsheet && transactions)
            fail(QStringLiteral("export writes either --spreadsheet or --transactions, not both"));
        // With both options given the spreadsheet would win here, but the error just recorded
        // keeps the export from running.
        line.shape = spreadsheet    ? ExportShape::Spreadsheet
                     : transactions ? ExportShape::Transactions
                                    : ExportShape::Records;
        takeFile(name, QStringLiteral("FILE"), false);
    } else if (name == QLatin1String("export-symbols")) {
        line.command = Command::ExportSymbols;
        if (!words.isEmpty())
            fail(QStringLiteral("export-symbols takes no FILE: it reads %1 in the home")
                     .arg(QLatin1String(SymbolDatabaseFileName)));
    } else if (name == QLatin1String("create-demo")) {
        line.command = Command::CreateDemo;
        if (!words.isEmpty())
            fail(QStringLiteral("create-demo takes no argument '%1'").arg(words.first()));
    } else if (name == QLatin1String("sort")) {
        line.command = Command::Sort;
        const QString by = given.value(QStringLiteral("--by"));
        // Three cases are told apart: the option is missing, its value is a known key, or its
        // value is something else. An empty value is left out of the last, since it has been
        // reported as missing already.
        if (!given.contains(QStringLiteral("--by")))
            fail(QStringLiteral("sort needs --by date, name or type"));
        else if (const std::optional<SortKey> key = SortKeyNamed(by))
            line.sortKey = *key;
        else if (!by.isEmpty())
            fail(QStringLiteral("option '--by' takes date, name or type, not '%1'").arg(by));
        takeFile(name, QStringLiteral("FILE"), false);
    } else if (name == QLatin1String("convert")) {
        line.command = Command::Convert;
        takeFile(name, QStringLiteral("OLDFILE"), true);
    } else if (name == QLatin1String("import-quotes")) {
        line.command = Command::ImportQuotes;
        line.dryRun = given.contains(QStringLiteral("--dry-run"));
        line.symbol = given.value(QStringLiteral("--symbol"));
        // The quote file is taken off the list, so that takeFile finds only the optional FILE
        // after it. When its name is empty it stays there, and what takeFile then says is ignored
        // because the first error holds.
        if (words.isEmpty())
            fail(QStringLiteral("import-quotes needs the QUOTEFILE to import"));
        else if (words.first().isEmpty())
            fail(QStringLiteral("import-quotes needs a QUOTEFILE name, not an empty one"));
        else
            line.quoteFile = words.takeFirst();
        takeFile(name, QStringLiteral("FILE"), false);
    } else if (name == QLatin1String("fetch-quotes")) {
        line.command = Command::FetchQuotes;
        line.dryRun = given.contains(QStringLiteral("--dry-run"));
        line.quoteSource = given.value(QStringLiteral("--source"));
        takeFile(name, QStringLiteral("FILE"), false);
    } else if (name == QLatin1String("export-prices")) {
        line.command = Command::ExportPrices;
        line.symbol = given.value(QStringLiteral("--symbol"));
        if (!words.isEmpty())
            fail(QStringLiteral("export-prices takes no FILE: it reads the price history in the "
                                "home"));
    } else if (name == QLatin1String("import-transactions")) {
        line.command = Command::ImportTransactions;
        line.dryRun = given.contains(QStringLiteral("--dry-run"));
        if (words.isEmpty())
            fail(QStringLiteral("import-transactions needs the TRANSACTIONS file to import"));
        else if (words.first().isEmpty())
            fail(QStringLiteral("import-transactions needs a TRANSACTIONS file name, not an empty "
                                "one"));
        else
            line.quoteFile = words.takeFirst();
        takeFile(name, QStringLiteral("FILE"), false);
    } else if (name == QLatin1String("report")) {
        line.command = Command::Report;
        // ParseReport shares words and fail with this function: it takes the report's name from
        // the list, and its errors follow the same rule that the first one counts.
        line.report = ParseReport(words, given, fail);
        takeFile(name, QStringLiteral("FILE"), false);
    } else if (name == QLatin1String("import-income")) {
        line.command = Command::ImportIncome;
        takeFile(name, QStringLiteral("FILE.csv"), true);
    } else if (name == QLatin1String("export-income")) {
        line.command = Command::ExportIncome;
        if (!words.isEmpty())
            fail(QStringLiteral("export-income takes no FILE: it reads the home's database"));
    } else {
        fail(QStringLiteral("unknown command '%1'").arg(name));
    }
    // Judged apart from the table, where --bom is listed as fitting any command: whether a report
    // writes CSV depends on its options, which a row cannot express. It has to stay after the
    // branches above, which set the command and the report's choices.
    line.bom = given.contains(QStringLiteral("--bom"));
    if (line.bom && !CommandWritesCsv(line))
        fail(QStringLiteral("option '--bom' belongs to the commands that write CSV: export, "
                            "export-symbols, export-prices, export-income and report gains --csv"));
    // An option may belong to several commands (a rule for each).
    for (auto option = given.cbegin(); option != given.cend(); ++option) {
        // The map is walked in the order of the option names, so of several misplaced options the
        // first by name is the one reported.
        QStringList owners;
        bool belongs = false;
        for (const OptionRule& rule : OptionRules) {
            if (option.key() != rule.name)
                continue;
            belongs =
                belongs || rule.command == Command::StartWindows || rule.command == line.command;
            owners << CommandName(rule.command);
        }
        // Names all the commands the option has rows for, in table order: --dry-run gives
        // "import-quotes, fetch-quotes and import-transactions", and --symbol gives "import-quotes
        // and export-prices". A single owner is printed alone.
        if (!belongs)
            fail(QStringLiteral("option '%1' belongs to %2")
                     .arg(option.key(),
                          owners.size() < 2
                              ? owners.join(QString())
                              : owners.mid(0, owners.size() - 1).join(QStringLiteral(", ")) +
                                    QStringLiteral(" and ") + owners.last()));
    }
    return line;
}

ProgramLibrary NeededLibrary(const CommandLine& commandLine) {
    // A line with an error only prints that error, which needs no further library, whatever
    // command had been recognised before it.
    if (!commandLine.error.isEmpty())
        return ProgramLibrary::None;
    // No default: a new command does not build until it says here which it is.
    switch (commandLine.command) {
    case Command::StartWindows:
        return ProgramLibrary::Windows;
    case Command::Report:
        // The PDF is printed as the print window prints (Qt's printing and
        // fonts); the text is the core's.
        return commandLine.report.pdf.isEmpty() ? ProgramLibrary::None : ProgramLibrary::Windows;
    case Command::FetchQuotes:        // Qt Network
    case Command::ImportTransactions: // libofx for a statement; only the
                                      // file's content tells it from a CSV
        return ProgramLibrary::Online;
    case Command::Export:
    case Command::ExportSymbols:
    case Command::CreateDemo:
    case Command::Sort:
    case Command::Convert:
    case Command::ImportQuotes:
    case Command::ExportPrices:
    case Command::ImportIncome:
    case Command::ExportIncome:
    case Command::Help:
    case Command::Version:
        return ProgramLibrary::None;
    }
    // Reached only with a value that is none of the listed commands; the function has to return
    // something there.
    return ProgramLibrary::Windows;
}

// One fixed text, not built from the tables of the parser. A command, an option or a limit that
// changes there, such as the 2 to 10 characters of a search or the 500 records, has to be changed
// here by hand.
QString UsageText() {
    return QStringLiteral(
        "Usage: tallyport [--home DIR] [FILE]\n"
        "       tallyport export [--spreadsheet | --transactions] [--bom] [--home DIR]\n"
        "                        [FILE]\n"
        "       tallyport export-symbols [--bom] [--home DIR]\n"
        "       tallyport create-demo [--home DIR]\n"
        "       tallyport sort --by date|name|type [--home DIR] [FILE]\n"
        "       tallyport convert [--home DIR] OLDFILE\n"
        "       tallyport import-quotes [--dry-run] [--symbol S] [--home DIR] QUOTEFILE\n"
        "                               [FILE]\n"
        "       tallyport fetch-quotes [--dry-run] [--source NAME] [--home DIR] [FILE]\n"
        "       tallyport export-prices [--symbol S] [--bom] [--home DIR]\n"
        "       tallyport import-transactions [--dry-run] [--home DIR] TRANSACTIONS\n"
        "                        [FILE]\n"
        "       tallyport report index|detail [--search TEXT [--in FIELDS]] [--begin N]\n"
        "                        [--income]\n"
        "                        [--pdf OUT | --text] [--home DIR] [FILE]\n"
        "       tallyport report analysis --year Y|--profit-year Y|--current\n"
        "                        [--pdf OUT | --text] [--home DIR] [FILE]\n"
        "       tallyport report current-prices [--year Y] [--pdf OUT | --text]\n"
        "                        [--home DIR] [FILE]\n"
        "       tallyport report gains --year Y [--pdf OUT | --text | --csv [--bom]]\n"
        "                        [--home DIR] [FILE]\n"
        "       tallyport import-income [--home DIR] FILE.csv\n"
        "       tallyport export-income [--bom] [--home DIR]\n"
        "       tallyport --help | --version\n"
        "\n"
        "Tallyport keeps track of a private investment portfolio. Without a command\n"
        "it starts the windowed program. A data FILE given to it (a .wat file, as a\n"
        "file manager passes it) is the active data file for that start only, once\n"
        "it passes the checks of Utilities, Data File, Select File; the settings go on\n"
        "remembering the file used before. A FILE that does not pass is refused with\n"
        "its reason, and the usual data file opens.\n"
        "\n"
        "Commands:\n"
        "  export          write the investment records of the data file FILE (by\n"
        "                  default the active data file named in the home's settings,\n"
        "                  or the home's Sample.Wat when that file is missing) to\n"
        "                  standard output as CSV, each field as the file holds it\n"
        "  export --spreadsheet\n"
        "                  one line a record with ISO dates, plain numbers and the\n"
        "                  figures the windows show: Record, Name, Kind, Shares,\n"
        "                  Bought, BuyPrice, BuyFees, Sold, SellPrice, SellFees, Symbol,\n"
        "                  CurrentPrice, PriceDate, DividendYieldPercent, PERatio, Type,\n"
        "                  Cost, Proceeds, ProfitLoss, ProfitPercent, DaysHeld, Comment,\n"
        "                  Income, TaxWithheld, ReturnOfCapital (a security's income on\n"
        "                  its first record; a security without records on a line of\n"
        "                  its own, Kind \"Income only\")\n"
        "  export --transactions\n"
        "                  one line a purchase or sale in date order, in the columns\n"
        "                  the CSV import of other portfolio trackers takes as they\n"
        "                  are: Date, Type (Buy, Sell, Delivery (Inbound)), Security\n"
        "                  Name, Ticker Symbol, Shares, Value (the cash amount: cost\n"
        "                  with fees, proceeds less fees), Fees, Note (the record\n"
        "                  number and kind). The trackers know no short sale, so one\n"
        "                  is written as a Sell on the day of the sale and a Buy on\n"
        "                  the day of its cover, the pair they book as a short\n"
        "                  position. Every line of a security carries one ticker\n"
        "                  (from its records and the symbol database), closed records\n"
        "                  included; income as Dividend, Interest, Return of capital or\n"
        "                  Other income, its Fees the tax withheld and its Value what\n"
        "                  was received\n"
        "  export-symbols  write the home's symbol database TYCPrice.CPD to standard\n"
        "                  output as CSV\n"
        "  create-demo     fill a home that has no settings yet with a demo portfolio\n"
        "  sort            sort the records of the data file FILE (by default the\n"
        "                  active data file, as for export) by date, name or type, as\n"
        "                  Utilities, Data File, Sort Active File does; of a file of\n"
        "                  more than 200 records only the last 200 are sorted\n"
        "  convert         convert OLDFILE, a data file of an older format (.dat or\n"
        "                  .xat), into a current one beside it with the .wat name; a\n"
        "                  file that already has that name is kept as .xat first (or\n"
        "                  -2.xat, ...). OLDFILE stays as it was, and the active data\n"
        "                  file does not change\n"
        "  import-quotes   import the prices of the quote file QUOTEFILE (Prodigy, DTN\n"
        "                  or plain columns, a CSV price list with a header naming\n"
        "                  Symbol and Price or Close, or a CSV price history of one\n"
        "                  security: Date, Open, High, Low, Close, Volume) into the\n"
        "                  home's symbol database and the data file FILE (by default\n"
        "                  the active data file), as Current, Import Prices does: prints\n"
        "                  the kind of file, a line for each data line and the counts.\n"
        "                  Each price takes the date the file gives it; every price\n"
        "                  stored is also kept in the home's price history\n"
        "  export-prices   write the home's price history to standard output as CSV:\n"
        "                  Symbol, Date, Price, High, Low, Source, Origin, Learnt\n"
        "  fetch-quotes    fetch the latest price of every symbol of the home's symbol\n"
        "                  database from a quote source of the home's QuoteSources.ini\n"
        "                  (--source NAME, else the first) and store the prices it got\n"
        "                  as import-quotes does, as Current, Update Prices Online does:\n"
        "                  prints each symbol's outcome and the counts\n"
        "  import-transactions\n"
        "                  add the purchases and sales of TRANSACTIONS, a transactions\n"
        "                  CSV (as export --transactions and other trackers write it)\n"
        "                  or a broker's OFX statement, to the data file FILE (by\n"
        "                  default the active data file) as Utilities, Data File,\n"
        "                  Import Transactions does: sales close the purchases first in,\n"
        "                  first out, a lot sold in part split as a partial sale\n"
        "                  splits it, a sale of shares not held is a short sale; lines\n"
        "                  exported from one record come back as that record. Prints\n"
        "                  each record to add and each line refused or imported before\n"
        "                  (recognised by the mark its records' comments carry); the\n"
        "                  records are appended in one save, never changing a record\n"
        "                  the file holds, and not at all past 500 records\n"
        "  report          print a report of Print Rpts as text on standard output,\n"
        "                  page header and footer included, pages parted by a form\n"
        "                  feed, or into the PDF file OUT; fonts, lines per page,\n"
        "                  spacing and title column come from the home's settings:\n"
        "                  index     the index listing\n"
        "                  detail    the detail report, two investments a page\n"
        "                  analysis  the year analysis: --current (investments held),\n"
        "                            --year Y (activity in Y), --profit-year Y (profit\n"
        "                            or loss of Y)\n"
        "                  current-prices  the investments held, at current prices\n"
        "                            (and with --year Y those closed in Y)\n"
        "                  gains     the realised gains of the tax year Y: every lot\n"
        "                            closed in Y with its proceeds, cost basis, gain or\n"
        "                            loss, days held and term, possible wash sales\n"
        "                            flagged W, and the totals of each term\n"
        "  import-income   add the income entries of FILE.csv to the home's database:\n"
        "                  a header naming Date (yyyy-mm-dd), Security (the name as in\n"
        "                  the data file), Kind (Cash dividend, Interest, Return of\n"
        "                  capital, Other) and Amount, and if wanted Symbol,\n"
        "                  TaxWithheld and Note; every line not taken is listed with\n"
        "                  its reason (exit status 1), an entry recorded already too\n"
        "  export-income   write every income entry of the home's database to\n"
        "                  standard output as CSV, with the columns above\n"
        "\n"
        "Options:\n"
        "  --home DIR      keep the program's files in DIR\n"
        "  --by KEY        sort by date (the earliest purchase or sale), name or type\n"
        "  --dry-run       import-quotes, fetch-quotes and import-transactions show\n"
        "                  what they would do and write nothing\n"
        "  --source NAME   the quote source fetch-quotes asks\n"
        "  --symbol S      import-quotes: the symbol of a price history (by default the\n"
        "                  file's name up to its first '.' or '_', as AAPL.csv);\n"
        "                  export-prices: only the prices of S\n"
        "  --bom           begin the CSV with the UTF-8 byte-order mark, by which\n"
        "                  spreadsheets read it as UTF-8 (export, export-symbols,\n"
        "                  export-prices, export-income, report gains --csv)\n"
        "  --search TEXT   report the records holding TEXT (2 to 10 characters) in\n"
        "  --in FIELDS     the fields listed, from name, type, symbol, sold and bought\n"
        "                  (the years), comma-separated; by default name,sold,bought\n"
        "  --begin N       report from record N on\n"
        "  --income        report index and detail print each security's income under\n"
        "                  its first record, and the index its total\n"
        "  --year Y, --profit-year Y\n"
        "                  the year of an analysis: four digits, or two (93 is 1993)\n"
        "  --pdf OUT       write the report into the PDF file OUT\n"
        "  --text          write the report as text (the default)\n"
        "  --csv           write the realised gains as CSV: Description, DateAcquired,\n"
        "                  DateSold, Proceeds, CostBasis, AdjustmentCode, Adjustment,\n"
        "                  GainOrLoss, Term\n"
        "  -h, --help      show this help and exit\n"
        "  --version       show the version and exit\n"
        "\n"
        "Files:\n"
        "  The home holds the settings Tallypt.kst, Sample.Wat, TempFile.zzz, the\n"
        "  symbol database TYCPrice.CPD and every other file named without a folder\n"
        "  (notepad, release notes, graph image, copies of data files). It is DIR of\n"
        "  --home, else $TALLYPORT_HOME, else $XDG_DATA_HOME/tallyport\n"
        "  (~/.local/share/tallyport), and is created when missing; Tallyport's files\n"
        "  are the same whatever directory it is started from. A FILE or DIR given on\n"
        "  the command line that does not start with / is taken from the current\n"
        "  directory.\n"
        "\n"
        "  Quote sources are set up in the home's QuoteSources.ini, one section a\n"
        "  source; Tallyport ships none. For a source of free daily price history\n"
        "  files, with no account:\n"
        "    [Daily history]\n"
        "    url = https://HOST/PATH/{symbol}.csv?to={date}\n"
        "    answers = history\n"
        "  where HOST and PATH are those of the download link the price site gives\n"
        "  for one security, with the symbol replaced by {symbol}. answers = list\n"
        "  takes a price list (Symbol and Price or Close columns); timeout = S sets\n"
        "  each request's seconds (15), requests = N how many run at once (6). A\n"
        "  source that needs an access key writes {key} where it goes; the key\n"
        "  itself goes into QuoteKeys.ini in the home, a line \"NAME = KEY\",\n"
        "  readable by you alone (chmod 600), and is never shown or printed.\n"
        "\n"
        "  A command that writes (sort, convert, import-quotes, fetch-quotes,\n"
        "  import-transactions, import-income) refuses to run while Tallyport runs with the same\n"
        "  home, in its window or as another such command, or has the data file it\n"
        "  would write open with any home, since both would write the same files;\n"
        "  so it does when the lock that tells cannot be taken.\n"
        "\n"
        "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n");
}

QString VersionText() {
    return QStringLiteral("Tallyport ") + QLatin1String(TALLYPORT_VERSION);
}

QByteArray InvestmentCsvHeader() {
    return QByteArrayLiteral(
        "Record,Name,Shares,BuyYear,BuyMonth,BuyDay,BuyPrice,BuyCommission,SellYear,SellMonth,"
        "SellDay,SellPrice,SellCommission,Symbol,CurrentPrice,DividendYield,PriceYear,PriceMonth,"
        "PriceDay,PERatio,RecordType,Comment,FormatMarker\n");
}

// For a caller that wants a single line by itself. ExportInvestmentFile appends to its output
// piece directly instead, and both use the same function, so the lines are the same.
QByteArray InvestmentCsvLine(int number, const InvestmentRecord& record) {
    QByteArray line;
    AppendInvestmentCsvLine(line, number, record);
    return line;
}

QByteArray SymbolCsvHeader() {
    return QByteArrayLiteral("Record,Symbol,CurrentPrice,DividendPerShare,EarningsPerShare,"
                             "PriceYear,PriceMonth,PriceDay,HighPrice,LowPrice,Comment\n");
}

QByteArray SymbolCsvLine(int number, const SymbolRecord& r) {
    // The eleven values follow the order of SymbolCsvHeader. The number comes from the place in
    // the file, counted from 1, and is not stored in the record.
    return CsvLine({CsvInteger(number), CsvText(WithoutTrailingBlanks(r.Symbol)),
                    CsvMoney(r.CurrentPrice), CsvMoney(r.DividendPerShare),
                    CsvMoney(r.EarningsPerShare), CsvInteger(r.PriceYear), CsvInteger(r.PriceMonth),
                    CsvInteger(r.PriceDay), CsvMoney(r.HighPrice), CsvMoney(r.LowPrice),
                    CsvText(WithoutTrailingBlanks(r.Comment))});
}

CsvExport ExportInvestmentFile(const QString& path, const CsvOutput& out, ExportShape shape,
                               const QDate& today, const QSet<QString>& knownSymbols,
                               const std::vector<IncomeEntry>* income) {
    // Not constant, as it serves also as a mark: the income part below empties it once it has gone
    // out, so that it is not written twice.
    QByteArray header = shape == ExportShape::Spreadsheet    ? SpreadsheetCsvHeader()
                        : shape == ExportShape::Transactions ? TransactionsCsvHeader()
                                                             : InvestmentCsvHeader();
    // Only the spreadsheet gets extra columns. The transactions carry income as lines of their
    // own, and the plain records take none even when a list is passed.
    const bool spreadsheetIncome = income && shape == ExportShape::Spreadsheet;
    // The header ends with a line break, so that is cut off, the income columns are joined on with
    // a comma, and the break is put back.
    if (spreadsheetIncome)
        header = header.chopped(1) + ',' + SpreadsheetIncomeHeader() + '\n';
    // The securities whose first record has had their income.
    QStringList securitiesSeen;
    // Transactions are put in date order, and every line of a security
    // carries its ticker, so they wait for the whole file.
    QList<InvestmentRecord> records;
    QFile file(path);
    if (const QString reason = OpenForExport(file); !reason.isEmpty())
        return ExportFailure(path, reason);

    const qint64 count = CountRecords(file);
    if (const QString problem = RecordCountProblem(count); !problem.isEmpty())
        return ExportFailure(path, problem);
    // Older files hold records of 82 or 136 bytes; a few of them make no
    // current record at all.
    if (count == 0 && file.size() > 0)
        return ExportFailure(path, QStringLiteral("its %1 bytes make no record of %2 bytes, so "
                                                  "this is not a current Tallyport data file")
                                       .arg(file.size())
                                       .arg(InvestmentRecord::Length));
    // Created only after the checks of the file have passed, so a file refused by them sends
    // nothing to the output.
    PiecewiseOutput output(out);
    CsvExport exported;
    // The records are read in order, many at a time: a read of each record
    // by its number would ask the file's size and place every time.
    constexpr qint64 RecordsPerRead = 256;
    QByteArray piece;
    qint64 pieceStart = 0; // the number of the piece's first record, less one
    // Counted in 64 bits, so the loop ends even at the largest int.
    for (qint64 number = 1; number <= count; ++number) {
        const int n = static_cast<int>(number);
        // The place of the record within the piece in memory. The first round finds the piece
        // empty and reads. With 300 records the first read takes 256; record 257 then has place
        // 256, which is past the end, so a new piece starts there and takes the remaining 44. Each
        // read goes on from the file's own position, so nothing in the loop may move it.
        qint64 inPiece = number - 1 - pieceStart;
        if (inPiece * InvestmentRecord::Length >= piece.size()) {
            pieceStart = number - 1;
            inPiece = 0;
            const qint64 wanted =
                std::min(RecordsPerRead, count - pieceStart) * InvestmentRecord::Length;
            piece = file.read(wanted);
            // A short read ends the export, even if some of its records arrived whole. The number
            // told is the first one not read completely: in a piece starting after record 256 of
            // which 10 whole records came, it is 256 + 10 + 1 = 267.
            if (piece.size() != wanted)
                return ExportFailure(
                    path, QStringLiteral("record %1 could not be read: %2")
                              .arg(pieceStart +
                                   std::max<qint64>(piece.size(), 0) / InvestmentRecord::Length + 1)
                              .arg(file.errorString()));
        }
        // The byte array borrows the memory of the piece and copies nothing, so it must not be
        // kept past this call: the next read replaces the piece.
        const InvestmentRecord record = DecodeInvestmentRecord(QByteArray::fromRawData(
            piece.constData() + inPiece * InvestmentRecord::Length, InvestmentRecord::Length));
        // Only the first record is tested, and before the header is written, so a foreign file
        // leaves the output empty.
        if (n == 1 && record.FormatMarker != InvestmentRecord::CurrentFormatMarker)
            return ExportFailure(path, QStringLiteral("record 1 lacks the format marker %1, so "
                                                      "this is not a current Tallyport data file")
                                           .arg(InvestmentRecord::CurrentFormatMarker));
        if (shape == ExportShape::Transactions) {
            records.append(record);
            continue;
        }
        // The header waits for the first record so that it follows the test of the format marker.
        // A file without records does not come this way and gets its header further down.
        if (n == 1 && !output.Add(header)) {
            exported.error = output.Error();
            return exported;
        }
        bool written = false;
        if (shape == ExportShape::Spreadsheet) {
            QByteArray line = SpreadsheetCsvLine(n, record, today);
            if (spreadsheetIncome) {
                const QString name = SecurityNameOf(record);
                // A record without a name belongs to no security and takes no income. The names
                // are compared through IsSameSecurity, not letter by letter, which is why the list
                // is searched and no set is used.
                const bool first =
                    !name.isEmpty() &&
                    !std::any_of(securitiesSeen.begin(), securitiesSeen.end(),
                                 [&](const QString& seen) { return IsSameSecurity(seen, name); });
                IncomeTotals totals;
                if (first) {
                    securitiesSeen.append(name);
                    totals = IncomeTotalsOf(*income, name, AllIncome());
                }
                // Later records of the same security get no totals, so adding up an income column
                // counts each security once.
                line = WithIncomeColumns(line, first ? &totals : nullptr);
            }
            written = output.Add(line);
        } else {
            written =
                output.AddWith([&](QByteArray& csv) { AppendInvestmentCsvLine(csv, n, record); });
        }
        if (!written) {
            exported.error = output.Error();
            return exported;
        }
    }
    if (spreadsheetIncome) {
        // Income may be recorded for a security that the data file does not hold. Such a security
        // gets a line of its own, so that its income is not lost from the export.
        for (const QString& security : IncomeSecurities(*income)) {
            if (std::any_of(securitiesSeen.begin(), securitiesSeen.end(),
                            [&](const QString& seen) { return IsSameSecurity(seen, security); }))
                continue;
            QString symbol;
            // Takes the first symbol that is not empty among the entries of this security: an
            // entry without one leaves symbol empty, and the search goes on to the next.
            for (const IncomeEntry& entry : *income) {
                if (symbol.isEmpty() && IsSameSecurity(entry.security, security))
                    symbol = entry.symbol;
            }
            if ((count == 0 && !output.Add(header)) ||
                !output.Add(SpreadsheetIncomeOnlyLine(
                    security, symbol, IncomeTotalsOf(*income, security, AllIncome())))) {
                exported.error = output.Error();
                return exported;
            }
            // From the second line on, adding the header adds nothing. For a file without records
            // it also tells the last branch below that the header is out; with no income lines
            // either, that branch writes it, so an empty file still exports its header.
            header.clear();
        }
    }
    if (shape == ExportShape::Transactions) {
        // The tickers are worked out from all records before any line is made, and those of the
        // income entries join them first, so that a line from a record and one from income can
        // carry the same ticker.
        TickerTable tickers = TickersOf(records, knownSymbols);
        if (income)
            AddIncomeTickers(tickers, records, *income);
        QList<Transaction> transactions;
        // The place in the list plus one is the record number, because the loop above kept each
        // record in file order.
        for (qsizetype i = 0; i < records.size(); ++i)
            transactions +=
                TransactionsOf(int(i + 1), records.at(i),
                               tickers.value(WithoutTrailingBlanks(records.at(i).Name)));
        if (income)
            transactions += IncomeTransactionsOf(*income, tickers);
        // Has to come after the income is added, so that dividends fall between the purchases and
        // sales by date and do not stand in a block at the end.
        SortTransactions(transactions);
        // The header goes out even when there is no transaction. After a failure the remaining
        // lines are skipped, as written stays false.
        bool written = output.Add(header);
        for (const Transaction& transaction : std::as_const(transactions))
            written = written && output.Add(transaction.line);
        if (!written) {
            exported.error = output.Error();
            return exported;
        }
    } else if (count == 0 && !header.isEmpty() && !output.Add(header)) {
        exported.error = output.Error();
        return exported;
    }
    // Sends what is left below a full piece. A small file may never have filled one, so without
    // this call its whole export would be missing.
    if (!output.Flush()) {
        exported.error = output.Error();
        return exported;
    }
    // The bytes after the last whole record: three records and 5 bytes more leave 5. They do not
    // make the export fail, since all whole records are out by now, and are told as a warning.
    const qint64 tail = file.size() - count * InvestmentRecord::Length;
    if (tail > 0)
        exported.warning = TrailingBytesWarning(path, tail, InvestmentRecord::Length);
    return exported;
}

CsvExport ExportSymbolFile(const QString& path) {
    QFile file(path);
    if (const QString reason = OpenForExport(file); !reason.isEmpty())
        return ExportFailure(path, reason);

    // Unlike the investment export this one gathers the whole CSV in memory and returns it. A
    // record that cannot be read therefore prints nothing of the file, as ExportFailure starts
    // from an empty result.
    const int count = CountSymbols(file);
    CsvExport exported;
    exported.csv = SymbolCsvHeader();
    for (int n = 1; n <= count; ++n) {
        const std::optional<SymbolRecord> record = ReadSymbol(file, n);
        if (!record)
            return ExportFailure(path, QStringLiteral("symbol record %1 could not be read: %2")
                                           .arg(n)
                                           .arg(file.errorString()));
        exported.csv += SymbolCsvLine(n, *record);
    }
    // The count is widened before it is multiplied, so the product is made in 64 bits.
    const qint64 tail = file.size() - static_cast<qint64>(count) * SymbolRecord::Length;
    if (tail > 0)
        exported.warning = TrailingBytesWarning(path, tail, SymbolRecord::Length);
    return exported;
}

namespace {

// The symbols of the home's symbol database; none when it cannot be read,
// which only costs the transactions export its preference among tickers.
QSet<QString> SymbolsOfHome(const CommandLine& commandLine, const HomeEnvironment& environment) {
    QSet<QString> symbols;
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    // This failure and those below give no message; the set just stays empty. A record that cannot
    // be read is passed over, and the others still count.
    if (!home.result)
        return symbols;
    QFile file(SymbolDatabasePath(home.dir));
    if (!FileKindProblem(file.fileName()).isEmpty() || !file.open(QIODevice::ReadOnly))
        return symbols;
    const int count = CountSymbols(file);
    for (int n = 1; n <= count; ++n)
        if (const std::optional<SymbolRecord> record = ReadSymbol(file, n))
            symbols.insert(record->Symbol.trimmed());
    return symbols;
}

} // namespace

ToolRun RunCommandLineTool(const CommandLine& commandLine, const HomeEnvironment& environment,
                           const CsvOutput& exportOutput, const ReportPdfWriter& reportPdf) {
    // Does its work without writing to the standard streams itself, apart from an export given
    // exportOutput: the text and the status are returned for the caller to print, so tests or
    // other programs can call it too.
    ToolRun run;
    if (!commandLine.error.isEmpty()) {
        run.exitStatus = 2;
        run.err = ErrorLine(commandLine.error) +
                  QByteArrayLiteral("Try 'tallyport --help' for more information.\n");
        return run;
    }

    // Adds to what is in run.err, so a warning about the choice of the file stays in front. The
    // investment export leaves csv empty, as its text went through the output function; only the
    // symbol export brings it here.
    auto exportResult = [&run](const CsvExport& exported) {
        if (!exported.ok()) {
            run.exitStatus = 1;
            run.err += ErrorLine(exported.error);
            return;
        }
        run.out += exported.csv;
        if (!exported.warning.isEmpty())
            run.err += ErrorLine(exported.warning);
    };

    switch (commandLine.command) {
    case Command::StartWindows:
        // Nothing to do here: RunCommandLine handles the start of the windows before it calls this
        // function.
        break;
    case Command::Help:
        run.out = UsageText().toUtf8();
        break;
    case Command::Version:
        run.out = VersionText().toUtf8() + '\n';
        break;
    case Command::Export: {
        DefaultDataFile chosen;
        chosen.path = commandLine.file;
        if (chosen.path.isEmpty())
            chosen = ActiveDataFileOfHome(commandLine, environment, QStringLiteral("export"),
                                          QStringLiteral("exported"));
        if (!chosen.warning.isEmpty())
            run.err = ErrorLine(chosen.warning);
        if (!chosen.error.isEmpty()) {
            run.exitStatus = 1;
            run.err += ErrorLine(chosen.error);
            break;
        }
        // Stands in when the caller gave no output function, and gathers the CSV in the result.
        // The empty text it returns is the sign of success that PiecewiseOutput expects.
        const CsvOutput collect = [&run](const QByteArray& bytes) {
            run.out += bytes;
            return QString();
        };
        // Both choices are existing objects of one type, so this binds to one of them without a
        // copy. The function below refers to it and to the mark's flag in turn, so all of them
        // must last until the export has returned.
        const CsvOutput& to = exportOutput ? exportOutput : collect;
        // The mark goes before the first piece, so a file that cannot be
        // read leaves the output empty.
        bool marked = !commandLine.bom;
        // Puts the mark in front of the first piece only. The flag is set before the write, so a
        // failed first write does not lead to a second mark.
        const CsvOutput output = [&to, &marked](const QByteArray& bytes) {
            if (marked)
                return to(bytes);
            marked = true;
            return to(Utf8ByteOrderMark.toByteArray() + bytes);
        };
        const QDate today = environment.today.isValid() ? environment.today : QDate::currentDate();
        QSet<QString> knownSymbols;
        if (commandLine.shape == ExportShape::Transactions)
            knownSymbols = SymbolsOfHome(commandLine, environment);
        // The spreadsheet and the transactions carry the home's income; one
        // the database cannot give is said, and the records go out without it.
        std::vector<IncomeEntry> income;
        // Tells an income list that was read and is empty from one that could not be read. Only
        // the former is passed on, so a spreadsheet has the income columns even with no entries,
        // and lacks them when the database failed.
        bool withIncome = false;
        if (commandLine.shape != ExportShape::Records) {
            const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
            const FileResult loaded = home.result ? LoadIncome(home.dir, income) : home.result;
            withIncome = loaded.ok;
            if (!loaded)
                run.err +=
                    ErrorLine(QStringLiteral("warning: no income exported: ") + loaded.error);
        }
        exportResult(ExportInvestmentFile(chosen.path, output, commandLine.shape, today,
                                          knownSymbols, withIncome ? &income : nullptr));
        break;
    }
    case Command::Sort:
        run = RunSortCommand(commandLine, environment);
        break;
    case Command::Convert:
        run = RunConvertCommand(commandLine, environment);
        break;
    case Command::ImportQuotes:
        run = RunImportQuotesCommand(commandLine, environment);
        break;
    case Command::FetchQuotes:
        run = RunFetchQuotesCommand(commandLine, environment);
        break;
    case Command::ExportPrices:
        run = RunExportPricesCommand(commandLine, environment);
        break;
    case Command::ImportTransactions:
        run = RunImportTransactionsCommand(commandLine, environment);
        break;
    case Command::Report:
        run = RunReportCommand(commandLine, environment, reportPdf);
        break;
    case Command::ImportIncome:
        run = RunImportIncomeCommand(commandLine, environment);
        break;
    case Command::ExportIncome:
        run = RunExportIncomeCommand(commandLine, environment);
        break;
    case Command::ExportSymbols: {
        const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
        if (!home.result) {
            run.exitStatus = 1;
            run.err = ErrorLine(home.result.error);
            break;
        }
        CsvExport exported = ExportSymbolFile(SymbolDatabasePath(home.dir));
        // The mark is added here because this CSV comes back whole, while that of the investment
        // export passes through a function.
        if (exported.ok() && commandLine.bom)
            exported.csv.prepend(Utf8ByteOrderMark.toByteArray());
        exportResult(exported);
        break;
    }
    case Command::CreateDemo: {
        ProgramHome home = ChooseProgramDir(commandLine.home, environment);
        // A home in use keeps its portfolio: nothing is written, and the
        // caller is told so.
        const auto refuseHomeInUse = [&home] {
            if (home.result && QFileInfo::exists(SettingsFilePath(home.dir)))
                home.result = FileResult::failure(
                    QStringLiteral("%1 holds a home already (it has %2); create-demo fills only "
                                   "a new one, and nothing was changed")
                        .arg(home.dir, QFileInfo(SettingsFilePath(home.dir)).fileName()));
        };
        // Each step below runs only while home.result is a success, so the first refusal or
        // failure is kept and printed at the end. This first test comes before the folder is
        // created or locked, so a home in use is not touched at all.
        refuseHomeInUse();
        if (home.result)
            home.result = CreateProgramDir(home.dir);
        // No windowed program starts on the home while it is filled; one
        // that ran before the lock was taken has made it a home in use.
        BatchHomeLock lock;
        if (home.result) {
            // The folder has to exist by now, which is why it is created first. The lock stays
            // held to the end of this case, while the demo files are written.
            lock = LockHomeForWriting(home.dir, QStringLiteral("create-demo"));
            if (lock.Refused())
                home.result = FileResult::failure(lock.Refusal());
            refuseHomeInUse();
        }
        if (home.result) {
            // Left for after the lock: while another program holds the home, a temporary save file
            // there may belong to a save still running.
            RemoveStaleSaveFiles(home.dir);
            home.result = CreateDemoHome(home.dir);
        }
        if (!home.result) {
            run.exitStatus = 1;
            run.err = ErrorLine(home.result.error);
        }
        break;
    }
    }
    return run;
}

// Tells its caller either to start the windows, with the home and data file filled in, or to end
// with exitStatus. Apart from that it prints all messages and results itself.
StartRequest RunCommandLine(int argc, char* argv[], const ReportPdfWriter& reportPdf,
                            const LibraryProgram& windows) {
    StartRequest request;
    // An argument that is not UTF-8 would be decoded into another name, and
    // its file reported missing, or a new one made under that other name.
    for (int i = 1; i < argc; ++i) {
        if (const QByteArrayView argument(argv[i]); !IsValidUtf8(argument)) {
            PosixIo::WriteFully(PosixIo::StandardError,
                                ErrorLine(UnreadableNameText(ShownName(argument))));
            request.exitStatus = 1;
            return request;
        }
    }
    QStringList arguments;
    // The program's own name at position 0 is left out, as ParseCommandLine expects only what
    // follows it.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = ParseCommandLine(arguments);

    if (const ProgramLibrary which = NeededLibrary(commandLine);
        windows && which != ProgramLibrary::None) {
        // With a windows function given, a command that needs more than the core is handed over
        // whole, and its exit status is taken as it is. startWindows stays false, so the caller
        // starts nothing in addition. Without such a function the command goes on below in this
        // program.
        request.exitStatus = windows(which);
        return request;
    }
    if (commandLine.error.isEmpty() && commandLine.command == Command::StartWindows) {
        // Unlike the commands, which only choose the home, the windowed start prepares it, so a
        // home that cannot be used is told on standard error before any window opens.
        const ProgramHome home = PrepareProgramDir(commandLine.home);
        if (!home.result) {
            PosixIo::WriteFully(PosixIo::StandardError, ErrorLine(home.result.error));
            request.exitStatus = 1;
            return request;
        }
        request.startWindows = true;
        request.programDir = home.dir;
        // A relative name is taken from the directory the program was started in and made absolute
        // at once, so it means the same file later on. In /tmp, "a/../b.wat" becomes "/tmp/b.wat".
        if (!commandLine.file.isEmpty())
            request.dataFile = QDir::cleanPath(
                QDir(HomeEnvironment::FromProcess().currentDir).absoluteFilePath(commandLine.file));
        return request;
    }

    // export's CSV goes out as it is read; a failure to write it ends the
    // export with that reason.
    const CsvOutput standardOutput = [](const QByteArray& bytes) {
        // WriteFully returns 0 or an error number, while a CsvOutput returns an empty text or a
        // reason, so one is turned into the other here. The reason ends the export through
        // PiecewiseOutput.
        const int error = PosixIo::WriteFully(PosixIo::StandardOutput, bytes);
        return error == 0 ? QString()
                          : QStringLiteral("standard output: %1").arg(PosixIo::ErrorText(error));
    };
    const ToolRun run =
        RunCommandLineTool(commandLine, HomeEnvironment::FromProcess(), standardOutput, reportPdf);
    // Set before the output is written, so that a failure to write it can still turn a successful
    // run into status 1. For an investment export run.out is empty at this point, since its pieces
    // have gone out already.
    request.exitStatus = run.exitStatus;
    if (const int error = PosixIo::WriteFully(PosixIo::StandardOutput, run.out); error != 0) {
        PosixIo::WriteFully(
            PosixIo::StandardError,
            ErrorLine(QStringLiteral("standard output: %1").arg(PosixIo::ErrorText(error))));
        request.exitStatus = 1;
    }
    // Written even when the output failed, so the warnings are not lost. Its own result is not
    // looked at, because there is no further place to report a failure.
    PosixIo::WriteFully(PosixIo::StandardError, run.err);
    return request;
}
