// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_viewer_window.h"

#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "app/shell_texts.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "utilities/text_viewer_figures.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

// Reads a text file, fills an edit box with the part that fits the viewer's buffer, and prints
// from that box. Text goes from ReadViewerFile through ViewerText, which indents and limits it,
// into m_text1, where PrintText picks it up. One of the two Load calls must succeed before the
// window is shown. This class writes nothing back to the file.
TextViewerWindow::TextViewerWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("FileView"));
    setWindowTitle(QStringLiteral("Tallyport Release Notes..."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto* menuBar = new QMenuBar(this);
    QAction* print = menuBar->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("Print"));
    connect(print, &QAction::triggered, this, [this] { PrintText(); });
    QAction* exit = menuBar->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("ExitView"));
    // There is nothing to save here, so Exit ends the dialog without a question.
    connect(exit, &QAction::triggered, this, [this] { done(QDialog::Accepted); });

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Without wrapping, each line of the file keeps its own row and a long one is reached by
    // scrolling.
    m_text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed-pitch font keeps columns that the file lines up with blanks in line.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    m_text1->setFont(font);
    QPalette palette = m_text1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_text1->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text1);
    resize(TwipsToPixels(8910), TwipsToPixels(5625));
}

TextViewerWindow::~TextViewerWindow() = default;

// Goes through the other overload, so the release notes get the same limit, message and result as
// a named file.
bool TextViewerWindow::Load() {
    return Load(QDir(m_state.ProgramDir).filePath(ReleaseNotesFileName));
}

// A file holding just "abc" becomes three blanks, "abc" and CR LF in the buffer, 8 characters, and
// 7 in the box once CR LF is LF. On failure the box keeps what it held.
bool TextViewerWindow::Load(const QString& path) {
    QString text;
    QString problem;
    if (!ReadViewerFile(path, text, problem)) {
        ShowMessage(m_platform, ViewerFileUnreadableMessage(problem));
        return false;
    }
    // The box shows LF; the buffer's CR LF is the file's own.
    m_text1->setPlainText(ViewerText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void TextViewerWindow::PrintText() {
    if (ShowMessage(m_platform, PrintViewedFileQuestion()) != MessageAnswer::OK)
        return;
    // What is printed is the box's text, so lines beyond the buffer are missing on paper too. With
    // lines of 45 characters each takes 3 + 45 + 2 = 50, and the first 100 lines fill the 5,000.
    if (PrintTextOrReport(m_platform, windowTitle(), m_text1->toPlainText())) {
        m_platform.SetPointer(Pointer::Hourglass);
        m_platform.WaitSeconds(2);
        m_platform.SetPointer(Pointer::Normal);
    }
}
