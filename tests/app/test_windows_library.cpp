// SPDX-License-Identifier: GPL-3.0-or-later
// Which libraries the program loads: the batch commands run with QtCore
// alone, the windowed program and a report's PDF load the windows library,
// fetch-quotes and import-transactions the online library (Qt Network,
// libofx); a program without a usable library still runs the batch commands
// and says why the windows, or the online commands, cannot run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "app/command_line.h"
#include "batch_home.h"
#include "file_contents.h"
#include "system/windows_library.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct ProgramRun {
    int exitStatus = -1;
    QByteArray out;
    QByteArray err;
    QStringList loaded; // the libraries the loader mapped, by file name
};

} // namespace

class TestWindowsLibrary : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
        const ToolRun demo = m_home->Run({u"create-demo"_s, u"--home"_s, m_home->Home()});
        QCOMPARE(demo.err, QByteArray());
        QVERIFY(QFile::copy(QStringLiteral(TALLYPORT_TEST_DATA "/Old82.dat"),
                            m_home->Path(u"Old82.dat"_s)));
    }

    // The loader's own record of what it mapped (LD_DEBUG), so a library
    // that a library pulls in counts as much as one the program names.
    void librariesLoaded_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<ProgramLibrary>("library");
        const QString data = u"home/Invest.Wat"_s;
        constexpr ProgramLibrary None = ProgramLibrary::None;
        constexpr ProgramLibrary Windows = ProgramLibrary::Windows;
        constexpr ProgramLibrary Online = ProgramLibrary::Online;
        QTest::newRow("version") << QStringList{u"--version"_s} << 0 << None;
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << None;
        QTest::newRow("usage error") << QStringList{u"export"_s, u"--hmoe"_s} << 2 << None;
        QTest::newRow("export") << QStringList{u"export"_s, data} << 0 << None;
        QTest::newRow("export --transactions")
            << QStringList{u"export"_s, u"--transactions"_s, data} << 0 << None;
        QTest::newRow("export-symbols") << QStringList{u"export-symbols"_s} << 0 << None;
        QTest::newRow("sort") << QStringList{u"sort"_s, u"--by"_s, u"name"_s, data} << 0 << None;
        QTest::newRow("convert") << QStringList{u"convert"_s, u"Old82.dat"_s} << 0 << None;
        QTest::newRow("import-quotes")
            << QStringList{u"import-quotes"_s, u"home/Quotes.Txt"_s, data} << 0 << None;
        QTest::newRow("report --text")
            << QStringList{u"report"_s, u"index"_s, u"--text"_s} << 0 << None;
        QTest::newRow("report gains --csv")
            << QStringList{u"report"_s, u"gains"_s, u"--year"_s, u"2024"_s, u"--csv"_s} << 0
            << None;
        QTest::newRow("export-prices") << QStringList{u"export-prices"_s} << 0 << None;
        QTest::newRow("export-income") << QStringList{u"export-income"_s} << 0 << None;
        // No quote source is set up: it says so, without a window.
        QTest::newRow("fetch-quotes")
            << QStringList{u"fetch-quotes"_s, u"--dry-run"_s} << 1 << Online;
        QTest::newRow("import-transactions of a statement")
            << QStringList{u"import-transactions"_s, u"--dry-run"_s,
                           QStringLiteral(TALLYPORT_TEST_DATA "/Statement.ofx"), data}
            << 0 << Online;
        QTest::newRow("report --pdf")
            << QStringList{u"report"_s, u"index"_s, u"--pdf"_s, u"index.pdf"_s} << 0 << Windows;
        // Without a display the windowed program ends with its message, once
        // the library is loaded.
        QTest::newRow("windowed program") << QStringList{} << 1 << Windows;
    }
    void librariesLoaded() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(ProgramLibrary, library);
        const ProgramRun run = RunProgram(QStringLiteral(TALLYPORT_EXECUTABLE), arguments, true);
        QVERIFY2(run.exitStatus == exitStatus, run.err.constData());
        QVERIFY2(run.loaded.contains(u"libQt6Core.so.6"_s), qPrintable(run.loaded.join(u' ')));
        const bool windows = library == ProgramLibrary::Windows;
        const bool online = library == ProgramLibrary::Online;
        // The windows fetch prices and read statements too, through the
        // online library, which they load only when a window first needs
        // it: a start or a report loads neither Qt Network nor libofx.
        const QList<std::pair<QString, bool>> expected{
            {QString::fromLatin1(WindowsLibraryName), windows},
            {u"libQt6Gui.so.6"_s, windows},
            {u"libQt6Widgets.so.6"_s, windows},
            {u"libQt6PrintSupport.so.6"_s, windows},
            {QString::fromLatin1(OnlineLibraryName), online},
            {u"libQt6Network.so.6"_s, online},
            {u"libofx.so"_s, online},
        };
        for (const auto& [name, mapped] : expected) {
            const bool found =
                std::any_of(run.loaded.begin(), run.loaded.end(), [&name](const QString& file) {
                    return file == name || file.startsWith(name + u'.');
                });
            QVERIFY2(found == mapped,
                     qPrintable(name + (mapped ? u" not among: "_s : u" among: "_s) +
                                run.loaded.join(u' ')));
        }
    }

    // A copy of the program alone in a folder: the batch commands run, and
    // whatever needs the windows or the online library says why it cannot be
    // loaded, with the exit status 1 and nothing written.
    void withoutAUsableLibrary_data() {
        // The file put beside the program under each library's name; in the
        // reason, %1 is the folder, %2 the library's name, %3 its entry's.
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QString>("reason");
        QTest::newRow("none") << QByteArray() << u"nor %1 holds %2"_s;
        QTest::newRow("not a library") << QByteArray(4096, 'x') << u"%1/%2: invalid ELF header"_s;
        QTest::newRow("no entry") << ReadAll(QStringLiteral(TALLYPORT_FAULT_SHIM))
                                  << u"undefined symbol: %3"_s;
    }
    void withoutAUsableLibrary() {
        QFETCH(QByteArray, library);
        QFETCH(QString, reason);
        const QString folder = m_home->Path(u"alone"_s);
        QVERIFY(QDir().mkdir(folder));
        const QString program = folder + u"/tallyport"_s;
        QVERIFY(QFile::copy(QStringLiteral(TALLYPORT_EXECUTABLE), program));
        if (!library.isEmpty()) {
            for (const char* name : {WindowsLibraryName, OnlineLibraryName})
                QVERIFY(WriteAll(folder + u'/' + QLatin1String(name), library));
        }

        const ProgramRun exported = RunProgram(program, {u"export"_s, u"home/Invest.Wat"_s}, false);
        QCOMPARE(exported.err, QByteArray());
        QCOMPARE(exported.exitStatus, 0);
        QCOMPARE(exported.out, m_home->Run({u"export"_s, m_home->Path(u"home/Invest.Wat"_s)}).out);

        struct Refused {
            QStringList arguments;
            QString what; // what the line says cannot be loaded
            const char* library;
            const char* entry;
        };
        const QString windows = u"the windows"_s;
        const QString online = u"the quote fetch and the transaction import"_s;
        const Refused refused[] = {
            {{}, windows, WindowsLibraryName, WindowsEntryName},
            {{u"report"_s, u"index"_s, u"--pdf"_s, u"index.pdf"_s},
             windows,
             WindowsLibraryName,
             WindowsEntryName},
            {{u"fetch-quotes"_s}, online, OnlineLibraryName, OnlineEntryName},
            {{u"import-transactions"_s, QStringLiteral(TALLYPORT_TEST_DATA "/Statement.ofx"),
              u"home/Invest.Wat"_s},
             online,
             OnlineLibraryName,
             OnlineEntryName},
        };
        const QByteArray dataBefore = ReadAll(m_home->Path(u"home/Invest.Wat"_s));
        for (const Refused& command : refused) {
            const ProgramRun run = RunProgram(program, command.arguments, false);
            QCOMPARE(run.exitStatus, 1);
            QCOMPARE(run.out, QByteArray());
            const QString said = QString::fromUtf8(run.err);
            const QString why = QString(reason)
                                    .replace(u"%1"_s, folder)
                                    .replace(u"%2"_s, QLatin1String(command.library))
                                    .replace(u"%3"_s, QLatin1String(command.entry));
            QVERIFY2(said.startsWith(u"tallyport: "_s + command.what + u" cannot be loaded ("_s) &&
                         said.endsWith(u"); reinstall Tallyport\n"_s) && said.contains(why),
                     qPrintable(said));
        }
        QVERIFY(!QFile::exists(m_home->Path(u"index.pdf"_s)));
        QCOMPARE(ReadAll(m_home->Path(u"home/Invest.Wat"_s)), dataBefore);
    }

private:
    // Runs program in the test's folder without a display, with the home,
    // noting the libraries it mapped when trace is set.
    ProgramRun RunProgram(const QString& program, const QStringList& arguments, bool trace) {
        QProcess process;
        process.setWorkingDirectory(m_home->Dir());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TALLYPORT_HOME"_s, m_home->Home());
        for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
            environment.remove(name);
        QTemporaryDir traces;
        if (trace) {
            environment.insert(u"LD_DEBUG"_s, u"files"_s);
            environment.insert(u"LD_DEBUG_OUTPUT"_s, traces.filePath(u"ld"_s));
        }
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ProgramRun run;
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitStatus = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        static const QRegularExpression mapped(u"file=(\\S+) \\["_s);
        for (const QString& name : QDir(traces.path()).entryList(QDir::Files)) {
            const QString log = QString::fromUtf8(ReadAll(traces.filePath(name)));
            for (const QRegularExpressionMatch& match : mapped.globalMatch(log))
                run.loaded.append(QFileInfo(match.captured(1)).fileName());
        }
        return run;
    }

    std::unique_ptr<BatchHome> m_home;
};

QTEST_GUILESS_MAIN(TestWindowsLibrary)
#include "test_windows_library.moc"
