// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "utilities/equipment_figures.h"

using namespace Qt::StringLiterals;

// Pins the exact text that the equipment reports, messages and prompts are made of, and the
// parsing of what a user types into the prompts. Facts go in as plain structures and lists of
// lines come out, so no window, disk or real hardware takes part. Tests with a _data partner run
// once per table row; the others build their facts in place. Spacing, capitals and line order are
// compared literally, so a change in the wording of a report has to be made here as well.
class TestEquipmentFigures : public QObject {
    Q_OBJECT

private slots:
    void hardwareReport();
    void hardwarePresence_data();
    void hardwarePresence();
    void driveReport();
    void errorMessage();
    void directoryList();
    void directoryTree_data();
    void directoryTree();
    void searchResult();
    void searchRequest_data();
    void searchRequest();
    void namePatterns_data();
    void namePatterns();
    void drivePaths_data();
    void drivePaths();
    void environment();
    void prompts();
};

namespace {

// Baseline facts for both hardware tests. One compares the whole report, the other changes a few
// fields and looks at the lines they affect. The bus flag keeps its default, which the report
// prints as No.
HardwareFacts SampleHardware() {
    HardwareFacts facts;
    facts.processorType = 486;
    // The report divides this figure by 98 and drops the remainder. The value is 3284, and 3284 /
    // 98 is about 33.5, so the added 50 proves that 33 is printed and not a rounded 34.
    facts.speedFigure = 33 * 98 + 50;
    // The version is held as major times 100 plus minor, so 622 prints as 6.22.
    facts.dosVersion = 622;
    facts.biosDate = u"06/15/92"_s;
    // The sign carries the meaning: -1 is present and responding, 1 is listed but silent, 0 is
    // none.
    facts.coprocessor = -1;
    facts.mouse = true;
    // For hard drives and diskettes -1 means present with no type known, 0 means none, and a
    // positive number is a type that gets printed.
    facts.hardDrive1 = -1;
    facts.hardDrive2 = 0;
    facts.diskette1 = 4;
    facts.diskette2 = 2;
    facts.serialPorts = 2;
    facts.parallelPorts = 1;
    facts.baseMemoryKB = 640;
    facts.extraMemoryKB = 7168;
    facts.displayWidth = 1024;
    facts.displayHeight = 768;
    facts.displayMode = 24;
    facts.videoMemoryKB = 1024;
    return facts;
}

} // namespace

void TestEquipmentFigures::hardwareReport() {
    QCOMPARE(HardwareReportLines(SampleHardware()),
             (QStringList{
                 u" CPU Type        : 80486 Running at about 33 (Mhz)"_s,
                 u" DOS Version     : 6.22"_s,
                 u" ROM BIOS dated  : 06/15/92"_s,
                 u" Math Coprocessor: Present and Responding"_s,
                 u" Mouse           : Present"_s,
                 u" Hard Drive 1    : Present"_s,
                 u" Hard Drive 2    : (none)"_s,
                 u" Diskette 1      : Type 4  ( 1.4M  3 1/2 inch )"_s,
                 u" Diskette 2      : Type 2  ( 1.2M  5 1/4 inch )"_s,
                 u" Serial Ports    : 2"_s,
                 u" Parallel Ports  : 1"_s,
                 u" PS2/MCA Bus     : No"_s,
                 u" Base Memory     : 640kB"_s,
                 u" Extra Memory    : 7168kB"_s,
                 u" Display Size    : 1024 by 768"_s,
                 u" Display Mode    : 24"_s,
                 u" KB Video Memory : 1024"_s,
             }));
}

void TestEquipmentFigures::hardwarePresence_data() {
    QTest::addColumn<int>("coprocessor");
    QTest::addColumn<int>("hardDrive2");
    QTest::addColumn<int>("diskette1");
    QTest::addColumn<QStringList>("lines");
    // Each row gives three raw values and the three lines they must produce. hardwarePresence
    // reads them by position, so the order is coprocessor, second hard drive, first diskette.
    QTest::newRow("silent coprocessor, typed hard drive, no diskette")
        << 1 << 17 << 0
        << QStringList{u" Math Coprocessor: Listed but not responding"_s,
                       u" Hard Drive 2    : Type 17"_s, u" Diskette 1      : (none)"_s};
    QTest::newRow("no coprocessor, 360K diskette")
        << 0 << -1 << 1
        << QStringList{u" Math Coprocessor: (none)"_s, u" Hard Drive 2    : Present"_s,
                       u" Diskette 1      : Type 1  ( 360K  5 1/4 inch )"_s};
    QTest::newRow("720K diskette, unknown type number")
        << 0 << 0 << 3
        << QStringList{u" Math Coprocessor: (none)"_s, u" Hard Drive 2    : (none)"_s,
                       u" Diskette 1      : Type 3  ( 720K  3 1/2 inch )"_s};
    QTest::newRow("diskette present without a type")
        << 0 << 0 << -1
        << QStringList{u" Math Coprocessor: (none)"_s, u" Hard Drive 2    : (none)"_s,
                       u" Diskette 1      : Present"_s};
}

// Starts from the sample and overrides the fields under test, so the remaining lines stay
// predictable. Clearing the date and the video memory shortens the report from 17 lines to 15 and
// shifts the positions used below.
void TestEquipmentFigures::hardwarePresence() {
    QFETCH(int, coprocessor);
    QFETCH(int, hardDrive2);
    QFETCH(int, diskette1);
    QFETCH(QStringList, lines);
    HardwareFacts facts = SampleHardware();
    facts.coprocessor = coprocessor;
    facts.hardDrive2 = hardDrive2;
    facts.diskette1 = diskette1;
    facts.biosDate.clear();
    facts.videoMemoryKB = 0;
    facts.mouse = false;
    facts.ps2Bus = true;
    const QStringList report = HardwareReportLines(facts);
    // Without a BIOS date and video memory both lines are left out.
    QCOMPARE(report.size(), 15);
    // With the BIOS line gone, the coprocessor moves up from position 3 to 2, and the lines after
    // it move up by one too.
    QCOMPARE(report.at(2), lines.at(0));
    QCOMPARE(report.at(3), u" Mouse           : (none)"_s);
    QCOMPARE(report.at(5), lines.at(1));
    QCOMPARE(report.at(6), lines.at(2));
    QCOMPARE(report.at(10), u" PS2/MCA Bus     : Yes"_s);
    // Display Mode comes last because the video memory line that would follow it is left out.
    QCOMPARE(report.last(), u" Display Mode    : 24"_s);
}

// The figures are chosen to give round shares: 364,416 is a quarter of 1,457,664, which leaves
// 1,093,248 used, or 75.0%. The drive letter goes in as a small a and must come out as a capital.
// The default drive C is reported as number 3, counting A as 1.
void TestEquipmentFigures::driveReport() {
    DriveStatistics s;
    s.volumeName = u"WORK"_s;
    s.totalBytes = 1457664;
    s.freeBytes = 364416;
    s.dataSectors = 2847;
    s.dataClusters = 2847;
    s.mediaId = 0xF0;
    s.sectorSize = 512;
    s.clusterSize = 512;
    QCOMPARE(DriveReportLines(u'a', s, u'C'), (QStringList{
                                                  u" Information for Drive A:"_s,
                                                  QString(),
                                                  u" Actual Drive : A:"_s,
                                                  u" Volume Name  : WORK"_s,
                                                  QString(),
                                                  u" Total Bytes  : 1,457,664"_s,
                                                  u" Bytes Used   : 1,093,248 (75.0%)"_s,
                                                  u" Bytes Free   : 364,416 (25.0%)"_s,
                                                  u" Data Sectors : 2,847"_s,
                                                  u" Data Clusters: 2,847"_s,
                                                  QString(),
                                                  u" Media ID Byte: F0"_s,
                                                  u" Sector Size  : 512"_s,
                                                  u" Cluster Size : 512"_s,
                                                  u" Sec/Cluster  : 1"_s,
                                                  QString(),
                                                  u" Default Drive Number: 3"_s,
                                                  u" Default Drive Letter:  C"_s,
                                              }));
    // An empty drive (total 0) divides by nothing; the picture shows 0 as
    // no digits.
    const QStringList empty = DriveReportLines(u'D', DriveStatistics{}, u'C');
    QCOMPARE(empty.at(6), u" Bytes Used   :  (0.0%)"_s);
    // Default statistics must still give a ratio line, with 0 where a real disk has cluster size
    // divided by sector size, such as 512 / 512 = 1 above.
    QCOMPARE(empty.at(14), u" Sec/Cluster  : 0"_s);
}

void TestEquipmentFigures::errorMessage() {
    // The system's own text takes the place of the number. When that text is empty, as in the
    // second case, the number is shown so that the message still says something.
    QCOMPARE(ErrorMessageText({123, u"No medium found"_s}, u" while reading drive info"_s),
             u"No medium found while reading drive info"_s);
    QCOMPARE(ErrorMessageText({5, QString()}, u" while scanning..."_s),
             u"Error # 5 while scanning..."_s);
}

void TestEquipmentFigures::directoryList() {
    const QDateTime stamp(QDate(1993, 4, 14), QTime(15, 7));
    // A directory holding exactly one entry lists it.
    QCOMPARE(DirectoryListLines(u"/home/ann"_s, {{u"Stocks.Wat"_s, 3060, stamp}}),
             (QStringList{
                 u"/home/ann/ -- 1 files..."_s,
                 QString(),
                 u"Stocks.Wat                     3,060 04-14-1993 15:07 "_s,
                 u"            3,060 bytes"_s,
             }));
    // The folder is given with its closing slash here and without one above; both headings must
    // show exactly one. The first flag marks a directory and prints D, while the other two print
    // as RH on the file.
    const QStringList lines =
        DirectoryListLines(u"/data/"_s, {{u".notes"_s, 12345678, stamp, false, true, true},
                                         {u"old"_s, 4096, stamp, true, false, false}});
    QCOMPARE(lines.first(), u"/data/ -- 2 files..."_s);
    QCOMPARE(lines.at(2), u".notes                    12,345,678 04-14-1993 15:07 RH"_s);
    // A directory's size is no file's: the total leaves it out.
    QCOMPARE(lines.at(3), u"old                      <DIRECTORY> 04-14-1993 15:07 D"_s);
    // The total is the file's 12,345,678 bytes; the 4,096 of the directory are not added.
    QCOMPARE(lines.last(), u"            12,345,678 bytes"_s);
}

void TestEquipmentFigures::directoryTree_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("more");
    // The starting directory is itself part of the list, so a count of 1 means nothing was found
    // below it, and the heading changes its form.
    QTest::newRow("only the start") << 1 << u"Directory Tree for /srv"_s << false;
    QTest::newRow("three") << 3 << u" 3 directories found in /srv"_s << false;
    // 199 and 200 stand on either side of the limit. A list that is exactly full may have been cut
    // short, so the extra line appears from 200 on.
    QTest::newRow("199") << 199 << u" 199 directories found in /srv"_s << false;
    QTest::newRow("the limit") << 200 << u" 200 directories found in /srv"_s << true;
}

void TestEquipmentFigures::directoryTree() {
    QFETCH(int, count);
    QFETCH(QString, heading);
    QFETCH(bool, more);
    QStringList directories{u"/srv"_s};
    // Counting starts at 1 because the starting directory already fills the first place; the list
    // ends up with exactly count entries.
    for (int i = 1; i < count; ++i)
        directories << u"/srv/d%1"_s.arg(i);
    const QStringList lines = DirectoryTreeLines(u"/srv"_s, directories);
    QCOMPARE(lines.first(), heading);
    QCOMPARE(lines.at(1) == u"More Directorys may exist as specified"_s, more);
    // A heading and a blank line precede the directories, which gives count + 2. At the limit the
    // extra line makes it count + 3, so 200 directories give 203 lines.
    QCOMPARE(lines.size(), count + (more ? 3 : 2));
    QCOMPARE(lines.at(more ? 3 : 2), u"/srv"_s);
}

// Three outcomes are covered: a finished search, one flagged as having more to find, and one that
// filled the limit. They differ in the lines before the blank one, and the paths follow unchanged.
void TestEquipmentFigures::searchResult() {
    QCOMPARE(
        SearchResultLines(u"C:"_s, {{u"/a/X.WAT"_s, u"/b/Y.wat"_s}, false}),
        (QStringList{u" Found 2 files on drive C:"_s, QString(), u"/a/X.WAT"_s, u"/b/Y.wat"_s}));
    QCOMPARE(SearchResultLines(u"D:"_s, {{u"/a"_s}, true}),
             (QStringList{u" Found 1 files on drive D:"_s,
                          u" ... more files may remain to be found"_s, QString(), u"/a"_s}));
    QStringList many;
    for (int i = 0; i < SearchMatchLimit; ++i)
        many << u"/f%1"_s.arg(i);
    // The flag is false, yet the notice about the limit appears: the number of paths alone decides
    // it. Two notice lines and a blank line come before the paths, hence the limit plus 3.
    const QStringList lines = SearchResultLines(u"C:"_s, {many, false});
    QCOMPARE(lines.mid(0, 3),
             (QStringList{u" Max of number of 1000 were found.  "_s,
                          u" Other Files may exist that match this specification"_s, QString()}));
    QCOMPARE(lines.size(), SearchMatchLimit + 3);
}

void TestEquipmentFigures::searchRequest_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("default drive") << u"*.W??"_s << u"C:"_s << u"*.W??"_s;
    QTest::newRow("named drive") << u"d:*.Wat"_s << u"D:"_s << u"*.Wat"_s;
    QTest::newRow("blanks around") << u"  W*.*  "_s << u"C:"_s << u"W*.*"_s;
    // A bare drive letter is split off like any other and leaves an empty pattern, which the
    // caller has to deal with.
    QTest::newRow("drive only") << u"E:"_s << u"E:"_s << QString();
}

void TestEquipmentFigures::searchRequest() {
    QFETCH(QString, text);
    QFETCH(QString, drive);
    QFETCH(QString, pattern);
    // The default drive is passed as a small c, so the first and third rows also check that it is
    // turned into a capital.
    const SearchRequest request = SearchRequestOf(text, u'c');
    QCOMPARE(request.drive, drive);
    QCOMPARE(request.pattern, pattern);
}

void TestEquipmentFigures::namePatterns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    // The star takes "stocks", W matches the small w, and the two question marks take "at".
    QTest::newRow("question marks, any case") << u"stocks.wat"_s << u"*.W??"_s << true;
    // After the dot there is one letter, which W uses up. Each question mark needs a character of
    // its own, so the name must fail.
    QTest::newRow("too short for ??") << u"a.w"_s << u"*.W??"_s << false;
    // The DOS meaning of *.* is any name at all, so the dot in the pattern must not demand one in
    // the name.
    QTest::newRow("*.* takes a name without a dot") << u"README"_s << u"*.*"_s << true;
    QTest::newRow("W*.* takes WORK") << u"WORK"_s << u"W*.*"_s << true;
    QTest::newRow("W*.* refuses ARK") << u"ARK"_s << u"W*.*"_s << false;
    QTest::newRow("brackets are literal") << u"a[1].txt"_s << u"a[1].*"_s << true;
    // As a regular expression "a.+" would match "ab". The pattern has to be read literally apart
    // from its wildcards, so it does not.
    QTest::newRow("a regular expression is not") << u"ab"_s << u"a.+"_s << false;
}

void TestEquipmentFigures::namePatterns() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(NameMatchesPattern(name, pattern), matches);
}

void TestEquipmentFigures::drivePaths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    // The letter is replaced by the drive's mount point and the backslashes turn into slashes.
    // Joining the root with \tallypt must not leave two slashes at the front.
    QTest::newRow("root drive") << u"C:\\tallypt"_s << u"/tallypt"_s;
    QTest::newRow("root itself") << u"C:\\"_s << u"/"_s;
    // D: stands for /home/ann, a small d finds it too, and the closing backslash is dropped.
    QTest::newRow("other drive, lower case") << u"d:\\notes\\1993\\"_s << u"/home/ann/notes/1993"_s;
    QTest::newRow("a Linux path stays") << u" /var/tmp "_s << u"/var/tmp"_s;
    QTest::newRow("unknown letter") << u"Q:\\x"_s << QString();
}

void TestEquipmentFigures::drivePaths() {
    QFETCH(QString, text);
    QFETCH(QString, path);
    const QList<DriveEntry> drives{{u'C', u"/"_s}, {u'D', u"/home/ann"_s}};
    const std::optional<QString> resolved = ResolveDrivePath(text, drives);
    // An unresolved path comes back without a value. It is turned into an empty string here so
    // that one text column can describe both outcomes.
    QCOMPARE(resolved.value_or(QString()), path);
    QCOMPARE(DriveListText(drives.at(1)), u"d: /home/ann"_s);
    // The reverse of the line before: the text shown in the drive list must lead back to the drive
    // it was made from.
    QCOMPARE(DriveOfText(u"d: /home/ann"_s, drives)->mountPoint, u"/home/ann"_s);
}

// The afternoon time checks the twelve-hour clock, 15:07 becoming 03:07 pm, and 601 prints as
// 6.01. The full report is nine lines.
void TestEquipmentFigures::environment() {
    EnvironmentFacts facts;
    facts.entries = QStringList{u"PATH=/usr/bin"_s, u"HOME=/home/ann"_s};
    facts.systemVersion = 601;
    facts.systemDirectory = u"/etc"_s;
    facts.librariesDirectory = u"/usr/lib"_s;
    const QDateTime now(QDate(1993, 4, 4), QTime(15, 7));
    QCOMPARE(EnvironmentLines(facts, now), (QStringList{
                                               QString(),
                                               u" PATH=/usr/bin"_s,
                                               u" HOME=/home/ann"_s,
                                               QString(),
                                               u" The System Time is: 03:07 pm"_s,
                                               u" The System Date is: Apr 04,1993"_s,
                                               u" You are running Windows Version: 6.01"_s,
                                               u" Your Main Windows Directory is:  /etc"_s,
                                               u" The Windows System Directory is: /usr/lib"_s,
                                           }));
    // Entries that could not be read are different from facts that are missing altogether. The two
    // entries and one blank line go, 9 - 3 = 6, while clock, versions and directories stay.
    facts.entries.reset();
    QCOMPARE(EnvironmentLines(facts, now).size(), 6);
}

// The window tests script their input boxes with these same functions, so a changed prompt would
// still pass there. The literal wording is pinned here, with its line breaks and the drive letter
// as a capital.
void TestEquipmentFigures::prompts() {
    QCOMPARE(SearchInputPrompt(u'c'),
             u"Input Search String to locate all files on the drive specified, that match file "
             "specifications below.\r\n\r\nSample File Specifications:\r\nC:*.Wat or "
             "W*.*.\r\nThe Default Drive is: C"_s);
    QCOMPARE(DirectoryInputPrompt(),
             u"Enter a valid directory, complete with Dos Path.\r\n\r\nDirectory Contents and "
             "information will be displayed..."_s);
    QCOMPARE(TreeInputPrompt(), u"This routine will display a standard Directory Tree.\r\n\r\n"
                                "Enter the path to the starting directory..."_s);
}

QTEST_GUILESS_MAIN(TestEquipmentFigures)
#include "test_equipment_figures.moc"
