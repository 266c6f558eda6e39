// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/symbol_assignment_walk.h"

#include "core/blank_trimming.h"
#include "pricing/symbol_database.h"
#include "records/investment_file.h"

// Walks numbered investment records through a pair of read and write functions, so the same steps
// run on the data file or on a plain list. One search only reads and finds the nearest open
// investment either way; the forward scan also rewrites symbols as it goes; a third function
// changes the symbol of one record. No position is kept between calls, so the caller passes back
// the number it got last. The file is captured by reference and has to outlive the records made
// from it.
InvestmentRecords RecordsOf(InvestmentFile& file, int count) {
    InvestmentRecords records;
    records.count = count;
    records.read = [&file](int n) { return file.ReadRecord(n); };
    records.write = [&file](int n, const InvestmentRecord& record) {
        return file.WriteRecord(n, record);
    };
    return records;
}

std::optional<OpenInvestment> FindOpenInvestment(const InvestmentRecords& records, int from,
                                                 WalkDirection direction) {
    const int step = direction == WalkDirection::Forward ? 1 : -1;
    // Both bounds hold for either direction: Backward from 1 tries record 0 and ends at once.
    for (int n = from + step; n >= 1 && n <= records.count; n += step) {
        if (std::optional<InvestmentRecord> record = records.read(n);
            record && IsOpenInvestment(*record))
            return OpenInvestment{n, *record};
    }
    return std::nullopt;
}

ScanStretch ScanToNextOpenInvestment(const InvestmentRecords& records, int after) {
    ScanStretch stretch;
    for (int n = after + 1; n <= records.count; ++n) {
        std::optional<InvestmentRecord> record = records.read(n);
        if (!record)
            continue;
        // Symbols are stored left-aligned.
        if (const QString aligned = WithoutSurroundingBlanks(record->Symbol);
            aligned != record->Symbol) {
            // Changed before the test below, so closed investments are aligned as well.
            record->Symbol = aligned;
            if (FileResult written = records.write(n, *record); !written) {
                stretch.failure = written;
                return stretch;
            }
        }
        if (IsOpenInvestment(*record)) {
            stretch.investment = OpenInvestment{n, *record};
            return stretch;
        }
    }
    return stretch;
}

SymbolRewrite StoreInvestmentSymbol(const InvestmentRecords& records, int n,
                                    const QString& entered) {
    SymbolRewrite rewrite;
    std::optional<InvestmentRecord> record = records.read(n);
    if (!record)
        return rewrite;
    rewrite.read = true;
    record->Symbol = NormalizeSymbol(entered);
    rewrite.written = records.write(n, *record);
    rewrite.symbol = record->Symbol;
    return rewrite;
}
