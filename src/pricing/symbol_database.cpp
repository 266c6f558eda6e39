// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/symbol_database.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <vector>

#include "core/blank_trimming.h"
#include "core/save_file.h"
#include "records/file_fields.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "system/posix_io.h"

namespace {

// Field offsets of the 252-byte record.
constexpr int SymbolAt = 0;
constexpr int SymbolWidth = 6;
constexpr int CurrentPriceAt = 6;
constexpr int DividendPerShareAt = 14;
constexpr int EarningsPerShareAt = 22;
constexpr int PriceYearAt = 30;
constexpr int PriceMonthAt = 32;
constexpr int PriceDayAt = 34;
constexpr int HighPriceAt = 36;
constexpr int LowPriceAt = 44;
constexpr int CommentAt = 52;
constexpr int CommentWidth = 200;

// Symbols are compared without the blanks around them; other white space
// counts, as it did in the files this program has always read.
QString TrimBlanks(const QString& text) {
    return WithoutSurroundingBlanks(text);
}

// The order of the sorted file: the bytes of the stored symbol.
QByteArray SortKey(const SymbolRecord& record) {
    const QByteArray field = EncodeTextField(TrimBlanks(record.Symbol), SymbolWidth);
    return WithoutTrailingBlanks(QByteArrayView(field)).toByteArray();
}

// A failure names the file, as every message about a file does.
FileResult Failure(const QIODevice& device, const QString& reason) {
    const auto* file = qobject_cast<const QFile*>(&device);
    const QString name = file ? file->fileName() : QStringLiteral("the symbol database");
    return FileResult::failure(QStringLiteral("%1: %2").arg(name, reason));
}

// The device's own reason when it has one.
FileResult DeviceFailure(const QIODevice& device, const QString& fallback) {
    const QString reason = device.errorString();
    return Failure(device, reason.isEmpty() || reason == QLatin1String("Unknown error") ? fallback
                                                                                        : reason);
}

qint64 RecordOffset(int n) {
    return static_cast<qint64>(n - 1) * SymbolRecord::Length;
}

QByteArrayView WithoutSurroundingBlanks(QByteArrayView bytes) {
    bytes = WithoutTrailingBlanks(bytes);
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    return bytes;
}

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

QByteArray EncodeSymbolRecord(const SymbolRecord& record) {
    QByteArray bytes(SymbolRecord::Length, '\0');
    PutText(bytes, SymbolAt, SymbolWidth, record.Symbol);
    PutMoney(bytes, CurrentPriceAt, record.CurrentPrice);
    PutMoney(bytes, DividendPerShareAt, record.DividendPerShare);
    PutMoney(bytes, EarningsPerShareAt, record.EarningsPerShare);
    PutInt16(bytes, PriceYearAt, record.PriceYear);
    PutInt16(bytes, PriceMonthAt, record.PriceMonth);
    PutInt16(bytes, PriceDayAt, record.PriceDay);
    PutMoney(bytes, HighPriceAt, record.HighPrice);
    PutMoney(bytes, LowPriceAt, record.LowPrice);
    PutText(bytes, CommentAt, CommentWidth, record.Comment);
    return bytes;
}

namespace {

// Every field but the comment.
SymbolRecord DecodeWithoutComment(const QByteArray& bytes) {
    SymbolRecord record;
    record.Symbol = GetText(bytes, SymbolAt, SymbolWidth);
    record.CurrentPrice = GetMoney(bytes, CurrentPriceAt);
    record.DividendPerShare = GetMoney(bytes, DividendPerShareAt);
    record.EarningsPerShare = GetMoney(bytes, EarningsPerShareAt);
    record.PriceYear = GetInt16(bytes, PriceYearAt);
    record.PriceMonth = GetInt16(bytes, PriceMonthAt);
    record.PriceDay = GetInt16(bytes, PriceDayAt);
    record.HighPrice = GetMoney(bytes, HighPriceAt);
    record.LowPrice = GetMoney(bytes, LowPriceAt);
    return record;
}

} // namespace

SymbolRecord DecodeSymbolRecord(const QByteArray& bytes) {
    SymbolRecord record = DecodeWithoutComment(bytes);
    record.Comment = GetText(bytes, CommentAt, CommentWidth);
    return record;
}

SymbolRecord NewSymbolRecord(const QString& symbol) {
    SymbolRecord record;
    record.Symbol = symbol;
    record.Comment = QStringLiteral("Enter Comment Here:");
    return record;
}

QString NormalizeSymbol(const QString& entered) {
    QString symbol = TrimBlanks(entered.left(SymbolWidth));
    // Character by character, so a symbol never grows ("ß" stays one
    // character, as the code page stores it).
    for (QChar& c : symbol)
        c = c.toUpper();
    return symbol;
}

bool SameSymbol(const QString& a, const QString& b) {
    return TrimBlanks(a) == TrimBlanks(b);
}

int CountSymbols(const QIODevice& device) {
    return static_cast<int>(device.size() / SymbolRecord::Length);
}

std::optional<SymbolRecord> ReadSymbol(QIODevice& device, int n) {
    if (n < 1 || n > CountSymbols(device) || !device.seek(RecordOffset(n)))
        return std::nullopt;
    const QByteArray bytes = device.read(SymbolRecord::Length);
    if (bytes.size() != SymbolRecord::Length)
        return std::nullopt;
    return DecodeSymbolRecord(bytes);
}

FileResult WriteSymbol(QIODevice& device, int n, const SymbolRecord& record) {
    const int count = CountSymbols(device);
    if (n < 1 || n > count + 1)
        return Failure(device, QStringLiteral("symbol record %1 is outside the file's %2 "
                                              "records")
                                   .arg(n)
                                   .arg(count));
    if (!device.isWritable())
        return Failure(device, QStringLiteral("the file is not open for writing"));
    if (!device.seek(RecordOffset(n)))
        return DeviceFailure(device, QStringLiteral("cannot reach symbol record %1").arg(n));
    const QByteArray bytes = EncodeSymbolRecord(record);
    const qint64 written = device.write(bytes);
    if (written >= 0 && written < bytes.size())
        return Failure(device, QStringLiteral("only %1 of %2 bytes of symbol record %3 were "
                                              "written")
                                   .arg(written)
                                   .arg(bytes.size())
                                   .arg(n));
    const QString failed = QStringLiteral("symbol record %1 could not be written").arg(n);
    if (written < 0)
        return DeviceFailure(device, failed);
    // A buffered file reports a full disk only when its buffer goes out.
    if (auto* file = qobject_cast<QFileDevice*>(&device); file && !file->flush())
        return DeviceFailure(device, failed);
    return FileResult::success();
}

QString SymbolDatabasePath(const QString& programDir) {
    return QDir(programDir).filePath(QLatin1String(SymbolDatabaseFileName));
}

SymbolDatabase::SymbolDatabase(const QString& path) : m_path(path) {}

SymbolDatabase::~SymbolDatabase() = default;

FileResult SymbolDatabase::OpenSymbolDatabase() {
    Close();
    auto file = std::make_unique<QFile>(m_path);
    if (!file->open(QIODevice::ReadWrite))
        return FileResult::failure(QStringLiteral("%1: %2").arg(m_path, file->errorString()));
    m_file = std::move(file);
    return FileResult::success();
}

void SymbolDatabase::Close() {
    m_file.reset();
}

bool SymbolDatabase::IsOpen() const {
    return m_file != nullptr;
}

QString SymbolDatabase::Path() const {
    return m_path;
}

int SymbolDatabase::CountSymbols() const {
    return m_file ? ::CountSymbols(*m_file) : 0;
}

std::optional<SymbolRecord> SymbolDatabase::ReadSymbol(int n) const {
    if (!m_file || n < 1)
        return std::nullopt;
    ++m_fileReads;
    // A file's seek past its end reads nothing, so the record read tells
    // whether it is there without the file's size being asked each time.
    if (!m_file->seek(RecordOffset(n)))
        return std::nullopt;
    const QByteArray bytes = m_file->read(SymbolRecord::Length);
    if (bytes.size() != SymbolRecord::Length)
        return std::nullopt;
    return DecodeSymbolRecord(bytes);
}

FileResult SymbolDatabase::ReadTable(SymbolTable& table) const {
    table = SymbolTable();
    if (!m_file)
        return FileResult::failure(
            QStringLiteral("%1: the symbol database is not open").arg(m_path));
    ++m_fileReads;
    if (!m_file->seek(0))
        return DeviceFailure(*m_file, QStringLiteral("the symbol database could not be read"));
    QByteArray content = m_file->readAll();
    if (content.size() != m_file->size())
        return Failure(*m_file, QStringLiteral("the symbol database could not be read"));
    table = SymbolTable(std::move(content));
    return FileResult::success();
}

FileResult SymbolDatabase::SaveTable(const SymbolTable& table) {
    if (!table.Changed())
        return FileResult::success();
    if (!m_file)
        return FileResult::failure(
            QStringLiteral("%1: the symbol database is not open").arg(m_path));
    return replaceContent(table.Content());
}

SymbolTable::SymbolTable(QByteArray content) : m_content(std::move(content)) {}

int SymbolTable::Count() const {
    return static_cast<int>(m_content.size() / SymbolRecord::Length);
}

SymbolRecord SymbolTable::Read(int n) const {
    return DecodeSymbolRecord(m_content.sliced(RecordOffset(n), SymbolRecord::Length));
}

SymbolRecord SymbolTable::ReadWithoutComment(int n) const {
    return DecodeWithoutComment(m_content.sliced(RecordOffset(n), SymbolRecord::Length));
}

void SymbolTable::Write(int n, const SymbolRecord& record) {
    const QByteArray bytes = EncodeSymbolRecord(record);
    const QByteArrayView stored =
        QByteArrayView(m_content).sliced(RecordOffset(n), SymbolRecord::Length);
    if (stored == bytes)
        return;
    if (stored.sliced(SymbolAt, SymbolWidth) != QByteArrayView(bytes).sliced(SymbolAt, SymbolWidth))
        m_indexed = false;
    m_content.replace(RecordOffset(n), SymbolRecord::Length, bytes);
    m_changed = true;
}

void SymbolTable::IndexSymbols() const {
    m_asciiSymbols.clear();
    m_otherSymbols.clear();
    const int count = Count();
    for (int n = 1; n <= count; ++n) {
        const QByteArrayView field = WithoutSurroundingBlanks(
            QByteArrayView(m_content).sliced(RecordOffset(n) + SymbolAt, SymbolWidth));
        if (IsAscii(field))
            m_asciiSymbols[field.toByteArray()].append(n);
        else
            m_otherSymbols.append(n);
    }
    m_indexed = true;
}

QList<int> SymbolTable::Find(const QString& symbol) const {
    const QString wanted = TrimBlanks(symbol);
    // An ASCII field decodes to itself, so it is compared as stored; only a
    // field with other bytes is decoded first.
    const bool wantedAscii =
        std::all_of(wanted.begin(), wanted.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!m_indexed)
        IndexSymbols();
    QList<int> found = wantedAscii ? m_asciiSymbols.value(wanted.toLatin1()) : QList<int>();
    bool decodedFound = false;
    for (const int n : std::as_const(m_otherSymbols)) {
        const QByteArrayView field = WithoutSurroundingBlanks(
            QByteArrayView(m_content).sliced(RecordOffset(n) + SymbolAt, SymbolWidth));
        if (TrimBlanks(DecodeTextField(field)) == wanted) {
            found.append(n);
            decodedFound = true;
        }
    }
    if (decodedFound)
        std::sort(found.begin(), found.end());
    return found;
}

FileResult SymbolDatabase::WriteSymbol(int n, const SymbolRecord& record) {
    if (!m_file)
        return FileResult::failure(
            QStringLiteral("%1: the symbol database is not open").arg(m_path));
    const int count = CountSymbols();
    if (n < 1 || n > count + 1)
        return Failure(*m_file, QStringLiteral("symbol record %1 is outside the file's %2 "
                                               "records")
                                    .arg(n)
                                    .arg(count));
    // The record goes over a copy of the whole file, saved in one rename:
    // the database holds the old record or the new one, never part of each.
    // An append lands on a partial record at the end, as a write in place
    // would.
    ++m_fileReads;
    if (!m_file->seek(0))
        return DeviceFailure(*m_file, QStringLiteral("the symbol database could not be read"));
    QByteArray content = m_file->readAll();
    if (content.size() != m_file->size())
        return Failure(*m_file, QStringLiteral("the symbol database could not be read"));
    const QByteArray before = content;
    content.replace(RecordOffset(n), SymbolRecord::Length, EncodeSymbolRecord(record));
    if (content == before)
        return FileResult::success();
    return replaceContent(content);
}

int SymbolDatabase::FindSymbol(const QString& symbol) const {
    const int count = CountSymbols();
    for (int n = 1; n <= count; ++n) {
        const std::optional<SymbolRecord> record = ReadSymbol(n);
        if (record && SameSymbol(record->Symbol, symbol))
            return n;
    }
    return 0;
}

FileResult SymbolDatabase::AddSymbol(const QString& symbol, int* newNumber) {
    if (newNumber)
        *newNumber = 0;
    if (TrimBlanks(symbol).isEmpty() || FindSymbol(symbol) != 0)
        return FileResult::success();
    const int n = CountSymbols() + 1;
    const FileResult written = WriteSymbol(n, NewSymbolRecord(symbol));
    if (written && newNumber)
        *newNumber = n;
    return written;
}

FileResult SymbolDatabase::replaceContent(const QByteArray& content) {
    // The open handle would keep reading the replaced file, so the database
    // is closed for the rename and opened again on the new file.
    const QString absolute = QFileInfo(m_file->fileName()).absoluteFilePath();
    Close();
    const FileResult saved = SaveWholeFile(absolute, content);
    FileResult reopened = OpenSymbolDatabase();
    if (!saved)
        return saved;
    // The new content is in place even when it cannot be opened again.
    if (!reopened)
        return FileResult::failure(reopened.error, FileCode::NotDurable);
    return reopened;
}

FileResult SymbolDatabase::RemoveSymbol(const QString& symbol) {
    if (!m_file) {
        if (const FileResult opened = OpenSymbolDatabase(); !opened)
            return opened;
    }
    // The kept records are gathered in memory and saved as the new file, so
    // nothing but these records (no scratch file of an earlier run, no
    // partial tail) can enter the database.
    const int count = CountSymbols();
    QByteArray kept;
    kept.reserve(static_cast<qsizetype>(count) * SymbolRecord::Length);
    bool removed = false;
    for (int n = 1; n <= count; ++n) {
        const std::optional<SymbolRecord> record = ReadSymbol(n);
        if (!record)
            return FileResult::failure(
                QStringLiteral("%1: symbol record %2 could not be read").arg(m_path).arg(n));
        if (SameSymbol(record->Symbol, symbol))
            removed = true;
        else
            kept.append(EncodeSymbolRecord(*record));
    }
    if (!removed && m_file->size() == kept.size())
        return FileResult::success();
    return replaceContent(kept);
}

FileResult SymbolDatabase::SortSymbols() {
    const int count = CountSymbols();
    if (count < 2)
        return FileResult::success();
    std::vector<SymbolRecord> records;
    records.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        std::optional<SymbolRecord> record = ReadSymbol(n);
        if (!record)
            return FileResult::failure(
                QStringLiteral("%1: symbol record %2 could not be read").arg(m_path).arg(n));
        record->Symbol = TrimBlanks(record->Symbol);
        records.push_back(std::move(*record));
    }
    // Stable, so records with equal symbols keep their order as a bubble
    // sort of neighbours would leave them.
    std::stable_sort(
        records.begin(), records.end(),
        [](const SymbolRecord& a, const SymbolRecord& b) { return SortKey(a) < SortKey(b); });

    QByteArray content;
    content.reserve(static_cast<qsizetype>(m_file->size()));
    for (const SymbolRecord& record : records)
        content.append(EncodeSymbolRecord(record));
    // A partial record at the end is not a symbol; it stays where it was,
    // as rewriting the records in place would have left it.
    if (!m_file->seek(RecordOffset(count + 1)))
        return FileResult::failure(QStringLiteral("%1: %2").arg(m_path, m_file->errorString()));
    content.append(m_file->readAll());

    if (!m_file->seek(0))
        return FileResult::failure(QStringLiteral("%1: %2").arg(m_path, m_file->errorString()));
    if (m_file->readAll() == content)
        return FileResult::success();
    return replaceContent(content);
}

FileResult SymbolDatabase::InitializeSymbolDatabase() {
    // An empty file saved over the database, synced before success is
    // reported: a crash or a full disk leaves the old symbols or none, and a
    // power cut after the message cannot bring the old ones back.
    Close();
    const QFileInfo database(m_path);
    if (database.exists() &&
        PosixIo::CheckMayWrite(QFile::encodeName(database.absolutePath())) != 0) {
        // No new file can be made beside it (a folder the user may not
        // write): it is emptied in place, which holds the old symbols or
        // none at every moment, and synced.
        if (const FileResult opened = OpenSymbolDatabase(); !opened)
            return opened;
        if (m_file->size() == 0)
            return FileResult::success();
        const auto notEmptied = [this](const QString& reason) {
            return FileResult::failure(
                QStringLiteral("%1: the symbol database could not be emptied: %2")
                    .arg(m_path, reason));
        };
        if (!m_file->resize(0))
            return notEmptied(m_file->errorString());
        if (const int error = PosixIo::SyncData(m_file->handle()); error != 0)
            return notEmptied(PosixIo::ErrorText(error));
        return FileResult::success();
    }
    const FileResult saved = SaveWholeFile(database.absoluteFilePath(), QByteArray());
    FileResult reopened = OpenSymbolDatabase();
    if (!saved)
        return saved;
    // The database is empty even when it cannot be opened again.
    reopened.newContentInPlace = !reopened.ok;
    return reopened;
}

int CountSymbolsInFile(const QString& path) {
    SymbolDatabase database(path);
    if (!database.OpenSymbolDatabase())
        return 0;
    return database.CountSymbols();
}

bool IsOpenInvestment(const InvestmentRecord& record) {
    return record.BuyYear == 0 || record.SellYear == 0;
}

InvestmentPrice PriceFromSymbol(const SymbolRecord& symbol) {
    InvestmentPrice price;
    price.CurrentPrice = symbol.CurrentPrice;
    price.PriceYear = symbol.PriceYear;
    price.PriceMonth = symbol.PriceMonth;
    price.PriceDay = symbol.PriceDay;
    price.PERatio =
        symbol.EarningsPerShare.isZero()
            ? 0.0f
            : static_cast<float>(symbol.CurrentPrice.toReal() / symbol.EarningsPerShare.toReal());
    price.DividendYield =
        symbol.CurrentPrice.isZero()
            ? Money()
            : Money::fromReal(symbol.DividendPerShare.toReal() / symbol.CurrentPrice.toReal());
    return price;
}

bool ApplySymbolToRecord(const SymbolRecord& symbol, InvestmentRecord& record) {
    const QString carried = TrimBlanks(record.Symbol);
    if (carried.isEmpty() || carried != TrimBlanks(symbol.Symbol))
        return false;
    SetPrice(record, PriceFromSymbol(symbol));
    return true;
}

int ApplySymbolToInvestments(const SymbolRecord& symbol, InvestmentFile& file, int recordCount,
                             FileResult* result) {
    if (result)
        *result = FileResult::success();
    // The records that carry the symbol, up to one that cannot be read, are
    // written in one save of the data file: all of them get the price, or
    // none does.
    QList<std::pair<int, InvestmentRecord>> changed;
    FileResult outcome = FileResult::success();
    for (int n = 1; n <= recordCount; ++n) {
        std::optional<InvestmentRecord> record = file.ReadRecord(n);
        if (!record) {
            outcome = FileResult::failure(
                QStringLiteral("%1: record %2 could not be read").arg(file.Path()).arg(n));
            break;
        }
        if (ApplySymbolToRecord(symbol, *record))
            changed.append({n, *record});
    }
    int written = 0;
    if (!changed.isEmpty()) {
        if (const FileResult stored = file.WriteRecords(changed); stored)
            written = static_cast<int>(changed.size());
        else
            outcome = stored;
    }
    if (result)
        *result = outcome;
    return written;
}
