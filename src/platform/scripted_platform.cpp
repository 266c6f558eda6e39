// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted_platform.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <deque>

#include "core/message_box_style.h"
#include "platform/printing.h"
#include "widgets/screen_fit.h"

namespace {

// Plays the desktop's part from a script, so that code which opens dialogs, prints or waits can
// run with no user present. A test first queues the dialogs it expects with their answers, then
// runs the code, then reads back what was recorded. All of this lives in one Private object:
// queues that are used up from the front, records that only grow, and settings that hold until
// changed. A call the script does not expect is noted as a failure and still gets an answer, so
// the run goes on. Failures() adds whatever is left in the queues, so it belongs at the end.
struct ExpectedMessage {
    QString text;
    QString title;
    int style;
    int answer;
    // Runs after the message has matched and before its answer is returned, the moment at which a
    // real box would be on screen. It may be empty.
    std::function<void()> whileShown;
};

// Prompt, title and default text must all equal what the program passes; the answer is then
// returned as the typed text.
struct ExpectedInput {
    QString prompt;
    QString title;
    QString defaultText;
    QString answer;
};

// Only the title is compared. The rest of the request can be checked through
// LastOpenFileRequest().
struct ExpectedFile {
    QString title;
    QString answer;
};

// Shows control characters of a message so a mismatch in line breaks or
// blanks can be read in the log.
QString Visible(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    shown.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString DescribeMessage(const QString& text, const QString& title, int style) {
    // The three texts go in through one arg() call, which fills all markers in a single pass. With
    // chained calls, a "%2" inside the message text would itself be taken for a marker.
    return QStringLiteral("text %1, title %2, style %3")
        .arg(Visible(text), Visible(title), QString::number(style));
}

// The object name identifies a window in the records; a window without one is listed under its
// class name.
QString WindowName(const QWidget& window) {
    const QString name = window.objectName();
    return name.isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : name;
}

// Makes a window the active one, so that focus events reach its controls on
// the offscreen platform as they would on a desktop.
void Activate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    // Lets the activation just requested take effect before it is tested below. User input is left
    // out, so nothing typed or clicked is handled here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QApplication::activeWindow() != &window)
        QApplication::setActiveWindow(&window);
}

} // namespace

struct ScriptedPlatform::Private {
    // One queue for each kind of dialog. Order is checked within a queue but not between them: a
    // message and an input box may come in either order.
    std::deque<ExpectedMessage> messages;
    std::deque<ExpectedInput> inputs;
    std::deque<ExpectedFile> files;
    std::deque<std::optional<QColor>> colours;
    std::deque<ModalHandler> modalHandlers;
    // Used when modalHandlers is empty. It is not used up and Failures() does not count it.
    ModalHandler everyModal;
    bool fitsWindows = false;
    std::function<void()> processEventsObserver;

    QStringList failures;
    QStringList opened;
    QStringList printedTexts;
    QList<QImage> printedPages;
    QStringList printedPageNames;
    QList<QDateTime> clockSettings;
    bool clockTakes = true;
    QStringList modal;
    QStringList modeless;
    QStringList printed;
    QStringList help;
    QList<Pointer> pointers;
    Pointer pointer = Pointer::Normal;
    int beeps = 0;
    double waited = 0;
    int endSessionRequests = 0;
    bool endSessionAnswer = false;
    int printerStatus = 0;
    // Consulted by all print methods: with a result other than Printed they hand it back and
    // record nothing.
    PrintOutcome printOutcome;
    double random = 0.5;
    // A fixed starting moment that moves only when a wait, Advance(), SetNow() or an accepted
    // SetSystemClock() moves it, so results that depend on the time can be repeated.
    QDateTime now{QDate(1994, 3, 15), QTime(10, 30, 0)};
    OpenFileRequest lastOpenFile;
    std::deque<FontDialogResult> fontDialogs;
    std::deque<PrinterDialogResult> printerDialogs;
    QStringList missingFonts;
    QString renderInto;
    QList<TextPages> printedTextPages;
    // The printer the printer dialog chose last; empty: the default one.
    QString chosenPrinter;
    // One entry for each successful print of whatever kind, in the order printed.
    QStringList printTargets;

    // Every print that printed says where it went.
    void Printed() { printTargets.append(chosenPrinter); }

    // Reports at once as well as at the end, so the log shows the mismatch among the other output
    // of that moment. noquote() keeps QDebug from quoting and escaping text that Visible() has
    // already prepared.
    void Fail(const QString& failure) {
        failures.append(failure);
        qWarning().noquote() << "ScriptedPlatform:" << failure;
    }
};

ScriptedPlatform::ScriptedPlatform() : d(std::make_unique<Private>()) {}

ScriptedPlatform::~ScriptedPlatform() = default;

void ScriptedPlatform::ExpectMessage(const QString& text, const QString& title, int style,
                                     int answer, std::function<void()> whileShown) {
    d->messages.push_back({text, title, style, answer, std::move(whileShown)});
}

void ScriptedPlatform::ExpectInput(const QString& prompt, const QString& title,
                                   const QString& defaultText, const QString& answer) {
    d->inputs.push_back({prompt, title, defaultText, answer});
}

void ScriptedPlatform::ExpectOpenFile(const QString& title, const QString& answer) {
    d->files.push_back({title, answer});
}

// An empty optional stands for a dialog the user cancelled, the same value QtPlatform returns
// then.
void ScriptedPlatform::ExpectColour(std::optional<QColor> answer) {
    d->colours.push_back(answer);
}

// Each handler serves one modal window, in the order added, and one left unused counts as a
// failure.
void ScriptedPlatform::OnModal(ModalHandler handler) {
    d->modalHandlers.push_back(std::move(handler));
}

// Replaces the earlier fallback; an empty handler removes it.
void ScriptedPlatform::OnEveryModal(ModalHandler handler) {
    d->everyModal = std::move(handler);
}

void ScriptedPlatform::OnProcessEvents(std::function<void()> observer) {
    d->processEventsObserver = std::move(observer);
}

void ScriptedPlatform::SetClockAnswer(bool takes) {
    d->clockTakes = takes;
}

QList<QDateTime> ScriptedPlatform::ClockSettings() const {
    return d->clockSettings;
}

void ScriptedPlatform::ExpectFontDialog(const FontDialogResult& answer) {
    d->fontDialogs.push_back(answer);
}

void ScriptedPlatform::ExpectPrinterDialog(const PrinterDialogResult& answer) {
    d->printerDialogs.push_back(answer);
}

void ScriptedPlatform::SetMissingFonts(const QStringList& faces) {
    d->missingFonts = faces;
}

// With a file name set, text pages go through a real PrintJob into that PDF. An empty name returns
// to merely walking through the pages.
void ScriptedPlatform::RenderTextPagesInto(const QString& pdfFile) {
    d->renderInto = pdfFile;
}

QList<TextPages> ScriptedPlatform::PrintedTextPages() const {
    return d->printedTextPages;
}

QStringList ScriptedPlatform::PrintTargets() const {
    return d->printTargets;
}

FontDialogResult ScriptedPlatform::ChooseFont(const FontChoice& initial) {
    if (d->fontDialogs.empty()) {
        d->Fail(QStringLiteral("unexpected font dialog (initial %1)").arg(initial.face));
        return {};
    }
    // Copied out before the pop, which destroys the queue's own element.
    const FontDialogResult answer = d->fontDialogs.front();
    d->fontDialogs.pop_front();
    return answer;
}

PrinterDialogResult ScriptedPlatform::ChoosePrinter() {
    if (d->printerDialogs.empty()) {
        d->Fail(QStringLiteral("unexpected printer dialog"));
        return {};
    }
    const PrinterDialogResult answer = d->printerDialogs.front();
    d->printerDialogs.pop_front();
    // A cancelled or busy dialog keeps the printer chosen earlier, as QtPlatform does.
    if (answer.result == PrinterDialogResult::Result::Chosen)
        d->chosenPrinter = answer.printer;
    return answer;
}

bool ScriptedPlatform::FontInstalled(const QString& face) {
    // Blanks around the name asked for and differences in case do not matter: " arial " is not
    // installed if "Arial" is on the list. The names on the list are not trimmed.
    return !d->missingFonts.contains(face.trimmed(), Qt::CaseInsensitive);
}

PrintOutcome ScriptedPlatform::PrintTextPages(const TextPages& pages,
                                              const std::function<void(int)>& beforePage) {
    if (d->printOutcome.result != PrintOutcome::Result::Printed)
        return d->printOutcome;
    if (!d->renderInto.isEmpty()) {
        PrintJob job(pages.documentName);
        job.UsePrinter({{}, d->renderInto, QPageLayout()});
        // Stops at the first step that fails. The pages are then not recorded, and the caller gets
        // the job's own error text in place of the scripted outcome.
        if (!job.Begin() || !job.PrintTextPages(pages, beforePage) || !job.End())
            return {PrintOutcome::Result::Failed, job.OutputFile(), job.ErrorText()};
    } else {
        // Nothing is drawn, but the callback still runs once for each page with its index from 0,
        // so whatever the caller does between pages happens here too.
        for (int p = 0; p < pages.pages.size(); ++p)
            if (beforePage)
                beforePage(p);
    }
    d->printedTextPages.append(pages);
    d->Printed();
    return d->printOutcome;
}

bool ScriptedPlatform::SetSystemClock(const QDateTime& moment) {
    // Recorded even when the change is refused, so a test can see what was asked for.
    d->clockSettings.append(moment);
    if (d->clockTakes)
        d->now = moment;
    return d->clockTakes;
}

void ScriptedPlatform::SetNow(const QDateTime& now) {
    d->now = now;
}

void ScriptedPlatform::Advance(double seconds) {
    // Rounds to the nearest millisecond, so a product that falls just short of a whole number does
    // not lose one: 1.5 seconds adds 1500 ms.
    d->now = d->now.addMSecs(qRound64(seconds * 1000.0));
}

void ScriptedPlatform::SetRandom(double value) {
    d->random = value;
}

void ScriptedPlatform::SetPrinterStatus(int bits) {
    d->printerStatus = bits;
}

// Converts the report with the same function QtPlatform uses and stores it where
// SetPrinterStatus() does, so the later of the two calls counts.
void ScriptedPlatform::SetPrinterReport(const PrinterReport& report) {
    d->printerStatus = PrinterStatusBits(report);
}

// Holds for all later prints until SetPrintOutcome() replaces it.
void ScriptedPlatform::SetPrintFailure(const QString& reason) {
    d->printOutcome = {PrintOutcome::Result::Failed, {}, reason};
}

void ScriptedPlatform::SetPrintOutcome(const PrintOutcome& outcome) {
    d->printOutcome = outcome;
}

void ScriptedPlatform::SetEndSessionAnswer(bool answered) {
    d->endSessionAnswer = answered;
}

// Works on a copy, so asking twice does not list an entry twice. Called in the middle of a script,
// it also reports expectations whose turn has yet to come.
QStringList ScriptedPlatform::Failures() const {
    QStringList all = d->failures;
    for (const ExpectedMessage& m : d->messages)
        all.append(QStringLiteral("expected message never shown: ") +
                   DescribeMessage(m.text, m.title, m.style));
    for (const ExpectedInput& i : d->inputs)
        all.append(QStringLiteral("expected input box never shown: prompt %1, title %2")
                       .arg(Visible(i.prompt), Visible(i.title)));
    for (const ExpectedFile& f : d->files)
        all.append(QStringLiteral("expected open-file dialog never shown: title %1")
                       .arg(Visible(f.title)));
    if (!d->colours.empty())
        all.append(
            QStringLiteral("%1 expected colour dialog(s) never shown").arg(d->colours.size()));
    if (!d->fontDialogs.empty())
        all.append(
            QStringLiteral("%1 expected font dialog(s) never shown").arg(d->fontDialogs.size()));
    if (!d->printerDialogs.empty())
        all.append(QStringLiteral("%1 expected printer dialog(s) never shown")
                       .arg(d->printerDialogs.size()));
    if (!d->modalHandlers.empty())
        all.append(QStringLiteral("%1 modal handler(s) never used").arg(d->modalHandlers.size()));
    return all;
}

bool ScriptedPlatform::AllExpectationsMet() const {
    return Failures().isEmpty();
}

QStringList ScriptedPlatform::OpenedWindows() const {
    return d->opened;
}

QStringList ScriptedPlatform::ModalWindows() const {
    return d->modal;
}

QStringList ScriptedPlatform::ModelessWindows() const {
    return d->modeless;
}

QStringList ScriptedPlatform::PrintedWindows() const {
    return d->printed;
}

QStringList ScriptedPlatform::PrintedTexts() const {
    return d->printedTexts;
}

QStringList ScriptedPlatform::HelpCalls() const {
    return d->help;
}

QList<Pointer> ScriptedPlatform::PointerHistory() const {
    return d->pointers;
}

Pointer ScriptedPlatform::CurrentPointer() const {
    return d->pointer;
}

int ScriptedPlatform::Beeps() const {
    return d->beeps;
}

// The sum of what the code under test asked to wait; time added by calling Advance() directly is
// not in it.
double ScriptedPlatform::SecondsWaited() const {
    return d->waited;
}

int ScriptedPlatform::EndSessionRequests() const {
    return d->endSessionRequests;
}

int ScriptedPlatform::MessageBox(const QString& text, const QString& title, int style) {
    if (d->messages.empty()) {
        d->Fail(QStringLiteral("unexpected message: ") + DescribeMessage(text, title, style));
        // The program goes on as if the user had dismissed the box, with the answer the style
        // gives for Escape.
        return DecodeMessageStyle(style).escapeAnswer;
    }
    const ExpectedMessage expected = d->messages.front();
    if (expected.text != text || expected.title != title || expected.style != style) {
        // Left in the script: the expected message may still come next.
        d->Fail(QStringLiteral("unexpected message: ") + DescribeMessage(text, title, style) +
                QStringLiteral("; expected ") +
                DescribeMessage(expected.text, expected.title, expected.style));
        return DecodeMessageStyle(style).escapeAnswer;
    }
    // Removed before whileShown runs, so that a message opened from inside it is compared with the
    // next entry and not with this one.
    d->messages.pop_front();
    if (expected.whileShown)
        expected.whileShown();
    return expected.answer;
}

QString ScriptedPlatform::InputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    const QString shown = QStringLiteral("prompt %1, title %2, default %3")
                              .arg(Visible(prompt), Visible(title), Visible(defaultText));
    if (d->inputs.empty()) {
        d->Fail(QStringLiteral("unexpected input box: ") + shown);
        // A null string, which is also what QtPlatform returns for a cancelled input box.
        return {};
    }
    const ExpectedInput expected = d->inputs.front();
    if (expected.prompt != prompt || expected.title != title ||
        expected.defaultText != defaultText) {
        d->Fail(QStringLiteral("unexpected input box: ") + shown +
                QStringLiteral("; expected prompt %1, title %2, default %3")
                    .arg(Visible(expected.prompt), Visible(expected.title),
                         Visible(expected.defaultText)));
        return {};
    }
    d->inputs.pop_front();
    return expected.answer;
}

QString ScriptedPlatform::OpenFileDialog(const OpenFileRequest& request) {
    // Kept before the checks, so the request can be examined even when the dialog was not
    // expected.
    d->lastOpenFile = request;
    if (d->files.empty()) {
        d->Fail(QStringLiteral("unexpected open-file dialog: title ") + Visible(request.title));
        return {};
    }
    const ExpectedFile expected = d->files.front();
    if (expected.title != request.title) {
        d->Fail(QStringLiteral("unexpected open-file dialog: title %1; expected title %2")
                    .arg(Visible(request.title), Visible(expected.title)));
        return {};
    }
    d->files.pop_front();
    return expected.answer;
}

std::optional<QColor> ScriptedPlatform::ChooseColour(const QColor& initial) {
    if (d->colours.empty()) {
        d->Fail(QStringLiteral("unexpected colour dialog (initial %1)").arg(initial.name()));
        return std::nullopt;
    }
    const std::optional<QColor> answer = d->colours.front();
    d->colours.pop_front();
    return answer;
}

void ScriptedPlatform::Help(const QString& helpFile, HelpCommand command) {
    // File name and command number joined by a bar: "a.hlp" with a command whose value is 1 is
    // recorded as "a.hlp|1".
    d->help.append(helpFile + QLatin1Char('|') + QString::number(static_cast<int>(command)));
}

void ScriptedPlatform::Beep() {
    ++d->beeps;
}

void ScriptedPlatform::SetPointer(Pointer pointer) {
    d->pointer = pointer;
    // Repeats are recorded too, whereas QtPlatform ignores a pointer that is already set.
    d->pointers.append(pointer);
}

QDateTime ScriptedPlatform::Now() {
    return d->now;
}

double ScriptedPlatform::Random() {
    return d->random;
}

void ScriptedPlatform::WaitSeconds(double seconds) {
    // A zero or negative wait neither counts nor turns the clock back, just as QtPlatform's pause
    // returns at once for it.
    if (seconds <= 0)
        return;
    // No real time passes: the wait is added up and the scripted clock jumps forward by the same
    // amount.
    d->waited += seconds;
    Advance(seconds);
}

void ScriptedPlatform::WaitTicks(int ticks) {
    // A tick is 55 ms, as in QtPlatform: 18 ticks make 0.99 seconds.
    WaitSeconds(ticks * 0.055);
}

void ScriptedPlatform::ProcessEvents() {
    // Repaints and posted events run as on a desktop; nothing typed is
    // pending in a test, and nothing here waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Called after the events have been handled, so the observer sees windows already repainted.
    if (d->processEventsObserver)
        d->processEventsObserver();
}

int ScriptedPlatform::PrinterPortStatus(int) {
    return d->printerStatus;
}

PrintOutcome ScriptedPlatform::PrintWindowImage(QWidget& window) {
    if (d->printOutcome.result == PrintOutcome::Result::Printed) {
        d->printed.append(WindowName(window));
        d->Printed();
    }
    return d->printOutcome;
}

PrintOutcome ScriptedPlatform::PrintPage(const QString& documentName, PageOrientation orientation,
                                         const PageDrawing& draw) {
    if (d->printOutcome.result == PrintOutcome::Result::Printed) {
        const bool landscape = orientation == PageOrientation::Landscape;
        QImage page(landscape ? 1100 : 850, landscape ? 850 : 1100, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so without the fill, parts that draw leaves alone
        // would differ from run to run.
        page.fill(Qt::white);
        QPainter painter(&page);
        // Leaves a margin of 25 pixels on all sides: a portrait page of 850 by 1100 gives a
        // drawing area of 800 by 1050.
        draw(painter, QRectF(QPointF(25, 25), QSizeF(page.size()) - QSizeF(50, 50)));
        // Painting must be finished before the image is copied into the list.
        painter.end();
        d->printedPages.append(page);
        d->printedPageNames.append(documentName);
        d->Printed();
    }
    return d->printOutcome;
}

QList<QImage> ScriptedPlatform::PrintedPages() const {
    return d->printedPages;
}

QStringList ScriptedPlatform::PrintedPageNames() const {
    return d->printedPageNames;
}

PrintOutcome ScriptedPlatform::PrintText(const QString&, const QString& text) {
    if (d->printOutcome.result == PrintOutcome::Result::Printed) {
        d->printedTexts.append(text);
        d->Printed();
    }
    return d->printOutcome;
}

bool ScriptedPlatform::RequestEndSession() {
    ++d->endSessionRequests;
    return d->endSessionAnswer;
}

int ScriptedPlatform::ShowModal(QDialog& window) {
    const QString name = WindowName(window);
    // Noted before the handler runs, so a window opened from within it is listed after this one.
    d->opened.append(name);
    d->modal.append(name);

    ModalHandler handler;
    if (!d->modalHandlers.empty()) {
        // Taken off the queue before it is called: a second dialog opened while it runs gets the
        // next handler.
        handler = std::move(d->modalHandlers.front());
        d->modalHandlers.pop_front();
    } else {
        handler = d->everyModal;
    }
    // With no handler the window is never shown, and the caller gets 0, the value of
    // QDialog::Rejected. It still appears among the opened windows.
    if (!handler)
        return 0;

    // Clears the result of an earlier showing, so a dialog object used again cannot report an old
    // acceptance.
    window.setResult(0);
    // Must be read before Activate() changes the active window. The QPointer turns null if the
    // handler destroys the opener.
    const QPointer<QWidget> opener = QApplication::activeWindow();
    if (d->fitsWindows)
        FitOnScreen(window);
    Activate(window);
    const int handlerResult = handler(window);
    // A handler that closed the window (accept, reject, done, close) leaves
    // the window's own result to report.
    int result = window.result();
    // Still visible means the handler did not close the window, so its return value becomes the
    // result. A handler that returns 1 and leaves the window open yields 1; one that calls
    // reject() and returns 1 yields 0.
    if (window.isVisible()) {
        window.setResult(handlerResult);
        window.hide();
        result = handlerResult;
    }
    // As on a desktop, the window that opened it is the active one again.
    if (QWidget* back = opener.data(); back != nullptr && back != &window && back->isVisible())
        QApplication::setActiveWindow(back);
    return result;
}

// Returns with the window left open and active; no handler is involved, so the test works on the
// window afterwards.
void ScriptedPlatform::ShowModeless(QWidget& window) {
    const QString name = WindowName(window);
    d->opened.append(name);
    d->modeless.append(name);
    if (d->fitsWindows)
        FitOnScreen(window);
    Activate(window);
}

// Off at the start. When on, windows are fitted before they are shown, as QtPlatform does for its
// own.
void ScriptedPlatform::SetFitsWindowsToScreen(bool fits) {
    d->fitsWindows = fits;
}

OpenFileRequest ScriptedPlatform::LastOpenFileRequest() const {
    return d->lastOpenFile;
}
