// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_prices.h"

#include "core/csv_cells.h"
#include "pricing/price_history.h"

// Returns the home's price history as CSV bytes in run.out, or the error alone.
ToolRun RunExportPricesCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    ToolRun run;
    if (const FileResult exported = ExportPriceHistory(home.dir, commandLine.symbol, run.out);
        !exported)
        return ToolFailure(exported.error);
    // Added once the export has filled run.out, since a byte order mark counts only as the very
    // first bytes.
    if (commandLine.bom)
        run.out.prepend(Utf8ByteOrderMark.data(), Utf8ByteOrderMark.size());
    return run;
}
