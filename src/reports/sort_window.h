#pragma once

#include <QDialog>

class Button3D;
class OptionButton;
class Platform;
class ProgressPanel;
class QAction;
class QMenuBar;
struct ProgramState;

// The sort window: reorders the records of the active data file by date,
// name or type (the last 200 of a larger file), fast or with the exchange
// monitor, shows the completion and the time taken, and closes on its own.
class SortDataForm : public QDialog {
    Q_OBJECT

public:
    SortDataForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~SortDataForm() override;

    // The window opens on any file; the main window refuses an empty one
    // and asks first about a file of more than 200 records.
    bool Load();

    // Whether the records were sorted and stored.
    bool Sorted() const { return m_sorted; }
    bool FastSort() const { return m_fastSort; }

public slots:
    // Esc and the close box cancel, except while the sort runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ChooseSpeed(bool fast);
    void DoSort();
    void ShowFill(int value);

    ProgramState& m_state;
    Platform& m_platform;
    bool m_fastSort = true;
    bool m_sorting = false;
    bool m_sorted = false;

    ProgressPanel* m_fileStatus = nullptr;
    OptionButton* m_sDate = nullptr;
    OptionButton* m_sName = nullptr;
    OptionButton* m_sType = nullptr;
    Button3D* m_doSort = nullptr;
    Button3D* m_canIt = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_srtFast = nullptr;
    QAction* m_srtSlow = nullptr;
};
