// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/data_file_commands.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "system/data_file_lock.h"
#include "widgets/caption_panel.h"
#include "window_driving.h"

namespace {

// Each command has its own title for the open-file dialog, which lets the script tell a selection
// from a copy or a deletion.
const QString SelectTitle = QStringLiteral("Tallyport - Select Active Data File");
const QString CopyTitle = QStringLiteral("Tallyport - Copy Data File");
// Title of the copy's name question and of its success, overwrite and same-file messages; refusals
// of a file or a name use CopyErrorTitle instead.
const QString CopyBoxTitle = QStringLiteral("Tallyport File Copy");
const QString DeleteTitle = QStringLiteral("Tallyport - Delete Data File");
// The selection's refusal of a name, with the reason.
QString InvalidName(const QString& reason) {
    return QStringLiteral("The File You have choosen is not valid.  ") + reason +
           QStringLiteral("   Please Try Again.");
}
const QString CopyErrorTitle = QStringLiteral("Data File Copy Error");
const QString DeleteErrorTitle = QStringLiteral("Data File Delete Error");
// The fixed time given to the Desk and to the settings, so that no test depends on the clock.
const QDateTime Moment(QDate(1994, 3, 15), QTime(10, 30));

// The copy's question for the target name, for a source of this name.
QString CopyPrompt(const QString& source) {
    return QStringLiteral("You have selected the ") + source +
           QStringLiteral(" investment data file to copy.\r\n\r\nEnter the target file name.  "
                          "The '.wat' suffix will be added for you.");
}

// The old-format fixtures made by scripts/make-old-format-fixtures.
QString Fixture(const QString& name) {
    // The macro must expand to a string literal, because it is joined with the slash at compile
    // time.
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

const QString ConversionErrorTitle = QStringLiteral("Tallyport File Conversion Error");
// Shown for a file that has neither the marker of the present format nor the shape of an old one.
// ExpectUnconvertible() follows it with the message of the selection itself.
const QString NotAnOldFileText =
    QStringLiteral("This file is not a valid Tallyport data file, or is from an old version.  "
                   "Please select another data file.  If you want to retain the data in this "
                   "file, it will have to be entered manually.");
// Announces a conversion before it runs, so it is expected ahead of the conversion window, and
// also when the conversion then fails.
const QString ConversionNoteText = QStringLiteral(
    "Note!  Incomptible Tallyport Windows Data File Format.\r\n\r\nWe will convert this file "
    "to the Tallyport for Windows Format.  The Original data File will remain unaltered.  The "
    "new file will be stored in the same directory, but with the '.wat' suffix.\r\n\r\nIf "
    "this file currently exists, it will be renamed using an '.xat' suffix.");

// The text that SelectActiveDataFile() returns and the main window shows in its DataFile panel. It
// has a blank at both ends and two before the count: " Active Data File: /x/New.wat with  0
// records ".
QString StatusAfterSelection(const QString& path, int count) {
    return QStringLiteral(" Active Data File: ") + path + QStringLiteral(" with  ") +
           QString::number(count) + QStringLiteral(" records ");
}

} // namespace

// Drives the select, copy and delete commands through scripted dialogs. A test first lists the
// dialogs in the order the command should show them, each with its answer, then runs the command,
// checks the script, and looks at the state, the settings file and the files on disk. The starting
// point is the same throughout: Active.wat with two records, open and remembered in the settings.
class DataFileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() round each test, and round each row of a test that has a
    // _data function, so rows do not share files or state.
    void init();
    void cleanup();

    void selectingANewNameCreatesAnEmptyFile();
    // Qt Test finds the rows by the name: the function with _data added fills the table for the
    // one without it.
    void selectionRefusesInvalidNames_data();
    void selectionRefusesInvalidNames();
    void selectionTakesLongNames_data();
    void selectionTakesLongNames();
    void selectionShowsTheNormalPointerWhileTheDialogWaits();
    void cancelledSelectionKeepsTheActiveFile();
    void selectionRefusesAFileWithoutTheMarker();
    void selectionConvertsAnOldFile();
    void failedConversionKeepsThePreviousFile();
    void cancelNeverConvertsTheActiveFile();
    void activeFileThatCannotBeOpenedAgainIsReported();
    void selectionReportsAFileThatCannotBeCreated();
    void activeFileIsLockedAndAFileOpenElsewhereRefused();
    void startUpRefusesAFileOpenElsewhere();
    void dataFileClickRunsTheSelection();
    void copyMakesATwinInTheHome();
    void copyRefusals();
    void copyRetryLoops();
    void copyTargetFollowsTheNameRule();
    void copyOverAnExistingFile();
    void copyFailureOffersRetry();
    void deleteAfterConfirmation();
    void deleteRefusals();

private:
    // The program state, the scripted platform and the folders of one test; init() builds it and
    // cleanup() destroys it.
    std::unique_ptr<Desk> m_desk;
    // Full path of Active.wat, the file the state starts with. It does not follow a later
    // selection.
    QString m_active;

    QString Home() const { return m_desk->Dir(Folder::Home); }
    // A file the test chooses in a dialog: data files live beside the active one.
    QString Data(const QString& name) { return m_desk->Path(Folder::Data, name); }
    // Where a copy named without a folder lands: the home.
    QString CopyFolder(const QString& name) { return m_desk->Path(Folder::Home, name); }

    // The copy's two questions: the file to copy, then the target's name.
    void ExpectCopyQuestions(const QString& source, const QString& answer) {
        // The order matters: the file dialog comes before the name question. The question names
        // the source without its folder, and ".Wat" is the text it offers at first.
        m_desk->platform.ExpectOpenFile(CopyTitle, source);
        m_desk->platform.ExpectInput(CopyPrompt(QFileInfo(source).fileName()), CopyBoxTitle,
                                     QStringLiteral(".Wat"), answer);
    }
    // To be called after ExpectCopyQuestions(), since the message comes once the copy is made.
    // Both paths are shown in full.
    void ExpectCopySucceeded(const QString& source, const QString& target) {
        m_desk->platform.ExpectMessage(
            QStringLiteral("The Requested Copy of:\r\n") + source + QStringLiteral("\r\nto:\r\n") +
                target + QStringLiteral("\r\nWas Successful."),
            CopyBoxTitle, MessageStyle::IconInformation, MessageAnswer::OK);
    }
    void Copy() { CopyDataFile(m_desk->state, m_desk->platform, nullptr); }
    // The selection's own message after a file turned out not to be usable. It comes on top of
    // what the conversion itself reports, so it is expected last.
    void ExpectUnconvertible() {
        m_desk->platform.ExpectMessage(
            QStringLiteral("You can not use this file.  It could not be "
                           "converted successfully.  Select another data File."),
            QStringLiteral("File Conversion Error"), MessageStyle::IconExclamation,
            MessageAnswer::OK);
    }
};

// Runs once, ahead of the first init(), so the variable is set before any data file is opened and
// locked.
void DataFileCommandsTest::initTestCase() {
    // The data files' locks of these tests, away from the user's own.
    static QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

// Builds the desk in a fixed order: the settings file has to exist before its record can be
// changed, and the record has to name the active file before it is read into the state. The file
// itself is opened last.
void DataFileCommandsTest::init() {
    m_desk = std::make_unique<Desk>(Moment);
    // An active file of two records, remembered in the settings.
    m_active = m_desk->WriteDataFile(QStringLiteral("Active.wat"), NumberedInvestments(2));
    QVERIFY(CreateOrRefreshSettings(Home(), Moment).result);
    // Changes the path and leaves the other fields of the record as they were created.
    QVERIFY(UpdateSettingsRecord(Home(), IndexPrintRecord,
                                 [&](SettingsRecord& r) { r.FilePath = m_active; }));
    // The state now holds what the disk holds, as tests compare the two after a selection.
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, m_desk->state.Settings));
    m_desk->OpenActiveDataFile(m_active);
}

// Ends this test's desk before the next one is made. Otherwise the assignment in init() would
// build the new Desk while the old one still existed.
void DataFileCommandsTest::cleanup() {
    m_desk.reset();
}

// A name that does not exist yet is accepted and the file is made on the spot, with no question
// asked: the script holds nothing but the open-file dialog.
void DataFileCommandsTest::selectingANewNameCreatesAnEmptyFile() {
    const QString fresh = Data(QStringLiteral("New.wat"));
    // The settings record as it was, kept to show afterwards what the selection changed in it.
    SettingsRecord before;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, before));
    m_desk->platform.ExpectOpenFile(SelectTitle, fresh);

    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(fresh, 0));
    VERIFY_SCRIPT(*m_desk);
    const OpenFileRequest request = m_desk->platform.LastOpenFileRequest();
    // The request the dialog received, to check what the user would have been offered.
    QCOMPARE(request.filters.size(), 2);
    QCOMPARE(request.filters.at(0).description, QStringLiteral("Tallyport Win Data Files"));
    QCOMPARE(request.filters.at(0).patterns, QStringLiteral("*.Wat;*.Xat"));
    QCOMPARE(request.filters.at(1).description, QStringLiteral("Tallyport All Data Files"));
    QCOMPARE(request.filters.at(1).patterns, QStringLiteral("*.Dat;*.Wat;*.Xat"));
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(request.defaultExtension, QStringLiteral("Wat"));
    QVERIFY(request.initialName.isEmpty());
    // It opens where the active file is, not in the shell's directory.
    QCOMPARE(request.initialDirectory, m_desk->Dir(Folder::Data));

    QVERIFY(QFile::exists(fresh));
    // The active name, the open file and the settings in memory must agree; one left behind would
    // make later commands work on different files.
    QCOMPARE(m_desk->state.ActiveDataFile(), fresh);
    QCOMPARE(m_desk->state.Portfolio.Path(), fresh);
    QCOMPARE(m_desk->state.RecordCount(), 0);
    QCOMPARE(m_desk->state.Settings.FilePath, fresh);
    // Only the file name changed in record 1.
    SettingsRecord after;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, after));
    before.FilePath = fresh;
    QCOMPARE(after, before);
    QCOMPARE(m_desk->platform.CurrentPointer(), Pointer::Normal);
}

// Each row is run twice by the test, once with Retry and once with Cancel as the answer to the
// refusal.
void DataFileCommandsTest::selectionRefusesInvalidNames_data() {
    // The name in the data folder, and why it is refused; an empty name
    // stands for a path of 81 characters that is otherwise fine.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // The path depends on the length of the temporary folder, so the test builds it instead of the
    // row.
    QTest::newRow("81 characters")
        << QString()
        << QStringLiteral("The full path of a data file may have at most 80 characters.");
    // Not the file without the blank, which would be created empty.
    QTest::newRow("a blank after the extension")
        << QStringLiteral("Stocks.wat ")
        << QStringLiteral("The data file must end in either .dat, .wat, or .xat.");
    QTest::newRow(".txt") << QStringLiteral("Stocks.txt")
                          << QStringLiteral("The data file must end in either .dat, .wat, or "
                                            ".xat.");
    // The name starts with a Cyrillic letter; its extension is fine, so the letter alone is the
    // reason for the refusal.
    QTest::newRow("a character the settings cannot keep")
        << QStringLiteral("\u0444x.wat")
        << QStringLiteral("The path holds a character that the settings file cannot keep; choose "
                          "a folder and name made of the characters of Western European "
                          "languages.");
    // The whole name is the extension, which is correct in itself.
    QTest::newRow("nothing before the extension")
        << QStringLiteral(".Wat")
        << QStringLiteral("The data file needs a name in front of its extension.");
}

void DataFileCommandsTest::selectionRefusesInvalidNames() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // Fills the path up to 81 characters, one over the limit. The text added to the folder is 12
    // characters long: two slashes and "Stocks.wat". With a folder of 30 characters the padding is
    // 81 - 42 = 39, and 30 + 1 + 39 + 1 + 10 gives 81.
    const int padding = 81 - (m_desk->Dir(Folder::Data) + QStringLiteral("//Stocks.wat")).size();
    const QString name = Data(
        file.isEmpty() ? QString(padding, QLatin1Char('d')) + QStringLiteral("/Stocks.wat") : file);
    // Fails when the temporary folder is too long for the padding to come out right, so the row
    // cannot be refused for another length than the one meant.
    if (file.isEmpty())
        QCOMPARE(name.size(), 81);
    // The extension in capitals is accepted too: the rule for names does not look at case.
    const QString other = Data(QStringLiteral("Other.WAT"));
    QVERIFY(WriteAll(other, NumberedRecords(3)));

    // Retry asks again; the second answer is taken.
    m_desk->platform.ExpectOpenFile(SelectTitle, name);
    m_desk->platform.ExpectMessage(InvalidName(reason), QStringLiteral("File Selection Error"),
                                   MessageStyle::RetryCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Retry);
    m_desk->platform.ExpectOpenFile(SelectTitle, other);
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(other, 3));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), other);

    // Cancel keeps the file that is active.
    m_desk->platform.ExpectOpenFile(SelectTitle, name);
    m_desk->platform.ExpectMessage(InvalidName(reason), QStringLiteral("File Selection Error"),
                                   MessageStyle::RetryCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Cancel);
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(other, 3));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), other);
    QVERIFY(m_desk->state.Portfolio.IsOpen());
    // A refused name must not leave a file behind. The trimmed name matters for the row with a
    // blank at the end, where a file without the blank would show that the name had been altered
    // and then used.
    QVERIFY(!QFile::exists(name));
    QVERIFY(!QFile::exists(name.trimmed()));
}

// Linux names are not 8.3 names: a long name, or one with blanks, is a name
// like any other, and the settings remember it whole.
void DataFileCommandsTest::selectionTakesLongNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("long") << QStringLiteral("RetirementSavings.wat");
    QTest::newRow("blanks") << QStringLiteral("Stocks 2026.wat");
}

// The file exists with three records, so the count in the status proves that this file was opened
// and not a new one under a shortened name.
void DataFileCommandsTest::selectionTakesLongNames() {
    QFETCH(QString, name);
    const QString chosen = Data(name);
    QVERIFY(WriteAll(chosen, NumberedRecords(3)));
    m_desk->platform.ExpectOpenFile(SelectTitle, chosen);
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(chosen, 3));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), chosen);
    SettingsRecord remembered;
    // Read from the disk and not from the state, because the next start has only the file to go
    // by.
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, remembered));
    QCOMPARE(remembered.FilePath, chosen);
}

// The hourglass shows while Select works, the normal pointer while each
// open-file dialog waits for the user.
void DataFileCommandsTest::selectionShowsTheNormalPointerWhileTheDialogWaits() {
    const QString other = Data(QStringLiteral("Other.wat"));
    QVERIFY(WriteAll(other, NumberedRecords(3)));
    // This file need not exist: the extension is refused before anything is opened.
    m_desk->platform.ExpectOpenFile(SelectTitle, QStringLiteral("/tmp/My Stocks.txt"));
    m_desk->platform.ExpectMessage(
        InvalidName(QStringLiteral("The data file must end in either .dat, .wat, or .xat.")),
        QStringLiteral("File Selection Error"),
        MessageStyle::RetryCancel | MessageStyle::IconExclamation, MessageAnswer::Retry);
    m_desk->platform.ExpectOpenFile(SelectTitle, other);
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(other, 3));
    VERIFY_SCRIPT(*m_desk);
    using enum Pointer;
    // The six steps are: work begins, first dialog, work on its answer, second dialog, work on the
    // chosen file, end. The refusal message between the dialogs adds no step of its own.
    QCOMPARE(m_desk->platform.PointerHistory(),
             (QList<Pointer>{Hourglass, Normal, Hourglass, Normal, Hourglass, Normal}));
}

// An empty path is the scripted dialog's way of saying Cancel. The active file must be open
// afterwards with its records, and no message is expected on the way.
void DataFileCommandsTest::cancelledSelectionKeepsTheActiveFile() {
    QWidget window;
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, &window),
             StatusAfterSelection(m_active, 2));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), m_active);
    QVERIFY(m_desk->state.Portfolio.IsOpen());
    QCOMPARE(m_desk->state.RecordCount(), 2);
    // A window left disabled after the dialog would no longer take the user's input.
    QVERIFY(window.isEnabled());
}

void DataFileCommandsTest::selectionRefusesAFileWithoutTheMarker() {
    const QString old = Data(QStringLiteral("Old.dat"));
    // The second argument leaves the marker out; that is what makes the selection try the file as
    // an old one.
    QVERIFY(WriteAll(old, NumberedRecords(4, false)));
    m_desk->platform.ExpectOpenFile(SelectTitle, old);
    m_desk->platform.ExpectMessage(NotAnOldFileText, ConversionErrorTitle,
                                   MessageStyle::IconExclamation, MessageAnswer::OK);
    ExpectUnconvertible();
    // After the refusal the selection asks again. Cancelling here ends it and brings back the file
    // that was active before.
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());

    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(m_active, 2));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), m_active);
    QCOMPARE(m_desk->state.RecordCount(), 2);
    SettingsRecord record1;
    // The refused file must not have reached the settings either, or the next start would try to
    // open it.
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    QCOMPARE(record1.FilePath, m_active);
    // The attempt must leave the refused file byte for byte as it was.
    QCOMPARE(ReadAll(old), NumberedRecords(4, false));
    // The refusal comes before the conversion window is shown.
    QVERIFY(m_desk->platform.ModalWindows().isEmpty());
}

// The chosen file and the active file differ here: Old.dat is chosen, but the selection goes on
// with Old.wat, the converted file made beside it.
void DataFileCommandsTest::selectionConvertsAnOldFile() {
    const QString old = Data(QStringLiteral("Old.dat"));
    const QString converted = Data(QStringLiteral("Old.wat"));
    // Works on a copy, so the fixture stays as it is for the other tests.
    QVERIFY(QFile::copy(Fixture(QStringLiteral("Old136.dat")), old));
    m_desk->platform.ExpectOpenFile(SelectTitle, old);
    m_desk->platform.ExpectMessage(ConversionNoteText, QStringLiteral("Data Conversion Msg"),
                                   MessageStyle::IconInformation, MessageAnswer::OK);
    // Stands in for the user at the conversion window and ends it at once; the selection goes on
    // with the converted file although the result is 0.
    m_desk->platform.OnModal([](QDialog&) { return 0; });

    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(converted, 3));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("FConvertForm")});
    QCOMPARE(m_desk->state.ActiveDataFile(), converted);
    QCOMPARE(m_desk->state.Portfolio.Path(), converted);
    QCOMPARE(m_desk->state.RecordCount(), 3);
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    // The settings must name the converted file. With the old name the next start would open a
    // file in the old format again.
    QCOMPARE(record1.FilePath, converted);
    // The note promises that the original stays unaltered, so its bytes are compared with the
    // fixture.
    QCOMPARE(ReadAll(old), ReadAll(Fixture(QStringLiteral("Old136.dat"))));
    QCOMPARE(m_desk->platform.CurrentPointer(), Pointer::Normal);
}

void DataFileCommandsTest::failedConversionKeepsThePreviousFile() {
    // The last record's shares are no number: the conversion fails, and
    // neither Cancel nor the next start may find a half-converted file.
    QByteArray bytes = ReadAll(Fixture(QStringLiteral("Old82.dat")));
    // Skips four blocks of 82 bytes and 20 bytes more, so it writes at offset 4 * 82 + 20 = 348.
    // Four bytes replace four, which keeps the file's length and leaves the records before it
    // readable: the failure comes late, when part of the output may have been written.
    bytes.replace(4 * 82 + 20, 4, QByteArray("\xff\xff\xff\x7f", 4));
    const QString old = Data(QStringLiteral("Old.dat"));
    Data(QStringLiteral("Old.wat"));
    QVERIFY(WriteAll(old, bytes));
    m_desk->platform.ExpectOpenFile(SelectTitle, old);
    m_desk->platform.ExpectMessage(ConversionNoteText, QStringLiteral("Data Conversion Msg"),
                                   MessageStyle::IconInformation, MessageAnswer::OK);
    m_desk->platform.OnModal([](QDialog&) { return 0; });
    // The conversion was announced and its window shown before it failed, so this message comes
    // third. The selection then asks again and the empty path cancels it.
    ExpectUnconvertible();
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());

    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(m_active, 2));
    VERIFY_SCRIPT(*m_desk);
    // Two beeps are expected over the whole failed conversion.
    QCOMPARE(m_desk->platform.Beeps(), 2);
    QCOMPARE(m_desk->state.ActiveDataFile(), m_active);
    QCOMPARE(m_desk->state.RecordCount(), 2);
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    // The settings still name the previous file, so the next start does not look for the one that
    // was not finished.
    QCOMPARE(record1.FilePath, m_active);
    // The target must be gone. A part of a file left there would look like a data file in the
    // present format.
    QVERIFY(!QFile::exists(Data(QStringLiteral("Old.wat"))));
    QCOMPARE(ReadAll(old), bytes);
}

void DataFileCommandsTest::cancelNeverConvertsTheActiveFile() {
    // An old file that is active already (as start-up leaves one) is only
    // converted when it is chosen again.
    const QString old = Data(QStringLiteral("Old.dat"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("Old82.dat")), old));
    // Makes the old file active directly, without the selection and so without a conversion.
    m_desk->OpenActiveDataFile(old);
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());
    // Cancel goes back to the active file, which is still in the old format, so the user is told
    // that it cannot be used. Unlike after a refused choice, no second dialog follows.
    ExpectUnconvertible();

    // The status keeps the old file's name but counts no records, since none can be read from it
    // in this format.
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(old, 0));
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(m_desk->platform.ModalWindows().isEmpty());
    QCOMPARE(m_desk->state.ActiveDataFile(), old);
    QCOMPARE(m_desk->state.RecordCount(), 0);
    // Compared with the fixture to show that going back to the file wrote nothing into it.
    QCOMPARE(ReadAll(old), ReadAll(Fixture(QStringLiteral("Old82.dat"))));
}

void DataFileCommandsTest::activeFileThatCannotBeOpenedAgainIsReported() {
    // The unconvertible active file stays open, unusable, unless it has gone
    // meanwhile: then the user hears why it could not be opened again.
    const QString old = Data(QStringLiteral("Old.dat"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("Old82.dat")), old));
    m_desk->OpenActiveDataFile(old);
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());
    // The function given as the last argument runs while the message is up. That is the one moment
    // between the failed check of the file and the attempt to open it again.
    m_desk->platform.ExpectMessage(
        QStringLiteral("You can not use this file.  It could not be converted successfully.  "
                       "Select another data File."),
        QStringLiteral("File Conversion Error"), MessageStyle::IconExclamation, MessageAnswer::OK,
        [&] {
            // The file must go first, because a folder cannot be made under a name that is taken.
            // With a folder in its place the opening fails with "Is a directory".
            QVERIFY(QFile::remove(old));
            QVERIFY(QDir().mkpath(old));
        });
    // The path appears twice: once in the message's own sentence and once in front of the system's
    // reason.
    m_desk->platform.ExpectMessage(QStringLiteral("The data file\r\n") + old +
                                       QStringLiteral("\r\ncould not be opened.\r\n\r\n") + old +
                                       QStringLiteral(": Is a directory"),
                                   QStringLiteral("File Selection Error"),
                                   MessageStyle::IconExclamation, MessageAnswer::OK);

    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(old, 0));
    VERIFY_SCRIPT(*m_desk);
    // The name stays active although no file is open. Code that uses the state must therefore ask
    // Portfolio.IsOpen() and not rely on the name.
    QCOMPARE(m_desk->state.ActiveDataFile(), old);
    QCOMPARE(m_desk->state.RecordCount(), 0);
    QVERIFY(!m_desk->state.Portfolio.IsOpen());
}

void DataFileCommandsTest::selectionReportsAFileThatCannotBeCreated() {
    // The name passes the rule, but its folder does not exist, and the selection does not create
    // folders.
    const QString unreachable = Data(QStringLiteral("gone/New.wat"));
    m_desk->platform.ExpectOpenFile(SelectTitle, unreachable);
    m_desk->platform.ExpectMessage(QStringLiteral("The data file\r\n") + unreachable +
                                       QStringLiteral("\r\ncould not be opened.\r\n\r\n") +
                                       unreachable + QStringLiteral(": No such file or directory"),
                                   QStringLiteral("File Selection Error"),
                                   MessageStyle::IconExclamation, MessageAnswer::OK);
    // A file that cannot be opened leads back to the dialog, without a Retry question in between.
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(m_active, 2));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), m_active);
    // The previous file must be open again, not just named, after the failed attempt.
    QVERIFY(m_desk->state.Portfolio.IsOpen());
}

// The active file's lock moves with the selection; a file whose lock another
// copy holds (a window of another home, a command writing it) is refused as
// a file that cannot be opened, and the active file stays.
void DataFileCommandsTest::activeFileIsLockedAndAFileOpenElsewhereRefused() {
    const QString elsewhere =
        m_desk->WriteDataFile(QStringLiteral("Shared.wat"), NumberedInvestments(1));
    // Plays the other copy within this process: two DataFileLock objects exclude each other here
    // just as two programs would.
    DataFileLock otherCopy;
    QCOMPARE(otherCopy.Lock(elsewhere), InstanceLock::Held);
    m_desk->platform.ExpectOpenFile(SelectTitle, elsewhere);
    // The reason takes the place of a system error and does not repeat the path, which the
    // sentence above it has given already.
    m_desk->platform.ExpectMessage(
        QStringLiteral("The data file\r\n") + elsewhere +
            QStringLiteral("\r\ncould not be opened.\r\n\r\nThe file is open in another copy "
                           "of Tallyport (in its window with another home, or a command that "
                           "writes it)."),
        QStringLiteral("File Selection Error"), MessageStyle::IconExclamation, MessageAnswer::OK);
    m_desk->platform.ExpectOpenFile(SelectTitle, QString());
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(m_active, 2));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), m_active);
    QVERIFY(m_desk->state.Portfolio.IsOpen());
    // Asks for the lock from outside; a refusal is the proof that the program still holds it after
    // the failed selection.
    DataFileLock probe;
    QCOMPARE(probe.Lock(m_active), InstanceLock::HeldByOtherCopy);

    // Once the other copy lets go, the file can be chosen; the lock of the
    // file active before goes.
    otherCopy.Release();
    m_desk->platform.ExpectOpenFile(SelectTitle, elsewhere);
    QCOMPARE(SelectActiveDataFile(m_desk->state, m_desk->platform, nullptr),
             StatusAfterSelection(elsewhere, 1));
    VERIFY_SCRIPT(*m_desk);
    // The refused attempt leaves the probe without a lock, so the same object can go on to try the
    // previous file. Getting that one shows that the selection let go of it.
    QCOMPARE(probe.Lock(elsewhere), InstanceLock::HeldByOtherCopy);
    QCOMPARE(probe.Lock(m_active), InstanceLock::Held);
}

void DataFileCommandsTest::startUpRefusesAFileOpenElsewhere() {
    // Lets go of the file that init() opened, so that the other copy can take its lock.
    m_desk->state.Portfolio.Close();
    DataFileLock otherCopy;
    QCOMPARE(otherCopy.Lock(m_active), InstanceLock::Held);
    // Kept to show that a start without the lock writes nothing to the file.
    const QByteArray before = ReadAll(m_active);
    MainWindow window(m_desk->state, m_desk->platform);
    m_desk->ExpectMessage(
        DataFileNotOpenedMessage(m_active + QStringLiteral(": The file is open in another copy of "
                                                           "Tallyport (in its window with another "
                                                           "home, or a command that writes it).")),
        MessageAnswer::OK);
    // Loading succeeds even though the data file was refused: the user gets a message and a window
    // with no file open.
    QVERIFY(window.Load());
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(!m_desk->state.Portfolio.IsOpen());
    QCOMPARE(m_desk->state.RecordCount(), 0);
    QCOMPARE(ReadAll(m_active), before);

    // Free, it opens under the window's lock.
    otherCopy.Release();
    // A second window on the same state stands for the next start. It finds the path still in the
    // settings, as the refusal did not clear it.
    MainWindow next(m_desk->state, m_desk->platform);
    QVERIFY(next.Load());
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(m_desk->state.Portfolio.IsOpen());
    QCOMPARE(m_desk->state.RecordCount(), 2);
    // The window's opening must have taken the lock, so the other copy is now the one refused.
    QCOMPARE(otherCopy.Lock(m_active), InstanceLock::HeldByOtherCopy);
}

// Goes through the window instead of calling the command: a click on the panel must run the
// selection and put its returned text into the caption.
void DataFileCommandsTest::dataFileClickRunsTheSelection() {
    MainWindow window(m_desk->state, m_desk->platform);
    window.show();
    const QString fresh = Data(QStringLiteral("Fresh.Wat"));
    m_desk->platform.ExpectOpenFile(SelectTitle, fresh);
    // The panel is found by its object name, so that name is part of what the test relies on. The
    // click returns after the command has ended, since the scripted dialogs answer at once.
    QTest::mouseClick(window.findChild<CaptionPanel*>(QStringLiteral("DataFile")), Qt::LeftButton);
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(window.findChild<CaptionPanel*>(QStringLiteral("DataFile"))->caption(),
             StatusAfterSelection(fresh, 0));
    // The command disables its window while it works, so it must be usable again at the end.
    QVERIFY(window.isEnabled());
}

// Three folders are involved: the source stands in the data folder, the copy goes to the home, and
// the current directory must stay empty.
void DataFileCommandsTest::copyMakesATwinInTheHome() {
    const QString source = Data(QStringLiteral("Stocks.Wat"));
    QVERIFY(WriteAll(source, NumberedRecords(3)));
    const QString target = CopyFolder(QStringLiteral("Backup.wat"));
    // The answer has no extension; the copy adds ".wat" in small letters, whatever the case of the
    // source's own.
    ExpectCopyQuestions(source, QStringLiteral("Backup"));
    ExpectCopySucceeded(source, target);

    Copy();
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ReadAll(target), NumberedRecords(3));
    // Not beside the source, not in the shell's directory.
    QCOMPARE(m_desk->FilesIn(Folder::Data),
             (QStringList{QStringLiteral("Active.wat"), QStringLiteral("Stocks.Wat")}));
    QCOMPARE(m_desk->FilesIn(Folder::Current), QStringList());
    const OpenFileRequest request = m_desk->platform.LastOpenFileRequest();
    // One filter without *.Dat, where the selection offers two: a copy takes files in the present
    // format only.
    QCOMPARE(request.filters.size(), 1);
    QCOMPARE(request.filters.at(0).patterns, QStringLiteral("*.Wat;*.Xat"));
    QCOMPARE(request.defaultExtension, QStringLiteral("Wat"));
    QCOMPARE(request.initialDirectory, m_desk->Dir(Folder::Data));
}

// A copy must not read from the active file or write to it. Both refusals depend on which file a
// path leads to, not on how it is spelled.
void DataFileCommandsTest::copyRefusals() {
    // The active file, named through "./" and through a linked folder.
    const QString dataFolder = m_desk->Dir(Folder::Data);
    // A symbolic link to the folder gives the active file a second path with no part spelled like
    // the first.
    QVERIFY(QFile::link(dataFolder, Home() + QStringLiteral("/linked")));
    for (const QString& alias : {dataFolder + QStringLiteral("/./Active.wat"),
                                 Home() + QStringLiteral("/linked/Active.wat")}) {
        m_desk->platform.ExpectOpenFile(CopyTitle, alias);
        // The refusal comes right after the file is chosen, so no question for a target name is
        // expected, and the command ends with it.
        m_desk->platform.ExpectMessage(
            QStringLiteral("You can not copy the active data file.  You can copy "
                           "this file by first selecting another data file as "
                           "your active data file, and then copying this file."),
            CopyErrorTitle, MessageStyle::IconExclamation, MessageAnswer::OK);
        Copy();
        VERIFY_SCRIPT(*m_desk);
    }

    // Onto the active file, when it stands in the folder copies go to.
    const QString active = CopyFolder(QStringLiteral("Active.wat"));
    QVERIFY(WriteAll(active, NumberedRecords(2)));
    // Changes the active file to the one in the home. A target typed as "Active" becomes
    // Active.wat there.
    m_desk->OpenActiveDataFile(active);
    const QString source = Data(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteAll(source, NumberedRecords(5)));
    ExpectCopyQuestions(source, QStringLiteral("Active"));
    m_desk->platform.ExpectMessage(
        QStringLiteral("You can not copy over the active data file.  Select "
                       "another data file as your active data file, and "
                       "then copy over this file."),
        CopyErrorTitle, MessageStyle::IconExclamation, MessageAnswer::OK);
    Copy();
    VERIFY_SCRIPT(*m_desk);
    // Two records and not the five of the source: nothing was written before the refusal.
    QCOMPARE(ReadAll(active), NumberedRecords(2));

    // An empty answer ends the command.
    ExpectCopyQuestions(source, QString());
    Copy();
    VERIFY_SCRIPT(*m_desk);
}

void DataFileCommandsTest::copyRetryLoops() {
    // One text for both cases below, the file that is missing and the one with the wrong
    // extension.
    const QString invalid = QStringLiteral(
        "The File You have choosen does not exist or is not a valid Tallyport windows data file.  "
        "Please Try Again, or Cancel");
    const QString old = Data(QStringLiteral("Old.dat"));
    // Written with the marker, so its content would do; the .dat extension is what the copy
    // refuses.
    QVERIFY(WriteAll(old, NumberedRecords(1)));
    // A source in the folder copies go to, so its own name names it again.
    const QString source = CopyFolder(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteAll(source, NumberedRecords(1)));

    // A missing file, Retry; a .dat file, Cancel.
    m_desk->platform.ExpectOpenFile(CopyTitle, Data(QStringLiteral("Gone.wat")));
    m_desk->platform.ExpectMessage(invalid, CopyErrorTitle,
                                   MessageStyle::RetryCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Retry);
    // Retry opens the file dialog again, and Cancel after the second refusal ends the command
    // without asking for a name.
    m_desk->platform.ExpectOpenFile(CopyTitle, old);
    m_desk->platform.ExpectMessage(invalid, CopyErrorTitle,
                                   MessageStyle::RetryCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Cancel);
    Copy();
    VERIFY_SCRIPT(*m_desk);

    // The same name again: OK asks for another file, Cancel ends.
    const QString same = QStringLiteral("The Target file is the same as the source file name.  "
                                        "Please Try again");
    // Both answers lead to the source itself: "./Stocks" gets its extension and its folder, and
    // "Stocks.wat" is taken without a second extension. Comparing the typed text with the source's
    // path would miss both.
    ExpectCopyQuestions(source, QStringLiteral("./Stocks"));
    m_desk->platform.ExpectMessage(
        same, CopyBoxTitle, MessageStyle::OKCancel | MessageStyle::IconQuestion, MessageAnswer::OK);
    // OK starts over with the file dialog, not just with the name, so both questions are expected
    // again.
    ExpectCopyQuestions(source, QStringLiteral("Stocks.wat"));
    m_desk->platform.ExpectMessage(same, CopyBoxTitle,
                                   MessageStyle::OKCancel | MessageStyle::IconQuestion,
                                   MessageAnswer::Cancel);
    Copy();
    VERIFY_SCRIPT(*m_desk);
}

// A copy Select would refuse is never made: the default ".Wat" alone would
// be a hidden file with no name. A blank is a character like any other.
void DataFileCommandsTest::copyTargetFollowsTheNameRule() {
    const QString source = Data(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteAll(source, NumberedRecords(2)));
    // Builds the refusal round the reason; the reasons are the same sentences the selection uses
    // for its own names.
    const auto refusal = [](const QString& reason) {
        return QStringLiteral("The target file name is not valid.  ") + reason +
               QStringLiteral("\r\n\r\nClick on 'OK' to try again or 'Cancel' to abort the copy.");
    };
    // The answer is the text the question offers, as when the user just presses OK. The extension
    // is there already, so nothing is added and no name stands in front of it.
    ExpectCopyQuestions(source, QStringLiteral(".Wat"));
    m_desk->platform.ExpectMessage(
        refusal(QStringLiteral("The data file needs a name in front of its extension.")),
        CopyErrorTitle, MessageStyle::OKCancel | MessageStyle::IconExclamation, MessageAnswer::OK);
    const QString copy = QDir(Home()).filePath(QStringLiteral("my copy.wat"));
    // OK after the refusal asks for the file again as well as for the name. The blank inside the
    // name is kept.
    ExpectCopyQuestions(source, QStringLiteral("my copy"));
    ExpectCopySucceeded(source, copy);
    Copy();
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ReadAll(copy), NumberedRecords(2));
}

// The target starts with one record and the source has three, so the count tells which content the
// file holds after each answer.
void DataFileCommandsTest::copyOverAnExistingFile() {
    const QString source = Data(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteAll(source, NumberedRecords(3)));
    const QString target = CopyFolder(QStringLiteral("Backup.wat"));
    QVERIFY(WriteAll(target, NumberedRecords(1)));
    const QString question = QStringLiteral("The Target file:\r\n") + target +
                             QStringLiteral("\r\nalready exists.\r\n\r\nDo you want to copy\r\n") +
                             source + QStringLiteral("\r\nover this file?");

    ExpectCopyQuestions(source, QStringLiteral("Backup"));
    // No ends the command: neither another question nor a success message is expected, and the
    // target stays as it was.
    m_desk->platform.ExpectMessage(question, CopyBoxTitle,
                                   MessageStyle::YesNo | MessageStyle::IconQuestion,
                                   MessageAnswer::No);
    Copy();
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ReadAll(target), NumberedRecords(1));

    ExpectCopyQuestions(source, QStringLiteral("Backup"));
    m_desk->platform.ExpectMessage(question, CopyBoxTitle,
                                   MessageStyle::YesNo | MessageStyle::IconQuestion,
                                   MessageAnswer::Yes);
    // After Yes the copy reports success like any other, and the target holds the source's bytes
    // alone, with nothing of its former content.
    ExpectCopySucceeded(source, target);
    Copy();
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ReadAll(target), NumberedRecords(3));
}

void DataFileCommandsTest::copyFailureOffersRetry() {
    const QString source = Data(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteAll(source, NumberedRecords(3)));
    // A folder that does not exist cannot take the copy.
    const QString target = CopyFolder(QStringLiteral("nowhere/Backup.wat"));
    ExpectCopyQuestions(source, QStringLiteral("nowhere/Backup"));
    m_desk->platform.ExpectMessage(
        QStringLiteral("The Requested Copy of:\r\n") + source + QStringLiteral("\r\nto:\r\n") +
            target +
            QStringLiteral("\r\nWas NOT Successful.\r\n\r\nThis is likely "
                           "due to an invalid file\r\nname, or lack of disk "
                           "space."),
        QStringLiteral("Tallyport File Copy Error!"),
        MessageStyle::OKCancel | MessageStyle::IconExclamation, MessageAnswer::OK);
    // OK on the failure goes back to the file dialog; the empty path then ends the command.
    m_desk->platform.ExpectOpenFile(CopyTitle, QString());
    Copy();
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(!QFile::exists(target));
}

// Runs the same deletion twice, first with Cancel and then with OK, so the file's survival and its
// removal depend on the answer alone.
void DataFileCommandsTest::deleteAfterConfirmation() {
    // A file in the old format may be deleted, though it cannot be copied. The mixed case of the
    // extension is accepted here too.
    const QString doomed = Data(QStringLiteral("Old.Dat"));
    QVERIFY(WriteAll(doomed, NumberedRecords(1, false)));
    const QString confirmation =
        QStringLiteral("Click 'OK' to confirm deletion of the file:\r\n\r\n") + doomed +
        QStringLiteral("\r\n\r\nOr click on 'CANCEL' to abort.");

    m_desk->platform.ExpectOpenFile(DeleteTitle, doomed);
    m_desk->platform.ExpectMessage(confirmation, QStringLiteral("Delete Data File"),
                                   MessageStyle::OKCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Cancel);
    DeleteDataFile(m_desk->state, m_desk->platform, nullptr);
    VERIFY_SCRIPT(*m_desk);
    // Cancel ends the command at once, with no second file dialog.
    QVERIFY(QFile::exists(doomed));

    m_desk->platform.ExpectOpenFile(DeleteTitle, doomed);
    m_desk->platform.ExpectMessage(confirmation, QStringLiteral("Delete Data File"),
                                   MessageStyle::OKCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::OK);
    DeleteDataFile(m_desk->state, m_desk->platform, nullptr);
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(!QFile::exists(doomed));
    const OpenFileRequest request = m_desk->platform.LastOpenFileRequest();
    // Two filters as in the selection, since files with the .dat extension can be deleted too.
    QCOMPARE(request.filters.size(), 2);
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(request.initialDirectory, m_desk->Dir(Folder::Data));
}

// Deleting the active file would take it away from under the open portfolio, so the check must see
// through each spelling of its path.
void DataFileCommandsTest::deleteRefusals() {
    // The active file however it is named: with a blank, through "./", through
    // a linked folder, through a second link to the file.
    QVERIFY(QFile::link(m_desk->Dir(Folder::Data), Home() + QStringLiteral("/linked")));
    // This link has a name of its own, so a comparison of file names would not find it; the path
    // has to be followed to the file.
    QVERIFY(QFile::link(m_active, Home() + QStringLiteral("/alias.wat")));
    for (const QString& alias :
         {QLatin1Char(' ') + m_active, m_desk->Dir(Folder::Data) + QStringLiteral("/./Active.wat"),
          Home() + QStringLiteral("/linked/Active.wat"), Home() + QStringLiteral("/alias.wat")}) {
        m_desk->platform.ExpectOpenFile(DeleteTitle, alias);
        // The refusal ends the command: no confirmation is asked and no other file is offered.
        m_desk->platform.ExpectMessage(
            QStringLiteral("You can not delete the active data file.  Select "
                           "another data file as your active file, and then "
                           "delete this file."),
            DeleteErrorTitle, MessageStyle::IconExclamation, MessageAnswer::OK);
        DeleteDataFile(m_desk->state, m_desk->platform, nullptr);
        VERIFY_SCRIPT(*m_desk);
        // Checked inside the loop, so a deletion is noticed at the alias that caused it.
        QVERIFY(QFile::exists(m_active));
    }

    // The file exists and can be deleted as far as the system is concerned; it is the extension
    // that protects it.
    const QString notes = Data(QStringLiteral("notes.txt"));
    QVERIFY(WriteAll(notes, "keep me"));
    const QString invalid = QStringLiteral("The File You have choosen does not exist or is not a "
                                           "Tallyport data file.\r\n\r\nPlease Try Again, or "
                                           "Cancel");
    m_desk->platform.ExpectOpenFile(DeleteTitle, notes);
    m_desk->platform.ExpectMessage(invalid, DeleteErrorTitle,
                                   MessageStyle::RetryCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Retry);
    // Retry asks for another file. A name with a good extension but no file behind it gets the
    // same message, and Cancel then ends the command.
    m_desk->platform.ExpectOpenFile(DeleteTitle, Data(QStringLiteral("Gone.wat")));
    m_desk->platform.ExpectMessage(invalid, DeleteErrorTitle,
                                   MessageStyle::RetryCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Cancel);
    DeleteDataFile(m_desk->state, m_desk->platform, nullptr);
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(QFile::exists(notes));
}

// Starts a full QApplication, which the tests need because they create widgets and the main
// window.
QTEST_MAIN(DataFileCommandsTest)
#include "test_data_file_commands.moc"
