// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <utility>

#include "app/batch_quotes.h"
#include "app/exit_form.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "desk.h"
#include "displays/investment_grid_figures.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "records/data_file_change.h"
#include "records/edit_investment_figures.h"
#include "records/investment_file.h"
#include "utilities/notepad_figures.h"
#include "widgets/button_3d.h"
#include "widgets/caption_panel.h"
#include "widgets/masked_entry_field.h"
#include "widgets/spreadsheet_grid.h"
#include "widgets/twips.h"
#include "window_driving.h"

namespace {

// Drives the main window as a user would, from the start of the program to its end, on a scripted
// platform that stands in for the clock, the message boxes, the printer and the session. Each test
// gets a fresh Desk from init. Most then build a window with MainWindowWith or StartProgram, queue
// the messages and dialog handlers they expect, trigger a menu command by name, and check the
// windows opened, the files and the program state. Expectations have to be queued before the
// command, because a modal dialog runs inside it.
const QString DataFileErrorTitle = QStringLiteral("Tallyport  Data File Error");
const QString NoRecordsText = QStringLiteral(
    "No records exist in the currently selected data file.  Either select another data file "
    "(using the Menu Selections, Utility, File, Select) or use the Add Record Function.");
// The graphs answer with this text. They need two records, so a file with one is refused just like
// an empty one.
const QString TwoRecordsText = QStringLiteral(
    "An Insufficient number of records exist in the currently selected data file.  Either "
    "select another data file (using the Menu Selections, Utility, File, Select) or use the Add "
    "Record Function to add at least two records.");
// Comes up when an empty file is loaded, not when a command runs. The commands refuse an empty
// file with the texts above.
const QString NoDataText = QStringLiteral(
    "Your Current Data File contains no Data.  You may want to select a different data file.");
const QString NoDataTitle = QStringLiteral("Tallyport - Data File Information");
// Many expected texts are worked out from this moment: 90 seconds later the clock line reads 10:31
// am, and three hours later the settings read 1:30 pm.
const QDateTime StartMoment(QDate(1994, 3, 15), QTime(10, 30));
// The second button of a Yes and No question is No, so pressing Enter without reading does not
// print on a printer that reported a fault.
const int PrinterQuestionStyle =
    MessageStyle::YesNo | MessageStyle::IconQuestion | MessageStyle::DefaultButton2;

// Looks the action up by object name among all descendants of the window. A name that is not found
// fails the test and returns before the null pointer is used, but that return leaves only this
// helper: the calling test runs on.
void Trigger(QWidget& window, const char* name) {
    QAction* action = window.findChild<QAction*>(QLatin1String(name));
    QVERIFY2(action, name);
    action->trigger();
}

// Settings whose record 1 names the given data file and whose record 2 has
// the given colour.
void WriteSettings(const QString& home, const QString& dataFile, qint32 colour,
                   const QDateTime& lastActive) {
    // Both records start from the defaults, so the caller decides just the data file, the colour
    // and the last active time. Record 1 has to come first in the file, since the records are
    // later read by their number.
    SettingsRecord record1 = DefaultSettingsRecord(IndexPrintRecord, home, lastActive);
    record1.FilePath = dataFile;
    SettingsRecord record2 = DefaultSettingsRecord(DetailPrintRecord, home, lastActive);
    record2.ScreenColour = colour;
    QVERIFY(WriteAll(SettingsFilePath(home),
                     EncodeSettingsRecord(record1) + EncodeSettingsRecord(record2)));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartCreatesSettingsAndSample();
    void splashShowsBeforeTheSettingsAreWritten_data();
    void splashShowsBeforeTheSettingsAreWritten();
    void splashSecondCountsFromItsShowing();
    void startFinishesAnInterruptedImport();
    void startUpOpensTheActiveFile_data();
    void startUpOpensTheActiveFile();
    void fileFromTheCommandLineForThisStart_data();
    void fileFromTheCommandLineForThisStart();
    void secondCopyEndsWithoutTouchingSettings_data();
    void secondCopyEndsWithoutTouchingSettings();
    void menuTree_data();
    void menuTree();
    void menusFollowTheCommandTable();
    void recordGuards_data();
    void recordGuards();
    void commandsRunFromKeysAndTheMenuBar();
    void printerGuard();
    void printCommandsOpenTheirReport_data();
    void printCommandsOpenTheirReport();
    void symbolsGuard();
    void sortAsksAbove200Records();
    void sortOpensItsWindow_data();
    void sortOpensItsWindow();
    void releaseNotesMustExist();
    void investmentDetailsOpensTheRecord();
    void recordCommandsChooseTheirRecord_data();
    void recordCommandsChooseTheirRecord();
    void oneNotepadAtATime();
    void addDataRecountsWhenItCloses();
    void resizeHidesAndCentresTheFace();
    void longDataFileLineShowsWhole();
    void clockLineAfterTheStart();
    void aboutBoxRefreshesLastActive();
    void farewellRestartAndExit();
    void exitWindowsAsksTheSession();
    void fixedSizeWindowsOfferNoMaximise();
    void helpCommands();
    void gridCommandsOpenTheirWindows();
    void recordViewsShowTheRecordsAnewWhenTheyChange_data();
    void recordViewsShowTheRecordsAnewWhenTheyChange();
    void openGridKeepsItsPlaceThroughAnEditAndACopy();
    void activationReadsAFileChangedOutside();
    void quitClosesTheSummaryFirst();
    void endingAsksToSaveTheNotepad_data();
    void endingAsksToSaveTheNotepad();

private:
    // Owns the state and the platform that the windows refer to. A test holds its window in a
    // local variable, which is destroyed when the test function returns, so the window is gone
    // before cleanup resets the desk. A window kept in a member would break that order.
    std::unique_ptr<Desk> m_desk;

    QString Home() const { return m_desk->Dir(Folder::Home); }
    // A main window on a data file of count records, loaded without messages.
    std::unique_ptr<MainWindow> MainWindowWith(int count);
};

// Runs before each test function and again before each row of its table, so no state, file or
// queued message is carried from one to the next.
void MainWindowTest::init() {
    m_desk = std::make_unique<Desk>(StartMoment);
}

void MainWindowTest::cleanup() {
    m_desk.reset();
}

// Sets the data file in the state directly and calls Load, so it goes through neither a settings
// file nor the splash. With 0 records the message about the empty file comes up during Load and is
// queued here, so a test that asks for 0 records must not expect it again.
std::unique_ptr<MainWindow> MainWindowTest::MainWindowWith(int count) {
    const QString data =
        m_desk->WriteDataFile(QStringLiteral("Stocks.wat"), NumberedInvestments(count));
    m_desk->state.Settings.FilePath = data;
    if (count == 0)
        m_desk->platform.ExpectMessage(NoDataText, NoDataTitle, MessageStyle::IconInformation,
                                       MessageAnswer::OK);
    auto window = std::make_unique<MainWindow>(m_desk->state, m_desk->platform);
    window->Load();
    return window;
}

// An import of the command line killed between its two saves left its
// journal, and a killed one its copies: the start finishes the update
// (the database's prices into the data file it names) and clears both.
void MainWindowTest::startFinishesAnInterruptedImport() {
    // The data file holds an IBM investment, and the database below has IBM at 45.5 with the date
    // 1994-03-14. That is how things stand after the first of the two saves.
    const QString data =
        m_desk->WriteDataFile(QStringLiteral("Stocks.wat"),
                              {SymbolHolding(QStringLiteral("Big Blue"), QStringLiteral("IBM"))});
    WriteSettings(Home(), data, -2, QDateTime(QDate(1994, 3, 1), QTime(9, 0)));
    SymbolRecord ibm = NewSymbolRecord(QStringLiteral("IBM"));
    ibm.CurrentPrice = Money::fromReal(45.5);
    ibm.PriceYear = 1994;
    ibm.PriceMonth = 3;
    ibm.PriceDay = 14;
    QVERIFY(WriteAll(SymbolDatabasePath(Home()), EncodeSymbolRecord(ibm)));
    // The journal is one line of UTF-8 text that names the data file still to be brought up to
    // date.
    QVERIFY(WriteAll(ImportJournalPath(Home()), (data + u'\n').toUtf8()));
    // The folder of copies that a killed import leaves in the home. It gets a file inside, so
    // clearing it has to remove the contents as well as the folder.
    const QString killed = Home() + QStringLiteral("/.tpimport-999999999-AbC123");
    QVERIFY(QDir().mkdir(killed));
    QVERIFY(WriteAll(killed + QStringLiteral("/data.wat"), ReadAll(data)));

    std::unique_ptr<MainWindow> window =
        StartProgram(m_desk->state, m_desk->platform, InstanceLock::Held);
    QVERIFY(window);
    VERIFY_SCRIPT(*m_desk);
    // Decoded from the bytes on the disk rather than read through the open file, which shows that
    // the finished update was saved. The first record is the first Length bytes of the file.
    const InvestmentRecord first =
        DecodeInvestmentRecord(ReadAll(data).left(InvestmentRecord::Length));
    QCOMPARE(first.CurrentPrice, Money::fromReal(45.5));
    QCOMPARE(QDate(first.PriceYear, first.PriceMonth, first.PriceDay), QDate(1994, 3, 14));
    QVERIFY(!QFile::exists(ImportJournalPath(Home())));
    QVERIFY(!QFile::exists(killed));
    QCOMPARE(m_desk->state.RecordCount(), 1);
}

// The splash needs only what the settings hold; this start's time goes into
// them once the splash is on the screen, so no disk write delays it.
void MainWindowTest::splashShowsBeforeTheSettingsAreWritten_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("settings of an earlier start") << true;
    // In this row no settings file exists, so Stocks.wat is named nowhere. The start opens its own
    // empty sample file instead, which is why the message about no data is queued.
    QTest::newRow("first start") << false;
}
void MainWindowTest::splashShowsBeforeTheSettingsAreWritten() {
    QFETCH(bool, existing);
    const QString data =
        m_desk->WriteDataFile(QStringLiteral("Stocks.wat"), NumberedInvestments(2, true));
    if (existing)
        WriteSettings(Home(), data, 0x00336699, QDateTime(QDate(1990, 3, 15), QTime(7, 45)));
    else
        m_desk->platform.ExpectMessage(NoDataText, NoDataTitle, MessageStyle::IconInformation,
                                       MessageAnswer::OK);
    // On a first start there is no file to read yet. The later comparison then shows that none had
    // been written when the splash came up.
    const QByteArray before = ReadAll(SettingsFilePath(Home()));
    bool seen = false;
    bool splashShown = false;
    QByteArray atSplash;
    // The platform calls this handler when the program lets events be processed. Only the first
    // call is recorded, while the splash is up and the rest of the start is still to come.
    m_desk->platform.OnProcessEvents([&] {
        if (seen)
            return;
        seen = true;
        const auto shown = m_desk->platform.ModelessWindows();
        // The list must hold the splash alone. The main window is shown later and would appear
        // here as a second name.
        splashShown = shown == QStringList{QStringLiteral("WelcomeBox")};
        atSplash = ReadAll(SettingsFilePath(Home()));
    });

    std::unique_ptr<MainWindow> window =
        StartProgram(m_desk->state, m_desk->platform, InstanceLock::Held);
    QVERIFY(window);
    VERIFY_SCRIPT(*m_desk);
    // Without this check, a start that did not process events at all could pass on a first start,
    // because an unset atSplash equals the contents of a file that does not exist.
    QVERIFY(seen && splashShown);
    QCOMPARE(atSplash, before);
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    QCOMPARE(record1.LastActive, QStringLiteral("Mar 15, 94 at 10:30 am"));
    QCOMPARE(m_desk->state.Settings.LastActive, record1.LastActive);
    // The earlier time has to be taken out of the settings before this start's time replaces it
    // there. A first start has no earlier time, so the text stays empty.
    QCOMPARE(m_desk->state.PreviousActive,
             existing ? QStringLiteral("Mar 15, 90 at 7:45 am") : QString());
}

// The splash stays one second from its showing: the time its paint and the
// start's work take while it shows is part of that second, not added to it.
void MainWindowTest::splashSecondCountsFromItsShowing() {
    const QString data =
        m_desk->WriteDataFile(QStringLiteral("Stocks.wat"), NumberedInvestments(2, true));
    WriteSettings(Home(), data, 0x00336699, QDateTime(QDate(1990, 3, 15), QTime(7, 45)));
    bool first = true;
    m_desk->platform.OnProcessEvents([&] {
        // exchange returns true once and false from then on, so a quarter of a second passes at
        // the first processing of events only, as if painting the splash had taken that long.
        if (std::exchange(first, false))
            m_desk->platform.Advance(0.25);
    });
    std::unique_ptr<MainWindow> window =
        StartProgram(m_desk->state, m_desk->platform, InstanceLock::Held);
    QVERIFY(window);
    VERIFY_SCRIPT(*m_desk);
    // Of the one second, 0.25 has gone by, so 1 - 0.25 = 0.75 is left to wait. The start time
    // checked next is one second after the desk's first moment; adding a full wait to the paint
    // would give 1.25.
    QCOMPARE(m_desk->platform.SecondsWaited(), 0.75);
    QCOMPARE(m_desk->state.StartTime, StartMoment.addSecs(1));
}

void MainWindowTest::firstStartCreatesSettingsAndSample() {
    const QString sample = m_desk->Path(Folder::Home, QStringLiteral("Sample.Wat"));
    m_desk->platform.ExpectMessage(NoDataText, NoDataTitle, MessageStyle::IconInformation,
                                   MessageAnswer::OK);

    std::unique_ptr<MainWindow> window =
        StartProgram(m_desk->state, m_desk->platform, InstanceLock::Held);
    QVERIFY(window);
    VERIFY_SCRIPT(*m_desk);

    QCOMPARE(ReadAll(SettingsFilePath(Home())).size(), 504);
    QVERIFY(QFile::exists(sample));
    QCOMPARE(m_desk->state.ActiveDataFile(), sample);
    QCOMPARE(m_desk->state.RecordCount(), 0);
    // The status line puts its own text in place of a count when the file is empty; it does not
    // say 0 records.
    QCOMPARE(Text(*window, QStringLiteral("DataFile")),
             QStringLiteral(" Active Data File: ") + sample +
                 QStringLiteral("  No Data Exists In This File"));
    // The first start tells of no previous one: the splash line is empty and
    // the main window shows the time now.
    QCOMPARE(m_desk->state.PreviousActive, QString());
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ShowTime"))->text(),
             QStringLiteral("It is 10:30 am on March 15, 1994"));
    // The one second of the splash is over before the start time is taken, so it does not count as
    // time the program was active.
    QCOMPARE(m_desk->state.StartTime, StartMoment.addSecs(1));

    // The platform lists modeless windows in the order they are shown, so this fixes that the
    // splash comes before the main window.
    QCOMPARE(m_desk->platform.ModelessWindows(),
             (QStringList{QStringLiteral("WelcomeBox"), QStringLiteral("TYMainForm")}));
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_desk->platform.SecondsWaited(), 1.0);
    QCOMPARE(m_desk->platform.CurrentPointer(), Pointer::Normal);
    QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(0, 255, 255));
    const auto splash = QApplication::topLevelWidgets();
    // The splash is looked up by its object name among the top-level widgets. If it has been
    // destroyed there is nothing to check; if it still exists, it must be hidden and its line
    // about the previous start must be empty.
    for (QWidget* widget : splash) {
        if (widget->objectName() == QLatin1String("WelcomeBox")) {
            QVERIFY(!widget->isVisible());
            QCOMPARE(widget->findChild<QLabel*>(QStringLiteral("RegTo(2)"))->text(), QString());
        }
    }
}

void MainWindowTest::startUpOpensTheActiveFile_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<QString>("statusTail");

    // Two spaces stand before the number, and the word records is used for 1 as well. Both are
    // part of the status text and are compared exactly.
    QTest::newRow("one record") << 1 << true << QString() << QString() << MessageStyle::OK << 1
                                << QStringLiteral(" with  1 records");
    QTest::newRow("empty file") << 0 << true << NoDataText << NoDataTitle
                                << MessageStyle::IconInformation << 0
                                << QStringLiteral("  No Data Exists In This File");
    // The records cannot be used, so the state counts 0 of them, while the status line still tells
    // of the 3 that are in the file.
    QTest::newRow("no format marker")
        << 3 << false
        << QStringLiteral("A file conversion error has occoured.  Please select a new "
                          "investment data file.")
        << QStringLiteral("File Conversion Error") << MessageStyle::IconStop << 0
        << QStringLiteral(" with  3 records");
}

void MainWindowTest::startUpOpensTheActiveFile() {
    QFETCH(int, records);
    QFETCH(bool, marked);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(int, recordCount);
    QFETCH(QString, statusTail);

    const QString data =
        m_desk->WriteDataFile(QStringLiteral("Stocks.wat"), NumberedInvestments(records, marked));
    // Started before on the same day of another year, with a fixed colour.
    WriteSettings(Home(), data, 0x00336699, QDateTime(QDate(1990, 3, 15), QTime(7, 45)));
    // A row without a message queues nothing, so a file that opens as it should has to do so
    // without a message box.
    if (!message.isEmpty())
        m_desk->platform.ExpectMessage(message, title, style, MessageAnswer::OK);

    std::unique_ptr<MainWindow> window =
        StartProgram(m_desk->state, m_desk->platform, InstanceLock::Held);
    QVERIFY(window);
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.ActiveDataFile(), data);
    QCOMPARE(m_desk->state.RecordCount(), recordCount);
    QCOMPARE(Text(*window, QStringLiteral("DataFile")),
             QStringLiteral(" Active Data File: ") + data + statusTail);
    QCOMPARE(m_desk->state.PreviousActive, QStringLiteral("Mar 15, 90 at 7:45 am"));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ShowTime"))->text(),
             QStringLiteral("Active earlier today at  7:45 am"));
    // The colour is stored with red in the lowest byte: 0x00336699 gives red 0x99, green 0x66 and
    // blue 0x33. Reading it in the usual RGB order would swap red and blue.
    QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));

    // Record 1 now holds this start, nothing else of it changed.
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    QCOMPARE(record1.LastActive, QStringLiteral("Mar 15, 94 at 10:30 am"));
    QCOMPARE(record1.FilePath, data);
    // The copy in the state has to equal the record on the disk; if they differed, a later save of
    // the state would write back something else.
    QCOMPARE(m_desk->state.Settings, record1);
}

// "tallyport FILE": the file is this start's active data file once it passes
// the checks of Select File; the settings go on remembering the usual one.
void MainWindowTest::fileFromTheCommandLineForThisStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a data file") << QStringLiteral("Given.wat") << 2 << true << QString();
    // A count of -1 tells the test not to write the file at all.
    QTest::newRow("missing") << QStringLiteral("Gone.wat") << -1 << true
                             << QStringLiteral("The file does not exist.");
    QTest::newRow("not converted")
        << QStringLiteral("Old.wat") << 2 << false
        << QStringLiteral(
               "Its records are not in the current format, and it could not be converted.");
    QTest::newRow("not a data file's name")
        << QStringLiteral("Notes.txt") << 2 << true
        << QStringLiteral("The data file must end in either .dat, .wat, or .xat.");
}

void MainWindowTest::fileFromTheCommandLineForThisStart() {
    QFETCH(QString, name);
    QFETCH(int, records);
    QFETCH(bool, marked);
    QFETCH(QString, refusal);
    // The usual file has one record and the given one has two, so the record counts alone tell
    // which of them was opened.
    const QString usual =
        m_desk->WriteDataFile(QStringLiteral("Stocks.wat"), NumberedInvestments(1));
    WriteSettings(Home(), usual, -2, QDateTime(QDate(1994, 3, 1), QTime(9, 0)));
    const QString given = m_desk->Path(Folder::Data, name);
    if (records >= 0)
        QVERIFY(WriteAll(given, NumberedRecords(records, marked)));
    const QByteArray givenBefore = records >= 0 ? ReadAll(given) : QByteArray();
    if (!refusal.isEmpty())
        m_desk->platform.ExpectMessage(QStringLiteral("The data file\r\n") + given +
                                           QStringLiteral("\r\ngiven to Tallyport can not be "
                                                          "used.  ") +
                                           refusal +
                                           QStringLiteral("\r\n\r\nTallyport opens its usual "
                                                          "data file instead."),
                                       QStringLiteral("File Selection Error"),
                                       MessageStyle::IconExclamation, MessageAnswer::OK);

    std::unique_ptr<MainWindow> window =
        StartProgram(m_desk->state, m_desk->platform, InstanceLock::Held, QString(), given);
    QVERIFY(window);
    VERIFY_SCRIPT(*m_desk);
    const QString active = refusal.isEmpty() ? given : usual;
    QCOMPARE(m_desk->state.ActiveDataFile(), active);
    // The state names the file in use even when it came from the command line, while the settings
    // on the disk keep the usual one. Code that writes the state's settings to the disk has to
    // respect this difference.
    QCOMPARE(m_desk->state.Settings.FilePath, active);
    QCOMPARE(m_desk->state.RecordCount(), refusal.isEmpty() ? records : 1);
    QCOMPARE(Text(*window, QStringLiteral("DataFile")),
             QStringLiteral(" Active Data File: ") + active +
                 (refusal.isEmpty() ? QStringLiteral(" with  2 records")
                                    : QStringLiteral(" with  1 records")));
    // The next start opens the usual file again; a refused file is left as
    // it was, and a missing one is not created.
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    QCOMPARE(record1.FilePath, usual);
    QCOMPARE(QFileInfo::exists(given), records >= 0);
    if (records >= 0)
        QCOMPARE(ReadAll(given), givenBefore);
}

void MainWindowTest::secondCopyEndsWithoutTouchingSettings_data() {
    QTest::addColumn<InstanceLock>("lock");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    QTest::newRow("another copy runs")
        << InstanceLock::HeldByOtherCopy
        << QStringLiteral("Tallyport for Windows is already running!")
        << MessageStyle::IconExclamation;
    // A home that cannot take the lock is not mistaken for another copy.
    QTest::newRow("lock not writable")
        << InstanceLock::NotWritable
        << QStringLiteral("Tallyport cannot start, because it cannot create the lock file that "
                          "keeps a second copy from working on the same files.\r\n\r\nTallyport "
                          "may not write in the folder /home/ann.")
        << MessageStyle::IconStop;
}

void MainWindowTest::secondCopyEndsWithoutTouchingSettings() {
    QFETCH(InstanceLock, lock);
    QFETCH(QString, message);
    QFETCH(int, style);
    // The data file named here is not created. The start has to end before it looks for that file,
    // so no message about it is queued.
    WriteSettings(Home(), m_desk->Path(Folder::Data, QStringLiteral("Stocks.wat")), -2,
                  QDateTime(QDate(1993, 6, 17), QTime(19, 45)));
    const QByteArray before = ReadAll(SettingsFilePath(Home()));
    m_desk->platform.ExpectMessage(message, QStringLiteral("Tallyport"), style, MessageAnswer::OK);

    // StartProgram gets the reason about the folder in both rows, but only the message for the
    // lock that is not writable contains it. A null result tells the caller that there is no
    // program to run.
    QVERIFY(!StartProgram(m_desk->state, m_desk->platform, lock,
                          QStringLiteral("Tallyport may not write in the folder /home/ann.")));
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ReadAll(SettingsFilePath(Home())), before);
    QVERIFY(m_desk->platform.OpenedWindows().isEmpty());
    QVERIFY(!QFile::exists(m_desk->Path(Folder::Home, QStringLiteral("Sample.Wat"))));
}

void MainWindowTest::menuTree_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");

    // The second argument is the object name of the menu that holds the entry, and an empty one
    // stands for the menu bar itself. Captions include the marks for Qt's mnemonics; a double
    // ampersand in them shows as a single one.
    const auto row = [](const char* name, const char* menu, const char* caption, const char* key) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(menu)
                            << QString::fromLatin1(caption) << QString::fromLatin1(key);
    };
    row("DisplayIndex", "DisplayMenu", "&Index of Investments", "F2");
    row("DisplaySingle", "DisplayMenu", "Investment &Details", "F3");
    row("AnalyzeMenu", "DisplayMenu", "&Analyze Invest/Profit/Current", "F4");
    row("AddData", "", "&Add Data", "F5");
    row("EditItem", "", "&Edit Data", "F6");
    row("GraphProfit", "GraphMenu", "&Profit in $", "Shift+F1");
    row("GraphPercent", "GraphMenu", "P&ercent Profit", "Shift+F2");
    row("GraphCurrent", "GraphMenu", "&Current Investments", "Shift+F3");
    row("GraphFees", "GraphMenu", "&Fees Paid (Buy && Sell)", "Shift+F4");
    row("GraphSummary", "GraphMenu", "&Summary (Cummulative)", "Shift+F5");
    row("PrintIndex", "PrintMenu", "&Index Of Investments", "Ctrl+F2");
    row("PrintAnalyze", "PrintMenu", "&Analyze History/Profit/Current", "Ctrl+F3");
    row("PrintSingle", "PrintMenu", "Investment &Details", "Ctrl+F4");
    row("PrintSingleDetail", "PrintMenu", "&Single Investment Details", "Ctrl+F5");
    row("PrintGains", "PrintMenu", "&Realised Gains for a Tax Year", "Ctrl+F6");
    row("CurrentUpdate", "CurrentMenu", "&Update Current Price Data", "Shift+F6");
    row("CurrentDefine", "CurrentMenu", "&Define Investment Symbols", "Shift+F7");
    row("CurSumWithYTD", "CurrentSummary", "With &YTD Sales", "Shift+F8");
    row("CurSumWithoutYTD", "CurrentSummary", "&Current Only", "Shift+F9");
    row("CurrentImport", "CurrentMenu", "&Import Prices (External File)", "Shift+F12");
    row("UFNewFile", "UtilityFile", "&Select File", "F7");
    row("UFDelete", "UtilityFile", "&Delete File", "Ctrl+D");
    row("UFCopyFile", "UtilityFile", "&Copy File", "Ctrl+C");
    row("FNSort", "UtilityFile", "S&ort Active File", "Ctrl+S");
    row("LCalculator", "UtilityMenu", "&Calculator", "Ctrl+L");
    row("InvestTable", "UtilityMenu", "Personal &Banker", "Ctrl+I");
    row("UtilityCalendar", "UtilityMenu", "Ca&lendar (Monthly)", "Ctrl+A");
    row("Notepad", "UtilityMenu", "Investment &Notepad", "Ctrl+N");
    row("UtilityTime", "UtilityOther", "System &Time (Set)", "Ctrl+M");
    row("UtilityDate", "UtilityOther", "System &Date (Set)", "Ctrl+T");
    row("UtilitySystem", "UtilityOther", "Hardware / Drive &Status", "Ctrl+H");
    row("UtilityDriveFormat", "UtilityOther", "&Format Floppy Disk", "Ctrl+F");
    row("GRDEMO", "UtilityOther", "&Graphic Demo", "Ctrl+G");
    row("ViewDocs", "UtilityOther", "&View Release Notes", "Ctrl+F1");
    row("ColorMainScreen", "UtilityOther", "Main Screen &Color", "Ctrl+Shift+F12");
    row("QUIT", "QUITKey", "&Quit", "Ctrl+Q");
    row("EXITWin", "QUITKey", "E&XIT Windows", "Ctrl+X");
    row("HelpF1", "HelpKey", "&Help On Tallyport", "F1");
    // An empty key text means that the entry has no shortcut, which the test checks like any other
    // value.
    row("HelponHelp", "HelpKey", "Help &On Help", "");
    row("UtilityAbout", "HelpKey", "A&bout", "Ctrl+Shift+F1");
    // Submenus, by their titles.
    row("DisplayMenu", "", "&Display ", "");
    row("GraphMenu", "", "&Graphs", "");
    row("PrintMenu", "", "&Print Rpts", "");
    row("CurrentMenu", "", "&Current", "");
    row("CurrentSummary", "CurrentMenu", "&Summary Current Investments", "");
    row("UtilityMenu", "", "&Utilities", "");
    row("UtilityFile", "UtilityMenu", "Data &File ", "");
    row("UtilityOther", "UtilityMenu", "Other &Utilities", "");
    row("QUITKey", "", "&Quit", "");
    row("HelpKey", "", "&Help", "");
}

void MainWindowTest::menuTree() {
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, key);

    MainWindow window(m_desk->state, m_desk->platform);
    QAction* action = nullptr;
    const QList<QAction*> actions = window.findChildren<QAction*>(name);
    // More than one action can have the name that is looked for. The first one found is kept
    // unless a later one opens a menu, which is what the rows for the submenus need.
    for (QAction* candidate : actions) {
        if (!action || candidate->menu())
            action = candidate;
    }
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(), key);
    // Each entry sits in its own menu, the top-level ones on the menu bar.
    QWidget* holder =
        menu.isEmpty() ? static_cast<QWidget*>(window.menuBar()) : window.findChild<QMenu*>(menu);
    QVERIFY(holder);
    // Finding the action somewhere in the window is not enough, since an action can exist without
    // being in any menu. It must be in the list of the menu it belongs to.
    QVERIFY(holder->actions().contains(action));
}

// The guide's menu table is checked against the command table; here the
// menus built from it show the same keys and captions.
void MainWindowTest::menusFollowTheCommandTable() {
    MainWindow window(m_desk->state, m_desk->platform);
    // Goes through the command table itself, so a command added there is covered without a change
    // here. The rows of menuTree hold the expected keys and captions written out by hand.
    for (const MenuItem& command : MainMenuCommands()) {
        auto* action = window.findChild<QAction*>(command.name);
        QVERIFY2(action, qPrintable(command.name));
        QCOMPARE(action->text(), command.caption);
        QCOMPARE(action->shortcut().toString(), MenuKeyText(command.key));
    }
}

void MainWindowTest::recordGuards_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("refusal");

    // The string literals can be streamed into QString columns because the test library converts
    // them.
    QTest::newRow("index, empty") << "DisplayIndex" << 0 << NoRecordsText;
    QTest::newRow("analyze, empty") << "AnalyzeMenu" << 0 << NoRecordsText;
    QTest::newRow("edit, empty") << "EditItem" << 0 << NoRecordsText;
    // One record is the highest count that a graph refuses, so these rows test the limit from
    // below.
    QTest::newRow("profit graph, one record") << "GraphProfit" << 1 << TwoRecordsText;
    QTest::newRow("percent graph, one record") << "GraphPercent" << 1 << TwoRecordsText;
    QTest::newRow("current graph, one record") << "GraphCurrent" << 1 << TwoRecordsText;
    QTest::newRow("fees graph, empty") << "GraphFees" << 0 << TwoRecordsText;
    QTest::newRow("summary graph, one record") << "GraphSummary" << 1 << TwoRecordsText;
    QTest::newRow("print index, empty") << "PrintIndex" << 0 << NoRecordsText;
    QTest::newRow("print analysis, empty") << "PrintAnalyze" << 0 << NoRecordsText;
    QTest::newRow("print single, empty") << "PrintSingleDetail" << 0 << NoRecordsText;
    QTest::newRow("prices, empty") << "CurrentUpdate" << 0 << NoRecordsText;
    QTest::newRow("symbols, empty") << "CurrentDefine" << 0 << NoRecordsText;
    QTest::newRow("summary, empty") << "CurSumWithYTD" << 0 << NoRecordsText;
    QTest::newRow("summary current only, empty") << "CurSumWithoutYTD" << 0 << NoRecordsText;
    QTest::newRow("import, empty") << "CurrentImport" << 0 << NoRecordsText;
    QTest::newRow("sort, empty") << "FNSort" << 0 << NoRecordsText;
}

void MainWindowTest::recordGuards() {
    QFETCH(QString, entry);
    QFETCH(int, records);
    QFETCH(QString, refusal);

    // With 0 records the message about the empty file has come and gone inside this call. The
    // refusal queued next belongs to the command alone.
    std::unique_ptr<MainWindow> window = MainWindowWith(records);
    if (!refusal.isEmpty())
        m_desk->platform.ExpectMessage(refusal, DataFileErrorTitle, MessageStyle::IconInformation,
                                       MessageAnswer::OK);
    Trigger(*window, entry.toLatin1().constData());
    VERIFY_SCRIPT(*m_desk);
    // The refusal must end the command. A window opened along with the message would be listed
    // here.
    QVERIFY(m_desk->platform.OpenedWindows().isEmpty());
}

void MainWindowTest::commandsRunFromKeysAndTheMenuBar() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    window->show();
    QApplication::setActiveWindow(window.get());
    // Qt runs a shortcut only in the active window, so the keys sent below would be lost if the
    // test did not wait for this.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    m_desk->platform.ExpectMessage(TwoRecordsText, DataFileErrorTitle,
                                   MessageStyle::IconInformation, MessageAnswer::OK);
    // Shift+F1 is the profit graph, and with a single record it answers with the refusal. That
    // message is enough to show that the key reached its command.
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ShiftModifier);
    VERIFY_SCRIPT(*m_desk);

    // A command of the menu bar itself, by its key.
    m_desk->platform.OnModal([](QDialog& dialog) {
        // QCOMPARE contains a return without a value, which does not compile in a lambda that
        // returns an int. The inner lambda returns nothing and holds the check, and the outer one
        // supplies the dialog's result.
        [&] { QCOMPARE(dialog.objectName(), QStringLiteral("ARForm")); }();
        return 0;
    });
    QTest::keyClick(window.get(), Qt::Key_F5);
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("ARForm")});

    // Choosing a command's title on the menu bar runs it at once.
    m_desk->platform.OnModal([](QDialog&) { return 0; });
    QAction* edit = window->findChild<QAction*>(QStringLiteral("EditItem"));
    // The click goes to the middle of the entry's title on the menu bar. With one record on file
    // the edit form opens directly, without the list that asks for a record.
    QTest::mouseClick(window->menuBar(), Qt::LeftButton, {},
                      window->menuBar()->actionGeometry(edit).center());
    QCOMPARE(m_desk->platform.ModalWindows().last(), QStringLiteral("ERForm"));
}

void MainWindowTest::printerGuard() {
    std::unique_ptr<MainWindow> window = MainWindowWith(2);
    const QString ask = QStringLiteral(".  Do you want to attempt to print anyway?  This may cause "
                                       "your system to lockup or hang.");
    // Not available and out of paper: the first matching bit speaks.
    m_desk->platform.SetPrinterStatus(PrinterStatus::NotAvailable | PrinterStatus::OutOfPaper);
    m_desk->platform.ExpectMessage(QStringLiteral("Printer 1 is not available") + ask,
                                   QStringLiteral("Printer Error!"), PrinterQuestionStyle,
                                   MessageAnswer::No);
    // The answer is No, so the command must stop before the window that chooses the records opens.
    Trigger(*window, "PrintIndex");
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(m_desk->platform.OpenedWindows().isEmpty());

    m_desk->platform.ExpectMessage(QStringLiteral("Printer 1 is not available") + ask,
                                   QStringLiteral("Printer Error!"), PrinterQuestionStyle,
                                   MessageAnswer::Yes);
    // The answer is Yes, so the command goes on in spite of the status. The details report starts
    // with its print selection, a modeless window whose title tells which report it is for.
    Trigger(*window, "PrintSingle");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModelessWindows(), QStringList{QStringLiteral("PTRecSelectForm")});
    QCOMPARE(window->findChild<QDialog*>(QStringLiteral("PTRecSelectForm"))->windowTitle(),
             QStringLiteral("Tallyport Investment Selection / Detail Investment Print"));
}

void MainWindowTest::printCommandsOpenTheirReport_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("caption");
    QTest::newRow("index") << "PrintIndex" << 3 << "Index Listing all Investments On File";
    QTest::newRow("analysis") << "PrintAnalyze" << 3 << "Index Listing for Current Prices";
    QTest::newRow("details") << "PrintSingle" << 3 << "Detail Listing all Investments On File";
    QTest::newRow("single investment, one record")
        << "PrintSingleDetail" << 1 << "Detail Listing for Single Investment # 1";
    // With more records the list asks which one: the chosen one prints,
    // not the first.
    QTest::newRow("single investment, the chosen record")
        << "PrintSingleDetail" << 3 << "Detail Listing for Single Investment # 3";
}

void MainWindowTest::printCommandsOpenTheirReport() {
    QFETCH(QString, entry);
    QFETCH(int, records);
    QFETCH(QString, caption);
    std::unique_ptr<MainWindow> window = MainWindowWith(records);
    QString shown;
    QStringList chooserShown; // the choosing windows seen beside the print window
    const auto click = [](QWidget& dialog, const char* name) {
        dialog.findChild<QAbstractButton*>(QLatin1String(name))->click();
    };
    // One handler serves each modal window of the command and tells them apart by object name: the
    // record list, the choice of analysis, and whatever else comes, which is taken to be the print
    // window.
    m_desk->platform.OnEveryModal([&](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("SelectRecord")) {
            click(dialog, "Last"); // record 3
        } else if (dialog.objectName() == QStringLiteral("PTAnalysis")) {
            // Current prices have to be chosen before Execute starts the report, as the expected
            // caption names that kind of listing.
            click(dialog, "CurrentPrices"), click(dialog, "Execute");
        } else {
            shown = dialog.windowTitle();
            // Looks at the screen while the print window is open. A check after the command would
            // miss a chooser that was visible during printing and closed afterwards.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && (top->objectName() == QStringLiteral("SelectRecord") ||
                                         top->objectName() == QStringLiteral("PTRecSelectForm")))
                    chooserShown << top->objectName();
        }
        return 0;
    });
    // For the analysis and the single investment, the print window has come and gone when this
    // returns. The index and the details have only opened their selection by now, and the click
    // below starts their report.
    Trigger(*window, entry.toLatin1().constData());
    // The index and detail reports choose their records in the print
    // selection, which stays open beside the main window.
    if (auto* selection = window->findChild<QDialog*>(QStringLiteral("PTRecSelectForm")))
        click(*selection, "PrintAllCmd");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(shown, caption);
    // The window that chose the records steps aside while the report prints.
    QCOMPARE(chooserShown, QStringList());
}

void MainWindowTest::symbolsGuard() {
    std::unique_ptr<MainWindow> window = MainWindowWith(2);
    // A database in the shell's directory or beside the data file is not the
    // program's: the guard counts the home's, creating it empty when missing.
    const QByteArray oneSymbol(252, ' ');
    // Both of these files have contents, so a guard that counted one of them would let the command
    // through and the messages queued below would not come.
    QVERIFY(WriteAll(m_desk->Path(Folder::Current, QStringLiteral("TYCPrice.CPD")), oneSymbol));
    QVERIFY(WriteAll(m_desk->Path(Folder::Data, QStringLiteral("TYCPrice.CPD")), oneSymbol));
    const QString symbols = m_desk->Path(Folder::Home, QStringLiteral("TYCPrice.CPD"));
    const QString text = QStringLiteral("You must first define your investment symbols before you "
                                        "can assign current data to those symbols");
    m_desk->platform.ExpectMessage(text, QStringLiteral("No Symbols Defined"),
                                   MessageStyle::IconExclamation, MessageAnswer::OK);
    Trigger(*window, "CurrentUpdate");
    m_desk->platform.ExpectMessage(text, QStringLiteral("No Symbols Defined"),
                                   MessageStyle::IconExclamation, MessageAnswer::OK);
    Trigger(*window, "CurrentImport");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ReadAll(symbols), QByteArray());
    // Each sent the user to the symbol definition instead.
    QCOMPARE(m_desk->platform.ModalWindows(),
             (QStringList{QStringLiteral("CPDefSym"), QStringLiteral("CPDefSym")}));

    // One symbol in the home's database lets both commands through.
    QVERIFY(WriteAll(symbols, EncodeSymbolRecord(NewSymbolRecord(QStringLiteral("IBM")))));
    Trigger(*window, "CurrentUpdate");
    Trigger(*window, "CurrentImport");
    Trigger(*window, "CurrentDefine");
    VERIFY_SCRIPT(*m_desk);
    // The list of modal windows grows over the whole test. mid(2) leaves out the two symbol
    // windows that followed the refusals above.
    QCOMPARE(m_desk->platform.ModalWindows().mid(2),
             (QStringList{QStringLiteral("CPSelectRecord"), QStringLiteral("CPImport"),
                          QStringLiteral("CPDefSym")}));
}

void MainWindowTest::sortAsksAbove200Records() {
    const Message question{
        QStringLiteral("Maximum number of records that can be sorted is 200.  Click on 'OK' to "
                       "sort last 200 records or 'Cancel' to abort sort."),
        QStringLiteral("File Sort Warning!"),
        MessageStyle::OKCancel | MessageStyle::DefaultButton2};
    // 201 is the lowest count that brings the question. 200 records open the sort window without
    // it, as sortOpensItsWindow shows.
    std::unique_ptr<MainWindow> window = MainWindowWith(201);
    const QByteArray before = ReadAll(m_desk->state.ActiveDataFile());
    m_desk->ExpectMessage(question, MessageAnswer::Cancel);
    Trigger(*window, "FNSort");
    VERIFY_SCRIPT(*m_desk);
    // Cancel has to come before any work on the file, so its bytes are compared and not just the
    // number of records.
    QCOMPARE(ReadAll(m_desk->state.ActiveDataFile()), before);
    QVERIFY(m_desk->platform.OpenedWindows().isEmpty());

    // OK opens the sort window on the file.
    m_desk->ExpectMessage(question, MessageAnswer::OK);
    Trigger(*window, "FNSort");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("SortDataForm")});
}

void MainWindowTest::sortOpensItsWindow_data() {
    QTest::addColumn<int>("records");
    QTest::newRow("one record") << 1;
    QTest::newRow("200 records, without asking") << 200;
}

void MainWindowTest::sortOpensItsWindow() {
    QFETCH(int, records);
    std::unique_ptr<MainWindow> window = MainWindowWith(records);
    QString status;
    // The status text is read inside the handler, while the window is open, because the window may
    // be gone once the command returns.
    m_desk->platform.OnModal([&](QDialog& dialog) {
        status = Text(dialog, QStringLiteral("FileStatus"));
        return 0;
    });
    Trigger(*window, "FNSort");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("SortDataForm")});
    QVERIFY(status.startsWith(QStringLiteral("Active Data File ...")));
    // If the command changes the pointer while it works, it has to set it back before it ends.
    QCOMPARE(m_desk->platform.CurrentPointer(), Pointer::Normal);
}

void MainWindowTest::releaseNotesMustExist() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    // Notes in the shell's directory or beside the data file are not the home's.
    const QString notes = QStringLiteral("TY$Notes.Txt");
    QVERIFY(WriteAll(m_desk->Path(Folder::Current, notes), "Notes\r\n"));
    QVERIFY(WriteAll(m_desk->Path(Folder::Data, notes), "Notes\r\n"));
    m_desk->platform.ExpectMessage(QStringLiteral("The File 'TY$Notes.Txt' was not found!"),
                                   QStringLiteral("Tallyport"), MessageStyle::OK,
                                   MessageAnswer::OK);
    Trigger(*window, "ViewDocs");
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(m_desk->platform.OpenedWindows().isEmpty());

    // The same window now finds the notes, so the home folder is looked at when the command runs
    // and not just once at the start.
    QVERIFY(WriteAll(m_desk->Path(Folder::Home, notes), "Notes\r\n"));
    Trigger(*window, "ViewDocs");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModelessWindows(), QStringList{QStringLiteral("FileView")});
}

void MainWindowTest::investmentDetailsOpensTheRecord() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    // Both values are set beforehand to something the command must not use: a file of one record
    // has no record 7. The command has to choose record 1 itself and clear the window choice.
    m_desk->state.CurrentRecord = 7;
    m_desk->state.WindowChoice = 1;
    int shownRecord = 0;
    m_desk->platform.OnModal([&](QDialog&) {
        // What counts is the record in force while the form is open, so it is noted here and not
        // after the command.
        shownRecord = m_desk->state.CurrentRecord;
        return 0;
    });
    Trigger(*window, "DisplaySingle");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("DRForm")});
    QCOMPARE(shownRecord, 1);
    QCOMPARE(m_desk->state.WindowChoice, 0);
}

void MainWindowTest::recordCommandsChooseTheirRecord_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("opened"); // object name: caption

    QTest::newRow("edit, one record")
        << "EditItem" << 1
        << QStringList{QStringLiteral("ERForm: Tallyport - Now Editing Record #  1 of  1")};
    QTest::newRow("edit, two records")
        << "EditItem" << 2
        << QStringList{QStringLiteral("SelectRecord: Tallyport Investment Selection List - Edit")};
    QTest::newRow("details, two records")
        << "DisplaySingle" << 2
        << QStringList{
               QStringLiteral("SelectRecord: Tallyport Investment Selection List - Display")};
    QTest::newRow("print single, two records")
        << "PrintSingleDetail" << 2
        << QStringList{QStringLiteral("SelectRecord: Tallyport Investment Selection List - Print")};
}

void MainWindowTest::recordCommandsChooseTheirRecord() {
    QFETCH(QString, entry);
    QFETCH(int, records);
    QFETCH(QStringList, opened);

    std::unique_ptr<MainWindow> window = MainWindowWith(records);
    QStringList seen;
    // The handler ends each window without choosing anything. With two records the list is
    // therefore the only window seen, and with one record the edit form is seen because no list
    // comes before it.
    m_desk->platform.OnEveryModal([&](QDialog& dialog) {
        seen.append(dialog.objectName() + QStringLiteral(": ") + dialog.windowTitle());
        return 0;
    });
    Trigger(*window, entry.toLatin1().constData());
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(seen, opened);
}

void MainWindowTest::oneNotepadAtATime() {
    std::unique_ptr<MainWindow> window = MainWindowWith(0);
    Trigger(*window, "Notepad");
    auto* notepad = window->findChild<QDialog*>(QStringLiteral("NotepadForm"));
    QVERIFY(notepad && notepad->isVisible());
    Trigger(*window, "Notepad");
    QCOMPARE(window->findChildren<QDialog*>(QStringLiteral("NotepadForm")).size(), 1);
    // The platform notes each request to show a window, so two entries go together with the single
    // notepad counted above.
    QCOMPARE(m_desk->platform.ModelessWindows(),
             (QStringList{QStringLiteral("NotepadForm"), QStringLiteral("NotepadForm")}));
    // Closed, it goes; the next command opens a fresh one on the file.
    QPointer<QDialog> closed = notepad;
    notepad->close();
    // A deferred deletion waits for an event loop, and the test function does not return to one
    // here. Sending the posted deletions destroys the closed window at once; from here on the
    // plain pointer notepad must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    Trigger(*window, "Notepad");
    QVERIFY(window->findChild<QDialog*>(QStringLiteral("NotepadForm")));
    VERIFY_SCRIPT(*m_desk);
}

void MainWindowTest::addDataRecountsWhenItCloses() {
    std::unique_ptr<MainWindow> window = MainWindowWith(0);
    m_desk->platform.OnModal([&](QDialog&) {
        // QTEST_ASSERT contains no return, so it can stand in a lambda that returns a value; if it
        // fails, it ends the test program. The record is added while the form is open, as if the
        // user had saved it there.
        QTEST_ASSERT(m_desk->state.Portfolio.AppendRecord(NumberedInvestment(1)));
        return 0;
    });
    Trigger(*window, "AddData");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("ARForm")});
    QCOMPARE(m_desk->state.RecordCount(), 1);
    // The window loaded an empty file and said so in this line. The new text shows that it counted
    // the records again after the form closed.
    QCOMPARE(Text(*window, QStringLiteral("DataFile")), QStringLiteral(" Active Data File: ") +
                                                            m_desk->state.ActiveDataFile() +
                                                            QStringLiteral(" with  1 records"));
    QCOMPARE(m_desk->platform.CurrentPointer(), Pointer::Normal);
}

void MainWindowTest::resizeHidesAndCentresTheFace() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    window->showNormal();
    // Qt holds back the resize event of a hidden window until it is shown, so the test waits until
    // the window is on the screen before it changes the size.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const char* const face[] = {"Picture1", "TitleBlock", "ShowTime", "DataFile"};

    // 6495 x 2490 twips: too small for the face.
    window->resize(433, 166);
    // Lets the resize take effect before the controls are looked at. At 15 twips to a pixel the
    // size above comes from 433 x 15 = 6495 and 166 x 15 = 2490.
    QCoreApplication::processEvents();
    for (const char* name : face)
        QVERIFY2(window->findChild<QWidget*>(QLatin1String(name))->isHidden(), name);

    window->resize(900, 600);
    QCoreApplication::processEvents();
    // The controls sit on the central widget, so their places are worked out from its width and
    // not from the 900 pixels asked for.
    const int client = window->centralWidget()->width();
    QWidget* logo = window->findChild<QWidget*>(QStringLiteral("Picture1"));
    for (const char* name : face) {
        QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(!control->isHidden(), name);
        // The title block lines up with the logo; the others centre themselves.
        const int width = qstrcmp(name, "TitleBlock") == 0 ? logo->width() : control->width();
        // A control 450 pixels wide in a client area of 900 has to start at (900 - 450) / 2 = 225.
        // The division drops a half pixel, so the program has to round the same way.
        QCOMPARE(control->x(), (client - width) / 2);
    }
    QCOMPARE(window->findChild<QWidget*>(QStringLiteral("DataFile"))->y(), TwipsToPixels(4095));
}

void MainWindowTest::longDataFileLineShowsWhole() {
    // A path of the full 80 characters: the file line widens as far as the
    // window allows and stays centred; in a narrow window its font shrinks
    // rather than lose the end of the line.
    const QString padding(
        80 - (m_desk->Dir(Folder::Data) + QStringLiteral("/portfolio//Stocks.wat")).size(),
        QLatin1Char('p'));
    // The padding brings the path to 80 characters. The text /portfolio//Stocks.wat has 22, so a
    // data folder path of 20 leaves 38 for the padding. The folder has to exist before the data
    // file can be written into it.
    QVERIFY(QDir(m_desk->Dir(Folder::Data)).mkpath(QStringLiteral("portfolio/") + padding));
    const QString data = m_desk->WriteDataFile(QStringLiteral("portfolio/") + padding +
                                                   QStringLiteral("/Stocks.wat"),
                                               NumberedInvestments(12));
    // Guards the setup: a data folder path longer than 58 characters would leave no room for the
    // padding, and the path would come out too long.
    QCOMPARE(data.size(), 80);
    m_desk->state.Settings.FilePath = data;
    // Built here and not by MainWindowWith, which would write its own Stocks.wat and put that
    // shorter path into the state.
    MainWindow window(m_desk->state, m_desk->platform);
    window.Load();
    window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* line = window.findChild<CaptionPanel*>(QStringLiteral("DataFile"));
    QCOMPARE(line->caption(),
             QStringLiteral(" Active Data File: ") + data + QStringLiteral(" with  12 records"));

    window.resize(1200, 600);
    QCoreApplication::processEvents();
    const int client = window.centralWidget()->width();
    // 6750 twips are 450 pixels at 15 twips each. The long line has to grow beyond that, but not
    // past the edges of the client area.
    QVERIFY(line->width() > TwipsToPixels(6750));
    QVERIFY(line->width() <= client);
    QCOMPARE(line->x(), (client - line->width()) / 2);
    // While the whole text fits, the caption is drawn in the control's own font. The two fonts
    // part only when the text has to shrink.
    QCOMPARE(line->captionFont(), line->font());

    window.resize(480, 600);
    QCoreApplication::processEvents();
    // The line takes the full width of the window first. Only what is still too long for that
    // makes the font smaller, as the next check shows.
    QCOMPARE(line->width(), window.centralWidget()->width());
    QVERIFY(line->captionFont().pointSizeF() < line->font().pointSizeF());
}

void MainWindowTest::clockLineAfterTheStart() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    auto* showTime = window->findChild<QLineEdit*>(QStringLiteral("ShowTime"));
    const QString previous = showTime->text();

    // After 80 seconds the line about the start still stands, and after 90 it may change, so the
    // limit lies between these two.
    m_desk->platform.Advance(80);
    window->UpdateClockText();
    QCOMPARE(showTime->text(), previous);

    m_desk->platform.Advance(10);
    // The 90 seconds are over now, but a disabled window leaves its text alone. Enabled again, it
    // catches up at the next update.
    window->setEnabled(false);
    window->UpdateClockText();
    QCOMPARE(showTime->text(), previous);

    window->setEnabled(true);
    window->UpdateClockText();
    // 10:30:00 and 80 + 10 seconds make 10:31:30, and the line drops the seconds.
    QCOMPARE(showTime->text(), QStringLiteral("It is 10:31 am on March 15, 1994"));
}

void MainWindowTest::aboutBoxRefreshesLastActive() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    m_desk->state.PreviousActive = QStringLiteral("Mar 14, 94 at 9:00 am");
    // MainWindowWith writes no settings file, so one is made here. It has StartMoment as its last
    // active time and default paths instead of Stocks.wat, which gives the checks at the end
    // something to tell apart.
    QVERIFY(WriteAll(SettingsFilePath(Home()),
                     EncodeSettingsRecord(DefaultSettingsRecord(1, Home(), StartMoment)) +
                         EncodeSettingsRecord(DefaultSettingsRecord(2, Home(), StartMoment))));
    m_desk->platform.SetNow(StartMoment.addSecs(3 * 3600));

    m_desk->platform.OnModal([&](QDialog& box) {
        // A failed check leaves only this inner lambda, so the outer one still returns a result
        // and the dialog ends.
        [&] {
            QCOMPARE(box.objectName(), QStringLiteral("WelcomeBox"));
            QCOMPARE(box.windowTitle(), QStringLiteral("Welcome !"));
            QCOMPARE(box.findChild<QLabel*>(QStringLiteral("RegTo(2)"))->text(),
                     QStringLiteral("Good Luck With All Your Investments !"));
            QCOMPARE(box.findChild<QLabel*>(QStringLiteral("version"))->text(),
                     QStringLiteral("Version 2.0"));
            QCOMPARE(box.height(), TwipsToPixels(5300));
            auto* canit = box.findChild<Button3D*>(QStringLiteral("Canit"));
            QVERIFY(canit->isVisible());
            QCOMPARE(canit->text(), QStringLiteral("&Return to Tallyport"));
            canit->click();
        }();
        return 0;
    });
    // A click on the title block opens the about box.
    auto* title = window->findChild<CaptionPanel*>(QStringLiteral("TitleBlock"));
    window->show();
    QTest::mouseClick(title, Qt::LeftButton);
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(), QStringList{QStringLiteral("WelcomeBox")});

    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(Home(), IndexPrintRecord, record1));
    QCOMPARE(record1.LastActive, QStringLiteral("Mar 15, 94 at 1:30 pm"));
    // The time that was in the settings, 10:30 am, moves into the state in place of the March 14
    // text set above, while the present time goes to the disk. Writing first and reading
    // afterwards would lose the older one.
    QCOMPARE(m_desk->state.PreviousActive, QStringLiteral("Mar 15, 94 at 10:30 am"));
    // Reading the settings again leaves the file the program works on active.
    QCOMPARE(m_desk->state.Settings.FilePath, m_desk->state.ActiveDataFile());
    QCOMPARE(m_desk->state.ActiveDataFile(),
             m_desk->Path(Folder::Data, QStringLiteral("Stocks.wat")));
}

void MainWindowTest::farewellRestartAndExit() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    window->show();
    QSignalSpy ended(window.get(), &MainWindow::programEnded);

    const auto farewell = [&](const QString& expected, const char* button) {
        // The handler runs after farewell has returned, so it must not keep references to its
        // parameters. Capturing by value copies the string behind expected as well as the pointer
        // to the button's name.
        m_desk->platform.OnModal([=](QDialog& form) {
            [&] {
                QCOMPARE(form.objectName(), QStringLiteral("ExitForm"));
                QCOMPARE(form.windowTitle(), QStringLiteral("So Long For Now..."));
                QCOMPARE(form.findChild<CaptionPanel*>(QStringLiteral("ActiveTime"))->caption(),
                         expected);
                form.findChild<Button3D*>(QLatin1String(button))->click();
            }();
            return 0;
        });
    };

    m_desk->platform.Advance(40);
    farewell(QStringLiteral("Tallyport was active for only 40 seconds"), "RESTART");
    // RESTART returns to the program: the window stays on the screen, programEnded is not emitted
    // and the help viewer is not called.
    Trigger(*window, "QUIT");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ended.count(), 0);
    QVERIFY(window->isVisible());
    QVERIFY(m_desk->platform.HelpCalls().isEmpty());

    // Closing the main window says goodbye too.
    m_desk->platform.SetNow(m_desk->state.StartTime.addSecs(600));
    // 600 seconds are told as 10 minutes, while the 40 seconds before were told in seconds.
    farewell(QStringLiteral("Tallyport was active for 10 minutes"), "ExitPGM");
    // The waited time adds up over the life of the desk, so the second spent on ending is measured
    // as a difference.
    const double waitedBefore = m_desk->platform.SecondsWaited();
    // close has to go through the same farewell as the Quit command. After ExitPGM the window
    // closes, programEnded is emitted once, the help viewer gets its call and the data file is
    // closed.
    QVERIFY(window->close());
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!window->isVisible());
    QCOMPARE(m_desk->platform.HelpCalls(), QStringList{QStringLiteral("TY$help.hlp|2")});
    QCOMPARE(m_desk->platform.SecondsWaited() - waitedBefore, 1.0);
    QVERIFY(!m_desk->state.Portfolio.IsOpen());
}

void MainWindowTest::exitWindowsAsksTheSession() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    QSignalSpy ended(window.get(), &MainWindow::programEnded);
    const QString question =
        QStringLiteral("This will exit Tallyport and attempt a complete exit to DOS out of the "
                       "Windows enviornment.  Are you sure?\r\n\r\nIf you select OK, Please wait "
                       "this may take a few moments...");
    const QString title = QStringLiteral("EXIT WINDOWS BACK TO DOS !");

    m_desk->platform.ExpectMessage(question, title,
                                   MessageStyle::OKCancel | MessageStyle::IconExclamation,
                                   MessageAnswer::Cancel);
    Trigger(*window, "EXITWin");
    VERIFY_SCRIPT(*m_desk);
    // Cancel has to stop the command before the session manager is asked.
    QCOMPARE(m_desk->platform.EndSessionRequests(), 0);
    QCOMPARE(ended.count(), 0);

    // No session manager answers: the program says so and keeps running.
    m_desk->platform.SetEndSessionAnswer(false);
    m_desk->platform.ExpectMessage(
        question, title, MessageStyle::OKCancel | MessageStyle::IconExclamation, MessageAnswer::OK);
    // This message is queued after the question because it follows the question on the screen. Its
    // answer is OK, the only button it has.
    m_desk->platform.ExpectMessage(
        QStringLiteral("No session manager accepted the request to log out, so the session "
                       "cannot be ended from here.\r\n\r\nTallyport keeps running.  Please log "
                       "out from the desktop's own menu."),
        title, MessageStyle::OK | MessageStyle::IconExclamation, MessageAnswer::OK);
    Trigger(*window, "EXITWin");
    VERIFY_SCRIPT(*m_desk);
    // The cancelled try made no request, so this is the first. The number adds up, and the next
    // try brings it to 2.
    QCOMPARE(m_desk->platform.EndSessionRequests(), 1);
    QCOMPARE(ended.count(), 0);
    // As the program keeps running, its data file must still be open. Closing it before the
    // session's answer is known would leave the window without its records.
    QVERIFY(m_desk->state.Portfolio.IsOpen());
    QVERIFY(m_desk->platform.HelpCalls().isEmpty());

    // The session ends: so does the program, and its help.
    m_desk->platform.SetEndSessionAnswer(true);
    m_desk->platform.ExpectMessage(
        question, title, MessageStyle::OKCancel | MessageStyle::IconExclamation, MessageAnswer::OK);
    Trigger(*window, "EXITWin");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.EndSessionRequests(), 2);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_desk->platform.HelpCalls(), QStringList{QStringLiteral("TY$Help.hlp|2")});
}

// Maximise and minimise buttons could only do nothing on these windows; the
// flags are explicit, so the desktop adds none of its own.
void MainWindowTest::fixedSizeWindowsOfferNoMaximise() {
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    window->show();
    QStringList checked;
    // Checks each modal window that the commands below open and notes its name. The comparison at
    // the end of the test then also catches a window that did not open and so was not checked.
    m_desk->platform.OnEveryModal([&](QDialog& dialog) {
        [&] {
            const Qt::WindowFlags flags = dialog.windowFlags();
            QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
            QVERIFY(flags.testFlag(Qt::WindowTitleHint));
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            // Equal limits are what keep the size fixed. The flags only take the buttons away.
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        }();
        // The two clock commands open the same window for their part.
        checked.append(dialog.objectName() == QStringLiteral("SetDateForm")
                           ? dialog.objectName() + QStringLiteral(": ") + dialog.windowTitle()
                           : dialog.objectName());
        return 0;
    });
    Trigger(*window, "UtilityAbout");
    // The handler ends the farewell without pressing either of its buttons, so the program goes on
    // and the commands after this one still run.
    Trigger(*window, "QUIT");
    Trigger(*window, "AddData");
    // With a single record on file this command and the next open their forms directly. With two
    // records they would open the record list instead.
    Trigger(*window, "DisplaySingle");
    Trigger(*window, "EditItem");
    Trigger(*window, "InvestTable");
    Trigger(*window, "UtilityTime");
    Trigger(*window, "UtilityDate");
    Trigger(*window, "UtilityCalendar");
    Trigger(*window, "ColorMainScreen");
    // The calculator opens modeless, so the modal handler does not see it.
    Trigger(*window, "LCalculator");
    auto* calculator = window->findChild<QDialog*>(QStringLiteral("PopCalc"));
    QVERIFY(calculator);
    // The handler above has not seen this window, so its buttons and its size are checked here
    // separately.
    QVERIFY(!calculator->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!calculator->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(calculator->minimumSize(), calculator->maximumSize());
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(checked, (QStringList{QStringLiteral("WelcomeBox"), QStringLiteral("ExitForm"),
                                   QStringLiteral("ARForm"), QStringLiteral("DRForm"),
                                   QStringLiteral("ERForm"), QStringLiteral("InvestCalc"),
                                   QStringLiteral("SetDateForm: Input System Time"),
                                   QStringLiteral("SetDateForm: Input System Date:"),
                                   QStringLiteral("Calendar"), QStringLiteral("SetScreenColor")}));
}

void MainWindowTest::helpCommands() {
    // The window is neither loaded nor given a data file, so the help commands have to work
    // without both.
    MainWindow window(m_desk->state, m_desk->platform);
    Trigger(window, "HelpF1");
    Trigger(window, "HelponHelp");
    QCOMPARE(m_desk->platform.HelpCalls(),
             (QStringList{QStringLiteral("TY$Help.hlp|3"), QStringLiteral("Winhelp.hlp|4")}));
}

void MainWindowTest::gridCommandsOpenTheirWindows() {
    std::unique_ptr<MainWindow> window = MainWindowWith(3);
    Trigger(*window, "DisplayIndex");
    Trigger(*window, "AnalyzeMenu");
    // A second F4 brings back the analysis selection already open.
    Trigger(*window, "AnalyzeMenu");
    Trigger(*window, "CurSumWithoutYTD");
    const auto sales = [&window] {
        // A summary that was closed may still await its deletion beside the new one, so the last
        // one in the list is taken as the current one.
        auto* summary = window->findChildren<QDialog*>(QStringLiteral("DCForm")).last();
        // isVisibleTo tells whether the label would show if the summary itself did, so the answer
        // does not depend on the summary being on the screen.
        return Find<QLabel>(*summary, QStringLiteral("SoldYear"))->isVisibleTo(summary);
    };
    QVERIFY(!sales());
    Trigger(*window, "CurSumWithYTD");
    QVERIFY(sales());
    QCOMPARE(m_desk->platform.ModelessWindows(),
             (QStringList{QStringLiteral("RecSelectForm"), QStringLiteral("DispAnalysis"),
                          QStringLiteral("DispAnalysis"), QStringLiteral("DCForm"),
                          QStringLiteral("DCForm")}));
    // One summary at a time: the first one was closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The closed summary is really destroyed by the line above; before that it would still be
    // found and counted.
    QCOMPARE(window->findChildren<QDialog*>(QStringLiteral("DCForm")).size(), 1);
    VERIFY_SCRIPT(*m_desk);
}

void MainWindowTest::recordViewsShowTheRecordsAnewWhenTheyChange_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("otherFile");
    for (const char* command :
         {"AddData", "EditItem", "FNSort", "CurrentUpdate", "CurrentDefine", "CurrentImport"}) {
        // Each command gets two rows, one in which a record is added while its window is open and
        // one in which the file is left alone. The open grid then has to show 4 items in the first
        // and 3 in the second.
        QTest::addRow("%s changes the records", command) << command << true << false;
        QTest::addRow("%s leaves them", command) << command << false << false;
    }
    QTest::addRow("another file selected") << "UFNewFile" << false << true;
    QTest::addRow("selection cancelled") << "UFNewFile" << false << false;
}

void MainWindowTest::recordViewsShowTheRecordsAnewWhenTheyChange() {
    QFETCH(QString, command);
    QFETCH(bool, changes);
    QFETCH(bool, otherFile);
    std::unique_ptr<MainWindow> window = MainWindowWith(3);
    // With no symbol in the home's database, the price commands would show a message and go to the
    // symbol definition, and this test does not queue that message.
    QVERIFY(WriteAll(m_desk->Path(Folder::Home, QStringLiteral("TYCPrice.CPD")),
                     EncodeSymbolRecord(NewSymbolRecord(QStringLiteral("IBM")))));
    const QString other =
        m_desk->WriteDataFile(QStringLiteral("Other.wat"), NumberedInvestments(5));

    // A grid, the current summary, a graph selection and an analysis selection.
    Trigger(*window, "DisplayIndex");
    auto* selection = window->findChild<QDialog*>(QStringLiteral("RecSelectForm"));
    QVERIFY(selection);
    // The grid opens as a child of the selection window, so it is looked for there and not
    // directly under the main window.
    Click(*selection, QStringLiteral("ViewAllCmd"));
    QVERIFY(selection->findChild<QDialog*>(QStringLiteral("DIForm")));
    Trigger(*window, "CurSumWithYTD");
    Trigger(*window, "GraphProfit");
    Trigger(*window, "AnalyzeMenu");
    const auto openViews = [&window] {
        // A view that was closed but not yet destroyed would still be found below. Carrying out
        // the pending deletions first leaves the views that exist, and of those the visible ones
        // are listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (QDialog* dialog : window->findChildren<QDialog*>())
            if (dialog->isVisible())
                names.append(dialog->objectName());
        // Sorted, so a view that takes another place among the children after a refresh does not
        // look like a difference.
        names.sort();
        return names;
    };
    const QStringList before = openViews();
    QCOMPARE(before, (QStringList{QStringLiteral("DCForm"), QStringLiteral("DIForm"),
                                  QStringLiteral("DispAnalysis"), QStringLiteral("GRRecSelectForm"),
                                  QStringLiteral("RecSelectForm")}));

    // Selecting a file goes through the file dialog, which has its own script call; the empty name
    // stands for a cancelled dialog. The other commands open a modal window, in which the handler
    // plays the part of the user.
    if (command == QLatin1String("UFNewFile")) {
        m_desk->platform.ExpectOpenFile(QStringLiteral("Tallyport - Select Active Data File"),
                                        otherFile ? other : QString());
    } else {
        // A record is added for each modal window that opens, so the 4 items expected below also
        // show that the command opened just one.
        m_desk->platform.OnEveryModal([&](QDialog&) {
            if (changes)
                QTEST_ASSERT(m_desk->state.Portfolio.AppendRecord(NumberedInvestment(4)));
            return 0;
        });
    }
    // Noted before the command, because the revision has to rise when records were added or
    // another file was opened, and must not rise when the user changed nothing.
    const quint64 revision = m_desk->state.Portfolio.Revision();
    Trigger(*window, command.toLatin1().constData());
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.Portfolio.Revision() > revision, changes || otherFile);
    // Lets a refresh that was put off to the event loop take place before the views are read.
    QCoreApplication::processEvents();
    // Every view stays open and shows the records the file holds now.
    QCOMPARE(openViews(), before);
    auto* grid = selection->findChild<QDialog*>(QStringLiteral("DIForm"));
    QCOMPARE(Text(*grid, QStringLiteral("NoItems")).trimmed(), QString::number(otherFile ? 5
                                                                               : changes ? 4
                                                                                         : 3));
}

// An index grid scrolled down with a cell chosen, while the main window's
// Edit Data changes a record it shows and copies it into a new record: the
// grid shows both and stays where the user was.
void MainWindowTest::openGridKeepsItsPlaceThroughAnEditAndACopy() {
    // Sixty records are meant to be more than the grid can show at once, so there is a scroll
    // place to lose. The check that the top row is above 1 makes sure of it.
    std::unique_ptr<MainWindow> window = MainWindowWith(60);
    Trigger(*window, "DisplayIndex");
    auto* selection = window->findChild<QDialog*>(QStringLiteral("RecSelectForm"));
    QVERIFY(selection);
    Click(*selection, QStringLiteral("ViewAllCmd"));
    auto* grid = selection->findChild<QDialog*>(QStringLiteral("DIForm"));
    QVERIFY(grid);
    auto* cells = Find<SpreadsheetGrid>(*grid, QStringLiteral("MainData"));
    const int name = IndexColumn::Name;
    QCOMPARE(cells->cellText(40, 0).trimmed(), QStringLiteral("40"));
    // The grid's own calls count its header as row 0, so record 40 is row 40. The model below has
    // no header row, so the same record is row 39 there.
    cells->setCurrentCell(40, name);
    cells->selectionModel()->select(cells->model()->index(39, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    cells->setTopRow(30);
    QCoreApplication::processEvents();
    // The top row is read back rather than taken to be the 30 asked for, since the grid may settle
    // on another row.
    const int top = cells->topRow();
    QVERIFY(top > 1);
    const int scrolled = cells->verticalScrollBar()->value();

    // Two dialogs follow each other. The record list runs this handler, which first sets the inner
    // handler for the edit form and only then types 40 and presses Return, which opens that form.
    m_desk->platform.OnModal([&](QDialog& list) {
        m_desk->platform.OnModal([&](QDialog& form) {
            // Queued at the start of the handler, because the note about the copy comes up during
            // the click on CopyRec.
            m_desk->ExpectMessage(CopyRecordNote(), MessageAnswer::OK);
            auto* field = Find<MaskedEntryField>(form, QStringLiteral("NewName"));
            field->setFocus(Qt::TabFocusReason);
            // Selecting the old name makes the typed text replace it instead of being added to it.
            field->selectAll();
            Type(QStringLiteral("Renamed Co"));
            // The change is saved to record 40 first and copied afterwards, so the new record 61
            // carries the new name too.
            Click(form, QStringLiteral("ADDIt"));
            Click(form, QStringLiteral("CopyRec"));
            return 0;
        });
        Click(list, QStringLiteral("RecInput"));
        Type(QStringLiteral("40"));
        Press(Qt::Key_Return);
        return 0;
    });
    Trigger(*window, "EditItem");
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->platform.ModalWindows(),
             (QStringList{QStringLiteral("SelectRecord"), QStringLiteral("ERForm")}));
    QCOMPARE(m_desk->state.RecordCount(), 61);
    // Read through the open data file, which shows that the copy was stored and not just shown in
    // the grid.
    QCOMPARE(m_desk->state.Portfolio.ReadRecord(61)->Name, QStringLiteral("Renamed Co"));
    QCoreApplication::processEvents();

    QVERIFY(grid->isVisible());
    QCOMPARE(Text(*grid, QStringLiteral("NoItems")).trimmed(), QStringLiteral("61"));
    QCOMPARE(cells->cellText(40, name).trimmed(), QStringLiteral("Renamed Co"));
    QCOMPARE(cells->cellText(61, 0).trimmed(), QStringLiteral("61"));
    QCOMPARE(cells->cellText(61, name).trimmed(), QStringLiteral("Renamed Co"));
    QCOMPARE(cells->currentRow(), 40);
    QCOMPARE(cells->currentColumn(), name);
    // The current cell, the selected row and the scroll place are checked one by one, since a grid
    // that is filled anew can lose any of them and keep the others.
    QVERIFY(cells->selectionModel()->isRowSelected(39, {}));
    QCOMPARE(cells->verticalScrollBar()->value(), scrolled);
    QCOMPARE(cells->topRow(), top);
}

void MainWindowTest::activationReadsAFileChangedOutside() {
    std::unique_ptr<MainWindow> window = MainWindowWith(3);
    // A second window that takes the activation away, so that the next activation of the main
    // window is a real change.
    QWidget elsewhere;
    const auto activate = [](QWidget& widget) {
        widget.show();
        widget.activateWindow();
        // The program looks at the file when its window becomes active, so the test waits for that
        // before it checks anything. A failure here leaves only this lambda.
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    };
    // Activation with the file as it was read says nothing.
    activate(*window);
    Trigger(*window, "DisplayIndex");
    auto* selection = window->findChild<QDialog*>(QStringLiteral("RecSelectForm"));
    QVERIFY(selection);
    Click(*selection, QStringLiteral("ViewAllCmd"));
    auto* grid = selection->findChild<QDialog*>(QStringLiteral("DIForm"));
    QVERIFY(grid);
    activate(elsewhere);

    // Meanwhile another program writes five records into the file.
    QVERIFY(WriteAll(m_desk->state.ActiveDataFile(), DataFileBytes(NumberedInvestments(5))));
    // Queued before the activation, because the message comes up while the window is becoming
    // active.
    m_desk->ExpectMessage(
        DataFileChangedMessage(m_desk->state.ActiveDataFile(), DataFileChange::Found),
        MessageAnswer::OK);
    activate(*window);
    VERIFY_SCRIPT(*m_desk);
    QCOMPARE(m_desk->state.RecordCount(), 5);
    QCOMPARE(Text(*window, QStringLiteral("DataFile")), QStringLiteral(" Active Data File: ") +
                                                            m_desk->state.ActiveDataFile() +
                                                            QStringLiteral(" with  5 records"));
    // Reading the fifth record through the open file shows that the new contents can be reached,
    // which the count alone would not prove.
    QCOMPARE(m_desk->state.Portfolio.ReadRecord(5), std::optional(NumberedInvestment(5)));
    // The selection stays; its grid shows the records as the file holds them.
    QCoreApplication::processEvents();
    QCOMPARE(Text(*grid, QStringLiteral("NoItems")).trimmed(), QStringLiteral("5"));
    QVERIFY(selection->isVisible());
    // Once read, the file is the one the program knows.
    activate(elsewhere);
    activate(*window);
    // No message was queued for this second round. If the program did not remember the state of
    // the file it has read, the notice would come at each activation.
    VERIFY_SCRIPT(*m_desk);
}

void MainWindowTest::quitClosesTheSummaryFirst() {
    std::unique_ptr<MainWindow> window = MainWindowWith(2);
    const auto summaryShown = [&window] {
        const QList<QDialog*> summaries = window->findChildren<QDialog*>(QStringLiteral("DCForm"));
        // A closed summary may still exist until its deletion, so what counts is whether one is
        // visible, not whether one is found.
        return std::any_of(summaries.begin(), summaries.end(),
                           [](const QDialog* summary) { return summary->isVisible(); });
    };
    Trigger(*window, "CurSumWithYTD");
    QVERIFY(summaryShown());
    // Starts as true, so the test fails if the farewell does not open and the handler does not
    // run.
    bool shownWithFarewell = true;
    m_desk->platform.OnModal([&](QDialog&) {
        shownWithFarewell = summaryShown();
        return 0;
    });
    Trigger(*window, "QUIT");
    VERIFY_SCRIPT(*m_desk);
    QVERIFY(!shownWithFarewell);
}

void MainWindowTest::endingAsksToSaveTheNotepad_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kept");
    QTest::newRow("saved") << MessageAnswer::Yes << QStringLiteral("Sell in May");
    // Nothing was saved in the notes file before, so dropping the typed text leaves empty notes to
    // be read.
    QTest::newRow("dropped") << MessageAnswer::No << QString();
}

void MainWindowTest::endingAsksToSaveTheNotepad() {
    // Notes typed but not saved are not dropped silently when the farewell
    // window ends the program.
    QFETCH(int, answer);
    QFETCH(QString, kept);
    std::unique_ptr<MainWindow> window = MainWindowWith(1);
    Trigger(*window, "Notepad");
    auto* notepad = window->findChild<QDialog*>(QStringLiteral("NotepadForm"));
    QVERIFY(notepad);
    // Puts the text in without saving it, which is what makes the notepad ask when the program
    // ends.
    Find<QPlainTextEdit>(*notepad, QStringLiteral("Text1"))
        ->setPlainText(QStringLiteral("Sell in May"));
    // The farewell comes first, and its exit button leads to the question about the notes. Both
    // are set up before the Quit command, as they run inside it.
    m_desk->platform.OnModal([](QDialog& farewell) {
        farewell.findChild<Button3D*>(QStringLiteral("ExitPGM"))->click();
        return 0;
    });
    m_desk->platform.ExpectMessage(QStringLiteral("Your Notepad has been changed.  Do you wish to "
                                                  "save the changes before exiting?"),
                                   QString(), MessageStyle::YesNo | MessageStyle::IconExclamation,
                                   answer);
    QSignalSpy ended(window.get(), &MainWindow::programEnded);
    Trigger(*window, "QUIT");
    VERIFY_SCRIPT(*m_desk);
    // Either answer ends the program, and just once. No drops the notes but does not call off the
    // exit.
    QCOMPARE(ended.count(), 1);
    QString notes, problem;
    // Read from the disk after the program has ended, so the notes must have been written by then
    // and not only kept in the window.
    QVERIFY(
        ReadNotesFile(m_desk->Path(Folder::Home, QStringLiteral("TYinvest.Nte")), notes, problem));
    QCOMPARE(notes, kept);
}

// Widgets need a QApplication, which QTEST_MAIN creates before the first test runs.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
