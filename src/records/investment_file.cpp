// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/investment_file.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {

// Reads and changes a data file of fixed-length records numbered from 1. The free functions work
// on any QIODevice, and WriteRecord among them writes in place. InvestmentFile holds one open file
// and sends its changes through RebuildFile, which writes a complete new file with SaveWholeFile
// and then opens it. Before that, the identity noted at opening is compared with the file now
// under the name, so another program's changes are not overwritten. Reads move the shared file
// position, so each one seeks first.
constexpr qint64 RecordLength = InvestmentRecord::Length;

// Record 1 starts at byte 0 and record 3 at 2 * 306 = 612. The cast comes before the
// multiplication, since an int product would overflow past about seven million records.
qint64 OffsetOf(int n) {
    return static_cast<qint64>(n - 1) * RecordLength;
}

QString DeviceName(const QIODevice& device) {
    if (const auto* file = qobject_cast<const QFile*>(&device))
        return file->fileName();
    return QStringLiteral("the data file");
}

FileResult Failure(const QIODevice& device, const QString& reason) {
    return FileResult::failure(QStringLiteral("%1: %2").arg(DeviceName(device), reason));
}

// The raw 306 bytes of record n; an empty array when they cannot be read.
QByteArray ReadRecordBytes(QIODevice& device, int n) {
    if (n < 1 || n > CountRecords(device) || !device.seek(OffsetOf(n)))
        return {};
    QByteArray bytes = device.read(RecordLength);
    if (bytes.size() != RecordLength)
        return {};
    return bytes;
}

} // namespace

// The division drops a partial record at the end: 700 bytes count as 2 records, with 88 bytes left
// over.
qint64 CountRecords(const QIODevice& device) {
    return device.size() / RecordLength;
}

// An empty text means no problem. Records are numbered with int, so those beyond its largest value
// could not be addressed.
QString RecordCountProblem(qint64 count) {
    if (count <= std::numeric_limits<int>::max())
        return QString();
    return QStringLiteral("holds %1 records, more than a data file can hold").arg(count);
}

std::optional<InvestmentRecord> ReadRecord(QIODevice& device, int n) {
    const QByteArray bytes = ReadRecordBytes(device, n);
    if (bytes.isEmpty())
        return std::nullopt;
    return DecodeInvestmentRecord(bytes);
}

FileResult WriteRecord(QIODevice& device, int n, const InvestmentRecord& record) {
    const qint64 count = CountRecords(device);
    // One past the last record is allowed and appends. With a partial record at the end, the
    // append starts where that one starts and writes over it.
    if (n < 1 || n > count + 1)
        return Failure(
            device, QStringLiteral("record %1 is outside the file's %2 records").arg(n).arg(count));
    if (!device.isWritable())
        return Failure(device, QStringLiteral("the file is not open for writing"));
    if (!device.seek(OffsetOf(n)))
        return Failure(device, device.errorString());
    const QByteArray bytes = EncodeInvestmentRecord(record);
    const qint64 written = device.write(bytes);
    // QIODevice::write gives -1 for an error, which errorString explains. A count that is merely
    // short need not have set an error, so it is reported with its numbers.
    if (written == bytes.size())
        return FileResult::success();
    if (written >= 0)
        return Failure(
            device,
            QStringLiteral("only %1 of %2 bytes were written").arg(written).arg(bytes.size()));
    return Failure(device, device.errorString());
}

InvestmentFile::InvestmentFile() = default;
InvestmentFile::~InvestmentFile() = default;

FileResult InvestmentFile::OpenActiveDataFile(const QString& path) {
    return OpenFile(path, true);
}

// Works after Close or a failed opening too, because m_path, unlike Path(), keeps the last name
// asked for.
FileResult InvestmentFile::Reopen() {
    return OpenFile(m_path, false);
}

// The file stays in a local pointer until every check has passed. Any failure therefore leaves
// this object closed, with m_path set for a later Reopen.
FileResult InvestmentFile::OpenFile(const QString& path, bool removeLeftovers) {
    Close();
    m_path = path;
    if (path.isEmpty())
        return FileResult::failure(QStringLiteral("No data file was named."));
    auto file = std::make_unique<QFile>(path);
    // ReadWrite creates a missing file, and a file that may not be written is refused here rather
    // than at the first save. Unbuffered keeps QFile from answering reads out of its own older
    // buffer.
    if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, file->errorString()));
    if (const QString problem = RecordCountProblem(::CountRecords(*file)); !problem.isEmpty())
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, problem));
    // The identity is taken from the open handle, not from the name, so it describes the file
    // really opened even if the name is given to another one meanwhile.
    if (const int error = PosixIo::IdentifyOpenFile(file->handle(), m_identity); error != 0)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, PosixIo::ErrorText(error)));
    m_file = std::move(file);
    if (removeLeftovers)
        RemoveStaleSaveFilesOf(path);
    return FileResult::success();
}

// Looks the name up afresh, because the open handle would go on showing the old file after a
// replacement. If the name cannot be looked up, for instance because the file was removed, that
// counts as a change.
bool InvestmentFile::ChangedOutside() const {
    if (!IsOpen())
        return false;
    PosixIo::FileIdentity now;
    if (PosixIo::IdentifyFile(QFile::encodeName(Path()), now) != 0)
        return true;
    return now != m_identity;
}

// The ChangedOutside code lets a caller tell this refusal from other failures without reading the
// text.
FileResult InvestmentFile::RefusalIfChangedOutside() const {
    if (!ChangedOutside())
        return FileResult::success();
    FileResult refused = FileResult::failure(
        QStringLiteral("%1: the file was replaced or changed by another program after it was "
                       "read, so nothing was written to it")
            .arg(Path()),
        FileCode::ChangedOutside);
    return refused;
}

void InvestmentFile::Close() {
    if (m_file)
        m_file->close();
    m_file.reset();
}

bool InvestmentFile::IsOpen() const {
    return m_file && m_file->isOpen();
}

QString InvestmentFile::Path() const {
    return m_file ? m_file->fileName() : QString();
}

// The limit was checked at opening, but the file may have grown since, so the count is capped
// before it is narrowed to int.
int InvestmentFile::CountRecords() const {
    if (!IsOpen())
        return 0;
    return static_cast<int>(
        std::min<qint64>(::CountRecords(*m_file), std::numeric_limits<int>::max()));
}

std::optional<InvestmentRecord> InvestmentFile::ReadRecord(int n) const {
    if (!IsOpen() || n < 1)
        return std::nullopt;
    // A file's seek past its end reads nothing, so the record read tells
    // whether it is there without the file's size being asked each time.
    if (!m_file->seek(OffsetOf(n)))
        return std::nullopt;
    const QByteArray bytes = m_file->read(RecordLength);
    if (bytes.size() != RecordLength)
        return std::nullopt;
    return DecodeInvestmentRecord(bytes);
}

FileResult InvestmentFile::WriteRecord(int n, const InvestmentRecord& record) {
    return WriteRecords({{n, record}});
}

// The file must be open. readAll has no way to report an error, so the length read is compared
// with the file's size to catch a short read.
FileResult InvestmentFile::ReadContent(QByteArray& content) const {
    if (!m_file->seek(0))
        return Failure(*m_file, m_file->errorString());
    content = m_file->readAll();
    if (content.size() != m_file->size())
        return Failure(*m_file, QStringLiteral("the records could not be read"));
    return FileResult::success();
}

// Makes all the changes in memory and saves once, so a bad number anywhere in the list leaves the
// file as it was.
FileResult InvestmentFile::WriteRecords(const QList<std::pair<int, InvestmentRecord>>& records) {
    if (!IsOpen())
        return FileResult::failure(QStringLiteral("No data file is open."));
    if (FileResult refused = RefusalIfChangedOutside(); !refused)
        return refused;
    QByteArray before;
    if (FileResult read = ReadContent(before); !read)
        return read;

    // The records go over a copy of the file's bytes: an append lands on a
    // partial record at the end, as a write in place would, and everything
    // else stays byte for byte.
    QByteArray content = before;
    for (const auto& [n, record] : records) {
        // Counted anew for each record, so one call can append several in a row. To a file of 5
        // records, 6 and then 7 are accepted, but 7 first is refused.
        const qint64 count = content.size() / RecordLength;
        if (n < 1 || n > count + 1)
            return OutsideTheFile(
                n, static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max())));
        // Where fewer bytes than a record remain, replace takes what is there and the content
        // grows. In 700 bytes, record 3 replaces the 88 bytes from 612 on, giving 918.
        content.replace(OffsetOf(n), RecordLength, EncodeInvestmentRecord(record));
    }
    // Identical bytes need no save, and skipping it leaves the file on disk and its identity
    // untouched.
    if (content == before)
        return FileResult::success();
    return RebuildFile(
        [&content](QIODevice& out, QString&) { return out.write(content) == content.size(); });
}

// Hands the change a copy of all the bytes, so nothing reaches the file if the result is refused.
// The length must stay the same, because a record's place in the file is its number.
FileResult InvestmentFile::ChangeContent(const std::function<void(QByteArray&)>& change) {
    if (!IsOpen())
        return FileResult::failure(QStringLiteral("No data file is open."));
    if (FileResult refused = RefusalIfChangedOutside(); !refused)
        return refused;
    QByteArray before;
    if (FileResult read = ReadContent(before); !read)
        return read;
    QByteArray content = before;
    change(content);
    if (content.size() != before.size())
        return Failure(*m_file,
                       QStringLiteral("a change of the records changed the file's length"));
    if (content == before)
        return FileResult::success();
    return RebuildFile(
        [&content](QIODevice& out, QString&) { return out.write(content) == content.size(); });
}

FileResult InvestmentFile::AppendRecord(const InvestmentRecord& record, int* newNumber) {
    // A closed file counts 0 records, so this asks for record 1 and WriteRecords refuses it
    // because no file is open.
    const int n = CountRecords() + 1;
    FileResult result = WriteRecord(n, record);
    if (result && newNumber)
        *newNumber = CountRecords();
    return result;
}

FileResult InvestmentFile::AppendRecords(const QList<InvestmentRecord>& records) {
    if (!IsOpen())
        return FileResult::failure(QStringLiteral("No data file is open."));
    // Only the whole records up to this count are copied, so a partial one at the end is dropped
    // and the new records follow directly.
    const int count = CountRecords();
    return RebuildFile([&](QIODevice& out, QString& problem) {
        for (int i = 1; i <= count; ++i)
            if (!CopyRecordTo(i, out, problem))
                return false;
        for (const InvestmentRecord& record : records) {
            const QByteArray bytes = EncodeInvestmentRecord(record);
            if (out.write(bytes) != bytes.size())
                return false;
        }
        return true;
    });
}

// The one path by which this class changes the file. The writer must produce the complete new
// content; it returns false to give up and may put the reason in its second argument.
FileResult InvestmentFile::RebuildFile(const std::function<bool(QIODevice&, QString&)>& writer) {
    if (FileResult refused = RefusalIfChangedOutside(); !refused)
        return refused;
    const QString path = Path();
    QString problem;
    FileResult saved = SaveWholeFile(path, [&](QIODevice& out) { return writer(out, problem); });
    // A save can fail after the new file has already taken the name. Only when it has not is the
    // old handle still the right one, and then returning at once is enough.
    if (!saved && !saved.newContentInPlace) {
        if (!problem.isEmpty())
            return FileResult::failure(QStringLiteral("%1: %2").arg(path, problem));
        return saved;
    }

    // The name now holds the new file; the handle still holds the old one.
    // (So too after a save whose folder sync failed: the change happened,
    // and later writes must reach the new file, not the replaced one.) The
    // file opened is the one just saved, so it is what was read from now on.
    FileResult reopened = OpenFile(path, false);
    if (!reopened) {
        // The change has been made by now, so NotDurable marks this apart from a failure that left
        // the file alone. The object is closed at this point, and Reopen can try again.
        FileResult result = FileResult::failure(
            QStringLiteral("The data file was changed, but it could not be opened again. %1")
                .arg(reopened.error),
            FileCode::NotDurable);
        return result;
    }
    // Returns the save's own result, so a failure reported with the new content in place still
    // reaches the caller after the reopening.
    return saved;
}

// Sets problem only when the reading fails. After a failed write it stays empty, and RebuildFile
// passes on the save's own error instead.
bool InvestmentFile::CopyRecordTo(int n, QIODevice& out, QString& problem) const {
    const QByteArray bytes = ReadRecordBytes(*m_file, n);
    if (bytes.isEmpty()) {
        problem = QStringLiteral("record %1 could not be read").arg(n);
        return false;
    }
    return out.write(bytes) == bytes.size();
}

FileResult InvestmentFile::DeleteRecord(int n, const std::function<void(int, int)>& progress) {
    if (!IsOpen())
        return FileResult::failure(QStringLiteral("No data file is open."));
    const int count = CountRecords();
    if (n < 1 || n > count)
        return OutsideTheFile(n, count);

    // The records are copied byte for byte, so nothing in them changes but
    // their position. A partial record at the end of the old file is dropped.
    return RebuildFile([&](QIODevice& out, QString& problem) {
        int copied = 0;
        for (int i = 1; i <= count; ++i) {
            if (i == n)
                continue;
            if (!CopyRecordTo(i, out, problem))
                return false;
            ++copied;
            // The total leaves out the deleted record: deleting one of 5 reports 1 of 4 up to 4 of
            // 4. Deleting the only record makes no call and leaves an empty file.
            if (progress)
                progress(copied, count - 1);
        }
        return true;
    });
}

// Both records go into the same save, so the file cannot end up with the replacement but without
// the appended record.
FileResult InvestmentFile::ReplaceRecordAndAppend(int n, const InvestmentRecord& replacement,
                                                  const InvestmentRecord& appended,
                                                  int* newNumber) {
    if (!IsOpen())
        return FileResult::failure(QStringLiteral("No data file is open."));
    const int count = CountRecords();
    if (n < 1 || n > count)
        return OutsideTheFile(n, count);

    const FileResult result = RebuildFile([&](QIODevice& out, QString& problem) {
        for (int i = 1; i <= count; ++i) {
            if (i == n) {
                const QByteArray bytes = EncodeInvestmentRecord(replacement);
                if (out.write(bytes) != bytes.size())
                    return false;
            } else if (!CopyRecordTo(i, out, problem)) {
                return false;
            }
        }
        const QByteArray bytes = EncodeInvestmentRecord(appended);
        return out.write(bytes) == bytes.size();
    });
    // The number is also given after a failed result whose new content is in place, because the
    // appended record is then in the file.
    if ((result || result.newContentInPlace) && newNumber)
        *newNumber = count + 1;
    return result;
}

FileResult InvestmentFile::OutsideTheFile(int n, int count) const {
    return FileResult::failure(QStringLiteral("%1: record %2 is outside the file's %3 records")
                                   .arg(Path())
                                   .arg(n)
                                   .arg(count));
}

// The first record speaks for the whole file. An empty or closed file has none and gives false.
bool InvestmentFile::CheckFormatMarker() const {
    const std::optional<InvestmentRecord> first = ReadRecord(1);
    return first && first->FormatMarker == InvestmentRecord::CurrentFormatMarker;
}

bool InvestmentFile::HoldsUnconvertedRecords() const {
    // A file of the older 82- or 136-byte records may hold fewer bytes than
    // one current record, or a length no count of 306-byte records gives;
    // writing a current record into it would overwrite old records.
    if (!IsOpen() || m_file->size() == 0)
        return false;
    // The length alone is not enough. Ten 136-byte records make 1360 bytes, which leaves 136 over,
    // but 153 records of 82 bytes make 12546, exactly 41 times 306, and only the marker tells
    // those apart. An empty file has nothing to convert and was answered above.
    return m_file->size() % InvestmentRecord::Length != 0 || !CheckFormatMarker();
}

// Gives 0 for a file still to be converted, so a loop up to this count does not decode old bytes
// as current records. A 0 therefore does not prove the file is empty.
int InvestmentFile::UsableRecordCount() const {
    return HoldsUnconvertedRecords() ? 0 : CountRecords();
}
