// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/record_selection_figures.h"

#include "records/number_text.h"

namespace {

// The verb phrase is set directly before the quoted name, and the literal after it brings the
// blank between them. A phrase therefore has to end where "My Stock" can follow, as "would select
// an investment by the name of" does.
QString Example(const QString& verb) {
    return QStringLiteral("Example: Entering \"STO\" or \"sto\", and checking the Investment Name "
                          "Box, ") +
           verb +
           QStringLiteral(" \"My Stock\" and all others with the letters \"sto\" "
                          "contained in them.");
}

// The members point to string literals, which live as long as the program, so a Wording can be
// returned and copied freely. The questions read them through QLatin1String, so the texts must
// stay within Latin-1.
struct Wording {
    const char* questionTitle;
    const char* verb; // display / graph / search
    // The search button's caption without its & mark. It has to be kept in step with
    // searchCaption: "Search and Graph" here goes with "&Search and Graph" there.
    const char* searchButton;
};

// The display variant leaves the switch and takes the return at the end, which also gives a value
// outside the enum a usable wording. With no default label, a compiler can warn when a new reader
// is not handled.
Wording WordingOf(SelectionWindow window) {
    switch (window) {
    case SelectionWindow::Graph:
        return {"Graph Record Selection", "graph", "Search and Graph"};
    case SelectionWindow::Print:
        return {"Print Record Selection", "search", "Search and Print"};
    case SelectionWindow::IndexDisplay:
        break;
    }
    return {"Display Record Selection", "display", "Execute Data Search"};
}

} // namespace

// The request affects only the caption, and only for the graph and print variants; names, prompts
// and button captions depend on the window alone. That is why Load can call this again and renew
// just the window title.
SelectionWindowTexts SelectionTextsOf(SelectionWindow window, const SelectionRequest& request) {
    SelectionWindowTexts t;
    switch (window) {
    case SelectionWindow::IndexDisplay:
        t.caption = QStringLiteral("Tallyport Record Selection");
        t.beginAtPrompt =
            QStringLiteral("Or... Enter Investment Number to begin Listing at this Investment");
        t.example = Example(QStringLiteral("would select an investment by the name of"));
        t.beginAtCaption = QStringLiteral("&Begin At:");
        t.allName = QStringLiteral("ViewAllCmd");
        t.allCaption = QStringLiteral("View &All");
        t.searchName = QStringLiteral("ViewSelectCmd");
        t.searchCaption = QStringLiteral("&Execute Data Search");
        // This is a button name, not a caption: BuildControls compares it with searchName to pick
        // the first default button.
        t.defaultButton = t.allName;
        // Replaces the struct's default of 10, so in the display window the length is left to
        // Search: a text of 12 letters gets as far as SearchTextOf, which returns nothing, and
        // SearchLengthMessage appears.
        t.searchMaxLength = 32767;
        break;
    case SelectionWindow::Graph:
        // Stays in place for GraphKind::None, which is what the constructor's empty request holds
        // until Load passes the real one.
        t.caption = QStringLiteral("Tallyport Investment Selection / Graph Display");
        if (request.graph == GraphKind::Profit)
            t.caption = QStringLiteral("Tallyport Investment Selection / Profit and Loss Graph");
        else if (request.graph == GraphKind::Summary)
            t.caption =
                QStringLiteral("Tallyport Investment Selection / Cum/Sum Profit/Loss Graph");
        else if (request.graph == GraphKind::Fees)
            t.caption =
                QStringLiteral("Tallyport Investment Selection / Percent Investment Fees Graph");
        else if (request.graph == GraphKind::Percent)
            t.caption =
                QStringLiteral("Tallyport Investment Selection / Percent Profit/Loss Graph");
        t.beginAtPrompt = QStringLiteral(
            "Or... enter Investment number to begin Graph display at this Investment:");
        t.example = Example(QStringLiteral("would display a graph the investments by the name of"));
        t.beginAtCaption = QStringLiteral("&Begin At");
        t.allName = QStringLiteral("PrintAllCmd");
        t.allCaption = QStringLiteral("Graph &All");
        t.searchName = QStringLiteral("PrintSelectCmd");
        t.searchCaption = QStringLiteral("&Search and Graph");
        t.defaultButton = t.allName;
        break;
    case SelectionWindow::Print:
        // A report kind other than Detail gets the index caption, the request's default Listing
        // included.
        t.caption = request.report == ReportKind::Detail
                        ? QStringLiteral("Tallyport Investment Selection / Detail Investment Print")
                        : QStringLiteral("Tallyport Investment Selection / Index Investment Print");
        t.beginAtPrompt =
            QStringLiteral("Or... Enter Investment Number to begin Printing at this Investment:");
        t.example = Example(QStringLiteral("would select an investment by the name of "));
        t.beginAtCaption = QStringLiteral("&Begin At");
        t.allName = QStringLiteral("PrintAllCmd");
        t.allCaption = QStringLiteral("Print &All");
        t.searchName = QStringLiteral("PrintSelectCmd");
        t.searchCaption = QStringLiteral("&Search and Print");
        t.defaultButton = t.searchName;
        break;
    }
    return t;
}

// Beginning at 1 would be the whole file, which the all-records button covers. With 50 records, 2
// to 50 pass; with one record or none, nothing does.
bool BeginAtAccepted(int value, int recordCount) {
    return value > 1 && value <= recordCount;
}

// Used by BeginAt in the three variants and by Search in the display variant. The count is the one
// at the time of the call, so the text names the current upper limit.
Message BeginAtNotValidMessage(SelectionWindow window, int recordCount) {
    QString text = QStringLiteral("Beginning Record Selected is not Valid, please try again.  "
                                  "There are currently ") +
                   NumberText(recordCount) + QStringLiteral(" records in the active File");
    if (window != SelectionWindow::IndexDisplay)
        text += u'.';
    return {text, QStringLiteral("Begin Record Error"), MessageStyle::IconExclamation};
}

// The display variant falls through to a default Message; its window does not connect the focus
// check, so that one is not shown.
Message BeginAtEntryMessage(SelectionWindow window, int recordCount) {
    switch (window) {
    case SelectionWindow::Graph:
        return {QStringLiteral("Beginning Record Selected is invalid for the active data file.  "
                               "There are currently ") +
                    NumberText(recordCount) + QStringLiteral(" records in the active data File."),
                QStringLiteral("Begining Record Error"), MessageStyle::IconExclamation};
    case SelectionWindow::Print:
        return {QStringLiteral("Beginning Record Selected is invalid for active data file.  "
                               "There are currently ") +
                    NumberText(recordCount) + QStringLiteral(" records in the active File"),
                QStringLiteral("Begin Record Error"), MessageStyle::IconExclamation};
    case SelectionWindow::IndexDisplay:
        break;
    }
    return {};
}

Message IgnoreNumberQuestion(SelectionWindow window, int value) {
    const Wording w = WordingOf(window);
    return {QStringLiteral("You have indicated that you wish to begin at record '") +
                NumberText(value) +
                QStringLiteral("'.  Click on 'OK' to ignore this record "
                               "number and ") +
                QLatin1String(w.verb) + QStringLiteral(" the entire file.") + LineBreak +
                LineBreak +
                QStringLiteral("Else... Click on 'Cancel' and then on the 'Begin At' command "
                               "button."),
            QLatin1String(w.questionTitle), MessageStyle::OKCancel | MessageStyle::IconQuestion};
}

// The entry is quoted in upper case, the form a search would compare, but it is neither trimmed
// nor checked for length here: a single letter is quoted as well.
Message IgnoreSearchQuestion(SelectionWindow window, const QString& entry) {
    const Wording w = WordingOf(window);
    return {QStringLiteral("You have indicated that you wish to search based on the string '") +
                entry.toUpper() +
                QStringLiteral("'.  Click on 'OK' to ignore the character search and ") +
                QLatin1String(w.verb) + QStringLiteral(" the entire file.") + LineBreak +
                LineBreak + QStringLiteral("Else... Click on 'Cancel' and then on the '") +
                QLatin1String(w.searchButton) + QStringLiteral("' command button."),
            QLatin1String(w.questionTitle), MessageStyle::OKCancel | MessageStyle::IconQuestion};
}

Message NoSearchFieldsMessage() {
    return {QStringLiteral("Error!  No search fields were checked.  Please choose one or more "
                           "and try again."),
            QStringLiteral("Search Field Error"), MessageStyle::IconExclamation};
}

// The limits are written out in the text, so it has to change together with SearchTextMinimum and
// SearchTextMaximum.
Message SearchLengthMessage() {
    return {
        QStringLiteral("Record Search String Must Be Minimum of 2 Characters and Maximum of 10."),
        QStringLiteral("Please Note"), MessageStyle::IconExclamation};
}

// Signs are not read, so the result is never negative: " 12a" gives 12, while "-5" and "abc" give
// 0. Callers treat 0 as no number typed.
int LeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        value = value * 10 + text[i].digitValue();
        // Stopping at the first value above 99999 keeps the result at 999999 or less, so the cast
        // to int loses nothing however long the text is: "1234567" gives 123456.
        if (value > 99999)
            break;
    }
    return static_cast<int>(value);
}
