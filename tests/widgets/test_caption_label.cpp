// SPDX-License-Identifier: GPL-3.0-or-later
#include <QHBoxLayout>
#include <QtTest>

#include <functional>

#include "widgets/caption_label.h"

using namespace Qt::StringLiterals;

// A caption label keeps the sizes it worked out for every label alike; a
// kept size must never stand in for a label that differs in anything that
// changes its size.
class TestCaptionLabel : public QObject {
    Q_OBJECT

private slots:
    void keptSizesAreThoseOfAPlainLabel_data() {
        QTest::addColumn<std::function<void(QLabel&)>>("change");
        QTest::newRow("as made") << std::function<void(QLabel&)>([](QLabel&) {});
        QTest::newRow("longer text") << std::function<void(QLabel&)>(
            [](QLabel& label) { label.setText(u" Total Amount of Profit and more:"_s); });
        QTest::newRow("larger font") << std::function<void(QLabel&)>([](QLabel& label) {
            QFont font = label.font();
            font.setPointSizeF(font.pointSizeF() * 2);
            label.setFont(font);
        });
        QTest::newRow("bold font") << std::function<void(QLabel&)>([](QLabel& label) {
            QFont font = label.font();
            font.setBold(true);
            label.setFont(font);
        });
        QTest::newRow("sunken panel") << std::function<void(QLabel&)>(
            [](QLabel& label) { label.setFrameStyle(QFrame::Panel | QFrame::Sunken); });
        QTest::newRow("thick panel") << std::function<void(QLabel&)>([](QLabel& label) {
            label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label.setLineWidth(4);
        });
        QTest::newRow("margin and indent") << std::function<void(QLabel&)>([](QLabel& label) {
            label.setMargin(5);
            label.setIndent(12);
        });
        QTest::newRow("contents margins") << std::function<void(QLabel&)>(
            [](QLabel& label) { label.setContentsMargins(3, 1, 7, 2); });
        QTest::newRow("word wrap")
            << std::function<void(QLabel&)>([](QLabel& label) { label.setWordWrap(true); });
        QTest::newRow("picture") << std::function<void(QLabel&)>([](QLabel& label) {
            // An empty label alike, asked first: its size is not the picture's.
            CaptionTextLabel empty;
            empty.setTextFormat(Qt::PlainText);
            QVERIFY(empty.sizeHint().isValid());
            QPixmap picture(40, 30);
            picture.fill(Qt::red);
            label.setPixmap(picture);
        });
        QTest::newRow("rich text") << std::function<void(QLabel&)>([](QLabel& label) {
            label.setText(u"<b>Bold</b> caption"_s);
            label.setTextFormat(Qt::RichText);
        });
    }
    void keptSizesAreThoseOfAPlainLabel() {
        QFETCH(const std::function<void(QLabel&)>, change);
        // A label asked first fills the kept sizes for the plain caption.
        CaptionTextLabel first(u" Total Amount of Profit:"_s);
        first.setTextFormat(Qt::PlainText);
        QVERIFY(!first.sizeHint().isEmpty());

        CaptionTextLabel caption(u" Total Amount of Profit:"_s);
        caption.setTextFormat(Qt::PlainText);
        QLabel plain(u" Total Amount of Profit:"_s);
        plain.setTextFormat(Qt::PlainText);
        change(caption);
        change(plain);
        QCOMPARE(caption.sizeHint(), plain.sizeHint());
        QCOMPARE(caption.minimumSizeHint(), plain.minimumSizeHint());
        // Asked again, from what was kept.
        QCOMPARE(caption.sizeHint(), plain.sizeHint());
        QCOMPARE(caption.minimumSizeHint(), plain.minimumSizeHint());
    }

    // A label whose text changes after it was laid out takes the size of
    // the new text, as a layout sees it.
    void aLayoutFollowsTheTextShown() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* caption = new CaptionTextLabel(u"Short"_s, &window);
        layout->addWidget(caption);
        layout->activate();
        const int narrow = window.width();
        caption->setText(u"A much longer caption than before"_s);
        layout->activate();
        QVERIFY(window.width() > narrow);
        caption->setText(u"Short"_s);
        layout->activate();
        QCOMPARE(window.width(), narrow);
    }
};

QTEST_MAIN(TestCaptionLabel)
#include "test_caption_label.moc"
