#include "app/command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/demo_home.h"
#include "app/settings_file.h"
#include "core/blank_trimming.h"
#include "core/posix_io.h"
#include "pricing/symbol_database.h"
#include "records/data_file_selection.h"
#include "records/investment_file.h"
#include "records/investment_record.h"

#ifndef TALLYPORT_VERSION
#define TALLYPORT_VERSION "unknown"
#endif

namespace {

const QString ProgramName = QStringLiteral("tallyport");

QString Number(int value) {
    return QString::number(value);
}

QByteArray CsvLine(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(CsvField(field));
    return quoted.join(QLatin1Char(',')).toUtf8() + '\n';
}

// A name read from the settings may hold any byte; one with a NUL names no
// file, and is refused before the file system is asked about it.
const QString NulInName = QStringLiteral("holds a NUL character, which no file name can");

// The file as a regular file open for reading, or the reason it cannot be.
QString OpenForExport(QFile& file) {
    if (file.fileName().contains(QChar(0)))
        return NulInName;
    const QFileInfo info(file.fileName());
    if (info.isDir())
        return QStringLiteral("is a folder, not a file");
    if (info.exists() && !info.isFile())
        return QStringLiteral("is not a regular file");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QString();
}

QString TrailingBytesWarning(const QString& path, qint64 bytes, int recordLength) {
    return QStringLiteral("warning: %1: the last %2 bytes do not fill a %3-byte record and were "
                          "left out")
        .arg(path)
        .arg(bytes)
        .arg(recordLength);
}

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
    const std::filesystem::file_status status =
        std::filesystem::status(QFile::encodeName(path).toStdString(), error);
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

// The file export reads when none is named, with a warning when it is not
// the one the settings remember; or the reason no file is known.
struct DefaultExportFile {
    QString path;
    QString warning;
    QString error;
};

DefaultExportFile ActiveDataFileOfHome(const CommandLine& commandLine,
                                       const HomeEnvironment& environment) {
    DefaultExportFile chosen;
    const QString nameTheFile = QStringLiteral("so no active data file is known; name the FILE "
                                               "to export");
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result) {
        chosen.error = home.result.error;
        return chosen;
    }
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
    const QString path = record.FilePath.trimmed();
    if (path.isEmpty()) {
        chosen.error = QStringLiteral("%1: names no active data file; name the FILE to export")
                           .arg(settingsPath);
        return chosen;
    }
    // The file the windowed program would open: a first start names
    // "Sample.WAT" in the settings but creates "Sample.Wat", and a remembered
    // file that has gone is replaced by the sample too. When neither exists,
    // the error names the file the settings remember.
    const QString opened = StartUpDataFilePath(path, home.dir);
    if (!QFileInfo(opened).isFile()) {
        chosen.path = path;
        return chosen;
    }
    chosen.path = opened;
    if (opened != path) {
        if (const QString reason = UnusableDataFileReason(path); !reason.isEmpty())
            chosen.warning = QStringLiteral("warning: %1: %2, so %3 is exported in its place")
                                 .arg(path, reason, opened);
    }
    return chosen;
}

// Gathers the CSV into pieces of about 64 KiB for the output, so standard
// output is not written line by line and nothing larger is ever held.
class PiecewiseOutput {
public:
    explicit PiecewiseOutput(const CsvOutput& out) : m_out(out) {}

    bool Add(const QByteArray& bytes) {
        m_pending += bytes;
        return m_pending.size() < PieceSize || Flush();
    }
    bool Flush() {
        if (m_error.isEmpty() && !m_pending.isEmpty())
            m_error = m_out(m_pending);
        m_pending.clear();
        return m_error.isEmpty();
    }
    QString Error() const { return m_error; }

private:
    static constexpr qsizetype PieceSize = 64 * 1024;
    const CsvOutput& m_out;
    QByteArray m_pending;
    QString m_error;
};

// The control characters of a text (a NUL, an escape, the C1 codes that the
// code page's unused bytes decode to) as \xNN: names read from a file may
// hold them, and an error line must neither hide them nor hand them to the
// terminal.
QString VisibleText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || (unit >= 0x7f && unit < 0xa0))
            shown += QStringLiteral("\\x%1").arg(unit, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QByteArray ErrorLine(const QString& text) {
    return (ProgramName + QStringLiteral(": ") + VisibleText(text) + QLatin1Char('\n')).toUtf8();
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool homeGiven = false;
    bool optionsEnded = false;
    QStringList words;
    auto fail = [&line](const QString& error) {
        if (line.error.isEmpty())
            line.error = error;
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool isOption =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (!isOption) {
            words.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            help = true;
        } else if (argument == QLatin1String("--version")) {
            version = true;
        } else if (argument == QLatin1String("--home") ||
                   argument.startsWith(QLatin1String("--home="))) {
            QString value;
            if (argument == QLatin1String("--home")) {
                if (i + 1 >= arguments.size()) {
                    fail(QStringLiteral("option '--home' needs a folder"));
                    continue;
                }
                value = arguments.at(++i);
            } else {
                value = argument.mid(7);
            }
            if (value.isEmpty())
                fail(QStringLiteral("option '--home' needs a folder"));
            else if (homeGiven)
                fail(QStringLiteral("option '--home' is given more than once"));
            homeGiven = true;
            line.home = value;
        } else {
            fail(QStringLiteral("unknown option '%1'").arg(argument));
        }
    }

    if (help) {
        line = CommandLine{Command::Help, {}, {}, {}};
        return line;
    }
    if (version) {
        // "--version" stands alone: anything beside it is a mistake worth
        // saying, not a command silently skipped.
        if (words.isEmpty() && !homeGiven && line.error.isEmpty()) {
            line = CommandLine{Command::Version, {}, {}, {}};
            return line;
        }
        fail(QStringLiteral("option '--version' takes nothing else with it"));
        return line;
    }

    const QString name = words.isEmpty() ? QString() : words.takeFirst();
    if (name.isEmpty() && words.isEmpty()) {
        line.command = Command::StartWindows;
    } else if (name == QLatin1String("export")) {
        line.command = Command::Export;
        if (words.size() > 1)
            fail(QStringLiteral("export takes one FILE at most, not '%1'").arg(words.at(1)));
        // An empty name (an unset variable in a script, say) must not quietly
        // export the active data file instead.
        else if (!words.isEmpty() && words.first().isEmpty())
            fail(QStringLiteral("export needs a FILE name, not an empty one"));
        else if (!words.isEmpty())
            line.file = words.first();
    } else if (name == QLatin1String("export-symbols")) {
        line.command = Command::ExportSymbols;
        if (!words.isEmpty())
            fail(QStringLiteral("export-symbols takes no FILE: it reads %1 in the home")
                     .arg(QLatin1String(SymbolDatabaseFileName)));
    } else if (name == QLatin1String("create-demo")) {
        line.command = Command::CreateDemo;
        if (!words.isEmpty())
            fail(QStringLiteral("create-demo takes no argument '%1'").arg(words.first()));
    } else {
        fail(QStringLiteral("unknown command '%1'").arg(name));
    }
    return line;
}

QString UsageText() {
    return QStringLiteral(
        "Usage: tallyport [--home DIR]\n"
        "       tallyport export [--home DIR] [FILE]\n"
        "       tallyport export-symbols [--home DIR]\n"
        "       tallyport create-demo [--home DIR]\n"
        "       tallyport --help | --version\n"
        "\n"
        "Tallyport keeps track of a private investment portfolio. Without a command\n"
        "it starts the windowed program.\n"
        "\n"
        "Commands:\n"
        "  export          write the investment records of the data file FILE (by\n"
        "                  default the active data file named in the home's settings,\n"
        "                  or the home's Sample.Wat when that file is missing) to\n"
        "                  standard output as CSV\n"
        "  export-symbols  write the home's symbol database TYCPrice.CPD to standard\n"
        "                  output as CSV\n"
        "  create-demo     fill a home that has no settings yet with a demo portfolio\n"
        "\n"
        "Options:\n"
        "  --home DIR      keep the program's files in DIR\n"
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
        "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n");
}

QString VersionText() {
    return QStringLiteral("Tallyport ") + QLatin1String(TALLYPORT_VERSION);
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString MoneyCsvText(Money value) {
    const qint64 raw = value.raw();
    // Through the unsigned magnitude, so the most negative amount has one too.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    const quint64 scale = static_cast<quint64>(Money::Scale);
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / scale)
        .arg(magnitude % scale, 4, 10, QLatin1Char('0'));
}

QString Real32CsvText(float value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, written.ptr - text);
}

QByteArray InvestmentCsvHeader() {
    return QByteArrayLiteral(
        "Record,Name,Shares,BuyYear,BuyMonth,BuyDay,BuyPrice,BuyCommission,SellYear,SellMonth,"
        "SellDay,SellPrice,SellCommission,Symbol,CurrentPrice,DividendYield,PriceYear,PriceMonth,"
        "PriceDay,PERatio,RecordType,Comment,FormatMarker\n");
}

QByteArray InvestmentCsvLine(int number, const InvestmentRecord& r) {
    return CsvLine({Number(number),
                    WithoutTrailingBlanks(r.Name),
                    Real32CsvText(r.Shares),
                    Number(r.BuyYear),
                    Number(r.BuyMonth),
                    Number(r.BuyDay),
                    MoneyCsvText(r.BuyPrice),
                    MoneyCsvText(r.BuyCommission),
                    Number(r.SellYear),
                    Number(r.SellMonth),
                    Number(r.SellDay),
                    MoneyCsvText(r.SellPrice),
                    MoneyCsvText(r.SellCommission),
                    WithoutTrailingBlanks(r.Symbol),
                    MoneyCsvText(r.CurrentPrice),
                    MoneyCsvText(r.DividendYield),
                    Number(r.PriceYear),
                    Number(r.PriceMonth),
                    Number(r.PriceDay),
                    Real32CsvText(r.PERatio),
                    WithoutTrailingBlanks(r.RecordType),
                    WithoutTrailingBlanks(r.Comment),
                    Number(r.FormatMarker)});
}

QByteArray SymbolCsvHeader() {
    return QByteArrayLiteral("Record,Symbol,CurrentPrice,DividendPerShare,EarningsPerShare,"
                             "PriceYear,PriceMonth,PriceDay,HighPrice,LowPrice,Comment\n");
}

QByteArray SymbolCsvLine(int number, const SymbolRecord& r) {
    return CsvLine({Number(number), WithoutTrailingBlanks(r.Symbol), MoneyCsvText(r.CurrentPrice),
                    MoneyCsvText(r.DividendPerShare), MoneyCsvText(r.EarningsPerShare),
                    Number(r.PriceYear), Number(r.PriceMonth), Number(r.PriceDay),
                    MoneyCsvText(r.HighPrice), MoneyCsvText(r.LowPrice),
                    WithoutTrailingBlanks(r.Comment)});
}

CsvExport ExportInvestmentFile(const QString& path, const CsvOutput& out) {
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
    PiecewiseOutput output(out);
    CsvExport exported;
    // Counted in 64 bits, so the loop ends even at the largest int.
    for (qint64 number = 1; number <= count; ++number) {
        const int n = static_cast<int>(number);
        const std::optional<InvestmentRecord> record = ReadRecord(file, n);
        if (!record)
            return ExportFailure(
                path,
                QStringLiteral("record %1 could not be read: %2").arg(n).arg(file.errorString()));
        if (n == 1 && record->FormatMarker != InvestmentRecord::CurrentFormatMarker)
            return ExportFailure(path, QStringLiteral("record 1 lacks the format marker %1, so "
                                                      "this is not a current Tallyport data file")
                                           .arg(InvestmentRecord::CurrentFormatMarker));
        if ((n == 1 && !output.Add(InvestmentCsvHeader())) ||
            !output.Add(InvestmentCsvLine(n, *record))) {
            exported.error = output.Error();
            return exported;
        }
    }
    if ((count == 0 && !output.Add(InvestmentCsvHeader())) || !output.Flush()) {
        exported.error = output.Error();
        return exported;
    }
    const qint64 tail = file.size() - count * InvestmentRecord::Length;
    if (tail > 0)
        exported.warning = TrailingBytesWarning(path, tail, InvestmentRecord::Length);
    return exported;
}

CsvExport ExportSymbolFile(const QString& path) {
    QFile file(path);
    if (const QString reason = OpenForExport(file); !reason.isEmpty())
        return ExportFailure(path, reason);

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
    const qint64 tail = file.size() - static_cast<qint64>(count) * SymbolRecord::Length;
    if (tail > 0)
        exported.warning = TrailingBytesWarning(path, tail, SymbolRecord::Length);
    return exported;
}

ToolRun RunCommandLineTool(const CommandLine& commandLine, const HomeEnvironment& environment,
                           const CsvOutput& exportOutput) {
    ToolRun run;
    if (!commandLine.error.isEmpty()) {
        run.exitStatus = 2;
        run.err = ErrorLine(commandLine.error) +
                  QByteArrayLiteral("Try 'tallyport --help' for more information.\n");
        return run;
    }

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
        break;
    case Command::Help:
        run.out = UsageText().toUtf8();
        break;
    case Command::Version:
        run.out = VersionText().toUtf8() + '\n';
        break;
    case Command::Export: {
        DefaultExportFile chosen;
        chosen.path = commandLine.file;
        if (chosen.path.isEmpty())
            chosen = ActiveDataFileOfHome(commandLine, environment);
        if (!chosen.warning.isEmpty())
            run.err = ErrorLine(chosen.warning);
        if (!chosen.error.isEmpty()) {
            run.exitStatus = 1;
            run.err += ErrorLine(chosen.error);
            break;
        }
        const CsvOutput collect = [&run](const QByteArray& bytes) {
            run.out += bytes;
            return QString();
        };
        exportResult(ExportInvestmentFile(chosen.path, exportOutput ? exportOutput : collect));
        break;
    }
    case Command::ExportSymbols: {
        const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
        if (!home.result) {
            run.exitStatus = 1;
            run.err = ErrorLine(home.result.error);
            break;
        }
        exportResult(ExportSymbolFile(SymbolDatabasePath(home.dir)));
        break;
    }
    case Command::CreateDemo: {
        ProgramHome home = ChooseProgramDir(commandLine.home, environment);
        // A home in use keeps its portfolio: nothing is written, and the
        // caller is told so.
        if (home.result && QFileInfo::exists(SettingsFilePath(home.dir)))
            home.result = FileResult::failure(
                QStringLiteral("%1 holds a home already (it has %2); create-demo fills only a new "
                               "one, and nothing was changed")
                    .arg(home.dir, QFileInfo(SettingsFilePath(home.dir)).fileName()));
        if (home.result)
            home.result = CreateProgramDir(home.dir);
        if (home.result)
            home.result = CreateDemoHome(home.dir);
        if (!home.result) {
            run.exitStatus = 1;
            run.err = ErrorLine(home.result.error);
        }
        break;
    }
    }
    return run;
}

StartRequest RunCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = ParseCommandLine(arguments);

    StartRequest request;
    if (commandLine.error.isEmpty() && commandLine.command == Command::StartWindows) {
        const ProgramHome home = PrepareProgramDir(commandLine.home);
        if (!home.result) {
            PosixIo::WriteFully(PosixIo::StandardError, ErrorLine(home.result.error));
            request.exitStatus = 1;
            return request;
        }
        request.startWindows = true;
        request.programDir = home.dir;
        return request;
    }

    // export's CSV goes out as it is read; a failure to write it ends the
    // export with that reason.
    const CsvOutput standardOutput = [](const QByteArray& bytes) {
        const int error = PosixIo::WriteFully(PosixIo::StandardOutput, bytes);
        return error == 0 ? QString()
                          : QStringLiteral("standard output: %1").arg(PosixIo::ErrorText(error));
    };
    const ToolRun run =
        RunCommandLineTool(commandLine, HomeEnvironment::FromProcess(), standardOutput);
    request.exitStatus = run.exitStatus;
    if (const int error = PosixIo::WriteFully(PosixIo::StandardOutput, run.out); error != 0) {
        PosixIo::WriteFully(
            PosixIo::StandardError,
            ErrorLine(QStringLiteral("standard output: %1").arg(PosixIo::ErrorText(error))));
        request.exitStatus = 1;
    }
    PosixIo::WriteFully(PosixIo::StandardError, run.err);
    return request;
}
