// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/file_result.h"
#include "records/investment_record.h"

class InvestmentFile;

// How the symbol assignment window walks the open investments of the data
// file and rewrites the symbols stored in them, window-free.

// The records a walk reads and rewrites, 1..count: the active data file in
// the window (RecordsOf), a list in tests. A record that cannot be read is
// passed over.
struct InvestmentRecords {
    int count = 0;
    std::function<std::optional<InvestmentRecord>(int n)> read;
    std::function<FileResult(int n, const InvestmentRecord& record)> write;
};
// The first count records of file.
InvestmentRecords RecordsOf(InvestmentFile& file, int count);

// An open investment (IsOpenInvestment) and its record number.
struct OpenInvestment {
    int number = 0;
    InvestmentRecord record;
};

enum class WalkDirection { Forward, Backward };

// The nearest open investment after record from (Forward) or before it
// (Backward); from 0 finds the first one. Nothing when there is none.
std::optional<OpenInvestment> FindOpenInvestment(const InvestmentRecords& records, int from,
                                                 WalkDirection direction);

// One stretch of the file scan: every record after record `after` gets its
// symbol stored left-aligned (written back only where it was not), up to and
// including the next open investment, which is returned. Nothing when the
// end of the file was reached or a rewrite failed (failure says why; the
// records before it keep their rewrites).
struct ScanStretch {
    std::optional<OpenInvestment> investment;
    FileResult failure;
};
ScanStretch ScanToNextOpenInvestment(const InvestmentRecords& records, int after);

// Stores an entered symbol (NormalizeSymbol: at most six characters, no
// surrounding blanks, upper case; empty for none) into record n. A record
// that cannot be read is left alone; a failed write says why.
struct SymbolRewrite {
    bool read = false;
    FileResult written;
    QString symbol; // the symbol the record holds now
    bool Stored() const { return read && written.ok; }
};
SymbolRewrite StoreInvestmentSymbol(const InvestmentRecords& records, int n,
                                    const QString& entered);
