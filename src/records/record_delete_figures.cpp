// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_delete_figures.h"

#include "records/number_text.h"

// Works out what the delete window shows, as words and gauge positions, without touching a widget
// or the data file. Starting gives the views before the first record is copied, Copied those after
// a record of the new file is written, and Completed the last one. A view pairs a stage with an
// old record number for the gauge, and DeleteStageText turns the stage into the status line. The
// stages must be shown in list order, since one call can pass through several of them.
QString DeleteStageText(DeleteStage stage, int k) {
    switch (stage) {
    case DeleteStage::Confirm:
        return QStringLiteral("Click Below To Confirm Record Deletion");
    case DeleteStage::Started:
        return QStringLiteral("Deleting Investment Record: ") + NumberText(k);
    case DeleteStage::Copying:
        return QStringLiteral("Please Wait Record Delete In process ...");
    case DeleteStage::Rebuilding:
        return QStringLiteral("Creating Original File Without Rec # ") + NumberText(k);
    case DeleteStage::Complete:
        return QStringLiteral("Deletion of Record # ") + NumberText(k) +
               QStringLiteral(" Now Complete");
    }
    return QString();
}

DeleteProgress::DeleteProgress(int n, int k) : m_n(n), m_k(k) {}

int DeleteProgress::GaugeMinimum() const {
    // A file of one record starts at 0, since a range of 1 to 1 would leave the gauge no way to
    // move.
    return m_n == 1 ? 0 : 1;
}

int DeleteProgress::GaugeMaximum() const {
    return m_n;
}

QList<DeleteView> DeleteProgress::Starting() const {
    const int start = GaugeMinimum();
    QList<DeleteView> views{{DeleteStage::Started, start}};
    // With k = 1 nothing precedes the deleted record, and Copied never sees done = 0, so the
    // second stage has to be announced here.
    if (m_k <= 1)
        views.append({DeleteStage::Copying, start});
    if (m_n <= 1)
        views.append({DeleteStage::Rebuilding, start});
    return views;
}

// With n = 5 and k = 3, done = 2 gives Started at 2 and then Copying at 2. Next, done = 3 gives
// Copying at 4, as old record 3 is skipped, and done = 4 gives Copying at 5 and then Rebuilding at
// 5.
QList<DeleteView> DeleteProgress::Copied(int done) const {
    // Record done of the new file is old record done before k, done + 1 after.
    const bool beforeDeleted = done < m_k;
    const int reached = beforeDeleted ? done : done + 1;
    QList<DeleteView> views{{beforeDeleted ? DeleteStage::Started : DeleteStage::Copying, reached}};
    if (done == m_k - 1)
        views.append({DeleteStage::Copying, reached});
    // When k = n the last copy ends both stages, so Copying and Rebuilding are added in the same
    // call.
    if (done >= m_n - 1)
        views.append({DeleteStage::Rebuilding, reached});
    return views;
}

DeleteView DeleteProgress::Completed() const {
    return {DeleteStage::Complete, GaugeMaximum()};
}

Message DeleteFailedMessage(int k, const FileResult& result) {
    const QString number = NumberText(k);
    if (result.newContentInPlace)
        return {QStringLiteral("Record #") + number +
                    QStringLiteral(" has been deleted, but the data file reported a problem "
                                   "afterwards:") +
                    LineBreak + LineBreak + result.error + LineBreak + LineBreak +
                    QStringLiteral("Please check the data file before you go on."),
                DeleteStatusTitle, MessageStyle::OK | MessageStyle::IconExclamation};
    return {QStringLiteral("Record #") + number +
                QStringLiteral(" has not been deleted, since the data file could not be "
                               "rebuilt without it:") +
                LineBreak + LineBreak + result.error + LineBreak + LineBreak +
                QStringLiteral("The data file is unchanged."),
            DeleteStatusTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}

Message NoRecordToDeleteMessage(int k, int count) {
    // NumberText brings the blank of the sign with it, which is why "holds" has none after it.
    return {QStringLiteral("There is no record #") + NumberText(k) +
                QStringLiteral(" to delete: the data file holds") + NumberText(count) +
                QStringLiteral(" records."),
            DeleteStatusTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}
