// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include "app/main_window.h"
#include "app/program_state.h"
#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "widgets/spreadsheet_grid.h"
#include "window_driving.h"

// A window opened and closed the way its menu command opens it leaves
// nothing behind: no object under the main window, no widget, and no new
// palette on a grid's headers and scroll bars, whose painted pieces the
// style caches by palette: a palette of their own in every window would
// fill the cache with copies, window after window.

namespace {

const QDateTime StartMoment(QDate(1994, 3, 15), QTime(10, 30));
constexpr int Records = 30;

// What a closed window could leave behind, counted after it is gone.
struct Footprint {
    qsizetype objects = 0;  // under the main window
    qsizetype widgets = 0;  // in the application
    qsizetype palettes = 0; // distinct palettes of the style-cached parts so far

    friend bool operator==(const Footprint&, const Footprint&) = default;
};

char* Described(const Footprint& footprint) {
    return QTest::toString(QStringLiteral("%1 objects, %2 widgets, %3 palettes")
                               .arg(footprint.objects)
                               .arg(footprint.widgets)
                               .arg(footprint.palettes));
}

} // namespace

namespace QTest {
template <> char* toString(const Footprint& footprint) {
    return Described(footprint);
}
} // namespace QTest

class WindowLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closedWindowsLeaveNothingBehind_data();
    void closedWindowsLeaveNothingBehind();

private:
    // One open and close: the command, then the window left as a user
    // leaves it. False when a window of the way was not found.
    bool Cycle(const QString& command, const QString& name);
    void NotePalettes(QWidget& window);
    QWidget* Shown(const QString& name) const;
    Footprint Now() const;

    std::unique_ptr<Desk> m_desk;
    std::unique_ptr<MainWindow> m_main;
    QSet<qint64> m_palettes;
    qsizetype m_modalOpens = 0;
};

void WindowLifetimeTest::init() {
    m_desk = std::make_unique<Desk>(NumberedInvestments(Records), StartMoment);
    m_main = std::make_unique<MainWindow>(m_desk->state, m_desk->platform);
    m_main->Load();
    m_palettes.clear();
    m_modalOpens = 0;
    // The record list chooses its last record; a record window goes back
    // to the main menu, which closes the list too.
    m_desk->platform.OnEveryModal([this](QDialog& window) {
        NotePalettes(window);
        if (window.objectName() == QLatin1String("SelectRecord"))
            Click(window, QStringLiteral("Last"));
        else
            Click(window, QStringLiteral("RtnMain"));
        return 0;
    });
}

void WindowLifetimeTest::cleanup() {
    m_main.reset();
    m_desk.reset();
}

void WindowLifetimeTest::NotePalettes(QWidget& window) {
    for (const SpreadsheetGrid* grid : window.findChildren<SpreadsheetGrid*>()) {
        for (const QHeaderView* header : grid->findChildren<QHeaderView*>())
            m_palettes.insert(header->palette().cacheKey());
        for (const QScrollBar* bar : grid->findChildren<QScrollBar*>())
            m_palettes.insert(bar->palette().cacheKey());
    }
}

QWidget* WindowLifetimeTest::Shown(const QString& name) const {
    for (QWidget* window : m_main->findChildren<QWidget*>(name)) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

Footprint WindowLifetimeTest::Now() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {m_main->findChildren<QObject*>().size(), QApplication::allWidgets().size(),
            m_palettes.size()};
}

bool WindowLifetimeTest::Cycle(const QString& command, const QString& name) {
    QAction* action = m_main->findChild<QAction*>(command);
    if (!action)
        return false;
    action->trigger();
    const auto leave = [this, &name](const QString& button) {
        QWidget* window = Shown(name);
        if (!window)
            return false;
        NotePalettes(*window);
        Click(*window, button);
        return true;
    };
    if (command == QLatin1String("CurSumWithYTD"))
        return leave(QStringLiteral("ContinueCmd"));
    if (command == QLatin1String("DisplayIndex")) {
        QWidget* selection = Shown(QStringLiteral("RecSelectForm"));
        if (!selection)
            return false;
        Click(*selection, QStringLiteral("ViewAllCmd"));
        // Main Menu closes the grid and its selection.
        return leave(QStringLiteral("RtnToMainBtn")) && !selection->isVisible();
    }
    if (command == QLatin1String("GraphCurrent")) {
        QWidget* graph = Shown(name);
        if (!graph)
            return false;
        NotePalettes(*graph);
        graph->close();
        return true;
    }
    // The record windows are modal: the platform's handler left them.
    return m_desk->platform.ModalWindows().count(name) == ++m_modalOpens;
}

void WindowLifetimeTest::closedWindowsLeaveNothingBehind_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    const std::pair<const char*, const char*> rows[] = {
        {"CurSumWithYTD", "DCForm"}, {"DisplayIndex", "DIForm"}, {"GraphCurrent", "GraphForm"},
        {"DisplaySingle", "DRForm"}, {"EditItem", "ERForm"},     {"AddData", "ARForm"}};
    for (const auto& [command, window] : rows)
        QTest::addRow("%s", window) << QString::fromLatin1(command) << QString::fromLatin1(window);
}

void WindowLifetimeTest::closedWindowsLeaveNothingBehind() {
    QFETCH(QString, command);
    QFETCH(QString, window);
    QVERIFY(Cycle(command, window));
    const Footprint afterFirst = Now();
    for (int i = 2; i <= 4; ++i) {
        QVERIFY(Cycle(command, window));
        QCOMPARE(Now(), afterFirst);
    }
    VERIFY_SCRIPT(*m_desk);
}

QTEST_MAIN(WindowLifetimeTest)
#include "test_window_lifetimes.moc"
