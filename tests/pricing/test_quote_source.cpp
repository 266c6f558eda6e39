// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "file_contents.h"
#include "pricing/quote_source.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks how quote addresses are built from URL templates, how source definitions are parsed and
// chosen, and how a key is read from disk. The address tests wrap a template with the helper below
// and pass it to QuoteAddressOf; the others feed text or temporary files to the readers. Slots
// ending in _data fill a table, and Qt Test calls the slot of the same name once per row, where
// QFETCH takes the columns by name. Each test builds its own input, so their order does not
// matter.
QuoteSource Source(const QString& urlTemplate) {
    return {u"S"_s, urlTemplate, QuoteAnswerKind::PriceList, 15, 6};
}

} // namespace

class TestQuoteSource : public QObject {
    Q_OBJECT

private slots:
    // Whatever a symbol holds, it stays inside its own part of the address.
    void addressKeepsTheSymbolInItsPlace_data() {
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("address"); // empty: refused
        // The date placeholder is filled from the QDate(2027, 1, 3) passed by the test, which
        // gives 2027-01-03 in the expected addresses.
        const QString path = u"https://quotes.example/q/{symbol}.csv?d={date}"_s;
        QTest::newRow("plain") << path << u"IBM"_s
                               << u"https://quotes.example/q/IBM.csv?d=2027-01-03"_s;
        QTest::newRow("blanks trimmed")
            << path << u" KO  "_s << u"https://quotes.example/q/KO.csv?d=2027-01-03"_s;
        QTest::newRow("a dot stays")
            << path << u"BRK.B"_s << u"https://quotes.example/q/BRK.B.csv?d=2027-01-03"_s;
        // The slash becomes %2F, so "..%2Fx.csv" is one step of the path and cannot climb out of
        // /q/.
        QTest::newRow("slash encoded")
            << path << u"../x"_s << u"https://quotes.example/q/..%2Fx.csv?d=2027-01-03"_s;
        // Left as they are, "&f=x" would add a second f item and "#y" would start a fragment; as
        // %26, %3D and %23 they remain part of the value of s.
        QTest::newRow("query and fragment encoded")
            << u"https://quotes.example/q?s={symbol}&f=c"_s << u"A&f=x#y"_s
            << u"https://quotes.example/q?s=A%26f%3Dx%23y&f=c"_s;
        QTest::newRow("at and colon encoded")
            << u"http://quotes.example/{symbol}"_s << u"u:p@evil.example"_s
            << u"http://quotes.example/u%3Ap%40evil.example"_s;
        // Text put in for one placeholder is not searched for further placeholders, so a symbol
        // cannot pull the key into the address. The braces come out as %7B and %7D.
        QTest::newRow("a placeholder in the symbol stays text")
            << path << u"{key}"_s << u"https://quotes.example/q/%7Bkey%7D.csv?d=2027-01-03"_s;
        // Percent-encoding leaves dots alone, so it cannot defuse "." or "..". They are refused as
        // symbols, even here where the suffix would turn ".." into "...csv".
        QTest::newRow("dot-dot refused") << path << u".."_s << QString();
        QTest::newRow("dot refused") << path << u"."_s << QString();
        QTest::newRow("blank refused") << path << u"  "_s << QString();
    }
    void addressKeepsTheSymbolInItsPlace() {
        QFETCH(QString, urlTemplate);
        QFETCH(QString, symbol);
        QFETCH(QString, address);
        const QuoteSource source = Source(urlTemplate);
        // Makes sure the template itself is accepted, so that a refusal further down can only come
        // from the symbol.
        QVERIFY(QuoteTemplateProblem(urlTemplate).isEmpty());
        const QuoteAddress made = QuoteAddressOf(source, symbol, QDate(2027, 1, 3), QString());
        if (address.isEmpty()) {
            QVERIFY(!made.problem.isEmpty());
            return;
        }
        QCOMPARE(made.problem, QString());
        // FullyEncoded keeps the percent signs in the text; the default form decodes some of them
        // and would hide the difference being tested.
        QCOMPARE(made.url.toString(QUrl::FullyEncoded), address);
        QCOMPARE(made.url.host(), u"quotes.example"_s);
    }

    // Every character a symbol may hold, alone and between letters, leaves
    // the host, the path's steps and the query's items as the template has
    // them.
    void noSymbolChangesTheAddressStructure() {
        const QuoteSource source =
            Source(u"https://quotes.example/q/{symbol}/daily.csv?s={symbol}&f=c"_s);
        // Covers U+0001 to U+02FF, which takes in the control characters, all ASCII delimiters and
        // some letters that need several bytes in UTF-8.
        for (char16_t c = 1; c < 0x300; ++c) {
            // For a slash the three symbols are "/", "A/B" and "///".
            for (const QString& symbol :
                 {QString(QChar(c)), u"A"_s + QChar(c) + u"B"_s, QString(3, QChar(c))}) {
                const QuoteAddress made =
                    QuoteAddressOf(source, symbol, QDate(2027, 1, 3), QString());
                // A refusal is a good outcome too, since no address is made. Only accepted symbols
                // have to keep the structure.
                if (!made.problem.isEmpty())
                    continue;
                // Names the failing character as four hex digits, such as U+002f for a slash,
                // because the loops have no row name to show.
                const QString where = u"symbol U+%1"_s.arg(int(c), 4, 16, QLatin1Char('0'));
                QVERIFY2(made.url.isValid(), qPrintable(where));
                QCOMPARE(made.url.scheme(), u"https"_s);
                QCOMPARE(made.url.host(), u"quotes.example"_s);
                // QUrl gives -1 when the address names no port.
                QCOMPARE(made.url.port(), -1);
                QVERIFY2(made.url.userInfo().isEmpty(), qPrintable(where));
                QVERIFY2(!made.url.hasFragment(), qPrintable(where));
                // The path is split while still encoded, so %2F does not count as a separator.
                // "/q/A%2FB/daily.csv" gives an empty first step, "q", "A%2FB" and "daily.csv",
                // hence 4, with the symbol at index 2.
                const QStringList steps = made.url.path(QUrl::FullyEncoded).split(u'/');
                QCOMPARE(steps.size(), 4);
                QVERIFY2(steps[2] != u"."_s && steps[2] != u".."_s, qPrintable(where));
                QCOMPARE(steps[3], u"daily.csv"_s);
                const QUrlQuery query(made.url);
                // The items are s and f; a bare "&" in the symbol would make a third.
                QCOMPARE(query.queryItems().size(), 2);
                QCOMPARE(query.queryItemValue(u"f"_s), u"c"_s);
            }
        }
    }

    void keyIsInTheAddressButNeverShown() {
        const QuoteSource source = Source(u"https://q.example/{symbol}?token={key}"_s);
        QVERIFY(source.NeedsKey());
        // The key holds a slash and a plus on purpose: both must be encoded, as many servers read
        // a bare "+" in a query as a blank.
        const QuoteAddress made = QuoteAddressOf(source, u"IBM"_s, QDate(2027, 1, 3), u"s3/cr+t"_s);
        QCOMPARE(made.url.toString(QUrl::FullyEncoded),
                 u"https://q.example/IBM?token=s3%2Fcr%2Bt"_s);
        // The text for display has the symbol filled in but keeps the {key} placeholder, so it can
        // be shown without giving the key away.
        QCOMPARE(made.shown, u"https://q.example/IBM?token={key}"_s);
        QVERIFY(!ShownTemplate(source).contains(u"s3"_s));
    }

    void templateProblems_data() {
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<bool>("usable");
        QTest::newRow("https") << u"https://q.example/{symbol}"_s << true;
        QTest::newRow("http with port and key")
            << u"http://q.example:8080/{symbol}?k={key}"_s << true;
        // The scheme is matched without regard to case.
        QTest::newRow("upper-case scheme") << u"HTTPS://q.example/{symbol}"_s << true;
        QTest::newRow("ftp") << u"ftp://q.example/{symbol}"_s << false;
        QTest::newRow("file") << u"file:///tmp/{symbol}"_s << false;
        QTest::newRow("no scheme") << u"q.example/{symbol}"_s << false;
        // This row and the next two put a placeholder before the path, where its value could
        // decide which server is asked or how the user is named.
        QTest::newRow("symbol in the host") << u"https://{symbol}.q.example/"_s << false;
        QTest::newRow("key as the port") << u"https://q.example:{key}/{symbol}"_s << false;
        QTest::newRow("symbol as user") << u"https://{symbol}@q.example/x"_s << false;
        QTest::newRow("no symbol") << u"https://q.example/all.csv"_s << false;
        // One valid {symbol} does not excuse an unknown name in braces elsewhere.
        QTest::newRow("unknown placeholder") << u"https://q.example/{symbol}/{sym}"_s << false;
        QTest::newRow("no host") << u"https:///{symbol}"_s << false;
    }
    void templateProblems() {
        QFETCH(QString, urlTemplate);
        QFETCH(bool, usable);
        QCOMPARE(QuoteTemplateProblem(urlTemplate).isEmpty(), usable);
    }

    void sourcesFile() {
        // Two sections are good and three are not. [List] also shows that setting names ignore
        // case, that blanks around "=" are optional, and that timeout and requests may be left
        // out.
        const QByteArray text = "# my sources\n"
                                "[Daily]\n"
                                "url = https://q.example/{symbol}.csv\n"
                                "answers = history\n"
                                "timeout = 5\n"
                                "requests = 2\n"
                                "\n"
                                "[List]\n"
                                "URL=https://l.example/?s={symbol}&k={key}\n"
                                "Answers=list\n"
                                "[Broken]\n"
                                "url = ftp://x/{symbol}\n"
                                "answers = list\n"
                                "[Keyed]\n"
                                "url = https://k.example/{symbol}\n"
                                "answers = list\n"
                                "key = secret\n"
                                "[Daily]\n"
                                "url = https://other.example/{symbol}\n"
                                "answers = list\n"
                                "stray line\n";
        const QuoteSourceList list = ReadQuoteSources(text);
        QCOMPARE(list.sources.size(), 2);
        // The first [Daily] is kept unchanged; the later section of that name does not replace its
        // address or its kind of answer.
        QCOMPARE(list.sources[0], (QuoteSource{u"Daily"_s, u"https://q.example/{symbol}.csv"_s,
                                               QuoteAnswerKind::PriceHistory, 5, 2}));
        QCOMPARE(list.sources[1].answers, QuoteAnswerKind::PriceList);
        QVERIFY(list.sources[1].NeedsKey());
        // The broken one, the key in the open, the second Daily, the stray line.
        QCOMPARE(list.problems.size(), 4);
        QVERIFY(list.problems[0].startsWith(u"line 11: [Broken]"_s));
        QVERIFY(list.problems[1].contains(u"QuoteKeys.ini"_s));
        // The message about the misplaced key must not repeat its value.
        QVERIFY(!list.problems.join(u' ').contains(u"secret"_s));
        // Without a name the first source is chosen. A given name must match in case as well, so
        // "list" finds nothing below.
        QCOMPARE(ChooseQuoteSource(list, QString())->name, u"Daily"_s);
        QCOMPARE(ChooseQuoteSource(list, u"List"_s)->name, u"List"_s);
        QCOMPARE(ChooseQuoteSource(list, u"list"_s), nullptr);
    }

    // The key is read only from a plain file of the user's that nobody else
    // may read or change.
    void keyFile_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("read");
        QTest::newRow("0600") << 0600 << false << true;
        QTest::newRow("0400") << 0400 << false << true;
        QTest::newRow("group may read") << 0640 << false << false;
        QTest::newRow("others may read") << 0604 << false << false;
        QTest::newRow("group may write") << 0620 << false << false;
        // The target's mode would pass by itself; the link is the reason for the refusal.
        QTest::newRow("a link to a 0600 file") << 0600 << true << false;
    }
    void keyFile() {
        QFETCH(int, mode);
        QFETCH(bool, link);
        QFETCH(bool, read);
        QTemporaryDir home;
        const QString keys = QuoteKeysPath(home.path());
        // In the link row the real file lies elsewhere and only a link stands at the path where
        // keys are looked for.
        const QString target = link ? home.filePath(u"elsewhere"_s) : keys;
        // The reader has to skip the comment and the other source's entry, and trim the blank
        // after abc123.
        QVERIFY(WriteAll(target, "# keys\nOther = nope\nList = abc123 \n"));
        // The mode is set after writing, because the mode of a new file depends on the umask and a
        // 0400 file could not be opened for writing by an ordinary user.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(mode)), 0);
        if (link)
            QVERIFY(QFile::link(target, keys));
        QString key;
        const FileResult result = ReadQuoteKey(home.path(), u"List"_s, key);
        QCOMPARE(bool(result), read);
        QCOMPARE(key, read ? u"abc123"_s : QString());
        // The error names the path the user knows, which in the link row is the link and not its
        // target.
        if (!read)
            QVERIFY(result.error.contains(keys));
    }

    void missingKeyFileGivesNoKey() {
        QTemporaryDir home;
        // Starts with a leftover value to prove that the call clears it. A missing file counts as
        // success, since a source may need no key.
        QString key = u"left"_s;
        QVERIFY(ReadQuoteKey(home.path(), u"List"_s, key));
        QCOMPARE(key, QString());
    }
};

// Creates a QCoreApplication without a GUI. The moc output is included after the class because
// Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestQuoteSource)
#include "test_quote_source.moc"
