// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/file_dialog_patterns.h"

// Checks that file names match semicolon-separated wildcard patterns whatever their letter case,
// that such patterns become a filter text for a file dialog, and that a typed path gains a default
// extension only where it has none. The matching and extension checks are tables: Qt Test calls
// the slot ending in _data first, then the slot it is named after once for each row. The column
// names and types must therefore agree within such a pair. The tests compare strings and create no
// files.
class TestFileDialogPatterns : public QObject {
    Q_OBJECT
private slots:
    void patternsIgnoreLetterCase_data();
    void patternsIgnoreLetterCase();
    void nameFilterForTheDialog();
    void defaultExtension_data();
    void defaultExtension();
};

void TestFileDialogPatterns::patternsIgnoreLetterCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<bool>("matches");

    QTest::newRow("as written") << "Stocks.Wat"
                                << "*.Wat" << true;
    QTest::newRow("lower case") << "stocks.wat"
                                << "*.Wat" << true;
    QTest::newRow("upper case") << "STOCKS.WAT"
                                << "*.Wat" << true;
    // One matching pattern of the list is enough: OLD.XAT fails *.Wat and passes *.Xat.
    QTest::newRow("second pattern") << "OLD.XAT"
                                    << "*.Wat;*.Xat" << true;
    QTest::newRow("other extension") << "notes.txt"
                                     << "*.Wat;*.Xat" << false;
    // A pattern has to cover the whole name; here .bak is left over after .wat.
    QTest::newRow("extension must end the name") << "a.wat.bak"
                                                 << "*.Wat" << false;
    QTest::newRow("question mark") << "Q1.DAT"
                                   << "Q?.Dat" << true;
    QTest::newRow("everything") << "anything"
                                << "*.*;*" << true;
}

void TestFileDialogPatterns::patternsIgnoreLetterCase() {
    QFETCH(QString, name);
    QFETCH(QString, patterns);
    QFETCH(bool, matches);
    QCOMPARE(MatchesPatterns(name, patterns), matches);
}

void TestFileDialogPatterns::nameFilterForTheDialog() {
    // Each letter becomes a set of its lower and upper case, so a matcher that minds case still
    // finds both.
    QCOMPARE(CaseInsensitivePattern(QStringLiteral("*.Wat")), QStringLiteral("*.[wW][aA][tT]"));
    // Letters already inside brackets stay as they are, since a set nested in a set would change
    // its meaning.
    QCOMPARE(CaseInsensitivePattern(QStringLiteral("TY$*.[ch]")),
             QStringLiteral("[tT][yY]$*.[ch]"));
    QCOMPARE(DialogNameFilter(QStringLiteral("Tallyport Win Data Files"),
                              QStringLiteral("*.Wat; *.Xat")),
             QStringLiteral("Tallyport Win Data Files (*.[wW][aA][tT] *.[xX][aA][tT])"));
    // An empty pattern list gives a filter that shows everything, not an empty one.
    QCOMPARE(DialogNameFilter(QStringLiteral("All Files"), QString()),
             QStringLiteral("All Files (*)"));
}

void TestFileDialogPatterns::defaultExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    QTest::newRow("added") << "/home/ann/Stocks"
                           << "Wat"
                           << "/home/ann/Stocks.Wat";
    QTest::newRow("dot in the default") << "/home/ann/Stocks"
                                        << ".Wat"
                                        << "/home/ann/Stocks.Wat";
    QTest::newRow("own extension kept") << "/home/ann/Stocks.txt"
                                        << "Wat"
                                        << "/home/ann/Stocks.txt";
    // Only the last part of the path counts: the dot in a.b is not an extension of Stocks.
    QTest::newRow("dot in a directory only") << "/home/a.b/Stocks"
                                             << "Wat"
                                             << "/home/a.b/Stocks.Wat";
    QTest::newRow("no default") << "/home/ann/Stocks"
                                << ""
                                << "/home/ann/Stocks";
    // A path ending in a slash has no file name to extend.
    QTest::newRow("a directory") << "/home/ann/"
                                 << "Wat"
                                 << "/home/ann/";
}

void TestFileDialogPatterns::defaultExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(WithDefaultExtension(typed, extension), expected);
}

QTEST_GUILESS_MAIN(TestFileDialogPatterns)
#include "test_file_dialog_patterns.moc"
