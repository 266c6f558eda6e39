// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;
class QPushButton;

// The program's help window: a browser of the help pages with Contents,
// Back and Forward, and a page of its own on how to use it.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Where the program's help pages start.
    static constexpr const char* ContentsPage = "qrc:/help/index.html";

    explicit HelpViewer(QWidget* parent = nullptr);

    void ShowContents();
    void ShowHelpOnHelp();
    QString CurrentTitle() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
};
