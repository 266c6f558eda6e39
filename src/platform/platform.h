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

    // Bit flags of PrinterStatus; 0 when printing may go ahead.
    virtual int PrinterPortStatus(int port) = 0;
    // Prints the image of a window with its caption on the default printer,
    // or into the PDF file that printing is redirected to. With no printer the
    // print dialog asks where to print (a PDF file, say).
    virtual PrintOutcome PrintWindowImage(QWidget& window) = 0;
    // Prints plain text as one document, on as many pages as it needs, where
    // PrintWindowImage would print.
    virtual PrintOutcome PrintText(const QString& documentName, const QString& text) = 0;
    // Prints one page drawn by draw, which paints into the rectangle it is
    // given (the page's printable area, in the painter's coordinates), where
    // PrintWindowImage would print. A graph prints this way, sharp at the
    // printer's resolution.
    using PageDrawing = std::function<void(QPainter&, const QRectF&)>;
    virtual PrintOutcome PrintPage(const QString& documentName, const PageDrawing& draw) = 0;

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
