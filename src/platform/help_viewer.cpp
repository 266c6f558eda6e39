// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "widgets/window_placement.h"

namespace {

// Builds a window around a QTextBrowser that shows the manual from the program's Qt resources, or
// one of two pages held here as HTML text. The buttons drive the browser's history directly, and
// the browser's signals in turn enable or disable Back and Forward. The constructor loads no page,
// so the caller picks the first one through ShowContents or ShowHelpOnHelp.
const char HelpOnHelpPage[] = R"(<html><head><title>Using Help</title></head><body>
<h1>Using Help</h1>
<p>The help window shows the pages of the program's manual. It stays open beside the
program until you close it or leave the program.</p>
<h2>Moving around</h2>
<ul>
<li>Click an underlined <b>link</b> to go to the page it names.</li>
<li><b>Contents</b> returns to the first page of the manual.</li>
<li><b>Back</b> and <b>Forward</b> step through the pages you have seen
(also Alt+Left and Alt+Right).</li>
<li>Scroll with the scroll bar, the mouse wheel or Page Up and Page Down.</li>
</ul>
<h2>Copying</h2>
<p>Select text with the mouse and press Ctrl+C to copy it.</p>
<h2>Closing</h2>
<p><b>Close</b> puts the window away; choosing help again opens it where you need it.</p>
</body></html>)";

const char NotFoundPage[] = R"(<html><head><title>Help not found</title></head><body>
<h1>Help not found</h1>
<p>The help pages are missing from this copy of the program.</p>
</body></html>)";

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Tallyport Help"));
    resize(640, 560);
    CentreOnScreen(*this);

    m_browser = new QTextBrowser(this);
    // Links whose scheme is neither file nor qrc go to the desktop's handler instead of into this
    // browser.
    m_browser->setOpenExternalLinks(true);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(contents, &QPushButton::clicked, this, &HelpViewer::ShowContents);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    // The browser reports availability through signals, and with no page visited yet both buttons
    // have to start disabled by hand.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
}

void HelpViewer::ShowContents() {
    // QFile takes the resource path as :/ and the browser takes a qrc: address, so this path and
    // ContentsPage must name the same page.
    if (QFile::exists(QStringLiteral(":/help/index.html"))) {
        m_browser->setSource(QUrl(QString::fromLatin1(ContentsPage)));
    } else {
        m_browser->setHtml(QString::fromUtf8(NotFoundPage));
    }
}

void HelpViewer::ShowHelpOnHelp() {
    m_browser->setHtml(QString::fromUtf8(HelpOnHelpPage));
}

QString HelpViewer::CurrentTitle() const {
    // Taken from the page's title element, so the built-in pages give "Using Help" and "Help not
    // found".
    return m_browser->documentTitle();
}
