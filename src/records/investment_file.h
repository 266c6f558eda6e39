// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/save_file.h"
#include "records/investment_record.h"
#include "system/posix_io.h"

class QIODevice;

// Records on any device: record n (from 1) occupies bytes (n - 1) x 306 on.
// Tests use these with in-memory buffers and failing devices.
// Whole records on the device, counted in 64 bits: a huge (or sparse) file
// is never counted short.
qint64 CountRecords(const QIODevice& device);
// Record numbers are ints: a file holding more records than that is no data
// file the program can work with. Empty when count is within reach, else the
// reason, e.g. "holds 2147483648 records, more than a data file can hold".
QString RecordCountProblem(qint64 count);
std::optional<InvestmentRecord> ReadRecord(QIODevice& device, int n);
FileResult WriteRecord(QIODevice& device, int n, const InvestmentRecord& record);

// The active data file: open for reading 306-byte records from start-up until
// another file is selected or the program ends.
//
// Every change is a save of the whole file (SaveWholeFile): the file holds
// its old content or its new one at every point a crash or a full disk can
// meet, and the new content is synced before success is reported. A data
// file holds at most a few hundred records, so this costs little.
//
// Another program may replace the file while it is open here (a sort by a
// second copy, a sync tool, an editor saving over it). Every change first
// checks that the path still names the file read (ChangedOutside); when it
// does not, the change is refused with changedOutside set and nothing is
// written, so no change the user made to records no longer shown lands in
// the new file, and none is lost in the replaced one. The caller reads the
// file again (Reopen) and shows it before anything more is written. The
// object's own saves never count as such a change.
class InvestmentFile {
public:
    InvestmentFile();
    ~InvestmentFile();
    InvestmentFile(const InvestmentFile&) = delete;
    InvestmentFile& operator=(const InvestmentFile&) = delete;

    // Opens path for reading and writing, creating an empty file when absent;
    // a file holding more records than an int can number is refused. The
    // temporary files a killed save of this file left beside it are removed,
    // never read: only the windowed program opens data files this way, and
    // only once it holds the single-instance lock.
    FileResult OpenActiveDataFile(const QString& path);
    // Opens the path last opened again (even when that failed), now taking
    // the file it names as the one read; for after ChangedOutside.
    FileResult Reopen();
    void Close();
    bool IsOpen() const;
    QString Path() const;
    // The file as it was opened or last saved here: every save gives it a
    // new identity, a write that changes nothing keeps it.
    const PosixIo::FileIdentity& Identity() const { return m_identity; }

    // File length / 306, whole records only; a partial tail is ignored.
    // (Opening refuses a file beyond the int range; should one grow past it
    // while open, the count stops at the largest int instead of wrapping.)
    int CountRecords() const;
    // Record n, 1..CountRecords(); nothing when it cannot be read.
    std::optional<InvestmentRecord> ReadRecord(int n) const;
    // Whether the path names another file than the one read, or the file
    // read has been written to since by someone else: a different device
    // or inode, size or modification time, or no file at all.
    bool ChangedOutside() const;
    // The refusal of a change (changedOutside set) when ChangedOutside, else
    // success: for a writer that saves the file itself.
    FileResult RefusalIfChangedOutside() const;

    // Writes over record n; n = CountRecords() + 1 appends. A write that
    // changes no byte saves nothing.
    FileResult WriteRecord(int n, const InvestmentRecord& record);
    // Writes each (number, record) in turn, as WriteRecord would, in one
    // save: all of them or none reach the file. A number one past the
    // records so far appends.
    FileResult WriteRecords(const QList<std::pair<int, InvestmentRecord>>& records);
    // The file's bytes, read in one go, handed to change to edit in place
    // (the stored records, PutInvestmentPrice say) and saved in one save when
    // a byte changed, as WriteRecords saves. change keeps the length; one
    // that does not is refused and nothing is written.
    FileResult ChangeContent(const std::function<void(QByteArray&)>& change);
    // Writes at CountRecords() + 1; on success newNumber is the record's number.
    FileResult AppendRecord(const InvestmentRecord& record, int* newNumber = nullptr);
    // Appends the records after the last one, in one save of the whole file:
    // it holds all of them or none.
    FileResult AppendRecords(const QList<InvestmentRecord>& records);
    // Removes record n, moving every later record one place down. The new file
    // is built beside the old one and renamed over it, so the old file stays
    // whole until the new one is complete. progress(done, total) is called
    // after each record copied, so a window can repaint and move its gauge:
    // done counts the records copied so far, total is the number the new
    // file will hold (the old count less one). A partial record at the end
    // of the old file is dropped. Afterwards the object is open on the new
    // file; on failure the old file is untouched and still open, unless the
    // failure says newContentInPlace: the record is gone all the same, and
    // only the new file's lasting through a power cut, or opening it again,
    // failed (IsOpen() tells which).
    FileResult DeleteRecord(int n, const std::function<void(int, int)>& progress = {});
    // Writes replacement over record n and appends another record, as one
    // save of the whole file: the file holds either the old records or both
    // changes, never one without the other. On success (and on a failure
    // that says newContentInPlace, as above) newNumber is the appended
    // record's number; on any other failure the file is untouched, still
    // open, and newNumber is left alone. A partial record at the end of the
    // old file is dropped.
    FileResult ReplaceRecordAndAppend(int n, const InvestmentRecord& replacement,
                                      const InvestmentRecord& appended, int* newNumber = nullptr);
    // Whether record 1 carries the format marker 9631.
    bool CheckFormatMarker() const;
    // The file is not empty but is no file of current records: record 1 lacks
    // the marker, or the length is no whole number of records (an older
    // format). Nothing may write into it.
    bool HoldsUnconvertedRecords() const;
    // The record count the program works with: 0 for a file of unconverted
    // records, so every command that needs records refuses it.
    int UsableRecordCount() const;

private:
    FileResult OpenFile(const QString& path, bool removeLeftovers);
    // The whole file as it is now.
    FileResult ReadContent(QByteArray& content) const;
    // Builds the file anew through SaveWholeFile from what writer writes and
    // opens the new file; writer may name the problem that stopped it.
    FileResult RebuildFile(const std::function<bool(QIODevice&, QString&)>& writer);
    // Copies record n's bytes unchanged to out.
    bool CopyRecordTo(int n, QIODevice& out, QString& problem) const;
    FileResult OutsideTheFile(int n, int count) const;

    std::unique_ptr<QFile> m_file;
    QString m_path;
    // The file as it was opened or last saved here.
    PosixIo::FileIdentity m_identity;
};
