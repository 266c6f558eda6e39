// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QtTest>

#include "fuzz_entry_points.h"

// Every file of every fuzz corpus (tests/fuzz/corpus/<target>/) goes through
// its target's entry point again, so an input that once failed, and was added
// to the corpus when it was fixed, keeps passing.
class TestCorpusReplay : public QObject {
    Q_OBJECT

private slots:
    // Each target has its folder, and none is empty: a renamed folder must
    // not quietly replay nothing.
    void everyTargetHasACorpus() {
        for (const FuzzTarget& target : FuzzTargets) {
            const QDir folder(CorpusFolder(target));
            QVERIFY2(folder.exists(), qPrintable(folder.path()));
            QVERIFY2(!folder.entryList(QDir::Files).isEmpty(), qPrintable(folder.path()));
        }
        const QStringList folders = QDir(QStringLiteral(TALLYPORT_FUZZ_CORPUS))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList names;
        for (const FuzzTarget& target : FuzzTargets)
            names.append(QLatin1String(target.name));
        names.sort();
        QCOMPARE(folders, names);
    }

    void replay_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("path");
        for (int i = 0; i < int(std::size(FuzzTargets)); ++i) {
            const QDir folder(CorpusFolder(FuzzTargets[i]));
            const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString& file : files)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1/%2").arg(QLatin1String(FuzzTargets[i].name), file)))
                    << i << folder.filePath(file);
        }
    }
    void replay() {
        QFETCH(int, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString problem = FuzzTargets[target].entry(file.readAll());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private:
    static QString CorpusFolder(const FuzzTarget& target) {
        return QDir(QStringLiteral(TALLYPORT_FUZZ_CORPUS)).filePath(QLatin1String(target.name));
    }
};

QTEST_GUILESS_MAIN(TestCorpusReplay)
#include "test_corpus_replay.moc"
