// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"
#include "core/window_figures.h"

struct InvestmentRecord;

// The texts of the symbol assignment window, which walks the open
// investments one at a time and gives each a symbol.

// NSymb: how many symbols the database holds.
QString SymbolCountText(int symbolCount);

// A date as the window shows it: 03/15/93; empty when the year is 0.
QString ShortDateText(qint16 year, qint16 month, qint16 day);

// NSymb, AFName, RStatus, SName, SYear (the sale date of a sold record, else
// the purchase date), Stype and Symbol for record n of recordCount.
WindowFigures SymbolAssignmentFigures(const InvestmentRecord& record, int n, int recordCount,
                                      int symbolCount, const QString& activeDataFile);

// Whether an entry gives no symbol: blank, or "N/A".
bool IsNoSymbol(const QString& entered);

Message NoHeldInvestmentsMessage();
Message LastInvestmentMessage();
Message FirstInvestmentMessage();
// The instruction of Next (whose title is spelt "Assigment"), or of Previous
// and the scan of existing symbols.
enum class InstructionTitle { Next, Other };
Message SymbolInstructionMessage(InstructionTitle title);
// The scan's instruction, with OK and Cancel (Cancel stops showing it).
Message ScanInstructionMessage();
Message ScanCompleteMessage();
Message SymbolLimitMessage();
Message InitializeWarningMessage();
Message InitializedNotice();
// A symbol or investment could not be stored; problem says why.
Message SymbolStoreFailedMessage(const QString& problem);
