// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

#include "app/window_outcome.h"
#include "displays/current_summary_window.h"
#include "records/record_list_figures.h"
#include "reports/graph_figures.h"
#include "reports/report_pages.h"

class CaptionPanel;
class YearAnalysisWindow;
class RecordSelectionWindow;
class NotepadWindow;
class GraphWindow;
class PictureControl;
class Platform;
class QAction;
class QLineEdit;
class QMenu;
struct ProgramState;
struct RecordSelection;

// The main window: the program's hub. Its face shows the logo, the title,
// the previous start or the time of day, and the active data file; its menu
// bar reaches every command. Each command runs its guards (records in the
// file, printer, symbols) before it opens its window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Places the window for when it is restored from maximised, notes the
    // start time and opens the active data file with its messages.
    bool Load();

    // The background, a Windows colour 0x00BBGGRR.
    void SetBackgroundColour(quint32 windowsColour);

    // Refreshes the clock line (see ClockLineDue).
    void UpdateClockText();

    // The data-file commands of the Utilities menu; offered is a file to
    // take as Select File's first answer (see SelectActiveDataFile).
    void SelectDataFile(const QString& offered = QString());
    void CopyDataFile();
    void DeleteDataFile();

signals:
    // The user left the program (the farewell's exit, or "E&XIT Windows").
    void programEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A modeless window of which one is open at a time: the command brings
    // back the one open, or closes it and opens a new one.
    enum class OneAtATime { BringBack, Replace };

    void BuildControls();
    void BuildMenus();
    void BuildOpeners();
    void PlaceFace();
    void ShowStatusLine(const QString& line);
    void RecountAfterChange();

    // Runs the menu command of that object name: its guards (the table of
    // app/menu_commands.h), then what it opens.
    void RunCommand(const QString& name);
    bool PassesGuards(unsigned guards);
    static GraphKind GraphOfCommand(const QString& name);

    // The steps every command shares: a modal window created, loaded (by
    // load, which may set it up first; without one, its Load()) and shown; a
    // modeless one of which one is open at a time.
    template <typename Window> void OpenModal(const std::function<bool(Window&)>& load = {});
    template <typename Window, typename Held>
    void OpenModeless(QPointer<Held>& open, OneAtATime rule,
                      const std::function<bool(Window&)>& load);

    // Opens the record the purpose asks for: directly for a file of one
    // record, else through the record list.
    void ChooseRecord(RecordListPurpose purpose);
    // list: the record list the record was chosen in, if any.
    WindowOutcome OpenChosenRecord(int n, RecordListPurpose purpose, QWidget* list = nullptr);
    void OpenIndexSelection();
    void OpenAnalysis();
    void OpenGraphSelection(GraphKind kind);
    // Shows the graph of that kind over the selection (one graph window,
    // built again for each choice).
    void OpenGraph(GraphKind kind, const RecordSelection& selection);
    // The print window for the report asked for, over the selection given
    // (the single-investment report: record singleRecord).
    void OpenPrintStatus(ReportKind report, const RecordSelection& selection, int singleRecord = 0,
                         QWidget* opener = nullptr);
    // The print record selection for the index or detail report.
    void OpenPrintSelection(ReportKind report);
    void OpenPrintAnalysis();
    void OpenSummary(SummarySales sales);
    void OpenCalculator();
    void OpenNotepad();
    void OpenReleaseNotes();
    void OpenAbout();

    // Guards: true when the command may go on; otherwise the message has
    // been shown.
    bool HasRecords();
    bool HasTwoRecords();
    bool PrinterReady();
    bool SymbolsDefined();

    void Quit();
    void ExitWindows();
    void DataFileClicked();
    void EndProgram();
    // When another program replaced or changed the active file since it was
    // read (checked as the window is activated): says so and reads it
    // again; the open views show it anew as the portfolio model tells them.
    void ReadAgainIfChanged();

    ProgramState& m_state;
    Platform& m_platform;
    bool m_ending = false;
    bool m_checkingDataFile = false;

    PictureControl* m_picture1 = nullptr;
    CaptionPanel* m_titleBlock = nullptr;
    QLineEdit* m_showTime = nullptr;
    CaptionPanel* m_dataFile = nullptr;
    QPointer<NotepadWindow> m_notepad;
    // The grids and their selection windows: one of each at a time.
    QPointer<RecordSelectionWindow> m_recordSelection;
    QPointer<YearAnalysisWindow> m_analysis;
    QPointer<CurrentSummaryWindow> m_summary;
    QPointer<GraphWindow> m_graph;
    QPointer<RecordSelectionWindow> m_graphSelection;
    // The print record selection: one at a time.
    QPointer<RecordSelectionWindow> m_printSelection;
    // What each menu command opens once its guards passed, by object name.
    QHash<QString, std::function<void()>> m_openers;
};
