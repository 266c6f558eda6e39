// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/sort_figures.h"

#include <algorithm>

#include "records/format_picture.h"
#include "records/number_text.h"

// Supplies the sort window's captions, elapsed time, fill percentage and failure message, each
// worked out from its arguments alone with no shared state. The window shows the status text
// first, the swapping text and percentage during the sort, and the completion texts or the message
// afterwards.
QString SortFileStatusText(const QString& activeDataFile) {
    qsizetype at = -1;
    // Stops at the fourth separator or the last one before it: "/a/b/c/d/e.dat" gives "/d/e.dat",
    // and "/a/b.dat" gives "/b.dat".
    for (int seen = 0; seen < 4; ++seen) {
        const qsizetype next = activeDataFile.indexOf(QLatin1Char('/'), at + 1);
        if (next < 0)
            break;
        at = next;
    }
    QString tail = (at < 0 ? activeDataFile : activeDataFile.mid(at)).left(80);
    while (tail.endsWith(QLatin1Char(' ')))
        tail.chop(1);
    return QStringLiteral("Active Data File ...") + tail;
}

QString SwappingText(int i) {
    return QStringLiteral(" Swapping Records: ") + FormatPicture(i, QStringLiteral("###")) +
           QStringLiteral(" and ") + FormatPicture(i + 1, QStringLiteral("###"));
}

QString SortCompleteText(SortKey key) {
    return QStringLiteral("Sort By ") + SortKeyName(key) + QStringLiteral(" Is Now Complete");
}

QString SortTimeText(int seconds) {
    return QStringLiteral("Time to Complete Sort: ") + NumberText(seconds) + QStringLiteral(" Sec");
}

int SortSeconds(const QDateTime& start, const QDateTime& end) {
    if (!start.isValid() || !end.isValid())
        return 0;
    const qint64 milliseconds = start.msecsTo(end);
    // Part seconds are dropped, so 1999 ms counts as 1.
    return milliseconds <= 0 ? 0 : static_cast<int>(milliseconds / 1000);
}

int SortFillPercent(int value, int count) {
    if (count < 1)
        return 0;
    // Handled apart because count - 1 would divide by zero below.
    if (count == 1)
        return value >= 1 ? 100 : 0;
    // Value 3 of 5 gives 2 * 100 / 4 = 50. The 64-bit product cannot overflow, and the clamp turns
    // a value of 0 into 0 percent.
    return static_cast<int>(
        std::clamp<qint64>((static_cast<qint64>(value) - 1) * 100 / (count - 1), 0, 100));
}

Message SortFailedMessage(const FileResult& result) {
    const QString outcome =
        result.newContentInPlace
            ? QStringLiteral("The records were sorted, but the data file reports a problem:")
            : QStringLiteral("The sorted records could not be stored; the data file keeps its "
                             "old order:");
    return {outcome + LineBreak + LineBreak + result.error,
            QStringLiteral("Tallyport File Sort Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}
