// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_file_change.h"

// Builds the text, title and style of the warning from two independent choices: whether a change
// was refused, and whether reading the file again worked. The opening sentence and the path are
// the same in each case.
Message DataFileChangedMessage(const QString& path, DataFileChange change,
                               const QString& reopenProblem) {
    QString text = QStringLiteral("The data file") + LineBreak + path + LineBreak +
                   QStringLiteral("was replaced or changed by another program after Tallyport "
                                  "read it.");
    if (change == DataFileChange::ChangeRefused)
        text += LineBreak + LineBreak +
                QStringLiteral("Your change has not been saved, so that nothing is written over "
                               "records you have not seen.");
    text += LineBreak + LineBreak;
    // An empty reopenProblem means success. Only then is the user asked to repeat a refused
    // change; after a failed reading the text ends with the reason, since there are no fresh
    // records to look at.
    if (reopenProblem.isEmpty()) {
        text += QStringLiteral("Tallyport has read the file again and shows the records it holds "
                               "now.");
        if (change == DataFileChange::ChangeRefused)
            text += QStringLiteral("  Please look at them and make your change again if it is "
                                   "still needed.");
    } else {
        text += QStringLiteral("The file could not be read again: ") + reopenProblem;
    }
    return {text, QStringLiteral("Data File Changed"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}
