// Which libraries the program loads: the batch commands run with QtCore
// alone, the windowed program and a report's PDF load the windows library;
// a program without a usable windows library still runs the batch commands
// and says why the windows cannot open.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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
        QTest::addColumn<bool>("windows");
        const QString data = u"home/Invest.Wat"_s;
        QTest::newRow("version") << QStringList{u"--version"_s} << 0 << false;
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << false;
        QTest::newRow("usage error") << QStringList{u"export"_s, u"--hmoe"_s} << 2 << false;
        QTest::newRow("export") << QStringList{u"export"_s, data} << 0 << false;
        QTest::newRow("export --transactions")
            << QStringList{u"export"_s, u"--transactions"_s, data} << 0 << false;
        QTest::newRow("export-symbols") << QStringList{u"export-symbols"_s} << 0 << false;
        QTest::newRow("sort") << QStringList{u"sort"_s, u"--by"_s, u"name"_s, data} << 0 << false;
        QTest::newRow("convert") << QStringList{u"convert"_s, u"Old82.dat"_s} << 0 << false;
        QTest::newRow("import-quotes")
            << QStringList{u"import-quotes"_s, u"home/Quotes.Txt"_s, data} << 0 << false;
        QTest::newRow("report --text")
            << QStringList{u"report"_s, u"index"_s, u"--text"_s} << 0 << false;
        QTest::newRow("report gains --csv")
            << QStringList{u"report"_s, u"gains"_s, u"--year"_s, u"2024"_s, u"--csv"_s} << 0
            << false;
        QTest::newRow("export-prices") << QStringList{u"export-prices"_s} << 0 << false;
        // No quote source is set up: it says so, without a window.
        QTest::newRow("fetch-quotes")
            << QStringList{u"fetch-quotes"_s, u"--dry-run"_s} << 1 << false;
        QTest::newRow("report --pdf")
            << QStringList{u"report"_s, u"index"_s, u"--pdf"_s, u"index.pdf"_s} << 0 << true;
        // Without a display the windowed program ends with its message, once
        // the library is loaded.
        QTest::newRow("windowed program") << QStringList{} << 1 << true;
    }
    void librariesLoaded() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(bool, windows);
        const ProgramRun run = RunProgram(QStringLiteral(TALLYPORT_EXECUTABLE), arguments, true);
        QVERIFY2(run.exitStatus == exitStatus, run.err.constData());
        QVERIFY2(run.loaded.contains(u"libQt6Core.so.6"_s), qPrintable(run.loaded.join(u' ')));
        for (const QString& library : {QString::fromLatin1(WindowsLibraryName), u"libQt6Gui.so.6"_s,
                                       u"libQt6Widgets.so.6"_s, u"libQt6PrintSupport.so.6"_s}) {
            QVERIFY2(run.loaded.contains(library) == windows,
                     qPrintable(library + u" among: "_s + run.loaded.join(u' ')));
        }
    }

    // A copy of the program alone in a folder: the batch commands run, and
    // whatever needs the windows says why they cannot be loaded, with the
    // exit status 1 and nothing written.
    void withoutAUsableLibrary_data() {
        QTest::addColumn<QByteArray>("library"); // the file put beside the program
        QTest::addColumn<QString>("reason");
        QTest::newRow("none") << QByteArray() << u"nor %1 holds libtallyport-windows.so"_s;
        QTest::newRow("not a library")
            << QByteArray(4096, 'x') << u"%1/libtallyport-windows.so: invalid ELF header"_s;
        QTest::newRow("no entry") << ReadAll(QStringLiteral(TALLYPORT_FAULT_SHIM))
                                  << u"undefined symbol: tallyport_windows_main"_s;
    }
    void withoutAUsableLibrary() {
        QFETCH(QByteArray, library);
        QFETCH(QString, reason);
        const QString folder = m_home->Path(u"alone"_s);
        QVERIFY(QDir().mkdir(folder));
        const QString program = folder + u"/tallyport"_s;
        QVERIFY(QFile::copy(QStringLiteral(TALLYPORT_EXECUTABLE), program));
        if (!library.isEmpty())
            QVERIFY(WriteAll(folder + u'/' + QLatin1String(WindowsLibraryName), library));

        const ProgramRun exported = RunProgram(program, {u"export"_s, u"home/Invest.Wat"_s}, false);
        QCOMPARE(exported.err, QByteArray());
        QCOMPARE(exported.exitStatus, 0);
        QCOMPARE(exported.out, m_home->Run({u"export"_s, m_home->Path(u"home/Invest.Wat"_s)}).out);

        for (const QStringList& arguments :
             {QStringList{}, QStringList{u"report"_s, u"index"_s, u"--pdf"_s, u"index.pdf"_s}}) {
            const ProgramRun run = RunProgram(program, arguments, false);
            QCOMPARE(run.exitStatus, 1);
            QCOMPARE(run.out, QByteArray());
            const QString said = QString::fromUtf8(run.err);
            QVERIFY2(said.startsWith(u"tallyport: the windows cannot be loaded ("_s) &&
                         said.endsWith(u"); reinstall Tallyport\n"_s) &&
                         said.contains(reason.arg(folder)),
                     qPrintable(said));
        }
        QVERIFY(!QFile::exists(m_home->Path(u"index.pdf"_s)));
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
