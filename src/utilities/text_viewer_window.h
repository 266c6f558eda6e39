// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class Platform;
class QPlainTextEdit;
struct ProgramState;

// Shows a text file: the release notes in the program's home, or the file
// its opener names (the price import file), with Print and Exit.
class TextViewerWindow : public QDialog {
    Q_OBJECT

public:
    TextViewerWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~TextViewerWindow() override;

    // Reads the release notes, or the file at path. False when it cannot be
    // read: the message has been shown, and the window must not be shown.
    bool Load();
    bool Load(const QString& path);
    void PrintText();

private:
    ProgramState& m_state;
    Platform& m_platform;
    QPlainTextEdit* m_text1 = nullptr;
};
