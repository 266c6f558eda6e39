// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include "app/batch_home_lock.h"
#include "file_contents.h"
#include "system/data_file_lock.h"

using namespace Qt::StringLiterals;

// The real program in processes of its own, with the kernel's locks working
// or taken away by the fault shim (TALLYPORT_SHIM_LOCKS=ENOLCK, as on a
// network file system without its lock service): a window on a data file
// keeps every writing command of any home off it, and off its home.
class TestBatchLocks : public QObject {
    Q_OBJECT

    QProcessEnvironment Environment(bool kernelLocks) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime);
        environment.insert(u"LD_PRELOAD"_s, QStringLiteral(TALLYPORT_FAULT_SHIM));
        if (!kernelLocks)
            environment.insert(u"TALLYPORT_SHIM_LOCKS"_s, u"ENOLCK"_s);
        environment.remove(u"TALLYPORT_HOME"_s);
        return environment;
    }

    struct Run {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Run Tallyport(const QStringList& arguments, bool kernelLocks) const {
        QProcess process;
        process.setProcessEnvironment(Environment(kernelLocks));
        process.start(QStringLiteral(TALLYPORT_EXECUTABLE), arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return {};
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    QString m_runtime;

private slots:
    void windowKeepsWritingCommandsOffItsFiles_data() {
        QTest::addColumn<bool>("kernelLocks");
        QTest::newRow("flock") << true;
        QTest::newRow("no kernel locks (ENOLCK)") << false;
    }

    void windowKeepsWritingCommandsOffItsFiles() {
        QFETCH(bool, kernelLocks);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_runtime = folder.filePath(u"runtime"_s);
        QVERIFY(QDir().mkdir(m_runtime));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        const QString home = folder.filePath(u"home"_s);
        const QString other = folder.filePath(u"other-home"_s);
        QVERIFY(QDir().mkdir(other));
        QCOMPARE(Tallyport({u"create-demo"_s, u"--home"_s, home}, kernelLocks).exitCode, 0);
        const QString data = QDir(home).filePath(u"Invest.Wat"_s);
        const QByteArray records = ReadAll(data);
        QVERIFY(records.size() > 0);
        QVERIFY(QFile::copy(QDir(home).filePath(u"TYCPrice.CPD"_s),
                            QDir(other).filePath(u"TYCPrice.CPD"_s)));

        QProcess window;
        window.setProcessEnvironment(Environment(kernelLocks));
        window.start(QStringLiteral(TALLYPORT_EXECUTABLE), {u"--home"_s, home});
        QVERIFY(window.waitForStarted());
        const auto end = qScopeGuard([&window] {
            window.kill();
            window.waitForFinished();
        });
        // The main window has opened its data file once it holds its lock.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(DataFileLockPath(data)), 30000);

        Run run =
            Tallyport({u"sort"_s, u"--by"_s, u"name"_s, u"--home"_s, other, data}, kernelLocks);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "tallyport: " + DataFileInUseText(data, u"sort"_s).toUtf8() + '\n');
        run = Tallyport(
            {u"import-quotes"_s, u"--home"_s, other, QDir(home).filePath(u"Quotes.Txt"_s), data},
            kernelLocks);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err,
                 "tallyport: " + DataFileInUseText(data, u"import-quotes"_s).toUtf8() + '\n');
        run =
            Tallyport({u"import-quotes"_s, u"--home"_s, home, QDir(home).filePath(u"Quotes.Txt"_s)},
                      kernelLocks);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "tallyport: " + HomeInUseText(home, u"import-quotes"_s).toUtf8() + '\n');
        QCOMPARE(ReadAll(data), records);

        // A window that is killed leaves its lock files; they hold nothing.
        window.kill();
        QVERIFY(window.waitForFinished());
        run = Tallyport({u"sort"_s, u"--by"_s, u"name"_s, u"--home"_s, other, data}, kernelLocks);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        run =
            Tallyport({u"import-quotes"_s, u"--home"_s, home, QDir(home).filePath(u"Quotes.Txt"_s)},
                      kernelLocks);
        QCOMPARE(run.exitCode, 0);
        // The commands let go of the data file's lock, and took the killed
        // window's over.
        QVERIFY(!QFile::exists(DataFileLockPath(data)));
    }

    // Copies that run at once never write together: each sort either runs
    // alone or refuses, whether or not the kernel's locks work.
    void simultaneousCommandsRunOneAtATime_data() {
        QTest::addColumn<bool>("kernelLocks");
        QTest::newRow("flock") << true;
        QTest::newRow("no kernel locks (ENOLCK)") << false;
    }

    void simultaneousCommandsRunOneAtATime() {
        QFETCH(bool, kernelLocks);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_runtime = folder.filePath(u"runtime"_s);
        QVERIFY(QDir().mkdir(m_runtime));
        const QString home = folder.filePath(u"home"_s);
        QCOMPARE(Tallyport({u"create-demo"_s, u"--home"_s, home}, kernelLocks).exitCode, 0);
        const QString data = QDir(home).filePath(u"Invest.Wat"_s);

        std::vector<std::unique_ptr<QProcess>> copies;
        const QStringList keys = {u"name"_s, u"date"_s, u"type"_s};
        for (int i = 0; i < 12; ++i) {
            auto copy = std::make_unique<QProcess>();
            copy->setProcessEnvironment(Environment(kernelLocks));
            // Each from a home of its own, so only the data file's lock
            // stands between them.
            const QString own = folder.filePath(u"home-%1"_s.arg(i));
            QVERIFY(QDir().mkdir(own));
            copy->start(QStringLiteral(TALLYPORT_EXECUTABLE),
                        {u"sort"_s, u"--by"_s, keys.at(i % 3), u"--home"_s, own, data});
            copies.push_back(std::move(copy));
        }
        const QByteArray refusal =
            "tallyport: " + DataFileInUseText(data, u"sort"_s).toUtf8() + '\n';
        for (const auto& copy : copies) {
            QVERIFY(copy->waitForFinished(30000));
            const QByteArray err = copy->readAllStandardError();
            if (copy->exitCode() == 0)
                QCOMPARE(err, QByteArray());
            else
                QCOMPARE(err, refusal);
        }
        QVERIFY(!QFile::exists(DataFileLockPath(data)));
        // Whatever order won, the file holds the demo's records, whole.
        QCOMPARE(ReadAll(data).size(), QFileInfo(data).size());
        QCOMPARE(QDir(home).entryList({u"*.tpsave-*"_s}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBatchLocks)
#include "test_batch_locks.moc"
