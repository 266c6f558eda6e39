// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/display_check.h"

using namespace Qt::Literals::StringLiterals;

// Checks how the program decides whether it has a display to open on, first as a function and then
// in the built program. The table test gives MissingDisplayReason a platform, an X11 display and a
// Wayland display and compares the text it returns; an empty text means that nothing is missing.
// The last test runs the program as a child process and expects the same text on its standard
// error.
class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    void reason_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("reason");
        const QString none;
        QTest::newRow("X11") << none << u":0"_s << none << none;
        QTest::newRow("Wayland") << none << none << u"wayland-0"_s << none;
        QTest::newRow("neither")
            << none << none << none
            << u"no display (DISPLAY and WAYLAND_DISPLAY are empty); start it on a virtual one "
               u"with: xvfb-run -a tallyport"_s;
        QTest::newRow("offscreen wants none") << u"offscreen"_s << none << none << none;
        QTest::newRow("another platform is Qt's to judge")
            << u"vnc:size=800x600"_s << none << none << none;
        // A Wayland display does not help when xcb is asked for by name, so the reason speaks of
        // DISPLAY alone.
        QTest::newRow("xcb without X11") << u"xcb"_s << none << u"wayland-0"_s
                                         << u"no display for QT_QPA_PLATFORM=xcb (DISPLAY is "
                                            u"empty)"_s;
        QTest::newRow("wayland without Wayland")
            << u"wayland-egl"_s << u":0"_s << none
            << u"no display for QT_QPA_PLATFORM=wayland-egl (WAYLAND_DISPLAY is empty)"_s;
        QTest::newRow("a list tries each") << u"wayland;xcb"_s << u":0"_s << none << none;
        // The part after the colon is an option of the platform. It plays no part in the decision,
        // but the message repeats the whole value as given.
        QTest::newRow("a list with neither")
            << u"wayland;xcb:nograb"_s << none << none
            << u"no display for QT_QPA_PLATFORM=wayland;xcb:nograb (DISPLAY and "
               u"WAYLAND_DISPLAY are empty)"_s;
    }
    void reason() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, reason);
        QCOMPARE(MissingDisplayReason(platform, display, wayland), reason);
    }

    // The program itself says so and ends with status 1 instead of aborting.
    void programWithoutADisplayEnds() {
        QTemporaryDir home;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A variable inherited from the test run, such as an offscreen platform, would let the
        // program open and run on instead of ending.
        for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
            environment.remove(name);
        environment.insert(u"TALLYPORT_HOME"_s, home.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TALLYPORT_EXECUTABLE), {});
        QVERIFY(process.waitForFinished(30000));
        // An abort would give CrashExit here, whatever the exit code says.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The whole output is compared, so one extra line, such as a Qt warning, fails the test.
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("tallyport: no display (DISPLAY and WAYLAND_DISPLAY are empty); start "
                            "it on a virtual one with: xvfb-run -a tallyport\n"));
        QCOMPARE(process.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "test_display_check.moc"
