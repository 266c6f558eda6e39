// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_pictures.h"

#include <cmath>

#include "records/format_picture.h"

// Picks a picture from the decimals typed or the size of a value and leaves rounding, grouping and
// signs to FormatPicture. A count below 1, such as the -1 CountDecimals gives for text without a
// point, takes the whole-number picture; 3 or more takes three decimals, so 1.2346 typed with four
// shows as $1.235.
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

QString ProfitText(Money profit, const ProfitPictures& pictures) {
    const double absolute = std::abs(profit.toReal());
    // The limits are tested on the unrounded amount: 99,999.00 still shows cents, 99,999.01 whole
    // dollars. The signed profit goes to the picture, so that its negative section applies.
    if (absolute > 9'999'999)
        return FormatPicture(profit.toReal() / 1000, QLatin1String(pictures.thousands));
    if (absolute > 99'999)
        return FormatPicture(profit, QLatin1String(pictures.dollars));
    return FormatPicture(profit, QLatin1String(pictures.cents));
}

QString ProfitPercentText(double fraction) {
    // The "%" in the picture multiplies by 100, so the fraction is passed unscaled: -0.125 shows
    // as (12.5%).
    if (std::abs(fraction) < 99)
        return FormatPicture(fraction, QStringLiteral("##0.0%;(##0.0%)"));
    return FormatPicture(fraction, QStringLiteral("###,###,##0%;(###,###,##0%)"));
}
