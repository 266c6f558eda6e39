// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <utility>

#include "core/message_box_style.h"
#include "platform/help_viewer.h"
#include "platform/qt_platform.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

// Runs an action on the modal dialog that the next call opens, as soon as
// it is up.
void OnNextDialog(std::function<void(QWidget&)> action) {
    // The zero timer waits for the next event loop to run, which is that of the dialog the caller
    // is about to open. Arm it just before that call, and once for each dialog.
    QTimer::singleShot(0, qApp, [action] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        action(*dialog);
    });
}

// The order of the names is kept, and a text without a comma gives a list of one.
QStringList Names(const char* names) {
    return QString::fromLatin1(names).split(u',');
}

} // namespace

// These tests drive real modal dialogs: an action is armed with OnNextDialog, then the platform
// call opens the dialog and blocks. Meanwhile the action notes what is shown in the test's locals
// and closes the dialog, and the comparisons follow once the call has returned.
class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void messageBoxShowsTheStyleAndAnswers_data();
    void messageBoxShowsTheStyleAndAnswers();
    void messageBoxIsWideEnoughForItsTitle_data();
    void messageBoxIsWideEnoughForItsTitle();
    void openFileDialogAddsTheDefaultExtension();
    void openFileDialogStartsInItsFolder();
    void openFileDialogShowsEveryColumn();
    void helpViewerPages();
    void printIntoAChosenPdfFileReplacesItOnlyWhenWhole();
};

// A style is the sum of a button set, an icon and, with 256 or 512, the second or third button as
// the preselected one. For example 1 + 48 + 256 shows OK and Cancel with the warning icon and
// Cancel preselected.
void TestQtPlatform::messageBoxShowsTheStyleAndAnswers_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("press"); // button text, or "Esc"
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("answer");

    QTest::newRow("OK") << 0 + 64 << "OK" << Names("OK") << "OK" << int(QMessageBox::Information)
                        << 1;
    // Esc has no button of its own and must answer as Cancel does, with 2.
    QTest::newRow("OK/Cancel, Esc") << 1 + 48 + 256 << "Esc" << Names("OK,Cancel") << "Cancel"
                                    << int(QMessageBox::Warning) << 2;
    // Nothing is added for the preselected button, so it is the first one, Abort. The answer
    // follows the button pressed, not the one preselected.
    QTest::newRow("Abort/Retry/Ignore") << 2 + 16 << "Ignore" << Names("Abort,Retry,Ignore")
                                        << "Abort" << int(QMessageBox::Critical) << 5;
    // 512 preselects the third button, Cancel, while the press on No answers 7.
    QTest::newRow("Yes/No/Cancel") << 3 + 32 + 512 << "No" << Names("Yes,No,Cancel") << "Cancel"
                                   << int(QMessageBox::Question) << 7;
    QTest::newRow("Yes/No, No preselected")
        << 4 + 32 + 256 << "Yes" << Names("Yes,No") << "No" << int(QMessageBox::Question) << 6;
    // The button set alone, with no icon added, must show no icon.
    QTest::newRow("Retry/Cancel") << 5 << "Retry" << Names("Retry,Cancel") << "Retry"
                                  << int(QMessageBox::NoIcon) << 4;
}

void TestQtPlatform::messageBoxShowsTheStyleAndAnswers() {
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(QStringList, buttons);
    QFETCH(QString, preselected);
    QFETCH(int, icon);
    QFETCH(int, answer);

    QStringList shownButtons;
    QString shownDefault, shownText, shownTitle;
    // -1 is no icon of QMessageBox, whose NoIcon is 0, so an action that never ran cannot pass for
    // a box without an icon.
    int shownIcon = -1;
    Qt::WindowFlags shownFlags;
    OnNextDialog([&](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        // The buttons in their order on screen.
        QList<QAbstractButton*> ordered =
            box->findChild<QDialogButtonBox*>()->findChildren<QAbstractButton*>();
        // findChildren returns the buttons in the order they were created, so they are sorted by
        // their position.
        std::sort(ordered.begin(), ordered.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : ordered) {
            // The ampersand that marks a button's shortcut key is taken out, so the names compare
            // whatever the desktop adds.
            shownButtons.append(b->text().remove(u'&'));
            // The click is put off to the next turn of the event loop, because it closes the box
            // and the lines below still read from it.
            if (press == shownButtons.last())
                QTimer::singleShot(0, b, &QAbstractButton::click);
        }
        shownDefault = box->defaultButton()->text().remove(u'&');
        shownFlags = box->windowFlags();
        // This key is delivered at once and closes the box, so it has to come after everything has
        // been read.
        if (press == QStringLiteral("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QtPlatform platform;
    // The program's line break goes in, and the box must show a plain newline in its place.
    const int got =
        platform.MessageBox(QStringLiteral("Line one") + LineBreak + QStringLiteral("line two"),
                            QStringLiteral("Tallyport Test"), style);
    QCOMPARE(got, answer);
    QCOMPARE(shownText, QStringLiteral("Line one\nline two"));
    QCOMPARE(shownTitle, QStringLiteral("Tallyport Test"));
    QCOMPARE(shownIcon, icon);
    // Both lists are sorted by name, which leaves only the question whether the same buttons are
    // there.
    std::sort(buttons.begin(), buttons.end());
    std::sort(shownButtons.begin(), shownButtons.end());
    QCOMPARE(shownButtons, buttons); // the desktop decides the order on screen
    QCOMPARE(shownDefault, preselected);
    // A message has nothing to maximise.
    QVERIFY(shownFlags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!shownFlags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!shownFlags.testFlag(Qt::WindowMinimizeButtonHint));
}

void TestQtPlatform::messageBoxIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    // In these rows the title is longer than the text, so a box fitted to its text alone would cut
    // the title off.
    QTest::newRow("short text, icon") << "Enter Desired Year"
                                      << "Tallyport - Year Analysis Input Error" << 48;
    QTest::newRow("one word, no icon") << "Error"
                                       << "Year Input Error" << 0;
    QTest::newRow("two buttons") << "Save?"
                                 << "Tallyport - Investment Notepad Changed" << 4;
}

void TestQtPlatform::messageBoxIsWideEnoughForItsTitle() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    int width = 0;
    int needed = 0;
    OnNextDialog([&](QWidget& dialog) {
        width = dialog.width();
        // The title is measured in bold, the wider case, and the allowance for the rest of the
        // title bar is added, converted from twips to pixels.
        QFont bold = dialog.font();
        bold.setBold(true);
        needed =
            QFontMetrics(bold).horizontalAdvance(title) + TwipsToPixels(TitleBarAllowanceTwips);
        // The answer does not matter here; Escape just lets the blocked call return.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QtPlatform platform;
    platform.MessageBox(text, title, style);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

void TestQtPlatform::openFileDialogAddsTheDefaultExtension() {
    QTemporaryDir dir;
    OpenFileRequest request;
    request.title = QStringLiteral("Select Data File");
    request.filters = {{QStringLiteral("Tallyport Win Data Files"), QStringLiteral("*.Wat")},
                       {QStringLiteral("All Files"), QStringLiteral("*.*")}};
    request.selectedFilter = 0;
    request.defaultExtension = QStringLiteral("Wat");
    // The trailing slash makes this a folder with no file name after it.
    request.initialName = dir.path() + u'/';

    QString title, filter;
    OnNextDialog([&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        title = files->windowTitle();
        filter = files->selectedNameFilter();
        // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a native
        // dialog would have no such child.
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("New"));
        // QFileDialog makes accept() protected, while it is public in QDialog. The call through
        // the base class still reaches the file dialog's own version, as it is virtual.
        static_cast<QDialog*>(files)->accept();
    });
    QtPlatform platform;
    // A name that does not exist yet is a valid choice: a new data file.
    QCOMPARE(platform.OpenFileDialog(request), dir.filePath(QStringLiteral("New.Wat")));
    QCOMPARE(title, QStringLiteral("Select Data File"));
    QCOMPARE(filter, QStringLiteral("Tallyport Win Data Files")); // patterns hidden, as always
}

void TestQtPlatform::openFileDialogStartsInItsFolder() {
    // Without an initial name the dialog opens in the folder asked for, and in
    // the current directory when that is no folder.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone"));
    // The three cases are a folder that exists, a path that was never created, and no folder at
    // all; the last two must both fall back to the current directory.
    for (const auto& [folder, expected] :
         {std::pair{dir.path(), dir.path()}, std::pair{missing, QDir::currentPath()},
          std::pair{QString(), QDir::currentPath()}}) {
        OpenFileRequest request;
        request.title = QStringLiteral("Select Data File");
        request.initialDirectory = folder;
        QString shown;
        OnNextDialog([&](QWidget& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(files);
            shown = files->directory().absolutePath();
            static_cast<QDialog*>(files)->reject();
        });
        QtPlatform platform;
        // A dialog turned down gives an empty name.
        QCOMPARE(platform.OpenFileDialog(request), QString());
        QCOMPARE(shown, QDir(expected).absolutePath());
    }
}

// The detail view shows every column whole, in a narrow dialog too: the
// size, type and date are as wide as what they show, and the name takes
// the rest.
void TestQtPlatform::openFileDialogShowsEveryColumn() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Stocks 2026 with a long name.wat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The size gives the size column a value of several digits to show, and the long name competes
    // with it for the width.
    file.write(QByteArray(123456, 'x'));
    file.close();
    OpenFileRequest request;
    request.title = QStringLiteral("Select Data File");
    request.initialDirectory = dir.path();
    QStringList cut;
    OnNextDialog([&](QWidget& dialog) {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(tree);
        // The file model reads the folder in the background, so the rows may arrive after the
        // dialog is up. The wait ends with the first row, or after 200 turns of 5 ms, about a
        // second.
        for (int turn = 0; turn < 200 && !tree->model()->hasChildren(tree->rootIndex()); ++turn)
            QTest::qWait(5);
        QVERIFY(tree->model()->hasChildren(tree->rootIndex()));
        // As narrow as a dialog fitted to a small screen.
        dialog.setMinimumSize(0, 0);
        // The lower minimum has to be set first, or the dialog could refuse to become this narrow.
        // The events are then processed so that the columns have their new widths before they are
        // measured.
        dialog.resize(600, dialog.height());
        QCoreApplication::processEvents();
        QHeaderView* header = tree->header();
        int total = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            total += header->sectionSize(column);
            const QModelIndex cell = tree->model()->index(0, column, tree->rootIndex());
            // A column needs the wider of its cell and its heading. Row 0 is the only file in the
            // folder, so it stands for the whole column.
            const int needed =
                std::max(tree->sizeHintForIndex(cell).width(), header->sectionSizeHint(column));
            // Column 0, the name, is left out: it gets what the others leave and may be shortened.
            if (column > 0 && header->sectionSize(column) < needed)
                cut << tree->model()->headerData(column, Qt::Horizontal).toString();
        }
        // Columns that are whole but together wider than the view would still be out of sight at
        // the right, so that counts as a fault too.
        if (total > tree->viewport()->width())
            cut << QStringLiteral("%1 of %2 wide").arg(total).arg(tree->viewport()->width());
        static_cast<QDialog&>(dialog).reject();
    });
    QtPlatform platform;
    QCOMPARE(platform.OpenFileDialog(request), QString());
    // The list is compared as one text, so a failure names the columns that were cut.
    QCOMPARE(cut.join(u", "), QString());
}

void TestQtPlatform::helpViewerPages() {
    HelpViewer viewer;
    // It opens centred on the screen, and keeps its name whatever the page.
    const QRect screen = ScreenAreaOf(viewer);
    // Only the centres are compared, so the test holds for whatever size the viewer takes on this
    // screen.
    QCOMPARE(viewer.geometry().center().x(), screen.center().x());
    QCOMPARE(viewer.geometry().center().y(), screen.center().y());
    viewer.ShowHelpOnHelp();
    QCOMPARE(viewer.CurrentTitle(), QStringLiteral("Using Help"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Tallyport Help"));
    viewer.ShowContents();
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Tallyport Help"));
    // The help pages are looked up among the resources built into the program. A build without
    // them is valid too, and then the viewer must say so on a page of its own.
    if (QFile::exists(QStringLiteral(":/help/index.html"))) {
        QCOMPARE(viewer.Browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        QVERIFY(!viewer.Browser()->toPlainText().isEmpty());
    } else {
        QCOMPARE(viewer.CurrentTitle(), QStringLiteral("Help not found"));
    }
}

// "Print to File (PDF)" chosen in the print dialog: the file is replaced by
// the whole new document, or, when the disk fills up (the fault shim's
// TALLYPORT_SHIM_DISK_FULL_*), kept as it was and the print reported failed.
void TestQtPlatform::printIntoAChosenPdfFileReplacesItOnlyWhenWhole() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    QtPlatform platform;
    // Noted in the action and checked after the dialog has closed. The action accepts the dialog
    // whether or not it found the two fields, so a changed dialog gives a failed check and not a
    // test that waits for ever.
    bool chosen = false;
    OnNextDialog([&](QWidget& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers && name) {
            // The entry that prints to a file is the last in the list of printers, after whatever
            // real printers the machine has.
            printers->setCurrentIndex(printers->count() - 1);
            name->setText(pdf);
            chosen = true;
        }
        static_cast<QDialog&>(dialog).accept();
    });
    QCOMPARE(platform.ChoosePrinter().result, PrinterDialogResult::Result::Chosen);
    QVERIFY2(chosen, "the print dialog has no printer list and file name field");
    TextPages pages;
    pages.documentName = QStringLiteral("Listing");
    pages.pages = {{{QStringLiteral("Line one"), 0}, {QStringLiteral("Line two"), 0}}};
    // The file object closes at the return, so the old content is on disk before the print starts.
    const auto write = [&](const QByteArray& old) {
        QFile file(pdf);
        return file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
    };
    // A file that is gone reads as empty, so the comparison with the old content also catches one
    // that was deleted.
    const auto contents = [&] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // With something already there, the header checked below shows that the old content was
    // replaced and not added to.
    QVERIFY(write("last week's report"));
    PrintOutcome printed = platform.PrintTextPages(pages, {});
    QCOMPARE(printed.result, PrintOutcome::Result::Printed);
    QCOMPARE(printed.file, pdf);
    QVERIFY(contents().startsWith("%PDF-"));
    QVERIFY(contents().trimmed().endsWith("%%EOF"));

    QVERIFY(write("last week's report"));
    // The shim is switched on for this one print and off again before the first comparison. A
    // failed comparison returns at once and would otherwise leave it on for whatever runs next.
    qputenv("TALLYPORT_SHIM_DISK_FULL_IN", QFile::encodeName(folder.path()));
    qputenv("TALLYPORT_SHIM_DISK_FULL_AFTER", "0");
    printed = platform.PrintTextPages(pages, {});
    qunsetenv("TALLYPORT_SHIM_DISK_FULL_AFTER");
    qunsetenv("TALLYPORT_SHIM_DISK_FULL_IN");
    QCOMPARE(printed.result, PrintOutcome::Result::Failed);
    // A failed print still names the file it was meant for.
    QCOMPARE(printed.file, pdf);
    // Only the start of the message is fixed; the reason after the colon may differ from system to
    // system.
    QVERIFY2(printed.error.startsWith(pdf + QStringLiteral(": ")), qPrintable(printed.error));
    QCOMPARE(contents(), QByteArray("last week's report"));
    // Hidden files are listed as well, so a partly written document left beside the report would
    // be found.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("report.pdf")});
}

// QTEST_MAIN supplies the QApplication that the dialogs and the help viewer need.
QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"
