// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/message.h"
#include "core/message_box_style.h"

using Icon = MessageBoxLayout::Icon;

// Checks how one style number is taken apart into the buttons of a message box, its icon, the
// preselected answer and the answer given by Escape. The rows write the number as a sum of its
// parts: button set, icon, then position of the default button.
class TestMessageBoxStyle : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
};

void TestMessageBoxStyle::decodes_data() {
    using namespace MessageAnswer;
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("escapeAnswer");

    QTest::newRow("OK") << 0 << QList<int>{OK} << Icon::None << OK << OK;
    QTest::newRow("OK/Cancel, exclamation")
        << 1 + 48 << QList<int>{OK, Cancel} << Icon::Exclamation << OK << Cancel;
    QTest::newRow("OK/Cancel, Cancel preselected")
        << 1 + 48 + 256 << QList<int>{OK, Cancel} << Icon::Exclamation << Cancel << Cancel;
    // 512 preselects the third button, Ignore. The set has no Cancel, so Escape answers Abort.
    QTest::newRow("Abort/Retry/Ignore, stop, third")
        << 2 + 16 + 512 << QList<int>{Abort, Retry, Ignore} << Icon::Stop << Ignore << Abort;
    QTest::newRow("Yes/No/Cancel")
        << 3 + 32 << QList<int>{Yes, No, Cancel} << Icon::Question << Yes << Cancel;
    // 256 preselects the second button; without a Cancel, Escape answers No.
    QTest::newRow("Yes/No, question, No preselected")
        << 4 + 32 + 256 << QList<int>{Yes, No} << Icon::Question << No << No;
    QTest::newRow("Retry/Cancel, information")
        << 5 + 64 << QList<int>{Retry, Cancel} << Icon::Information << Retry << Cancel;
    // 512 asks for a third button where the set has two, so the first, Yes, is preselected.
    QTest::newRow("third button of two falls back to the first")
        << 4 + 512 << QList<int>{Yes, No} << Icon::None << Yes << No;
    // Set 7 is not known and falls back to a lone OK; the 4096 changes nothing.
    QTest::newRow("unknown set and extra bits")
        << 7 + 4096 << QList<int>{OK} << Icon::None << OK << OK;
}

void TestMessageBoxStyle::decodes() {
    QFETCH(int, style);
    QFETCH(QList<int>, buttons);
    QFETCH(Icon, icon);
    QFETCH(int, defaultAnswer);
    QFETCH(int, escapeAnswer);
    const MessageBoxLayout layout = DecodeMessageStyle(style);
    QCOMPARE(layout.buttons, buttons);
    QCOMPARE(layout.icon, icon);
    QCOMPARE(layout.defaultAnswer, defaultAnswer);
    QCOMPARE(layout.escapeAnswer, escapeAnswer);
}

QTEST_GUILESS_MAIN(TestMessageBoxStyle)
#include "test_message_box_style.moc"
