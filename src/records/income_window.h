// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "records/income_window_figures.h"

class Button3D;
class MaskedEntryField;
class Platform;
class ProgramDatabase;
class QComboBox;
class QListWidget;
struct ProgramState;

// Income Received: the securities of the data file (and those only income
// names), the income entries of the one chosen, and the fields of one entry
// to add, change or delete. Every save and delete is one transaction of the
// program's database.
class IncomeWindow : public QDialog {
    Q_OBJECT

public:
    IncomeWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~IncomeWindow() override;

    // Opens the database and lists the securities. False when the database
    // cannot be opened (the message has been shown).
    bool Load();

    // The entries as the database holds them, for the opener and tests.
    const std::vector<IncomeEntry>& Entries() const { return m_entries; }

private:
    void BuildControls();
    bool ReadEntries();
    void ShowSecurities(const QString& chosen);
    void ShowEntries(qint64 chosenId);
    void ShowEntry(const IncomeEntry* entry);
    void DateLeft();
    // The date field read as the entry fields read a date (today for an
    // empty one); false when it is no date (the message has been shown).
    bool NormaliseDate(const QString& entryValue);
    void NewEntry();
    void SaveEntry();
    void DeleteEntry();
    const IncomeSecurity* ChosenSecurity() const;

    ProgramState& m_state;
    Platform& m_platform;
    std::unique_ptr<ProgramDatabase> m_database;
    std::vector<NumberedRecord> m_records;
    std::vector<IncomeEntry> m_entries;
    std::vector<IncomeSecurity> m_securities;
    std::vector<IncomeEntry> m_shown; // the chosen security's entries, as listed
    qint64 m_editing = 0;             // the entry in the fields; 0: a new one
    QString m_dateOnEntry;

    QListWidget* m_securityList = nullptr;
    QListWidget* m_entryList = nullptr;
    MaskedEntryField* m_date = nullptr;
    QComboBox* m_kind = nullptr;
    MaskedEntryField* m_amount = nullptr;
    MaskedEntryField* m_tax = nullptr;
    MaskedEntryField* m_note = nullptr;
    Button3D* m_new = nullptr;
    Button3D* m_save = nullptr;
    Button3D* m_delete = nullptr;
    Button3D* m_close = nullptr;
};
