// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "platform/platform.h"

// The platform the tests install. A test lists the messages, input boxes and
// file dialogs it expects, in order, with the answer to give; anything that
// was not expected is recorded as a failure. Waits return at once and move the
// scripted clock on; windows opened modally are handed to a handler that can
// drive them instead of blocking in exec().
class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;
    // One script per test: a copy would share nothing sensible.
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    // --- script -----------------------------------------------------------
    // whileShown runs while the message is up, before it is answered: what a
    // timer or the user could do meanwhile, as a message box runs its own
    // event loop.
    void ExpectMessage(const QString& text, const QString& title, int style, int answer,
                       std::function<void()> whileShown = {});
    void ExpectInput(const QString& prompt, const QString& title, const QString& defaultText,
                     const QString& answer);
    // answer is the full path to return, or an empty text for Cancel.
    void ExpectOpenFile(const QString& title, const QString& answer);
    void ExpectColour(std::optional<QColor> answer);

    // Called with each window shown through ShowModal, in order; the handler
    // may drive the window (click buttons, type) and returns the result that
    // ShowModal gives back. Without a handler ShowModal returns 0 at once.
    using ModalHandler = std::function<int(QDialog&)>;
    void OnModal(ModalHandler handler);      // used for the next modal window
    void OnEveryModal(ModalHandler handler); // for every later one without its own
    // Fits each window to its screen before it shows, as the desktop's
    // platform does (widgets/screen_fit.h); off unless a test asks, so that
    // windows keep their designed size on the small offscreen screen.
    void SetFitsWindowsToScreen(bool fits);
    // Called at each ProcessEvents, once pending repaints have run: a test
    // sees what a window shows at each step of a long operation (a progress
    // text, a gauge) as a user would watch it.
    void OnProcessEvents(std::function<void()> observer);

    // --- the clock and chance ----------------------------------------------
    void SetNow(const QDateTime& now);
    // Whether the system takes a new clock setting (it does unless told);
    // a setting taken becomes the scripted "now".
    void SetClockAnswer(bool takes);
    QList<QDateTime> ClockSettings() const; // every setting asked for
    void Advance(double seconds);
    void SetRandom(double value);
    void SetPrinterStatus(int bits);
    // What the printing system says of the default printer; the port status
    // follows from it as on the desktop.
    void SetPrinterReport(const PrinterReport& report);
    // Every later PrintWindowImage and PrintText prints nothing and gives this reason (an
    // empty one: no reason known).
    void SetPrintFailure(const QString& reason);
    // Every later PrintWindowImage and PrintText ends this way: printed into a file, say,
    // or cancelled in the print dialog.
    void SetPrintOutcome(const PrintOutcome& outcome);
    void SetEndSessionAnswer(bool answered);
    // Printed reports: the answers of the font and printer dialogs, in order
    // (a printer chosen takes every later print, see PrintTargets);
    // the faces FontInstalled denies; and, when a file is named, the text
    // pages are really drawn into that PDF file as the program would print them.
    void ExpectFontDialog(const FontDialogResult& answer);
    void ExpectPrinterDialog(const PrinterDialogResult& answer);
    void SetMissingFonts(const QStringList& faces);
    void RenderTextPagesInto(const QString& pdfFile);

    // --- what happened --------------------------------------------------------
    // Failures: unexpected or mismatched calls, and expectations never met.
    QStringList Failures() const;
    bool AllExpectationsMet() const;     // every scripted call was used, no failure
    QStringList OpenedWindows() const;   // objectName of each window shown, in order
    QStringList ModalWindows() const;    // the ones shown through ShowModal
    QStringList ModelessWindows() const; // the ones shown through ShowModeless
    QStringList PrintedWindows() const;  // objectName of each printed window
    QStringList PrintedTexts() const;    // each text printed with PrintText
    // Each page printed with PrintPage, drawn on a white picture of the size
    // of a letter page at 100 dpi, lying as it was asked to; its document name in PrintedPageNames.
    QList<QImage> PrintedPages() const;
    QStringList PrintedPageNames() const;
    // Each document printed with PrintTextPages.
    QList<TextPages> PrintedTextPages() const;
    // Where each print of any kind went, in order: the printer that the last
    // printer dialog answered Chosen named (PrinterDialogResult::printer), or
    // an empty text for the default printer.
    QStringList PrintTargets() const;
    QStringList HelpCalls() const; // "file|command number"
    QList<Pointer> PointerHistory() const;
    Pointer CurrentPointer() const;
    int Beeps() const;
    double SecondsWaited() const;
    int EndSessionRequests() const;

    // --- Platform ---------------------------------------------------------
    int MessageBox(const QString& text, const QString& title, int style) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString OpenFileDialog(const OpenFileRequest& request) override;
    std::optional<QColor> ChooseColour(const QColor& initial) override;
    void Help(const QString& helpFile, HelpCommand command) override;
    void Beep() override;
    void SetPointer(Pointer pointer) override;
    QDateTime Now() override;
    double Random() override;
    void WaitSeconds(double seconds) override;
    void WaitTicks(int ticks) override;
    void ProcessEvents() override;
    int PrinterPortStatus(int port) override;
    PrintOutcome PrintWindowImage(QWidget& window) override;
    PrintOutcome PrintText(const QString& documentName, const QString& text) override;
    PrintOutcome PrintPage(const QString& documentName, PageOrientation orientation,
                           const PageDrawing& draw) override;
    FontDialogResult ChooseFont(const FontChoice& initial) override;
    PrinterDialogResult ChoosePrinter() override;
    bool FontInstalled(const QString& face) override;
    PrintOutcome PrintTextPages(const TextPages& pages,
                                const std::function<void(int)>& beforePage) override;
    bool SetSystemClock(const QDateTime& moment) override;
    bool RequestEndSession() override;
    int ShowModal(QDialog& window) override;
    void ShowModeless(QWidget& window) override;

    // The last OpenFileRequest received, for asserting titles and filters.
    OpenFileRequest LastOpenFileRequest() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
