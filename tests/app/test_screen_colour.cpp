// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <optional>

#include "app/screen_colour_figures.h"
#include "app/screen_colour_window.h"
#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Drives the screen colour window against a scripted platform and checks what each button leaves
// behind. Each row opens the window on a home whose stored colour is green, presses one button by
// mouse or by Return, and then compares the colours passed to the main window, the settings record
// read back and the seconds waited. The metatype declaration lets a table column hold an optional
// colour, where no value stands for a cancelled dialog.
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {

// A home whose settings hold record 2 with a screen colour and print
// settings that no button of the window may touch.
struct ColourDesk : Desk {
    // The record is written before a test constructs its window, so Load finds the colour there.
    // The random number is fixed to make the random rows predictable.
    explicit ColourDesk(qint32 screenColour) : Desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0))) {
        platform.SetRandom(0.5);
        QTEST_ASSERT(
            UpdateSettingsRecord(state.ProgramDir, DetailPrintRecord, [&](SettingsRecord& record) {
                record.ScreenColour = screenColour;
                record.TitleFontName = u"Arial"_s;
                record.FilePath = u"/data/quotes.txt"_s;
            }));
    }
    // Reads the record from the program folder again, so a test sees what was stored and not a
    // copy held by the window. QTEST_ASSERT is used because QVERIFY returns without a value on
    // failure, which does not suit a function returning a record.
    SettingsRecord Record2() {
        SettingsRecord record;
        QTEST_ASSERT(ReadSettingsRecord(state.ProgramDir, DetailPrintRecord, record));
        return record;
    }
};

} // namespace

class TestScreenColour : public QObject {
    Q_OBJECT

private slots:
    void statusTexts();
    void buttons_data();
    void buttons();
};

void TestScreenColour::statusTexts() {
    // Negative values are modes and not colours: -1 picks at random, -2 takes the default. A value
    // such as 0x0000FF is a colour with red in the lowest byte.
    QCOMPARE(ScreenColourStatus(-1), u"Currently Screen Color is Set To Random"_s);
    QCOMPARE(ScreenColourStatus(-2), u"Currently Screen Color is Defaulted to Cyan"_s);
    QCOMPARE(ScreenColourStatus(0x0000FF), u"Screen Color is Constant as Shown"_s);
    // Both results fit 1 + 16777200 * r: 0 gives 1, and 0.5 gives 8388600 + 1.
    QCOMPARE(RandomColourOf(0), 1u);
    QCOMPARE(RandomColourOf(0.5), 8'388'601u);
}

void TestScreenColour::buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::optional<QColor>>("picked");
    QTest::addColumn<qint32>("stored");
    // Every colour handed to the main window, in order; an empty list means it must not be
    // recoloured.
    QTest::addColumn<QList<quint32>>("mainWindow");
    QTest::addColumn<double>("waited");
    QTest::addColumn<bool>("byReturn"); // the button has the focus and Return is pressed
    const std::optional<QColor> none;
    // The desk's random number is 0.5.
    const quint32 random = RandomColourOf(0.5);
    QTest::newRow("default") << u"DefaultColor"_s << none << -2
                             << QList<quint32>{DefaultScreenColour} << 1.0 << false;
    // The mode -1 is stored, while the main window receives the actual colour drawn from 0.5.
    QTest::newRow("random") << u"RandomColor"_s << none << -1 << QList<quint32>{random} << 0.0
                            << false;
    QTest::newRow("a colour picked") << u"SetColor"_s << std::optional<QColor>(QColor(255, 0, 0))
                                     << 0x0000FF << QList<quint32>{0x0000FFu} << 0.0 << false;
    // Black is stored as 0, which the next start takes for "never set".
    QTest::newRow("black picked") << u"SetColor"_s << std::optional<QColor>(QColor(0, 0, 0)) << 0
                                  << QList<quint32>{0u} << 0.0 << false;
    // The stored green stays and the main window is not called, the same outcome as leaving by the
    // menu button.
    QTest::newRow("colour dialog cancelled")
        << u"SetColor"_s << none << 0x00FF00 << QList<quint32>{} << 0.0 << false;
    QTest::newRow("back to the menu")
        << u"ReturnToMenu"_s << none << 0x00FF00 << QList<quint32>{} << 0.0 << false;
    // Return presses the focused button, not the default "Return To Main Menu".
    QTest::newRow("default by Return")
        << u"DefaultColor"_s << none << -2 << QList<quint32>{DefaultScreenColour} << 1.0 << true;
    QTest::newRow("random by Return")
        << u"RandomColor"_s << none << -1 << QList<quint32>{random} << 0.0 << true;
}

void TestScreenColour::buttons() {
    QFETCH(QString, button);
    QFETCH(std::optional<QColor>, picked);
    QFETCH(qint32, stored);
    QFETCH(QList<quint32>, mainWindow);
    QFETCH(double, waited);
    QFETCH(bool, byReturn);
    ColourDesk desk(0x00FF00);
    ScreenColourWindow form(desk.state, desk.platform);
    QList<quint32> coloured;
    form.SetMainWindowColourer([&](quint32 colour) { coloured.append(colour); });
    QVERIFY(form.Load());
    // The answer has to be scripted before the click that opens the colour dialog. Other buttons
    // open none, so nothing is scripted for them.
    if (button == u"SetColor")
        desk.platform.ExpectColour(picked);
    // A failed check inside the lambda returns from the lambda alone; the checks after Drive still
    // run.
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Define Main Menu Color"_s);
        QCOMPARE(Text(form, u"StatusBox"_s), ScreenColourStatus(0x00FF00));
        QCOMPARE(TextColour(form, u"StatusBox"_s), QColor(0, 0, 255));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(0, 255, 0));
        if (byReturn) {
            // Focus must be moved first, since Return goes to the focused button.
            Find<QWidget>(form, button)->setFocus(Qt::TabFocusReason);
            Press(Qt::Key_Return);
        } else {
            Click(form, button);
        }
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(coloured, mainWindow);
    // Read after the window has closed. The title font and file path must come back as ColourDesk
    // wrote them, which shows that a button changes the colour without overwriting the rest of the
    // record.
    const SettingsRecord record = desk.Record2();
    QCOMPARE(record.ScreenColour, stored);
    QCOMPARE(record.TitleFontName, u"Arial"_s);
    QCOMPARE(record.FilePath, u"/data/quotes.txt"_s);
    QCOMPARE(desk.platform.SecondsWaited(), waited);
}

QTEST_MAIN(TestScreenColour)
#include "test_screen_colour.moc"
