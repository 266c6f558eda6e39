// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/file_result.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "reports/record_coverage.h"

class SymbolDatabase;

// The open portfolio: the active data file, its records and the symbol
// database of the home. It is the one reader and writer of both while the
// window runs, so every window sees the same records and the same count,
// and a change made anywhere reaches every window that shows records.
//
// The file is counted when it is opened or changed, and records are read
// from it once and kept; every change (a write,
// another file opened, the file read again after another program changed
// it) drops what was kept, advances Revision() and emits recordsChanged()
// once the new state is in place. A write that fails leaves the file as it
// was (InvestmentFile's saves), and what was kept is read anew all the
// same, so the records shown are always the file's.
class PortfolioModel : public QObject {
    Q_OBJECT

public:
    explicit PortfolioModel(QObject* parent = nullptr);
    ~PortfolioModel() override;

    // --- the active data file ---------------------------------------------
    // Opens path as the active data file (see InvestmentFile).
    FileResult OpenActiveDataFile(const QString& path);
    // Reads the file the path names again, after another program changed it.
    FileResult Reopen();
    void Close();
    bool IsOpen() const;
    QString Path() const;
    // Whether another program replaced or changed the file since it was read.
    bool ChangedOutside() const;
    // The file is not empty but holds no current records (an older format).
    bool HoldsUnconvertedRecords() const;

    // The records the program works with: 0 for a file of unconverted
    // records, so every command that needs records refuses it.
    int RecordCount() const;
    // Whole records the file holds, unconverted or not (the status line).
    int CountRecords() const;
    // Record n, 1..CountRecords(); nothing when it cannot be read.
    std::optional<InvestmentRecord> ReadRecord(int n) const;
    // ReadRecord for the record selections and graphs.
    RecordReader Reader() const;

    // How many changes of the records there have been; it only grows.
    quint64 Revision() const { return m_revision; }

    // --- changes of the records (see InvestmentFile for each) ------------
    FileResult WriteRecord(int n, const InvestmentRecord& record);
    FileResult WriteRecords(const QList<std::pair<int, InvestmentRecord>>& records);
    FileResult AppendRecord(const InvestmentRecord& record, int* newNumber = nullptr);
    FileResult DeleteRecord(int n, const std::function<void(int, int)>& progress = {});
    FileResult ReplaceRecordAndAppend(int n, const InvestmentRecord& replacement,
                                      const InvestmentRecord& appended, int* newNumber = nullptr);
    // Runs a routine of the core that changes the file itself (the sort, a
    // partial sale, prices copied in from the symbol database), then takes
    // the file as it is afterwards.
    FileResult Change(const std::function<FileResult(InvestmentFile&)>& change);

    // Holds the notification while a command works in steps (the file
    // closed while another is chosen, then opened): the views hear of the
    // change once, when the outermost hold ends, and not at all when the
    // same file, unchanged, is open again by then.
    class Hold {
    public:
        explicit Hold(PortfolioModel& model);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        PortfolioModel& m_model;
    };

    // --- the symbol database ------------------------------------------------
    // The database of the home: one object for the run, which a
    // current-pricing window opens while it is open and closes after.
    SymbolDatabase& SymbolsOf(const QString& home);
    // The symbols the home's database holds (created empty when missing).
    int SymbolCountOf(const QString& home) const;

    // The home's income (records/income_store.h) was changed: the views
    // that show it hear incomeChanged().
    void IncomeChanged() { emit incomeChanged(); }

signals:
    // The records changed: written, another file opened or closed, or read
    // again. Emitted after the new state is in place.
    void recordsChanged();
    void incomeChanged();

private:
    // Which file is open, as a change is judged by.
    struct FileState {
        bool open = false;
        QString path;
        PosixIo::FileIdentity identity;
        bool operator==(const FileState&) const = default;
    };
    FileState StateNow() const;
    // Drops what was kept, then notifies unless a hold is on or the file
    // is the one it was before.
    void TakeFileAsItIs(const FileState& before);
    template <typename Step> FileResult Changing(Step step);

    InvestmentFile m_file;
    quint64 m_revision = 0;
    int m_holds = 0;
    FileState m_beforeHold;
    int m_count = 0;
    bool m_unconverted = false;
    mutable QHash<int, InvestmentRecord> m_records;
    std::unique_ptr<SymbolDatabase> m_symbols;
};

// Runs a step that writes through the open file itself and reports the
// file's answer in its outcome's `file` (the record editor's stores), as a
// change of the model, so the views hear of what it wrote.
template <typename Store> auto StoreThroughPortfolio(PortfolioModel& portfolio, Store store) {
    decltype(store(std::declval<InvestmentFile&>())) outcome{};
    // The outcome carries the file's answer for the caller.
    static_cast<void>(portfolio.Change([&](InvestmentFile& file) {
        outcome = store(file);
        return outcome.file;
    }));
    return outcome;
}
