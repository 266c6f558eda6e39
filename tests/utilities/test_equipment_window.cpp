// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "platform/system_facts.h"
#include "utilities/equipment_figures.h"
#include "utilities/equipment_window.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Fixed facts of a machine whose drive D: is a temporary folder; directory
// reading and searching are the real ones, on that folder.
class FixedFacts : public LinuxSystemFacts {
public:
    // The order matters, as the tests address the drives by position: 0 is the diskette drive
    // without a disk, 1 is the folder.
    explicit FixedFacts(const QString& folder) : drives{{u'A', u"/dev/fd0"_s}, {u'D', folder}} {}

    HardwareFacts Hardware() override {
        HardwareFacts facts;
        facts.processorType = 686;
        // The report divides the figure by 98, so this stands for 2400 MHz.
        facts.speedFigure = 98 * 2400;
        facts.dosVersion = 601;
        facts.hardDrive1 = -1;
        facts.diskette1 = 4;
        return facts;
    }
    QList<DriveEntry> Drives() override { return drives; }
    QChar DefaultDrive() override { return u'D'; }
    // Drive A: takes the failure path, and any other drive gets the same made-up figures whatever
    // its folder holds. The variant lets the caller tell the two outcomes apart.
    std::variant<DriveStatistics, QueryError> Statistics(const DriveEntry& drive) override {
        if (drive.letter == u'A')
            return QueryError{123, u"No medium found"_s};
        DriveStatistics s;
        s.volumeName = u"DATA"_s;
        s.totalBytes = 4096 * 1000;
        s.freeBytes = 4096 * 250;
        // The figures agree with one another: 1000 clusters of 4096 bytes make the total, and 8
        // sectors of 512 bytes to a cluster make 8000 sectors.
        s.dataClusters = 1000;
        s.dataSectors = 8000;
        s.mediaId = 0xF8;
        s.sectorSize = 512;
        s.clusterSize = 4096;
        return s;
    }
    EnvironmentFacts Environment() override {
        EnvironmentFacts facts;
        facts.systemVersion = 601;
        facts.systemDirectory = u"/etc"_s;
        facts.librariesDirectory = u"/usr/lib"_s;
        return facts; // no entries: the environment cannot be read
    }

    // Open to the tests on purpose of changing it: Drives() hands out the list as it stands at the
    // time of the call, so an entry removed while the window is open is gone at the next query.
    QList<DriveEntry> drives;
};

// The scripted messages in this file share one title and style, so the tests name just the text
// that differs.
Message Exclamation(const QString& text) {
    return {text, u"Tallyport Hardware and Disk Inquiry"_s,
            MessageStyle::OK | MessageStyle::IconExclamation};
}

// QVERIFY returns from the function it stands in, which must therefore return void. A failure is
// recorded here, and the caller carries on with its next line.
void MakeFolder(const QString& path) {
    QVERIFY(QDir().mkpath(path));
}

} // namespace

// Drives the equipment window through its buttons and drive list, with a scripted platform in
// place of real input boxes and messages. Each window test creates the folder first, then the
// desk, the facts and the window, so the window is destroyed before the things it refers to.
// Answers and messages are queued before the click that uses them, and the script is checked once
// the window is done. The last test leaves the window out and questions the real machine.
class TestEquipmentWindow : public QObject {
    Q_OBJECT

private slots:
    void loadShowsHardwareAndDrives();
    void driveReports();
    void directoryList();
    void directoryTree();
    void diskSearch();
    void environment();
    void machineFacts();
};

void TestEquipmentWindow::loadShowsHardwareAndDrives() {
    QTemporaryDir drive;
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    FixedFacts facts(drive.path());
    EquipmentWindow form(desk.state, desk.platform);
    // The facts have to be in place before Load, because the report and the drive list checked
    // below are filled from them by the time it is done.
    form.SetSystemFacts(facts);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Tallyport - Hardware and Disk Inquiry / Status "_s);
        QCOMPARE(form.Lines(), HardwareReportLines(facts.Hardware()));
        auto* list = Find<QComboBox>(form, u"DriveList"_s);
        QCOMPARE(list->count(), 2);
        // The default drive is chosen in the list.
        QCOMPARE(list->currentText(), u"d: "_s + drive.path());
        // The lookups go by object name, so renaming one of these buttons breaks the tests that
        // click it.
        for (const char* name : {"MachineInfo", "SearchDisk", "DirInfo", "DirTree", "DOSEnv"})
            QVERIFY(Find<QWidget>(form, QLatin1String(name)));
        QCOMPARE(Find<QPushButton>(form, u"DOSEnv"_s)->text(), u"&Enviornment"_s);
        Click(form, u"CanIt"_s);
    });
    // Checked after Drive has returned, when the click on CanIt must have closed the window.
    QVERIFY(!form.isVisible());
    VERIFY_SCRIPT(desk);
}

void TestEquipmentWindow::driveReports() {
    QTemporaryDir drive;
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    FixedFacts facts(drive.path());
    EquipmentWindow form(desk.state, desk.platform);
    form.SetSystemFacts(facts);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        auto* list = Find<QComboBox>(form, u"DriveList"_s);
        // A floppy drive without a diskette.
        desk.ExpectMessage(Exclamation(u"No medium found while reading drive info"_s),
                           MessageAnswer::OK);
        // Qt sends activated for a choice made by the user and not when code sets the index, so
        // the test emits the signal itself. Position 0 is drive A:, whose statistics fail, and the
        // report must be emptied rather than left standing.
        emit list->activated(0);
        QVERIFY(form.Lines().isEmpty());
        emit list->activated(1);
        QCOMPARE(form.Lines(),
                 DriveReportLines(
                     u'D', std::get<DriveStatistics>(facts.Statistics(facts.drives[1])), u'D'));
        // A drive that went away after the list was filled.
        facts.drives.removeLast();
        desk.ExpectMessage(Exclamation(u"The Drive Specified is not valid!"_s), MessageAnswer::OK);
        // The list box still shows D: at position 1, but the facts no longer know it. The window
        // has to look the drive up again instead of relying on what it read at load.
        emit list->activated(1);
        QVERIFY(form.Lines().isEmpty());
    });
    VERIFY_SCRIPT(desk);
}

void TestEquipmentWindow::directoryList() {
    QTemporaryDir drive;
    MakeFolder(drive.filePath(u"notes/one"_s));
    MakeFolder(drive.filePath(u"empty"_s));
    // 3060 bytes, so that the listing shows a thousands separator and the total is known.
    WriteAll(drive.filePath(u"notes/one/Stocks.Wat"_s), QByteArray(3060, 'x'));
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    FixedFacts facts(drive.path());
    EquipmentWindow form(desk.state, desk.platform);
    form.SetSystemFacts(facts);
    QVERIFY(form.Load());
    // Queues one input box with its prompt, title and preset text, and the answer the user gives.
    // It has to be called before the click that opens the box.
    auto expectInput = [&](const QString& answer) {
        desk.platform.ExpectInput(DirectoryInputPrompt(), u"Tallyport Directory Information"_s,
                                  u"C:\\tallypt"_s, answer);
    };
    Drive(desk.platform, form, [&] {
        // One entry, named through the drive letter.
        expectInput(u"D:\\notes\\one"_s);
        Click(form, u"DirInfo"_s);
        const QStringList lines = form.Lines();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), drive.filePath(u"notes/one/"_s) + u" -- 1 files..."_s);
        QVERIFY(lines.at(2).startsWith(u"Stocks.Wat "_s));
        QVERIFY(lines.at(2).contains(u" 3,060 "_s));
        QCOMPARE(lines.at(3), u"            3,060 bytes"_s);

        expectInput(drive.filePath(u"empty"_s));
        desk.ExpectMessage(Exclamation(u"The Specified Directory is empty"_s), MessageAnswer::OK);
        Click(form, u"DirInfo"_s);
        // Two ways to miss: a path that does not exist and a letter that no drive has. The user
        // sees the same message for both.
        for (const QString& missing : {drive.filePath(u"gone"_s), u"Q:\\x"_s}) {
            expectInput(missing);
            desk.ExpectMessage(Exclamation(u"Directory not found..."_s), MessageAnswer::OK);
            Click(form, u"DirInfo"_s);
        }
        // Cancel empties the list and asks nothing more.
        expectInput(QString());
        Click(form, u"DirInfo"_s);
        QVERIFY(form.Lines().isEmpty());
    });
    VERIFY_SCRIPT(desk);
}

void TestEquipmentWindow::directoryTree() {
    QTemporaryDir drive;
    // With the starting folder this makes 206 directories, more than the 200 at which the tree
    // stops. The numbers are padded to three digits, d000 to d204.
    for (int i = 0; i < 205; ++i)
        MakeFolder(drive.filePath(u"wide/d%1"_s.arg(i, 3, 10, QLatin1Char('0'))));
    MakeFolder(drive.filePath(u"deep/a/b"_s));
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    FixedFacts facts(drive.path());
    EquipmentWindow form(desk.state, desk.platform);
    form.SetSystemFacts(facts);
    QVERIFY(form.Load());
    auto expectInput = [&](const QString& answer) {
        desk.platform.ExpectInput(TreeInputPrompt(), u"Directory Tree"_s, u"C:\\"_s, answer);
    };
    Drive(desk.platform, form, [&] {
        expectInput(u"D:\\deep"_s);
        Click(form, u"DirTree"_s);
        const QString deep = drive.filePath(u"deep"_s);
        // The start counts as found, so deep, a and b make three, with each parent listed before
        // its child.
        QCOMPARE(form.Lines(), (QStringList{u" 3 directories found in "_s + deep, QString(), deep,
                                            deep + u"/a"_s, deep + u"/a/b"_s}));
        expectInput(drive.filePath(u"deep/a/b"_s));
        Click(form, u"DirTree"_s);
        // A folder without subfolders yields just itself, and so the other form of heading.
        QCOMPARE(form.Lines().first(), u"Directory Tree for "_s + drive.filePath(u"deep/a/b"_s));
        // More directories than the tree holds.
        expectInput(drive.filePath(u"wide"_s));
        Click(form, u"DirTree"_s);
        QCOMPARE(form.Lines().at(1), u"More Directorys may exist as specified"_s);
        // The tree is cut at the limit; heading, notice and blank line add the 3.
        QCOMPARE(form.Lines().size(), TreeDirectoryLimit + 3);
        expectInput(drive.filePath(u"gone"_s));
        // The system's own error text is used here, followed by what the window was doing at the
        // time.
        desk.ExpectMessage(Exclamation(u"No such file or directory while reading Tree"_s),
                           MessageAnswer::OK);
        Click(form, u"DirTree"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestEquipmentWindow::diskSearch() {
    QTemporaryDir drive;
    MakeFolder(drive.filePath(u"a/b"_s));
    WriteAll(drive.filePath(u"Stocks.Wat"_s), "x");
    WriteAll(drive.filePath(u"a/b/old.WXT"_s), "x");
    WriteAll(drive.filePath(u"a/notes.txt"_s), "x");
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    FixedFacts facts(drive.path());
    EquipmentWindow form(desk.state, desk.platform);
    form.SetSystemFacts(facts);
    QVERIFY(form.Load());
    auto expectInput = [&](const QString& answer) {
        desk.platform.ExpectInput(SearchInputPrompt(u'D'), u"Tallyport Disk Search"_s, u"*.W??"_s,
                                  answer);
    };
    Drive(desk.platform, form, [&] {
        // The default pattern on the default drive.
        expectInput(u"*.W??"_s);
        Click(form, u"SearchDisk"_s);
        // The order is part of the check: the file at the top of the drive comes before the one
        // two folders down.
        QCOMPARE(form.Lines(),
                 (QStringList{u" Found 2 files on drive D:"_s, QString(),
                              drive.filePath(u"Stocks.Wat"_s), drive.filePath(u"a/b/old.WXT"_s)}));
        // A drive named in the search text is split off before matching, and its small letter is a
        // capital in the message.
        expectInput(u"d:*.zip"_s);
        desk.ExpectMessage(Exclamation(u"No matching files found on drive D:"_s),
                           MessageAnswer::OK);
        Click(form, u"SearchDisk"_s);
        // An unknown drive, a step up to the parent folder and an absolute path: the search
        // accepts a name pattern on a known drive and refuses these without searching.
        for (const QString& bad : {u"Q:*.*"_s, u"D:..\\*.*"_s, u"/etc/*"_s}) {
            expectInput(bad);
            desk.ExpectMessage(Exclamation(u"Unrecognized path..."_s), MessageAnswer::OK);
            Click(form, u"SearchDisk"_s);
        }
        QVERIFY(form.Lines().isEmpty());
    });
    VERIFY_SCRIPT(desk);
}

void TestEquipmentWindow::environment() {
    QTemporaryDir drive;
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(21, 30)));
    FixedFacts facts(drive.path());
    EquipmentWindow form(desk.state, desk.platform);
    form.SetSystemFacts(facts);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // FixedFacts leaves the entries without a value, which is what calls up this message. An
        // empty list would be a different case.
        desk.ExpectMessage(
            Exclamation(u"The Environment Data could not be located on your System."_s),
            MessageAnswer::OK);
        Click(form, u"DOSEnv"_s);
        // The clock and versions follow all the same.
        QCOMPARE(form.Lines().mid(0, 3), (QStringList{QString(), u" The System Time is: 09:30 pm"_s,
                                                      u" The System Date is: Apr 14,1993"_s}));
    });
    VERIFY_SCRIPT(desk);
}

// The machine's own answers: the root file system is a drive with figures,
// and the report has its lines whatever the hardware.
void TestEquipmentWindow::machineFacts() {
    // The real facts replace the fixed ones here, so the checks hold to what a Linux machine can
    // be expected to offer and avoid exact figures.
    LinuxSystemFacts facts;
    const QList<DriveEntry> drives = facts.Drives();
    QVERIFY(!drives.isEmpty());
    auto root = std::find_if(drives.begin(), drives.end(),
                             [](const DriveEntry& d) { return d.mountPoint == u"/"_s; });
    QVERIFY(root != drives.end());
    // The root file system must be C:, since paths such as C:\tallypt are resolved through that
    // letter.
    QCOMPARE(root->letter, QChar(u'C'));
    const auto statistics = facts.Statistics(*root);
    QVERIFY(std::holds_alternative<DriveStatistics>(statistics));
    QVERIFY(std::get<DriveStatistics>(statistics).totalBytes > 0);
    // 15 is the length of the report when both the BIOS date and the video memory are unknown; a
    // machine that knows them gives up to 17.
    QVERIFY(HardwareReportLines(facts.Hardware()).size() >= 15);
    QVERIFY(facts.Environment().entries.has_value());
    QCOMPARE(DriveLetterOfPath(u"/"_s, drives), QChar(u'C'));
}

QTEST_MAIN(TestEquipmentWindow)
#include "test_equipment_window.moc"
