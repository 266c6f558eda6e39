// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class Platform;
class QPlainTextEdit;
struct ProgramState;

// The investment notepad: free-text notes kept in the home's notes file,
// opened beside the main window. Leaving it with unsaved changes asks
// first, whatever the file held before.
class NotepadWindow : public QDialog {
    Q_OBJECT

public:
    NotepadWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~NotepadWindow() override;

    // Reads the notes. False when the notes file exists but cannot be read:
    // the message has been shown, and the window must not be shown (a save
    // would replace notes nobody saw).
    bool Load();

    void SaveNotes();
    void ExitNotepad();
    void PrintNotes();
    void CutText();
    void CopyText();
    void PasteText();
    void ClearNotes();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QString NotesPath() const;
    // Whether what the box shows differs from what the file holds.
    bool Unsaved() const;
    // Saves; false when the file could not be written.
    bool Save();

    ProgramState& m_state;
    Platform& m_platform;
    QString m_saved; // as the file holds it, CR LF line breaks
    bool m_closing = false;
    QPlainTextEdit* m_text1 = nullptr;
};
