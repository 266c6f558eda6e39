// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFile>
#include <QSet>

#include "app/menu_commands.h"

using namespace Qt::StringLiterals;

namespace {

// The first six cells of a command's row in the developer guide's menu
// table; its last cell, the files, is the guide's own.
QStringList ExpectedCells(const MenuItem& command) {
    const QString key = MenuKeyText(command.key);
    return {MenuPathText(command),          u'"' + command.caption + u'"',
            key.isEmpty() ? u"-"_s : key,   u'`' + command.name + u'`',
            MenuGuardsText(command.guards), command.opens};
}

// The rows of the table under "## Menu entries and their windows", each as
// its cells, header and rule left out.
QList<QStringList> GuideMenuRows() {
    QFile guide(QStringLiteral(TALLYPORT_SOURCE_DIR "/docs/developing.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(guide.readAll()).split(u'\n');
    QList<QStringList> rows;
    bool inSection = false;
    int tableLine = 0;
    for (const QString& line : lines) {
        if (line.startsWith(u"## "_s)) {
            inSection = line == u"## Menu entries and their windows"_s;
            continue;
        }
        if (!inSection || !line.startsWith(u'|'))
            continue;
        if (++tableLine <= 2)
            continue;
        QStringList cells = line.mid(1, line.size() - 2).split(u'|');
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows << cells;
    }
    return rows;
}

} // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT

private slots:
    // The guide lists every command of the table, in menu order, as the
    // table has it.
    void guideListsTheCommandTable() {
        const QList<MenuItem> commands = MainMenuCommands();
        const QList<QStringList> rows = GuideMenuRows();
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const QStringList expected = ExpectedCells(commands[i]);
            QVERIFY2(i < rows.size(), qPrintable(u"missing row: | "_s + expected.join(u" | "_s)));
            QVERIFY2(rows[i].mid(0, 6) == expected,
                     qPrintable(u"row %1 should read: | "_s.arg(i + 1) + expected.join(u" | "_s) +
                                u" |\n                        it reads: | "_s +
                                rows[i].join(u" | "_s)));
            QCOMPARE(rows[i].size(), 7);
        }
        QCOMPARE(rows.size(), commands.size());
    }

    // Names and keys are each one command's, and every item sits in a menu
    // of the table that comes before it.
    void tableIsConsistent() {
        QSet<QString> names;
        QSet<int> keys;
        QSet<QString> menus;
        for (const MenuItem& item : MainMenuItems()) {
            QVERIFY2(!names.contains(item.name), qPrintable(item.name));
            names.insert(item.name);
            QVERIFY2(item.parent.isEmpty() || menus.contains(item.parent), qPrintable(item.name));
            if (item.kind == MenuItemKind::Menu)
                menus.insert(item.name);
            if (item.kind != MenuItemKind::Command)
                continue;
            QVERIFY2(!item.opens.isEmpty(), qPrintable(item.name));
            QVERIFY(!item.caption.isEmpty());
            if (item.key != 0) {
                QVERIFY2(!keys.contains(item.key), qPrintable(item.name));
                keys.insert(item.key);
            }
        }
        QCOMPARE(MainMenuCommand(u"EditItem"_s)->guards, MenuGuards::Records);
        QVERIFY(!MainMenuCommand(u"DisplayMenu"_s));
    }

    void texts() {
        QCOMPARE(MenuKeyText(int(Qt::SHIFT) | int(Qt::CTRL) | Qt::Key_F12), u"Ctrl+Shift+F12"_s);
        QCOMPARE(MenuKeyText(int(Qt::CTRL) | Qt::Key_D), u"Ctrl+D"_s);
        QCOMPARE(MenuKeyText(0), QString());
        QCOMPARE(MenuGuardsText(MenuGuards::Records | MenuGuards::Printer), u"records, printer"_s);
        QCOMPARE(MenuGuardsText(MenuGuards::None), u"none"_s);
        QCOMPARE(WithoutMnemonic(u"&Fees Paid (Buy && Sell)"_s), u"Fees Paid (Buy & Sell)"_s);
        QCOMPARE(MenuPathText(*MainMenuCommand(u"CurSumWithYTD"_s)),
                 u"Current, Summary Current Investments"_s);
        QCOMPARE(MenuPathText(*MainMenuCommand(u"AddData"_s)), u"menu bar"_s);
    }
};

QTEST_APPLESS_MAIN(TestMenuCommands)
#include "test_menu_commands.moc"
