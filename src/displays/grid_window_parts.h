// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

#include "displays/grid_cells.h"

class Platform;
class ProgressPanel;
struct ProgramState;
struct RecordSelection;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class SpreadsheetGrid;

// What the two portfolio grid windows share: the grid filled from the core's
// contents, its "&Grid" and "&Color" menus with their ticks, the two colour
// schemes, Ctrl+C on selected cells, and Print Screen in black on white.
class PortfolioGrid : public QObject {
    Q_OBJECT
public:
    // alignments: column -> SpreadsheetGrid alignment for the columns that
    // are not right-aligned.
    PortfolioGrid(SpreadsheetGrid* grid, std::map<int, int> alignments, QObject* parent = nullptr);

    // The menus, with the captions of the window's own design.
    struct MenuCaptions {
        QString gridOff;
        QString blackOnWhite;
        QString coloursOnBlack;
        bool blackOnWhiteFirst = false;
    };
    void AddMenus(QMenuBar* bar, const MenuCaptions& captions);

    // Sizes the grid and writes every cell; colours follow the scheme.
    void Show(const GridContents& contents);

    // Where the user is in the grid: the current cell, the selected blocks
    // (model rows and columns) and how far it is scrolled. A window that
    // shows its records anew takes it before and puts it back after, so
    // the user stays where they were (as far as the new contents reach).
    struct Place {
        QPoint current{-1, -1};
        QList<QRect> selected;
        QPoint scrolled;
    };
    Place CurrentPlace() const;
    void Restore(const Place& place);
    const GridContents& Contents() const { return m_contents; }
    // The width the visible columns need.
    int WidthShown() const;

    void SetGridLines(int lines); // SpreadsheetGrid::GridLines
    void SetColoured(bool coloured);
    bool Coloured() const { return m_coloured; }

    // The selected block as tab-separated text with its headings, on the
    // clipboard.
    void CopySelection();

    // Reads the records a selection covers from the active file (at most the
    // last limit of its range), moving the progress panel as it goes.
    static std::vector<NumberedRecord> ReadRecords(ProgramState& state, Platform& platform,
                                                   ProgressPanel& panel,
                                                   const RecordSelection& selection, int limit = 0);
    // The window as wide as the visible columns need, as far as the screen
    // allows, centred.
    void FitWindowWidth(QWidget& window) const;

    // Print Screen: the printer check, then the window printed in black on
    // white, and the coloured scheme back when it was on.
    void PrintScreen(Platform& platform, QWidget& window);

private:
    void ApplyColours();
    void Tick();

    SpreadsheetGrid* m_grid;
    std::map<int, int> m_alignments;
    GridContents m_contents;
    bool m_coloured = true;
    int m_lines = 0;
    std::vector<std::pair<QAction*, int>> m_lineActions;
    QAction* m_blackOnWhite = nullptr;
    QAction* m_coloursOnBlack = nullptr;
};
