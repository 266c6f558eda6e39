// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDialog>
#include <QtTest>

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/second_start.h"
#include "app/second_start_receiver.h"
#include "app/start_file.h"
#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"

using namespace Qt::StringLiterals;

// A second start hands its file to the running copy, which checks it as a
// file named on the command line, asks, and selects it as Select File does.

namespace {

// Feeds messages straight to a SecondStartReceiver, without a second process, and checks their
// effect on the main window and the active data file. The parsing table covers which bytes are
// accepted. The other tests script the expected questions on the desk first, call Receive, and
// then check that the script was followed and which file is active. A fixed start moment keeps
// each desk's clock the same from run to run.
const QDateTime StartMoment(QDate(1994, 3, 15), QTime(10, 30));

} // namespace

class SecondStartTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first init, so the variable already points to the temporary folder when
    // a receiver is built, and nothing that looks it up afterwards reaches the user's own runtime
    // folder.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); }
    // Runs before each test and each table row, so no row sees another's state. The order matters:
    // the window is built on the desk's state and platform, and the receiver on all three.
    void init() {
        m_desk = std::make_unique<Desk>(NumberedInvestments(3), StartMoment);
        m_main = std::make_unique<MainWindow>(m_desk->state, m_desk->platform);
        m_main->Load();
        m_main->show();
        m_receiver =
            std::make_unique<SecondStartReceiver>(*m_main, m_desk->state, m_desk->platform);
    }
    // Takes the objects down in the reverse order of init, so that neither the receiver nor the
    // window outlives what it was given.
    void cleanup() {
        m_receiver.reset();
        m_main.reset();
        m_desk.reset();
    }

    // The bytes from outside: only a message of the form, naming an
    // absolute path in UTF-8, is taken.
    void messages_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("file");
        // Accepted with an empty path: a start that names no file is still a message, unlike
        // refused bytes, which give no value at all.
        QTest::newRow("no file") << SecondStartMessage(QString()) << true << QString();
        QTest::newRow("a file") << SecondStartMessage(u"/data/Stocks 2026.wat"_s) << true
                                << u"/data/Stocks 2026.wat"_s;
        QTest::newRow("accents") << SecondStartMessage(u"/home/zoë/Épargne.wat"_s) << true
                                 << u"/home/zoë/Épargne.wat"_s;
        // The path is cleaned as well as checked: /data/../x//a.wat becomes /x/a.wat. The missing
        // final newline does no harm.
        QTest::newRow("cleaned") << QByteArray("tallyport-start 1\nfile /data/../x//a.wat") << true
                                 << u"/x/a.wat"_s;
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("another program's bytes")
            << QByteArray("GET / HTTP/1.0\r\n") << false << QString();
        QTest::newRow("another version") << QByteArray("tallyport-start 2\n") << false << QString();
        QTest::newRow("an unknown field")
            << QByteArray("tallyport-start 1\nrun rm -rf /") << false << QString();
        // A relative path depends on the working directory of the process that reads it, and the
        // message carries no directory to resolve it against.
        QTest::newRow("relative") << QByteArray("tallyport-start 1\nfile a.wat") << false
                                  << QString();
        // The byte F6 cannot occur in UTF-8; it is ö in Latin-1.
        QTest::newRow("not UTF-8")
            << QByteArray("tallyport-start 1\nfile /B\xF6rse.wat") << false << QString();
        // The length is given because the constructor would otherwise stop at the NUL, leaving the
        // 29 bytes of a valid message for /a.wat. The whole is 29 + 1 + 6 = 36 bytes.
        QTest::newRow("a NUL") << QByteArray("tallyport-start 1\nfile /a.wat\0/b.wat", 36) << false
                               << QString();
        QTest::newRow("file without a path")
            << QByteArray("tallyport-start 1\nfile ") << false << QString();
    }
    void messages() {
        QFETCH(QByteArray, message);
        QFETCH(bool, taken);
        QFETCH(QString, file);
        const std::optional<QString> parsed = ParseSecondStartMessage(message);
        // A mismatch returns here, so the dereference below is reached only with a value present.
        QCOMPARE(parsed.has_value(), taken);
        if (taken)
            QCOMPARE(*parsed, file);
    }

    void offeredFileIsSelectedOnYes() {
        // Five records against the three of the desk's own file, so the record count tells which
        // file is loaded.
        const QString offered = m_desk->WriteDataFile(u"Stocks 2026.wat"_s, NumberedInvestments(5));
        m_desk->ExpectMessage(OfferedDataFileQuestion(offered), MessageAnswer::Yes);
        m_receiver->Receive(SecondStartMessage(offered));
        VERIFY_SCRIPT(*m_desk);
        QCOMPARE(m_desk->state.ActiveDataFile(), offered);
        QCOMPARE(m_desk->state.RecordCount(), 5);
    }

    void offerDeclinedKeepsTheActiveFile() {
        const QString active = m_desk->state.ActiveDataFile();
        const QString offered = m_desk->WriteDataFile(u"Other.wat"_s, NumberedInvestments(5));
        m_desk->ExpectMessage(OfferedDataFileQuestion(offered), MessageAnswer::No);
        m_receiver->Receive(SecondStartMessage(offered));
        VERIFY_SCRIPT(*m_desk);
        QCOMPARE(m_desk->state.ActiveDataFile(), active);
    }

    // Refused as a file named on the command line is: not created, not asked.
    void unusableFileIsRefused() {
        const QString active = m_desk->state.ActiveDataFile();
        const QString missing = m_desk->Path(Folder::Data, u"Gone.wat"_s);
        const QString text = m_desk->Path(Folder::Data, u"Notes.txt"_s);
        QVERIFY(WriteAll(text, NumberedRecords(2)));
        // The refusals are scripted in the order in which the two files are sent below. Their
        // reason comes from StartFileRefusal, the function that judges the paths, so the wording
        // is not repeated here.
        for (const QString& path : {missing, text})
            m_desk->ExpectMessage(OfferedDataFileRefusedMessage(path, StartFileRefusal(path)),
                                  MessageAnswer::OK);
        m_receiver->Receive(SecondStartMessage(missing));
        m_receiver->Receive(SecondStartMessage(text));
        VERIFY_SCRIPT(*m_desk);
        QCOMPARE(m_desk->state.ActiveDataFile(), active);
        // Being offered must not bring a missing file into existence.
        QVERIFY(!QFileInfo::exists(missing));
    }

    // Only brought to the front: no file, the active file again, or bytes
    // that are no message at all (these not even that).
    void nothingToOffer() {
        // Minimised first, so that being restored shows that the message was acted on.
        m_main->showMinimized();
        m_receiver->Receive(SecondStartMessage(m_desk->state.ActiveDataFile()));
        QVERIFY(!m_main->isMinimized());
        m_main->showMinimized();
        // Refused for its relative path, so the window stays minimised, whereas the message
        // without a file below restores it.
        m_receiver->Receive("tallyport-start 1\nfile relative.wat");
        QVERIFY(m_main->isMinimized());
        m_receiver->Receive(SecondStartMessage(QString()));
        QVERIFY(!m_main->isMinimized());
        VERIFY_SCRIPT(*m_desk);
    }

    // A modal window keeps its records: the offer waits until the main
    // window is active again, and the last of several offers is made.
    void offerWaitsForTheModalWindow() {
        const QString first = m_desk->WriteDataFile(u"First.wat"_s, NumberedInvestments(4));
        const QString last = m_desk->WriteDataFile(u"Last.wat"_s, NumberedInvestments(6));
        auto modal = std::make_unique<QDialog>(m_main.get());
        modal->setWindowModality(Qt::ApplicationModal);
        modal->show();
        // Without an active modal window the first offer would be asked at once, and the test
        // would not exercise the waiting.
        QCOMPARE(QApplication::activeModalWidget(), modal.get());
        m_receiver->Receive(SecondStartMessage(first));
        m_receiver->Receive(SecondStartMessage(last));
        // No question has been scripted yet, so both offers must have passed without asking.
        VERIFY_SCRIPT(*m_desk);
        QCOMPARE(m_receiver->Waiting(), std::optional<QString>(last));

        modal.reset();
        // Scripted before the activation, which is what sets off the question.
        m_desk->ExpectMessage(OfferedDataFileQuestion(last), MessageAnswer::Yes);
        // Sent by hand, so the test does not depend on a window manager activating the window. The
        // events are then processed to let any work queued by the activation run before the
        // checks.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_main.get(), &activate);
        QCoreApplication::processEvents();
        VERIFY_SCRIPT(*m_desk);
        QCOMPARE(m_desk->state.ActiveDataFile(), last);
        // An offer once made is cleared, so a later activation does not ask again.
        QVERIFY(!m_receiver->Waiting());
    }

private:
    // Declared first and therefore destroyed last, so the runtime folder outlasts the objects that
    // may use it.
    QTemporaryDir m_runtime;
    std::unique_ptr<Desk> m_desk;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<SecondStartReceiver> m_receiver;
};

QTEST_MAIN(SecondStartTest)
#include "test_second_start.moc"
