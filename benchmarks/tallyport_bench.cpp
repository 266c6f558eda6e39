// SPDX-License-Identifier: GPL-3.0-or-later
// make bench: how long a user waits for Tallyport on a full data file (500
// records) beside a full symbol database (200 symbols), measured inside the
// process and printed as one table against the budgets of budget.txt.
//
// The start runs the program's own steps (the command line, the application,
// the home's lock, StartProgram) from the moment this main begins; only the
// platform differs, so that it can note when each window is shown. The
// record windows are then opened on the same state the way their menu
// commands open them. A line is only ever a measured figure.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageLogContext>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "fetch_floor.h"
#include "quote_server.h"

#include "app/batch_quotes.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/screen_colour_window.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "app/windowed_program.h"
#include "core/save_file.h"
#include "displays/current_summary_window.h"
#include "displays/investment_grid_figures.h"
#include "displays/investment_grid_window.h"
#include "platform/printing.h"
#include "platform/qt_platform.h"
#include "pricing/price_entry_window.h"
#include "pricing/price_import_window.h"
#include "pricing/quote_fetch.h"
#include "pricing/quote_file.h"
#include "pricing/symbol_assignment_window.h"
#include "pricing/symbol_database.h"
#include "records/add_investment_window.h"
#include "records/data_file_sort.h"
#include "records/edit_investment_window.h"
#include "records/income_window.h"
#include "records/investment_record.h"
#include "records/partial_sale_window.h"
#include "records/record_delete_window.h"
#include "records/record_display_window.h"
#include "records/record_list_window.h"
#include "records/split_window.h"
#include "reports/graph_figures.h"
#include "reports/graph_window.h"
#include "reports/investment_calculator_window.h"
#include "reports/print_status_window.h"
#include "reports/realised_gains_window.h"
#include "system/http_client.h"
#include "system/single_instance.h"
#include "utilities/calculator_window.h"
#include "utilities/calendar_window.h"
#include "widgets/caption_panel.h"
#include "widgets/chart_model.h"
#include "widgets/chart_view.h"
#include "widgets/masked_entry_field.h"
#include "widgets/progress_panel.h"
#include "widgets/spreadsheet_grid.h"

// The batch commands' lines run the program and their floor.
#ifndef TALLYPORT_EXECUTABLE
#define TALLYPORT_EXECUTABLE "tallyport"
#endif
#ifndef TALLYPORT_BATCH_FLOOR
#define TALLYPORT_BATCH_FLOOR "batch_floor"
#endif

#ifndef TALLYPORT_BUDGET_FILE
#define TALLYPORT_BUDGET_FILE "budget.txt"
#endif

namespace {

constexpr int DataFileRecords = 500;
constexpr int DatabaseSymbols = 200;
// The pause the start makes on purpose, with the splash window showing.
constexpr double StartPauseMs = 1000;
// Each record window is opened this often; its line shows the median.
constexpr int Opens = 7;
// The record the record windows open on: one in the middle of the file.
constexpr int BenchRecord = 250;

QString SymbolName(int n) {
    return QStringLiteral("SY%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Every kind of record the windows show: open, short sales and complete
// investments, each with a symbol of the database.
InvestmentRecord BenchInvestment(int n) {
    InvestmentRecord record;
    record.Name = QStringLiteral("Investment %1").arg(n);
    record.Shares = 100.5f + static_cast<float>(n);
    const bool shortSale = n % 7 == 0;
    const bool complete = n % 3 == 0;
    if (!shortSale) {
        record.BuyYear = static_cast<qint16>(1985 + n % 40);
        record.BuyMonth = static_cast<qint16>(1 + n % 12);
        record.BuyDay = static_cast<qint16>(1 + n % 28);
        record.BuyPrice = Money::fromReal(12.375 + n);
        record.BuyCommission = Money::fromReal(9.95);
    }
    if (shortSale || complete) {
        record.SellYear = static_cast<qint16>(1986 + n % 40);
        record.SellMonth = static_cast<qint16>(1 + n % 12);
        record.SellDay = static_cast<qint16>(1 + n % 28);
        record.SellPrice = Money::fromReal(15.5 + n);
        record.SellCommission = Money::fromReal(9.95);
    }
    record.Symbol = SymbolName(1 + n % DatabaseSymbols);
    record.CurrentPrice = Money::fromReal(20.25 + n);
    record.DividendYield = Money::fromReal(0.035);
    record.PriceYear = 2026;
    record.PriceMonth = 12;
    record.PriceDay = 1;
    record.PERatio = 14.5f;
    record.RecordType = n % 2 ? QStringLiteral("STK") : QStringLiteral("BOND");
    record.Comment = QStringLiteral("Bought on a recommendation; kept for the dividend.");
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return record;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The home a user with a full portfolio has: the data file remembered in the
// settings and the full symbol database.
QString PrepareHome(const QString& home) {
    const QString dataFile = home + QStringLiteral("/Bench.Wat");
    QByteArray records;
    for (int n = 1; n <= DataFileRecords; ++n)
        records += EncodeInvestmentRecord(BenchInvestment(n));
    QByteArray symbols;
    for (int n = 1; n <= DatabaseSymbols; ++n) {
        SymbolRecord symbol = NewSymbolRecord(SymbolName(n));
        symbol.CurrentPrice = Money::fromReal(20.25 + n);
        symbol.PriceYear = 2026;
        symbol.PriceMonth = 12;
        symbol.PriceDay = 1;
        symbols += EncodeSymbolRecord(symbol);
    }
    const QDateTime lastStart(QDate(2026, 12, 1), QTime(9, 0));
    SettingsRecord record1 = DefaultSettingsRecord(IndexPrintRecord, home, lastStart);
    record1.FilePath = dataFile;
    const SettingsRecord record2 = DefaultSettingsRecord(DetailPrintRecord, home, lastStart);
    if (!WriteFile(dataFile, records) || !WriteFile(SymbolDatabasePath(home), symbols) ||
        !WriteFile(SettingsFilePath(home),
                   EncodeSettingsRecord(record1) + EncodeSettingsRecord(record2)))
        return QString();
    return dataFile;
}

double MillisecondsOf(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// What a window's floor shows of one of the window's widgets: the plain Qt
// widget of its kind (a label, an entry field, a button, an option, a scroll
// bar, a list) at the same place, with the same text in the same font; a
// list holds the same lines.
struct FloorWidget {
    enum class Kind { Label, Field, TextBox, Button, Option, Check, ScrollBar, List };
    Kind kind = Kind::Label;
    QRect geometry;
    QString text;
    std::optional<QFont> font;
    bool shown = true;
    QStringList lines;
    Qt::Orientation orientation = Qt::Vertical;
};

// The text a widget of the window shows, as the plain widget would show it.
QString ShownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* field = qobject_cast<const MaskedEntryField*>(&widget))
        return field->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget))
        return box->toPlainText();
    if (const auto* panel = qobject_cast<const CaptionPanel*>(&widget))
        return panel->caption();
    if (const auto* panel = qobject_cast<const ProgressPanel*>(&widget))
        return panel->caption();
    return QString();
}

FloorWidget::Kind FloorKind(const QWidget& widget) {
    using Kind = FloorWidget::Kind;
    if (qobject_cast<const QListWidget*>(&widget))
        return Kind::List;
    if (qobject_cast<const QPlainTextEdit*>(&widget))
        return Kind::TextBox;
    if (qobject_cast<const QLineEdit*>(&widget))
        return Kind::Field;
    if (qobject_cast<const QRadioButton*>(&widget))
        return Kind::Option;
    if (qobject_cast<const QCheckBox*>(&widget))
        return Kind::Check;
    if (qobject_cast<const QAbstractButton*>(&widget))
        return Kind::Button;
    if (qobject_cast<const QScrollBar*>(&widget))
        return Kind::ScrollBar;
    return Kind::Label;
}

// One floor widget for each widget of the window: the parts of a list or a
// text box (viewport, scroll bars) come with the floor's own.
std::vector<FloorWidget> DescribeForFloor(const QWidget& window) {
    std::vector<FloorWidget> floor;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        bool insidePart = false;
        for (const QWidget* up = widget->parentWidget(); up && up != &window;
             up = up->parentWidget())
            insidePart = insidePart || qobject_cast<const QAbstractScrollArea*>(up) != nullptr;
        if (insidePart)
            continue;
        FloorWidget entry;
        entry.kind = FloorKind(*widget);
        entry.geometry = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        entry.shown = widget->isVisibleTo(&window);
        if (widget->testAttribute(Qt::WA_SetFont))
            entry.font = widget->font();
        if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int row = 0; row < list->count(); ++row)
                entry.lines.append(list->item(row)->text());
        } else {
            entry.text = ShownText(*widget);
        }
        if (const auto* bar = qobject_cast<const QScrollBar*>(widget))
            entry.orientation = bar->orientation();
        floor.push_back(std::move(entry));
    }
    return floor;
}

// The plain widget standing for one of the window's on its floor.
QWidget* MakeFloorWidget(const FloorWidget& entry, QWidget* dialog) {
    using Kind = FloorWidget::Kind;
    switch (entry.kind) {
    case Kind::List: {
        auto* list = new QListWidget(dialog);
        // Lines of one height: the least a list of them needs to lay out.
        list->setUniformItemSizes(true);
        list->addItems(entry.lines);
        return list;
    }
    case Kind::TextBox:
        return new QPlainTextEdit(entry.text, dialog);
    case Kind::Field:
        return new QLineEdit(entry.text, dialog);
    case Kind::Option:
        return new QRadioButton(entry.text, dialog);
    case Kind::Check:
        return new QCheckBox(entry.text, dialog);
    case Kind::Button:
        return new QPushButton(entry.text, dialog);
    case Kind::ScrollBar:
        return new QScrollBar(entry.orientation, dialog);
    case Kind::Label:
        break;
    }
    return new QLabel(entry.text, dialog);
}

// The program's platform, noting when each window it shows has been painted
// and how long the waits took. A message box would wait for a person: the
// bench notes it and answers OK, and its table is not trusted.
class BenchPlatform : public QtPlatform {
public:
    explicit BenchPlatform(const QElapsedTimer& sinceMain) : m_sinceMain(sinceMain) {}

    int MessageBox(const QString& text, const QString& title, int) override {
        m_messages.append(title + QStringLiteral(": ") + text);
        return MessageAnswer::OK;
    }
    void WaitSeconds(double seconds) override {
        QElapsedTimer waited;
        waited.start();
        QtPlatform::WaitSeconds(seconds);
        m_waitedMs += MillisecondsOf(waited);
    }
    // A modal window whose object name has a handler is driven by it once
    // its event loop runs (the resident-size lines open windows this way).
    int ShowModal(QDialog& window) override {
        if (const auto handler = m_onModal.find(window.objectName()); handler != m_onModal.end())
            QTimer::singleShot(0, &window, [&window, drive = handler->second] { drive(window); });
        return QtPlatform::ShowModal(window);
    }
    void OnModal(const QString& window, std::function<void(QDialog&)> drive) {
        m_onModal[window] = std::move(drive);
    }
    void ShowModeless(QWidget& window) override {
        QtPlatform::ShowModeless(window);
        // Shown means painted: the paint the event loop would run next.
        QCoreApplication::processEvents();
        m_shownMs.emplace(window.objectName(), MillisecondsOf(m_sinceMain));
        m_shownSizes.emplace(window.objectName(), window.size());
        m_shownWidgets.emplace(window.objectName(), DescribeForFloor(window));
    }

    std::optional<double> ShownMs(const QString& window) const {
        const auto found = m_shownMs.find(window);
        if (found == m_shownMs.end())
            return std::nullopt;
        return found->second;
    }
    QSize ShownSize(const QString& window) const {
        const auto found = m_shownSizes.find(window);
        return found == m_shownSizes.end() ? QSize() : found->second;
    }
    // What the window showed when it was first shown, for its floor.
    std::vector<FloorWidget> ShownWidgets(const QString& window) const {
        const auto found = m_shownWidgets.find(window);
        return found == m_shownWidgets.end() ? std::vector<FloorWidget>{} : found->second;
    }
    double WaitedMs() const { return m_waitedMs; }
    const QStringList& Messages() const { return m_messages; }
    // The messages shown since the last call, which a line expected.
    QStringList TakeMessages() { return std::exchange(m_messages, {}); }

private:
    const QElapsedTimer& m_sinceMain;
    std::map<QString, double> m_shownMs;
    std::map<QString, QSize> m_shownSizes;
    std::map<QString, std::vector<FloorWidget>> m_shownWidgets;
    std::map<QString, std::function<void(QDialog&)>> m_onModal;
    double m_waitedMs = 0;
    QStringList m_messages;
};

// One line of the table.
struct Line {
    QString what;
    double figure = 0;
    double budget = 0;
    QString unit;
    // A window opened several times: its first open, which meets what is
    // not cached yet. The line is within its budget when both are.
    std::optional<double> first;
};

std::map<QString, double> ReadBudgets(const QString& path, QString& error) {
    std::map<QString, double> budgets;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return budgets;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool number = false;
        const double value = words.size() == 2 ? words.at(1).toDouble(&number) : 0;
        if (!number) {
            error = QStringLiteral("%1:%2: expected a name and a number").arg(path).arg(lineNumber);
            return budgets;
        }
        budgets[words.at(0)] = value;
    }
    return budgets;
}

// The median of opens of one window: from the command that opens it (the
// window made and loaded) to the window painted on the screen; and, taken
// in turn with them when asked, the median of its floor's.
struct OpenTimes {
    double median = 0;
    double first = 0; // the first open, which meets what is not cached yet
    double floor = 0;
    int widgets = 0;
};

// A record window's floor: a plain QDialog of the same size over the same
// parent, holding as many plain widgets as the window holds widgets, each
// the plain Qt widget of its kind where the window's is, showing its text in
// its font (a list the same lines), shown; in ms. It does what showing the
// same controls takes, without the window's own painting, masks, colours,
// layout and handlers.
double PlainDialogShownMs(const std::vector<FloorWidget>& widgets, QSize size, QWidget* parent) {
    QElapsedTimer timer;
    timer.start();
    QDialog dialog(parent);
    dialog.resize(size);
    for (const FloorWidget& entry : widgets) {
        QWidget* widget = MakeFloorWidget(entry, &dialog);
        if (entry.font)
            widget->setFont(*entry.font);
        widget->setGeometry(entry.geometry);
        if (!entry.shown)
            widget->hide();
    }
    dialog.show();
    QCoreApplication::processEvents();
    const double ms = MillisecondsOf(timer);
    dialog.hide();
    return ms;
}

OpenTimes OpenToShownMs(const std::function<std::unique_ptr<QWidget>()>& open, bool& opened,
                        bool withFloor = false, const std::function<void()>& prepare = {}) {
    std::vector<double> times, floors;
    int widgets = 0;
    for (int i = 0; i < Opens; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> window = open();
        if (!window) {
            opened = false;
            return {};
        }
        window->show();
        QCoreApplication::processEvents();
        times.push_back(MillisecondsOf(timer));
        widgets = static_cast<int>(window->findChildren<QWidget*>().size());
        const std::vector<FloorWidget> floor =
            withFloor ? DescribeForFloor(*window) : std::vector<FloorWidget>{};
        const QSize size = window->size();
        QWidget* const parent = window->parentWidget();
        window->hide();
        window.reset();
        QCoreApplication::processEvents();
        if (withFloor) {
            floors.push_back(PlainDialogShownMs(floor, size, parent));
            QCoreApplication::processEvents();
        }
    }
    OpenTimes result;
    result.first = times.front();
    std::sort(times.begin(), times.end());
    result.median = times[times.size() / 2];
    if (withFloor) {
        std::sort(floors.begin(), floors.end());
        result.floor = floors[floors.size() / 2];
        result.widgets = widgets;
    }
    opened = true;
    return result;
}

// The most memory the process held, in MiB: VmHWM, or getrusage's figure
// where /proc is missing.
double PeakMemoryMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("VmHWM:")) {
                const QList<QByteArray> words = line.simplified().split(' ');
                if (words.size() >= 2)
                    return words.at(1).toDouble() / 1024.0;
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// --- resident size growth ------------------------------------------------------

// The memory the process holds now (VmRSS), in MiB; nothing where /proc is
// missing. The file's size reads as 0, so it is read to its end at once.
std::optional<double> ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 2)
                return words.at(1).toDouble() / 1024.0;
        }
    }
    return std::nullopt;
}

// What the event loop does once a window has been closed: its paint and
// the deletions it asked for.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The one shown window of that name under the main window.
QWidget* ShownWindow(QWidget& main, const QString& name) {
    for (QWidget* window : main.findChildren<QWidget*>(name)) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

bool Click(QWidget* window, const QString& name) {
    QPushButton* button = window ? window->findChild<QPushButton*>(name) : nullptr;
    if (!button)
        return false;
    button->click();
    return true;
}

bool RunMenuCommand(QWidget& main, const QString& name) {
    QAction* action = main.findChild<QAction*>(name);
    if (!action)
        return false;
    action->trigger();
    return true;
}

// How much more memory the process holds after 100 opens and closes of a
// window than after the first: one cycle runs the menu command, closes
// what it opened the way the user leaves it, and says whether it went so.
constexpr int GrowthCycles = 100;
std::optional<double> ResidentGrowthMiB(const std::function<bool()>& cycle) {
    if (!cycle())
        return std::nullopt;
    Settle();
    const std::optional<double> afterFirst = ResidentMiB();
    for (int i = 1; i < GrowthCycles; ++i) {
        if (!cycle())
            return std::nullopt;
        Settle();
    }
    const std::optional<double> afterAll = ResidentMiB();
    if (!afterFirst || !afterAll)
        return std::nullopt;
    return *afterAll - *afterFirst;
}

// The windows of the resident-size lines, each opened as its menu command
// opens it over the main window; modal ones are left by the platform's
// handlers. records: the window opens on a file of that many first records
// (0: the whole file).
struct GrowthWindow {
    QString what;
    int records = 0;
    std::function<bool()> cycle;
};

std::vector<GrowthWindow> GrowthWindows(QWidget& main, BenchPlatform& platform, bool& driven) {
    // A record window is chosen in the record list (its last record) and
    // left by Main Menu, which closes the list too.
    const auto leaveByMainMenu = [&driven](QDialog& window) {
        if (!Click(&window, QStringLiteral("RtnMain"))) {
            driven = false;
            window.reject();
        }
    };
    platform.OnModal(QStringLiteral("SelectRecord"), [&driven](QDialog& list) {
        if (!Click(&list, QStringLiteral("Last")) || list.isVisible()) {
            driven = false;
            list.reject();
        }
    });
    for (const char* name : {"DRForm", "ERForm", "ARForm"})
        platform.OnModal(QLatin1String(name), leaveByMainMenu);

    const auto modeless = [&main](const QString& command, const QString& window,
                                  const QString& leave) {
        return [&main, command, window, leave] {
            if (!RunMenuCommand(main, command))
                return false;
            QCoreApplication::processEvents();
            return Click(ShownWindow(main, window), leave);
        };
    };
    const auto modal = [&main, &driven](const QString& command) {
        return [&main, &driven, command] {
            driven = true;
            return RunMenuCommand(main, command) && driven;
        };
    };
    return {
        {QStringLiteral("current summary grid DCForm"), 0,
         modeless(QStringLiteral("CurSumWithYTD"), QStringLiteral("DCForm"),
                  QStringLiteral("ContinueCmd"))},
        {QStringLiteral("index grid DIForm (records 251 to 500)"), 0,
         [&main] {
             if (!RunMenuCommand(main, QStringLiteral("DisplayIndex")))
                 return false;
             QCoreApplication::processEvents();
             QWidget* selection = ShownWindow(main, QStringLiteral("RecSelectForm"));
             auto* from =
                 selection ? selection->findChild<QLineEdit*>(QStringLiteral("BegRecNo")) : nullptr;
             if (!from)
                 return false;
             from->setText(QStringLiteral("251"));
             if (!Click(selection, QStringLiteral("PrintBeginAt")))
                 return false;
             QCoreApplication::processEvents();
             // Main Menu closes the grid and its selection.
             return Click(ShownWindow(main, QStringLiteral("DIForm")),
                          QStringLiteral("RtnToMainBtn")) &&
                    !ShownWindow(main, QStringLiteral("RecSelectForm"));
         }},
        {QStringLiteral("graph window GraphForm (profit of all records)"), 0,
         [&main] {
             if (!RunMenuCommand(main, QStringLiteral("GraphProfit")))
                 return false;
             QCoreApplication::processEvents();
             QWidget* selection = ShownWindow(main, QStringLiteral("GRRecSelectForm"));
             if (!Click(selection, QStringLiteral("PrintAllCmd")))
                 return false;
             QCoreApplication::processEvents();
             QWidget* graph = ShownWindow(main, QStringLiteral("GraphForm"));
             if (!graph)
                 return false;
             graph->close();
             return Click(selection, QStringLiteral("Command1"));
         }},
        {QStringLiteral("display window DRForm"), 0, modal(QStringLiteral("DisplaySingle"))},
        {QStringLiteral("edit window ERForm"), 0, modal(QStringLiteral("EditItem"))},
        {QStringLiteral("add window ARForm (at 499 records)"), DataFileRecords - 1,
         modal(QStringLiteral("AddData"))},
    };
}

// The print window's platform in the bench: the program's own, whose waits
// between records really wait; the completion's specified pause is noted
// instead of waited, and left out of the figure.
class PrintRunPlatform : public QtPlatform {
public:
    int MessageBox(const QString& text, const QString& title, int) override {
        m_messages.append(title + QStringLiteral(": ") + text);
        return MessageAnswer::OK;
    }
    void WaitTicks(int ticks) override { QtPlatform::WaitTicks(ticks); }
    void WaitSeconds(double seconds) override { m_pausedSeconds += seconds; }

    double PausedSeconds() const { return m_pausedSeconds; }
    const QStringList& Messages() const { return m_messages; }

private:
    double m_pausedSeconds = 0;
    QStringList m_messages;
};

// The index listing of every record printed from the print window into a
// PDF file (printing redirected there), from Begin Printing to the
// completion shown and the window closed, less the completion's 4 s pause.
std::optional<double> WindowPrintRunMs(ProgramState& state, const QString& pdf, QString& error) {
    const FileResult fonts =
        UpdateSettingsRecord(state.ProgramDir, IndexPrintRecord, [](SettingsRecord& record) {
            record.BodyFontName = QStringLiteral("DejaVu Sans Mono");
            record.TitleFontName = QStringLiteral("DejaVu Serif");
        });
    if (!fonts) {
        error = QStringLiteral("the print fonts could not be set: ") + fonts.error;
        return std::nullopt;
    }
    const bool redirected = qEnvironmentVariableIsSet("TALLYPORT_PRINT_TO");
    const QByteArray redirection = qgetenv("TALLYPORT_PRINT_TO");
    qputenv("TALLYPORT_PRINT_TO", QFile::encodeName(pdf));
    PrintRunPlatform platform;
    double runMs = 0;
    bool printed = false;
    {
        PrintStatusWindow window(state, platform);
        window.SetSelection(RecordSelection{});
        auto* begin = window.findChild<QAbstractButton*>(QStringLiteral("PrintItCmd"));
        if (begin && window.Load(ReportKind::Listing)) {
            window.show();
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            begin->click();
            runMs = MillisecondsOf(timer);
            printed = window.Printed();
        }
    }
    if (redirected)
        qputenv("TALLYPORT_PRINT_TO", redirection);
    else
        qunsetenv("TALLYPORT_PRINT_TO");
    if (!platform.Messages().isEmpty()) {
        error = QStringLiteral("unexpected message: ") + platform.Messages().join(u'\n');
        return std::nullopt;
    }
    if (!printed || QFileInfo(pdf).size() == 0) {
        error = QStringLiteral("the print window printed nothing");
        return std::nullopt;
    }
    if (platform.PausedSeconds() != 4) {
        error = QStringLiteral("the print window paused %1 s, not the completion's 4 s")
                    .arg(platform.PausedSeconds());
        return std::nullopt;
    }
    return runMs;
}

// The floor of the graph's paint: the least a window of the graph's size must
// draw to show the same graph, drawn plainly. It fills its background, draws
// the value axis with its grid lines, and draws 300 bars as the graph draws
// narrow bars: three faces a bar (the front, the top and the side going
// back), each filled in its shade and outlined, without antialiasing. Its
// texts are the graph's (the title, the bottom title and the value axis'
// labels), each drawn with drawText in the graph's fonts. It lays nothing
// out: the plot's place is fixed, the texts and fonts are made once.
class PlainBars : public QWidget {
public:
    explicit PlainBars(const ChartModel& model) : m_values(model.sets.value(0).values) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_title = model.title;
        m_bottomTitle = model.bottomTitle;
        double high = 0;
        for (double value : m_values)
            high = std::max(high, value);
        const AxisScale scale = RoundAxisScale(0, high, 8);
        m_high = scale.high;
        for (int i = 0; i <= scale.Steps(); ++i)
            m_ticks << AxisTickText(scale.low + scale.step * i, scale.step);
        m_colour = PaletteColour(model.sets.value(0).colour);
        // The graph's fonts at 1000 x 700.
        m_titleFont = QFont(QStringLiteral("Sans Serif"));
        m_titleFont.setBold(true);
        m_titleFont.setPixelSize(26);
        m_textFont = QFont(QStringLiteral("Sans Serif"));
        m_textFont.setPixelSize(18);
        m_smallFont = QFont(QStringLiteral("Sans Serif"));
        m_smallFont.setPixelSize(15);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::white);
        const QRectF plot(95, 80, 885, 555);
        painter.setPen(Qt::black);
        painter.setFont(m_titleFont);
        painter.drawText(QRectF(0, 14, width(), 50), Qt::AlignCenter | Qt::TextSingleLine, m_title);
        painter.setFont(m_textFont);
        painter.drawText(QRectF(0, 650, width(), 36), Qt::AlignCenter | Qt::TextSingleLine,
                         m_bottomTitle);
        painter.setFont(m_smallFont);
        const double tickStep = plot.height() / std::max<qsizetype>(1, m_ticks.size() - 1);
        for (qsizetype i = 0; i < m_ticks.size(); ++i) {
            const double y = plot.bottom() - tickStep * double(i);
            painter.setPen(QPen(Qt::gray, 1.4));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, y - 18, plot.left() - 9, 36),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_ticks[i]);
        }
        painter.setPen(QPen(Qt::black, 1.4));
        painter.drawLine(plot.topLeft(), plot.bottomLeft());
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());

        painter.setRenderHint(QPainter::Antialiasing, false);
        const double slot = plot.width() / double(m_values.size());
        const double width = slot * 0.7;
        const QPointF depth(width * 0.6, -width * 0.45);
        const auto bar = [&](qsizetype k) {
            const double left = plot.left() + slot * (double(k) + 0.15);
            return QRectF(QPointF(left, plot.bottom() - m_values[k] / m_high * plot.height()),
                          QPointF(left + width, plot.bottom()));
        };
        painter.setPen(QPen(m_colour.darker(130), 1));
        painter.setBrush(m_colour.darker(150));
        for (qsizetype k = 0; k < m_values.size(); ++k) {
            const QRectF front = bar(k);
            const QPointF side[4] = {front.topRight(), front.topRight() + depth,
                                     front.bottomRight() + depth, front.bottomRight()};
            painter.drawPolygon(side, 4);
        }
        painter.setBrush(m_colour.lighter(140));
        for (qsizetype k = 0; k < m_values.size(); ++k) {
            const QRectF front = bar(k);
            const QPointF top[4] = {front.topLeft(), front.topLeft() + depth,
                                    front.topRight() + depth, front.topRight()};
            painter.drawPolygon(top, 4);
        }
        painter.setBrush(m_colour);
        for (qsizetype k = 0; k < m_values.size(); ++k)
            painter.drawRect(bar(k));
    }

private:
    QList<double> m_values;
    double m_high = 1;
    QString m_title;
    QString m_bottomTitle;
    QStringList m_ticks;
    QColor m_colour;
    QFont m_titleFont;
    QFont m_textFont;
    QFont m_smallFont;
};

// One paint of the profit graph of 300 closed records in the graph control
// and one of the floor, each the median of paints taken in turn, in ms.
struct GraphPaint {
    double chartMs = 0;
    double floorMs = 0;
};
GraphPaint GraphPaintAt300Points() {
    QList<NumberedRecord> records;
    // More records than the graph takes: the first 300 closed ones are its points.
    for (int n = 1; n <= MaxGraphPoints * 5; ++n)
        records.append({n, BenchInvestment(n)});
    const GraphData data = BuildGraphData(GraphKind::Profit, records);
    // The model as the graph window makes it.
    ChartModel model;
    model.title = GraphTitle(data.kind);
    model.bottomTitle = GraphBottomTitle;
    for (const GraphSet& set : data.sets)
        model.sets.append({set.legend, set.colour, set.values});
    model.labels = data.labels;
    model.labelPoints = data.labelPoints;
    if (model.PointCount() != MaxGraphPoints)
        return {};

    // The graph window's control on a 1024 x 768 screen.
    const QSize size(1000, 700);
    ChartView chart;
    chart.resize(size);
    chart.SetModel(model);
    PlainBars floor(model);
    floor.resize(size);
    chart.show();
    floor.show();
    QCoreApplication::processEvents();
    std::vector<double> chartTimes, floorTimes;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        chart.repaint();
        chartTimes.push_back(MillisecondsOf(timer));
        timer.restart();
        floor.repaint();
        floorTimes.push_back(MillisecondsOf(timer));
    }
    std::sort(chartTimes.begin(), chartTimes.end());
    std::sort(floorTimes.begin(), floorTimes.end());
    return {chartTimes[chartTimes.size() / 2], floorTimes[floorTimes.size() / 2]};
}

QString Figure(double value, const QString& unit) {
    return QString::number(value, 'f', 1) + QLatin1Char(' ') + unit;
}

// --- the price import against its floor ----------------------------------------

// Runs of each import and of the sort measured; a line shows the median.
constexpr int ImportRuns = 5;
constexpr int SortRuns = 5;

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A full quote file (110 lines naming symbols of the database) as the quote
// service saves it; eighths make each run's prices differ from the last
// run's, so that every run has the same prices to write.
QByteArray BenchQuoteFile(int eighths) {
    QByteArray text = "DTN Market Quotes\r\n";
    for (int n = 1; n <= QuoteLineLimit; ++n)
        text += QStringLiteral("%1%2%3 %4/8\r\n")
                    .arg(SymbolName(1 + n % DatabaseSymbols), -10)
                    .arg(QStringLiteral("BENCH CO"), -17)
                    .arg(20 + n)
                    .arg(eighths)
                    .toLatin1();
    return text;
}

// The least an import must do: read the quote file, the database and the
// data file, and save the database and the data file once each, the
// crash-safe way every file is saved; with historyRows, keep that many
// prices in a history too, as import-quotes and the window do.
// The least a price history asks: the prices into an SQLite database
// beside the files in one synced transaction, the connection opened and
// closed again.
bool FloorHistory(const QString& folder, int rows) {
    const QString name = QStringLiteral("bench-floor-history");
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("floor.sqlite")));
        done = db.open();
        QSqlQuery query(db);
        for (const char* statement :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
              "CREATE TABLE IF NOT EXISTS prices (symbol TEXT, price INTEGER)", "BEGIN"})
            done = done && query.exec(QString::fromLatin1(statement));
        done = done && query.prepare(QStringLiteral("INSERT INTO prices VALUES (?, ?)"));
        for (int n = 0; done && n < rows; ++n) {
            query.bindValue(0, SymbolName(1 + n % DatabaseSymbols));
            query.bindValue(1, n);
            done = query.exec();
        }
        done = done && query.exec(QStringLiteral("COMMIT"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

bool FloorImport(const QString& quotes, const QString& database, const QString& data,
                 int historyRows = 0) {
    QByteArray bytes[3];
    const QString paths[3] = {quotes, database, data};
    for (int i = 0; i < 3; ++i) {
        QFile file(paths[i]);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes[i] = file.readAll();
    }
    // A changed byte in each, as the import changes the prices.
    for (int i = 1; i < 3; ++i)
        bytes[i][7] = static_cast<char>(bytes[i][7] ^ 1);
    return SaveWholeFile(database, bytes[1]) && SaveWholeFile(data, bytes[2]) &&
           (historyRows == 0 || FloorHistory(QFileInfo(database).absolutePath(), historyRows));
}

// The window's floor besides: the quote file's symbols and prices in four
// plain lists, painted once.
bool FloorImportWindow(const QString& quotes, const QString& database, const QString& data) {
    if (!FloorImport(quotes, database, data, QuoteLineLimit))
        return false;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    QList<QListWidget*> lists;
    for (int i = 0; i < 4; ++i) {
        lists.append(new QListWidget(&window));
        layout->addWidget(lists.last());
    }
    for (int n = 1; n <= QuoteLineLimit; ++n) {
        for (QListWidget* list : lists)
            list->addItem(SymbolName(1 + n % DatabaseSymbols));
    }
    window.show();
    QCoreApplication::processEvents();
    return true;
}

QString RatioText(double figure, double floor) {
    return QStringLiteral("%1 ms, its floor %2 ms").arg(figure, 0, 'f', 1).arg(floor, 0, 'f', 1);
}

// --- the year-analysis grid against a plain table -------------------------------

// What a grid shows: its cells from row 0 (the headings) and column 0 (the
// record numbers), its size and the columns it hides.
struct GridCells {
    QList<QStringList> rows;
    QList<int> hiddenColumns;
    QSize size;
};
GridCells CellsOf(const SpreadsheetGrid& grid) {
    GridCells cells;
    for (int r = 0; r <= grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c <= grid.columnCount(); ++c)
            row.append(grid.cellText(r, c));
        cells.rows.append(row);
    }
    for (int c = 0; c <= grid.columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            cells.hiddenColumns.append(c);
    }
    cells.size = grid.size();
    return cells;
}

// The grid's floor: a QTableWidget of the same size filled with the same
// cells (the headings as its header, the record numbers as its first
// column) and shown, in ms.
double PlainTableShownMs(const GridCells& cells) {
    QElapsedTimer timer;
    timer.start();
    QTableWidget table;
    const int columns = cells.rows.isEmpty() ? 0 : static_cast<int>(cells.rows.first().size());
    table.setRowCount(static_cast<int>(cells.rows.size()) - 1);
    table.setColumnCount(columns);
    table.setHorizontalHeaderLabels(cells.rows.value(0));
    for (int r = 1; r < cells.rows.size(); ++r) {
        for (int c = 0; c < columns; ++c)
            table.setItem(r - 1, c, new QTableWidgetItem(cells.rows.at(r).at(c)));
    }
    for (const int c : cells.hiddenColumns)
        table.setColumnHidden(c, true);
    table.resize(cells.size);
    table.show();
    QCoreApplication::processEvents();
    return MillisecondsOf(timer);
}

// --- the start against a bare Qt window ---------------------------------------

// Starts of each measured, in turn; the lines show the medians.
constexpr int StartRuns = 5;

double MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Runs a program with these arguments and the monotonic clock's reading as
// it starts it, and reads the figures it prints.
std::optional<QList<double>> FiguresOfRun(const QString& program, QStringList arguments,
                                          int count) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    arguments.append(QString::number(MonotonicNs(), 'f', 0));
    run.start(program, arguments);
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> words = run.readAllStandardOutput().simplified().split(' ');
    if (words.size() != count)
        return std::nullopt;
    QList<double> figures;
    for (const QByteArray& word : words) {
        bool number = false;
        figures.append(word.toDouble(&number));
        if (!number)
            return std::nullopt;
    }
    return figures;
}

// The quote fetch of 200 symbols from a quote server in this process,
// answering at once, and its floor, in turn: the medians, or nothing when a
// run did not get every price.
constexpr char FetchOnlyMode[] = "--fetch-only";
std::optional<std::pair<double, double>> MeasureFetchAgainstFloor() {
    QuoteServer server;
    QStringList symbols;
    QList<QUrl> urls;
    if (!server.Listen())
        return std::nullopt;
    for (int n = 1; n <= 200; ++n) {
        const QString symbol = QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0'));
        symbols.append(symbol);
        QuoteServer::Answer answer;
        answer.body =
            QStringLiteral("Symbol,Price,Date\n%1,%2.25,2027-01-02\n").arg(symbol).arg(n).toUtf8();
        server.SetAnswer(QStringLiteral("/q/") + symbol, answer);
        urls.append(QUrl(server.Base() + QStringLiteral("/q/") + symbol));
    }
    const QuoteSource source{QStringLiteral("Bench"), server.Base() + QStringLiteral("/q/{symbol}"),
                             QuoteAnswerKind::PriceList, 15, 6};
    std::vector<double> fetchMs, floorMs;
    for (int run = 0; run < ImportRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QtHttpClient client;
        QuoteFetch fetch(client, source, QString(), symbols, QDate(2027, 1, 3));
        QEventLoop loop;
        fetch.Watch(
            {.started = {}, .ended = {}, .finished = [&](const QuoteFetch&) { loop.quit(); }});
        fetch.Start();
        if (!fetch.Finished())
            loop.exec();
        fetchMs.push_back(MillisecondsOf(timer));
        if (FetchSummaryText(fetch.Results()) != QStringLiteral("200 updated"))
            return std::nullopt;
        timer.restart();
        if (!FloorFetch(urls))
            return std::nullopt;
        floorMs.push_back(MillisecondsOf(timer));
    }
    return std::pair{Median(fetchMs), Median(floorMs)};
}

// What the frame probe (frame_probe.cpp, preloaded) noted of one fresh
// process: the ms from the moment the bench started it to each window's
// first frame, by the name Qt gives the window ("TYMainFormWindow"), and the
// peak memory it held at the last one (VmHWM, MiB).
struct ProbedStart {
    std::map<QByteArray, double> framedMs;
    double peakMiB = 0;
};

// Runs program under the probe until the window named last has shown its
// first frame; nothing when it failed, did not get there within 30 s (a
// message at the start would wait for a person), or the probe noted no peak.
std::optional<ProbedStart> ProbedStartOf(const QString& program, const QStringList& arguments,
                                         const QByteArray& last, const QString& log) {
    QFile::remove(log);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString preload = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       QStringLiteral(TALLYPORT_FRAME_PROBE) +
                           (preload.isEmpty() ? QString() : QLatin1Char(':') + preload));
    environment.insert(QStringLiteral("TALLYPORT_FRAME_LOG"), log);
    environment.insert(QStringLiteral("TALLYPORT_FRAME_LAST"), QString::fromLatin1(last));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.setStandardOutputFile(QProcess::nullDevice());
    const double startedNs = MonotonicNs();
    run.start(program, arguments);
    if (!run.waitForFinished(30000)) {
        run.kill();
        run.waitForFinished();
        return std::nullopt;
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    ProbedStart probed;
    bool peakNoted = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            continue;
        if (words.at(0) == "VmHWM") {
            probed.peakMiB = words.at(1).toDouble() / 1024.0;
            peakNoted = probed.peakMiB > 0;
        } else {
            probed.framedMs.emplace(words.at(0), (words.at(1).toDouble() - startedNs) / 1e6);
        }
    }
    if (!peakNoted || !probed.framedMs.count(last))
        return std::nullopt;
    return probed;
}

// From the process started to the splash's and the main window's first
// frames of the tallyport executable on a home of the bench's, and to a
// bare Qt window of the splash's size with its texts, each the median of
// fresh processes run in turn under the same probe; and the program's peak
// memory when its main window is shown.
struct StartFloor {
    bool measured = false;
    double splashMs = 0;
    double mainMs = 0;
    double bareMs = 0;
    double peakMiB = 0;
    double barePeakMiB = 0;
};
StartFloor MeasureStartAgainstBareWindow(QSize splashSize,
                                         const std::vector<FloorWidget>& splashWidgets) {
    // The floor shows each text of the splash where the splash shows it, in
    // its font: the size, then left, top, width, height, text, family and
    // point size of each.
    QStringList floorArguments{QString::number(splashSize.width()),
                               QString::number(splashSize.height())};
    for (const FloorWidget& widget : splashWidgets) {
        if (widget.text.isEmpty() || !widget.shown)
            continue;
        const QFont font = widget.font.value_or(QApplication::font());
        floorArguments << QString::number(widget.geometry.x())
                       << QString::number(widget.geometry.y())
                       << QString::number(widget.geometry.width())
                       << QString::number(widget.geometry.height()) << widget.text << font.family()
                       << QString::number(font.pointSizeF());
    }
    QTemporaryDir home;
    if (!home.isValid() || PrepareHome(home.path()).isEmpty())
        return {};
    const QString log = home.filePath(QStringLiteral("frames.log"));
    const QString program = QStringLiteral(TALLYPORT_EXECUTABLE);
    const QStringList programArguments{QStringLiteral("--home"), home.path()};
    const QString floor = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
    const QByteArray splashName = "WelcomeBoxWindow";
    const QByteArray mainName = "TYMainFormWindow";
    const QByteArray floorName = "BareWindow";
    // One start of each first, not counted: the program's first start in a
    // home makes what later starts find (its database), as the user's first
    // start does once.
    if (!ProbedStartOf(program, programArguments, mainName, log) ||
        !ProbedStartOf(floor, floorArguments, floorName, log))
        return {};
    std::vector<double> splash, main, bare, peak, barePeak;
    for (int run = 0; run < StartRuns; ++run) {
        const std::optional<ProbedStart> start =
            ProbedStartOf(program, programArguments, mainName, log);
        const std::optional<ProbedStart> bareStart =
            ProbedStartOf(floor, floorArguments, floorName, log);
        if (!start || !bareStart || !start->framedMs.count(splashName))
            return {};
        splash.push_back(start->framedMs.at(splashName));
        main.push_back(start->framedMs.at(mainName));
        peak.push_back(start->peakMiB);
        bare.push_back(bareStart->framedMs.at(floorName));
        barePeak.push_back(bareStart->peakMiB);
    }
    return {.measured = true,
            .splashMs = Median(splash),
            .mainMs = Median(main),
            .bareMs = Median(bare),
            .peakMiB = Median(peak),
            .barePeakMiB = Median(barePeak)};
}

// --- the batch commands against a QtCore program ---------------------------------

// Runs of each batch command and of its floor, taken in turn.
constexpr int BatchRuns = 15;
constexpr int LargeExportRuns = 7;
// The large export's file: a hundred times the data file's records.
constexpr int LargeExportRecords = 50000;

// Runs program with its arguments in a fresh process, its standard output
// into the file out: the ms from the spawn to its end, or nothing when it
// could not be run or failed.
std::optional<double> SpawnedMs(const QByteArray& program, QList<QByteArray> arguments,
                                const QByteArray& out) {
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const double started = MonotonicNs();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return std::nullopt;
    const double ms = (MonotonicNs() - started) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ms;
}

// A batch command and its floor, each the median of fresh processes run in
// turn (the first of each pair alternating), after one run of each whose
// outputs must be the same bytes.
struct BatchFloor {
    bool measured = false;
    bool sameOutput = false;
    double commandMs = 0;
    double floorMs = 0;
};
BatchFloor MeasureBatchAgainstFloor(const QList<QByteArray>& command,
                                    const QList<QByteArray>& floor, int runs,
                                    const QString& scratch) {
    const QByteArray commandOut = QFile::encodeName(scratch + QStringLiteral("/command.out"));
    const QByteArray floorOut = QFile::encodeName(scratch + QStringLiteral("/floor.out"));
    const QByteArray program = QByteArrayLiteral(TALLYPORT_EXECUTABLE);
    const QByteArray floorProgram = QByteArrayLiteral(TALLYPORT_BATCH_FLOOR);
    BatchFloor measured;
    if (!SpawnedMs(program, command, commandOut) || !SpawnedMs(floorProgram, floor, floorOut))
        return measured;
    QFile commandFile(QFile::decodeName(commandOut));
    QFile floorFile(QFile::decodeName(floorOut));
    measured.sameOutput = commandFile.open(QIODevice::ReadOnly) &&
                          floorFile.open(QIODevice::ReadOnly) &&
                          commandFile.readAll() == floorFile.readAll();
    std::vector<double> commandMs, floorMs;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool commandTurn = (run + turn) % 2 == 0;
            const std::optional<double> ms = commandTurn ? SpawnedMs(program, command, commandOut)
                                                         : SpawnedMs(floorProgram, floor, floorOut);
            if (!ms)
                return measured;
            (commandTurn ? commandMs : floorMs).push_back(*ms);
        }
    }
    measured.measured = true;
    measured.commandMs = Median(commandMs);
    measured.floorMs = Median(floorMs);
    return measured;
}

// The lines of --version and of export on the data file and on a file of
// 50,000 records, each against its floor; an error says what failed.
std::vector<Line> BatchCommandLines(const QString& dataFile, const QString& scratch,
                                    const std::map<QString, double>& budgets, QString& error) {
    const QString largeFile = scratch + QStringLiteral("/Large.Wat");
    QByteArray records;
    records.reserve(qsizetype{LargeExportRecords} * InvestmentRecord::Length);
    for (int n = 1; n <= LargeExportRecords; ++n)
        records += EncodeInvestmentRecord(BenchInvestment(n));
    if (!WriteFile(largeFile, records)) {
        error = QStringLiteral("the %1-record file could not be written").arg(LargeExportRecords);
        return {};
    }
    struct Case {
        QString what;
        QList<QByteArray> command;
        QList<QByteArray> floor;
        int runs;
        const char* budget;
        double otherwise;
    };
    const QByteArray exportWord = QByteArrayLiteral("export");
    const Case cases[] = {
        {QStringLiteral("tallyport --version (%1; a QtCore program printing a version), "
                        "median of %2, ratio"),
         {QByteArrayLiteral("--version")},
         {QByteArrayLiteral("--version")},
         BatchRuns,
         "batch-version-ratio",
         1.5},
        {QStringLiteral("tallyport export of the %1-record file").arg(DataFileRecords) +
             QStringLiteral(" (%1; a QtCore program printing its CSV), median of %2, ratio"),
         {exportWord, QFile::encodeName(dataFile)},
         {exportWord, QFile::encodeName(dataFile)},
         BatchRuns,
         "export-ratio",
         1.5},
        {QStringLiteral("tallyport export of a %1-record file").arg(LargeExportRecords) +
             QStringLiteral(" (%1; a QtCore program printing its CSV), median of %2, ratio"),
         {exportWord, QFile::encodeName(largeFile)},
         {exportWord, QFile::encodeName(largeFile)},
         LargeExportRuns,
         "export-large-ratio",
         2},
    };
    std::vector<Line> lines;
    for (const Case& batch : cases) {
        const BatchFloor measured =
            MeasureBatchAgainstFloor(batch.command, batch.floor, batch.runs, scratch);
        if (!measured.measured || !measured.sameOutput) {
            error = QStringLiteral("%1 %2").arg(
                QString::fromUtf8(batch.command.join(' ')),
                measured.measured ? QStringLiteral("printed other bytes than its floor")
                                  : QStringLiteral("or its floor failed"));
            return {};
        }
        const QString budget = QLatin1String(batch.budget);
        lines.push_back(
            {batch.what.arg(RatioText(measured.commandMs, measured.floorMs)).arg(batch.runs),
             measured.commandMs / measured.floorMs,
             budgets.count(budget) ? budgets.at(budget) : batch.otherwise, QStringLiteral("x"),
             std::nullopt});
    }
    QFile::remove(largeFile);
    return lines;
}

} // namespace

// The offscreen platform says at each window that it cannot raise it or pass
// on its size hints, which says nothing about the program; everything else
// Qt reports goes through.
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, text) << Qt::endl;
}

int main(int argc, char* argv[]) {
    qInstallMessageHandler(DropOffscreenNotices);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QByteArray runMode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (runMode == FetchOnlyMode) {
        QCoreApplication application(argc, argv);
        const std::optional<std::pair<double, double>> fetched = MeasureFetchAgainstFloor();
        if (!fetched)
            return 1;
        out << fetched->first << ' ' << fetched->second << Qt::endl;
        return 0;
    }

    QString budgetError;
    const std::map<QString, double> budgets = ReadBudgets(
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TALLYPORT_BUDGET_FILE),
        budgetError);
    const char* const budgetNames[] = {"first-window-ms", "window-ms", "peak-memory-mib"};
    for (const char* name : budgetNames) {
        if (budgetError.isEmpty() && !budgets.count(QLatin1String(name)))
            budgetError =
                QStringLiteral("budget.txt names no budget '%1'").arg(QLatin1String(name));
    }
    if (!budgetError.isEmpty()) {
        err << "tallyport_bench: " << budgetError << Qt::endl;
        return 1;
    }

    QTemporaryDir home;
    const QString dataFile = home.isValid() ? PrepareHome(home.path()) : QString();
    if (dataFile.isEmpty()) {
        err << "tallyport_bench: the benchmark's home could not be written" << Qt::endl;
        return 1;
    }

    // From here on the program's own start, as main runs it.
    QElapsedTimer sinceMain;
    sinceMain.start();
    QByteArray homeArgument = QFile::encodeName(home.path());
    char programName[] = "tallyport";
    char homeOption[] = "--home";
    char* programArguments[] = {programName, homeOption, homeArgument.data(), nullptr};
    int programArgumentCount = 3;
    const StartRequest request = RunCommandLine(programArgumentCount, programArguments);
    if (!request.startWindows)
        return 1;
    if (const QString reason = MissingDisplayReason(); !reason.isEmpty()) {
        err << "tallyport_bench: " << reason << Qt::endl;
        return 1;
    }
    QApplication application(programArgumentCount, programArguments);
    PrepareApplication();
    BenchPlatform platform(sinceMain);
    SingleInstance instance(request.programDir);
    const InstanceLock lock = instance.TryAcquire();
    if (lock == InstanceLock::Held)
        RemoveStaleSaveFiles(request.programDir);
    ProgramState state;
    state.ProgramDir = request.programDir;
    std::unique_ptr<MainWindow> mainWindow =
        StartProgram(state, platform, lock, instance.ErrorText(), request.dataFile);
    const std::optional<double> firstShown = platform.ShownMs(QStringLiteral("WelcomeBox"));
    const std::optional<double> mainShown = platform.ShownMs(QStringLiteral("TYMainForm"));
    if (!mainWindow || !firstShown || !mainShown || state.RecordCount() != DataFileRecords) {
        err << "tallyport_bench: the program did not start on the " << DataFileRecords
            << "-record file" << Qt::endl;
        return 1;
    }

    const double firstWindow = budgets.at(QStringLiteral("first-window-ms"));
    const double anyWindow = budgets.at(QStringLiteral("window-ms"));
    std::vector<Line> lines;
    lines.push_back({QStringLiteral("main to the first window shown (splash)"), *firstShown,
                     firstWindow, QStringLiteral("ms"), std::nullopt});
    // The main window is the first window and then one window more.
    lines.push_back({QStringLiteral("main to the main window shown, less the 1 s wait"),
                     *mainShown - StartPauseMs, firstWindow + anyWindow, QStringLiteral("ms"),
                     std::nullopt});
    // The start of the tallyport executable itself against a bare Qt window
    // of the splash's size showing its texts, each in fresh processes taken
    // in turn, timed to each window's first frame by the same probe.
    {
        const StartFloor start =
            MeasureStartAgainstBareWindow(platform.ShownSize(QStringLiteral("WelcomeBox")),
                                          platform.ShownWidgets(QStringLiteral("WelcomeBox")));
        if (!start.measured) {
            err << "tallyport_bench: the start or its floor could not be run" << Qt::endl;
            return 1;
        }
        const auto ratioBudget = [&](const char* name, double otherwise) {
            return budgets.count(QLatin1String(name)) ? budgets.at(QLatin1String(name)) : otherwise;
        };
        lines.push_back(
            {QStringLiteral("tallyport started to the splash's first frame (%2; a bare Qt "
                            "window with text), median of %1, ratio")
                 .arg(StartRuns)
                 .arg(RatioText(start.splashMs, start.bareMs)),
             start.splashMs / start.bareMs, ratioBudget("start-splash-ratio", 1.2),
             QStringLiteral("x"), std::nullopt});
        const double mainMs = start.mainMs - StartPauseMs;
        lines.push_back(
            {QStringLiteral("tallyport started to the main window's first frame, less the 1 s "
                            "wait (%2; a bare Qt window with text), median of %1, ratio")
                 .arg(StartRuns)
                 .arg(RatioText(mainMs, start.bareMs)),
             mainMs / start.bareMs, ratioBudget("start-main-ratio", 1.5), QStringLiteral("x"),
             std::nullopt});
        // The program's own peak, which the bench process's below cannot
        // show: that one also holds the bench's floors and fixtures.
        lines.push_back({QStringLiteral("tallyport's peak memory at its main window's first frame "
                                        "(VmHWM; the bare window's %1 MiB), median of %2")
                             .arg(start.barePeakMiB, 0, 'f', 1)
                             .arg(StartRuns),
                         start.peakMiB, ratioBudget("start-peak-memory-mib", 40),
                         QStringLiteral("MiB"), std::nullopt});
    }

    // The record windows, opened as their menu commands and the edit window
    // open them, over the main window.
    // The windows that open at a count below the file's open the first
    // records of it, copied into a file of their own.
    // A file of the bench that cannot be written or opened fails the run:
    // the figures would be those of another file.
    const QString fullFile = state.Portfolio.Path();
    bool filesOpened = true;
    const auto openBenchFile = [&](const QString& path) {
        if (!state.Portfolio.OpenActiveDataFile(path))
            filesOpened = false;
    };
    const auto openFirstRecords = [&](int count) {
        const QString path =
            QDir(request.programDir).filePath(QStringLiteral("Bench%1.Wat").arg(count));
        QByteArray records;
        for (int n = 1; n <= count; ++n)
            records += EncodeInvestmentRecord(BenchInvestment(n));
        if (!WriteFile(path, records))
            filesOpened = false;
        openBenchFile(path);
    };
    const auto resetState = [&] {
        if (state.Portfolio.Path() != fullFile)
            openBenchFile(fullFile);
        state.CurrentRecord = BenchRecord;
        state.EditOperation.clear();
        state.WindowChoice = 0;
    };
    const std::optional<InvestmentRecord> benchRecord = state.Portfolio.ReadRecord(BenchRecord);
    if (!benchRecord) {
        err << "tallyport_bench: record " << BenchRecord << " could not be read" << Qt::endl;
        return 1;
    }
    QWidget* const parent = mainWindow.get();
    // prepare, when given, sets up the file the window opens on before the
    // clock starts: writing the file is the bench's work, not the window's.
    struct RecordWindow {
        QString what;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<void()> prepare = {};
    };
    const auto firstRecords = [&](int count) {
        return [&resetState, &openFirstRecords, count] {
            resetState();
            openFirstRecords(count);
        };
    };
    const std::vector<RecordWindow> recordWindows = {
        {QStringLiteral("add window ARForm (at 499 records, the most it opens on)"),
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<AddInvestmentWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         },
         firstRecords(DataFileRecords - 1)},
        {QStringLiteral("record list SelectRecord"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<RecordListWindow>(state, platform, parent);
             return window->Load(RecordListPurpose::View) ? std::move(window) : nullptr;
         }},
        {QStringLiteral("display window DRForm"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<RecordDisplayWindow>(state, platform, parent);
             if (!window->Load())
                 return nullptr;
             window->SetRecord(BenchRecord);
             return window;
         }},
        {QStringLiteral("edit window ERForm"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             state.WindowChoice = 1;
             auto window = std::make_unique<EditInvestmentWindow>(state, platform, parent);
             if (!window->Load())
                 return nullptr;
             window->SetRecord(BenchRecord);
             return window;
         }},
        {QStringLiteral("record delete window StatusForm"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             state.EditOperation = EditOperations::Delete;
             auto window = std::make_unique<RecordDeleteWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("partial sale window PShares (at 499 records, the most it opens on)"),
         // A full file takes no second record.
         [&]() -> std::unique_ptr<QWidget> {
             auto window =
                 std::make_unique<PartialSaleWindow>(state, platform, *benchRecord, parent);
             return window->Load() ? std::move(window) : nullptr;
         },
         firstRecords(DataFileRecords - 1)},
        {QStringLiteral("split window SSPLIT"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<SplitWindow>(state, platform, *benchRecord, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        // The grids, filled from the whole file (the index reads its last 250).
        {QStringLiteral("current summary grid DCForm, 500 records"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<CurrentSummaryWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("index grid DIForm, records 251 to 500"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             RecordSelection from251;
             from251.Kind = SelectionKind::BeginAt;
             from251.SelectedRecord = DataFileRecords - 249;
             auto window = std::make_unique<InvestmentGridWindow>(state, platform, parent);
             window->SetSelection(from251);
             return window->Load() ? std::move(window) : nullptr;
         }},
        // The graphs, as the Graphs menu opens them: every closed record's
        // profit, and the investments held now.
        {QStringLiteral("graph window GraphForm, profit of all records"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<GraphWindow>(state, platform, parent);
             return window->Load(GraphKind::Profit, RecordSelection{}) ? std::move(window)
                                                                       : nullptr;
         }},
        {QStringLiteral("graph window GraphForm, current investments of 400 records"),
         // 286 points: a larger file holds more than the graph draws.
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<GraphWindow>(state, platform, parent);
             return window->Load(GraphKind::Current, state.Selection) ? std::move(window) : nullptr;
         },
         firstRecords(400)},
        // The Current menu's windows, on the 200-symbol database.
        {QStringLiteral("symbol definition CPDefSym"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<SymbolAssignmentWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("price entry CPSelectRecord"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<PriceEntryWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("price import CPImport"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<PriceImportWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("income IncomeForm"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<IncomeWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("print window PrintStatus"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<PrintStatusWindow>(state, platform, parent);
             window->SetSelection(RecordSelection{});
             return window->Load(ReportKind::Listing) ? std::move(window) : nullptr;
         }},
        {QStringLiteral("realised gains GainsForm"),
         [&]() -> std::unique_ptr<QWidget> {
             resetState();
             auto window = std::make_unique<RealisedGainsWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        // The small tools, which read no data file.
        {QStringLiteral("personal banker InvestCalc"),
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<InvestmentCalculatorWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("calculator PopCalc"),
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<CalculatorWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("calendar Calendar"),
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<CalendarWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
        {QStringLiteral("screen colour SetScreenColor"),
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<ScreenColourWindow>(state, platform, parent);
             return window->Load() ? std::move(window) : nullptr;
         }},
    };
    // The record windows, the first of the list, each against a plain
    // dialog of as many widgets.
    constexpr std::size_t RecordWindowCount = 7;
    const double recordWindowRatio = budgets.count(QStringLiteral("record-window-ratio"))
                                         ? budgets.at(QStringLiteral("record-window-ratio"))
                                         : 3.0;
    for (std::size_t i = 0; i < recordWindows.size(); ++i) {
        const RecordWindow& recordWindow = recordWindows[i];
        const bool withFloor = i < RecordWindowCount;
        bool opened = false;
        const OpenTimes times =
            OpenToShownMs(recordWindow.open, opened, withFloor, recordWindow.prepare);
        if (!opened) {
            err << "tallyport_bench: the " << recordWindow.what << " did not open" << Qt::endl;
            return 1;
        }
        lines.push_back({recordWindow.what + QStringLiteral(", open to shown"), times.median,
                         anyWindow, QStringLiteral("ms"), times.first});
        if (withFloor)
            lines.push_back({QStringLiteral("  the same (%1; a plain QDialog of %2 widgets showing "
                                            "its texts), ratio")
                                 .arg(RatioText(times.median, times.floor))
                                 .arg(times.widgets),
                             times.median / times.floor, recordWindowRatio, QStringLiteral("x"),
                             std::nullopt});
    }
    resetState();
    if (!filesOpened) {
        err << "tallyport_bench: a data file of the bench could not be written or opened"
            << Qt::endl;
        return 1;
    }

    // The year-analysis grid: the analysis window opened by its menu command
    // on the whole file, its choice of the investments held now executed,
    // from Execute to the grid shown (the grid takes the last 250 records,
    // and says so); in turn with it, a plain table filled with the cells it
    // showed.
    {
        resetState();
        std::vector<double> gridMs, floorMs;
        const Message limit = GridRecordLimitMessage();
        const QStringList expected{limit.title + QStringLiteral(": ") + limit.text};
        bool shown = true;
        int rows = 0;
        for (int run = 0; shown && run < Opens; ++run) {
            shown = RunMenuCommand(*mainWindow, QStringLiteral("AnalyzeMenu"));
            QCoreApplication::processEvents();
            QWidget* analysis = ShownWindow(*mainWindow, QStringLiteral("DispAnalysis"));
            auto* held = analysis
                             ? analysis->findChild<QAbstractButton*>(QStringLiteral("CurrentYr"))
                             : nullptr;
            if (!shown || !held) {
                shown = false;
                break;
            }
            held->click();
            QElapsedTimer timer;
            timer.start();
            shown = Click(analysis, QStringLiteral("Execute"));
            gridMs.push_back(MillisecondsOf(timer));
            QWidget* grid = ShownWindow(*mainWindow, QStringLiteral("DIForm"));
            auto* cells =
                grid ? grid->findChild<SpreadsheetGrid*>(QStringLiteral("MainData")) : nullptr;
            if (!shown || !cells || platform.TakeMessages() != expected) {
                shown = false;
                break;
            }
            const GridCells filled = CellsOf(*cells);
            rows = cells->rowCount();
            // Main Menu closes the grid and the analysis window.
            shown = Click(grid, QStringLiteral("RtnToMainBtn"));
            Settle();
            floorMs.push_back(PlainTableShownMs(filled));
            Settle();
        }
        if (!shown || ShownWindow(*mainWindow, QStringLiteral("DispAnalysis"))) {
            err << "tallyport_bench: the year-analysis grid did not open and close" << Qt::endl;
            return 1;
        }
        const double grid = Median(gridMs);
        const double floor = Median(floorMs);
        lines.push_back({QStringLiteral("year-analysis grid DIForm, investments held of 500 "
                                        "records (%1 rows), Execute to shown")
                             .arg(rows),
                         grid, anyWindow, QStringLiteral("ms"), gridMs.front()});
        lines.push_back({QStringLiteral("year-analysis grid DIForm (%1; a QTableWidget of the "
                                        "same cells), ratio")
                             .arg(RatioText(grid, floor)),
                         grid / floor,
                         budgets.count(QStringLiteral("grid-ratio"))
                             ? budgets.at(QStringLiteral("grid-ratio"))
                             : 2.0,
                         QStringLiteral("x"), std::nullopt});
    }

    // The index listing of all 500 records, from reading the records to the
    // PDF file written, in a fixed-pitch body font.
    {
        QElapsedTimer listingTimer;
        listingTimer.start();
        SettingsRecord settings = state.Settings;
        settings.BodyFontName = QStringLiteral("DejaVu Sans Mono");
        settings.TitleFontName = QStringLiteral("DejaVu Serif");
        RecordSelection all;
        const QString mode = ReportModeOf(ReportKind::Listing, all.Kind);
        const ReportType type = ReportTypeOf(mode);
        const QList<NumberedRecord> records =
            ReportRecords([&state](int n) { return state.Portfolio.ReadRecord(n); },
                          state.RecordCount(), type, all, 0);
        const ReportDocument document = BuildReport(
            {mode, 0, {}, 1, state.ActiveDataFile(), QDate::currentDate(), settings}, records);
        const TextPages pages = ReportTextPages(document, settings, settings.BodyFontSize,
                                                QStringLiteral("Index Listing"));
        PrintJob job(pages.documentName);
        job.UsePrinter({{}, home.filePath(QStringLiteral("listing.pdf")), QPageLayout()});
        const bool printed = job.Begin() && job.PrintTextPages(pages, {}) && job.End();
        const double listingMs = MillisecondsOf(listingTimer);
        if (!printed || document.recordsPrinted != state.RecordCount()) {
            err << "tallyport_bench: the index listing was not printed: " << job.ErrorText()
                << Qt::endl;
            return 1;
        }
        lines.push_back({QStringLiteral("the 500-record index listing into a PDF file"), listingMs,
                         budgets.at(QStringLiteral("listing-to-pdf-ms")), QStringLiteral("ms"),
                         std::nullopt});
    }

    // The same listing printed from the print window, as a user waits for it.
    {
        resetState();
        if (!budgets.count(QStringLiteral("window-print-run-ms"))) {
            err << "tallyport_bench: budget.txt names no budget 'window-print-run-ms'" << Qt::endl;
            return 1;
        }
        QString error;
        const std::optional<double> runMs =
            WindowPrintRunMs(state, home.filePath(QStringLiteral("window-listing.pdf")), error);
        if (!runMs) {
            err << "tallyport_bench: the window print run failed: " << error << Qt::endl;
            return 1;
        }
        lines.push_back({QStringLiteral("the window print run of the 500-record index into a PDF, "
                                        "less the completion's 4 s"),
                         *runMs, budgets.at(QStringLiteral("window-print-run-ms")),
                         QStringLiteral("ms"), std::nullopt});
    }

    // Sorting the last 200 of the 500 records by name, written back in one
    // save, against reading the file and saving it once. A file of the
    // sort's own holds them by name from the last back, so that every run
    // reorders all 200; each run checks that the file changed to the order
    // by name.
    {
        const QString sortFile = QDir(request.programDir).filePath(QStringLiteral("Sort.Wat"));
        const QString floorFile =
            QDir(request.programDir).filePath(QStringLiteral("SortFloor.Wat"));
        QByteArray inOrder;
        QByteArray reversed;
        for (int n = 1; n <= DataFileRecords; ++n) {
            inOrder += EncodeInvestmentRecord(BenchInvestment(n));
            const int at = n <= DataFileRecords - MostRecordsSorted
                               ? n
                               : 2 * DataFileRecords - MostRecordsSorted + 1 - n;
            reversed += EncodeInvestmentRecord(BenchInvestment(at));
        }
        std::vector<double> sortMs, floorMs;
        bool sortedAll = true;
        QString problem;
        for (int run = 0; sortedAll && run < SortRuns; ++run) {
            resetState();
            sortedAll = WriteFile(sortFile, reversed) && WriteFile(floorFile, reversed);
            openBenchFile(sortFile);
            if (!sortedAll || !filesOpened)
                break;
            QElapsedTimer timer;
            timer.start();
            SortRun done;
            const FileResult sorted = state.Portfolio.Change(
                [&done](InvestmentFile& file) { return SortDataFile(file, SortKey::Name, &done); });
            sortMs.push_back(MillisecondsOf(timer));
            QFile result(sortFile);
            if (!sorted || done.exchanges == 0 || !result.open(QIODevice::ReadOnly) ||
                result.readAll() != inOrder) {
                problem =
                    sorted ? QStringLiteral("the file was not reordered by name") : sorted.error;
                sortedAll = false;
                break;
            }
            timer.restart();
            QFile floor(floorFile);
            const QByteArray bytes =
                floor.open(QIODevice::ReadOnly) ? floor.readAll() : QByteArray();
            floor.close();
            sortedAll = bytes.size() == reversed.size() && SaveWholeFile(floorFile, bytes);
            floorMs.push_back(MillisecondsOf(timer));
        }
        resetState();
        if (!sortedAll) {
            err << "tallyport_bench: the sort failed: " << problem << Qt::endl;
            return 1;
        }
        const double sort = Median(sortMs);
        const double floor = Median(floorMs);
        lines.push_back(
            {QStringLiteral("sorting the last 200 records by name, all reordered"), sort,
             budgets.count(QStringLiteral("sort-ms")) ? budgets.at(QStringLiteral("sort-ms"))
                                                      : anyWindow,
             QStringLiteral("ms"), std::nullopt});
        lines.push_back({QStringLiteral("sorting the last 200 records by name (%1; read and saved "
                                        "once), ratio")
                             .arg(RatioText(sort, floor)),
                         sort / floor,
                         budgets.count(QStringLiteral("sort-ratio"))
                             ? budgets.at(QStringLiteral("sort-ratio"))
                             : 2.0,
                         QStringLiteral("x"), std::nullopt});
    }

    // A full quote file (110 lines, every symbol of the database once or
    // more) imported into the database and the 500 investments.
    {
        QStringList quotes{QStringLiteral("DTN Market Quotes")};
        for (int n = 1; n <= QuoteLineLimit; ++n)
            quotes << QStringLiteral("%1%2%3")
                          .arg(SymbolName(1 + n % DatabaseSymbols), -10)
                          .arg(QStringLiteral("BENCH CO"), -17)
                          .arg(QStringLiteral("%1 3/8").arg(20 + n));
        SymbolDatabase database(SymbolDatabasePath(state.ProgramDir));
        QElapsedTimer importTimer;
        importTimer.start();
        const FileResult opened = database.OpenSymbolDatabase();
        QuoteImport import;
        import.result = state.Portfolio.Change([&](InvestmentFile& file) {
            import = ImportQuotes(ReadQuoteLines(quotes), database, file, state.RecordCount(),
                                  platform.Today(), QStringLiteral("Bench.Txt"));
        return import.result;
    });
    const double importMs = MillisecondsOf(importTimer);
    if (!opened || !import.result || import.symbolsMatched != QuoteLineLimit) {
        err << "tallyport_bench: the quote import failed: " << opened.error << import.result.error
            << Qt::endl;
        return 1;
    }
    lines.push_back({QStringLiteral("importing a 110-line quote file"), importMs,
                     budgets.count(QStringLiteral("quote-import-ms"))
                         ? budgets.at(QStringLiteral("quote-import-ms"))
                         : anyWindow,
                     QStringLiteral("ms"), std::nullopt});
    // Its floor, on the same files.
    const QString floorQuotes = home.filePath(QStringLiteral("Bench3.Txt"));
    const QString floorDatabase = home.filePath(QStringLiteral("Floor.CPD"));
    QElapsedTimer floorTimer;
    // Copies of the files for the floor to save: the open data file stays
    // the program's.
    const QString floorData = home.filePath(QStringLiteral("Floor.Wat"));
    bool floored = WriteFile(floorQuotes, BenchQuoteFile(3)) &&
                   QFile::copy(SymbolDatabasePath(state.ProgramDir), floorDatabase) &&
                   QFile::copy(state.ActiveDataFile(), floorData);
    floorTimer.start();
    floored = floored && FloorImport(floorQuotes, floorDatabase, floorData);
    const double floorMs = MillisecondsOf(floorTimer);
    if (!floored) {
        err << "tallyport_bench: the quote import's floor could not be measured" << Qt::endl;
        return 1;
    }
    lines.push_back({QStringLiteral("importing a 110-line quote file (%1), ratio")
                         .arg(RatioText(importMs, floorMs)),
                     importMs / floorMs,
                     budgets.count(QStringLiteral("quote-import-ratio"))
                         ? budgets.at(QStringLiteral("quote-import-ratio"))
                         : 2.0,
                     QStringLiteral("x"), std::nullopt});
}

// The price import against its floor, measured in turn: the command
// import-quotes on a home of its own (this one is the window's, locked),
// and the import window's run in the Fast mode, less its waits.
{
    QTemporaryDir commandHome;
    const QString commandData = commandHome.filePath(QStringLiteral("Bench.Wat"));
    const QString quotes[2] = {home.filePath(QStringLiteral("Bench1.Txt")),
                               home.filePath(QStringLiteral("Bench5.Txt"))};
    const QString floorDatabase = home.filePath(QStringLiteral("Floor.CPD"));
    const QString floorData = home.filePath(QStringLiteral("Floor.Wat"));
    bool prepared = commandHome.isValid() && !PrepareHome(commandHome.path()).isEmpty() &&
                    WriteFile(quotes[0], BenchQuoteFile(1)) &&
                    WriteFile(quotes[1], BenchQuoteFile(5));
    HomeEnvironment environment;
    environment.currentDir = commandHome.path();
    environment.tallyportHome = commandHome.path();
    std::vector<double> commandMs, commandFloorMs, windowMs, windowFloorMs;
    resetState();
    for (int run = 0; prepared && run < ImportRuns; ++run) {
        const QString& quoteFile = quotes[run % 2];
        QElapsedTimer timer;
        timer.start();
        const ToolRun ran = RunCommandLineTool(
            ParseCommandLine({QStringLiteral("import-quotes"), quoteFile, commandData}),
            environment);
        commandMs.push_back(MillisecondsOf(timer));
        if (ran.exitStatus != 0) {
            err << "tallyport_bench: import-quotes failed: " << ran.err << Qt::endl;
            prepared = false;
            break;
        }
        timer.restart();
        prepared = FloorImport(quoteFile, floorDatabase, floorData, QuoteLineLimit);
        commandFloorMs.push_back(MillisecondsOf(timer));

        prepared =
            prepared && UpdateSettingsRecord(state.ProgramDir, 2, [&](SettingsRecord& record) {
                record.FilePath = quoteFile;
            });
        PriceImportWindow window(state, platform, parent);
        prepared = prepared && window.Load();
        if (!prepared)
            break;
        window.show();
        QCoreApplication::processEvents();
        const double waitedBefore = platform.WaitedMs();
        timer.restart();
        window.GOImport();
        windowMs.push_back(MillisecondsOf(timer) - (platform.WaitedMs() - waitedBefore));
        window.reject();
        QCoreApplication::processEvents();
        timer.restart();
        prepared = FloorImportWindow(quoteFile, floorDatabase, floorData);
        windowFloorMs.push_back(MillisecondsOf(timer));
    }
    if (!prepared || commandMs.size() != ImportRuns || windowMs.size() != ImportRuns) {
        err << "tallyport_bench: the price import runs could not be measured" << Qt::endl;
        return 1;
    }
    const auto ratioBudget = [&](const char* name) {
        return budgets.count(QLatin1String(name)) ? budgets.at(QLatin1String(name)) : 2.0;
    };
    const double command = Median(commandMs);
    const double commandFloor = Median(commandFloorMs);
    lines.push_back({QStringLiteral("import-quotes of the 110-line file (%1), ratio")
                         .arg(RatioText(command, commandFloor)),
                     command / commandFloor, ratioBudget("quote-import-ratio"), QStringLiteral("x"),
                     std::nullopt});
    const double window = Median(windowMs);
    const double windowFloor = Median(windowFloorMs);
    lines.push_back({QStringLiteral("CPImport's run of the 110-line file (%1), ratio")
                         .arg(RatioText(window, windowFloor)),
                     window / windowFloor, ratioBudget("quote-import-window-ratio"),
                     QStringLiteral("x"), std::nullopt});
}

// The latest prices of 200 symbols from a quote server of the bench's own,
// in a process of its own so that what the network holds stays out of this
// one's peak memory.
{
    const std::optional<QList<double>> fetched =
        FiguresOfRun(QCoreApplication::applicationFilePath(), {QLatin1String(FetchOnlyMode)}, 2);
    if (!fetched) {
        err << "tallyport_bench: the quote fetch from the local server failed" << Qt::endl;
        return 1;
    }
    const double fetchMs = fetched->at(0);
    const double floorMs = fetched->at(1);
    lines.push_back({QStringLiteral("fetching 200 symbols from a local quote server (%1), ratio")
                         .arg(RatioText(fetchMs, floorMs)),
                     fetchMs / floorMs,
                     budgets.count(QStringLiteral("quote-fetch-ratio"))
                         ? budgets.at(QStringLiteral("quote-fetch-ratio"))
                         : 2.0,
                     QStringLiteral("x"), std::nullopt});
}

// A price history of one security as price sites give it, 5,000 lines
// oldest first, through import-quotes on a home of its own: its latest close
// into the database and the investments, every close into the price
// history. Each run's closes differ from the last run's, so each keeps 5,000
// new prices.
{
    QTemporaryDir historyHome;
    const QString data = historyHome.filePath(QStringLiteral("Bench.Wat"));
    bool prepared = historyHome.isValid() && !PrepareHome(historyHome.path()).isEmpty();
    HomeEnvironment environment;
    environment.currentDir = historyHome.path();
    environment.tallyportHome = historyHome.path();
    environment.today = QDate(2027, 1, 5);
    std::vector<double> historyMs;
    for (int run = 0; prepared && run < ImportRuns; ++run) {
        QByteArray text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
        const QDate first(2007, 1, 2);
        for (int n = 0; n < 5000; ++n)
            text += QStringLiteral("%1,20.5,%2.75,19.25,%2.%3,20.0,123456\n")
                        .arg(first.addDays(n).toString(Qt::ISODate))
                        .arg(20 + n % 7)
                        .arg(run + 10)
                        .toLatin1();
        const QString file = historyHome.filePath(SymbolName(1) + QStringLiteral(".csv"));
        prepared = WriteFile(file, text);
        QElapsedTimer timer;
        timer.start();
        const ToolRun ran = RunCommandLineTool(
            ParseCommandLine({QStringLiteral("import-quotes"), file, data}), environment);
        historyMs.push_back(MillisecondsOf(timer));
        if (ran.exitStatus != 0 || !ran.err.isEmpty()) {
            err << "tallyport_bench: the history import failed: " << ran.err << Qt::endl;
            prepared = false;
        }
    }
    if (!prepared) {
        err << "tallyport_bench: the history import could not be measured" << Qt::endl;
        return 1;
    }
    lines.push_back({QStringLiteral("import-quotes of a 5,000-line price history"),
                     Median(historyMs),
                     budgets.count(QStringLiteral("history-import-ms"))
                         ? budgets.at(QStringLiteral("history-import-ms"))
                         : anyWindow,
                     QStringLiteral("ms"), std::nullopt});
}

// The resident size after 100 opens and closes of each grid, graph and
// record window, beside the size after the first: what a window leaves
// behind once closed.
{
    bool driven = true;
    const double growthBudget = budgets.count(QStringLiteral("resident-growth-mib"))
                                    ? budgets.at(QStringLiteral("resident-growth-mib"))
                                    : 1;
    for (const GrowthWindow& window : GrowthWindows(*mainWindow, platform, driven)) {
        resetState();
        if (window.records > 0)
            openFirstRecords(window.records);
        const std::optional<double> growth = ResidentGrowthMiB(window.cycle);
        if (!growth || !filesOpened) {
            err << "tallyport_bench: the " << window.what << " did not open and close" << Qt::endl;
            return 1;
        }
        lines.push_back({window.what + QStringLiteral(", resident size growth after %1 opens and "
                                                      "closes")
                                           .arg(GrowthCycles),
                         *growth, growthBudget, QStringLiteral("MiB"), std::nullopt});
    }
    resetState();
}

// The graph at 300 points: one paint as a ratio to the floor's.
{
    const GraphPaint paint = GraphPaintAt300Points();
    if (paint.floorMs <= 0) {
        err << "tallyport_bench: the 300-point graph was not painted" << Qt::endl;
        return 1;
    }
    lines.push_back({QStringLiteral("the graph at 300 points, one paint (%1 ms, its floor %2 ms; "
                                    "300 outlined 3-D bars and the texts drawn plainly), ratio")
                         .arg(paint.chartMs, 0, 'f', 2)
                         .arg(paint.floorMs, 0, 'f', 2),
                     paint.chartMs / paint.floorMs,
                     budgets.count(QStringLiteral("graph-paint-ratio"))
                         ? budgets.at(QStringLiteral("graph-paint-ratio"))
                         : 1.5,
                     QStringLiteral("x"), std::nullopt});
}

// The peak of the program's own work in this process. The batch commands
// below run in processes of their own; what the bench holds to prepare their
// files (a 50,000-record data file) is not the program's.
lines.push_back({QStringLiteral("peak memory (VmHWM)"), PeakMemoryMiB(),
                 budgets.at(QStringLiteral("peak-memory-mib")), QStringLiteral("MiB"),
                 std::nullopt});

// The batch commands in fresh processes against QtCore programs.
{
    QString batchError;
    const std::vector<Line> batchLines =
        BatchCommandLines(dataFile, home.path(), budgets, batchError);
    if (!batchError.isEmpty()) {
        err << "tallyport_bench: " << batchError << Qt::endl;
        return 1;
    }
    lines.insert(lines.end(), batchLines.begin(), batchLines.end());
}

if (!platform.Messages().isEmpty()) {
    for (const QString& message : platform.Messages())
        err << "tallyport_bench: unexpected message: " << message << Qt::endl;
    return 1;
}

out << "Tallyport benchmark (Qt " << QLatin1String(qVersion()) << ", platform "
    << QGuiApplication::platformName() << "): " << DataFileRecords << "-record data file, "
    << DatabaseSymbols << "-symbol database; a record window's figure is the median of " << Opens
    << " opens\n\n";
int width = 0;
for (const Line& line : lines)
    width = std::max(width, static_cast<int>(line.what.size()));
const auto column = [](const QString& text) { return text.rightJustified(10); };
out << QStringLiteral("What").leftJustified(width) << "  " << column(QStringLiteral("Figure"))
    << "  " << column(QStringLiteral("First open")) << "  " << column(QStringLiteral("Budget"))
    << "  Within\n";
int over = 0;
for (const Line& line : lines) {
    const bool within = line.figure <= line.budget && line.first.value_or(0) <= line.budget;
    over += within ? 0 : 1;
    out << line.what.leftJustified(width) << "  " << column(Figure(line.figure, line.unit)) << "  "
        << column(line.first ? Figure(*line.first, line.unit) : QString()) << "  "
        << column(QString::number(line.budget, 'g', 6) + QLatin1Char(' ') + line.unit) << "  "
        << (within ? "yes" : "NO") << '\n';
}
out << '\n'
    << (over == 0 ? QStringLiteral("Every figure is within its budget.")
                  : QStringLiteral("%1 figure(s) over budget.").arg(over))
    << Qt::endl;

mainWindow->hide();
mainWindow.reset();
state.Portfolio.Close();
return 0;
}
