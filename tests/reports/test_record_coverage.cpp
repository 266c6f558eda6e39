// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"
#include "reports/record_coverage.h"

using namespace Qt::StringLiterals;

namespace {

// A trade known by its dates alone. Passing {} for a date leaves that side open: without a sale it
// is an open investment, without a purchase an open short.
InvestmentRecord Trade(QDate buy, QDate sell) {
    return TestInvestment({.name = u"Trade"_s, .shares = 10, .buy = buy, .sell = sell});
}

// A record for the search tests, with a name, a type and a symbol that can each match or fail on
// their own.
InvestmentRecord Named(const QString& name, const QString& type, const QString& symbol, QDate buy,
                       QDate sell) {
    InvestmentRecord r =
        TestInvestment({.name = name, .shares = 1, .buy = buy, .sell = sell, .recordType = type});
    r.Symbol = symbol;
    return r;
}

// Runs SelectRecords over a list in memory and returns the numbers it chose. The reader matters
// because the range read depends on it; the index display is the default.
std::vector<int> Numbers(const QList<InvestmentRecord>& records, const RecordSelection& selection,
                         SelectionReader reader = SelectionReader::IndexDisplay) {
    // Record numbers count from 1 and list positions from 0. value() returns a default record when
    // out of range, so through this function no record is reported as unreadable; that case has a
    // test with its own reader.
    const auto read = [&](int n) -> std::optional<InvestmentRecord> {
        return records.value(n - 1);
    };
    return SelectRecords(read, static_cast<int>(records.size()), selection, reader).numbers;
}

// Dates spread over three calendar years, so that the buy year, the sell year and the closing year
// can be told apart. Jan94 used as purchase with Nov93 as sale gives a covered short.
const QDate Jun92(1992, 6, 1), Feb93(1993, 2, 1), Nov93(1993, 11, 15), Jan94(1994, 1, 10);

} // namespace

// These declarations stand outside the unnamed namespace because the macro specialises a Qt
// template, which has to happen at global scope. The data tables below use the four types as
// columns.
Q_DECLARE_METATYPE(SelectionKind)
Q_DECLARE_METATYPE(SelectionReader)
Q_DECLARE_METATYPE(SearchFields)
Q_DECLARE_METATYPE(InvestmentRecord)

class TestRecordCoverage : public QObject {
    Q_OBJECT

private slots:
    void closingYearAndOrderOfTrades_data();
    void closingYearAndOrderOfTrades();
    void coverageOfTheAnalyses_data();
    void coverageOfTheAnalyses();
    void analysisCodes();
    void searchRule_data();
    void searchRule();
    void searchTextIsTrimmedUpperCaseTwoToTen_data();
    void searchTextIsTrimmedUpperCaseTwoToTen();
    void yearRule_data();
    void yearRule();
    void rangesOfEachReader_data();
    void rangesOfEachReader();
    void searchWithoutFieldsOrTextMatchesNothing();
    void analysesStartAtTheFirstRecordWhateverTheBeginAt();
    void unreadableRecordsAreCountedAndLeftOut();
    void limitKeepsTheLastRecordsOfTheRange();
    void currentPricesValueTheOpenSide();
    void totalsDoNotCountOpenTradesAsProfitOrLoss();
};

// The closing year is the year of the later trade, and 0 stands for a record that is still open.
// An open record also gives false and 0 days.
void TestRecordCoverage::closingYearAndOrderOfTrades_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<int>("closingYear");
    QTest::addColumn<bool>("boughtFirst");
    QTest::addColumn<int>("days");

    QTest::newRow("sale after purchase") << Trade(Jun92, Feb93) << 1993 << true << 245;
    // Sold on 15 November 1993 and bought on 10 January 1994. The distance is 56 days and stays
    // positive although the sale came first.
    QTest::newRow("short closed by a later purchase") << Trade(Jan94, Nov93) << 1994 << false << 56;
    // Equal dates count as bought first, so a round trip within a day is not taken for a short
    // sale.
    QTest::newRow("same-day round trip") << Trade(Feb93, Feb93) << 1993 << true << 0;
    QTest::newRow("open investment") << Trade(Feb93, {}) << 0 << false << 0;
    QTest::newRow("open short") << Trade({}, Feb93) << 0 << false << 0;
}

void TestRecordCoverage::closingYearAndOrderOfTrades() {
    QFETCH(InvestmentRecord, record);
    QFETCH(int, closingYear);
    QFETCH(bool, boughtFirst);
    QFETCH(int, days);
    QCOMPARE(ClosingYear(record), closingYear);
    QCOMPARE(BoughtBeforeSold(record), boughtFirst);
    QCOMPARE(DaysBetweenTrades(record), days);
}

// SY takes a record if either trade falls in the year, PY if it closed in the year, CY if it is
// still open, and CP if it is open or closed in the year.
void TestRecordCoverage::coverageOfTheAnalyses_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<SelectionKind>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("covered");

    const auto CY = SelectionKind::CurrentHeld, SY = SelectionKind::SingleYear,
               PY = SelectionKind::ProfitYear, CP = SelectionKind::CurrentPrices;
    // Bought in 1992 and sold in 1993: both years match SY, but PY accepts 1993 alone.
    const InvestmentRecord across = Trade(Jun92, Feb93);
    QTest::newRow("SY: bought in the year") << across << SY << 1992 << true;
    QTest::newRow("SY: sold in the year") << across << SY << 1993 << true;
    QTest::newRow("SY: neither") << across << SY << 1994 << false;
    QTest::newRow("PY: closing year") << across << PY << 1993 << true;
    QTest::newRow("PY: not the buy year") << across << PY << 1992 << false;
    QTest::newRow("CY: closed") << across << CY << 0 << false;

    // The purchase closes this one, so PY finds it in 1994 and not in 1993, when the money came
    // in.
    const InvestmentRecord coveredShort = Trade(Jan94, Nov93);
    QTest::newRow("PY: covered short in the purchase year") << coveredShort << PY << 1994 << true;
    QTest::newRow("PY: covered short not in the sale year") << coveredShort << PY << 1993 << false;
    QTest::newRow("PY: same day") << Trade(Feb93, Feb93) << PY << 1993 << true;

    const InvestmentRecord open = Trade(Feb93, {});
    const InvestmentRecord openShort = Trade({}, Feb93);
    QTest::newRow("CY: open") << open << CY << 0 << true;
    QTest::newRow("CY: open short") << openShort << CY << 0 << true;
    QTest::newRow("PY: open never") << open << PY << 1993 << false;
    QTest::newRow("SY: open short sold in the year") << openShort << SY << 1993 << true;
    // An unset date is stored with year 0, so a plain comparison would match year 0; that has to
    // be ruled out.
    QTest::newRow("SY: year 0 never matches an unset date") << openShort << SY << 0 << false;

    // With year 0 CP still covers what is open, while a closed trade needs a real year to be
    // included.
    QTest::newRow("CP: current, no year yet") << open << CP << 0 << true;
    QTest::newRow("CP: closed, no year yet") << across << CP << 0 << false;
    QTest::newRow("CP: closed in the year") << across << CP << 1993 << true;
    QTest::newRow("CP: closed in another year") << across << CP << 1992 << false;
}

void TestRecordCoverage::coverageOfTheAnalyses() {
    QFETCH(InvestmentRecord, record);
    QFETCH(SelectionKind, kind);
    QFETCH(int, year);
    QFETCH(bool, covered);
    QCOMPARE(AnalysisCovers(kind, record, year), covered);
}

void TestRecordCoverage::analysisCodes() {
    // Checks the mapping both ways, so a code changed in one direction alone is caught. The first
    // entry spells out std::pair, which gives the loop the type for the bare braces after it.
    for (const auto& [code, kind] : {std::pair{u"CY"_s, SelectionKind::CurrentHeld},
                                     {u"SY"_s, SelectionKind::SingleYear},
                                     {u"PY"_s, SelectionKind::ProfitYear},
                                     {u"CP"_s, SelectionKind::CurrentPrices}}) {
        QCOMPARE(AnalysisCode(kind), code);
        QCOMPARE(AnalysisKindOfCode(code), kind);
        QVERIFY(IsAnalysis(kind));
    }
    // Search selects records too, but it is not an analysis and has no code among these four.
    QVERIFY(!IsAnalysis(SelectionKind::Search));
    QVERIFY(!AnalysisKindOfCode(u"SS"_s));
    // Codes are compared with their case: cy is refused although CY is known.
    QVERIFY(!AnalysisKindOfCode(u"cy"_s));
}

void TestRecordCoverage::searchRule_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QString>("text");
    QTest::addColumn<SearchFields>("fields");
    QTest::addColumn<bool>("matches");

    // The flags are positional: name, type, symbol, sell year, buy year. A change in that order
    // would silently alter what the rows below search.
    const SearchFields nameOnly{true, false, false, false, false};
    const SearchFields typeOnly{false, true, false, false, false};
    const SearchFields symbolOnly{false, false, true, false, false};
    const SearchFields sellYearOnly{false, false, false, true, false};
    const SearchFields bothYears{false, false, false, true, true};
    // The two records are built to be confused: STO is part of the first one's name and symbol,
    // but of the second one's symbol alone.
    const InvestmentRecord stock = Named(u"My Stock"_s, u"stk"_s, u"MSTO"_s, Jun92, Feb93);
    const InvestmentRecord other = Named(u"Bonds"_s, u"BND"_s, u"STO"_s, Jun92, {});

    // The search text arrives in capitals and the stored name is raised to match it, so STO is
    // found in My Stock.
    QTest::newRow("name in either case") << stock << u"STO"_s << nameOnly << true;
    QTest::newRow("symbol alone does not count for name") << other << u"STO"_s << nameOnly << false;
    QTest::newRow("type upper-cased") << stock << u"STK"_s << typeOnly << true;
    QTest::newRow("symbol as stored") << other << u"STO"_s << symbolOnly << true;
    QTest::newRow("sold in 1993") << stock << u"93"_s << sellYearOnly << true;
    // An open record holds 0 as its sell year, and that text contains no 93.
    QTest::newRow("open investment has sell year 0") << other << u"93"_s << sellYearOnly << false;
    QTest::newRow("19 finds the 1900s") << other << u"19"_s << bothYears << true;
    // The year is searched as text with a blank in front, so blank and 1 together match the start
    // of 1992 and not a 1 inside the number.
    QTest::newRow("leading blank of the year text") << other << u" 1"_s << bothYears << true;
    // 93 is not in the name but is in the sell year 1993: the ticked fields are joined by or.
    QTest::newRow("one field of several is enough")
        << stock << u"93"_s << SearchFields{true, false, false, true, false} << true;
    // STO occurs in both the name and the symbol, yet the type STK is the one field searched.
    QTest::newRow("unchecked field is not searched") << stock << u"STO"_s << typeOnly << false;
}

void TestRecordCoverage::searchRule() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QString, text);
    QFETCH(SearchFields, fields);
    QFETCH(bool, matches);
    QCOMPARE(SearchMatches(record, text, fields), matches);
}

// Blanks are cut off before the length is judged, and what is left must have 2 to 10 characters.
void TestRecordCoverage::searchTextIsTrimmedUpperCaseTwoToTen_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text"); // empty: refused

    QTest::newRow("lower case") << u"sto"_s << u"STO"_s;
    QTest::newRow("blanks around") << u"  ab  "_s << u"AB"_s;
    QTest::newRow("one character") << u"a"_s << QString();
    // Six characters as typed, but one after trimming, so it is refused.
    QTest::newRow("one character with blanks") << u"  a   "_s << QString();
    QTest::newRow("ten characters") << u"abcdefghij"_s << u"ABCDEFGHIJ"_s;
    QTest::newRow("eleven characters") << u"abcdefghijk"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestRecordCoverage::searchTextIsTrimmedUpperCaseTwoToTen() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    // A refused entry has no value and is turned into an empty text here, which is how the table
    // writes a refusal.
    QCOMPARE(SearchTextOf(entry).value_or(QString()), text);
}

// Typed years of up to two digits are completed: 0 to 40 fall in the 2000s and 41 to 99 in the
// 1900s. Four-digit years are taken as they are from 1900 to 2100, and the rest is refused.
void TestRecordCoverage::yearRule_data() {
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("year"); // 0: refused

    QTest::newRow("93") << 93 << 1993;
    QTest::newRow("5") << 5 << 2005;
    QTest::newRow("39") << 39 << 2039;
    // The entry fields' rule: two-digit years run from 1941 to 2040.
    QTest::newRow("40") << 40 << 2040;
    // The other side of the turn: 40 is 2040, but 41 goes back to 1941.
    QTest::newRow("41") << 41 << 1941;
    QTest::newRow("99") << 99 << 1999;
    QTest::newRow("0") << 0 << 2000;
    QTest::newRow("1899") << 1899 << 0;
    QTest::newRow("1900") << 1900 << 1900;
    QTest::newRow("2100") << 2100 << 2100;
    QTest::newRow("2101") << 2101 << 0;
    // 199 is too large for a two-digit year and too small for a full one.
    QTest::newRow("three digits") << 199 << 0;
}

void TestRecordCoverage::yearRule() {
    QFETCH(int, typed);
    QFETCH(int, year);
    // 0 can stand for a refusal because it is not an accepted result: even a typed 0 becomes 2000.
    QCOMPARE(AnalysisYearOf(typed).value_or(0), year);
}

// Gives the first and last record read from a file of ten. The begin-at number is used or ignored
// depending on both the kind of selection and the reader.
void TestRecordCoverage::rangesOfEachReader_data() {
    QTest::addColumn<SelectionKind>("kind");
    QTest::addColumn<int>("begin");
    QTest::addColumn<SelectionReader>("reader");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const auto D = SelectionReader::IndexDisplay, G = SelectionReader::Graph,
               P = SelectionReader::Print;
    const auto all = SelectionKind::AllRecords, at = SelectionKind::BeginAt,
               ss = SelectionKind::Search;
    QTest::newRow("all ignores the begin-at") << all << 7 << P << 1 << 10;
    QTest::newRow("begin at 7") << at << 7 << D << 7 << 10;
    QTest::newRow("begin at the last") << at << 10 << G << 10 << 10;
    // A range whose first is above its last is empty. A begin-at past the end therefore selects
    // nothing and is not moved back into the file.
    QTest::newRow("begin past the end") << at << 11 << P << 11 << 10;
    // The three readers treat the begin-at of a search differently: the display ignores it, the
    // graph starts from it but not below 1, and printing starts from it if it lies in the file.
    QTest::newRow("display search: whole file") << ss << 7 << D << 1 << 10;
    QTest::newRow("graph search from the begin-at") << ss << 7 << G << 7 << 10;
    QTest::newRow("graph search from at least 1") << ss << 0 << G << 1 << 10;
    QTest::newRow("print search from the begin-at") << ss << 7 << P << 7 << 10;
    QTest::newRow("print search: 1 means the whole file") << ss << 1 << P << 1 << 10;
    // Differs from the begin-at selection above: with the same 11, a printed search falls back to
    // the whole file and not to an empty range.
    QTest::newRow("print search: past the end means the whole file") << ss << 11 << P << 1 << 10;
    QTest::newRow("analysis ignores the begin-at")
        << SelectionKind::ProfitYear << 7 << P << 1 << 10;
}

void TestRecordCoverage::rangesOfEachReader() {
    QFETCH(SelectionKind, kind);
    QFETCH(int, begin);
    QFETCH(SelectionReader, reader);
    QFETCH(int, first);
    QFETCH(int, last);
    RecordSelection selection;
    selection.Kind = kind;
    selection.SelectedRecord = begin;
    const RecordRange range = RangeRead(10, selection, reader);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

void TestRecordCoverage::searchWithoutFieldsOrTextMatchesNothing() {
    const QList<InvestmentRecord> records = NumberedInvestments(5);
    RecordSelection selection;
    selection.Kind = SelectionKind::Search;
    // Fields is still at its default here, which includes the name, so the word common to the five
    // names finds them all.
    selection.SearchText = u"INVESTMENT"_s;
    QCOMPARE(Numbers(records, selection), (std::vector<int>{1, 2, 3, 4, 5}));
    selection.SearchText = u"MENT 3"_s;
    QCOMPARE(Numbers(records, selection), (std::vector<int>{3}));

    // With no field ticked a text that matched a moment ago finds nothing; an empty choice does
    // not mean every field.
    selection.Fields = {false, false, false, false, false};
    QVERIFY(Numbers(records, selection).empty());
    selection.Fields = {};
    selection.SearchText = u"I"_s;
    QVERIFY(Numbers(records, selection).empty());
}

void TestRecordCoverage::analysesStartAtTheFirstRecordWhateverTheBeginAt() {
    // A display's "Begin At 3" left in the program-wide selection must not
    // narrow a later analysis: each analysis covers the whole file.
    const QList<InvestmentRecord> records = {Trade(Jun92, Feb93), Trade(Feb93, {}),
                                             Trade(Jan94, Nov93), Trade({}, Nov93),
                                             Trade(Jun92, Nov93)};
    RecordSelection selection;
    // If an analysis obeyed this number, records 1 and 2 would be missing from the results below.
    selection.SelectedRecord = 3;
    selection.AnalysisYear = 1993;
    selection.Kind = SelectionKind::ProfitYear;
    // Records 1 and 5 closed in 1993. Record 3 was sold in that year but covered in 1994, so its
    // profit belongs there.
    QCOMPARE(Numbers(records, selection, SelectionReader::Print), (std::vector<int>{1, 5}));
    selection.Kind = SelectionKind::CurrentHeld;
    QCOMPARE(Numbers(records, selection, SelectionReader::Print), (std::vector<int>{2, 4}));
    selection.Kind = SelectionKind::SingleYear;
    // Every record has a trade in 1993: the second was bought then and the others were sold then.
    QCOMPARE(Numbers(records, selection), (std::vector<int>{1, 2, 3, 4, 5}));
    selection.Kind = SelectionKind::CurrentPrices;
    // The closed trades of the year, 1 and 5, together with the open ones, 2 and 4. Record 3 is
    // neither.
    QCOMPARE(Numbers(records, selection), (std::vector<int>{1, 2, 4, 5}));
}

void TestRecordCoverage::unreadableRecordsAreCountedAndLeftOut() {
    // Reports record 2 as unreadable by returning no value, in the middle of the file, so that
    // reading has to go on past it.
    const auto read = [](int n) -> std::optional<InvestmentRecord> {
        if (n == 2)
            return std::nullopt;
        return NumberedInvestment(n);
    };
    RecordSelection selection;
    std::vector<std::pair<int, int>> steps;
    const SelectedRecords selected =
        SelectRecords(read, 3, selection, SelectionReader::IndexDisplay,
                      [&](int done, int total) { steps.emplace_back(done, total); });
    QCOMPARE(selected.numbers, (std::vector<int>{1, 3}));
    QCOMPARE(selected.records.size(), size_t(2));
    // numbers and records run in parallel: the second entry of both is record 3, with no gap left
    // for record 2.
    QCOMPARE(selected.records[1], NumberedInvestment(3));
    QCOMPARE(selected.unreadable, 1);
    // Progress counts the records tried, not those kept, so it moves on at the unreadable one and
    // still ends at 3 of 3.
    QCOMPARE(steps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

void TestRecordCoverage::limitKeepsTheLastRecordsOfTheRange() {
    const QList<InvestmentRecord> records = NumberedInvestments(300);
    const auto read = [&](int n) -> std::optional<InvestmentRecord> {
        return records.value(n - 1);
    };
    RecordSelection selection;
    SelectedRecords selected =
        SelectRecords(read, 300, selection, SelectionReader::IndexDisplay, {}, 250);
    QCOMPARE(selected.numbers.size(), size_t(250));
    // The last 250 of 300 begin at 300 - 250 + 1 = 51. The limit drops records from the front of
    // the range and keeps the end.
    QCOMPARE(selected.numbers.front(), 51);
    QCOMPARE(selected.numbers.back(), 300);
    selection.Kind = SelectionKind::BeginAt;
    selection.SelectedRecord = 100;
    selected = SelectRecords(read, 300, selection, SelectionReader::IndexDisplay, {}, 250);
    // From 100 to 300 there are 201 records, fewer than the limit, so the range keeps its own
    // start.
    QCOMPARE(selected.numbers.front(), 100);
    // The range 1 to 0 is empty, and limiting it must leave it at size 0.
    QCOMPARE(LastRecordsOf({1, 0}, 250).size(), 0);
}

void TestRecordCoverage::currentPricesValueTheOpenSide() {
    const InvestmentRecord open = TestInvestment(
        {.shares = 100, .buy = Feb93, .buyPrice = 10, .buyCommission = 15, .currentPrice = 12.5});
    // The current price takes the place of the missing sale: 100 x 12.5 = 1250, with no commission
    // on that side, against 100 x 10 + 15 = 1015 paid.
    const InvestmentRecord valued = AtCurrentPrices(open);
    QCOMPARE(AnalysisCost(valued), M(1015));
    QCOMPARE(AnalysisProceeds(valued), M(1250));
    // Valuing fills in a price but no date, so the record still counts as open.
    QCOMPARE(valued.SellYear, qint16(0));

    const InvestmentRecord openShort =
        TestInvestment({.shares = 100, .sell = Feb93, .sellPrice = 50, .currentPrice = 40});
    // For an open short the purchase is the missing side, so the current price becomes the buy
    // price while the price really received stays.
    QCOMPARE(AtCurrentPrices(openShort).BuyPrice, M(40));
    QCOMPARE(AtCurrentPrices(openShort).SellPrice, M(50));
    const InvestmentRecord closed = Trade(Jun92, Feb93);
    // Both sides of a closed trade are real, so nothing in the record may change.
    QCOMPARE(AtCurrentPrices(closed), closed);
}

void TestRecordCoverage::totalsDoNotCountOpenTradesAsProfitOrLoss() {
    // Closed trades of +300, an open investment and an open short of 100 at
    // 50: the short's 5,000 is money owed back, not profit.
    const std::vector<InvestmentRecord> records = {
        TestInvestment(
            {.shares = 10, .buy = Jun92, .buyPrice = 100, .sell = Feb93, .sellPrice = 130}),
        TestInvestment({.shares = 100, .buy = Feb93, .buyPrice = 10, .buyCommission = 15}),
        TestInvestment({.shares = 100, .sell = Nov93, .sellPrice = 50})};
    const AnalysisTotals totals = TotalsOf(records, SelectionKind::SingleYear);
    QCOMPARE(totals.totalCost, M(1000 + 1015));
    QCOMPARE(totals.totalProceeds, M(1300 + 5000));
    QCOMPARE(totals.costOfCurrent, M(1015));
    QCOMPARE(totals.proceedsOfOpenShorts, M(5000));
    // Proceeds less cost would be 6300 - 2015 = 4285. Taking out the 5000 of the open short and
    // the 1015 of the open investment leaves the closed trade's 300.
    QCOMPARE(totals.profit, M(300));

    // At current prices the open side counts: bought back at 40 is +1,000,
    // the open investment now at 12.5 is +235.
    std::vector<InvestmentRecord> valued;
    for (InvestmentRecord r : records) {
        // A buy year of 0 marks the open short, which gets 40. The closed trade is given 12.5 as
        // well, but AtCurrentPrices leaves its trade prices alone.
        r.CurrentPrice = r.BuyYear == 0 ? M(40) : M(12.5);
        valued.push_back(AtCurrentPrices(r));
    }
    // Under CurrentPrices the open records are no longer taken out: 1250 - 1015 = 235 and 5000 -
    // 4000 = 1000 join the 300 already made.
    QCOMPARE(TotalsOf(valued, SelectionKind::CurrentPrices).profit, M(300 + 235 + 1000));
}

// These are plain functions on records, so the test runs without creating an application object.
QTEST_APPLESS_MAIN(TestRecordCoverage)
#include "test_record_coverage.moc"
