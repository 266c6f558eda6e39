// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

#include "reports/graph_figures.h"
#include "widgets/chart_model.h"

class ChartView;
class Platform;
class QAction;
class QMenu;
class QMenuBar;
struct ProgramState;

// The graph window: one of the five graphs over the screen, with menus for
// its type, colours and fill patterns, printing, the clipboard, the graph
// file and the notepad. It is built when it opens and again for each new
// selection, never merely because it became active again, so the choices
// made in its menus last while it stays open.
class GraphWindow : public QDialog {
    Q_OBJECT

public:
    GraphWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~GraphWindow() override;

    // Builds the graph of the kind asked for over the records of the
    // selection (the current investments: of the whole file). False when no
    // record qualified: the message has been shown and the window stays
    // hidden. Call again for a new selection.
    bool Load(GraphKind kind, const RecordSelection& selection);
    GraphKind Kind() const { return m_data.kind; }

    // The notepad entry opens the notepad through this (the main window's
    // one notepad); without it the entry does nothing.
    void SetNotepadOpener(std::function<void()> opener) { m_openNotepad = std::move(opener); }

    const ChartModel& Model() const;
    const GraphData& Data() const { return m_data; }

    // --- menu handlers ---------------------------------------------------
    void SetType(ChartType type, BarCluster cluster = BarCluster::Horizontal);
    void SetLineStatistics(const LineStatistics& statistics);
    void SetAreaStyle(AreaStyle style);
    void SetColours(const QString& entryName);
    void SetMonochrome();
    void SetSolidFills();
    void SetPatterns();
    void PrintGraph(bool colour);
    void CopyToClipboard();
    void SaveToFile();
    void OpenNotepad();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Fills the screen less its margin, frame and all; tries is how many
    // more times to wait for the window manager's frame.
    void FillScreen(int tries);

private:
    void BuildMenus(QMenuBar* menuBar);
    QAction* Entry(QMenu* menu, const char* name, const QString& caption,
                   const std::function<void()>& handler);
    void Present();
    // The records changed: the graph is built anew from them with the
    // presentation chosen in the menus; it closes when none is left to draw.
    void ShowAgain();
    void Redraw(const ChartModel& model);
    // The chart as it prints or is saved: the picture of the window's graph.
    QSize PictureSize() const;

    ProgramState& m_state;
    Platform& m_platform;
    GraphData m_data;
    // The graph this window shows, as it was asked for when it was built.
    GraphKind m_kind = GraphKind::None;
    // The selection this graph covers, copied when it was built.
    RecordSelection m_selection;
    ChartView* m_graph1 = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QHash<QString, QAction*> m_entries;
    QMenu* m_areaMenu = nullptr;
    std::function<void()> m_openNotepad;
};
