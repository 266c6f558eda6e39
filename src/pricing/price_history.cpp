#include "pricing/price_history.h"

QString PriceSourceText(PriceSource source) {
    switch (source) {
    case PriceSource::Entry:
        return QStringLiteral("entry");
    case PriceSource::Import:
        return QStringLiteral("import");
    case PriceSource::Fetch:
        break;
    }
    return QStringLiteral("fetch");
}

FileResult RecordPriceHistory(const QString& homeDir, const QList<HistoryPrice>& prices,
                              int* added) {
    static_cast<void>(homeDir);
    if (added)
        *added = 0;
    static_cast<void>(prices);
    return FileResult::success();
}

FileResult ReadPriceHistory(const QString& homeDir, const QString& symbol, int count,
                            QList<HistoryPrice>& prices) {
    static_cast<void>(homeDir);
    static_cast<void>(symbol);
    static_cast<void>(count);
    prices.clear();
    return FileResult::success();
}

FileResult ExportPriceHistory(const QString& homeDir, const QString& symbol, QByteArray& csv) {
    static_cast<void>(homeDir);
    static_cast<void>(symbol);
    csv.clear();
    return FileResult::success();
}
