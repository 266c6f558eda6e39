// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/report_pages.h"

#include "records/income_figures.h"
#include "records/number_text.h"
#include "reports/income_report_lines.h"
#include "reports/realised_gains_figures.h"

namespace {
// Turns a mode text and a list of records into pages of text lines. BuildReport reads the mode
// with ReportTypeOf, replaces unusable frame settings and hands over to DetailDocument,
// ListingDocument or RealisedGainsDocument. A listing sends its lines through ListingPager, which
// decides the page breaks, while the detail report breaks after two records. Both use an
// IncomeCarrier, which remembers the securities it has met, so the records must be visited in
// print order. PlainText joins the finished pages into one string.
const QString GainsMode = QStringLiteral("Gains");
} // namespace

// The first two kinds return before choice is looked at, so a selection has no effect on them. The
// others join a word and a suffix: Detail with BeginAt gives "DetailBA". ReportTypeOf and
// ReportTitle take these texts apart again, so a changed suffix has to change there too.
QString ReportModeOf(ReportKind kind, SelectionKind choice) {
    if (kind == ReportKind::DetailSingle)
        return QStringLiteral("DetailSingle");
    if (kind == ReportKind::RealisedGains)
        return GainsMode;
    const QString word =
        kind == ReportKind::Detail ? QStringLiteral("Detail") : QStringLiteral("Index");
    switch (choice) {
    case SelectionKind::AllRecords:
        return word + QStringLiteral("ALL");
    case SelectionKind::BeginAt:
        return word + QStringLiteral("BA");
    case SelectionKind::Search:
        return word + QStringLiteral("SS");
    // The analysis selections are named instead of caught by a default, so a compiler can warn
    // when a new selection has no case. They leave the switch and get their suffix from
    // AnalysisCode.
    case SelectionKind::CurrentHeld:
    case SelectionKind::SingleYear:
    case SelectionKind::ProfitYear:
    case SelectionKind::CurrentPrices:
        break;
    }
    return word + AnalysisCode(choice);
}

ReportType ReportTypeOf(const QString& reportMode) {
    if (reportMode == GainsMode)
        return {ReportKind::RealisedGains, ListingKind::Index};
    // Must come before the test for "Detail", which "DetailSingle" also passes; in the other order
    // a single report would print every record it is given.
    if (reportMode.startsWith(QStringLiteral("DetailSingle")))
        return {ReportKind::DetailSingle, ListingKind::Index};
    if (reportMode.startsWith(QStringLiteral("Detail")))
        return {ReportKind::Detail, ListingKind::Index};
    // The suffixes of record selections match none of the codes below: "IndexALL" yields "LL" and
    // "IndexBA" yields "BA", so both end at the plain index.
    const QString code = reportMode.right(2);
    if (code == QStringLiteral("CY"))
        return {ReportKind::Listing, ListingKind::CurrentHolding};
    if (code == QStringLiteral("SY"))
        return {ReportKind::Listing, ListingKind::YearActivity};
    if (code == QStringLiteral("PY"))
        return {ReportKind::Listing, ListingKind::YearProfit};
    if (code == QStringLiteral("CP"))
        return {ReportKind::Listing, ListingKind::CurrentPrices};
    return {ReportKind::Listing, ListingKind::Index};
}

QString ReportKindWord(ReportType type) {
    return type.IsDetail() ? QStringLiteral("Detail ") : QStringLiteral("Index ");
}

QString ReportTitle(const QString& reportMode, int analysisYear, const QString& searchText,
                    int selectedRecord) {
    // Gains has a title of its own and must leave here, because its last two characters, "ns",
    // match no code and would give the title for all investments.
    if (reportMode == GainsMode)
        return RealisedGainsTitle(analysisYear);
    const QString word = ReportKindWord(ReportTypeOf(reportMode));
    const QString code = reportMode.right(2);
    if (code == QStringLiteral("BA"))
        return word + QStringLiteral("Listing Beginning at Investment # ") +
               NumberText(selectedRecord);
    if (code == QStringLiteral("SY"))
        return word + QStringLiteral("Listing For Investment Activity in the Year: ") +
               NumberText(analysisYear);
    if (code == QStringLiteral("CP"))
        return word + QStringLiteral("Listing - Investments Currently Held / Current Prices");
    if (code == QStringLiteral("CY"))
        return word + QStringLiteral("Listing - Investments Currently Being Held");
    if (code == QStringLiteral("PY"))
        return QStringLiteral("Profit or Loss Investment ") + word +
               QStringLiteral("for the Year: ") + NumberText(analysisYear);
    if (code == QStringLiteral("SS"))
        return word + QStringLiteral("Listing Based on the Search String: ") + searchText;
    return word + QStringLiteral("Listing for All Investments on File");
}

namespace {

// Has to equal the number of lines ListingPageFooter returns: Place keeps this much room free
// before the footer exists.
constexpr int FooterLines = 2;

// Fills listing pages so that none holds more lines than the frame allows.
class ListingPager {
public:
    // Starting a page at once means m_document.pages is never empty when Place or EndPage calls
    // last(), and a listing without records still gets a header. The frame and the document are
    // held by reference and must outlive the pager.
    ListingPager(const ListingFrame& frame, ReportDocument& document)
        : m_frame(frame), m_document(document) {
        StartPage();
    }

    // Lines that belong together: they go on the current page when they fit
    // with its footer, else on a new one.
    void Place(const QList<ReportLine>& lines, int recordNumber) {
        ReportPage& page = m_document.pages.last();
        // A block taller than a page goes on the fresh page regardless. Without this test, a page
        // with nothing but header and footer would be put out before it.
        const bool holdsSomething = page.lines.size() > m_headerLines;
        // With 80 lines a page and an 8-line header, a one-line record still fits after 77 lines
        // (77 + 1 + 2 = 80) but not after 78, so a page takes 70 such records.
        if (holdsSomething &&
            page.lines.size() + lines.size() + FooterLines > m_frame.linesPerPage) {
            EndPage();
            StartPage();
        }
        // Looked up again because StartPage may have appended a page: the earlier reference would
        // then mean the finished page, or memory the list has given up.
        ReportPage& current = m_document.pages.last();
        current.lines += lines;
        // Record numbers start at 1, so 0 marks a block that belongs to no record, such as the
        // totals.
        if (recordNumber > 0)
            current.records << recordNumber;
    }

    // The page number is the count of pages so far, so this has to run before StartPage appends
    // the next one. Place calls it for each page it leaves; the last page is left to the caller.
    void EndPage() { m_document.pages.last().lines += ListingPageFooter(m_document.pages.size()); }

private:
    void StartPage() {
        ReportPage page;
        page.lines = ListingPageHeader(m_frame.printed, m_frame.activeFile, m_frame.title,
                                       m_frame.titleCentreColumn);
        // Measured from the real header, so the test for an empty page in Place still holds if the
        // header changes its length.
        m_headerLines = int(page.lines.size());
        m_document.pages << page;
    }

    const ListingFrame& m_frame;
    ReportDocument& m_document;
    int m_headerLines = 0;
};

// Which records of a report carry their security's income: the first of
// each security, when it has income.
class IncomeCarrier {
public:
    // A null pointer switches the carrier off: LineFor then returns nothing and the totals stay
    // empty.
    explicit IncomeCarrier(const std::vector<IncomeEntry>* income) : m_income(income) {}
    bool IsOn() const { return m_income != nullptr; }
    // Returns the income line for the first record of a security and nothing for later ones. Names
    // are compared through IsSameSecurity instead of plain equality, which is why the list is
    // searched one by one.
    std::optional<QString> LineFor(const InvestmentRecord& record) {
        const QString name = SecurityNameOf(record);
        if (!m_income || name.isEmpty())
            return std::nullopt;
        for (const QString& seen : std::as_const(m_seen)) {
            if (IsSameSecurity(seen, name))
                return std::nullopt;
        }
        // Noted before the income is known, so a security without income is not added up again at
        // its next record.
        m_seen << name;
        const IncomeTotals totals = IncomeTotalsOf(*m_income, name, AllIncome());
        // Reached once per security: if two records share one with an income of 50, the printed
        // total grows by 50, not 100.
        m_printed.Add(totals);
        if (totals.entries == 0)
            return std::nullopt;
        return IncomeReportLine(name, totals);
    }
    const IncomeTotals& Printed() const { return m_printed; }

private:
    const std::vector<IncomeEntry>* m_income;
    QStringList m_seen;
    IncomeTotals m_printed;
};

QList<ReportLine> BodyLines(const QStringList& texts) {
    QList<ReportLine> lines;
    for (const QString& text : texts)
        lines << ReportLine{text};
    return lines;
}

} // namespace

ReportDocument ListingDocument(const QList<NumberedRecord>& records, ListingKind kind,
                               const ListingFrame& frame, const std::vector<IncomeEntry>* income) {
    ReportDocument document;
    ListingTotals totals;
    ListingPager pager(frame, document);
    // For a listing other than the index the income is dropped here, which also leaves out the
    // income total at the end, as IsOn is then false.
    IncomeCarrier carrier(kind == ListingKind::Index ? income : nullptr);
    for (const NumberedRecord& numbered : records) {
        QList<ReportLine> lines{{ListingRecordLine(numbered.number, numbered.record, kind)}};
        if (const std::optional<QString> incomeLine = carrier.LineFor(numbered.record))
            lines << ReportLine{*incomeLine};
        // The empty line joins the record's own block, so it counts when the pager checks the
        // room. A record with an income line then needs three lines.
        if (frame.doubleSpacing)
            lines << ReportLine{};
        pager.Place(lines, numbered.number);
        totals.Add(numbered.record, kind);
    }
    QStringList block = TotalsBlockLines(totals, kind);
    if (carrier.IsOn())
        block << IncomeTotalsLine(carrier.Printed(), totals.Profit(kind));
    // Placed as one block, so a totals block that does not fit moves to a new page as a whole.
    pager.Place(BodyLines(block), 0);
    // Place closes only the pages it leaves, so without this call the last page would have no
    // footer.
    pager.EndPage();
    document.recordsPrinted = totals.records;
    document.currentRecordsPrinted = totals.currentRecords;
    return document;
}

ReportDocument DetailDocument(const QList<NumberedRecord>& records, const DetailFrame& frame,
                              const std::vector<IncomeEntry>* income) {
    ReportDocument document;
    IncomeCarrier carrier(income);
    for (const NumberedRecord& numbered : records) {
        // The count is tested before it is raised: records 1 and 2 see 0 and 1 and share page 1,
        // record 3 sees 2 and opens page 2. An empty list gives a document without pages.
        if (document.recordsPrinted % 2 == 0) {
            ReportPage page;
            page.lines = DetailPageHeader(int(document.pages.size()) + 1, frame.activeFile);
            document.pages << page;
        }
        ReportPage& page = document.pages.last();
        page.lines += DetailRecordBlock(numbered.number, numbered.record, frame.bodyTab,
                                        frame.titleCentreColumn, frame.today);
        if (const std::optional<QString> incomeLine = carrier.LineFor(numbered.record))
            page.lines << ReportLine{*incomeLine};
        page.records << numbered.number;
        ++document.recordsPrinted;
        // A sell year of 0 means the investment is not sold yet.
        if (numbered.record.SellYear == 0)
            ++document.currentRecordsPrinted;
    }
    return document;
}

// The limit itself is replaced too: 10 becomes 80, while 11 stays 11.
int UsableLinesPerPage(int value) {
    return value <= 10 ? 80 : value;
}

int UsableBodyTab(int value) {
    return value <= 10 ? 22 : value;
}

int UsableTitleColumn(int value) {
    return value <= 1 ? 41 : value;
}

ReportDocument BuildReport(const ReportRequest& request, const QList<NumberedRecord>& records) {
    const ReportType type = ReportTypeOf(request.reportMode);
    const SettingsRecord& settings = request.settings;
    if (type.IsDetail()) {
        DetailFrame frame{request.activeFile, request.today, UsableBodyTab(settings.LinesPerPage),
                          UsableTitleColumn(settings.TitleCentreColumn)};
        // On an empty list mid(0, 1) is empty as well, so a single report without a record has no
        // pages.
        return DetailDocument(type.kind == ReportKind::DetailSingle ? records.mid(0, 1) : records,
                              frame, request.income);
    }
    ListingFrame frame;
    frame.title = ReportTitle(request.reportMode, request.analysisYear, request.searchText,
                              request.selectedRecord);
    frame.activeFile = request.activeFile;
    frame.printed = request.today;
    frame.linesPerPage = UsableLinesPerPage(settings.LinesPerPage);
    frame.titleCentreColumn = UsableTitleColumn(settings.TitleCentreColumn);
    // Only the value 1 turns double spacing on; any other number means single spacing.
    frame.doubleSpacing = settings.DoubleSpacing == 1;
    // ReportTypeOf gives the gains report the index as its listing kind, so without this branch it
    // would print as an ordinary index.
    if (type.kind == ReportKind::RealisedGains)
        return RealisedGainsDocument(RealisedGainsOf(records, request.analysisYear), frame);
    return ListingDocument(records, type.listing, frame, request.income);
}

QString PlainText(const ReportDocument& document) {
    QString text;
    for (qsizetype p = 0; p < document.pages.size(); ++p) {
        // The separator is written before each page except the first, so two pages get one form
        // feed and a document without pages gives an empty text.
        if (p > 0)
            text += QStringLiteral("\f\n");
        for (const ReportLine& line : document.pages.at(p).lines)
            text += line.text + u'\n';
    }
    return text;
}
