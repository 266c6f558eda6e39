// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "app/settings_file.h"
#include "core/message.h"
#include "records/investment_record.h"
#include "reports/record_coverage.h"
#include "reports/report_pages.h"

// The texts, settings rules and messages of the print window PrintStatus.
// The window holds the controls; everything that depends on data is here.

// The window's caption for the report of a mode text (ReportModeOf).
// singleRecord is the investment of the single-investment report.
QString PrintStatusCaption(const QString& reportMode, const RecordSelection& selection,
                           int singleRecord);

// The settings record a report reads and writes: 2 for the detail reports,
// 1 for the others.
int SettingsRecordOf(ReportType type);

// What the settings controls show.
QString FontNameText(const QString& fontName); // leading blanks removed
bool FontNotChosen(const QString& fontName);   // "None..."
// "Body Font Size: 8" when shown from the settings, "Body Text Size: 8"
// after a choice in the font dialog.
QString BodySizeText(int size, bool justChosen = false);
QString TitleSizeText(int size, bool justChosen = false);
// "Lines Per Page:", or "Body Tab Space:" for the detail reports.
QString LinesCaption(ReportType type);

// The value a typed LinesPP or TabTitle entry stores.
int LinesEntryValue(ReportType type, const QString& typed);
int TitleColumnEntryValue(const QString& typed);

// A font chosen in the font dialog, stored in the title or body fields:
// bold above weight 500, the size in points from the dialog's height.
enum class FontTarget { Title, Body };
void ApplyFontChoice(SettingsRecord& settings, FontTarget target, const QString& face, int weight,
                     bool italic, int height);
int PointSizeOfHeight(int height);

// Restore Defaults: sizes, bold, italic, lines per page (for the detail
// reports the body tab, 22) and spacing; the font names stay.
void RestoreDefaultSettings(SettingsRecord& settings, ReportType type);

// The status while a record prints.
struct RecordStatus {
    QString recInfo;
    QString name;
    QString bought;
    QString sold;
};
RecordStatus RecordStatusOf(int recordNumber, int recordCount, const InvestmentRecord& record);
// The completion display.
RecordStatus CompletionStatus(int pagesPrinted, int recordsPrinted, int currentRecordsPrinted);

// The status is repainted at most every StatusRepaintMs while a report
// prints: a repaint for every record would take longer than printing it.
// Whether a record's status is shown at nowMs, the status shown last at
// lastShownMs (none yet at the run's first record), on a clock in
// milliseconds: the run's first and last record always, any other once
// StatusRepaintMs have passed, or the clock was set back.
constexpr qint64 StatusRepaintMs = 50;
bool RecordStatusDue(std::optional<qint64> lastShownMs, qint64 nowMs, bool lastRecord);

// The records a report covers: the single-investment report its one record;
// the other detail reports and the index the selection (a search from its
// begin-at record); the analyses from record 1, the current-prices analysis
// valued at current prices; the realised gains every record. Records that cannot be read are left
// out and counted in unreadable.
QList<NumberedRecord> ReportRecords(const RecordReader& read, int recordCount, ReportType type,
                                    const RecordSelection& selection, int singleRecord,
                                    int* unreadable = nullptr);

// --- Messages --------------------------------------------------------------------
Message FontSelectionMessage(); // a font is still "None"
Message FontErrorMessage();     // the body font or size cannot be used
Message FontDialogBusyMessage();
Message PrintDialogBusyMessage();
Message DialogErrorMessage(int code);
Message FontSettingErrorMessage();
Message PrinterChangedMessage();
Message PrinterNotChangedMessage();
Message RestoreDefaultsMessage();
// The print run failed for another reason than a font: the printer refused
// the job, the file could not be written.
Message ReportPrintFailedMessage(const QString& reason);
// Records of the data file could not be read, so the report would leave
// them out: the run stops.
Message UnreadableRecordsMessage(int count);
// The settings file could not be written: the choices hold for this run only.
Message PrintSettingsNotSavedMessage(const QString& reason);
