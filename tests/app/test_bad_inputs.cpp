// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "app/start_up.h"
#include "desk.h"
#include "file_contents.h"
#include "permissions_bind_root.h"
#include "record_builders.h"
#include "records/data_file_selection.h"
#include "records/day_numbers.h"
#include "records/investment_terms.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Inputs a user's files should never hold, given to the command line (the
// export) and to the start of the windowed program. Each must give a clear
// message and exit status, never a crash or a hang, and write nothing: the
// export changes no file at all, and start-up only what it always writes
// (record 1's LastActive, and the empty Sample.Wat it opens in place of a
// file it cannot use).
//
// Amounts follow one rule: Money saturates. A product or sum beyond the
// 64-bit range stops at its end and never wraps round to the other sign;
// the windows that store a record refuse amounts that large beforehand, so
// only a damaged or foreign file brings them, and it is shown, never changed.
namespace {

enum class Setup {
    Bytes,      // the data file holds the bytes
    Folder,     // a folder stands in the data file's place
    Pipe,       // a named pipe does
    Unreadable, // the file holds the bytes but may not be read
    Sparse,     // the bytes, then zeros up to 7,017,920 records (2 GB), not on disk
};

// What the settings file holds; all but Names name the data file somehow.
enum class Settings {
    Names,    // record 1 names the data file, record 2 the default colour
    CutShort, // the first 100 bytes of that
    LongPath, // a 200-byte path written from FilePath on, over the fields behind it
    NotText,  // record 1's texts hold a NUL, an escape and bytes the code page lacks
};

const QDateTime StartMoment(QDate(1994, 3, 15), QTime(10, 30));
const qint64 SparseRecords = 7'017'920; // 2,147,483,520 bytes

const QString NoDataText = u"Your Current Data File contains no Data.  You may want to select a "
                           u"different data file."_s;
const QString NoDataTitle = u"Tallyport - Data File Information"_s;
const QString ConversionText =
    u"A file conversion error has occoured.  Please select a new investment data file."_s;

const QByteArray CsvHeader =
    "Record,Name,Shares,BuyYear,BuyMonth,BuyDay,BuyPrice,BuyCommission,SellYear,SellMonth,"
    "SellDay,SellPrice,SellCommission,Symbol,CurrentPrice,DividendYield,PriceYear,PriceMonth,"
    "PriceDay,PERatio,RecordType,Comment,FormatMarker\n";

// A complete investment: bought on 15 March 1993 at 10 with 5 commission,
// sold a year later at 12 with 5 commission.
InvestmentRecord Trade(float shares) {
    return TestInvestment({.name = u"Odd Shares"_s,
                           .shares = shares,
                           .buy = QDate(1993, 3, 15),
                           .buyPrice = 10,
                           .buyCommission = 5,
                           .sell = QDate(1994, 3, 15),
                           .sellPrice = 12,
                           .sellCommission = 5});
}

QByteArray TradeCsv(const char* shares) {
    return "1,Odd Shares," + QByteArray(shares) +
           ",1993,3,15,10.0000,5.0000,1994,3,15,12.0000,5.0000,,0.0000,0.0000,0,0,0,0,,,9631\n";
}

// Every amount at an end of the range.
InvestmentRecord AtTheLimits() {
    InvestmentRecord r = Trade(1);
    r.Name = u"Limits"_s;
    r.BuyPrice = Money::Most();
    r.BuyCommission = Money::Most();
    r.SellPrice = Money::Least();
    r.SellCommission = Money::Most();
    r.CurrentPrice = Money::Least();
    r.DividendYield = Money::Most();
    return r;
}

// Every entry of the desk's folders: its kind, size, last change and, for a
// small regular file, its bytes. A pipe is never opened.
QMap<QString, QString> Snapshot(const Desk& desk) {
    QMap<QString, QString> entries;
    for (const auto& [folder, name] :
         {std::pair{Folder::Home, "home"}, std::pair{Folder::Data, "data"},
          std::pair{Folder::Current, "current"}}) {
        const QDir dir(desk.Dir(folder));
        QDirIterator it(dir.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QString entry = info.isDir()    ? u"folder"_s
                            : info.isFile() ? u"file of %1 bytes changed %2"_s.arg(info.size())
                                                  .arg(info.lastModified().toMSecsSinceEpoch())
                                            : u"other"_s;
            if (info.isFile() && info.size() <= 64 * 1024 && info.isReadable())
                entry += u" holding "_s +
                         QString::fromLatin1(QCryptographicHash::hash(ReadAll(info.filePath()),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex());
            entries.insert(QLatin1String(name) + u'/' + dir.relativeFilePath(info.filePath()),
                           entry);
        }
    }
    return entries;
}

// The largest the process has been, in KiB.
long PeakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString Filled(QString text, const QMap<QString, QString>& names) {
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        text.replace(it.key(), it.value());
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Settings)

class TestBadInputs : public QObject {
    Q_OBJECT

private slots:
    void badInput_data();
    void badInput();
};

void TestBadInputs::badInput_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Settings>("settings");
    // The export: exit status, standard output ("..." at the end: it starts
    // so) and standard error. <data> is the data file's path, <dir> its
    // folder, <home> the home's, <cut> the path a 200-byte one is cut to.
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("err");
    // Start-up: the message (none when its text is empty), the file opened
    // (<data> or <sample>), the record count and the end of the status line.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<QString>("statusTail");
    // The record's cost and proceeds in ten-thousandths, when it has them.
    QTest::addColumn<QList<qint64>>("terms");

    const int information = MessageStyle::OK | MessageStyle::IconInformation;
    const int stop = MessageStyle::OK | MessageStyle::IconStop;
    const QString noData = u"  No Data Exists In This File"_s;
    const QString notCurrent =
        u"tallyport: <data>: its %1 bytes make no record of 306 bytes, so this is not a current "
        u"Tallyport data file\n"_s;

    QTest::newRow("0-byte data file")
        << Setup::Bytes << QByteArray() << Settings::Names << 0 << CsvHeader << QString()
        << NoDataText << NoDataTitle << information << u"<data>"_s << 0 << noData
        << QList<qint64>{};
    QTest::newRow("1-byte data file")
        << Setup::Bytes << QByteArray("x") << Settings::Names << 1 << QByteArray()
        << notCurrent.arg(1) << ConversionText << u"File Conversion Error"_s << stop << u"<data>"_s
        << 0 << noData << QList<qint64>{};
    QTest::newRow("305-byte data file")
        << Setup::Bytes << EncodeInvestmentRecord(Trade(1)).left(305) << Settings::Names << 1
        << QByteArray() << notCurrent.arg(305) << ConversionText << u"File Conversion Error"_s
        << stop << u"<data>"_s << 0 << noData << QList<qint64>{};

    // Only a regular file is a data file: start-up opens the sample in the
    // place of anything else, as of a file that is not there.
    QTest::newRow("a folder as the data file")
        << Setup::Folder << QByteArray() << Settings::Names << 1 << QByteArray()
        << u"tallyport: <data>: is a folder, not a file\n"_s << NoDataText << NoDataTitle
        << information << u"<sample>"_s << 0 << noData << QList<qint64>{};
    QTest::newRow("a pipe as the data file")
        << Setup::Pipe << QByteArray() << Settings::Names << 1 << QByteArray()
        << u"tallyport: <data>: is not a regular file\n"_s << NoDataText << NoDataTitle
        << information << u"<sample>"_s << 0 << noData << QList<qint64>{};
    QTest::newRow("an unreadable data file")
        << Setup::Unreadable << EncodeInvestmentRecord(Trade(1)) << Settings::Names << 1
        << QByteArray() << u"tallyport: <data>: Permission denied\n"_s
        << DataFileNotOpenedMessage(u"<data>: Permission denied"_s).text
        << u"Tallyport  Data File Error"_s << stop << u"<data>"_s << 0 << noData << QList<qint64>{};

    // A short or garbled settings file names no file that exists: start-up
    // opens the sample, the export says what it found.
    QTest::newRow("settings cut short")
        << Setup::Bytes << EncodeInvestmentRecord(Trade(1)) << Settings::CutShort << 1
        << QByteArray()
        << u"tallyport: <home>/Tallypt.kst: the settings file is cut short: it has 100 bytes, "
           u"its first record needs 252, so no active data file is known; name the FILE to "
           u"export\n"_s
        << NoDataText << NoDataTitle << information << u"<sample>"_s << 0 << noData
        << QList<qint64>{};
    QTest::newRow("settings naming a 200-byte path")
        << Setup::Bytes << EncodeInvestmentRecord(Trade(1)) << Settings::LongPath << 1
        << QByteArray() << u"tallyport: <cut>: No such file or directory\n"_s << NoDataText
        << NoDataTitle << information << u"<sample>"_s << 0 << noData << QList<qint64>{};
    QTest::newRow("settings holding bytes that are not text")
        << Setup::Bytes << EncodeInvestmentRecord(Trade(1)) << Settings::NotText << 1
        << QByteArray()
        << u"tallyport: <dir>/Bad\\x81\\x00\\x1b[31m.wat: holds a NUL character, which no "
           u"file name can\n"_s
        << NoDataText << NoDataTitle << information << u"<sample>"_s << 0 << noData
        << QList<qint64>{};

    // Values no window stores, read and shown as they are; their figures
    // saturate.
    const QList<qint64> onlyCommissions{5 * Money::Scale, -5 * Money::Scale};
    const qint64 most = Money::Most().raw();
    QTest::newRow("NaN shares") << Setup::Bytes << EncodeInvestmentRecord(Trade(std::nanf("")))
                                << Settings::Names << 0 << CsvHeader + TradeCsv("nan") << QString()
                                << QString() << QString() << 0 << u"<data>"_s << 1
                                << u" with  1 records"_s << onlyCommissions;
    QTest::newRow("infinite shares")
        << Setup::Bytes << EncodeInvestmentRecord(Trade(std::numeric_limits<float>::infinity()))
        << Settings::Names << 0 << CsvHeader + TradeCsv("inf") << QString() << QString()
        << QString() << 0 << u"<data>"_s << 1 << u" with  1 records"_s
        << QList<qint64>{most, most - 5 * Money::Scale};
    QTest::newRow("3.4e38 shares")
        << Setup::Bytes << EncodeInvestmentRecord(Trade(3.4e38f)) << Settings::Names << 0
        << CsvHeader + TradeCsv("339999995214436424907732413799364296704") << QString() << QString()
        << QString() << 0 << u"<data>"_s << 1 << u" with  1 records"_s
        << QList<qint64>{most, most - 5 * Money::Scale};
    QTest::newRow("Money at the int64 limits")
        << Setup::Bytes << EncodeInvestmentRecord(AtTheLimits()) << Settings::Names << 0
        << CsvHeader + "1,Limits,1,1993,3,15,922337203685477.5807,922337203685477.5807,1994,3,15,"
                       "-922337203685477.5808,922337203685477.5807,,-922337203685477.5808,"
                       "922337203685477.5807,0,0,0,0,,,9631\n"
        << QString() << QString() << QString() << 0 << u"<data>"_s << 1 << u" with  1 records"_s
        << QList<qint64>{most, Money::Least().raw()};

    // Counted from its length, never read whole: start-up opens it at once,
    // and the export hands on its CSV piece by piece (here until the reader
    // has had enough). The records of zeros after the first are what the
    // file holds, NUL characters in their texts included.
    QTest::newRow("2 GB sparse data file")
        << Setup::Sparse << EncodeInvestmentRecord(Trade(100)) << Settings::Names << 1
        << CsvHeader + TradeCsv("100") + "2," + QByteArray(20, '\0') +
               ",0,0,0,0,0.0000,0.0000,0,0,0,0.0000,0.0000," + QByteArray(6, '\0') +
               ",0.0000,0.0000,0,0,0,0," + QByteArray(4, '\0') + "," + QByteArray(200, '\0') +
               ",0\n3,..."
        << u"tallyport: the reader has had enough\n"_s << QString() << QString() << 0 << u"<data>"_s
        << int(SparseRecords) << u" with  7017920 records"_s << QList<qint64>{};
}

void TestBadInputs::badInput() {
    QFETCH(Setup, setup);
    QFETCH(QByteArray, data);
    QFETCH(Settings, settings);
    QFETCH(int, exitStatus);
    QFETCH(QByteArray, out);
    QFETCH(QString, err);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(QString, opened);
    QFETCH(int, recordCount);
    QFETCH(QString, statusTail);
    QFETCH(QList<qint64>, terms);

    Desk desk(StartMoment);
    const QString home = desk.Dir(Folder::Home);
    const QString path = desk.Path(Folder::Data, u"Bad.Wat"_s);
    const QString sample = desk.Path(Folder::Home, u"Sample.Wat"_s);

    std::optional<PermissionsBindRoot> permissions;
    switch (setup) {
    case Setup::Bytes:
        QVERIFY(WriteAll(path, data));
        break;
    case Setup::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Setup::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Setup::Unreadable:
        QVERIFY(WriteAll(path, data));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        permissions.emplace();
        QVERIFY2(permissions->Binding() && !QFile(path).open(QIODevice::ReadOnly),
                 "file permissions do not bind this process");
        break;
    case Setup::Sparse: {
        QVERIFY(WriteAll(path, data));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (!file.resize(SparseRecords * InvestmentRecord::Length))
            QSKIP("this file system has no sparse files");
        break;
    }
    }

    SettingsRecord record1 = DefaultSettingsRecord(IndexPrintRecord, home, StartMoment);
    record1.FilePath = path;
    const QByteArray record2 =
        EncodeSettingsRecord(DefaultSettingsRecord(DetailPrintRecord, home, StartMoment));
    QByteArray settingsBytes = EncodeSettingsRecord(record1) + record2;
    QString cut;
    switch (settings) {
    case Settings::Names:
        break;
    case Settings::CutShort:
        settingsBytes.truncate(100);
        break;
    case Settings::LongPath: {
        QByteArray longPath = QFile::encodeName(desk.Dir(Folder::Data)) + '/';
        longPath += QByteArray(200 - 4 - longPath.size(), 'p') + ".wat";
        settingsBytes.replace(98, 200, longPath);
        cut = QString::fromLatin1(longPath.left(80));
        break;
    }
    case Settings::NotText:
        settingsBytes.replace(98, 80,
                              Padded(QFile::encodeName(desk.Dir(Folder::Data)) + "/Bad\x81" +
                                         QByteArray(1, '\0') + "\x1b[31m.wat",
                                     80));
        settingsBytes.replace(0, 6, QByteArray("\x90\x00\x8d\x1a\xff\x9d", 6));
        break;
    }
    QVERIFY(WriteAll(SettingsFilePath(home), settingsBytes));
    const QMap<QString, QString> names{{u"<data>"_s, path},
                                       {u"<dir>"_s, desk.Dir(Folder::Data)},
                                       {u"<home>"_s, home},
                                       {u"<cut>"_s, cut},
                                       {u"<sample>"_s, sample}};
    const auto withNames = [&names](const QString& text) { return Filled(text, names); };

    // The export: the data file named on the command line, or for a row
    // about the settings, the file they name.
    const QMap<QString, QString> before = Snapshot(desk);
    const long memoryBefore = PeakMemory();
    HomeEnvironment environment;
    environment.tallyportHome = home;
    environment.currentDir = desk.Dir(Folder::Current);
    QStringList arguments{u"export"_s};
    if (settings == Settings::Names)
        arguments.append(path);
    QByteArray collected;
    const ToolRun run = RunCommandLineTool(
        ParseCommandLine(arguments), environment, [&collected](const QByteArray& piece) {
            collected += piece;
            return collected.size() < 1024 * 1024 ? QString() : u"the reader has had enough"_s;
        });
    QCOMPARE(QString::fromUtf8(run.err), withNames(err));
    QCOMPARE(run.exitStatus, exitStatus);
    const QByteArray csv = run.out + collected;
    if (out.endsWith("...")) {
        QVERIFY(csv.startsWith(out.chopped(3)));
        QVERIFY2(csv.size() < 2 * 1024 * 1024, qPrintable(QString::number(csv.size())));
    } else {
        QCOMPARE(csv, out);
    }
    QCOMPARE(Snapshot(desk), before);

    // Start-up, on the same files.
    if (!message.isEmpty())
        desk.platform.ExpectMessage(withNames(message), title, style, MessageAnswer::OK);
    std::unique_ptr<MainWindow> window =
        StartProgram(desk.state, desk.platform, InstanceLock::Held);
    QVERIFY(window);
    VERIFY_SCRIPT(desk);
    const QString openedPath = withNames(opened);
    QCOMPARE(desk.state.ActiveDataFile(), openedPath);
    QCOMPARE(desk.state.RecordCount(), recordCount);
    QCOMPARE(Text(*window, u"DataFile"_s), u" Active Data File: "_s + openedPath + statusTail);
    QVERIFY2(PeakMemory() - memoryBefore < 64 * 1024,
             qPrintable(u"%1 KiB more"_s.arg(PeakMemory() - memoryBefore)));
    window.reset();
    desk.state.Portfolio.Close();

    // Start-up wrote record 1's LastActive and, where it stood in, the empty
    // sample; nothing else.
    QMap<QString, QString> expected = before;
    expected.remove(u"home/Tallypt.kst"_s);
    QMap<QString, QString> after = Snapshot(desk);
    after.remove(u"home/Tallypt.kst"_s);
    if (openedPath == sample) {
        QCOMPARE(ReadAll(sample), QByteArray());
        after.remove(u"home/Sample.Wat"_s);
    }
    QCOMPARE(after, expected);
    SettingsRecord refreshed = DecodeSettingsRecord(settingsBytes.left(SettingsRecord::Length));
    refreshed.LastActive = LastActiveText(StartMoment);
    QCOMPARE(ReadAll(SettingsFilePath(home)),
             EncodeSettingsRecord(refreshed) + settingsBytes.mid(SettingsRecord::Length));

    if (!terms.isEmpty()) {
        const InvestmentTerms figures =
            TermsOf(DecodeInvestmentRecord(data), DayNumber(StartMoment.date()));
        QCOMPARE(figures.cost.raw(), terms.at(0));
        QCOMPARE(figures.proceeds.raw(), terms.at(1));
    }
}

QTEST_MAIN(TestBadInputs)
#include "test_bad_inputs.moc"
