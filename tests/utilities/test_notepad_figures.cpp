// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QTemporaryDir>

#include "file_contents.h"
#include "utilities/notepad_figures.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the expected file: a two-byte length, the text, then blanks up to NotesRecordLength. The
// length is given apart from the text so that a test can write one that does not match, such as
// -3.
QByteArray Record(qint16 length, const QByteArray& text) {
    QByteArray record = LittleEndian(length, 2) + text;
    record.append(QByteArray(NotesRecordLength - record.size(), ' '));
    return record;
}

} // namespace

class TestNotepadFigures : public QObject {
    Q_OBJECT

private slots:
    void decoding_data();
    void decoding();
    void encoding();
    void savingCutsLongText_data();
    void savingCutsLongText();
    void fileRoundTrip();
};

void TestNotepadFigures::decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty file") << QByteArray() << QString();
    // One byte is too short to hold the length, so it reads as no notes.
    QTest::newRow("one byte") << QByteArray("\x05", 1) << QString();
    // The length decides where the text ends: 8 characters, CR LF and 2 blanks make 12, so these
    // blanks are kept while the filling after them is not.
    QTest::newRow("text with its blanks") << Record(12, "Buy  IBM\r\n  ") << u"Buy  IBM\r\n  "_s;
    QTest::newRow("Windows-1252") << Record(4, "\x80 5\xe9") << u"€ 5é"_s;
    // A length of 50 with 5 bytes behind it gives the 5 bytes that are there.
    QTest::newRow("length beyond the bytes") << (LittleEndian(50, 2) + "short") << u"short"_s;
    QTest::newRow("negative length") << Record(-3, "abc") << QString();
}

void TestNotepadFigures::decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeNotes(bytes), text);
}

void TestNotepadFigures::encoding() {
    QCOMPARE(EncodeNotes(u"Sell GE\r\nat 250"_s), Record(15, "Sell GE\r\nat 250"));
    // A character the code page lacks is kept as "?", one byte as always.
    QCOMPARE(EncodeNotes(u"a✓b"_s), Record(3, "a?b"));
    // Text over the limit is cut to 10,000, so the record keeps its fixed size.
    const QByteArray full = EncodeNotes(QString(12'000, u'x'));
    QCOMPARE(full.size(), NotesRecordLength);
    QCOMPARE(DecodeNotes(full), QString(10'000, u'x'));
}

void TestNotepadFigures::savingCutsLongText_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("cut");
    QTest::newRow("9,999 characters") << QString(9'999, u'a') << QString(9'999, u'a') << false;
    QTest::newRow("exactly 10,000 saved whole, with the warning")
        << QString(10'000, u'a') << QString(10'000, u'a') << true;
    // The first 10,000 characters are 9,998 letters and 2 blanks; dropping the blanks leaves
    // 9,998.
    QTest::newRow("longer: the first 10,000 without trailing blanks")
        << QString(9'998, u'a') + u"   and more"_s << QString(9'998, u'a') << true;
    // The file keeps CR LF, so each line break counts two.
    QTest::newRow("line breaks count as two")
        << QString(4'999, u'a') + u"\n"_s + QString(4'999, u'b')
        << QString(4'999, u'a') + u"\r\n"_s + QString(4'999, u'b') << true;
}

void TestNotepadFigures::savingCutsLongText() {
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    QFETCH(bool, cut);
    const NotesToSave notes = NotesForSaving(shown);
    QCOMPARE(notes.text, saved);
    QCOMPARE(notes.cut, cut);
}

void TestNotepadFigures::fileRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(NotesFileName);
    // Starts with some text to show that reading a missing file empties it.
    QString text = u"stale"_s;
    QString problem;
    QVERIFY(ReadNotesFile(path, text, problem));
    QCOMPARE(text, QString()); // a missing file is no notes yet
    QVERIFY(!QFile::exists(path));

    QVERIFY(WriteNotesFile(path, u"Line 1\r\nLine 2"_s));
    QCOMPARE(ReadAll(path), Record(14, "Line 1\r\nLine 2"));
    QVERIFY(ReadNotesFile(path, text, problem));
    QCOMPARE(text, u"Line 1\r\nLine 2"_s);
    QCOMPARE(NotesWithShownBreaks(text), u"Line 1\nLine 2"_s);
    QCOMPARE(NotesWithFileBreaks(u"Line 1\nLine 2"_s), text);
    // Writing leaves no helper file behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{NotesFileName});
}

// These functions need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestNotepadFigures)
#include "test_notepad_figures.moc"
