// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "app/settings_file.h"
#include "core/long_task.h"
#include "platform/platform.h"
#include "reports/print_status_figures.h"

class Button3D;
class QCheckBox;
class Gauge;
class MaskedEntryField;
class Platform;
class QAction;
class QGroupBox;
class QLabel;
class QMenuBar;
class TaskRunner;
struct ProgramState;

// A report's pages as the printer takes them: the lines with their fonts,
// body, title, and the detail page header's (the body face at the index
// listing's body size, indexBodySize). With a fallbackFace, a font not
// chosen yet ("None") prints in that face instead, so a report printed
// without the window keeps its columns.
TextPages ReportTextPages(const ReportDocument& document, const SettingsRecord& settings,
                          int indexBodySize, const QString& documentName,
                          const QString& fallbackFace = {});

// The print window: shows and edits the printer settings of the report it
// is loaded for (fonts, sizes, lines per page or body tab, title
// column, spacing), lets the user choose the printer, prints the report
// while it shows each record, shows the completion for a moment and closes.
//
//   PrintStatus window(state, platform, this);
//   window.SetSelection(selection);   // what the selection window chose
//   if (window.Load(ReportKind::Listing))
//       platform.ShowModal(window);
class PrintStatusWindow : public QDialog {
    Q_OBJECT

public:
    PrintStatusWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~PrintStatusWindow() override;

    // The records the report covers, as the window that opened this one
    // chose them; without a call, the last selection made (ProgramState).
    void SetSelection(const RecordSelection& selection);
    // The investment of the single-investment report.
    void SetSingleRecord(int record);

    // The report asked for; with the selection's kind it names the listing
    // (an analysis' selection, an analysis listing).
    bool Load(ReportKind report);

    // Whether the report was printed.
    bool Printed() const { return m_printed; }

public slots:
    // Esc and the close box act as Cancel, except while printing.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowSettings();
    void ShowFontLabel(QLabel* label, const QString& name, bool bold, bool italic);
    void StoreLinesEntry();
    void StoreTitleColumnEntry();
    void ChooseSpacing(bool doubleSpacing);
    void ChooseFont(FontTarget target);
    void SelectPrinter();
    void RestoreDefaults();
    void Cancel();
    void PrintIt();
    FileResult PrintReport(LongTask& task);
    void ShowStatus(const RecordStatus& status);
    bool SaveSettings();
    void StopRun();
    void ShowOpenerAgain();

    ProgramState& m_state;
    Platform& m_platform;
    ReportType m_type;
    QString m_reportMode;
    RecordSelection m_selection;
    int m_singleRecord = 0;
    // The settings record the report uses, as the window shows it.
    SettingsRecord m_settings;
    QString m_activeFile;
    int m_indexBodySize = 8;
    bool m_runStopped = false;
    bool m_printed = false;
    bool m_settingsWarned = false;
    QWidget* m_hiddenOpener = nullptr;

    TaskRunner* m_runner = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_mSpace1 = nullptr;
    QAction* m_mSpace2 = nullptr;
    Gauge* m_gauge = nullptr;
    QGroupBox* m_frame = nullptr;
    QLabel* m_recInfo = nullptr;
    QLabel* m_sName = nullptr;
    QLabel* m_bDates = nullptr;
    QLabel* m_sDates = nullptr;
    QLabel* m_titleFontName = nullptr;
    QLabel* m_bodyFontName = nullptr;
    QLabel* m_titleFontSize = nullptr;
    QLabel* m_bodyFontSize = nullptr;
    QLabel* m_numLinesCaption = nullptr;
    MaskedEntryField* m_tabTitle = nullptr;
    MaskedEntryField* m_linesPP = nullptr;
    // Off unless the user asks: the designed reports have no income lines.
    QCheckBox* m_printIncome = nullptr;
    Button3D* m_canit = nullptr;
    Button3D* m_printItCmd = nullptr;
};
