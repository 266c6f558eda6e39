// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_list_figures.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/blank_trimming.h"
#include "records/entry_helpers.h"
#include "records/record_display_figures.h"

namespace {

// The column widths in characters of the fixed-pitch list. The number sits
// under "Rec#"; a stored name has at most 20 characters, and the four blanks
// after it are part of the name column; the purchase date ends under the end
// of "Buy Date" and the sale under the end of "Sell Date".
constexpr int HeadingNumberWidth = 4;
constexpr int NameFieldLength = 20;
constexpr int NameColumnWidth = NameFieldLength + 4;
constexpr int BoughtColumnWidth = 12;
constexpr int SoldColumnWidth = 14;

// A path longer than this shows as ".../" and the file's name.
constexpr int LongestFileNameShown = 23;

int NumberColumnWidth(int recordCount) {
    return std::max(HeadingNumberWidth, static_cast<int>(NumberText(recordCount).size()));
}

// Right-aligns text in width characters, with at least one blank in front.
QString AfterABlank(const QString& text, int width) {
    return PadLeft(text, std::max(width, static_cast<int>(text.size()) + 1));
}

} // namespace

RecordListColumns RecordListColumnsOf(const InvestmentRecord& record, int n) {
    RecordListColumns columns;
    columns.number = NumberText(n);
    columns.name = WithoutSurroundingBlanks(record.Name) + QStringLiteral("    ");
    columns.bought = record.BuyYear < 1
                         ? QStringLiteral("ShortSale")
                         : RecordDateText(record.BuyYear, record.BuyMonth, record.BuyDay);
    columns.sold = record.SellYear < 1
                       ? QStringLiteral("    Still Held")
                       : QStringLiteral("    ") +
                             RecordDateText(record.SellYear, record.SellMonth, record.SellDay);
    return columns;
}

QString RecordListLine(const InvestmentRecord& record, int n, int recordCount) {
    const RecordListColumns columns = RecordListColumnsOf(record, n);
    return PadLeft(columns.number, NumberColumnWidth(recordCount)) + QLatin1Char(' ') +
           columns.name.leftJustified(NameColumnWidth) +
           AfterABlank(columns.bought, BoughtColumnWidth) +
           // The sale starts with blanks of its own.
           PadLeft(columns.sold, SoldColumnWidth);
}

QString UnreadableRecordListLine(int n, int recordCount) {
    return PadLeft(NumberText(n), NumberColumnWidth(recordCount)) +
           QStringLiteral(" (This record could not be read from the data file.)");
}

int LineRecordNumber(const QString& line) {
    qsizetype at = 0;
    while (at < line.size() && line[at] == u' ')
        ++at;
    qint64 number = 0;
    for (; at < line.size() && line[at] >= u'0' && line[at] <= u'9'; ++at) {
        number = number * 10 + (line[at].unicode() - u'0');
        // No list holds a record beyond the int range: such a line opens nothing.
        if (number > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

WindowFigures RecordListFigures(int recordCount, const QString& activeDataFile) {
    WindowFigures figures;
    figures.texts.insert(QStringLiteral("NumberRecords"),
                         NumberText(recordCount) + QStringLiteral(" Records In File"));
    const QString path = WithoutSurroundingBlanks(activeDataFile);
    figures.texts.insert(QStringLiteral("FileName"),
                         path.size() > LongestFileNameShown
                             ? QStringLiteral(".../") + path.mid(path.lastIndexOf(u'/') + 1)
                             : path);
    return figures;
}

QString RecordListCaption(RecordListPurpose purpose) {
    const QString title = QStringLiteral("Tallyport Investment Selection List - ");
    switch (purpose) {
    case RecordListPurpose::Edit:
        return title + QStringLiteral("Edit");
    case RecordListPurpose::PrintDetail:
        return title + QStringLiteral("Print");
    case RecordListPurpose::View:
        break;
    }
    return title + QStringLiteral("Display");
}

QString OkButtonCaption(RecordListPurpose purpose) {
    switch (purpose) {
    case RecordListPurpose::Edit:
        return QStringLiteral("&Edit It");
    case RecordListPurpose::PrintDetail:
        return QStringLiteral("&Print It");
    case RecordListPurpose::View:
        break;
    }
    return QStringLiteral("&Display It");
}

std::optional<quint32> RecordListBackground(RecordListPurpose purpose) {
    switch (purpose) {
    case RecordListPurpose::Edit:
        return RecordListEditColour;
    case RecordListPurpose::PrintDetail:
        return 0x00404080;
    case RecordListPurpose::View:
        break;
    }
    return std::nullopt;
}

int RecordChosenByOk(const QString& typed, int firstMarkedRecord, int recordCount) {
    const double typedNumber = NumericValue(typed);
    if (typedNumber >= 1)
        return typedNumber >= recordCount ? recordCount : static_cast<int>(std::floor(typedNumber));
    if (firstMarkedRecord >= 1)
        return std::min(firstMarkedRecord, recordCount);
    return recordCount;
}
