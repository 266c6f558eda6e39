// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/portfolio_model.h"

#include "pricing/symbol_database.h"

// Wraps the investment file so that its changes take one path: note which file is open, run the
// step, then recount, drop the kept records and notify. Reads go through a cache that lasts until
// the next change. Holds nest and put off the notification, not the refresh. The symbol database
// is kept apart, created on first use for a given home.
PortfolioModel::PortfolioModel(QObject* parent) : QObject(parent) {}

// Defined here because the header only declares SymbolDatabase, and destroying the unique_ptr
// needs the complete type.
PortfolioModel::~PortfolioModel() = default;

PortfolioModel::FileState PortfolioModel::StateNow() const {
    FileState state;
    state.open = m_file.IsOpen();
    // Path and identity stay at their defaults while no file is open, so two closed states compare
    // equal and closing twice notifies nobody.
    if (state.open) {
        state.path = m_file.Path();
        state.identity = m_file.Identity();
    }
    return state;
}

void PortfolioModel::TakeFileAsItIs(const FileState& before) {
    // Dropped on failure too: a failed save leaves the file as it was, and
    // the records are then read from it again rather than trusted.
    m_records.clear();
    // Counted now, as the file is: the count is what every command goes by
    // until the next change, even should the file shrink meanwhile.
    m_count = m_file.CountRecords();
    m_unconverted = m_file.HoldsUnconvertedRecords();
    // Count and cache are already fresh here, even under a hold. Only the notification is skipped,
    // also when path and identity are unchanged, as after a write that left the file alone.
    if (m_holds > 0 || StateNow() == before)
        return;
    // Advanced before the signal, so a slot that asks for Revision() gets the new number.
    ++m_revision;
    emit recordsChanged();
}

// The state must be noted before the step, since afterwards the old identity is gone. The refresh
// runs whether the step succeeded or failed.
template <typename Step> FileResult PortfolioModel::Changing(Step step) {
    const FileState before = StateNow();
    FileResult result = step();
    TakeFileAsItIs(before);
    return result;
}

PortfolioModel::Hold::Hold(PortfolioModel& model) : m_model(model) {
    // Only the outermost hold notes the state. With two nested holds the count goes 0, 1, 2 and
    // back, and the comparison happens once, at 0.
    if (m_model.m_holds++ == 0)
        m_model.m_beforeHold = m_model.StateNow();
}

PortfolioModel::Hold::~Hold() {
    if (--m_model.m_holds == 0)
        m_model.TakeFileAsItIs(m_model.m_beforeHold);
}

FileResult PortfolioModel::OpenActiveDataFile(const QString& path) {
    return Changing([&] { return m_file.OpenActiveDataFile(path); });
}

FileResult PortfolioModel::Reopen() {
    return Changing([&] { return m_file.Reopen(); });
}

void PortfolioModel::Close() {
    const FileState before = StateNow();
    m_file.Close();
    TakeFileAsItIs(before);
}

bool PortfolioModel::IsOpen() const {
    return m_file.IsOpen();
}

QString PortfolioModel::Path() const {
    return m_file.Path();
}

bool PortfolioModel::ChangedOutside() const {
    return m_file.ChangedOutside();
}

bool PortfolioModel::HoldsUnconvertedRecords() const {
    return m_unconverted;
}

int PortfolioModel::CountRecords() const {
    return m_count;
}

int PortfolioModel::RecordCount() const {
    return HoldsUnconvertedRecords() ? 0 : CountRecords();
}

std::optional<InvestmentRecord> PortfolioModel::ReadRecord(int n) const {
    if (const auto kept = m_records.constFind(n); kept != m_records.cend())
        return *kept;
    std::optional<InvestmentRecord> record = m_file.ReadRecord(n);
    // A record that could not be read is tried again next time.
    if (record)
        m_records.insert(n, *record);
    return record;
}

RecordReader PortfolioModel::Reader() const {
    // Captures this, so the reader must not outlive the model. Its reads share the cache.
    return [this](int n) { return ReadRecord(n); };
}

FileResult PortfolioModel::WriteRecord(int n, const InvestmentRecord& record) {
    return Changing([&] { return m_file.WriteRecord(n, record); });
}

FileResult PortfolioModel::WriteRecords(const QList<std::pair<int, InvestmentRecord>>& records) {
    return Changing([&] { return m_file.WriteRecords(records); });
}

FileResult PortfolioModel::AppendRecord(const InvestmentRecord& record, int* newNumber) {
    return Changing([&] { return m_file.AppendRecord(record, newNumber); });
}

FileResult PortfolioModel::DeleteRecord(int n, const std::function<void(int, int)>& progress) {
    return Changing([&] { return m_file.DeleteRecord(n, progress); });
}

FileResult PortfolioModel::ReplaceRecordAndAppend(int n, const InvestmentRecord& replacement,
                                                  const InvestmentRecord& appended,
                                                  int* newNumber) {
    return Changing(
        [&] { return m_file.ReplaceRecordAndAppend(n, replacement, appended, newNumber); });
}

FileResult PortfolioModel::Change(const std::function<FileResult(InvestmentFile&)>& change) {
    // However many writes the routine makes, they end in one refresh and at most one notification.
    return Changing([&] { return change(m_file); });
}

SymbolDatabase& PortfolioModel::SymbolsOf(const QString& home) {
    const QString path = SymbolDatabasePath(home);
    // Asking for another home destroys the previous database object, so a reference obtained
    // earlier must not be used after that.
    if (!m_symbols || m_symbols->Path() != path)
        m_symbols = std::make_unique<SymbolDatabase>(path);
    return *m_symbols;
}

int PortfolioModel::SymbolCountOf(const QString& home) const {
    return CountSymbolsInFile(SymbolDatabasePath(home));
}
