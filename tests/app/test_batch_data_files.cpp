// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "app/batch_home_lock.h"
#include "app/command_line.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "file_contents.h"
#include "record_builders.h"
#include "records/investment_file.h"
#include "system/data_file_lock.h"
#include "system/single_instance.h"

using namespace Qt::Literals::StringLiterals;

// Runs the sort and convert commands through the command line's own entry points and compares exit
// status, both output texts and the files left on disk, byte for byte. Each test works in a fresh
// BatchHome, where it writes data files beside the home folder, calls Run and reads the files
// back. The lock tests hold a home lock or data file lock themselves, in the same process, to
// stand for an open window, and release it to show that the same command then succeeds. The
// refusal tests also check that a refused command leaves the files as they were.
Q_DECLARE_METATYPE(Command)

namespace {

// The old-format fixtures made by scripts/make-old-format-fixtures.
QString Fixture(const QString& name) {
    // TALLYPORT_TEST_DATA has to be a string literal supplied by the build: the preprocessor joins
    // it with the "/" before QStringLiteral sees it, so a QString or a variable would not compile
    // here.
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

const QByteArray UsageHint = "Try 'tallyport --help' for more information.\n";

// Three records whose three orders all differ from the file's.
const InvestmentRecord Beta = TestInvestment(
    {.name = u"beta"_s, .shares = 10, .buy = QDate(1994, 5, 1), .recordType = u"BND"_s});
// A short sale: its date key is the sale, before the purchase.
const InvestmentRecord Alpha = TestInvestment({.name = u"Alpha"_s,
                                               .shares = 20,
                                               .buy = QDate(1993, 3, 1),
                                               .sell = QDate(1993, 2, 1),
                                               .recordType = u"STK"_s,
                                               .comment = u"Alpha's own comment"_s});
// The three records are tuned together: the type codes order as BND, CSH, STK (beta, Gamma,
// Alpha), and the lower-case "beta" falls between the other names only if case is ignored. By
// character code it would come last, so changing its case would weaken the name row.
const InvestmentRecord Gamma = TestInvestment(
    {.name = u"Gamma"_s, .shares = 30, .buy = QDate(1992, 1, 1), .recordType = u"CSH"_s});

} // namespace

// Qt Test finds the private slots by name: initTestCase runs once before all tests, init before
// each test and each data row, and a slot ending in _data fills the table for the slot it is named
// after. Renaming one of a pair cuts the test off from its rows.
class TestBatchDataFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The data files' locks of these tests, away from the user's own.
        QVERIFY(m_runtime.isValid());
        // Has to be set before the first command or DataFileLock runs, which is why it stands in
        // initTestCase and not in a test. The variable holds for the whole process, so the locks a
        // test takes and those the commands look for meet in the same folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void init() {
        // The new folder is made before the assignment destroys the previous one, so files,
        // settings and home locks of one test or row never reach the next.
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
    }

    // In the rows with an error the file column stays empty even where a FILE was given, while the
    // command column still names the command that was recognised.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        const QString none;
        QTest::newRow("sort") << QStringList{u"sort"_s, u"--by"_s, u"name"_s, u"a.wat"_s}
                              << Command::Sort << u"a.wat"_s << none;
        // The second spelling of the option, with its value after an equals sign. It also shows
        // that sort without a FILE is no parse error: the file stays empty and is looked up in the
        // settings when the command runs.
        QTest::newRow("sort, --by=")
            << QStringList{u"sort"_s, u"--by=type"_s} << Command::Sort << none << none;
        QTest::newRow("sort without a key") << QStringList{u"sort"_s} << Command::Sort << none
                                            << u"sort needs --by date, name or type"_s;
        QTest::newRow("sort by another key")
            << QStringList{u"sort"_s, u"--by"_s, u"size"_s} << Command::Sort << none
            << u"option '--by' takes date, name or type, not 'size'"_s;
        QTest::newRow("key left out") << QStringList{u"sort"_s, u"--by"_s} << Command::Sort << none
                                      << u"option '--by' needs date, name or type"_s;
        // The first name, a.wat, was acceptable, yet the expected file is empty: the second name
        // makes the whole line an error, and the message quotes the name that was too many.
        QTest::newRow("sort of two files")
            << QStringList{u"sort"_s, u"--by=date"_s, u"a.wat"_s, u"b.wat"_s} << Command::Sort
            << none << u"sort takes one FILE at most, not 'b.wat'"_s;
        QTest::newRow("--by for export")
            << QStringList{u"export"_s, u"--by"_s, u"date"_s} << Command::Export << none
            << u"option '--by' belongs to sort"_s;
        QTest::newRow("convert") << QStringList{u"convert"_s, u"old.dat"_s} << Command::Convert
                                 << u"old.dat"_s << none;
        QTest::newRow("convert of nothing") << QStringList{u"convert"_s} << Command::Convert << none
                                            << u"convert needs the OLDFILE to work on"_s;
        // An empty argument is not the same as a missing one: it counts as a given name and gets
        // its own message, unlike the row above.
        QTest::newRow("convert of an empty name")
            << QStringList{u"convert"_s, u""_s} << Command::Convert << none
            << u"convert needs an OLDFILE name, not an empty one"_s;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(Command, command);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const CommandLine line = ParseCommandLine(arguments);
        // The error is compared first because QCOMPARE leaves the test at the first mismatch; a
        // row that unexpectedly fails to parse then shows the parser's message and not just a
        // differing command.
        QCOMPARE(line.error, error);
        QCOMPARE(line.command, command);
        QCOMPARE(line.file, file);
    }

    void helpListsEveryCommand() {
        const QString usage = UsageText();
        for (const char* command : {"export", "export-symbols", "create-demo", "sort", "convert",
                                    "import-quotes", "report"}) {
            // The line break before and the space after the name pin the match to one entry.
            // Without the space, "export" would be found in the line of "export-symbols" and a
            // missing entry would go unnoticed. The first check looks for the synopsis line, the
            // second for the description further in.
            QVERIFY2(usage.contains(u"\n       tallyport "_s + QLatin1String(command) + u' '),
                     command);
            QVERIFY2(usage.contains(u"\n  "_s + QLatin1String(command) + u' '), command);
        }
    }

    void sortByEachKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<InvestmentRecord>>("order");
        // By date: Gamma was bought in January 1992, Alpha was sold short in February 1993, and
        // beta was bought in May 1994. The file starts as beta, Alpha, Gamma, so every key has to
        // move something.
        QTest::newRow("date") << u"date"_s << QList{Gamma, Alpha, Beta};
        QTest::newRow("name") << u"name"_s << QList{Alpha, Beta, Gamma};
        QTest::newRow("type") << u"type"_s << QList{Beta, Gamma, Alpha};
    }
    void sortByEachKey() {
        QFETCH(QString, key);
        QFETCH(QList<InvestmentRecord>, order);
        const QString path = DataPath(u"three.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes({Beta, Alpha, Gamma})));

        ToolRun run = Run({u"sort"_s, u"--by"_s, key, path});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, (u"%1: sorted records 1 to 3 by %2\n"_s).arg(path, key).toUtf8());
        // Whole records move, comments and all.
        QCOMPARE(ReadAll(path), DataFileBytes(order));

        // The second run meets a file that is already in order. It must still succeed, with a
        // message that says nothing was written, so running sort twice is harmless to scripts that
        // look at the exit status.
        run = Run({u"sort"_s, u"--by"_s, key, path});
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, (u"%1: records 1 to 3 are in %2 order already; nothing was written\n"_s)
                              .arg(path, key)
                              .toUtf8());
        QCOMPARE(ReadAll(path), DataFileBytes(order));
        // The command let go of the home's lock.
        QVERIFY(!QFileInfo::exists(Home() + u"/.tallyport.lock"_s));
        // Lists plain files only, so the folder "home" does not appear. A temporary save or a
        // backup left beside the data file would show up as a second name.
        QCOMPARE(QDir(m_home->Dir()).entryList(QDir::Files), QStringList{u"three.wat"_s});
    }

    // Of 205 records the first 5 keep their places, as in the window.
    void sortOfALargeFileOrdersTheLast200() {
        // Reversed, the file runs from investment 205 down to 1. Its first five records are
        // therefore 205 to 201, and the 200 that get sorted are 200 down to 1.
        QList<InvestmentRecord> records = NumberedInvestments(205);
        std::reverse(records.begin(), records.end());
        const QString path = DataPath(u"large.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes(records)));

        const ToolRun run = Run({u"sort"_s, u"--by=date"_s, path});
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, (u"%1: sorted records 6 to 205 by date; only the last 200 records are "
                           u"sorted, and records 1 to 5 keep their places\n"_s)
                              .arg(path)
                              .toUtf8());
        // The expected file is 205, 204, 203, 202, 201 and then 1 to 200. Sorting the whole file
        // would put 1 first, and sorting the first 200 records would leave 5 to 1 at the end, so
        // either mistake shows.
        QList<InvestmentRecord> expected = records.mid(0, 5);
        expected += NumberedInvestments(200);
        QCOMPARE(ReadAll(path), DataFileBytes(expected));
    }

    // Without a FILE, the active data file of the home's settings is sorted.
    void sortDefaultsToTheActiveDataFile() {
        const QString path = DataPath(u"active.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes({Beta, Alpha})));
        WriteSettingsNaming(path);

        const ToolRun run = Run({u"sort"_s, u"--by"_s, u"name"_s});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, (u"%1: sorted records 1 to 2 by name\n"_s).arg(path).toUtf8());
        QCOMPARE(ReadAll(path), DataFileBytes({Alpha, Beta}));

        // With the settings file gone there is nothing left to name a data file. The command has
        // to fail with status 1 and ask for the FILE, even though active.wat still exists in the
        // folder.
        QVERIFY(QFile::remove(SettingsFilePath(Home())));
        const ToolRun unknown = Run({u"sort"_s, u"--by"_s, u"name"_s});
        QCOMPARE(unknown.exitStatus, 1);
        QCOMPARE(unknown.err, (u"tallyport: %1/Tallypt.kst: no settings file, so no active data "
                               u"file is known; name the FILE to sort\n"_s)
                                  .arg(Home())
                                  .toUtf8());
    }

    void sortRefuses_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error"); // %1 for the file's path
        QTest::newRow("missing") << QByteArray() << u"none.wat"_s
                                 << u"%1: No such file or directory"_s;
        // QByteArray("") is empty but not null, so this row does write a file, of 0 bytes. The row
        // above passes a null QByteArray(), and that is what makes the test leave the file out.
        // The two must not be swapped: they expect different messages.
        QTest::newRow("empty") << QByteArray("") << u"empty.wat"_s
                               << u"%1: holds no records, so there is nothing to sort"_s;
        // The message holds %1 twice; a single arg call replaces both, so the path also appears in
        // the suggested convert command.
        QTest::newRow("older format")
            << ReadAll(Fixture(u"Old82.dat"_s)) << u"old.wat"_s
            << u"%1: holds records of an older Tallyport format, not a current data file; "
               u"'tallyport convert %1' converts it"_s;
        QTest::newRow("no marker") << NumberedRecords(2, false) << u"unmarked.wat"_s
                                   << u"%1: record 1 lacks the format marker 9631, so this is "
                                      u"not a current Tallyport data file"_s;
        // Two records of 306 bytes make 612, and the four bytes of "tail" bring the file to 616.
        // The records themselves carry the marker, so only the length is at fault.
        QTest::newRow("partial record")
            << NumberedRecords(2) + "tail" << u"partial.wat"_s
            << u"%1: its 616 bytes are no whole number of 306-byte records, so this is not a "
               u"current Tallyport data file"_s;
    }
    void sortRefuses() {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QString path = DataPath(name);
        // Tests for null, not for empty, so that the 0-byte row still gets its file. The same test
        // below decides whether the file must still be absent or must hold its old bytes.
        if (!content.isNull())
            QVERIFY(WriteAll(path, content));

        const ToolRun run = Run({u"sort"_s, u"--by"_s, u"name"_s, path});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, (u"tallyport: "_s + error.arg(path) + u'\n').toUtf8());
        if (content.isNull())
            QVERIFY(!QFileInfo::exists(path));
        else
            QCOMPARE(ReadAll(path), content);
    }

    // While the windowed program holds the home's lock, the commands that
    // write change nothing.
    void commandsThatWriteRefuseALockedHome() {
        const QString data = DataPath(u"three.wat"_s);
        QVERIFY(WriteAll(data, DataFileBytes({Beta, Alpha, Gamma})));
        const QString old = DataPath(u"Old82.dat"_s);
        QVERIFY(QFile::copy(Fixture(u"Old82.dat"_s), old));

        SingleInstance windowedProgram(Home());
        // The lock is taken by an object in the same process that runs the commands, so the test
        // relies on two holders within one process excluding each other, not only two processes.
        QCOMPARE(windowedProgram.TryAcquire(), InstanceLock::Held);
        const QString refusal =
            u"tallyport: %1: Tallyport is running with this home (in its window, or another "
            u"command that writes), and %2 would write the same files; try again once it has "
            u"ended (nothing was changed)\n"_s;
        ToolRun run = Run({u"sort"_s, u"--by"_s, u"name"_s, data});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, refusal.arg(Home(), u"sort"_s).toUtf8());
        QCOMPARE(ReadAll(data), DataFileBytes({Beta, Alpha, Gamma}));

        // Names the home through --home, although it is the one the environment already gives, so
        // the refusal is also checked for a home from the command line.
        run = Run({u"convert"_s, u"--home"_s, Home(), old});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err, refusal.arg(Home(), u"convert"_s).toUtf8());
        QVERIFY(!QFileInfo::exists(DataPath(u"Old82.wat"_s)));

        // The two commands now succeed on the same files, which proves that the lock alone had
        // stopped them.
        windowedProgram.Release();
        QCOMPARE(Run({u"sort"_s, u"--by"_s, u"name"_s, data}).exitStatus, 0);
        QCOMPARE(Run({u"convert"_s, old}).exitStatus, 0);
    }

    // While a windowed program of another home has a data file open, the
    // commands that would write it change nothing.
    void commandsThatWriteRefuseADataFileOpenElsewhere() {
        const QString data = DataPath(u"three.wat"_s);
        QVERIFY(WriteAll(data, DataFileBytes({Beta, Alpha, Gamma})));
        const QString old = DataPath(u"Old82.dat"_s);
        QVERIFY(QFile::copy(Fixture(u"Old82.dat"_s), old));
        const QString target = DataPath(u"Old82.wat"_s);

        auto window = std::make_unique<DataFileLock>();
        // Two locks stand for two windows: one on the file sort would rewrite, one on the file
        // convert would create. Old82.wat does not exist yet, so a lock has to be obtainable for a
        // path without a file.
        QCOMPARE(window->Lock(data), InstanceLock::Held);
        DataFileLock otherWindow;
        QCOMPARE(otherWindow.Lock(target), InstanceLock::Held);
        ToolRun run = Run({u"sort"_s, u"--by"_s, u"name"_s, data});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, "tallyport: " + DataFileInUseText(data, u"sort"_s).toUtf8() + '\n');
        QCOMPARE(ReadAll(data), DataFileBytes({Beta, Alpha, Gamma}));
        // Under another of its names, too.
        const QString viaDot = m_home->Dir() + u"/./three.wat"_s;
        // The lock is found although the path is spelled with "/./", so it goes by the file and
        // not by the text of its name. The message still shows the path as it was typed.
        run = Run({u"sort"_s, u"--by"_s, u"name"_s, viaDot});
        QCOMPARE(run.err, "tallyport: " + DataFileInUseText(viaDot, u"sort"_s).toUtf8() + '\n');

        run = Run({u"convert"_s, old});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err, "tallyport: " + DataFileInUseText(target, u"convert"_s).toUtf8() + '\n');
        QVERIFY(!QFileInfo::exists(target));
        // The refused commands left the home's lock free again.
        SingleInstance windowOfTheHome(Home());
        // Acquiring the home's lock here shows that the refused commands gave it back on their
        // failing path too. It must be released again before the last two runs, which would
        // otherwise be refused because of the home.
        QCOMPARE(windowOfTheHome.TryAcquire(), InstanceLock::Held);
        windowOfTheHome.Release();

        // One lock ends by destroying its object, the other by calling Release; either way must
        // free the file for the commands that follow.
        window.reset();
        otherWindow.Release();
        QCOMPARE(Run({u"sort"_s, u"--by"_s, u"name"_s, data}).exitStatus, 0);
        QCOMPARE(Run({u"convert"_s, old}).exitStatus, 0);
        QVERIFY(!QFile::exists(DataFileLockPath(data)));
    }

    // What killed saves left beside the file a command writes goes; the
    // leftovers of other files stay.
    void commandsRemoveTheLeftoversOfTheirOwnFiles() {
        const QString data = DataPath(u"three.wat"_s);
        QVERIFY(WriteAll(data, DataFileBytes({Beta, Alpha, Gamma})));
        const QString old = DataPath(u"Old82.dat"_s);
        QVERIFY(QFile::copy(Fixture(u"Old82.dat"_s), old));
        // One leftover for each case: of the file sort writes, of the file convert writes, and of
        // a file neither touches. The second belongs to Old82.wat, the target, not to the source
        // Old82.dat.
        const QStringList left = {u"three.wat.tpsave-AbC123"_s, u"Old82.wat.tpsave-XyZ789"_s,
                                  u"other.wat.tpsave-Q1w2E3"_s};
        for (const QString& name : left)
            QVERIFY(WriteAll(DataPath(name), "half a save"));

        QCOMPARE(Run({u"sort"_s, u"--by"_s, u"name"_s, data}).exitStatus, 0);
        QVERIFY(!QFileInfo::exists(DataPath(left.at(0))));
        // Sort has run, but this leftover belongs to another file, so it must survive until
        // convert, which writes Old82.wat, removes it below.
        QVERIFY(QFileInfo::exists(DataPath(left.at(1))));
        QCOMPARE(Run({u"convert"_s, old}).exitStatus, 0);
        QVERIFY(!QFileInfo::exists(DataPath(left.at(1))));
        QVERIFY(QFileInfo::exists(DataPath(left.at(2))));
    }

    // As export says it, convert says that bytes after the last whole record
    // were left out; the whole records are converted.
    void convertSaysAPartialLastRecordWasLeftOut() {
        const QString old = DataPath(u"Stocks.dat"_s);
        // The fixture holds five records of 82 bytes, 410 in all. With 40 more the file has 450
        // bytes, which is five whole records and a rest of 40, the number the warning gives.
        QVERIFY(WriteAll(old, ReadAll(Fixture(u"Old82.dat"_s)) + QByteArray(40, 'x')));
        const ToolRun run = Run({u"convert"_s, old});
        QCOMPARE(run.exitStatus, 0);
        // The loss is only a warning: the exit status stays 0, the normal message goes to standard
        // output and the warning to standard error, so a script reading the output sees the usual
        // line.
        QCOMPARE(
            run.out,
            (u"%1: converted 5 records into %2\n"_s).arg(old, DataPath(u"Stocks.wat"_s)).toUtf8());
        QCOMPARE(run.err, (u"tallyport: warning: %1: the last 40 bytes do not fill a 82-byte "
                           u"record and were left out\n"_s)
                              .arg(old)
                              .toUtf8());
        QCOMPARE(ReadAll(DataPath(u"Stocks.wat"_s)).size(), 5 * InvestmentRecord::Length);
    }

    // The converted file lands beside the old one; neither the old file nor
    // the home changes, and a file of the new name is kept, never overwritten.
    void convertBesideTheOldFile() {
        const QString old = DataPath(u"Stocks.dat"_s);
        QVERIFY(QFile::copy(Fixture(u"Old82.dat"_s), old));
        const QByteArray oldBytes = ReadAll(old);
        const QString active = DataPath(u"active.wat"_s);
        QVERIFY(WriteAll(active, NumberedRecords(1)));
        // The settings name another file on purpose. Comparing their bytes after each conversion
        // shows that convert does not make the converted file the active one.
        WriteSettingsNaming(active);
        const QByteArray settings = ReadAll(SettingsFilePath(Home()));

        const QString target = DataPath(u"Stocks.wat"_s);
        ToolRun run = Run({u"convert"_s, old});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, (u"%1: converted 5 records into %2\n"_s).arg(old, target).toUtf8());
        const QByteArray converted = ReadAll(target);
        QCOMPARE(converted.size(), 5 * InvestmentRecord::Length);
        // Checks the marker record by record, since a file of the right length could still hold
        // records that sort would refuse as not current.
        for (int n = 0; n < 5; ++n)
            QCOMPARE(DecodeInvestmentRecord(
                         converted.mid(n * InvestmentRecord::Length, InvestmentRecord::Length))
                         .FormatMarker,
                     InvestmentRecord::CurrentFormatMarker);
        QCOMPARE(ReadAll(old), oldBytes);
        QCOMPARE(ReadAll(SettingsFilePath(Home())), settings);

        // Again: the first conversion is kept as Stocks.xat.
        run = Run({u"convert"_s, old});
        QCOMPARE(run.exitStatus, 0);
        const QString backup = DataPath(u"Stocks.xat"_s);
        QCOMPARE(run.out, (u"%1: converted 5 records into %2\n"
                           u"%2: the file that had this name is kept as %3\n"_s)
                              .arg(old, target, backup)
                              .toUtf8());
        // The backup equals the first conversion byte for byte, so the earlier file was kept under
        // the new name and not converted anew.
        QCOMPARE(ReadAll(backup), converted);

        // An old file named .xat beside a .wat: the source is neither
        // overwritten nor taken as the backup name.
        const QByteArray longFormat = ReadAll(Fixture(u"Old136.dat"_s));
        // Replaces the backup with an old-format file of three records, so that the source now has
        // the very name a backup of Stocks.wat would take. Stocks.wat still holds the five records
        // of the second conversion.
        QVERIFY(WriteAll(backup, longFormat));
        run = Run({u"convert"_s, backup});
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, (u"%1: converted 3 records into %2\n"
                           u"%2: the file that had this name is kept as %3\n"_s)
                              .arg(backup, target, DataPath(u"Stocks-2.xat"_s))
                              .toUtf8());
        QCOMPARE(ReadAll(backup), longFormat);
        // Compares with the first conversion although the second one was set aside here: both came
        // from the same old file, so their bytes are equal.
        QCOMPARE(ReadAll(DataPath(u"Stocks-2.xat"_s)), converted);
        QCOMPARE(ReadAll(SettingsFilePath(Home())), settings);
    }

    void convertRefuses_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error"); // %1 for the file's path
        QTest::newRow("missing") << QByteArray() << u"none.dat"_s
                                 << u"%1: No such file or directory"_s;
        QTest::newRow("current file")
            << NumberedRecords(2) << u"current.wat"_s
            << u"%1: holds current Tallyport records already, so there is nothing to convert"_s;
        QTest::newRow("no data file")
            << QByteArray(200, 'x') << u"text.dat"_s
            << u"%1: is no Tallyport data file of an older format (its first record carries "
               u"neither the marker 12321 nor 12021)"_s;
        // The content is a proper old file that converts elsewhere in these tests, so the refusal
        // can only come from the extension.
        QTest::newRow("another extension")
            << ReadAll(Fixture(u"Old82.dat"_s)) << u"old.txt"_s
            << u"%1: an old data file is named .dat, .xat or .wat, and the converted file takes "
               u"its name with .wat"_s;
    }
    void convertRefuses() {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QString path = DataPath(name);
        if (!content.isNull())
            QVERIFY(WriteAll(path, content));

        const ToolRun run = Run({u"convert"_s, path});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, (u"tallyport: "_s + error.arg(path) + u'\n').toUtf8());
        // Only the source may be in the folder afterwards, or nothing at all in the row without a
        // file. A target begun before the refusal would appear as an extra name.
        const QStringList expected = content.isNull() ? QStringList() : QStringList{name};
        QCOMPARE(QDir(m_home->Dir()).entryList(QDir::Files), expected);
    }

private:
    QString Home() const { return m_home->Home(); }
    QString DataPath(const QString& name) const { return m_home->Path(name); }

    void WriteSettingsNaming(const QString& path) {
        SettingsRecord first;
        first.FilePath = path;
        // A failing QVERIFY returns from this helper only. The test that called it is marked as
        // failed but carries on with its next line.
        QVERIFY(m_home->WriteSettings(first));
    }

    // BatchHome passes no receiver for the output, so the tests find the whole text in run.out.
    ToolRun Run(const QStringList& arguments) const { return m_home->Run(arguments); }

    // Held by pointer so that init can replace the whole folder between tests.
    std::unique_ptr<BatchHome> m_home;
    // Lives as long as the test object, so the folder named in XDG_RUNTIME_DIR exists throughout
    // all tests.
    QTemporaryDir m_runtime;
};

// Creates a QCoreApplication without any GUI, so these tests run where there is no display.
QTEST_GUILESS_MAIN(TestBatchDataFiles)
#include "test_batch_data_files.moc"
