#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "investment_record.h"
#include "message.h"
#include "save_file.h"

class QIODevice;

// Records on any device: record n (from 1) occupies bytes (n - 1) x 306 on.
// Tests use these with in-memory buffers and failing devices.
int CountRecords(const QIODevice& device);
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

    // Opens path for reading and writing, creating an empty file when absent.
    FileResult OpenActiveDataFile(const QString& path);
    void Close();
    bool IsOpen() const;
    QString Path() const;

    // File length / 306, whole records only; a partial tail is ignored.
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
    // file; on failure the old file is untouched and still open.
    FileResult DeleteRecord(int n, const std::function<void(int, int)>& progress = {});
    // Whether record 1 carries the format marker 9631.
    bool CheckFormatMarker() const;

private:
    std::unique_ptr<QFile> m_file;
};

// " Active Data File: <path> with <n> records", or "  No Data Exists In This
// File" for an empty file. After a selection the line always shows the count,
// 0 included, with a trailing blank after "records".
QString DataFileStatusLine(const QString& path, int recordCount, bool afterSelection = false);

// The file that start-up opens: the remembered active data file, or
// Sample.Wat in the program's directory when no such file exists. A first
// start remembers "Sample.WAT", which letter case makes a different name
// here, so it is this rule that leads both to the one sample file.
QString StartUpDataFilePath(const QString& activeDataFile, const QString& programDir);

// Opening the active data file at start-up: a missing file is replaced by
// Sample.Wat in the program's directory (created empty when absent).
struct DataFileOpening {
    QString activeDataFile; // the file actually opened
    int recordCount = 0;    // 0 as well when record 1 lacks the format marker
    QString statusLine;
    Message message;   // empty when none is due
    FileResult result; // failure only when the file could not be opened
};
DataFileOpening OpenDataFileAtStartUp(InvestmentFile& file, const QString& activeDataFile,
                                      const QString& programDir);

// Told when a file's first record lacks the format marker: the file is not
// used until another one is selected.
Message UnconvertedFileMessage();

// The selection dialog's name rule: within the last 13 characters there must
// be a "." and a "/" and no blank; at most 80 characters; ending in .dat,
// .wat or .xat in any letter case.
bool IsAcceptableDataFileName(const QString& name);
