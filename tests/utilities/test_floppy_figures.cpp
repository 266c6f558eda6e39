// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "utilities/floppy_figures.h"
#include "utilities/floppy_format.h"

using namespace Qt::StringLiterals;

namespace {

// The codes a routine reports, tracks as "t<track>/<head>/<percent>".
struct ProgressLog {
    QStringList steps;
    // The returned function holds a pointer to this log, so the log must outlive the run it is
    // handed to. Track steps and plain status codes go into one list, which keeps their order
    // relative to each other.
    FormatProgressSink Sink() {
        return [this](const FormatProgress& p) {
            steps << (p.IsTrack()
                          ? u"t%1/%2/%3"_s.arg(p.track.track).arg(p.track.head).arg(p.track.percent)
                          : QString::number(p.status));
        };
    }
};

// What fsck.fat says of an image; checks only, never repairs.
QString CheckVolume(const QString& image) {
    QProcess fsck;
    fsck.start(u"fsck.fat"_s, {u"-n"_s, image});
    // Also false when the program could not be started. The text returned is not empty, so a
    // machine without fsck.fat fails the test instead of passing it unnoticed.
    if (!fsck.waitForFinished(30'000))
        return u"fsck.fat did not run"_s;
    // A non-zero exit code means that the checker found something, and its output becomes the text
    // shown by the failed comparison.
    if (fsck.exitStatus() != QProcess::NormalExit || fsck.exitCode() != 0)
        return QString::fromLocal8Bit(fsck.readAllStandardOutput() + fsck.readAllStandardError());
    return {};
}

} // namespace

// Formats image files instead of real diskettes and follows each run through the codes it reports.
// Capacity codes and drive types share the numbers 1 to 4, so a 4 is both the 1.44 MB drive and
// its largest format. FormatRun does the work on a device that ImageFloppyDrives opens. The
// finished image is judged by its size and by fsck.fat, and the smaller tests cover list entries
// and error texts.
class TestFloppyFigures : public QObject {
    Q_OBJECT

private slots:
    void drivesAndCapacities_data();
    void drivesAndCapacities();
    void errorTexts_data();
    void errorTexts();
    void formatsAValidVolume_data();
    void formatsAValidVolume();
    void quickFormatKeepsTheTracksOfAFormattedDisk();
    void cancelOnlyWhileRunning();
    void missingImageFolderIsNoDisk();
};

void TestFloppyFigures::drivesAndCapacities_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("3.5-inch 1.44 MB drive") << 1 << 4 << u"A: 1.4M"_s << u"720K"_s << u"1.44MB"_s;
    QTest::newRow("3.5-inch 720K drive") << 2 << 3 << u"B: 720K"_s << u"720K"_s << QString();
    QTest::newRow("5.25-inch 1.2 MB drive") << 1 << 2 << u"A: 1.2M"_s << u"360K"_s << u"1.2MB"_s;
    QTest::newRow("5.25-inch 360K drive") << 2 << 1 << u"B: 360K"_s << u"360K"_s << QString();
    // A type outside the known ones gives an empty entry, and an empty entry offers no capacities.
    QTest::newRow("unknown type is not offered") << 1 << 5 << QString() << QString() << QString();
}

void TestFloppyFigures::drivesAndCapacities() {
    QFETCH(int, number);
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(FloppyDriveEntry({number, type}), entry);
    QCOMPARE(CapacitiesOfEntry(entry), (CapacityChoice{first, second}));
    // An empty entry has no drive letter to read a number from.
    if (!entry.isEmpty())
        QCOMPARE(DriveNumberOfEntry(entry), number);
    // The caption of each option names its capacity code.
    if (!second.isEmpty())
        QCOMPARE(CapacityCodeOfCaption(second), type);
}

void TestFloppyFigures::errorTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const int stop = MessageStyle::IconStop;
    const int information = MessageStyle::IconInformation;
    QTest::newRow("-256") << -256 << QString() << u"Nothing to Cancel"_s << information;
    QTest::newRow("-255") << -255 << QString() << u"Operation Cancelled"_s << information;
    QTest::newRow("-252") << -252 << QString() << u"Couldn't locate System files"_s << stop;
    QTest::newRow("-4") << -4 << QString() << u"Track 0 bad or wrong density"_s << stop;
    QTest::newRow("-3") << -3 << QString() << u"Disk bad in System area"_s << stop;
    QTest::newRow("-2") << -2 << QString() << u"Disk bad in System area"_s << stop;
    QTest::newRow("-1") << -1 << QString() << u"Too many bad areas on disk"_s << stop;
    QTest::newRow("250") << 250 << QString() << u"Error reading boot track"_s << stop;
    QTest::newRow("399") << 399 << QString() << u"Error writing boot track"_s << stop;
    QTest::newRow("1003") << 1003 << QString() << u"Disk Write-Protected or removed"_s << stop;
    QTest::newRow("1128") << 1128 << QString() << u"Drive not ready"_s << stop;
    // Codes from SystemErrorBase on carry a text from the system, which is shown in place of the
    // number. The row below has no such text and falls back to its code.
    QTest::newRow("system error") << FormatError::SystemErrorBase + 16 << u"Device busy"_s
                                  << u"Error # Device busy"_s << stop;
    QTest::newRow("other code") << 42 << QString() << u"Error # 42"_s << stop;
}

void TestFloppyFigures::errorTexts() {
    QFETCH(int, code);
    QFETCH(QString, systemText);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QCOMPARE(FormatErrorMessage({code, systemText}),
             (Message{text, u"Format"_s, MessageStyle::OK | icon}));
    // Both a failure marked Silent and a plain success give an empty message, so there is nothing
    // to show.
    QVERIFY(FormatErrorMessage({FormatError::Silent, {}}).isEmpty());
    QVERIFY(FormatErrorMessage({}).isEmpty());
}

void TestFloppyFigures::formatsAValidVolume_data() {
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("verify");
    QTest::newRow("360K") << 1 << 368'640 << false;
    QTest::newRow("1.2M") << 2 << 1'228'800 << true;
    QTest::newRow("720K") << 3 << 737'280 << false;
    // 1,474,560 bytes are 2880 sectors of 512 bytes, that is 80 tracks, 2 heads and 18 sectors.
    QTest::newRow("1.44M, verified") << 4 << 1'474'560 << true;
}

void TestFloppyFigures::formatsAValidVolume() {
    QFETCH(int, capacity);
    QFETCH(int, bytes);
    QFETCH(bool, verify);
    QTemporaryDir dir;
    const QString image = dir.filePath(u"disk.img"_s);
    ImageFloppyDrives drives({{{1, FloppyType::M144}, image}});
    FormatOutcome opened;
    auto device = drives.Open(1, capacity, opened);
    QVERIFY(device);
    FormatRun run;
    ProgressLog log;
    QCOMPARE(run.Format(*device, {1, capacity, false, verify, 0x1234ABCD}, log.Sink()),
             FormatOutcome{});
    // The device is let go first, so that the size and the outside checker see the finished file.
    device.reset();
    QCOMPARE(QFileInfo(image).size(), bytes);
    const FloppyGeometry geometry = GeometryOfCapacity(capacity);
    // Two codes come before the tracks and three after, with one step for each track and head.
    // With 80 tracks and 2 heads that makes 2 + 160 + 3 = 165.
    QCOMPARE(log.steps.size(), 2 + geometry.tracks * geometry.heads + 3);
    // The percentage is a whole number rounded down: the first of 160 steps reports 0, the first
    // of 80 reports 1.
    QCOMPARE(log.steps.mid(0, 3),
             (QStringList{u"128"_s, u"129"_s, u"t0/0/%1"_s.arg(100 / (geometry.tracks * 2))}));
    QCOMPARE(log.steps.mid(log.steps.size() - 4),
             (QStringList{u"t%1/1/100"_s.arg(geometry.tracks - 1), u"136"_s, u"137"_s, u"138"_s}));
    QCOMPARE(CheckVolume(image), QString());
    QVERIFY(!run.Running());
}

// The code after 132 tells the two paths apart: 129 where the disk is formatted in full, 133 where
// its tracks are kept. The three runs share one image, so each depends on what the one before left
// behind.
void TestFloppyFigures::quickFormatKeepsTheTracksOfAFormattedDisk() {
    QTemporaryDir dir;
    const QString image = dir.filePath(u"disk.img"_s);
    ImageFloppyDrives drives({{{1, FloppyType::M144}, image}});
    FormatRun run;
    FormatOutcome opened;
    // A blank disk has nothing to keep: the quick format formats it in full.
    ProgressLog blank;
    // The device opened here is a temporary that lasts until the end of the statement, so it is
    // gone before the file is opened directly below.
    QCOMPARE(run.Format(*drives.Open(1, 4, opened), {1, 4, true, false, 1}, blank.Sink()),
             FormatOutcome{});
    QCOMPARE(blank.steps.mid(0, 3), (QStringList{u"128"_s, u"132"_s, u"129"_s}));
    // A file left on the disk is gone after a quick format of the same size.
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(19 * 512); // the root directory
        // Eleven characters, the length of a name and extension in a FAT directory entry. The same
        // eleven bytes are read back as zeros after the quick format.
        file.write("README  TXT");
    }
    ProgressLog quick;
    QCOMPARE(run.Format(*drives.Open(1, 4, opened), {1, 4, true, false, 2}, quick.Sink()),
             FormatOutcome{});
    // No track step appears in the list: the quick format rewrites the system area alone.
    QCOMPARE(quick.steps,
             (QStringList{u"128"_s, u"132"_s, u"133"_s, u"136"_s, u"137"_s, u"138"_s}));
    QCOMPARE(CheckVolume(image), QString());
    QFile file(image);
    QVERIFY(file.open(QIODevice::ReadOnly));
    file.seek(19 * 512);
    QCOMPARE(file.read(11), QByteArray(11, '\0'));
    // Another capacity is not the format on the disk: a full format again.
    ProgressLog other;
    QCOMPARE(run.Format(*drives.Open(1, 3, opened), {1, 3, true, false, 3}, other.Sink()),
             FormatOutcome{});
    QCOMPARE(other.steps.mid(0, 3), (QStringList{u"128"_s, u"132"_s, u"129"_s}));
}

void TestFloppyFigures::cancelOnlyWhileRunning() {
    QTemporaryDir dir;
    ImageFloppyDrives drives({{{1, FloppyType::M144}, dir.filePath(u"disk.img"_s)}});
    FormatRun run;
    // No run is active yet, so there is nothing to cancel, and the call must say so.
    QCOMPARE(run.Cancel().code, FormatError::NothingToCancel);
    FormatOutcome opened;
    auto device = drives.Open(1, 4, opened);
    QStringList tracks;
    const FormatOutcome outcome =
        run.Format(*device, {1, 4, false, false, 0}, [&](const FormatProgress& p) {
            if (p.IsTrack()) {
                tracks << QString::number(p.track.track);
                if (p.track.track == 2 && p.track.head == 1)
                    QCOMPARE(run.Cancel(), FormatOutcome{});
            }
        });
    QCOMPARE(outcome.code, FormatError::Cancelled);
    // Tracks 0, 1 and 2 with two heads each make six steps. The cancel falls on the sixth, and no
    // seventh may follow.
    QCOMPARE(tracks.size(), 6);
    // The run that has ended must not leave its running state behind.
    QCOMPARE(run.Cancel().code, FormatError::NothingToCancel);
    // Add System has no system files to copy.
    QStringList steps;
    QCOMPARE(
        run.AddSystem(*device, [&](const FormatProgress& p) { steps << QString::number(p.status); })
            .code,
        FormatError::NoSystemFiles);
    QCOMPARE(steps, (QStringList{u"143"_s, u"139"_s}));
}

void TestFloppyFigures::missingImageFolderIsNoDisk() {
    QTemporaryDir dir;
    ImageFloppyDrives drives({{{1, FloppyType::M144}, dir.filePath(u"gone/disk.img"_s)}});
    FormatOutcome failure;
    // filePath just builds a name and creates nothing, so the folder "gone" does not exist. The
    // drive is known but its image cannot be made, which counts as a missing disk.
    QVERIFY(!drives.Open(1, 4, failure));
    QCOMPARE(failure.code, FormatError::DiskNotPresent);
    // Drive 2 is not in the list at all, and that is reported differently, as not ready.
    QVERIFY(!drives.Open(2, 4, failure));
    QCOMPARE(failure.code, FormatError::NotReady);
}

QTEST_GUILESS_MAIN(TestFloppyFigures)
#include "test_floppy_figures.moc"
