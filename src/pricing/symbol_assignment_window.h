// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "pricing/symbol_assignment_walk.h"
#include "pricing/symbol_database.h"
#include "records/investment_record.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QListWidget;
struct ProgramState;

// Define Symbols for Current Investments: walks the open investments of the
// active data file one at a time and gives each a symbol, typed or picked
// from the defined ones; scans the file, removes symbols and empties the
// database. The database is open while the window is, and is sorted when
// the window is left.
class SymbolAssignmentWindow : public QDialog {
    Q_OBJECT

public:
    SymbolAssignmentWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~SymbolAssignmentWindow() override;

    // Opens the database and shows the first open investment. False when the
    // database cannot be opened (the message has been shown).
    bool Load();

    // Leaving by Main Menu, Esc or the close button sorts the database.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LoadSteps();
    void FillSymbolList();
    bool FindFirstOpen();
    // The records of the active data file the walk goes through.
    InvestmentRecords Records() const;
    // Shows the investment and makes it the current one.
    void ShowInvestment(const OpenInvestment& investment);
    // Shows a record as the current investment.
    void ShowRecord(const InvestmentRecord& record);
    void ShowSymbolCount();
    QString EnteredSymbol() const;
    void ListSymbol();
    bool StoreRecordSymbol(const QString& symbol);
    void StoreSymbol();
    void AssignSymbol();
    void Report(const FileResult& result);
    // After a write refused because another program changed the data file:
    // says so, reads it again and starts over at its first open investment.
    // The walks stop once that happened (FileReadAgain, which forgets it).
    bool ReadAgainAfterRefusal(const FileResult& result);
    bool FileReadAgain();

    void NextItem();
    void PreviousOne();
    void ScanFile();
    void ScanAdd();
    void SelectSymbol();
    void StoreSelectedSymbol();
    void DeleteSymbol();
    void Initialize();
    void CanIt();

    ProgramState& m_state;
    Platform& m_platform;
    SymbolDatabase& m_database;
    int m_currentInvestment = 0; // 0: no investment shown
    int m_symbolCount = 0;
    bool m_showInstructions = true;
    bool m_leaving = false;
    bool m_fileReadAgain = false;
    QString m_shownSymbol; // the symbol of the shown investment, as stored

    MaskedEntryField* m_symbol = nullptr;
    QListWidget* m_symbolList = nullptr;
    Button3D* m_scanFile = nullptr;
    Button3D* m_nextItem = nullptr;
    Button3D* m_previousOne = nullptr;
    Button3D* m_selectSymbol = nullptr;
    Button3D* m_deleteSymbol = nullptr;
    Button3D* m_scanAdd = nullptr;
    Button3D* m_initialize = nullptr;
    Button3D* m_canIt = nullptr;
};
