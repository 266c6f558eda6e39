// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "core/file_names.h"
#include "file_contents.h"

using namespace Qt::StringLiterals;

// Checks how file names given as raw bytes are judged, shown and found again on disk. Each row
// goes through the UTF-8 check, the text shown for it and a real file of that name, and the last
// test covers a valid name that merely looks like a badly decoded one.
class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void namesNotInUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("Stocks.wat") << true << u"Stocks.wat"_s;
        QTest::newRow("UTF-8 accents")
            << QByteArray("B\xC3\xB6rse.wat") << true << u"B\u00F6rse.wat"_s;
        QTest::newRow("Latin-1") << QByteArray("B\xF6rse.wat") << false << u"B\\xF6rse.wat"_s;
        // E2 opens a sequence of three bytes but only one more follows, so both bytes are shown as
        // escapes.
        QTest::newRow("a sequence cut short")
            << QByteArray("x\xE2\x82") << false << u"x\\xE2\\x82"_s;
        // C0 AF is a slash (2F) spread over two bytes, which UTF-8 forbids.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << false << u"a\\xC0\\xAF"_s;
        QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << false << u"\\xED\\xA0\\x80"_s;
        QTest::newRow("four bytes")
            << QByteArray("\xF0\x9F\x98\x80.wat") << true << u"\U0001F600.wat"_s;
    }
    void namesNotInUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        QCOMPARE(IsValidUtf8(bytes), valid);
        QCOMPARE(ShownName(bytes), shown);
        // Decoded, an invalid name names no file, even where one has it.
        QTemporaryDir dir;
        // The path is joined as bytes, because a detour through QString would lose the invalid
        // ones before the file is made.
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + bytes;
        std::FILE* file = std::fopen(path.constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        QCOMPARE(NameLostInDecoding(QString::fromLocal8Bit(path)), !valid);
    }

    void aNameWithAReplacementCharacterOfItsOwnIsFound() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"odd\uFFFD.wat"_s);
        // Missing, it is taken for a name whose bytes were lost; there, for
        // its own.
        QVERIFY(NameLostInDecoding(path));
        QVERIFY(WriteAll(path, "x"));
        QVERIFY(!NameLostInDecoding(path));
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "test_file_names.moc"
