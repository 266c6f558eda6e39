// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_commands.h"

#include <QStringList>
#include <Qt>

namespace {

using G = unsigned;
// Short names that keep the table rows below to a line or two. Each is a single bit, so a row
// combines them with "|": R | P is 1 | 4 = 5. Two does not include R; the graph rows carry Two
// alone.
constexpr G R = MenuGuards::Records;
constexpr G Two = MenuGuards::TwoRecords;
constexpr G P = MenuGuards::Printer;
constexpr G S = MenuGuards::Symbols;
// Held as int so that "Shift | Qt::Key_F1" is plain integer arithmetic and fits MenuItem::key.
// Between Qt's own enums the operator gives a QKeyCombination in Qt 6.
constexpr int Shift = Qt::SHIFT;
constexpr int Ctrl = Qt::CTRL;

// A submenu row. Key, guards and opens keep their defaults, since a menu runs nothing itself. An
// empty parent puts it on the menu bar.
MenuItem Menu(const char* name, const char* parent, const char* caption) {
    MenuItem item;
    item.kind = MenuItemKind::Menu;
    item.name = QLatin1String(name);
    item.parent = QLatin1String(parent);
    item.caption = QString::fromLatin1(caption);
    return item;
}

// A separator row: without caption or key, but named and given a parent like the others, because
// the parent decides which menu it stands in.
MenuItem Dash(const char* name, const char* parent) {
    MenuItem item;
    item.kind = MenuItemKind::Separator;
    item.name = QLatin1String(name);
    item.parent = QLatin1String(parent);
    return item;
}

// A row that runs something. The braces fill MenuItem by position, so this order must follow the
// order of its fields; name, parent and caption are all strings, and swapping two of them would
// still compile.
MenuItem Command(const char* name, const char* parent, const char* caption, int key, G guards,
                 const char* opens) {
    return {MenuItemKind::Command,
            QLatin1String(name),
            QLatin1String(parent),
            QString::fromLatin1(caption),
            key,
            guards,
            QString::fromUtf8(opens)};
}

// Builds the rows in menu order. The parent, not the position, ties a row to its menu:
// CurrentImport belongs to CurrentMenu although the rows of the CurrentSummary submenu stand
// before it. A new row needs a name no other row has, since the lookups below go by name, and a
// key not yet taken; 0 may repeat, as it means no key. Every submenu is listed before the rows it
// holds.
QList<MenuItem> BuildItems() {
    return {
        Menu("DisplayMenu", "", "&Display "),
        Command("DisplayIndex", "DisplayMenu", "&Index of Investments", Qt::Key_F2, R,
                "`RecSelectForm` (modeless, one at a time), then `DIForm`"),
        Command("DisplaySingle", "DisplayMenu", "Investment &Details", Qt::Key_F3, R,
                "`SelectRecord`, then `DRForm` (one record: `DRForm` at once)"),
        Command("AnalyzeMenu", "DisplayMenu", "&Analyze Invest/Profit/Current", Qt::Key_F4, R,
                "`DispAnalysis` (modeless, one at a time), then `DIForm`"),
        // Commands on the menu bar itself: choosing the title runs them.
        Command("AddData", "", "&Add Data", Qt::Key_F5, 0, "`ARForm`"),
        Command("EditItem", "", "&Edit Data", Qt::Key_F6, R,
                "`SelectRecord`, then `ERForm` (one record: `ERForm` at once); from `ERForm`: "
                "`StatusForm`, `PShares`, `SSPLIT`"),
        Menu("GraphMenu", "", "&Graphs"),
        Command("GraphProfit", "GraphMenu", "&Profit in $", Shift | Qt::Key_F1, Two,
                "`GRRecSelectForm`, then `GraphForm`"),
        Command("GraphPercent", "GraphMenu", "P&ercent Profit", Shift | Qt::Key_F2, Two,
                "`GRRecSelectForm`, then `GraphForm`"),
        Command("GraphCurrent", "GraphMenu", "&Current Investments", Shift | Qt::Key_F3, Two,
                "`GraphForm`"),
        // "&&" shows the ampersand itself; a single one would mark the blank.
        Command("GraphFees", "GraphMenu", "&Fees Paid (Buy && Sell)", Shift | Qt::Key_F4, Two,
                "`GRRecSelectForm`, then `GraphForm`"),
        Command("GraphSummary", "GraphMenu", "&Summary (Cummulative)", Shift | Qt::Key_F5, Two,
                "`GRRecSelectForm`, then `GraphForm`"),
        Menu("PrintMenu", "", "&Print Rpts"),
        Command("PrintIndex", "PrintMenu", "&Index Of Investments", Ctrl | Qt::Key_F2, R | P,
                "`PTRecSelectForm` (modeless, one at a time), then `PrintStatus`"),
        Command("PrintAnalyze", "PrintMenu", "&Analyze History/Profit/Current", Ctrl | Qt::Key_F3,
                R | P, "`PTAnalysis`, then `PrintStatus`"),
        Command("PrintSingle", "PrintMenu", "Investment &Details", Ctrl | Qt::Key_F4, R | P,
                "`PTRecSelectForm` (modeless, one at a time), then `PrintStatus`"),
        Command("PrintSingleDetail", "PrintMenu", "&Single Investment Details", Ctrl | Qt::Key_F5,
                R | P, "`SelectRecord`, then `PrintStatus` (one record: `PrintStatus` at once)"),
        Command("PrintGains", "PrintMenu", "&Realised Gains for a Tax Year", Ctrl | Qt::Key_F6, R,
                "`GainsForm`, then `PrintStatus`"),
        Menu("CurrentMenu", "", "&Current"),
        Command("CurrentUpdate", "CurrentMenu", "&Update Current Price Data", Shift | Qt::Key_F6,
                R | S, "`CPSelectRecord`"),
        Command("CurrentDefine", "CurrentMenu", "&Define Investment Symbols", Shift | Qt::Key_F7, R,
                "`CPDefSym`"),
        Menu("CurrentSummary", "CurrentMenu", "&Summary Current Investments"),
        Command("CurSumWithYTD", "CurrentSummary", "With &YTD Sales", Shift | Qt::Key_F8, R,
                "`DCForm` (modeless; a new one closes the last)"),
        Command("CurSumWithoutYTD", "CurrentSummary", "&Current Only", Shift | Qt::Key_F9, R,
                "`DCForm` (modeless; a new one closes the last)"),
        Command("CurrentImport", "CurrentMenu", "&Import Prices (External File)",
                Shift | Qt::Key_F12, R | S, "`CPImport` (the quote file in `FileView`)"),
        Command("CurrentOnline", "CurrentMenu", "Update Prices &Online", Shift | Qt::Key_F11, R | S,
                "`CPFetch`"),
        Command("CurrentIncome", "CurrentMenu", "Income &Received", Ctrl | Qt::Key_F7, 0,
                "`IncomeForm`"),
        Menu("UtilityMenu", "", "&Utilities"),
        Menu("UtilityFile", "UtilityMenu", "Data &File "),
        Command("UFNewFile", "UtilityFile", "&Select File", Qt::Key_F7, 0,
                "the file dialog; `FConvertForm` for a file of an older format"),
        Command("UFDelete", "UtilityFile", "&Delete File", Ctrl | Qt::Key_D, 0, "the file dialog"),
        Command("UFCopyFile", "UtilityFile", "&Copy File", Ctrl | Qt::Key_C, 0, "the file dialogs"),
        Command("FNSort", "UtilityFile", "S&ort Active File", Ctrl | Qt::Key_S, R,
                "`SortDataForm`"),
        Command("UFImport", "UtilityFile", "&Import Transactions", 0, 0,
                "the file dialog, then `TImportForm`"),
        Dash("Dash1", "UtilityMenu"),
        Command("LCalculator", "UtilityMenu", "&Calculator", Ctrl | Qt::Key_L, 0,
                "`PopCalc`, `PopTape` (both modeless, one calculator at a time)"),
        Command("InvestTable", "UtilityMenu", "Personal &Banker", Ctrl | Qt::Key_I, 0,
                "`InvestCalc`"),
        Command("UtilityCalendar", "UtilityMenu", "Ca&lendar (Monthly)", Ctrl | Qt::Key_A, 0,
                "`Calendar`"),
        Command("Notepad", "UtilityMenu", "Investment &Notepad", Ctrl | Qt::Key_N, 0,
                "`NotepadForm` (modeless, one at a time)"),
        Dash("Dash2", "UtilityMenu"),
        Menu("UtilityOther", "UtilityMenu", "Other &Utilities"),
        Command("UtilityTime", "UtilityOther", "System &Time (Set)", Ctrl | Qt::Key_M, 0,
                "`SetDateForm` (the time)"),
        Command("UtilityDate", "UtilityOther", "System &Date (Set)", Ctrl | Qt::Key_T, 0,
                "`SetDateForm` (the date)"),
        Command("UtilitySystem", "UtilityOther", "Hardware / Drive &Status", Ctrl | Qt::Key_H, 0,
                "`Equipment`"),
        Command("UtilityDriveFormat", "UtilityOther", "&Format Floppy Disk", Ctrl | Qt::Key_F, 0,
                "`FormatForm`"),
        Command("GRDEMO", "UtilityOther", "&Graphic Demo", Ctrl | Qt::Key_G, 0, "`GraphicDemo`"),
        Command("ViewDocs", "UtilityOther", "&View Release Notes", Ctrl | Qt::Key_F1, 0,
                "`FileView` (modeless)"),
        Command("ColorMainScreen", "UtilityOther", "Main Screen &Color", Shift | Ctrl | Qt::Key_F12,
                0, "`SetScreenColor`"),
        Menu("QUITKey", "", "&Quit"),
        Command("QUIT", "QUITKey", "&Quit", Ctrl | Qt::Key_Q, 0, "`ExitForm`"),
        Command("EXITWin", "QUITKey", "E&XIT Windows", Ctrl | Qt::Key_X, 0, "a question only"),
        Menu("HelpKey", "", "&Help"),
        Command("HelpF1", "HelpKey", "&Help On Tallyport", Qt::Key_F1, 0, "the help viewer"),
        Command("HelponHelp", "HelpKey", "Help &On Help", 0, 0, "the help viewer"),
        Dash("Dash4", "HelpKey"),
        Command("UtilityAbout", "HelpKey", "A&bout", Shift | Ctrl | Qt::Key_F1, 0, "`WelcomeBox`"),
    };
}

} // namespace

// The table is built on the first call and then kept, unchanged, until the program ends.
// References and pointers into it therefore stay valid, which MainMenuCommand relies on.
const QList<MenuItem>& MainMenuItems() {
    static const QList<MenuItem> items = BuildItems();
    return items;
}

// Gives a new list of copies at each call, so a caller may change it without touching the table.
QList<MenuItem> MainMenuCommands() {
    QList<MenuItem> commands;
    for (const MenuItem& item : MainMenuItems())
        if (item.kind == MenuItemKind::Command)
            commands << item;
    return commands;
}

// The kind is tested as well as the name: "CurrentSummary" is a submenu and gives nullptr. The
// comparison is case-sensitive and the first match wins. The pointer leads into the shared table,
// so the caller must not delete it.
const MenuItem* MainMenuCommand(const QString& name) {
    for (const MenuItem& item : MainMenuItems())
        if (item.kind == MenuItemKind::Command && item.name == name)
            return &item;
    return nullptr;
}

QString MenuKeyText(int key) {
    if (key == 0)
        return QString();
    // Ctrl is written before Shift, whatever order the row combined them in. These are the two
    // modifiers the table uses; another one would be left out of the text.
    QString text;
    if (key & Qt::CTRL)
        text += QStringLiteral("Ctrl+");
    if (key & Qt::SHIFT)
        text += QStringLiteral("Shift+");
    // Clears the modifier bits and leaves the key's own code, which the range test and the
    // character below need.
    const int bare = key & ~int(Qt::KeyboardModifierMask);
    // Qt numbers the function keys consecutively, so the distance from F1 gives the number: for
    // F12 it is 11, plus 1. Their codes lie outside the range of a QChar, so they must be dealt
    // with before the last line.
    if (bare >= Qt::Key_F1 && bare <= Qt::Key_F35)
        return text + u'F' + QString::number(bare - Qt::Key_F1 + 1);
    // The table's other keys are letters, and Qt's code for a letter is its capital: Ctrl |
    // Qt::Key_D gives "Ctrl+D".
    return text + QChar(bare);
}

// Tests the bits in the order in which the guards run, so the text shows that order too. A value
// of 9 (1 + 8) gives "records, symbols"; bits without a name here are ignored.
QString MenuGuardsText(unsigned guards) {
    QStringList names;
    if (guards & MenuGuards::Records)
        names << QStringLiteral("records");
    if (guards & MenuGuards::TwoRecords)
        names << QStringLiteral("two records");
    if (guards & MenuGuards::Printer)
        names << QStringLiteral("printer");
    if (guards & MenuGuards::Symbols)
        names << QStringLiteral("symbols");
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

QString WithoutMnemonic(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the "&" and takes the character after it unexamined, so the second one of "&&" is
        // kept as text: "&Fees Paid (Buy && Sell)" becomes "Fees Paid (Buy & Sell)". The length
        // test keeps a lone "&" at the end and prevents reading past it.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    // Some captions end in a blank, such as "Data &File "; trimming keeps it out of the joined
    // menu path.
    return text.trimmed();
}

// Climbs from the item to the menu bar by parent names, leaving out the item's own caption. For
// UFNewFile it finds UtilityFile, then UtilityMenu, whose parent is empty: "Utilities, Data File".
// The climb ends only if no menu is, directly or through others, its own parent.
QString MenuPathText(const MenuItem& item) {
    QStringList path;
    for (QString parent = item.parent; !parent.isEmpty();) {
        const MenuItem* menu = nullptr;
        for (const MenuItem& candidate : MainMenuItems())
            if (candidate.kind == MenuItemKind::Menu && candidate.name == parent)
                menu = &candidate;
        // A parent that names no submenu ends the climb, and the captions found so far are the
        // result.
        if (!menu)
            break;
        // The innermost menu is found first, so each outer one goes in front of it.
        path.prepend(WithoutMnemonic(menu->caption));
        parent = menu->parent;
    }
    return path.isEmpty() ? QStringLiteral("menu bar") : path.join(QStringLiteral(", "));
}
