// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QString>

class QPlainTextEdit;

// The entry field of the program's windows: single-line (a QLineEdit) or
// multi-line, with a classic entry mask and a maximum length.
//
// Masks, as the windows give them:
//  - a layout with literals, such as the date mask "99/99/9999": digits go
//    into the "9" (or "#", "0") places, the literals stay put. An untouched
//    date field reads as the empty picture "  -  -    " (two blanks, dash, two
//    blanks, dash, four blanks); a typed one reads as shown, e.g.
//    "03/15/1993" or "03/15/93  ". setText() of a text without digits (such as
//    "  -  -    " or "  -  -  ") empties the field and puts the cursor in its
//    first place, so what the user types next fills the layout from there.
//  - a numeric mask without literals ("#", "##########", "999999"): digits,
//    point, blank, slash and a sign, which callers filter afterwards.
//  - a text mask ("?", "A?", "A???") or no mask: any character.
// In every mode text() is exactly what the user sees, blanks included. The
// maximum length and the mask limit what is typed or pasted; a text that the
// window itself sets (a formatted figure) is shown as it is.
// In multi-line mode line breaks read as "\r\n", as stored in the files.
//
// Events: focusReceived() and focusLost() fire when the focus really moves
// (Tab, a click, setFocus() from code), in pairs, never twice in a row; a
// window merely losing activation (a message box opening, a menu popping up)
// fires neither, so a message shown from a focusLost handler does not fire
// the handler again. Enter fires confirmed() and goes no further: it does not
// press the dialog's default button. A field of the same window that the
// confirmed() handler moves the focus to is entered as by Tab (a layout field
// takes typing from its first place, another field has its text selected),
// so what the user types next replaces what it showed. In multi-line mode Enter also confirms;
// Ctrl+Enter inserts a line break. Alt with a letter is never typed: it is an
// access key, and one that nothing took goes on to the window.
class MaskedEntryField : public QLineEdit {
    Q_OBJECT
public:
    enum class Mode { SingleLine, MultiLine };

    explicit MaskedEntryField(QWidget* parent = nullptr);
    explicit MaskedEntryField(Mode mode, QWidget* parent = nullptr);
    ~MaskedEntryField() override;

    Mode mode() const { return m_mode; }
    // Turns the field into a multi-line one (or back); the text is kept.
    void setMultiLine(bool multiLine);
    bool isMultiLine() const { return m_mode == Mode::MultiLine; }

    void setMask(const QString& classicMask);
    QString mask() const { return m_mask; }
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }

    // What the user sees (see above). These hide QLineEdit's own text() and
    // setText(): always call them through a MaskedEntryField.
    QString text() const;
    void setText(const QString& text);
    void clear();
    // Selects the whole text, so typing replaces it; in multi-line mode too.
    // A click that brought the focus places its cursor afterwards, so the
    // selection is made again once that click is handled, unless something
    // was typed by then.
    void selectAll();
    bool isEmptyEntry() const; // nothing typed (an untouched date reads blank)

    void setReadOnly(bool readOnly);
    void setAlignment(Qt::Alignment alignment);
    // Text and background colours of the field.
    void setTextColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

    // The multi-line editor, for its scroll bars and word wrap; nullptr in
    // single-line mode.
    QPlainTextEdit* multiLineEditor() const { return m_multiLine; }

signals:
    void focusReceived();
    void focusLost();
    void confirmed();
    // The text changed by typing or by setText().
    void entryChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class MaskKind { Text, Numeric, Layout };

    void ApplyMask();
    void ApplyPalette();
    QString EmptyLayoutReading() const;
    bool LayoutHasEntry() const;
    void FocusArrived(Qt::FocusReason reason);
    void FocusLeft(Qt::FocusReason reason);
    static QList<const QWidget*>& WindowsLosingFocus();
    static QList<const QWidget*>& WindowsConfirming();
    void Confirm();
    bool IsConfirmKey(const QKeyEvent& event) const;
    void LimitMultiLineLength();

    Mode m_mode = Mode::SingleLine;
    QString m_mask;
    MaskKind m_kind = MaskKind::Text;
    QString m_layoutTemplate; // the layout mask with blanks in its places
    int m_maxLength = 32767;
    bool m_inFocus = false;
    bool m_settingText = false;
    bool m_forwardingKey = false; // a key on its way to the multi-line editor
    QString m_previousText;       // for judging what typing adds
    QColor m_textColour;
    QColor m_backgroundColour;
    QPlainTextEdit* m_multiLine = nullptr;
};
