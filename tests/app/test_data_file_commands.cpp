#include <QtTest>

#include "app/data_file_commands.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "platform/caption_panel.h"
#include "platform/scripted_platform.h"
#include "shell_fixture.h"

using namespace shell_fixture;

namespace {

const QString SelectTitle = QStringLiteral("Tallyport - Select Active Data File");
const QString CopyTitle = QStringLiteral("Tallyport - Copy Data File");
const QString DeleteTitle = QStringLiteral("Tallyport - Delete Data File");
const QString InvalidName = QStringLiteral("The File You have choosen is not valid.  The data file "
                                           "must end in either .dat, .wat, or .xat.   Please Try "
                                           "Again.");
const QString CopyErrorTitle = QStringLiteral("Data File Copy Error");
const QString DeleteErrorTitle = QStringLiteral("Data File Delete Error");
const QDateTime Moment(QDate(1994, 3, 15), QTime(10, 30));

// The copy's question for the target name, for a source of this name.
QString CopyPrompt(const QString& source) {
    return QStringLiteral("You have selected the ") + source +
           QStringLiteral(" investment data file to copy.\r\n\r\nEnter the target file name.  "
                          "The '.wat' suffix will be added for you.");
}

QString StatusAfterSelection(const QString& path, int count) {
    return QStringLiteral(" Active Data File: ") + path + QStringLiteral(" with  ") +
           QString::number(count) + QStringLiteral(" records ");
}

} // namespace

class DataFileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectingANewNameCreatesAnEmptyFile();
    void selectionRefusesInvalidNames_data();
    void selectionRefusesInvalidNames();
    void cancelledSelectionKeepsTheActiveFile();
    void selectionRefusesAFileWithoutTheMarker();
    void selectionReportsAFileThatCannotBeCreated();
    void dataFileClickRunsTheSelection();
    void copyMakesATwinInTheCurrentDirectory();
    void copyRefusals();
    void copyRetryLoops();
    void copyOverAnExistingFile();
    void copyFailureOffersRetry();
    void deleteAfterConfirmation();
    void deleteRefusals();

private:
    std::unique_ptr<Home> m_home;
    std::unique_ptr<ScriptedPlatform> m_platform;
    std::unique_ptr<ProgramState> m_state;
    QString m_active;

    void VerifyScript() {
        QVERIFY2(m_platform->AllExpectationsMet(),
                 qPrintable(m_platform->Failures().join(QLatin1Char('\n'))));
    }
};

void DataFileCommandsTest::init() {
    m_home = std::make_unique<Home>();
    m_platform = std::make_unique<ScriptedPlatform>();
    m_platform->SetNow(Moment);
    m_state = std::make_unique<ProgramState>();
    m_state->ProgramDir = m_home->path();
    // An active file of two records, remembered in the settings.
    m_active = m_home->file(QStringLiteral("Active.wat"));
    QVERIFY(WriteFile(m_active, Records(2)));
    QVERIFY(CreateOrRefreshSettings(m_home->path(), Moment).result);
    QVERIFY(UpdateSettingsRecord(m_home->path(), IndexPrintRecord,
                                 [&](SettingsRecord& r) { r.FilePath = m_active; }));
    QVERIFY(ReadSettingsRecord(m_home->path(), IndexPrintRecord, m_state->Settings));
    m_state->SetActiveDataFile(m_active);
    QVERIFY(m_state->DataFile.OpenActiveDataFile(m_active));
    m_state->RecountRecords();
}

void DataFileCommandsTest::cleanup() {
    m_state.reset();
    m_platform.reset();
    m_home.reset();
}

void DataFileCommandsTest::selectingANewNameCreatesAnEmptyFile() {
    const QString fresh = m_home->file(QStringLiteral("New.wat"));
    SettingsRecord before;
    QVERIFY(ReadSettingsRecord(m_home->path(), IndexPrintRecord, before));
    m_platform->ExpectOpenFile(SelectTitle, fresh);

    QCOMPARE(SelectActiveDataFile(*m_state, *m_platform, nullptr), StatusAfterSelection(fresh, 0));
    VerifyScript();
    const OpenFileRequest request = m_platform->LastOpenFileRequest();
    QCOMPARE(request.filters.size(), 2);
    QCOMPARE(request.filters.at(0).description, QStringLiteral("Tallyport Win Data Files"));
    QCOMPARE(request.filters.at(0).patterns, QStringLiteral("*.Wat;*.Xat"));
    QCOMPARE(request.filters.at(1).description, QStringLiteral("Tallyport All Data Files"));
    QCOMPARE(request.filters.at(1).patterns, QStringLiteral("*.Dat;*.Wat;*.Xat"));
    QCOMPARE(request.selectedFilter, 1);
    QCOMPARE(request.defaultExtension, QStringLiteral("Wat"));
    QVERIFY(request.initialName.isEmpty());

    QVERIFY(QFile::exists(fresh));
    QCOMPARE(m_state->ActiveDataFile(), fresh);
    QCOMPARE(m_state->DataFile.Path(), fresh);
    QCOMPARE(m_state->RecordCount, 0);
    QCOMPARE(m_state->Settings.FilePath, fresh);
    // Only the file name changed in record 1.
    SettingsRecord after;
    QVERIFY(ReadSettingsRecord(m_home->path(), IndexPrintRecord, after));
    before.FilePath = fresh;
    QCOMPARE(after, before);
    QCOMPARE(m_platform->CurrentPointer(), Pointer::Normal);
}

void DataFileCommandsTest::selectionRefusesInvalidNames_data() {
    QTest::addColumn<QString>("name");
    // 81 characters with the folder, a name that is otherwise fine.
    const QString folder = QStringLiteral("/tmp/") + QString(65, QLatin1Char('d'));
    QTest::newRow("81 characters") << folder + QStringLiteral("/Stocks.wat");
    QVERIFY((folder + QStringLiteral("/Stocks.wat")).size() == 81);
    QTest::newRow("blank in the last 13") << QStringLiteral("/tmp/My Stocks.wat");
    QTest::newRow(".txt") << QStringLiteral("/tmp/Stocks.txt");
    QTest::newRow("no folder in the last 13") << QStringLiteral("/tmp/LongStockName.wat");
}

void DataFileCommandsTest::selectionRefusesInvalidNames() {
    QFETCH(QString, name);
    const QString other = m_home->file(QStringLiteral("Other.WAT"));
    QVERIFY(WriteFile(other, Records(3)));

    // Retry asks again; the second answer is taken.
    m_platform->ExpectOpenFile(SelectTitle, name);
    m_platform->ExpectMessage(InvalidName, QStringLiteral("File Selection Error"), 5 + 48, 4);
    m_platform->ExpectOpenFile(SelectTitle, other);
    QCOMPARE(SelectActiveDataFile(*m_state, *m_platform, nullptr), StatusAfterSelection(other, 3));
    VerifyScript();
    QCOMPARE(m_state->ActiveDataFile(), other);

    // Cancel keeps the file that is active.
    m_platform->ExpectOpenFile(SelectTitle, name);
    m_platform->ExpectMessage(InvalidName, QStringLiteral("File Selection Error"), 5 + 48, 2);
    QCOMPARE(SelectActiveDataFile(*m_state, *m_platform, nullptr), StatusAfterSelection(other, 3));
    VerifyScript();
    QCOMPARE(m_state->ActiveDataFile(), other);
    QVERIFY(m_state->DataFile.IsOpen());
    QVERIFY(!QFile::exists(name));
}

void DataFileCommandsTest::cancelledSelectionKeepsTheActiveFile() {
    QWidget window;
    m_platform->ExpectOpenFile(SelectTitle, QString());
    QCOMPARE(SelectActiveDataFile(*m_state, *m_platform, &window),
             StatusAfterSelection(m_active, 2));
    VerifyScript();
    QCOMPARE(m_state->ActiveDataFile(), m_active);
    QVERIFY(m_state->DataFile.IsOpen());
    QCOMPARE(m_state->RecordCount, 2);
    QVERIFY(window.isEnabled());
}

void DataFileCommandsTest::selectionRefusesAFileWithoutTheMarker() {
    const QString old = m_home->file(QStringLiteral("Old.dat"));
    QVERIFY(WriteFile(old, Records(4, false)));
    m_platform->ExpectOpenFile(SelectTitle, old);
    m_platform->ExpectMessage(QStringLiteral("You can not use this file.  It could not be "
                                             "converted successfully.  Select another data File."),
                              QStringLiteral("File Conversion Error"), 48, 1);
    m_platform->ExpectOpenFile(SelectTitle, QString());

    QCOMPARE(SelectActiveDataFile(*m_state, *m_platform, nullptr),
             StatusAfterSelection(m_active, 2));
    VerifyScript();
    QCOMPARE(m_state->ActiveDataFile(), m_active);
    QCOMPARE(m_state->RecordCount, 2);
    SettingsRecord record1;
    QVERIFY(ReadSettingsRecord(m_home->path(), IndexPrintRecord, record1));
    QCOMPARE(record1.FilePath, m_active);
    QCOMPARE(ReadFile(old), Records(4, false));
}

void DataFileCommandsTest::selectionReportsAFileThatCannotBeCreated() {
    const QString unreachable = m_home->file(QStringLiteral("gone/New.wat"));
    m_platform->ExpectOpenFile(SelectTitle, unreachable);
    m_platform->ExpectMessage(QStringLiteral("The data file\r\n") + unreachable +
                                  QStringLiteral("\r\ncould not be opened.\r\n\r\n") + unreachable +
                                  QStringLiteral(": No such file or directory"),
                              QStringLiteral("File Selection Error"), 48, 1);
    m_platform->ExpectOpenFile(SelectTitle, QString());
    QCOMPARE(SelectActiveDataFile(*m_state, *m_platform, nullptr),
             StatusAfterSelection(m_active, 2));
    VerifyScript();
    QCOMPARE(m_state->ActiveDataFile(), m_active);
    QVERIFY(m_state->DataFile.IsOpen());
}

void DataFileCommandsTest::dataFileClickRunsTheSelection() {
    TYMainForm window(*m_state, *m_platform);
    window.show();
    m_state->DisplayMode = QStringLiteral("Edit");
    const QString fresh = m_home->file(QStringLiteral("Fresh.Wat"));
    m_platform->ExpectOpenFile(SelectTitle, fresh);
    QTest::mouseClick(window.findChild<CaptionPanel*>(QStringLiteral("DataFile")), Qt::LeftButton);
    VerifyScript();
    QCOMPARE(window.findChild<CaptionPanel*>(QStringLiteral("DataFile"))->caption(),
             StatusAfterSelection(fresh, 0));
    QCOMPARE(m_state->DisplayMode, QStringLiteral("OF"));
    QVERIFY(window.isEnabled());
}

void DataFileCommandsTest::copyMakesATwinInTheCurrentDirectory() {
    const QString source = m_home->file(QStringLiteral("Stocks.Wat"));
    QVERIFY(WriteFile(source, Records(3)));
    const QString target = m_home->file(QStringLiteral("Backup.wat"));
    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(CopyPrompt(QStringLiteral("Stocks.Wat")),
                            QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("Backup"));
    m_platform->ExpectMessage(QStringLiteral("The Requested Copy of:\r\n") + source +
                                  QStringLiteral("\r\nto:\r\n") + target +
                                  QStringLiteral("\r\nWas Successful."),
                              QStringLiteral("Tallyport File Copy"), 64, 1);

    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QCOMPARE(ReadFile(target), Records(3));
    const OpenFileRequest request = m_platform->LastOpenFileRequest();
    QCOMPARE(request.filters.size(), 1);
    QCOMPARE(request.filters.at(0).patterns, QStringLiteral("*.Wat;*.Xat"));
    QCOMPARE(request.defaultExtension, QStringLiteral("Wat"));
}

void DataFileCommandsTest::copyRefusals() {
    // The active file, named in other letters.
    m_platform->ExpectOpenFile(CopyTitle, m_active.toUpper());
    m_platform->ExpectMessage(QStringLiteral("You can not copy the active data file.  You can copy "
                                             "this file by first selecting another data file as "
                                             "your active data file, and then copying this file."),
                              CopyErrorTitle, 48, 1);
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();

    // Onto the active file.
    const QString source = m_home->file(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteFile(source, Records(5)));
    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(CopyPrompt(QStringLiteral("Stocks.wat")),
                            QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("Active"));
    m_platform->ExpectMessage(QStringLiteral("You can not copy over the active data file.  Select "
                                             "another data file as your active data file, and "
                                             "then copy over this file."),
                              CopyErrorTitle, 48, 1);
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QCOMPARE(ReadFile(m_active), Records(2));

    // An empty answer ends the command.
    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(CopyPrompt(QStringLiteral("Stocks.wat")),
                            QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QString());
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
}

void DataFileCommandsTest::copyRetryLoops() {
    const QString invalid = QStringLiteral(
        "The File You have choosen does not exist or is not a valid Tallyport windows data file.  "
        "Please Try Again, or Cancel");
    const QString old = m_home->file(QStringLiteral("Old.dat"));
    QVERIFY(WriteFile(old, Records(1)));
    const QString source = m_home->file(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteFile(source, Records(1)));

    // A missing file, Retry; a .dat file, Cancel.
    m_platform->ExpectOpenFile(CopyTitle, m_home->file(QStringLiteral("Gone.wat")));
    m_platform->ExpectMessage(invalid, CopyErrorTitle, 5 + 48, 4);
    m_platform->ExpectOpenFile(CopyTitle, old);
    m_platform->ExpectMessage(invalid, CopyErrorTitle, 5 + 48, 2);
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();

    // The same name again: OK asks for another file, Cancel ends.
    const QString prompt = CopyPrompt(QStringLiteral("Stocks.wat"));
    const QString same = QStringLiteral("The Target file is the same as the source file name.  "
                                        "Please Try again");
    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(prompt, QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("STOCKS"));
    m_platform->ExpectMessage(same, QStringLiteral("Tallyport File Copy"), 1 + 32, 1);
    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(prompt, QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("Stocks.wat"));
    m_platform->ExpectMessage(same, QStringLiteral("Tallyport File Copy"), 1 + 32, 2);
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
}

void DataFileCommandsTest::copyOverAnExistingFile() {
    const QString source = m_home->file(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteFile(source, Records(3)));
    const QString target = m_home->file(QStringLiteral("Backup.wat"));
    QVERIFY(WriteFile(target, Records(1)));
    const QString prompt = CopyPrompt(QStringLiteral("Stocks.wat"));
    const QString question = QStringLiteral("The Target file:\r\n") + target +
                             QStringLiteral("\r\nalready exists.\r\n\r\nDo you want to copy\r\n") +
                             source + QStringLiteral("\r\nover this file?");

    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(prompt, QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("Backup"));
    m_platform->ExpectMessage(question, QStringLiteral("Tallyport File Copy"), 4 + 32, 7);
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QCOMPARE(ReadFile(target), Records(1));

    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(prompt, QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("Backup"));
    m_platform->ExpectMessage(question, QStringLiteral("Tallyport File Copy"), 4 + 32, 6);
    m_platform->ExpectMessage(QStringLiteral("The Requested Copy of:\r\n") + source +
                                  QStringLiteral("\r\nto:\r\n") + target +
                                  QStringLiteral("\r\nWas Successful."),
                              QStringLiteral("Tallyport File Copy"), 64, 1);
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QCOMPARE(ReadFile(target), Records(3));
}

void DataFileCommandsTest::copyFailureOffersRetry() {
    const QString source = m_home->file(QStringLiteral("Stocks.wat"));
    QVERIFY(WriteFile(source, Records(3)));
    // A folder that does not exist cannot take the copy.
    const QString target = m_home->file(QStringLiteral("nowhere/Backup.wat"));
    const QString prompt = CopyPrompt(QStringLiteral("Stocks.wat"));
    m_platform->ExpectOpenFile(CopyTitle, source);
    m_platform->ExpectInput(prompt, QStringLiteral("Tallyport File Copy"), QStringLiteral(".Wat"),
                            QStringLiteral("nowhere/Backup"));
    m_platform->ExpectMessage(QStringLiteral("The Requested Copy of:\r\n") + source +
                                  QStringLiteral("\r\nto:\r\n") + target +
                                  QStringLiteral("\r\nWas NOT Successful.\r\n\r\nThis is likely "
                                                 "due to an invalid file\r\nname, or lack of disk "
                                                 "space."),
                              QStringLiteral("Tallyport File Copy Error!"), 1 + 48, 1);
    m_platform->ExpectOpenFile(CopyTitle, QString());
    CopyDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QVERIFY(!QFile::exists(target));
}

void DataFileCommandsTest::deleteAfterConfirmation() {
    const QString doomed = m_home->file(QStringLiteral("Old.Dat"));
    QVERIFY(WriteFile(doomed, Records(1, false)));
    const QString confirmation =
        QStringLiteral("Click 'OK' to confirm deletion of the file:\r\n\r\n") + doomed.toUpper() +
        QStringLiteral("\r\n\r\nOr click on 'CANCEL' to abort.");

    m_platform->ExpectOpenFile(DeleteTitle, doomed);
    m_platform->ExpectMessage(confirmation, QStringLiteral("Delete Data File"), 1 + 48, 2);
    DeleteDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QVERIFY(QFile::exists(doomed));

    m_platform->ExpectOpenFile(DeleteTitle, doomed);
    m_platform->ExpectMessage(confirmation, QStringLiteral("Delete Data File"), 1 + 48, 1);
    DeleteDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QVERIFY(!QFile::exists(doomed));
    const OpenFileRequest request = m_platform->LastOpenFileRequest();
    QCOMPARE(request.filters.size(), 2);
    QCOMPARE(request.selectedFilter, 1);
}

void DataFileCommandsTest::deleteRefusals() {
    m_platform->ExpectOpenFile(DeleteTitle, QLatin1Char(' ') + m_active);
    m_platform->ExpectMessage(QStringLiteral("You can not delete the active data file.  Select "
                                             "another data file as your active file, and then "
                                             "delete this file."),
                              DeleteErrorTitle, 48, 1);
    DeleteDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QVERIFY(QFile::exists(m_active));

    const QString notes = m_home->file(QStringLiteral("notes.txt"));
    QVERIFY(WriteFile(notes, "keep me"));
    const QString invalid = QStringLiteral("The File You have choosen does not exist or is not a "
                                           "Tallyport data file.\r\n\r\nPlease Try Again, or "
                                           "Cancel");
    m_platform->ExpectOpenFile(DeleteTitle, notes);
    m_platform->ExpectMessage(invalid, DeleteErrorTitle, 5 + 48, 4);
    m_platform->ExpectOpenFile(DeleteTitle, m_home->file(QStringLiteral("Gone.wat")));
    m_platform->ExpectMessage(invalid, DeleteErrorTitle, 5 + 48, 2);
    DeleteDataFile(*m_state, *m_platform, nullptr);
    VerifyScript();
    QVERIFY(QFile::exists(notes));
}

QTEST_MAIN(DataFileCommandsTest)
#include "test_data_file_commands.moc"
