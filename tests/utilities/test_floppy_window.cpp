// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "system/floppy_drive.h"
#include "utilities/floppy_window.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Drives whose equipment list fails.
class BrokenDrives : public FloppyDrives {
public:
    EquipmentList EquipmentWindow() override { return {5, {}}; }
    std::unique_ptr<FloppyDevice> Open(int, int, FormatOutcome& failure) override {
        failure = {FormatError::NotReady, {}};
        return nullptr;
    }
};

std::unique_ptr<FloppyDrives> Images(const QList<ImageDrive>& drives) {
    return std::make_unique<ImageFloppyDrives>(drives);
}

} // namespace

// Each test builds its own Desk with a fixed clock. A message box is scripted with ExpectMessage
// before the step that raises it, so that its answer is ready, and VERIFY_SCRIPT ends each test.
class TestFloppyWindow : public QObject {
    Q_OBJECT

private slots:
    void formatsA144Image();
    void cancelStopsARunningFormat();
    void nothingToCancel();
    void addSystemFindsNoSystemFiles();
    void refusesToOpenWithoutDrives();
    void linuxDrivesAndImageLists();
};

// The format runs to its end inside the click on FormatButton. The labels it passes through are
// therefore logged from the OnProcessEvents hook and compared after Drive returns.
void TestFloppyWindow::formatsA144Image() {
    Desk desk(QDateTime(QDate(1994, 5, 2), QTime(10, 0)));
    const QString image = desk.Path(Folder::Data, u"A.img"_s);
    FloppyWindow form(desk.state, desk.platform);
    form.SetDrives(Images({{{1, FloppyType::M144}, image}}));
    QVERIFY(form.Load());
    // Each status text and each track as the window shows them, in order.
    QStringList shown;
    // Both start values equal what empty labels give: three empty texts joined by slashes make
    // "//". Nothing is logged until a label really changes.
    QString lastStatus;
    QString lastTrack = u"//"_s;
    desk.platform.OnProcessEvents([&] {
        const QString status = Text(form, u"Message"_s);
        const QString track = Text(form, u"TrackNumber"_s) + u'/' + Text(form, u"HeadNumber"_s) +
                              u'/' + Text(form, u"PercentComplete"_s);
        // Comparing with the last values keeps repeated event passes from logging twice. The
        // status goes first, so a pass that changes both labels would put "Beginning Format..."
        // ahead of "0/0/0".
        if (status != lastStatus)
            shown << status;
        if (track != lastTrack)
            shown << track;
        lastStatus = status;
        lastTrack = track;
    });
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Format Floppy"_s);
        QCOMPARE(Find<QComboBox>(form, u"Combo1"_s)->currentText(), u"A: 1.4M"_s);
        QCOMPARE(Find<QAbstractButton>(form, u"Capacity(0)"_s)->text(), u"720K"_s);
        QCOMPARE(Find<QAbstractButton>(form, u"Capacity(1)"_s)->text(), u"1.44MB"_s);
        QVERIFY(Find<QWidget>(form, u"Capacity(1)"_s)->isVisible());
        QVERIFY(!Find<QWidget>(form, u"CancelButton"_s)->isEnabled());
        Click(form, u"Capacity(1)"_s);
        Click(form, u"FormatButton"_s);
        QCOMPARE(Text(form, u"Message"_s), u"Formatted successfully"_s);
        QVERIFY(!Find<QWidget>(form, u"CancelButton"_s)->isEnabled());
        QVERIFY(Find<QWidget>(form, u"FormatButton"_s)->isEnabled());
        QCOMPARE(FocusedName(), u"FormatButton"_s);
        Click(form, u"OKButton"_s);
    });
    QCOMPARE(shown.mid(0, 3), (QStringList{u"Preparing ..."_s, u"Beginning Format..."_s,
                                           u"0/0/0"_s})); // 1 of 160 sides: under one percent
    QCOMPARE(shown.mid(shown.size() - 4), (QStringList{u"79/1/100"_s, u"Writing boot sector"_s,
                                                       u"Writing FATs"_s, u"Writing Directory"_s}));
    // Two opening texts, 80 tracks of two sides and three closing texts make 165. So no side is
    // logged twice, and "Formatted successfully" is missing because the hook never sees it.
    QCOMPARE(shown.size(), 2 + 160 + 3);
    // 80 tracks x 2 sides x 18 sectors x 512 bytes.
    QCOMPARE(QFileInfo(image).size(), 1'474'560);
    QProcess fsck;
    // With -n fsck.fat checks without writing, and exit code 0 means that it found no errors. The
    // program must be installed, or waitForFinished returns false and the test fails.
    fsck.start(u"fsck.fat"_s, {u"-n"_s, image});
    QVERIFY(fsck.waitForFinished(30'000));
    QCOMPARE(fsck.exitCode(), 0);
    VERIFY_SCRIPT(desk);
}

void TestFloppyWindow::cancelStopsARunningFormat() {
    Desk desk(QDateTime(QDate(1994, 5, 2), QTime(10, 0)));
    FloppyWindow form(desk.state, desk.platform);
    form.SetDrives(Images({{{1, FloppyType::K720}, desk.Path(Folder::Data, u"A.img"_s)}}));
    QVERIFY(form.Load());
    desk.platform.OnProcessEvents([&] {
        // The track label still reads 3 after the cancel, so the label alone would let the hook
        // click again. The other two conditions limit the click to a format that can still be
        // stopped.
        if (Text(form, u"TrackNumber"_s) == u"3"_s && form.Formatting() &&
            Find<QWidget>(form, u"CancelButton"_s)->isEnabled()) {
            // Begin Format clicked again while it runs starts nothing.
            form.BeginFormat();
            Click(form, u"CancelButton"_s);
        }
    });
    desk.ExpectMessage(
        {u"Operation Cancelled"_s, u"Format"_s, MessageStyle::OK | MessageStyle::IconInformation},
        MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        QCOMPARE(Find<QAbstractButton>(form, u"Capacity(0)"_s)->text(), u"720K"_s);
        QVERIFY(!Find<QWidget>(form, u"Capacity(1)"_s)->isVisible());
        Click(form, u"FormatButton"_s);
        QVERIFY(!form.Formatting());
        // Cancelling does not reset the labels: they stay at the track where the format stopped.
        QCOMPARE(Text(form, u"TrackNumber"_s), u"3"_s);
        QVERIFY(Find<QWidget>(form, u"FormatButton"_s)->isEnabled());
        QVERIFY(!Find<QWidget>(form, u"CancelButton"_s)->isEnabled());
        Click(form, u"OKButton"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestFloppyWindow::nothingToCancel() {
    Desk desk(QDateTime(QDate(1994, 5, 2), QTime(10, 0)));
    FloppyWindow form(desk.state, desk.platform);
    form.SetDrives(Images({{{2, FloppyType::K360}, desk.Path(Folder::Data, u"B.img"_s)}}));
    QVERIFY(form.Load());
    desk.ExpectMessage(
        {u"Nothing to Cancel"_s, u"Format"_s, MessageStyle::OK | MessageStyle::IconInformation},
        MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        QCOMPARE(Find<QComboBox>(form, u"Combo1"_s)->currentText(), u"B: 360K"_s);
        // Escape asks to cancel, not to close. With no format running it brings up the scripted
        // message and the form stays open.
        Press(Qt::Key_Escape);
        QVERIFY(form.isVisible());
        Click(form, u"OKButton"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestFloppyWindow::addSystemFindsNoSystemFiles() {
    Desk desk(QDateTime(QDate(1994, 5, 2), QTime(10, 0)));
    const QString image = desk.Path(Folder::Data, u"A.img"_s);
    FloppyWindow form(desk.state, desk.platform);
    // The folder "gone" is never created, so the image of B: cannot be opened, while A: can be
    // formatted in full.
    form.SetDrives(Images({{{1, FloppyType::K360}, image},
                           {{2, FloppyType::M144}, desk.Path(Folder::Data, u"gone/B.img"_s)}}));
    QVERIFY(form.Load());
    // The two messages are scripted in the order of the two clicks: A: is formatted but finds no
    // system files, then B: fails as a disk.
    desk.ExpectMessage(
        {u"Couldn't locate System files"_s, u"Format"_s, MessageStyle::OK | MessageStyle::IconStop},
        MessageAnswer::OK);
    desk.ExpectMessage(
        {u"Disk invalid or not present"_s, u"Format"_s, MessageStyle::OK | MessageStyle::IconStop},
        MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Find<QCheckBox>(form, u"AddSystem"_s)->setChecked(true);
        Click(form, u"FormatButton"_s);
        QCOMPARE(Text(form, u"Message"_s), u"Locating System files"_s);
        // 40 tracks x 2 sides x 9 sectors x 512 bytes. The image has its full size, so the failed
        // search for system files does not undo the format.
        QCOMPARE(QFileInfo(image).size(), 368'640);
        Find<QComboBox>(form, u"Combo1"_s)->setCurrentIndex(1);
        Click(form, u"FormatButton"_s);
        Click(form, u"OKButton"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestFloppyWindow::refusesToOpenWithoutDrives() {
    Desk desk(QDateTime(QDate(1994, 5, 2), QTime(10, 0)));
    {
        FloppyWindow form(desk.state, desk.platform);
        form.SetDrives(std::make_unique<BrokenDrives>());
        // Load itself raises the message, so it is scripted first. The 5 is the error code that
        // BrokenDrives returns.
        desk.ExpectMessage({u"Error 5 calling EquipmentList"_s, u"Error!"_s,
                            MessageStyle::OK | MessageStyle::IconInformation},
                           MessageAnswer::OK);
        QVERIFY(!form.Load());
    }
    {
        FloppyWindow form(desk.state, desk.platform);
        // Here the equipment call succeeds with an empty list, which has its own message, without
        // an icon.
        form.SetDrives(Images({}));
        desk.ExpectMessage({u"There are no diskette drives available for formatting"_s, u"Error!"_s,
                            MessageStyle::OK},
                           MessageAnswer::OK);
        QVERIFY(!form.Load());
    }
    QVERIFY(desk.platform.OpenedWindows().isEmpty());
    VERIFY_SCRIPT(desk);
}

void TestFloppyWindow::linuxDrivesAndImageLists() {
    Desk desk(QDateTime(QDate(1994, 5, 2), QTime(10, 0)));
    // A block folder with fd0 and a disk; the device cannot be asked for its
    // type, so it is taken for a 1.44 MB drive.
    const QString block = desk.Path(Folder::Data, u"block"_s);
    QVERIFY(QDir().mkpath(block + u"/fd0"_s) && QDir().mkpath(block + u"/sda"_s));
    // The dev folder is not created, so there is no device behind fd0 to ask.
    LinuxFloppyDrives drives(block, desk.Path(Folder::Data, u"dev"_s));
    const EquipmentList list = drives.EquipmentWindow();
    QCOMPARE(list.error, 0);
    // fd0 becomes drive 1, which is A:, and sda is left out. The outer parentheses keep the commas
    // within the braces from splitting the macro's arguments.
    QCOMPARE(list.drives, (QList<FloppyDriveInfo>{{1, FloppyType::M144}}));
    // A block folder that does not exist is reported as an error with the errno value, not as an
    // empty list.
    QCOMPARE(LinuxFloppyDrives(desk.Path(Folder::Data, u"none"_s)).EquipmentWindow().error, ENOENT);

    // Semicolons part the entries, blanks around the parts are dropped, and small letters count as
    // capitals, so " b: 360k = /tmp/b.img" is drive 2 with 360K. The C: entry with 2.88M and the
    // D: entry without a path are left out and do not spoil the others.
    const QList<ImageDrive> images =
        ParseImageDriveList(u"A:1.44M=/tmp/a.img; b: 360k = /tmp/b.img;C:2.88M=/x;D:720K="_s);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images[0].drive, (FloppyDriveInfo{1, FloppyType::M144}));
    QCOMPARE(images[0].path, u"/tmp/a.img"_s);
    QCOMPARE(images[1].drive, (FloppyDriveInfo{2, FloppyType::K360}));
    QCOMPARE(images[1].path, u"/tmp/b.img"_s);
    VERIFY_SCRIPT(desk);
}

QTEST_MAIN(TestFloppyWindow)
#include "test_floppy_window.moc"
