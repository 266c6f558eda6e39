#include "app/command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <charconv>
#include <cstring>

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

// The file as a regular file open for reading, or the reason it cannot be.
QString OpenForExport(QFile& file) {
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

QString ActiveDataFileOfHome(const CommandLine& commandLine, const HomeEnvironment& environment,
                             QString& error) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result) {
        error = home.result.error;
        return QString();
    }
    const QString settingsPath = SettingsFilePath(home.dir);
    if (!QFileInfo(settingsPath).isFile()) {
        error = QStringLiteral("%1: no settings file, so no active data file is known; name the "
                               "FILE to export")
                    .arg(settingsPath);
        return QString();
    }
    SettingsRecord record;
    if (const FileResult read = ReadSettingsRecord(home.dir, 1, record); !read) {
        error = read.error;
        return QString();
    }
    const QString path = record.FilePath.trimmed();
    if (path.isEmpty()) {
        error = QStringLiteral("%1: names no active data file; name the FILE to export")
                    .arg(settingsPath);
        return path;
    }
    // The file the windowed program would open: a first start names
    // "Sample.WAT" in the settings but creates "Sample.Wat", and a remembered
    // file that has gone is replaced by the sample too. When neither exists,
    // the error names the file the settings remember.
    const QString opened = StartUpDataFilePath(path, home.dir);
    return QFileInfo(opened).isFile() ? opened : path;
}

QByteArray ErrorLine(const QString& text) {
    return (ProgramName + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8();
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
        line = CommandLine{Command::Version, {}, {}, {}};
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

CsvExport ExportInvestmentFile(const QString& path) {
    QFile file(path);
    if (const QString reason = OpenForExport(file); !reason.isEmpty())
        return ExportFailure(path, reason);

    const int count = CountRecords(file);
    CsvExport exported;
    exported.csv = InvestmentCsvHeader();
    for (int n = 1; n <= count; ++n) {
        const std::optional<InvestmentRecord> record = ReadRecord(file, n);
        if (!record)
            return ExportFailure(
                path,
                QStringLiteral("record %1 could not be read: %2").arg(n).arg(file.errorString()));
        if (n == 1 && record->FormatMarker != InvestmentRecord::CurrentFormatMarker)
            return ExportFailure(path, QStringLiteral("record 1 lacks the format marker %1, so "
                                                      "this is not a current Tallyport data file")
                                           .arg(InvestmentRecord::CurrentFormatMarker));
        exported.csv += InvestmentCsvLine(n, *record);
    }
    const qint64 tail = file.size() - static_cast<qint64>(count) * InvestmentRecord::Length;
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

ToolRun RunCommandLineTool(const CommandLine& commandLine, const HomeEnvironment& environment) {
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
            run.err = ErrorLine(exported.error);
            return;
        }
        run.out = exported.csv;
        if (!exported.warning.isEmpty())
            run.err = ErrorLine(exported.warning);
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
        QString path = commandLine.file;
        if (path.isEmpty()) {
            QString error;
            path = ActiveDataFileOfHome(commandLine, environment, error);
            if (!error.isEmpty()) {
                run.exitStatus = 1;
                run.err = ErrorLine(error);
                break;
            }
        }
        exportResult(ExportInvestmentFile(path));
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

    const ToolRun run = RunCommandLineTool(commandLine, HomeEnvironment::FromProcess());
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
