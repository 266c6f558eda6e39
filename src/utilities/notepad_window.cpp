// SPDX-License-Identifier: GPL-3.0-or-later
#include "notepad_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "utilities/notepad_figures.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

// Lets the user edit one block of text and moves it between the box, the clipboard, the printer
// and the notes file. Load must succeed before the window is shown: it puts the file's CR LF text
// into m_saved and the LF form into the box. Unsaved compares the two, and a successful Save or
// ClearNotes brings them level again, while a failed write leaves both as they were. Menu Exit,
// the close box and Esc all go through ExitNotepad, which sets m_closing so that closeEvent and
// reject then let the dialog go.
NotepadWindow::NotepadWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("NotepadForm"));
    setWindowTitle(QStringLiteral("Investment Note Pad"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto* menuBar = new QMenuBar(this);
    // The handler is passed on to connect as it is, with this window as its context, so the
    // connection ends with the window.
    auto entry = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
    };
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("QuitNotePad"));
    entry(file, "SaveExit", QStringLiteral("&Save"), [this] { SaveNotes(); });
    entry(file, "NotePrint", QStringLiteral("&Print"), [this] { PrintNotes(); });
    entry(file, "NOSaveExit", QStringLiteral("&Exit"), [this] { ExitNotepad(); });
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit Text"));
    edit->setObjectName(QStringLiteral("EditTop"));
    entry(edit, "Cut", QStringLiteral("Cu&t Selected Text"), [this] { CutText(); });
    entry(edit, "Paste", QStringLiteral("&Paste Selected Text"), [this] { PasteText(); });
    entry(edit, "Copy", QStringLiteral("&Copy Text to Clipboard"), [this] { CopyText(); });
    QAction* clear = menuBar->addAction(QStringLiteral("&Clear Notepad"));
    clear->setObjectName(QStringLiteral("ClearText"));
    connect(clear, &QAction::triggered, this, [this] { ClearNotes(); });

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = m_text1->palette();
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Text, Qt::black);
    m_text1->setPalette(palette);
    QFont font = m_text1->font();
    font.setPointSizeF(9.75);
    m_text1->setFont(font);

    auto* layout = new QVBoxLayout(this);
    // Given to the layout, the bar gets its own strip above the box; as a mere child it would lie
    // over the text.
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text1);
    // Twips are 1/1440 inch, so this is about 4.6 by 2.9 inches.
    resize(TwipsToPixels(6630), TwipsToPixels(4110));
}

NotepadWindow::~NotepadWindow() = default;

// Worked out at each call, so reading, saving and clearing use the same file under the current
// ProgramDir.
QString NotepadWindow::NotesPath() const {
    return QDir(m_state.ProgramDir).filePath(NotesFileName);
}

// On failure this returns before the box is filled, so m_text1 does not hold the notes and must
// not be saved from.
bool NotepadWindow::Load() {
    QString problem;
    if (!ReadNotesFile(NotesPath(), m_saved, problem)) {
        ShowMessage(m_platform, NotesFileErrorMessage(problem));
        return false;
    }
    m_text1->setPlainText(m_saved.size() > 1 ? NotesWithShownBreaks(m_saved) : NotesPlaceholder);
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

bool NotepadWindow::Unsaved() const {
    const QString shown = m_text1->toPlainText();
    // The placeholder of an empty notepad is no note.
    if (m_saved.isEmpty() && (shown.isEmpty() || shown == NotesPlaceholder))
        return false;
    // The box gives LF and m_saved holds CR LF, so the shown text is converted first: "a\nb"
    // becomes "a\r\nb" and matches. Without that, a note of two lines would count as changed as
    // soon as it was loaded. Emptying the box over a saved note does count as a change.
    return NotesWithFileBreaks(shown) != m_saved;
}

bool NotepadWindow::Save() {
    const NotesToSave notes = NotesForSaving(m_text1->toPlainText());
    if (notes.cut)
        ShowMessage(m_platform, NotesTooLongMessage());
    const FileResult written = WriteNotesFile(NotesPath(), notes.text);
    if (!written) {
        ShowMessage(m_platform, NotesFileErrorMessage(written.error));
        return false;
    }
    // Set only after the write has succeeded; after a failure Unsaved still compares with the
    // earlier text, and leaving asks again.
    m_saved = notes.text;
    // What was cut off is gone from the box too, so the box shows what the
    // file holds.
    if (notes.cut)
        m_text1->setPlainText(NotesWithShownBreaks(m_saved));
    return true;
}

// The result can be dropped because Save has already shown its message, and the window stays open
// either way.
void NotepadWindow::SaveNotes() {
    Save();
}

// The tests run from left to right: the question comes only with unsaved changes, and the save
// only after Yes. A failed save keeps the window open with its text; an answer other than Yes
// leaves without saving.
void NotepadWindow::ExitNotepad() {
    if (Unsaved() && ShowMessage(m_platform, SaveNotesQuestion()) == MessageAnswer::Yes && !Save())
        return;
    // Must come before done(), so that a close event or reject() reached from there is let through
    // instead of asking a second time.
    m_closing = true;
    done(QDialog::Accepted);
}

// The event is refused at first because the exit may still be called off by a failed save;
// ExitNotepad ends the dialog itself through done().
void NotepadWindow::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // The close box leaves as Exit does.
    event->ignore();
    ExitNotepad();
}

// QDialog calls this for Esc; without the override Esc would drop unsaved changes with no
// question.
void NotepadWindow::reject() {
    if (m_closing)
        QDialog::reject();
    else
        ExitNotepad();
}

void NotepadWindow::PrintNotes() {
    if (ShowMessage(m_platform, PrintNotesQuestion()) != MessageAnswer::OK)
        return;
    // Prints what the box shows, including changes not yet saved; the file is not touched.
    if (PrintTextOrReport(m_platform, windowTitle(), m_text1->toPlainText())) {
        m_platform.SetPointer(Pointer::Hourglass);
        m_platform.WaitSeconds(2);
        m_platform.SetPointer(Pointer::Normal);
    }
}

void NotepadWindow::CutText() {
    QTextCursor cursor = m_text1->textCursor();
    // An empty selection leaves an empty clipboard, as it always has.
    QGuiApplication::clipboard()->setText(
        cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    // Comes after the clipboard is filled, since removing the text empties the selection.
    // selectedText() marks line breaks with U+2029, hence the replacement above: two selected
    // lines "a" and "b" reach the clipboard as "a\nb".
    cursor.removeSelectedText();
    m_text1->setTextCursor(cursor);
}

// Converts line breaks as CutText does but leaves the text and the selection alone; here too an
// empty selection empties the clipboard.
void NotepadWindow::CopyText() {
    QGuiApplication::clipboard()->setText(
        m_text1->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

// insertText() replaces a selection if there is one. The start is noted beforehand because
// inserting moves the cursor: "abc" pasted at position 10 would leave it at 13, and it is put back
// to 10.
void NotepadWindow::PasteText() {
    QTextCursor cursor = m_text1->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(QGuiApplication::clipboard()->text());
    cursor.setPosition(start);
    // textCursor() gave a copy, so the box's own cursor moves only when the copy is handed back.
    m_text1->setTextCursor(cursor);
}

// Erases the file as well as the box, at once. Up to 100 characters go without a question, 101 or
// more ask first; a line break counts as one, as the box holds LF.
void NotepadWindow::ClearNotes() {
    if (m_text1->toPlainText().size() > 100 &&
        ShowMessage(m_platform, EraseNotesQuestion()) != MessageAnswer::OK)
        return;
    // The file is emptied before the box, so a failed write leaves the notes on the screen and in
    // m_saved.
    const FileResult written = WriteNotesFile(NotesPath(), QString());
    if (!written) {
        ShowMessage(m_platform, NotesFileErrorMessage(written.error));
        return;
    }
    m_saved.clear();
    m_text1->clear();
}
