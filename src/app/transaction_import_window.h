// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "app/transaction_import.h"

class Button3D;
class Platform;
class QLabel;
class QListWidget;
struct ProgramState;

// Utilities, Data File, Import Transactions: asks for a transactions CSV or
// an OFX statement, lists every record the import would add to the active
// data file and every line it leaves out with the reason, and appends the
// records in one save when the user says Import.
class TransactionImportWindow : public QDialog {
    Q_OBJECT

public:
    TransactionImportWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~TransactionImportWindow() override;

    // Asks for the file and plans its import; false when the file dialog
    // was cancelled, the file could not be read or the data file is of an
    // older format (its message shown).
    bool Load();
    // Whether records were added.
    bool Imported() const { return m_imported; }
    const ImportPlan& Plan() const { return m_plan; }

private:
    void Import();

    ProgramState& m_state;
    Platform& m_platform;
    ImportPlan m_plan;
    bool m_imported = false;

    QLabel* m_fileName = nullptr;
    QListWidget* m_lines = nullptr;
    QLabel* m_summary = nullptr;
    Button3D* m_import = nullptr;
    Button3D* m_cancel = nullptr;
};
