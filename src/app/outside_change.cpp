// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/outside_change.h"

#include "app/program_state.h"
#include "platform/show_message.h"
#include "records/data_file_change.h"

namespace {

// Rereads the data file after an outside change and tells the user, whether a refused write or a
// check revealed it. Both entry points return false at once when nothing changed outside.
void ReadAgain(ProgramState& state, Platform& platform, DataFileChange change,
               const std::function<void()>& showAgain = {}) {
    const FileResult reopened = state.ReadDataFileAgain();
    // Runs even when the reload failed, and before the message. An empty function must be skipped,
    // since calling it would throw.
    if (showAgain)
        showAgain();
    ShowMessage(platform, DataFileChangedMessage(state.ActiveDataFile(), change,
                                                 reopened ? QString() : reopened.error));
}

} // namespace

bool ReadAgainAfterRefusal(ProgramState& state, Platform& platform, const FileResult& result,
                           const std::function<void()>& showAgain) {
    if (!result.changedOutside)
        return false;
    ReadAgain(state, platform, DataFileChange::ChangeRefused, showAgain);
    return true;
}

bool ReadAgainIfChangedOutside(ProgramState& state, Platform& platform) {
    if (!state.Portfolio.ChangedOutside())
        return false;
    ReadAgain(state, platform, DataFileChange::Found);
    return true;
}
