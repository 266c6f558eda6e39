// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/program_home.h"

using namespace Qt::Literals::StringLiterals;

// Checks how the program's folder is picked and made. A table feeds an option and three
// environment values to ChooseProgramDir, and the first usable one wins: the option,
// TALLYPORT_HOME, the data home, then the user's home. The first two are taken as the folder
// itself, while the other two get a subfolder appended. The remaining tests cover the error when
// nothing is set and CreateProgramDir on real paths in a temporary folder.
class TestProgramHome : public QObject {
    Q_OBJECT

private slots:
    void choice_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("tallyportHome");
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("userHome");
        QTest::addColumn<QString>("chosen");
        const QString none;
        QTest::newRow("option first")
            << u"/opt/h/"_s << u"/env"_s << u"/xdg"_s << u"/home/u"_s << u"/opt/h"_s;
        // Resolved against the working directory /work/cwd and then cleaned: /work/cwd/../h/./x
        // becomes /work/h/x.
        QTest::newRow("relative option")
            << u"../h/./x"_s << u"/env"_s << none << u"/home/u"_s << u"/work/h/x"_s;
        QTest::newRow("environment")
            << none << u"/env//h/"_s << u"/xdg"_s << u"/home/u"_s << u"/env/h"_s;
        QTest::newRow("relative environment")
            << none << u"here"_s << u"/xdg"_s << u"/home/u"_s << u"/work/cwd/here"_s;
        QTest::newRow("data home")
            << none << none << u"/xdg/"_s << u"/home/u"_s << u"/xdg/tallyport"_s;
        // Unlike the option and TALLYPORT_HOME, a relative data home is not resolved against the
        // working directory; the choice falls through to the user's home.
        QTest::newRow("relative data home is ignored")
            << none << none << u"xdg"_s << u"/home/u"_s << u"/home/u/.local/share/tallyport"_s;
        QTest::newRow("user home")
            << none << none << none << u"/home/u"_s << u"/home/u/.local/share/tallyport"_s;
        // Cleaning drops a trailing slash, as in /opt/h/, but the root must keep its only one.
        QTest::newRow("root") << u"/"_s << none << none << none << u"/"_s;
    }
    void choice() {
        QFETCH(QString, option);
        QFETCH(QString, tallyportHome);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, userHome);
        QFETCH(QString, chosen);
        const HomeEnvironment environment{tallyportHome, xdgDataHome, userHome, u"/work/cwd"_s, {}};
        const ProgramHome home = ChooseProgramDir(option, environment);
        QVERIFY2(home.result, qPrintable(home.result.error));
        QCOMPARE(home.dir, chosen);
    }

    void noHomeAtAll() {
        // The working directory is set here, yet it serves to resolve relative paths and is no
        // fallback folder.
        const ProgramHome home = ChooseProgramDir(QString(), {{}, {}, {}, u"/work/cwd"_s, {}});
        QVERIFY(!home.result);
        QCOMPARE(home.result.error,
                 u"no folder for the program's files is known: HOME is not set; use --home DIR "
                 u"or set TALLYPORT_HOME"_s);
    }

    void creation() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString nested = dir.filePath(u"a/b/tallyport"_s);
        QVERIFY(CreateProgramDir(nested));
        QVERIFY(QFileInfo(nested).isDir());
        QVERIFY(CreateProgramDir(nested)); // already there

        const QString file = dir.filePath(u"plain"_s);
        // Opening for writing creates the file, so the path exists but is not a folder.
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const FileResult blocked = CreateProgramDir(file);
        QVERIFY(!blocked);
        QCOMPARE(blocked.error, file + u": is not a folder"_s);
    }
};

QTEST_GUILESS_MAIN(TestProgramHome)
#include "test_program_home.moc"
