// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QPlainTextEdit>

#include "app/shell_texts.h"
#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "utilities/text_viewer_figures.h"
#include "utilities/text_viewer_window.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Checks how a file's text is turned into what the viewer shows, and how the viewer window loads,
// displays and prints it. The table in buffer_data feeds buffer, which calls ViewerText directly;
// the other two tests write real files through a Desk and open a TextViewerWindow on them. Both
// queue the message boxes they expect before the call that raises them, and verify the desk's
// script last.
class TestTextViewer : public QObject {
    Q_OBJECT

private slots:
    void buffer_data();
    void buffer();
    void showsTheReleaseNotes();
    void showsTheFileItIsGiven();
};

void TestTextViewer::buffer_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty file") << QString() << QString();
    QTest::newRow("lines indented, CR LF between")
        << u"One\nTwo\r\nThree\n"_s << u"   One\r\n   Two\r\n   Three\r\n"_s;
    QTest::newRow("a line's own blanks stay") << u"Last   \n"_s << u"   Last   \r\n"_s;
    // 49 lines of 100 characters make 4,900 with their indent and breaks.
    const QString line(95, u'x');
    QString file;
    for (int i = 0; i < 49; ++i)
        file += line + u'\n';
    QString fits;
    for (int i = 0; i < 49; ++i)
        fits += u"   "_s + line + u"\r\n"_s;
    // The 49 full lines take 4,900 characters, and the y line adds 3 for its indent, 95 of its own
    // and 2 for its break, which makes exactly 5,000. The line after it must not appear at all.
    QTest::newRow("a line ending on the 5,000th character still fits")
        << file + QString(95, u'y') + u"\nmore\n"_s
        << fits + u"   "_s + QString(95, u'y') + u"\r\n"_s;
    // One character more makes 3 + 96 + 2 = 101, or 5,001 in all, so the z line is dropped whole
    // and not cut.
    QTest::newRow("the rest is left out") << file + QString(96, u'z') + u"\n"_s << fits;
}

void TestTextViewer::buffer() {
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QCOMPARE(ViewerText(file), shown);
    QVERIFY(ViewerText(file).size() <= ViewerBufferLength);
}

void TestTextViewer::showsTheReleaseNotes() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    WriteAll(desk.Path(Folder::Home, ReleaseNotesFileName), "Version 2\r\nNew: caf\xe9\r\n");
    TextViewerWindow view(desk.state, desk.platform);
    QVERIFY(view.Load());
    desk.platform.ShowModeless(view);
    QCOMPARE(view.windowTitle(), u"Tallyport Release Notes..."_s);
    // The byte E9 must come out as é. QPlainTextEdit gives line breaks back as a single LF, so no
    // CR is expected here.
    QCOMPARE(Find<QPlainTextEdit>(view, u"Text1"_s)->toPlainText(),
             u"   Version 2\n   New: café\n"_s);
    desk.ExpectMessage(PrintViewedFileQuestion(), MessageAnswer::Cancel);
    Find<QAction>(view, u"Print"_s)->trigger();
    desk.ExpectMessage(PrintViewedFileQuestion(), MessageAnswer::OK);
    Find<QAction>(view, u"Print"_s)->trigger();
    // One text after two triggers: the answer Cancel must print nothing, OK prints once.
    QCOMPARE(desk.platform.PrintedTexts(), QStringList{u"   Version 2\n   New: café\n"_s});
    QCOMPARE(desk.platform.SecondsWaited(), 2.0);
    Find<QAction>(view, u"ExitView"_s)->trigger();
    QVERIFY(!view.isVisible());
    VERIFY_SCRIPT(desk);
}

void TestTextViewer::showsTheFileItIsGiven() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    const QString quotes = desk.Path(Folder::Data, u"Quotes.Txt"_s);
    WriteAll(quotes, "IBM,101.5\n");
    // Release notes beside it are not what the viewer was asked for.
    WriteAll(desk.Path(Folder::Home, ReleaseNotesFileName), "Notes\r\n");
    TextViewerWindow view(desk.state, desk.platform);
    QVERIFY(view.Load(quotes));
    QCOMPARE(Find<QPlainTextEdit>(view, u"Text1"_s)->toPlainText(), u"   IBM,101.5\n"_s);

    const QString gone = desk.Path(Folder::Data, u"Gone.Txt"_s);
    TextViewerWindow missing(desk.state, desk.platform);
    // The expected box names the full path and the system's reason, and Load must return false
    // after it.
    desk.platform.ExpectMessage(
        u"The file could not be read.\r\n\r\n"_s + gone + u": No such file or directory"_s,
        u"Tallyport Release Notes..."_s, MessageStyle::IconExclamation, MessageAnswer::OK);
    QVERIFY(!missing.Load(gone));
    VERIFY_SCRIPT(desk);
}

QTEST_MAIN(TestTextViewer)
#include "test_text_viewer.moc"
