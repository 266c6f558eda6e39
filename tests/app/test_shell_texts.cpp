// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QTemporaryDir>

#include "file_contents.h"

#include "app/data_file_command_texts.h"
#include "app/shell_texts.h"

using namespace Qt::StringLiterals;

// Calls the shell's text and decision functions directly with fixed inputs and compares their
// exact results, from the start, clock and farewell lines to window colour and placement, record
// warnings and data file names. Functions ending in _data supply the rows that the test of the
// same name fetches. Moments and random numbers are passed in as arguments, so the results do not
// hang on the running clock or on chance. The comparison of data files is the one test that sets
// up files and links of its own, in a temporary folder.
class ShellTexts : public QObject {
    Q_OBJECT

private slots:
    void previousStartLines_data();
    void previousStartLines();
    void clockText_data();
    void clockText();
    void clockLineDue_data();
    void clockLineDue();
    void mainWindowColour_data();
    void mainWindowColour();
    void faceShown_data();
    void faceShown();
    void recordGuards();
    void sortQuestionAbove200Records();
    void activeTime_data();
    void activeTime();
    void activeTimeOverMidnight();
    void restoredMainWindow_data();
    void restoredMainWindow();
    void dataFileNameRules_data();
    void dataFileNameRules();
    void sameDataFile();
    void copyTargetPath_data();
    void copyTargetPath();
};

void ShellTexts::previousStartLines_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("splash");
    QTest::addColumn<QString>("showTime");

    const QString evening = QStringLiteral("Jun 17, 93 at 7:45 pm");
    // A one-digit hour is preceded by a second blank, so " 7:45 pm" takes the same eight
    // characters as "10:05 am" further down.
    QTest::newRow("same day") << evening << QDate(1993, 6, 17)
                              << QStringLiteral("Tallyport Active earlier today at  7:45 pm")
                              << QStringLiteral("Active earlier today at  7:45 pm");
    // Only "mmm dd" is compared, so the same day of another year counts too.
    QTest::newRow("same day, another year")
        << evening << QDate(2024, 6, 17)
        << QStringLiteral("Tallyport Active earlier today at  7:45 pm")
        << QStringLiteral("Active earlier today at  7:45 pm");
    // On another day the remembered text is shown whole, without the extra blank before the hour.
    QTest::newRow("another day") << evening << QDate(1993, 6, 18)
                                 << QStringLiteral("Tallyport last active: Jun 17, 93 at 7:45 pm")
                                 << QStringLiteral("Last Active: Jun 17, 93 at 7:45 pm");
    QTest::newRow("two-digit hour, leading zero day")
        << QStringLiteral("Mar 05, 94 at 10:05 am") << QDate(1994, 3, 5)
        << QStringLiteral("Tallyport Active earlier today at 10:05 am")
        << QStringLiteral("Active earlier today at 10:05 am");
    // The first start has no previous one to tell of: the clock shows at once.
    QTest::newRow("nothing remembered") << QString() << QDate(1994, 3, 5) << QString()
                                        << QStringLiteral("It is 10:30 am on March 05, 1994");
}

void ShellTexts::previousStartLines() {
    QFETCH(QString, previous);
    QFETCH(QDate, today);
    QFETCH(QString, splash);
    QFETCH(QString, showTime);
    QCOMPARE(SplashStatusLine(previous, today), splash);
    // The 10:30 matters only where nothing is remembered and the clock text is shown; the other
    // rows take their time from the remembered text.
    QCOMPARE(ShowTimeAtLoad(previous, QDateTime(today, QTime(10, 30))), showTime);
}

void ShellTexts::clockText_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    // The clock pads the hour to two digits, 07:45, unlike the remembered start, which has 7:45.
    QTest::newRow("evening") << QDateTime(QDate(1993, 6, 17), QTime(19, 45))
                             << QStringLiteral("It is 07:45 pm on June 17, 1993");
    QTest::newRow("after midnight") << QDateTime(QDate(1994, 1, 2), QTime(0, 5))
                                    << QStringLiteral("It is 12:05 am on January 02, 1994");
    QTest::newRow("noon") << QDateTime(QDate(2025, 12, 31), QTime(12, 0))
                          << QStringLiteral("It is 12:00 pm on December 31, 2025");
}

void ShellTexts::clockText() {
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    QCOMPARE(ClockText(now), text);
}

void ShellTexts::clockLineDue_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("secondsSinceStart");
    QTest::addColumn<bool>("due");
    // The line is due from 0.001 day on, which is 86.4 seconds: 86 whole seconds fall short of it
    // and 87 are past it.
    QTest::newRow("86.3 s after the start") << true << true << 86 << false;
    QTest::newRow("0.001 day after the start") << true << true << 87 << true;
    // Each of these two rows turns off one condition long after the time has passed, so neither
    // can be made up for by waiting.
    QTest::newRow("window disabled") << false << true << 3600 << false;
    QTest::newRow("line hidden") << true << false << 3600 << false;
}

void ShellTexts::clockLineDue() {
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(int, secondsSinceStart);
    QFETCH(bool, due);
    const QDateTime start(QDate(1994, 3, 15), QTime(10, 30));
    QCOMPARE(ClockLineDue(enabled, visible, start, start.addSecs(secondsSinceStart)), due);
    // The boundary itself: exactly 86.4 seconds.
    QVERIFY(ClockLineDue(true, true, start, start.addMSecs(86400)));
    // One millisecond less is not enough, while exactly 86,400 ms is: the limit itself counts as
    // due.
    QVERIFY(!ClockLineDue(true, true, start, start.addMSecs(86399)));
}

void ShellTexts::mainWindowColour_data() {
    QTest::addColumn<int>("screenColour");
    QTest::addColumn<double>("random");
    QTest::addColumn<uint>("colour");
    // The low byte is red and the third is blue, as the row "fixed red" shows, so green and blue
    // at full strength make cyan.
    const uint cyan = 0x00FFFF00;
    // The three random rows agree with the whole part of random * 16777200, plus 1. For 0.5 that
    // is 8388600 + 1 = 8388601. The result thus runs from 1 to 16777200 and is never 0.
    QTest::newRow("random, lowest") << -1 << 0.0 << 1u;
    QTest::newRow("random, highest") << -1 << 0.9999999999 << 16777200u;
    QTest::newRow("random, middle") << -1 << 0.5 << 8388601u;
    QTest::newRow("default") << -2 << 0.5 << cyan;
    // 0 counts as not set, so black cannot be chosen as a fixed colour.
    QTest::newRow("never set") << 0 << 0.5 << cyan;
    QTest::newRow("fixed red") << 0x000000FF << 0.5 << 0x000000FFu;
    // 0xFFFFF0 is 16777200, the same upper end as for the random colours. One more, in the next
    // row, falls back to cyan.
    QTest::newRow("highest fixed") << 0x00FFFFF0 << 0.5 << 0x00FFFFF0u;
    QTest::newRow("above 0xFFFFF0") << 0x00FFFFF1 << 0.5 << cyan;
    // Of the negative numbers only -1 asks for a random colour; -2 and -7 both end in the default.
    QTest::newRow("other negative") << -7 << 0.5 << cyan;
}

void ShellTexts::mainWindowColour() {
    QFETCH(int, screenColour);
    QFETCH(double, random);
    QFETCH(uint, colour);
    QCOMPARE(MainWindowColour(screenColour, random), colour);
}

void ShellTexts::faceShown_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("shown");
    // Width and height must both be exceeded: 6500 and 2500 themselves are still too small, and
    // one large side does not make up for the other.
    QTest::newRow("6500 x 2501") << 6500 << 2501 << false;
    QTest::newRow("6501 x 2500") << 6501 << 2500 << false;
    QTest::newRow("6501 x 2501") << 6501 << 2501 << true;
    QTest::newRow("design size") << 9450 << 6480 << true;
}

void ShellTexts::faceShown() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, shown);
    QCOMPARE(MainWindowFaceShown(width, height), shown);
}

void ShellTexts::recordGuards() {
    // An empty message means that the command may go ahead, so a caller tests isEmpty() before
    // showing anything.
    QVERIFY(NoRecordsGuard(1).isEmpty());
    QVERIFY(TwoRecordsGuard(2).isEmpty());
    const Message none = NoRecordsGuard(0);
    QCOMPARE(none.text, QStringLiteral("No records exist in the currently selected data file.  "
                                       "Either select another data file (using the Menu "
                                       "Selections, Utility, File, Select) or use the Add Record "
                                       "Function."));
    QCOMPARE(none.title, QStringLiteral("Tallyport  Data File Error"));
    QCOMPARE(none.style, MessageStyle::IconInformation);
    const Message one = TwoRecordsGuard(1);
    QCOMPARE(one.text,
             QStringLiteral("An Insufficient number of records exist in the currently selected "
                            "data file.  Either select another data file (using the Menu "
                            "Selections, Utility, File, Select) or use the Add Record Function to "
                            "add at least two records."));
    QCOMPARE(one.title, none.title);
    QCOMPARE(one.style, MessageStyle::IconInformation);
    // With no record at all this guard gives the same message as with one, so it can stand alone
    // where two records are needed.
    QCOMPARE(TwoRecordsGuard(0), one);
}

void ShellTexts::sortQuestionAbove200Records() {
    // Exactly 200 records are sorted without a question; it is asked from 201 on.
    QVERIFY(SortLimitQuestion(200).isEmpty());
    const Message question = SortLimitQuestion(201);
    QCOMPARE(question.text, QStringLiteral("Maximum number of records that can be sorted is 200.  "
                                           "Click on 'OK' to sort last 200 records or 'Cancel' to "
                                           "abort sort."));
    QCOMPARE(question.title, QStringLiteral("File Sort Warning!"));
    // The second button is the default, so pressing Return without reading cancels the sort and
    // does not drop records from it.
    QCOMPARE(question.style, MessageStyle::OKCancel + MessageStyle::DefaultButton2);
}

void ShellTexts::activeTime_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // The unit follows the length: 120 seconds are still given in seconds, 600 seconds in minutes
    // and 12,000 seconds in hours and minutes. The rows do not fix the exact points of change
    // between these.
    QTest::newRow("40 seconds") << 40.0
                                << QStringLiteral("Tallyport was active for only 40 seconds");
    QTest::newRow("2 minutes") << 120.0
                               << QStringLiteral("Tallyport was active for only 120 seconds");
    QTest::newRow("10 minutes") << 600.0 << QStringLiteral("Tallyport was active for 10 minutes");
    // Two full hours still read as 120 minutes, so the hour form starts somewhere above that.
    QTest::newRow("2 hours") << 7200.0 << QStringLiteral("Tallyport was active for 120 minutes");
    // 12,000 seconds are 3 * 3600 + 1200, that is 3 hours and 20 minutes.
    QTest::newRow("3 hours 20 minutes")
        << 12000.0 << QStringLiteral("Tallyport was active for 3 hours 20 minutes");
    // Past a day only the hour of the day shows.
    QTest::newRow("26 hours") << 93600.0
                              << QStringLiteral("Tallyport was active for 2 hours 0 minutes");
}

void ShellTexts::activeTime() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // The function takes a fraction of a day. 40 / 86400 has no exact binary form, so the seconds
    // must be rounded and not cut off, or 39 could appear.
    QCOMPARE(ActiveTimeText(seconds / 86400.0), text);
}

// The farewell counts from the main window's load, across midnight too.
void ShellTexts::activeTimeOverMidnight() {
    // 40 seconds later it is 00:00:10 on the next day. Subtracting the times of day alone would
    // give a negative length, so the dates have to count too.
    const QDateTime start(QDate(1993, 7, 15), QTime(23, 59, 30));
    QCOMPARE(ActiveTimeText(start, start.addSecs(40)),
             QStringLiteral("Tallyport was active for only 40 seconds"));
}

void ShellTexts::restoredMainWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");
    // A 1000 x 800 screen area at (0, 20); 1,000 twips are 67 pixels.
    QTest::newRow("short window hangs below the top") << QSize(600, 100) << QPoint(200, 87);
    // Centred means (1000 - 600) / 2 = 200 across and 20 + (800 - 400) / 2 = 220 down. The short
    // window above keeps the same 200 but sits 67 pixels below the area's top, at 20 + 67 = 87.
    QTest::newRow("tall window is centred") << QSize(600, 400) << QPoint(200, 220);
}

void ShellTexts::restoredMainWindow() {
    QFETCH(QSize, size);
    QFETCH(QPoint, topLeft);
    // The area starts at y = 20 and not at 0, so a placement that forgot the area's own origin
    // would come out 20 pixels too high.
    QCOMPARE(RestoredMainWindowPlacement(QRect(0, 20, 1000, 800), size, 67), QRect(topLeft, size));
}

void ShellTexts::dataFileNameRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("copyable");
    QTest::addColumn<bool>("deletable");
    QTest::newRow(".Wat") << QStringLiteral("/home/ann/Stocks.Wat") << true << true;
    QTest::newRow(".XAT upper case") << QStringLiteral("/home/ann/OLD.XAT") << true << true;
    // The rule for deleting is wider than the one for copying: .dat may be deleted but not copied.
    QTest::newRow(".dat") << QStringLiteral("/home/ann/old.dat") << false << true;
    QTest::newRow(".txt") << QStringLiteral("/home/ann/notes.txt") << false << false;
    // Blanks after the name are ignored when the suffix is judged.
    QTest::newRow("trailing blank") << QStringLiteral("/home/ann/Stocks.wat ") << true << true;
}

void ShellTexts::dataFileNameRules() {
    QFETCH(QString, name);
    QFETCH(bool, copyable);
    QFETCH(bool, deletable);
    QCOMPARE(IsCopyableDataFileName(name), copyable);
    QCOMPARE(IsDeletableDataFileName(name), deletable);
}

// The guards of the active data file compare files, not spellings.
void ShellTexts::sameDataFile() {
    QTemporaryDir dir;
    const QString data = dir.filePath(u"ab.wat"_s);
    QVERIFY(WriteAll(data, QByteArray(306, 'x')));
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    // The link inside sub leads back to the folder above it, so sub/link/ab.wat and ab.wat are one
    // file under two paths.
    QVERIFY(QFile::link(dir.path(), dir.filePath(u"sub/link"_s)));

    // Blanks around a name do not make it another file.
    QVERIFY(SameDataFile(data, u" "_s + data + u" "_s));
    QVERIFY(SameDataFile(data, dir.path() + u"/./ab.wat"_s));
    // The folder sub has to exist for this path to lead anywhere, which is why it was made above.
    QVERIFY(SameDataFile(data, dir.path() + u"/sub/../ab.wat"_s));
    QVERIFY(SameDataFile(data, dir.filePath(u"sub/link/ab.wat"_s)));
    // Here the file itself is linked, not a folder on the way to it; the two names must still
    // count as one.
    QVERIFY(QFile::link(data, dir.filePath(u"alias.wat"_s)));
    QVERIFY(SameDataFile(data, dir.filePath(u"alias.wat"_s)));
    // Letter case names another file on Linux.
    QVERIFY(!SameDataFile(data, dir.filePath(u"AB.WAT"_s)));
    QVERIFY(!SameDataFile(data, dir.filePath(u"abc.wat"_s)));
    // A target that does not exist yet, reached through a linked folder.
    QVERIFY(SameDataFile(dir.filePath(u"new.wat"_s), dir.filePath(u"sub/link/new.wat"_s)));
    // sub is a real folder of its own, so the same file name inside it means another file, even
    // while neither exists.
    QVERIFY(!SameDataFile(dir.filePath(u"new.wat"_s), dir.filePath(u"sub/new.wat"_s)));
    // Two empty names are not a match, so having no active file never looks like having chosen it.
    QVERIFY(!SameDataFile(QString(), QString()));
}

void ShellTexts::copyTargetPath_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("target");
    QTest::newRow("suffix added") << QStringLiteral("Backup") << QStringLiteral("/home/ann")
                                  << QStringLiteral("/home/ann/Backup.wat");
    // The suffix is recognised in any letter case and left as typed; a second one is not added.
    QTest::newRow("suffix typed") << QStringLiteral("Backup.WAT") << QStringLiteral("/home/ann")
                                  << QStringLiteral("/home/ann/Backup.WAT");
    // Only .wat counts as present. Another ending is treated as part of the name and gets .wat
    // behind it.
    QTest::newRow("other suffix kept") << QStringLiteral("Backup.xat") << QStringLiteral("/tmp")
                                       << QStringLiteral("/tmp/Backup.xat.wat");
    // The root already ends in a slash, so no second one may be put in between.
    QTest::newRow("root directory")
        << QStringLiteral("b") << QStringLiteral("/") << QStringLiteral("/b.wat");
    // An answer that is a full path decides the folder itself, and the directory passed in is not
    // used.
    QTest::newRow("full path typed") << QStringLiteral("/srv/data/Copy") << QStringLiteral("/home")
                                     << QStringLiteral("/srv/data/Copy.wat");
    // The answer consists of nothing but the suffix. It already ends in .wat, so it is taken as it
    // stands and names a file called ".Wat".
    QTest::newRow("default answer") << QStringLiteral(".Wat") << QStringLiteral("/home/ann")
                                    << QStringLiteral("/home/ann/.Wat");
}

void ShellTexts::copyTargetPath() {
    QFETCH(QString, answer);
    QFETCH(QString, directory);
    QFETCH(QString, target);
    QCOMPARE(CopyTargetPath(answer, directory), target);
}

QTEST_GUILESS_MAIN(ShellTexts)
#include "test_shell_texts.moc"
