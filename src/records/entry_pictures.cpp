#include "records/entry_pictures.h"

#include <cmath>

#include "records/format_picture.h"

QString FormatMoneyByDecimals(Money amount, int decimals, EntryWindow window) {
    if (decimals < 1)
        return FormatPicture(amount, QStringLiteral("$###,###,##0"));
    if (decimals == 1)
        return FormatPicture(amount, QStringLiteral("$#,###,##0.0"));
    if (decimals == 2)
        return FormatPicture(amount, window == EntryWindow::Add ? QStringLiteral(" $###,##0.00")
                                                                : QStringLiteral("$###,##0.00"));
    return FormatPicture(amount, QStringLiteral("$###,##0.000"));
}

QString FormatSharesByDecimals(double shares, int decimals, SharesPictures pictures) {
    const bool entry = pictures == SharesPictures::Entry;
    if (decimals < 1)
        return FormatPicture(shares,
                             entry ? QStringLiteral("#,###,###,##0") : QStringLiteral("#####,##0"));
    if (decimals == 1)
        return FormatPicture(shares,
                             entry ? QStringLiteral("###,###,##0.0") : QStringLiteral("###,##0.0"));
    if (decimals == 2)
        return FormatPicture(shares,
                             entry ? QStringLiteral("##,###,##0.00") : QStringLiteral("##,##0.00"));
    return FormatPicture(shares,
                         entry ? QStringLiteral("#,###,##0.000") : QStringLiteral("#,##0.000"));
}

QString ProfitPercentText(double fraction) {
    if (std::abs(fraction) < 99)
        return FormatPicture(fraction, QStringLiteral("##0.0%;(##0.0%)"));
    return FormatPicture(fraction, QStringLiteral("###,###,##0%;(###,###,##0%)"));
}
