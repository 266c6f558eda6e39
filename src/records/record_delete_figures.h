// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/file_result.h"
#include "core/message.h"

// The stages of a record delete as the delete window reports them, in the
// order the user sees them: the confirmation, the copy of the records before
// the deleted one, the copy of those after it, the new file taking the old
// one's place, and the end.
enum class DeleteStage { Confirm, Started, Copying, Rebuilding, Complete };

// The window's status line at a stage of deleting record k, for example
// "Deleting Investment Record:  5" (the number with the blank of its sign).
QString DeleteStageText(DeleteStage stage, int k);

// What the window shows at one moment of the delete.
struct DeleteView {
    DeleteStage stage = DeleteStage::Confirm;
    int gauge = 0;

    bool operator==(const DeleteView&) const = default;
};

// The delete of record k of a file of n records, as the window shows it
// while the file is rebuilt. The new file is written in one pass that skips
// record k; the records before k are the first stage, those after it the
// second, and once the last one is written the new file takes the old one's
// place. The gauge counts the records of the old file, from 0 for a file of
// one record (else from 1) to n.
class DeleteProgress {
public:
    DeleteProgress(int n, int k);

    int GaugeMinimum() const;
    int GaugeMaximum() const;

    // Before the first record is copied: the first stage, and the ones a
    // file without records before k (or without any other record) passes
    // straight through.
    QList<DeleteView> Starting() const;
    // After the done-th record of the new file (1..n - 1) has been written:
    // its stage and the old record number reached, and the next stage when
    // this record ends one.
    QList<DeleteView> Copied(int done) const;
    // The delete is done: the gauge full.
    DeleteView Completed() const;

private:
    int m_n;
    int m_k;
};

inline const QString DeleteStatusTitle = QStringLiteral("Tallyport Record Delete Status");

// The delete of record k failed. Unless the result says the new file is in
// place all the same, the record is still there and the file as it was.
Message DeleteFailedMessage(int k, const FileResult& result);

// There is no record k to delete in a file of count records.
Message NoRecordToDeleteMessage(int k, int count);
