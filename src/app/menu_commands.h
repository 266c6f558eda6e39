// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The main window's menus as one table: every submenu, separator and command
// in the order the menu bar shows them, with each command's key, the guards
// it runs before it opens anything, and what it opens. The main window builds
// its menus from it; docs/developing.md lists the same rows, checked by a
// test.

// The checks a command runs first, in this order; a failed one has shown its
// message and the command ends there.
namespace MenuGuards {
inline constexpr unsigned None = 0;
inline constexpr unsigned Records = 1;    // the active file holds a usable record
inline constexpr unsigned TwoRecords = 2; // ... at least two (the graphs)
inline constexpr unsigned Printer = 4;    // the printer is ready, or the user prints anyway
inline constexpr unsigned Symbols = 8;    // a symbol is defined; else the definition opens
} // namespace MenuGuards

enum class MenuItemKind { Menu, Command, Separator };

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    QString name;    // the object name of the action (and of a submenu)
    QString parent;  // the object name of the menu holding it; empty: the menu bar
    QString caption; // with its "&" mnemonic
    int key = 0;     // a Qt key with its modifiers; 0: none
    unsigned guards = MenuGuards::None;
    QString opens; // the windows it opens, as the developer guide names them
};

const QList<MenuItem>& MainMenuItems();
// Only the commands, in menu order.
QList<MenuItem> MainMenuCommands();
// The command of that object name; nullptr for none.
const MenuItem* MainMenuCommand(const QString& name);

// "Shift+F6", "Ctrl+Shift+F12": a key as the menus show it; empty for 0.
QString MenuKeyText(int key);
// "records, printer": the guards as the developer guide lists them; "none".
QString MenuGuardsText(unsigned guards);
// The menu path of an item as the guide names it: the captions of the menus
// holding it without their mnemonics ("Current, Summary Current
// Investments"); "menu bar" for a command of the menu bar itself.
QString MenuPathText(const MenuItem& item);
// A caption without its mnemonic ("&&" stays one "&").
QString WithoutMnemonic(const QString& caption);
