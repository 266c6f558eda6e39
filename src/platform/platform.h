// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "core/message.h"
#include "core/printer_messages.h"

class QDialog;
class QPainter;
class QRectF;
class QWidget;

// One filter of an open-file dialog: "Tallyport Win Data Files" with the
// patterns "*.Wat;*.Xat". Patterns match whatever the letter case of a name.
struct FileFilter {
    QString description;
    QString patterns;
};

struct OpenFileRequest {
    QString title;
    QList<FileFilter> filters;
    int selectedFilter = 0;   // index into filters
    QString defaultExtension; // without the dot, e.g. "Wat"
    QString initialName;
    // Where the dialog opens when it has no initial name; the current
    // directory when empty or not a folder.
    QString initialDirectory;
};

// Commands of the help viewer.
enum class HelpCommand { Quit = 2, Contents = 3, HelpOnHelp = 4 };

enum class Pointer { Normal, Hourglass };

// How printing a window went.
struct PrintOutcome {
    enum class Result { Printed, Cancelled, Failed };
    Result result = Result::Printed;
    QString file;  // the file the print went into; empty when it went to a printer
    QString error; // why nothing was printed, where that is known
};

// --- Printed reports ------------------------------------------------------------
// A font as the font dialog gives it: face name, weight (400 normal, 700
// bold), italic, and height as the Windows font dialog reports it: negative
// pixels at 96 dots per inch, so 12 points is -16.
struct FontChoice {
    QString face;
    int weight = 400;
    bool italic = false;
    int height = 0;
};
struct FontDialogResult {
    enum class Result { Chosen, Cancelled, Busy, Failed };
    Result result = Result::Cancelled;
    FontChoice font;
    int errorCode = 0; // for Failed
};
// The printer dialog: Chosen means the chosen printer (or file) takes every
// later print of the run: reports, graphs, windows and texts alike.
struct PrinterDialogResult {
    enum class Result { Chosen, Cancelled, Busy, Failed };
    Result result = Result::Cancelled;
    int errorCode = 0;
    // What was chosen: the printer's name, or the file printing goes into.
    QString printer{};
};
struct PrintFont {
    QString face;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const PrintFont&) const = default;
};
// Pages of text lines, each line printed from the left margin in one of the
// document's fonts, so blanks place text at character columns in a
// fixed-pitch font. A page is made smaller as a whole only when its columns
// (characters of font 0) or its lines would not fit the paper, so that no
// column or line of the report is lost; a line longer than the columns never
// shrinks the page but is cut at the right margin.
struct PrintedTextLine {
    QString text;
    int font = 0; // index into TextPages::fonts
    // Above 0: the text (its leading blanks left out) is centred on this
    // column of font 0, the body, whatever font it is printed in.
    int centredOn = 0;
    bool operator==(const PrintedTextLine&) const = default;
};
struct TextPages {
    QString documentName;
    QList<PrintFont> fonts;
    QList<QList<PrintedTextLine>> pages;
    int columns = 120;
};

// How a drawn page lies on the paper.
enum class PageOrientation { Portrait, Landscape };

// Everything the windows need of the desktop, the clock and the system goes
// through this one interface. The program runs on QtPlatform; tests install a
// ScriptedPlatform that answers from a script and never blocks.
class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box; returns the pressed button (MessageAnswer).
    virtual int MessageBox(const QString& text, const QString& title, int style) = 0;
    // An input box; the typed text, or an empty text when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // The chosen file's full path, or an empty text when cancelled.
    virtual QString OpenFileDialog(const OpenFileRequest& request) = 0;
    // The chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> ChooseColour(const QColor& initial) = 0;
    // Opens (Contents, HelpOnHelp) or closes (Quit) the help viewer.
    virtual void Help(const QString& helpFile, HelpCommand command) = 0;
    virtual void Beep() = 0;
    virtual void SetPointer(Pointer pointer) = 0;

    // Every "now" and "today" of the program.
    virtual QDateTime Now() = 0;
    QDate Today() { return Now().date(); }
    // A uniform random number in [0, 1).
    virtual double Random() = 0;

    // Waits that keep windows repainting meanwhile.
    virtual void WaitSeconds(double seconds) = 0;
    virtual void WaitTicks(int ticks) = 0; // ticks of about 55 ms
    // Lets pending window messages run (repaints, progress panels).
    virtual void ProcessEvents() = 0;

    // Bit flags of PrinterStatus for the printer that prints: the one chosen
    // with ChoosePrinter, else the default one; 0 when printing may go ahead.
    virtual int PrinterPortStatus(int port) = 0;
    // Prints the image of a window with its caption on the printer chosen
    // with ChoosePrinter (or into its file), else on the default printer, or
    // into the PDF file that printing is redirected to. With none of them the
    // print dialog asks where to print (a PDF file, say).
    virtual PrintOutcome PrintWindowImage(QWidget& window) = 0;
    // Prints plain text as one document, on as many pages as it needs, where
    // PrintWindowImage would print.
    virtual PrintOutcome PrintText(const QString& documentName, const QString& text) = 0;
    // Prints one page drawn by draw, which paints into the rectangle it is
    // given (the page's printable area, in the painter's coordinates), where
    // PrintWindowImage would print. A graph prints this way, sharp at the
    // printer's resolution.
    // The page lies as orientation says; the print dialog, when it is
    // shown, offers that orientation first.
    using PageDrawing = std::function<void(QPainter&, const QRectF&)>;
    virtual PrintOutcome PrintPage(const QString& documentName, PageOrientation orientation,
                                   const PageDrawing& draw) = 0;

    // Printed reports. The font dialog, opened on the font given.
    virtual FontDialogResult ChooseFont(const FontChoice& initial) = 0;
    // The printer dialog, where the user may also choose to print into a file.
    // The choice is kept for the rest of the run: every print of any kind
    // goes there.
    virtual PrinterDialogResult ChoosePrinter() = 0;
    // Whether a font of that face name is installed.
    virtual bool FontInstalled(const QString& face) = 0;
    // Prints the pages as one document where PrintWindowImage would print;
    // beforePage(i) runs before page i is drawn. A failure gives the reason:
    // the printer that refused the job, the file that could not be written.
    virtual PrintOutcome PrintTextPages(const TextPages& pages,
                                        const std::function<void(int)>& beforePage) = 0;

    // Asks the system to set its clock to the moment (local time). Only a
    // privileged service may change the clock: the system's time service is
    // asked, and may ask the user for authorisation. False when it refused
    // or could not be reached.
    virtual bool SetSystemClock(const QDateTime& moment) = 0;
    // Asks the desktop session to log out; false when nobody answered.
    virtual bool RequestEndSession() = 0;

    // The program's own windows open through here, so tests can see which
    // window opened and drive it. ShowModal returns the dialog's result.
    virtual int ShowModal(QDialog& window) = 0;
    virtual void ShowModeless(QWidget& window) = 0;
};
