#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/save_file.h"
#include "records/investment_record.h"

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

// The active data file: open for reading and writing 306-byte records from
// start-up until another file is selected or the program ends.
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
    void Close();
    bool IsOpen() const;
    QString Path() const;

    // File length / 306, whole records only; a partial tail is ignored.
    // (Opening refuses a file beyond the int range; should one grow past it
    // while open, the count stops at the largest int instead of wrapping.)
    int CountRecords() const;
    // Record n, 1..CountRecords(); nothing when it cannot be read.
    std::optional<InvestmentRecord> ReadRecord(int n) const;
    // Writes over record n; n = CountRecords() + 1 appends.
    FileResult WriteRecord(int n, const InvestmentRecord& record);
    // Writes at CountRecords() + 1; on success newNumber is the record's number.
    FileResult AppendRecord(const InvestmentRecord& record, int* newNumber = nullptr);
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
    // Builds the file anew through SaveWholeFile from what writer writes and
    // opens the new file; writer may name the problem that stopped it.
    FileResult RebuildFile(const std::function<bool(QIODevice&, QString&)>& writer);
    // Copies record n's bytes unchanged to out.
    bool CopyRecordTo(int n, QIODevice& out, QString& problem) const;
    FileResult OutsideTheFile(int n, int count) const;

    std::unique_ptr<QFile> m_file;
};
