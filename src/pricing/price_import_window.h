// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include "core/long_task.h"
#include "pricing/symbol_database.h"

class Button3D;
class Platform;
class QAction;
class QLabel;
class QListWidget;
class TaskRunner;
struct ProgramState;
struct QuoteFileReading;

// Import Current Prices From External File: reads the quote file remembered
// in settings record 2 (or another the user chooses), updates the matching
// symbols and copies the whole database into the investments, reporting each
// line as it goes; Slow pauses after each report so the user can follow it.
class PriceImportWindow : public QDialog {
    Q_OBJECT

public:
    PriceImportWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~PriceImportWindow() override;

    // Reads the remembered quote file's name and opens the database. False
    // when the database cannot be opened (the message has been shown).
    bool Load();

    // Runs an import of the chosen file.
    void GOImport();

    // Leaving closes the database; not while an import runs.
    void reject() override;

private:
    void BuildControls();
    void ChooseImportFile();
    void ViewImportFile();
    void ShowStatus(int line, const QString& text, bool warning = false);
    void Pause(int ticks);
    void ShowLines();
    FileResult ImportLines(LongTask& task, const QuoteFileReading& reading);
    void UpdateInvestments(const SymbolTable& table, const QuoteFileReading& reading,
                           int symbolsFound, int symbolsMatched);
    void EnableButtons(bool enabled);

    ProgramState& m_state;
    Platform& m_platform;
    SymbolDatabase& m_database;
    QString m_importFileName;

    TaskRunner* m_runner = nullptr;
    Button3D* m_importFile = nullptr;
    Button3D* m_goImport = nullptr;
    Button3D* m_viewFile = nullptr;
    Button3D* m_exit = nullptr;
    QListWidget* m_symbols = nullptr;         // ISym(0)
    QListWidget* m_prices = nullptr;          // ISym(1)
    QListWidget* m_updated = nullptr;         // CPSym(0)
    QListWidget* m_investments = nullptr;     // ADFSym(0)
    QLabel* m_status[2] = {nullptr, nullptr}; // ImportMSG(0), ImportMSG(1)
    QAction* m_fast = nullptr;
    QAction* m_slow = nullptr;
    QDateTime m_lastPainted; // when ShowLines last painted
};
