// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell_texts.h"

#include "core/blank_trimming.h"
#include "records/day_numbers.h"
#include "records/entry_helpers.h"

namespace {

// Turns counts, moments and settings values into the words, colours and positions that the shell's
// windows show. It opens no window and keeps nothing between calls: callers pass in the time, the
// random number and the record counts. The guards answer with a Message, and a default-constructed
// one means the command may go on. The texts about the previous start cut pieces out of record 1's
// LastActive by position, so they depend on the exact shape of that text.
const QString DataFileErrorTitle = QStringLiteral("Tallyport  Data File Error");

} // namespace

Message AlreadyRunningMessage() {
    return {QStringLiteral("Tallyport for Windows is already running!"), ProgramTitle,
            MessageStyle::OK + MessageStyle::IconExclamation};
}

// The reason stands as its own paragraph after a blank line and is shown word for word, so the
// caller must pass text fit for the user.
Message LockNotWritableMessage(const QString& reason) {
    return {QStringLiteral("Tallyport cannot start, because it cannot create the lock file that "
                           "keeps a second copy from working on the same files.") +
                LineBreak + LineBreak + reason,
            ProgramTitle, MessageStyle::OK + MessageStyle::IconStop};
}

Message SettingsFileErrorMessage(const QString& reason) {
    return {QStringLiteral("The settings file could not be read or written, so Tallyport starts "
                           "with its default settings and will not remember changes to them.") +
                LineBreak + LineBreak + reason,
            QStringLiteral("Tallyport Settings File Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

Message DataFileNotOpenedMessage(const QString& reason) {
    return {QStringLiteral("The active data file could not be opened.  Please select another "
                           "investment data file.") +
                LineBreak + LineBreak + reason,
            QStringLiteral("Tallyport  Data File Error"),
            MessageStyle::OK + MessageStyle::IconStop};
}

// LastActive begins with the same "mmm dd" picture: "Jun 17, 93 at 7:45 pm" gives "Jun 17", which
// equals the picture of any June 17. A change to the start of the stored text would break this
// match.
static bool SameDayOfYear(const QString& previousActive, const QDate& today) {
    return previousActive.left(6) == FormatPicture(today, QStringLiteral("mmm dd"));
}

QString SplashStatusLine(const QString& previousActive, const QDate& today) {
    // A fixed-length field of blanks is not an empty string, so it is trimmed before it counts as
    // no previous start.
    if (previousActive.trimmed().isEmpty())
        return QString();
    // The last 8 characters hold the longest time, "10:45 pm". From a trimmed "... at 7:45 pm"
    // they also take the blank before the 7.
    if (SameDayOfYear(previousActive, today))
        return QStringLiteral("Tallyport Active earlier today at ") + previousActive.right(8);
    return QStringLiteral("Tallyport last active: ") + previousActive;
}

QString ShowTimeAtLoad(const QString& previousActive, const QDateTime& now) {
    if (previousActive.trimmed().isEmpty())
        return ClockText(now);
    // A value padded to 22 characters ends in "7:45 pm ", so the blank is cut after the last 8
    // characters are taken. A full "10:45 pm" has none to lose.
    if (SameDayOfYear(previousActive, now.date()))
        return QStringLiteral("Active earlier today at ") +
               WithoutTrailingBlanks(previousActive.right(8));
    return QStringLiteral("Last Active: ") + WithoutTrailingBlanks(previousActive);
}

QString ClockText(const QDateTime& now) {
    return QStringLiteral("It is ") + FormatPicture(now, QStringLiteral("hh:mm am/pm")) +
           QStringLiteral(" on ") + FormatPicture(now, QStringLiteral("mmmm dd, yyyy"));
}

// When the system clock is set back behind startTime the difference is negative, so the line stays
// as it is until now has passed the start by 86,400 ms.
bool ClockLineDue(bool windowEnabled, bool lineVisible, const QDateTime& startTime,
                  const QDateTime& now) {
    if (!windowEnabled || !lineVisible)
        return false;
    // 0.001 day
    return startTime.msecsTo(now) >= 86400;
}

// A random of 0 gives 1, 0.5 gives 8388601, and values just below 1 give at most 16777200, which
// is 0xFFFFF0. Each pick therefore passes the range check below; a random of exactly 1.0 would
// exceed it and fall back to the default.
quint32 MainWindowColour(qint32 screenColour, double random) {
    qint64 colour = screenColour;
    if (screenColour == -1)
        colour = static_cast<qint64>(random * 16777200.0 + 1.0);
    else if (screenColour == -2)
        colour = DefaultScreenColour;
    // A negative value other than the two markers is no colour at all.
    if (colour <= 0 || colour > 0xFFFFF0)
        colour = DefaultScreenColour;
    // The colour now lies between 1 and 0xFFFFF0, so the narrowing loses nothing.
    return static_cast<quint32>(colour);
}

// Both limits are exclusive: a window 6500 twips wide, or one 2500 high, hides the face whatever
// its other side measures.
bool MainWindowFaceShown(int widthTwips, int heightTwips) {
    return widthTwips > 6500 && heightTwips > 2500;
}

Message NoRecordsGuard(int recordCount) {
    if (recordCount >= 1)
        return {};
    return {QStringLiteral("No records exist in the currently selected data file.  Either select "
                           "another data file (using the Menu Selections, Utility, File, Select) "
                           "or use the Add Record Function."),
            DataFileErrorTitle, MessageStyle::OK + MessageStyle::IconInformation};
}

// A count of 0 gets this message as well as a count of 1, so the text speaks of too few records
// rather than of one.
Message TwoRecordsGuard(int recordCount) {
    if (recordCount > 1)
        return {};
    return {QStringLiteral("An Insufficient number of records exist in the currently selected data "
                           "file.  Either select another data file (using the Menu Selections, "
                           "Utility, File, Select) or use the Add Record Function to add at least "
                           "two records."),
            DataFileErrorTitle, MessageStyle::OK + MessageStyle::IconInformation};
}

Message NoSymbolsMessage() {
    return {QStringLiteral("You must first define your investment symbols before you can assign "
                           "current data to those symbols"),
            QStringLiteral("No Symbols Defined"), MessageStyle::OK + MessageStyle::IconExclamation};
}

// 200 records pass without a question and 201 ask. The second button, Cancel, is the default, so
// pressing Enter alone does not start a partial sort.
Message SortLimitQuestion(int recordCount) {
    if (recordCount <= 200)
        return {};
    return {QStringLiteral("Maximum number of records that can be sorted is 200.  Click on 'OK' to "
                           "sort last 200 records or 'Cancel' to abort sort."),
            QStringLiteral("File Sort Warning!"),
            MessageStyle::OKCancel + MessageStyle::DefaultButton2};
}

// The name is spelled out here apart from ReleaseNotesFileName; a renamed file needs both changed.
Message ReleaseNotesMissingMessage() {
    return {QStringLiteral("The File 'TY$Notes.Txt' was not found!"), ProgramTitle,
            MessageStyle::OK};
}

Message ExitWindowsQuestion() {
    return {QStringLiteral("This will exit Tallyport and attempt a complete exit to DOS out of the "
                           "Windows enviornment.  Are you sure?") +
                LineBreak + LineBreak +
                QStringLiteral("If you select OK, Please wait this may take a few moments..."),
            QStringLiteral("EXIT WINDOWS BACK TO DOS !"),
            MessageStyle::OKCancel + MessageStyle::IconExclamation};
}

// Carries the same title as ExitWindowsQuestion, so the user sees it as the answer to that
// request; keep the two alike.
Message SessionNotEndedMessage() {
    return {QStringLiteral("No session manager accepted the request to log out, so the session "
                           "cannot be ended from here.") +
                LineBreak + LineBreak +
                QStringLiteral("Tallyport keeps running.  Please log out from the desktop's own "
                               "menu."),
            QStringLiteral("EXIT WINDOWS BACK TO DOS !"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

QString ActiveTimeText(const QDateTime& start, const QDateTime& now) {
    return ActiveTimeText(DateSerial(now) - DateSerial(start));
}

// The rectangles and thousandTwips must share one unit. On a 1024 by 768 area at 0, 0 with
// thousandTwips 67, a 640 by 480 window goes to 192, 144, while one 100 high gets top 67, as 100
// is less than 134.
QRect RestoredMainWindowPlacement(const QRect& screenArea, const QSize& windowSize,
                                  int thousandTwips) {
    const int left = screenArea.left() + (screenArea.width() - windowSize.width()) / 2;
    const int top = windowSize.height() < 2 * thousandTwips
                        ? screenArea.top() + thousandTwips
                        : screenArea.top() + (screenArea.height() - windowSize.height()) / 2;
    return QRect(QPoint(left, top), windowSize);
}

// The limit lies just above two hours (2/24 = 0.083333), so exactly two hours still reads as 120
// minutes. In the pictures each literal letter has a backslash, or it could be taken for a format
// code; only h, m and ## are filled in.
QString ActiveTimeText(double elapsedDays) {
    if (elapsedDays > 0.083334)
        return FormatPicture(elapsedDays,
                             QStringLiteral("\\T\\a\\l\\l\\y\\p\\o\\r\\t\\ \\w\\a\\s\\ \\a\\c\\t\\i"
                                            "\\v\\e \\f\\o\\r\\ h\\ \\h\\o\\u\\r\\s\\ m\\ \\m\\i"
                                            "\\n\\u\\t\\e\\s"));
    // 1440 minutes make a day: 0.25 hours is 0.0104167 days and gives 15.
    const double minutes = elapsedDays * 1440.0;
    if (minutes > 2)
        return FormatPicture(minutes,
                             QStringLiteral("\\T\\a\\l\\l\\y\\p\\o\\r\\t\\ \\w\\a\\s\\ \\a\\c\\t\\i"
                                            "\\v\\e\\ \\f\\o\\r\\ ## \\m\\i\\n\\u\\t\\e\\s"));
    // Reached at two minutes or less, so the count can run up to 120 seconds.
    const double seconds = minutes * 60.0;
    return FormatPicture(seconds, QStringLiteral("\\T\\a\\l\\l\\y\\p\\o\\r\\t\\ \\w\\a\\s\\ \\a\\c"
                                                 "\\t\\i\\v\\e\\ \\f\\o\\r\\ \\o\\n\\l\\y ## \\s"
                                                 "\\e\\c\\o\\n\\d\\s"));
}
