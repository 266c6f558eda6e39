// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/print_status_figures.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "records/entry_parsing.h"
#include "records/number_text.h"
#include "reports/realised_gains_figures.h"

namespace {

// Supplies the print window with its captions, setting values, progress texts, messages and list
// of records, without touching a control. The report type steers most choices: the wording, which
// settings record is used, the defaults and the records covered. ReportRecords adapts a copy of
// the user's selection to the report and has SelectRecords read the data. During the run
// RecordStatusDue decides whether the text of RecordStatusOf is worth painting, and
// CompletionStatus fills the same four texts at the end. Settings are changed only in the
// SettingsRecord the caller passes in; saving it is left to the caller.
const QString Twice = LineBreak + LineBreak;

// Joins a first sentence to the advice that both font messages share, so the two differ only in
// how they open.
QString FontAdvice(const QString& firstSentence) {
    return firstSentence + Twice +
           QStringLiteral("You must first Select Valid Fonts for both the Title and Body of your "
                          "report before you can print.  These choices will be automatically "
                          "saved.") +
           Twice +
           QStringLiteral("Use the 'Title Font' and 'Body Font' menu selections on this form, or "
                          "double click on the Font Display Boxes.") +
           Twice +
           QStringLiteral("For Windows 3.1 we recommend Courier New, (Body Font Size 8 (Portrait) "
                          "or Size 10 (Landscape), and Times New Roman (Title Font Size 14-20).");
}

// A message style is the sum of its button and its icon.
constexpr int Exclamation = MessageStyle::OK + MessageStyle::IconExclamation;
constexpr int Information = MessageStyle::OK + MessageStyle::IconInformation;

// "Bought:03/15/1993": month and day in two digits, the year in four.
QString StatusDate(int year, int month, int day) {
    // The arguments come year first but print month first: 1993, 3, 15 gives 03/15/1993.
    return QString::asprintf("%02d/%02d/%04d", month, day, year);
}

} // namespace

// The single-investment and realised-gains reports are recognised by their type and return early.
// The others are told apart by the last two characters of the mode text, behind the word for the
// report's kind.
QString PrintStatusCaption(const QString& reportMode, const RecordSelection& selection,
                           int singleRecord) {
    const ReportType type = ReportTypeOf(reportMode);
    if (type.kind == ReportKind::DetailSingle)
        return QStringLiteral("Detail Listing for Single Investment #") + NumberText(singleRecord);
    if (type.kind == ReportKind::RealisedGains)
        return RealisedGainsTitle(selection.AnalysisYear);
    // The word is put straight in front of the rest and no space is added here, so it has to bring
    // its own.
    const QString word = ReportKindWord(type);
    // A mode text shorter than two characters comes back whole, matches none of the codes and ends
    // at the caption for all investments.
    const QString code = reportMode.right(2);
    if (code == QStringLiteral("CP"))
        return word + QStringLiteral("Listing for Current Prices");
    if (code == QStringLiteral("CY"))
        return word + QStringLiteral("Listing for Current Investments");
    if (code == QStringLiteral("PY"))
        return word + QStringLiteral("Profit analysis for the Year: ") +
               NumberText(selection.AnalysisYear);
    if (code == QStringLiteral("SS"))
        return word + QStringLiteral("Listing - Search For: ") + selection.SearchText;
    if (code == QStringLiteral("BA"))
        return word + QStringLiteral("Listing Beginning at Investment ") +
               NumberText(selection.SelectedRecord);
    if (code == QStringLiteral("SY"))
        return word + QStringLiteral("Listing - Investment activity in ") +
               NumberText(selection.AnalysisYear);
    // Also the caption for any code not tested above, so a new code needs its own branch to be
    // named properly.
    return word + QStringLiteral("Listing all Investments On File");
}

int SettingsRecordOf(ReportType type) {
    return type.IsDetail() ? DetailPrintRecord : IndexPrintRecord;
}

// Only spaces at the front are dropped; those inside or at the end stay. "  Times New Roman"
// starts at index 2, and a name of blanks alone becomes empty.
QString FontNameText(const QString& fontName) {
    int start = 0;
    while (start < fontName.size() && fontName.at(start) == u' ')
        ++start;
    return fontName.mid(start);
}

// Leading blanks do not matter but case does: "  None Selected" counts as not chosen, "none" does
// not.
bool FontNotChosen(const QString& fontName) {
    return FontNameText(fontName).startsWith(QStringLiteral("None"));
}

QString BodySizeText(int size, bool justChosen) {
    return (justChosen ? QStringLiteral("Body Text Size: ") : QStringLiteral("Body Font Size: ")) +
           NumberText(size);
}

QString TitleSizeText(int size, bool justChosen) {
    return (justChosen ? QStringLiteral("Title Text Size: ")
                       : QStringLiteral("Title Font Size: ")) +
           NumberText(size);
}

// Both captions belong to the one setting LinesPerPage, which detail reports use as their body
// tab.
QString LinesCaption(ReportType type) {
    return type.IsDetail() ? QStringLiteral("Body Tab Space:") : QStringLiteral("Lines Per Page:");
}

// The conversion to int drops any fraction, so 22.9 becomes 22 before the limits apply. The limits
// depend on the report, because the same entry is a tab for detail reports and a line count for
// the others.
int LinesEntryValue(ReportType type, const QString& typed) {
    const int value = int(NumericValue(typed));
    return type.IsDetail() ? UsableBodyTab(value) : UsableLinesPerPage(value);
}

int TitleColumnEntryValue(const QString& typed) {
    return UsableTitleColumn(int(NumericValue(typed)));
}

// Multiplies by 0.75, which is 72/96, the points in a pixel at 96 pixels to the inch. The sign is
// dropped because Windows gives a font's character height as a negative number. A height of -16
// gives 12 points, and -13 gives 9.75, rounded to 10.
int PointSizeOfHeight(int height) {
    return int(std::lround(std::abs(height) * 0.75));
}

// Writes the four fields of the chosen target and leaves the other font as it was. The settings
// hold bold and italic as 1 or 0.
void ApplyFontChoice(SettingsRecord& settings, FontTarget target, const QString& face, int weight,
                     bool italic, int height) {
    // The limit itself is not bold: weight 500 stores 0, while 600 and 700 store 1.
    const qint16 bold = weight > 500 ? 1 : 0;
    const qint16 slanted = italic ? 1 : 0;
    const qint16 size = qint16(PointSizeOfHeight(height));
    if (target == FontTarget::Title) {
        settings.TitleFontName = FontNameText(face);
        settings.TitleBold = bold;
        settings.TitleItalic = slanted;
        settings.TitleFontSize = size;
    } else {
        settings.BodyFontName = FontNameText(face);
        settings.BodyBold = bold;
        settings.BodyItalic = slanted;
        settings.BodyFontSize = size;
    }
}

// Sets only the fields named here. The font names are left alone, so a font that was still "None"
// stays unchosen and FontNotChosen goes on reporting it.
void RestoreDefaultSettings(SettingsRecord& settings, ReportType type) {
    const bool detail = type.IsDetail();
    settings.BodyBold = 0;
    settings.BodyItalic = 0;
    settings.BodyFontSize = detail ? 12 : 8;
    settings.TitleBold = 1;
    settings.TitleItalic = 1;
    settings.TitleFontSize = detail ? 16 : 12;
    // A detail report's LinesPerPage is its body tab: 22 keeps the block of
    // 44 characters inside the page.
    settings.LinesPerPage = detail ? 22 : 80;
    settings.DoubleSpacing = detail ? 0 : 1;
}

// A year of 0 marks a date that was never entered. The year alone decides; month and day are not
// looked at.
RecordStatus RecordStatusOf(int recordNumber, int recordCount, const InvestmentRecord& record) {
    RecordStatus status;
    status.recInfo = QStringLiteral("Now Printing Rec # ") + NumberText(recordNumber) +
                     QStringLiteral(" of ") + NumberText(recordCount);
    status.name = QStringLiteral("Investment Name: ") + record.Name;
    // Without a purchase date the record is reported as a short sale, whatever its sale date says.
    status.bought = record.BuyYear == 0
                        ? QStringLiteral("Short Sale")
                        : QStringLiteral("Bought:") +
                              StatusDate(record.BuyYear, record.BuyMonth, record.BuyDay);
    // Tested apart from the purchase, so a short sale with no sale year also reads "Still Held".
    status.sold = record.SellYear == 0
                      ? QStringLiteral("Still Held")
                      : QStringLiteral("Sold:") +
                            StatusDate(record.SellYear, record.SellMonth, record.SellDay);
    return status;
}

// Reuses the four status texts of a printing record, so bought and sold carry counts here instead
// of dates.
RecordStatus CompletionStatus(int pagesPrinted, int recordsPrinted, int currentRecordsPrinted) {
    RecordStatus status;
    status.recInfo = QStringLiteral("* Printout Now Complete *");
    status.name = QStringLiteral("Number Of Pages Printed: ") + NumberText(pagesPrinted);
    if (recordsPrinted > 0) {
        status.bought = NumberText(recordsPrinted) + QStringLiteral(" Records");
        status.sold = NumberText(currentRecordsPrinted) + QStringLiteral(" Current");
    } else {
        // The two texts form one sentence across both places: "No Investment" and "Data Was
        // Found".
        status.bought = QStringLiteral("No Investment");
        status.sold = QStringLiteral("Data Was Found");
    }
    return status;
}

// With the last status at 1000 ms, 1049 is too soon and 1050 is due. A time of 990 is due as well,
// because the clock has gone back.
bool RecordStatusDue(std::optional<qint64> lastShownMs, qint64 nowMs, bool lastRecord) {
    // The missing time must be ruled out here, since the next step reads the value.
    if (lastRecord || !lastShownMs)
        return true;
    const qint64 since = nowMs - *lastShownMs;
    // Without the test for a negative difference, a clock set back an hour would hold the status
    // still for that hour.
    return since < 0 || since >= StatusRepaintMs;
}

// The single-investment report reads its record directly. Every other report first settles which
// kind of selection applies and then leaves the reading to SelectRecords. The result keeps each
// record together with its number in the file.
QList<NumberedRecord> ReportRecords(const RecordReader& read, int recordCount, ReportType type,
                                    const RecordSelection& selection, int singleRecord,
                                    int* unreadable) {
    QList<NumberedRecord> records;
    // Cleared before anything can return, so the caller never sees a count from an earlier run.
    if (unreadable)
        *unreadable = 0;
    if (type.kind == ReportKind::DetailSingle) {
        // A number outside the file gives an empty list with nothing counted as unreadable. A
        // number inside it whose read fails gives an empty list and a count of 1, which lets the
        // caller tell the two apart.
        if (singleRecord >= 1 && singleRecord <= recordCount) {
            if (const std::optional<InvestmentRecord> record = read(singleRecord))
                records << NumberedRecord{singleRecord, *record};
            else if (unreadable)
                *unreadable = 1;
        }
        return records;
    }
    // Works on a copy, so the user's own selection survives. Only the kind is changed below; the
    // year, the search text and the begin-at number go on to SelectRecords as they were.
    RecordSelection covered = selection;
    if (type.kind == ReportKind::RealisedGains) {
        // Every record: a purchase of any year, an open one too, may flag a
        // loss of the tax year.
        covered.Kind = SelectionKind::AllRecords;
    } else if (type.kind == ReportKind::Listing && type.listing != ListingKind::Index) {
        static const std::map<ListingKind, SelectionKind> analyses{
            {ListingKind::CurrentHolding, SelectionKind::CurrentHeld},
            {ListingKind::YearActivity, SelectionKind::SingleYear},
            {ListingKind::YearProfit, SelectionKind::ProfitYear},
            {ListingKind::CurrentPrices, SelectionKind::CurrentPrices},
        };
        // The listing itself fixes the selection here, whatever kind the user had set. The lookup
        // throws for a listing missing from the table, so a new ListingKind needs a row there.
        covered.Kind = analyses.at(type.listing);
    } else if (IsAnalysis(covered.Kind)) {
        // Reached by the detail reports and the index, where an analysis kind gives way to all
        // records. Other kinds, such as a search, pass through unchanged. With 120 records a
        // begin-at of 40 is kept, while 1 or 121 ends as all records in the next branch.
        covered.Kind = SelectionKind::AllRecords;
    } else if (covered.Kind == SelectionKind::BeginAt &&
               (covered.SelectedRecord < 2 || covered.SelectedRecord > recordCount)) {
        // A begin-at number outside the file starts the listing at record 1.
        covered.Kind = SelectionKind::AllRecords;
    }
    const SelectedRecords selected =
        SelectRecords(read, recordCount, covered, SelectionReader::Print);
    // The two lists run in parallel: entry i of each belongs to the same investment.
    for (size_t i = 0; i < selected.numbers.size(); ++i)
        records << NumberedRecord{selected.numbers.at(i), selected.records.at(i)};
    if (unreadable)
        *unreadable = selected.unreadable;
    return records;
}

Message FontSelectionMessage() {
    return {FontAdvice(QStringLiteral("One of the Fonts have not been selected.")),
            QStringLiteral("Font Selection Error"), Exclamation};
}

Message FontErrorMessage() {
    return {FontAdvice(QStringLiteral("Body Font or Font Size Is In Error!  Make another "
                                      "Selection.")),
            QStringLiteral("Font Selection Error"), Exclamation};
}

Message FontDialogBusyMessage() {
    return {QStringLiteral("You can open only one font dialog at a time!"), QStringLiteral("Error"),
            Exclamation};
}

Message PrintDialogBusyMessage() {
    return {QStringLiteral("You can open only one print/printer dialog at a time!"),
            QStringLiteral("Error"), Exclamation};
}

// Unlike the other messages here it has no icon, only the OK button.
Message DialogErrorMessage(int code) {
    return {QStringLiteral("Error ") + NumberText(code) + QStringLiteral(" occurred"),
            QStringLiteral("Error"), MessageStyle::OK};
}

Message FontSettingErrorMessage() {
    return {QStringLiteral("Error setting font!"), QStringLiteral("Error"), Information};
}

Message PrinterChangedMessage() {
    return {QStringLiteral("Printer Changed as Requested."),
            QStringLiteral("Print Change Successful"), Information};
}

Message PrinterNotChangedMessage() {
    return {QStringLiteral("No Changes Were Made"), QStringLiteral("Printer Change Cancel"),
            Information};
}

// The statement about font names rests on RestoreDefaultSettings not writing them, so the text
// must change if that does.
Message RestoreDefaultsMessage() {
    return {QStringLiteral("Default printer settings; Bold, Italic, Lines per Page, and Spacing "
                           "have been reset to their default values.  Font Names have not been "
                           "changed."),
            QStringLiteral("Restore Printer Defaults"), Information};
}

// A known reason follows after a blank line. Without one the text closes with general advice to
// check the printer.
Message ReportPrintFailedMessage(const QString& reason) {
    QString text = QStringLiteral("Tallyport could not print this report.");
    text += reason.isEmpty() ? QStringLiteral("  Please check the printer and try again.")
                             : Twice + reason;
    return {text, QStringLiteral("Tallyport Print Error"), Exclamation};
}

// Passes its sentence on as the reason of a failed print, so it shares that message's opening,
// title and icon. A count of 1 has its own wording; any other number is put in front of the
// plural.
Message UnreadableRecordsMessage(int count) {
    return ReportPrintFailedMessage(
        count == 1 ? QStringLiteral("A record of the data file could not be read.")
                   : QString::number(count) +
                         QStringLiteral(" records of the data file could not be read."));
}

Message PrintSettingsNotSavedMessage(const QString& reason) {
    return {QStringLiteral("The printer settings could not be saved; they hold until Tallyport "
                           "ends.") +
                Twice + reason,
            QStringLiteral("Tallyport Settings File Error"), Exclamation};
}
