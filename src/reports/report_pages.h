// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "app/settings_file.h"
#include "displays/current_summary_figures.h"
#include "records/income_entry.h"
#include "records/investment_record.h"
#include "reports/record_coverage.h"
#include "reports/report_lines.h"

// The printed reports as pages of lines (report_lines.h): the index,
// analysis and current-prices listings with their page frame and totals, and
// the detail report of two investments a page. The print window places these
// pages on paper; `tallyport report ... --text` prints PlainText() of the
// same document, so both show the same report line for line.
//
//   const QString mode = ReportModeOf(ReportKind::Listing, selection.Kind);
//   ReportRequest request{.reportMode = mode, ...};
//   const ReportDocument document = BuildReport(request, records);

// The reports asked for: a listing (the index, or an analysis when its
// selection is one), the detail report of a record selection, the detail
// report of one investment, or the realised gains of a tax year (the
// selection's AnalysisYear; realised_gains_figures.h).
enum class ReportKind { Listing, Detail, DetailSingle, RealisedGains };

// The report's mode text, which the report rules below read: "DetailSingle";
// "Index" or "Detail" followed by "BA", "ALL" or "SS" for a record
// selection; "Index" followed by an analysis' code ("CY", "SY", "PY", "CP");
// "Gains" for the realised gains.
QString ReportModeOf(ReportKind kind, SelectionKind choice);

// Which report a mode text asks for: "DetailSingle...", "Detail..." or a
// listing told apart by its last two characters (CY, SY, PY, CP; anything
// else is the index).
struct ReportType {
    ReportKind kind = ReportKind::Listing;
    ListingKind listing = ListingKind::Index;

    bool IsDetail() const { return kind == ReportKind::Detail || kind == ReportKind::DetailSingle; }
    bool operator==(const ReportType&) const = default;
};
ReportType ReportTypeOf(const QString& reportMode);

// "Detail " for the detail reports, "Index " for the others; it starts the
// print window's caption and the listing's title.
QString ReportKindWord(ReportType type);

// The title printed at the top of each listing page.
QString ReportTitle(const QString& reportMode, int analysisYear, const QString& searchText,
                    int selectedRecord);

// A record with its number in the data file (1-based) is a NumberedRecord,
// the type the grids read their records into (displays/current_summary_figures.h).

struct ReportPage {
    QList<ReportLine> lines;
    QList<int> records; // numbers of the records printed on the page, in order
};

struct ReportDocument {
    QList<ReportPage> pages;
    int recordsPrinted = 0;
    int currentRecordsPrinted = 0; // of those, the ones not sold yet
};

// The frame of a listing. A page holds at most linesPerPage lines, its
// header (8 lines) and footer (2 lines) included; a record line and the
// empty line that double spacing adds stay on one page, and so does the
// totals block. A page too small for even one record still takes one.
struct ListingFrame {
    QString title;
    QString activeFile;
    QDate printed;
    int linesPerPage = 80;
    int titleCentreColumn = 46;
    bool doubleSpacing = false;
};
// With income (the index listing only), the first record of each security
// with income is followed by its income line, kept on its page, and the
// totals block ends in the income of the securities printed.
ReportDocument ListingDocument(const QList<NumberedRecord>& records, ListingKind kind,
                               const ListingFrame& frame,
                               const std::vector<IncomeEntry>* income = nullptr);

// Two investments a page, each page starting with its header; a page is
// started only for a record that follows.
struct DetailFrame {
    QString activeFile;
    QDate today;
    int bodyTab = 22;
    int titleCentreColumn = 41;
};
// With income, the block of each security's first record ends in its
// income line, when it has any.
ReportDocument DetailDocument(const QList<NumberedRecord>& records, const DetailFrame& frame,
                              const std::vector<IncomeEntry>* income = nullptr);

// The value rules of the print settings, for an entry and for what the
// settings file holds: lines per page of 10 or less become 80, a detail body
// tab of 10 or less 22 (its default, which keeps the 44-character block
// inside the page), a title column of 1 or less 41.
int UsableLinesPerPage(int value);
int UsableBodyTab(int value);
int UsableTitleColumn(int value);

// Everything a report needs besides its records.
struct ReportRequest {
    QString reportMode; // ReportModeOf
    int analysisYear = 0;
    QString searchText;
    int selectedRecord = 1;
    QString activeFile; // settings record 1's FilePath
    QDate today;
    // The settings record the report uses: record 2 for the detail reports,
    // record 1 for the others. Its LinesPerPage is the body tab of a detail
    // report.
    SettingsRecord settings;
    // The income entries to print with the index listing and the detail
    // report; none (the designed reports) unless the user asked for them.
    const std::vector<IncomeEntry>* income = nullptr;
};
ReportDocument BuildReport(const ReportRequest& request, const QList<NumberedRecord>& records);

// The document as plain text: its lines, each page ended by a form feed
// ("\f") on a line of its own, except the last.
QString PlainText(const ReportDocument& document);
