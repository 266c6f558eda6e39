// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/masked_entry_field.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>

namespace {

constexpr QChar LayoutBlank = u'_'; // how an empty place of a layout is drawn

bool IsDigitPlace(QChar c) {
    return c == u'9' || c == u'#' || c == u'0';
}

bool IsCharacterPlace(QChar c) {
    return c == u'?' || c == u'A' || c == u'a' || c == u'&' || c == u'C';
}

bool IsPlace(QChar c) {
    return IsDigitPlace(c) || IsCharacterPlace(c);
}

// Characters that Qt's input masks give a meaning of their own; a literal of
// a classic mask that is one of them must be escaped.
bool IsQtMaskCharacter(QChar c) {
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

// Judges what typing or pasting adds to a field: the added characters must
// pass the mask and the text must stay within the maximum length. Texts the
// window sets itself, and deletions, are always let through.
class EntryValidator : public QValidator {
public:
    EntryValidator(const QString* previous, const bool* settingText, const int* maxLength,
                   bool numeric, QObject* parent)
        : QValidator(parent), m_previous(previous), m_settingText(settingText),
          m_maxLength(maxLength), m_numeric(numeric) {}

    State validate(QString& input, int&) const override {
        if (*m_settingText)
            return Acceptable;
        const QString& before = *m_previous;
        if (input.size() <= before.size())
            return Acceptable;
        if (input.size() > *m_maxLength)
            return Invalid;
        if (!m_numeric)
            return Acceptable;
        // The added characters lie between the common start and end.
        qsizetype start = 0;
        while (start < before.size() && before[start] == input[start])
            ++start;
        qsizetype end = 0;
        while (end < before.size() - start &&
               before[before.size() - 1 - end] == input[input.size() - 1 - end])
            ++end;
        for (qsizetype i = start; i < input.size() - end; ++i) {
            if (!QStringLiteral("0123456789. /+-").contains(input[i]))
                return Invalid;
        }
        return Acceptable;
    }

private:
    const QString* m_previous;
    const bool* m_settingText;
    const int* m_maxLength;
    bool m_numeric;
};

// Alt with a character is an access key (Ctrl+Alt is AltGr on some
// keyboards and types). One that no button or menu took is not typed: the
// key goes on to the window, as it did in the classic kit.
bool IsAccessKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

bool IsRealMove(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

MaskedEntryField::MaskedEntryField(QWidget* parent) : MaskedEntryField(Mode::SingleLine, parent) {}

MaskedEntryField::MaskedEntryField(Mode mode, QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_previousText = QLineEdit::text();
        if (m_mode == Mode::SingleLine)
            emit entryChanged();
    });
    ApplyMask();
    if (mode == Mode::MultiLine)
        setMultiLine(true);
}

MaskedEntryField::~MaskedEntryField() = default;

void MaskedEntryField::setMultiLine(bool multiLine) {
    if (multiLine == isMultiLine())
        return;
    const QString current = text();
    if (multiLine) {
        m_mode = Mode::MultiLine;
        QLineEdit::setInputMask(QString());
        setValidator(nullptr);
        m_settingText = true;
        QLineEdit::setText(QString());
        m_settingText = false;
        m_multiLine = new QPlainTextEdit(this);
        m_multiLine->setTabChangesFocus(true);
        m_multiLine->setGeometry(rect());
        m_multiLine->setReadOnly(isReadOnly());
        m_multiLine->installEventFilter(this);
        m_multiLine->show();
        setFocusProxy(m_multiLine);
        connect(m_multiLine, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                LimitMultiLineLength();
            emit entryChanged();
        });
    } else {
        m_mode = Mode::SingleLine;
        setFocusProxy(nullptr);
        delete m_multiLine;
        m_multiLine = nullptr;
    }
    ApplyMask();
    setText(current);
}

void MaskedEntryField::setMask(const QString& classicMask) {
    const QString current = text();
    m_mask = classicMask;
    ApplyMask();
    setText(m_kind == MaskKind::Layout && current == EmptyLayoutReading() ? QString() : current);
}

void MaskedEntryField::setMaxLength(int length) {
    m_maxLength = qMax(0, length);
}

void MaskedEntryField::ApplyMask() {
    m_kind = MaskKind::Text;
    bool hasLiteral = false;
    bool allDigits = !m_mask.isEmpty();
    for (QChar c : m_mask) {
        if (!IsPlace(c))
            hasLiteral = true;
        else if (!IsDigitPlace(c))
            allDigits = false;
    }
    if (m_mode == Mode::SingleLine && hasLiteral)
        m_kind = MaskKind::Layout;
    else if (allDigits && !hasLiteral)
        m_kind = MaskKind::Numeric;

    m_layoutTemplate.clear();
    if (m_mode == Mode::MultiLine)
        return;

    m_settingText = true;
    if (m_kind == MaskKind::Layout) {
        setValidator(nullptr);
        QString qtMask;
        for (QChar c : m_mask) {
            if (IsDigitPlace(c)) {
                qtMask += u'0';
                m_layoutTemplate += u' ';
            } else if (IsCharacterPlace(c)) {
                qtMask += u'x';
                m_layoutTemplate += u' ';
            } else {
                if (IsQtMaskCharacter(c))
                    qtMask += u'\\';
                qtMask += c;
                m_layoutTemplate += c;
            }
        }
        QLineEdit::setInputMask(qtMask + u';' + LayoutBlank);
    } else {
        QLineEdit::setInputMask(QString());
        setValidator(new EntryValidator(&m_previousText, &m_settingText, &m_maxLength,
                                        m_kind == MaskKind::Numeric, this));
    }
    m_settingText = false;
}

QString MaskedEntryField::EmptyLayoutReading() const {
    // The classic kit reported an untouched date as blanks and dashes.
    QString reading = m_layoutTemplate;
    reading.replace(u'/', u'-');
    return reading;
}

bool MaskedEntryField::LayoutHasEntry() const {
    const QString shown = displayText();
    for (qsizetype i = 0; i < shown.size() && i < m_layoutTemplate.size(); ++i) {
        if (m_layoutTemplate[i] == u' ' && shown[i] != LayoutBlank && shown[i] != u' ')
            return true;
    }
    return false;
}

QString MaskedEntryField::text() const {
    if (m_mode == Mode::MultiLine) {
        QString shown = m_multiLine->toPlainText();
        shown.replace(u'\n', QStringLiteral("\r\n"));
        return shown;
    }
    if (m_kind == MaskKind::Layout) {
        if (!LayoutHasEntry())
            return EmptyLayoutReading();
        QString shown = displayText();
        shown.replace(LayoutBlank, u' ');
        return shown;
    }
    return QLineEdit::text();
}

void MaskedEntryField::setText(const QString& text) {
    m_settingText = true;
    if (m_mode == Mode::MultiLine) {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_multiLine->setPlainText(plain);
    } else if (m_kind == MaskKind::Layout) {
        bool hasEntry = false;
        for (QChar c : text)
            hasEntry = hasEntry || c.isLetterOrNumber();
        if (!hasEntry) {
            QLineEdit::setText(QString());
            // Qt leaves the cursor after the last place, where nothing more
            // can be typed; an emptied layout is filled from its first place.
            setCursorPosition(static_cast<int>(qMax<qsizetype>(0, m_layoutTemplate.indexOf(u' '))));
        } else if (text.size() == m_layoutTemplate.size()) {
            // A text in the layout: blanks in the places stay empty places,
            // and either separator fills a literal.
            QString placed;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (m_layoutTemplate[i] != u' ')
                    placed += m_layoutTemplate[i];
                else
                    placed += text[i] == u' ' ? LayoutBlank : text[i];
            }
            QLineEdit::setText(placed);
        } else {
            QLineEdit::setText(text);
        }
    } else {
        QLineEdit::setText(text);
    }
    m_settingText = false;
}

void MaskedEntryField::clear() {
    setText(QString());
}

void MaskedEntryField::selectAll() {
    const auto select = [this] {
        if (m_multiLine)
            m_multiLine->selectAll();
        else
            QLineEdit::selectAll();
    };
    select();
    // Unless something was typed meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, select, shown = text()] {
            if (text() == shown)
                select();
        },
        Qt::QueuedConnection);
}

bool MaskedEntryField::isEmptyEntry() const {
    if (m_mode == Mode::SingleLine && m_kind == MaskKind::Layout)
        return !LayoutHasEntry();
    return text().isEmpty();
}

void MaskedEntryField::setReadOnly(bool readOnly) {
    QLineEdit::setReadOnly(readOnly);
    if (m_multiLine)
        m_multiLine->setReadOnly(readOnly);
}

void MaskedEntryField::setAlignment(Qt::Alignment alignment) {
    QLineEdit::setAlignment(alignment);
    if (m_multiLine) {
        QTextOption option = m_multiLine->document()->defaultTextOption();
        option.setAlignment(alignment);
        m_multiLine->document()->setDefaultTextOption(option);
    }
}

void MaskedEntryField::setTextColour(const QColor& colour) {
    m_textColour = colour;
    ApplyPalette();
}

void MaskedEntryField::setBackgroundColour(const QColor& colour) {
    m_backgroundColour = colour;
    ApplyPalette();
}

void MaskedEntryField::ApplyPalette() {
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (m_textColour.isValid())
            colours.setColor(group, QPalette::Text, m_textColour);
        if (m_backgroundColour.isValid())
            colours.setColor(group, QPalette::Base, m_backgroundColour);
    }
    setPalette(colours);
}

void MaskedEntryField::FocusArrived(Qt::FocusReason reason) {
    if (m_inFocus)
        return;
    // While a field of this window is losing the focus, its handler may show a
    // message: the window's return to the front then hands the focus to
    // whichever field Qt had chosen next, although the handler may still move
    // it elsewhere. Only a real move counts then; if the focus stays where it
    // was going, that field's own focus-in follows when the handler is done.
    if (!IsRealMove(reason) && WindowsLosingFocus().contains(window()))
        return;
    m_inFocus = true;
    emit focusReceived();
}

void MaskedEntryField::FocusLeft(Qt::FocusReason) {
    if (!m_inFocus)
        return;
    // A message box or a menu taking the keyboard for a while leaves the field
    // its window's focus widget: the focus has not moved.
    QWidget* focusOfWindow = window()->focusWidget();
    if (focusOfWindow == this || (m_multiLine && focusOfWindow == m_multiLine))
        return;
    m_inFocus = false;
    QList<const QWidget*>& losing = WindowsLosingFocus();
    const QWidget* ownWindow = window();
    losing.append(ownWindow);
    emit focusLost();
    losing.removeOne(ownWindow);
}

QList<const QWidget*>& MaskedEntryField::WindowsLosingFocus() {
    static QList<const QWidget*> windows;
    return windows;
}

QList<const QWidget*>& MaskedEntryField::WindowsConfirming() {
    static QList<const QWidget*> windows;
    return windows;
}

void MaskedEntryField::Confirm() {
    QList<const QWidget*>& confirming = WindowsConfirming();
    const QWidget* ownWindow = window();
    confirming.append(ownWindow);
    emit confirmed();
    // The handler may have closed the window; only its address is used.
    confirming.removeOne(ownWindow);
}

void MaskedEntryField::focusInEvent(QFocusEvent* event) {
    // The windows move the focus on Enter from code; the user pressed a key
    // to get here as with Tab, and the field must take what is typed next
    // (Qt otherwise leaves the cursor after a full layout, where typing is
    // dropped).
    if (event->reason() == Qt::OtherFocusReason && WindowsConfirming().contains(window())) {
        QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
        QLineEdit::focusInEvent(&byTab);
    } else {
        QLineEdit::focusInEvent(event);
    }
    if (m_mode == Mode::SingleLine)
        FocusArrived(event->reason());
}

void MaskedEntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_mode == Mode::SingleLine)
        FocusLeft(event->reason());
}

bool MaskedEntryField::IsConfirmKey(const QKeyEvent& event) const {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier;
}

void MaskedEntryField::keyPressEvent(QKeyEvent* event) {
    if (IsAccessKey(*event)) {
        event->ignore();
        return;
    }
    if (m_mode == Mode::MultiLine) {
        // A key the editor did not take comes back here on its way up to the
        // window; from here it goes on, instead of back to the editor.
        if (m_forwardingKey) {
            event->ignore();
            return;
        }
        // Keys sent to the field itself go to its editor. What the editor
        // leaves has gone on to the window already and must not go twice.
        m_forwardingKey = true;
        QCoreApplication::sendEvent(m_multiLine, event);
        m_forwardingKey = false;
        event->accept();
        return;
    }
    if (IsConfirmKey(*event)) {
        event->accept();
        Confirm();
        return;
    }
    // Dates are often typed with dashes or points: they move on to the next
    // part of the date as the slash does.
    if (m_kind == MaskKind::Layout && m_layoutTemplate.contains(u'/') &&
        (event->text() == QStringLiteral("-") || event->text() == QStringLiteral("."))) {
        QKeyEvent slash(event->type(), Qt::Key_Slash, event->modifiers(), QStringLiteral("/"));
        QLineEdit::keyPressEvent(&slash);
        event->setAccepted(slash.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool MaskedEntryField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_multiLine && m_multiLine) {
        switch (event->type()) {
        case QEvent::FocusIn:
            FocusArrived(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            FocusLeft(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsAccessKey(*key)) {
                key->ignore();
                return true;
            }
            if (IsConfirmKey(*key)) {
                key->accept();
                Confirm();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (!m_multiLine->isReadOnly())
                    m_multiLine->insertPlainText(QStringLiteral("\n"));
                key->accept();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void MaskedEntryField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (m_multiLine)
        m_multiLine->setGeometry(rect());
}

void MaskedEntryField::LimitMultiLineLength() {
    const qsizetype excess = text().size() - m_maxLength;
    if (excess <= 0)
        return;
    // What was just typed or pasted ends at the cursor: take the excess off
    // there. A line break counts two characters, as it does in the file.
    QTextCursor cursor = m_multiLine->textCursor();
    qsizetype toRemove = excess;
    m_settingText = true;
    while (toRemove > 0 && cursor.position() > 0) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        const QString removed = cursor.selectedText();
        toRemove -= removed == QString(QChar::ParagraphSeparator) ? 2 : 1;
        cursor.removeSelectedText();
    }
    m_settingText = false;
    m_multiLine->setTextCursor(cursor);
}
