// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "utilities/notepad_figures.h"
#include "utilities/notepad_window.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

struct NotepadDesk : Desk {
    NotepadDesk() : Desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0))) {}
    QString NotesPath() { return Path(Folder::Home, NotesFileName); }
};

QPlainTextEdit* Text1(QWidget& window) {
    return Find<QPlainTextEdit>(window, u"Text1"_s);
}

// Triggers the action by its object name, without opening a menu.
void Choose(QWidget& window, const QString& entry) {
    Find<QAction>(window, entry)->trigger();
}

// The notepad opened modeless, as the main window opens it.
struct OpenNotepad {
    explicit OpenNotepad(NotepadDesk& desk) : form(desk.state, desk.platform) {
        loaded = form.Load();
        if (loaded)
            desk.platform.ShowModeless(form);
    }
    NotepadWindow form;
    // This initialiser runs before the constructor's body, so it does not overwrite the result of
    // Load.
    bool loaded = false;
};

} // namespace

// The tests choose SaveExit to store the notes and NOSaveExit to leave. Leaving asks about saving
// only when the text differs from what was loaded or last stored.
class TestNotepadWindow : public QObject {
    Q_OBJECT

private slots:
    void firstUseShowsThePlaceholder();
    void notesTypedOnFirstUseAreNotLost();
    void savedNotesOpenAgain();
    void exitAsksAboutChanges_data();
    void exitAsksAboutChanges();
    void tooLongTextIsCut();
    void clearAsksOnlyForLongNotes();
    void clipboard();
    void print();
};

void TestNotepadWindow::firstUseShowsThePlaceholder() {
    NotepadDesk desk;
    OpenNotepad notepad(desk);
    QVERIFY(notepad.loaded);
    QCOMPARE(notepad.form.windowTitle(), u"Investment Note Pad"_s);
    QCOMPARE(Text1(notepad.form)->toPlainText(), u"Enter Your Investment Notes Here!"_s);
    // The placeholder does not count as a change, so leaving asks nothing and writes no file.
    Choose(notepad.form, u"NOSaveExit"_s);
    QVERIFY(!notepad.form.isVisible());
    VERIFY_SCRIPT(desk);
    QVERIFY(!QFile::exists(desk.NotesPath()));
}

void TestNotepadWindow::notesTypedOnFirstUseAreNotLost() {
    NotepadDesk desk;
    OpenNotepad notepad(desk);
    Text1(notepad.form)->setPlainText(u"Watch Ford\nat 20"_s);
    // The question comes up during close, so its answer is scripted first. Closing the window asks
    // just as leaving by Escape does.
    desk.ExpectMessage(SaveNotesQuestion(), MessageAnswer::Yes);
    notepad.form.close();
    QVERIFY(!notepad.form.isVisible());
    VERIFY_SCRIPT(desk);
    QCOMPARE(ReadAll(desk.NotesPath()), EncodeNotes(u"Watch Ford\r\nat 20"_s));
}

void TestNotepadWindow::savedNotesOpenAgain() {
    NotepadDesk desk;
    WriteAll(desk.NotesPath(), EncodeNotes(u"Old note\r\nline two"_s));
    OpenNotepad notepad(desk);
    QCOMPARE(Text1(notepad.form)->toPlainText(), u"Old note\nline two"_s);
    Text1(notepad.form)->appendPlainText(u"line three"_s);
    Choose(notepad.form, u"SaveExit"_s);
    // The editor works with single line feeds, and the file gets CR LF for each, including the
    // break that appendPlainText added.
    QCOMPARE(ReadAll(desk.NotesPath()), EncodeNotes(u"Old note\r\nline two\r\nline three"_s));
    // Saved: leaving asks nothing.
    Choose(notepad.form, u"NOSaveExit"_s);
    QVERIFY(!notepad.form.isVisible());
    VERIFY_SCRIPT(desk);
}

void TestNotepadWindow::exitAsksAboutChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes saves") << int(MessageAnswer::Yes);
    QTest::newRow("no leaves the file") << int(MessageAnswer::No);
}

void TestNotepadWindow::exitAsksAboutChanges() {
    QFETCH(int, answer);
    NotepadDesk desk;
    // The bytes are kept so that the "no" row can show that the file is untouched.
    const QByteArray before = EncodeNotes(u"Keep"_s);
    WriteAll(desk.NotesPath(), before);
    OpenNotepad notepad(desk);
    Text1(notepad.form)->setPlainText(u"Changed"_s);
    desk.ExpectMessage(SaveNotesQuestion(), answer);
    QTest::keyClick(&notepad.form, Qt::Key_Escape);
    QVERIFY(!notepad.form.isVisible());
    VERIFY_SCRIPT(desk);
    QCOMPARE(ReadAll(desk.NotesPath()),
             answer == MessageAnswer::Yes ? EncodeNotes(u"Changed"_s) : before);
}

void TestNotepadWindow::tooLongTextIsCut() {
    NotepadDesk desk;
    OpenNotepad notepad(desk);
    Text1(notepad.form)->setPlainText(QString(10'050, u'n'));
    desk.ExpectMessage(NotesTooLongMessage(), MessageAnswer::OK);
    Choose(notepad.form, u"SaveExit"_s);
    // The cut is made in the editor too, not just in the file. Otherwise the 50 extra characters
    // would still count as a change on leaving.
    QCOMPARE(Text1(notepad.form)->toPlainText(), QString(10'000, u'n'));
    // What shows is what is stored: leaving asks nothing more.
    Choose(notepad.form, u"NOSaveExit"_s);
    VERIFY_SCRIPT(desk);
    QCOMPARE(ReadAll(desk.NotesPath()), EncodeNotes(QString(10'000, u'n')));
}

void TestNotepadWindow::clearAsksOnlyForLongNotes() {
    NotepadDesk desk;
    // 101 characters is the shortest note that brings up the question; the 100 further down are
    // cleared without it.
    WriteAll(desk.NotesPath(), EncodeNotes(QString(101, u'x')));
    OpenNotepad notepad(desk);
    // Cancel keeps the text. The OK that follows clears both the editor and the stored notes.
    desk.ExpectMessage(EraseNotesQuestion(), MessageAnswer::Cancel);
    Choose(notepad.form, u"ClearText"_s);
    QCOMPARE(Text1(notepad.form)->toPlainText().size(), 101);
    desk.ExpectMessage(EraseNotesQuestion(), MessageAnswer::OK);
    Choose(notepad.form, u"ClearText"_s);
    QCOMPARE(Text1(notepad.form)->toPlainText(), QString());
    QCOMPARE(DecodeNotes(ReadAll(desk.NotesPath())), QString());
    // A short note goes without asking.
    Text1(notepad.form)->setPlainText(QString(100, u'y'));
    Choose(notepad.form, u"ClearText"_s);
    QCOMPARE(Text1(notepad.form)->toPlainText(), QString());
    // Leaving asks nothing, because the emptied editor again matches the stored notes, although
    // the 100 characters were never saved.
    Choose(notepad.form, u"NOSaveExit"_s);
    VERIFY_SCRIPT(desk);
}

void TestNotepadWindow::clipboard() {
    NotepadDesk desk;
    WriteAll(desk.NotesPath(), EncodeNotes(u"Buy IBM now"_s));
    OpenNotepad notepad(desk);
    QPlainTextEdit* text = Text1(notepad.form);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(4);
    text->setTextCursor(cursor);
    // Gives the clipboard some content, so that the next check shows that Cut without a selection
    // empties it and leaves the text alone.
    QGuiApplication::clipboard()->setText(u"old"_s);
    Choose(notepad.form, u"Cut"_s); // nothing selected
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(text->toPlainText(), u"Buy IBM now"_s);

    cursor.setPosition(4);
    // The anchor stays at 4 and the position moves to 8, which selects the four characters "IBM ".
    // textCursor returns a copy, so the selection takes effect only with setTextCursor.
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    Choose(notepad.form, u"Copy"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"IBM "_s);
    Choose(notepad.form, u"Cut"_s);
    QCOMPARE(text->toPlainText(), u"Buy now"_s);
    QCOMPARE(text->textCursor().position(), 4);
    cursor = text->textCursor();
    cursor.setPosition(0);
    text->setTextCursor(cursor);
    Choose(notepad.form, u"Paste"_s);
    QCOMPARE(text->toPlainText(), u"IBM Buy now"_s);
    // Paste leaves the caret in front of the inserted text. The editor's own paste would put it
    // behind, at 4.
    QCOMPARE(text->textCursor().position(), 0);
    // The text was changed by Cut and Paste, so it is saved here to let the window close without a
    // question.
    Choose(notepad.form, u"SaveExit"_s);
    Choose(notepad.form, u"NOSaveExit"_s);
    VERIFY_SCRIPT(desk);
}

void TestNotepadWindow::print() {
    NotepadDesk desk;
    WriteAll(desk.NotesPath(), EncodeNotes(u"Line 1\r\nLine 2"_s));
    OpenNotepad notepad(desk);
    desk.ExpectMessage(PrintNotesQuestion(), MessageAnswer::Cancel);
    Choose(notepad.form, u"NotePrint"_s);
    // Cancel must stop before anything reaches the printer.
    QVERIFY(desk.platform.PrintedTexts().isEmpty());
    desk.ExpectMessage(PrintNotesQuestion(), MessageAnswer::OK);
    Choose(notepad.form, u"NotePrint"_s);
    // The notes are printed as one text with the line breaks of the editor, not the CR LF of the
    // file.
    QCOMPARE(desk.platform.PrintedTexts(), QStringList{u"Line 1\nLine 2"_s});
    // The two seconds are the total of both tries. The pointer has to be back to normal once
    // printing is done.
    QCOMPARE(desk.platform.SecondsWaited(), 2.0);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    Choose(notepad.form, u"NOSaveExit"_s);
    VERIFY_SCRIPT(desk);
}

QTEST_MAIN(TestNotepadWindow)
#include "test_notepad_window.moc"
