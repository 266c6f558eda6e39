// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFile>

#include <limits>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/conversion_figures.h"
#include "records/conversion_window.h"
#include "widgets/gauge.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the conversion of old data files through the real window on a scripted desk. A test writes
// an old file into the data folder, makes it the active one, queues the message boxes it expects,
// and only then calls Load and, where Load succeeds, Drive. A recorder hooked into the platform's
// event processing notes the message line and gauge while the conversion runs. Afterwards the
// tests compare the recorded texts, the desk's state and the bytes on disk, where the old file
// must be unchanged.
const QDateTime Moment(QDate(1994, 3, 15), QTime(10, 0));

QString Fixture(const QString& name) {
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

const Message Note{u"Note!  Incomptible Tallyport Windows Data File Format.\r\n\r\nWe will convert "
                   u"this file to the Tallyport for Windows Format.  The Original data File will "
                   u"remain unaltered.  The new file will be stored in the same directory, but "
                   u"with the '.wat' suffix.\r\n\r\nIf this file currently exists, it will be "
                   u"renamed using an '.xat' suffix."_s,
                   u"Data Conversion Msg"_s, MessageStyle::OK | MessageStyle::IconInformation};

// A desk whose active data file is an old file, as the selection leaves it
// when it opens the conversion.
struct OldFileDesk : Desk {
    OldFileDesk(const QByteArray& content, const QString& name) : Desk(Moment) {
        source = Path(Folder::Data, name);
        // The lambda gives QVERIFY a function of its own to return from. A failed write marks the
        // test as failed but leaves only the lambda, so the constructor still goes on to open the
        // path.
        [&] { QVERIFY(WriteAll(source, content)); }();
        OpenActiveDataFile(source);
    }
    QString source;
};

QByteArray FixtureBytes(const QString& name) {
    return ReadAll(Fixture(name));
}

// What the window showed at each repaint: its message line and gauge.
struct Repaint {
    QString msg;
    int gauge = 0;
};

// Folds neighbouring repaints with the same text into one entry, so the lists don't depend on how
// often a text was painted. A text that comes back later is listed again: A, A, B, A gives A, B,
// A.
QStringList TextsInOrder(const QList<Repaint>& repaints) {
    QStringList texts;
    for (const Repaint& repaint : repaints)
        if (texts.isEmpty() || texts.last() != repaint.msg)
            texts.append(repaint.msg);
    return texts;
}

// The callback keeps references, so form and repaints must live as long as the platform may still
// process events. The tests call this after Load, so only what Drive brings about is recorded.
void WatchRepaints(Desk& desk, ConversionWindow& form, QList<Repaint>& repaints) {
    desk.platform.OnProcessEvents([&form, &repaints] {
        repaints.append({Text(form, u"MSG"_s), Find<Gauge>(form, u"ConvertGauge"_s)->value()});
    });
}

} // namespace

class TestConversionWindow : public QObject {
    Q_OBJECT

private slots:
    void convertedFileNames();
    void convertsAndMakesTheNewFileActive();
    void saysWhereTheEarlierFileIsKept();
    void refusesAFileOfNoOldFormat();
    void recordErrorsFailTheConversion();
    void failedSaveIsReported();
    void nothingClosesItWhileConverting();
};

void TestConversionWindow::convertedFileNames() {
    QCOMPARE(ConvertedFileText(u"/d/Stocks.wat"_s), u"Data File:/d/Stocks.wat"_s);
    // 22 characters, blanks around left out: the whole name.
    QCOMPARE(ConvertedFileText(u" /dat/Stocks1234567.wat "_s),
             u"Data File:/dat/Stocks1234567.wat"_s);
    // 23 characters and more: the last 18.
    QCOMPARE(ConvertedFileText(u"/data/Stocks1234567.wat"_s), u"Data File:.../Stocks1234567.wat"_s);
    // The cut counts characters and takes no care of the path: Stocks12345678.wat is itself 18
    // long, so the slash before it is lost, while the shorter name above still shows its slash.
    QCOMPARE(ConvertedFileText(u"/home/ann/Stocks12345678.wat"_s),
             u"Data File:...Stocks12345678.wat"_s);
}

void TestConversionWindow::convertsAndMakesTheNewFileActive() {
    OldFileDesk desk(FixtureBytes(u"Old82.dat"_s), u"Stocks.dat"_s);
    const QString target = desk.Path(Folder::Data, u"Stocks.wat"_s);
    // An old file can be the active one without any records being readable from it, so the 5
    // counted at the end can only come from the converted file.
    QCOMPARE(desk.state.RecordCount(), 0);
    desk.ExpectMessage(Note, MessageAnswer::OK);

    ConversionWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QCOMPARE(form.objectName(), u"FConvertForm"_s);
    QCOMPARE(form.windowTitle(), u"Data File Conversion"_s);
    // The full length of the gauge is the number of records, and it is known once Load has
    // returned.
    QCOMPARE(Find<Gauge>(form, u"ConvertGauge"_s)->maximum(), 5);
    QList<Repaint> repaints;
    WatchRepaints(desk, form, repaints);
    Drive(desk.platform, form, [] {});
    VERIFY_SCRIPT(desk);

    // The last text is built on the assumption that the full target path is longer than 22
    // characters; with a shorter one the window would show the whole name without the dots.
    QCOMPARE(
        TextsInOrder(repaints),
        (QStringList{u"Acme Widgets   Rec:  1"_s, u"Caf\u00e9 Holdings   Rec:  2"_s,
                     u"Short Co   Rec:  3"_s, u"Gold Bars   Rec:  4"_s,
                     u"Treasury Bond   Rec:  5"_s, u"Conversion Complete:  5 Records"_s,
                     u"File Conversion Was Successful"_s, u"Data File:..."_s + target.right(18)}));
    // Index 2 is the third repaint: one repaint for each record up to here, with the gauge already
    // moved on to the record being shown.
    QCOMPARE(repaints.at(2).gauge, 3);
    QCOMPARE(repaints.last().gauge, 5);
    // One, two and three seconds between the last texts.
    QCOMPARE(desk.platform.SecondsWaited(), 6.0);
    QCOMPARE(desk.platform.Beeps(), 0);

    QVERIFY(form.Converted());
    QVERIFY(!form.isVisible());
    // The new path has to arrive in three places, the active file, the settings and the open
    // portfolio. If one were left behind, it would still lead to the old file.
    QCOMPARE(desk.state.ActiveDataFile(), target);
    QCOMPARE(desk.state.Settings.FilePath, target);
    QCOMPARE(desk.state.Portfolio.Path(), target);
    QCOMPARE(desk.state.RecordCount(), 5);
    // Records are numbered from 1, so 4 is the fourth text in the list above.
    QCOMPARE(desk.state.Portfolio.ReadRecord(4)->Name, u"Gold Bars"_s);
    QCOMPARE(ReadAll(desk.source), FixtureBytes(u"Old82.dat"_s));
    // No Stocks.wat existed before, so nothing was renamed and there is no backup to name.
    QCOMPARE(form.Backup(), QString());
    QVERIFY(desk.platform.PointerHistory().contains(Pointer::Hourglass));
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestConversionWindow::saysWhereTheEarlierFileIsKept() {
    // The old file is Stocks.xat and a Stocks.wat exists already: neither is
    // lost, and the user hears where the .wat went.
    OldFileDesk desk(FixtureBytes(u"Old136.dat"_s), u"Stocks.xat"_s);
    const QString target = desk.Path(Folder::Data, u"Stocks.wat"_s);
    // A Stocks.wat in the way would normally become Stocks.xat, but that name belongs to the file
    // being converted. The backup takes the next free name with -2, or it would overwrite its own
    // source.
    const QString backup = desk.Path(Folder::Data, u"Stocks-2.xat"_s);
    // Two records here against three in the converted file, so the count at the end tells the two
    // files apart.
    QVERIFY(WriteAll(target, NumberedRecords(2)));
    desk.ExpectMessage(Note, MessageAnswer::OK);
    desk.platform.ExpectMessage(u"The file that had the name\r\n"_s + target +
                                    u"\r\nbefore the conversion is kept as\r\n"_s + backup,
                                u"Data Conversion Msg"_s,
                                MessageStyle::OK | MessageStyle::IconInformation,
                                MessageAnswer::OK);

    ConversionWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [] {});
    VERIFY_SCRIPT(desk);
    QVERIFY(form.Converted());
    QCOMPARE(form.Backup(), backup);
    QCOMPARE(ReadAll(backup), NumberedRecords(2));
    QCOMPARE(ReadAll(desk.source), FixtureBytes(u"Old136.dat"_s));
    QCOMPARE(desk.state.RecordCount(), 3);
    QCOMPARE(desk.state.Portfolio.ReadRecord(1)->Comment, u"Bought on a tip from Ann"_s);
}

void TestConversionWindow::refusesAFileOfNoOldFormat() {
    OldFileDesk desk(NumberedRecords(3, false), u"Other.wat"_s);
    desk.platform.ExpectMessage(
        u"This file is not a valid Tallyport data file, or is from an old version.  Please "
        u"select another data file.  If you want to retain the data in this file, it will have "
        u"to be entered manually."_s,
        u"Tallyport File Conversion Error"_s, MessageStyle::OK | MessageStyle::IconExclamation,
        MessageAnswer::OK);
    ConversionWindow form(desk.state, desk.platform);
    // The refusal comes out of Load itself, so the error is queued in place of the Note and Drive
    // is not called.
    QVERIFY(!form.Load());
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.Converted());
    QVERIFY(!desk.state.Portfolio.IsOpen());
    QCOMPARE(desk.state.RecordCount(), 0);
    QCOMPARE(ReadAll(desk.source), NumberedRecords(3, false));
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestConversionWindow::recordErrorsFailTheConversion() {
    // The second record's buy price is no number.
    QByteArray old = FixtureBytes(u"Old82.dat"_s);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A record is 82 bytes long here, so 82 + 30 = 112 is byte 30 of the second one. Four bytes
    // replace four, which keeps the later records at their offsets and limits the damage to one
    // field.
    old.replace(82 + 30, 4, QByteArray(reinterpret_cast<const char*>(&nan), 4));
    OldFileDesk desk(old, u"Stocks.dat"_s);
    desk.ExpectMessage(Note, MessageAnswer::OK);

    ConversionWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QList<Repaint> repaints;
    WatchRepaints(desk, form, repaints);
    Drive(desk.platform, form, [] {});
    VERIFY_SCRIPT(desk);

    const QStringList texts = TextsInOrder(repaints);
    // The count is still 5: a bad record is added to the errors and the run goes on to the end of
    // the file. Only the last two texts are compared, as the ones before them are not the point
    // here.
    QCOMPARE(texts.mid(texts.size() - 2), (QStringList{u"Conversion Complete:  5 Records"_s,
                                                       u"Conversion contained  1 Errors"_s}));
    QCOMPARE(desk.platform.Beeps(), 2);
    // Half the six seconds of a successful run, because this one ends at the error text.
    QCOMPARE(desk.platform.SecondsWaited(), 3.0);
    QVERIFY(!form.Converted());
    // Nothing was written, and the failed file is not the active one.
    QVERIFY(!QFile::exists(desk.Path(Folder::Data, u"Stocks.wat"_s)));
    QCOMPARE(desk.state.ActiveDataFile(), desk.source);
    QVERIFY(!desk.state.Portfolio.IsOpen());
    QCOMPARE(ReadAll(desk.source), old);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestConversionWindow::failedSaveIsReported() {
    OldFileDesk desk(FixtureBytes(u"Old82.dat"_s), u"Stocks.dat"_s);
    const QString target = desk.Path(Folder::Data, u"Stocks.wat"_s);
    // These four bytes are no data file, so any overwriting or renaming of the target would show
    // in the checks below.
    QVERIFY(WriteAll(target, "kept"));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
    desk.ExpectMessage(Note, MessageAnswer::OK);
    desk.platform.ExpectMessage(u"The converted data file\r\n"_s + target +
                                    u"\r\ncould not be stored; no file was changed.\r\n\r\n"_s +
                                    target + u": Permission denied"_s,
                                u"Tallyport File Conversion Error"_s,
                                MessageStyle::OK | MessageStyle::IconExclamation,
                                MessageAnswer::OK);
    ConversionWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [] {});
    // Write permission is given back before the checks, since a failing check leaves the function
    // at once and the file would stay read-only.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.Converted());
    QCOMPARE(ReadAll(target), QByteArray("kept"));
    // The exact list also proves that neither a backup nor a temporary file was left in the
    // folder.
    QCOMPARE(desk.FilesIn(Folder::Data), (QStringList{u"Stocks.dat"_s, u"Stocks.wat"_s}));
}

void TestConversionWindow::nothingClosesItWhileConverting() {
    OldFileDesk desk(FixtureBytes(u"Old82.dat"_s), u"Stocks.dat"_s);
    desk.Path(Folder::Data, u"Stocks.wat"_s);
    desk.ExpectMessage(Note, MessageAnswer::OK);
    ConversionWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    bool stayed = true;
    // Both ways of dismissing a dialog are tried each time events are processed, which is when a
    // user's key press or click would get through.
    desk.platform.OnProcessEvents([&] {
        form.reject();
        form.close();
        // Once false, the flag stays false, so a window that was hidden for a moment and shown
        // again still fails the test.
        stayed = stayed && form.isVisible();
    });
    Drive(desk.platform, form, [] {});
    VERIFY_SCRIPT(desk);
    QVERIFY(stayed);
    // The attempts must not cancel the work either: the conversion still runs to its successful
    // end.
    QVERIFY(form.Converted());
}

// The window is built from widgets, so the test needs the application object that this macro
// creates.
QTEST_MAIN(TestConversionWindow)
#include "test_conversion_window.moc"
