// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "core/file_dialog_patterns.h"
#include "core/message_box_style.h"
#include "platform/help_viewer.h"
#include "platform/printing.h"
#include "widgets/screen_fit.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

// Turns each CR LF pair into a single line feed, so "a\r\nb" is shown as two lines without a stray
// carriage return. A carriage return standing alone is kept.
QString ShownText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Any answer without a case of its own becomes an OK button, so the Qt button can't be turned back
// into the answer reliably. MessageBox keeps its own map from button to answer for that reason.
QMessageBox::StandardButton StandardButtonFor(int answer) {
    switch (answer) {
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Abort:
        return QMessageBox::Abort;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    case MessageAnswer::Ignore:
        return QMessageBox::Ignore;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(MessageBoxLayout::Icon icon) {
    switch (icon) {
    case MessageBoxLayout::Icon::Stop:
        return QMessageBox::Critical;
    case MessageBoxLayout::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxLayout::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBoxLayout::Icon::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Qt allows only a little room beside a message box's title, which the
// window manager then cuts; a row as wide as the whole title bar keeps the
// box wide enough. QMessageBox sizes itself from its layout when shown.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                      TwipsToPixels(TitleBarAllowanceTwips);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A dialog opens over the window the user works in.
QWidget* DialogParent() {
    // A modal window blocks input to the windows below it, so a dialog opened while one is up must
    // belong to that window and not to one underneath.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Null when no window of the program is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

// The pointer is the arrow while a dialog waits for the user, whatever the
// command around it shows.
class WaitingForUser {
public:
    // The flag is copied, so the destructor undoes just what the constructor did, even if the
    // platform's own flag has changed by then. Without an hourglass there is nothing to cover and
    // both do nothing.
    explicit WaitingForUser(bool hourglass) : m_hourglass(hourglass) {
        if (m_hourglass)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~WaitingForUser() {
        // Override cursors form a stack: this takes off the arrow and the wait cursor below it
        // shows again. Pushes and pops must therefore nest strictly.
        if (m_hourglass)
            QApplication::restoreOverrideCursor();
    }
    // A copy would run the destructor a second time and pop a cursor that it never pushed.
    WaitingForUser(const WaitingForUser&) = delete;
    WaitingForUser& operator=(const WaitingForUser&) = delete;

private:
    bool m_hourglass;
};

// Runs the event loop for a while: windows repaint and timers run, while
// anything the user types or clicks waits until the pause is over.
void Pause(int milliseconds) {
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    // A coarse timer may end a pause up to a twentieth of it late (50 ms of
    // the start's second); a wait is as long as it says.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A logout request to one desktop's session manager; true when it answered.
bool CallSessionManager(const QString& service, const QString& path, const QString& interface,
                        const QString& method, const QVariantList& arguments) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, as in a bare login, there is no one to ask and the next candidate
    // would fail the same way.
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Asking first avoids a call to a desktop that isn't running, which the bus might otherwise
    // try to start. A failed query yields false here as well.
    if (!bus.interface()->isServiceRegistered(service).value())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    // Blocks without running the event loop, for at most 10 seconds. A timeout comes back as an
    // error message, so it counts as no answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

QtPlatform::QtPlatform() = default;

// The override cursor belongs to the application and not to this object, so an hourglass still
// showing has to be taken off here or it would outlive the platform.
QtPlatform::~QtPlatform() {
    if (m_hourglass)
        QApplication::restoreOverrideCursor();
}

int QtPlatform::MessageBox(const QString& text, const QString& title, int style) {
    const MessageBoxLayout layout = DecodeMessageStyle(style);
    QMessageBox box(IconFor(layout.icon), title, ShownText(text), QMessageBox::NoButton,
                    DialogParent());
    SetFixedDialogFlags(box);
    QHash<QAbstractButton*, int> answers;
    QAbstractButton* escape = nullptr;
    for (int answer : layout.buttons) {
        QPushButton* button = box.addButton(StandardButtonFor(answer));
        answers.insert(button, answer);
        if (answer == layout.defaultAnswer)
            box.setDefaultButton(button);
        if (answer == layout.escapeAnswer)
            escape = button;
    }
    box.setEscapeButton(escape);
    MakeRoomForTitle(box);
    {
        const WaitingForUser arrow(m_hourglass);
        box.exec();
    }
    return answers.value(box.clickedButton(), layout.escapeAnswer);
}

QString QtPlatform::InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    bool ok = false;
    const WaitingForUser arrow(m_hourglass);
    const QString typed = QInputDialog::getText(DialogParent(), title, ShownText(prompt),
                                                QLineEdit::Normal, defaultText, &ok);
    // Cancel gives a null string. A caller that tests only isEmpty can't tell it from an empty
    // text confirmed with OK.
    return ok ? typed : QString();
}

QString QtPlatform::OpenFileDialog(const OpenFileRequest& request) {
    QFileDialog dialog(DialogParent(), request.title);
    // Qt's own dialog: it behaves the same on every desktop, and its case-blind
    // patterns and default extension work as described in file_dialog_patterns.h.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Open"));
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters.append(DialogNameFilter(filter.description, filter.patterns));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(request.selectedFilter, filters.front()));
    }
    if (!request.initialName.isEmpty()) {
        const QFileInfo initial(request.initialName);
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            if (initial.dir().exists())
                dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    } else if (!request.initialDirectory.isEmpty() && QFileInfo(request.initialDirectory).isDir()) {
        dialog.setDirectory(request.initialDirectory);
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    // Room for every column of the detail view: the name takes what the
    // size, type and date leave, and those are as wide as what they show.
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    dialog.resize(TwipsToPixels(11250, 6750));
    FitOnScreen(dialog);
    const WaitingForUser arrow(m_hourglass);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return WithDefaultExtension(dialog.selectedFiles().front(), request.defaultExtension);
}

std::optional<QColor> QtPlatform::ChooseColour(const QColor& initial) {
    const WaitingForUser arrow(m_hourglass);
    const QColor chosen = QColorDialog::getColor(initial, DialogParent());
    // QColorDialog reports Cancel as an invalid colour, which becomes nullopt here.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void QtPlatform::Help(const QString&, HelpCommand command) {
    // There is one help book, the program's own.
    if (command == HelpCommand::Quit) {
        if (m_help)
            m_help->close();
        return;
    }
    if (!m_help)
        m_help = std::make_unique<HelpViewer>();
    if (command == HelpCommand::HelpOnHelp)
        m_help->ShowHelpOnHelp();
    else
        m_help->ShowContents();
    FitOnScreen(*m_help);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void QtPlatform::Beep() {
    QApplication::beep();
}

void QtPlatform::SetPointer(Pointer pointer) {
    const bool hourglass = pointer == Pointer::Hourglass;
    // Repeated requests for the same pointer stop here, so at most one wait cursor is on the stack
    // and a single restore removes it.
    if (hourglass == m_hourglass)
        return;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_hourglass = hourglass;
}

QDateTime QtPlatform::Now() {
    return QDateTime::currentDateTime();
}

double QtPlatform::Random() {
    // At least 0 and less than 1.
    return QRandomGenerator::global()->generateDouble();
}

void QtPlatform::WaitSeconds(double seconds) {
    // Fractions of a millisecond are cut off: 1.5 becomes 1500, while 0.0004 becomes 0 and doesn't
    // pause at all.
    Pause(static_cast<int>(seconds * 1000.0));
}

void QtPlatform::WaitTicks(int ticks) {
    // A tick counts as 55 milliseconds, so 18 ticks pause for 990.
    Pause(ticks * 55);
}

void QtPlatform::ProcessEvents() {
    // Repaints and progress only: a click now would run another handler in
    // the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int QtPlatform::PrinterPortStatus(int) {
    // There is no parallel port to ask: the printing system tells what it
    // knows of the printer that prints. A print into a file is always ready.
    if (!PrintJob::RedirectedTo().isEmpty())
        return 0;
    if (m_printerChoice) {
        if (!m_printerChoice->outputFile.isEmpty())
            return 0;
        return PrinterStatusBits(PrintJob::PrinterReportOf(m_printerChoice->printerName));
    }
    return PrinterStatusBits(PrintJob::DefaultPrinterReport());
}

PrintOutcome QtPlatform::RunPrintJob(const QString& documentName,
                                     std::optional<PageOrientation> orientation,
                                     const std::function<bool(PrintJob&)>& print) {
    // Every print of the run goes where the printer dialog chose, so no kind
    // of print can fall back to the default printer on its own.
    PrintJob job(documentName);
    if (m_printerChoice)
        job.UsePrinter(*m_printerChoice);
    // A page that asks how it lies wins over the paper's orientation chosen.
    if (orientation)
        job.SetLandscape(*orientation == PageOrientation::Landscape);
    // Without a printer or a redirection the print dialog asks where to.
    if (!job.HasTarget()) {
        const WaitingForUser arrow(m_hourglass);
        if (!job.ChooseTarget(DialogParent()))
            return {PrintOutcome::Result::Cancelled, {}, {}};
    }
    // A print into a PDF file the user chose is made beside it and replaces
    // it only when whole.
    if (const QString file = job.OutputFile();
        !file.isEmpty() && PrintJob::RedirectedTo().isEmpty()) {
        const QString error = PrintIntoPdfFile(file, [&](const QString& into) {
            job.UsePrinter(PrinterChoice{QString(), into, QPageLayout()});
            if (!job.Begin() || !print(job) || !job.End())
                return job.ErrorText();
            return QString();
        });
        if (!error.isEmpty())
            return {PrintOutcome::Result::Failed, file, error};
        return {PrintOutcome::Result::Printed, file, {}};
    }
    if (!job.Begin() || !print(job) || !job.End())
        return {PrintOutcome::Result::Failed, job.OutputFile(), job.ErrorText()};
    return {PrintOutcome::Result::Printed, job.OutputFile(), {}};
}

PrintOutcome QtPlatform::PrintWindowImage(QWidget& window) {
    const QString name =
        window.windowTitle().isEmpty() ? QStringLiteral("Tallyport") : window.windowTitle();
    return RunPrintJob(name, std::nullopt, [&](PrintJob& j) { return j.PrintWindow(window); });
}

PrintOutcome QtPlatform::PrintPage(const QString& documentName, PageOrientation orientation,
                                   const PageDrawing& draw) {
    return RunPrintJob(documentName, orientation, [&](PrintJob& j) { return j.PrintPage(draw); });
}

PrintOutcome QtPlatform::PrintText(const QString& documentName, const QString& text) {
    return RunPrintJob(documentName, std::nullopt, [&](PrintJob& j) { return j.PrintText(text); });
}

FontDialogResult QtPlatform::ChooseFont(const FontChoice& initial) {
    // The dialog runs a nested event loop, so a second request can arrive while the first is still
    // open. It is turned away as Busy instead of stacking another dialog.
    if (m_fontDialogOpen)
        return {FontDialogResult::Result::Busy, {}, 0};
    m_fontDialogOpen = true;
    QFont start(initial.face.isEmpty() ? QStringLiteral("Monospace") : initial.face);
    // Pixels at 96 dpi become points, whatever the sign: -16 gives 12 points. A height of 0 leaves
    // Qt's default size.
    if (initial.height != 0)
        start.setPointSizeF(std::abs(initial.height) * 0.75);
    // Keeps the weight within QFont's named range, so 950 becomes 900.
    start.setWeight(QFont::Weight(std::clamp(initial.weight, 100, 900)));
    start.setItalic(initial.italic);
    bool ok = false;
    QFont chosen;
    {
        const WaitingForUser arrow(m_hourglass);
        chosen = QFontDialog::getFont(&ok, start, DialogParent(), QStringLiteral("Font"),
                                      QFontDialog::DontUseNativeDialog);
    }
    // Cleared before the result is looked at, so Cancel also lets the dialog be opened again.
    m_fontDialogOpen = false;
    if (!ok)
        return {FontDialogResult::Result::Cancelled, {}, 0};
    // The height as the Windows dialog reports it: pixels at 96 dpi, negative.
    const int height = -int(std::lround(chosen.pointSizeF() * 96 / 72));
    return {FontDialogResult::Result::Chosen,
            {chosen.family(), int(chosen.weight()), chosen.italic(), height},
            0};
}

PrinterDialogResult QtPlatform::ChoosePrinter() {
    if (m_printerDialogOpen)
        return {PrinterDialogResult::Result::Busy, 0};
    m_printerDialogOpen = true;
    PrintJob job(QStringLiteral("Tallyport"));
    if (m_printerChoice)
        job.UsePrinter(*m_printerChoice);
    std::optional<PrinterChoice> choice;
    {
        const WaitingForUser arrow(m_hourglass);
        choice = job.ChoosePrinter(DialogParent());
    }
    m_printerDialogOpen = false;
    if (!choice)
        return {PrinterDialogResult::Result::Cancelled, 0};
    m_printerChoice = choice;
    return {PrinterDialogResult::Result::Chosen, 0,
            choice->outputFile.isEmpty() ? choice->printerName : choice->outputFile};
}

bool QtPlatform::FontInstalled(const QString& face) {
    // Compares whole family names, ignoring case and surrounding blanks, so part of a name doesn't
    // match.
    return QFontDatabase::families().contains(face.trimmed(), Qt::CaseInsensitive);
}

PrintOutcome QtPlatform::PrintTextPages(const TextPages& pages,
                                        const std::function<void(int)>& beforePage) {
    return RunPrintJob(pages.documentName, std::nullopt,
                       [&](PrintJob& j) { return j.PrintTextPages(pages, beforePage); });
}

bool QtPlatform::SetSystemClock(const QDateTime& moment) {
    // systemd's time service sets the clock for an unprivileged program once
    // polkit allows it; the typed values reach it as a number only.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    // SetTime takes microseconds since the epoch as a 64-bit number, so the milliseconds are
    // multiplied by 1000. The false marks the time as absolute, not relative, and the true allows
    // the service to ask the user for permission.
    call.setArguments({QVariant::fromValue(moment.toMSecsSinceEpoch() * 1000), false, true});
    call.setInteractiveAuthorizationAllowed(true);
    const WaitingForUser arrow(m_hourglass);
    // Waits up to two minutes, because the user may have to type a password first. A refusal or a
    // timeout comes back as an error and gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 120000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Tries the session managers in turn and stops at the first that replies. True means that the
// request was answered, not that the session is ending. The 0u literals matter: D-Bus checks
// argument types, and a signed 0 would not match an unsigned parameter.
bool QtPlatform::RequestEndSession() {
    const QVariantList none;
    // GNOME (and the desktops that took over its interface), then KDE
    // Plasma, XFCE and MATE. Each may show its own logout confirmation.
    return CallSessionManager(QStringLiteral("org.gnome.SessionManager"),
                              QStringLiteral("/org/gnome/SessionManager"),
                              QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Logout"),
                              {QVariant::fromValue(0u)}) ||
           CallSessionManager(QStringLiteral("org.kde.Shutdown"), QStringLiteral("/Shutdown"),
                              QStringLiteral("org.kde.Shutdown"), QStringLiteral("logout"), none) ||
           CallSessionManager(QStringLiteral("org.kde.ksmserver"), QStringLiteral("/KSMServer"),
                              QStringLiteral("org.kde.KSMServerInterface"),
                              QStringLiteral("logout"), {-1, 0, 0}) ||
           CallSessionManager(QStringLiteral("org.xfce.SessionManager"),
                              QStringLiteral("/org/xfce/SessionManager"),
                              QStringLiteral("org.xfce.Session.Manager"), QStringLiteral("Logout"),
                              {true, true}) ||
           CallSessionManager(QStringLiteral("org.mate.SessionManager"),
                              QStringLiteral("/org/mate/SessionManager"),
                              QStringLiteral("org.mate.SessionManager"), QStringLiteral("Logout"),
                              {QVariant::fromValue(0u)});
}

int QtPlatform::ShowModal(QDialog& window) {
    FitOnScreen(window);
    return window.exec();
}

void QtPlatform::ShowModeless(QWidget& window) {
    FitOnScreen(window);
    window.show();
    window.raise();
    window.activateWindow();
}
