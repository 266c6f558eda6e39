#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

class CaptionPanel;
class DCForm;
class DispAnalysis;
class RecSelectForm;
class NotepadForm;
class GraphForm;
struct RecordSelection;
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
class TYMainForm : public QMainWindow {
    Q_OBJECT

public:
    TYMainForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~TYMainForm() override;

    // Places the window for when it is restored from maximised, notes the
    // start time and opens the active data file with its messages.
    bool Load();

    // The background, a Windows colour 0x00BBGGRR.
    void SetBackgroundColour(quint32 windowsColour);

    // Refreshes the clock line (see ClockLineDue).
    void UpdateClockText();

    // The data-file commands of the Utilities menu.
    void SelectDataFile();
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
    void BuildControls();
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const char* name, const QString& caption, int key,
                      void (TYMainForm::*handler)());
    QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption);
    void PlaceFace();
    void ShowStatusLine(const QString& line);
    void RecountAfterChange();
    // Opens the record DisplayMode and WindowChoice ask for: directly for a
    // file of one record, else through the record list.
    void ChooseRecord();
    // list: the record list the record was chosen in, if any.
    void OpenChosenRecord(int n, QWidget* list = nullptr);
    void OpenSetDateForm();
    // The print window for the report DisplayMode names, over the selection
    // given (the single-investment report: record singleRecord).
    void OpenPrintStatus(const RecordSelection& selection, int singleRecord = 0,
                         QWidget* opener = nullptr);
    // The print record selection for the report kind in DisplayMode.
    void OpenPrintSelection();

    // Guards: true when the command may go on; otherwise the message has
    // been shown.
    bool HasRecords();
    bool HasTwoRecords();
    bool PrinterReady();
    bool SymbolsDefined();

    // Menu commands.
    void DisplayIndex();
    void DisplaySingle();
    void AnalyzeMenu();
    void AddData();
    void EditItem();
    void GraphProfit();
    void GraphPercent();
    void GraphCurrent();
    void GraphFees();
    void GraphSummary();
    void PrintIndex();
    void PrintAnalyze();
    void PrintSingle();
    void PrintSingleDetail();
    void CurrentUpdate();
    void CurrentDefine();
    void CurSumWithYTD();
    void CurSumWithoutYTD();
    void CurrentImport();
    void FNSort();
    void LCalculator();
    void InvestTable();
    void UtilityCalendar();
    void Notepad();
    void UtilityTime();
    void UtilityDate();
    void UtilitySystem();
    void UtilityDriveFormat();
    void GRDEMO();
    void ViewDocs();
    void ColorMainScreen();
    void Quit();
    void ExitWindows();
    void HelpContents();
    void HelpOnHelp();
    void About();
    void DataFileClicked();

    void GraphSelection(const QString& mode);
    // Shows the graph DisplayMode names, over the selection when one is given.
    void OpenGraph(const RecordSelection* selection);
    void OpenSummary();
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
    QPointer<NotepadForm> m_notepad;
    // The grids and their selection windows: one of each at a time.
    QPointer<RecSelectForm> m_recordSelection;
    QPointer<DispAnalysis> m_analysis;
    QPointer<DCForm> m_summary;
    QPointer<GraphForm> m_graph;
    QPointer<RecSelectForm> m_graphSelection;
    // The print record selection: one at a time.
    QPointer<RecSelectForm> m_printSelection;
};
