// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

#include "widgets/button_3d.h"
#include "widgets/caption_label.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"

#include <initializer_list>

// Small builders for the controls every window of the program lays out: a
// caption beside a value, a value label the window fills in, a command
// button. Each named control carries its name as objectName, so tests and
// handlers find it by the name the window was designed with.

inline QLabel* CaptionLabel(const QString& text, QWidget* parent) {
    auto* label = new CaptionTextLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A result label: a sunken panel whose text the window sets. Plain text, so
// a name or comment holding "<" shows as typed.
inline QLabel* ValueLabel(const char* name, QWidget* parent, int minimumWidthTwips,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new CaptionTextLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment);
    label->setMinimumWidth(TwipsToPixels(minimumWidthTwips));
    return label;
}

// An entry field with its classic mask and maximum length.
inline MaskedEntryField* EntryField(const char* name, const QString& mask, int maxLength,
                                    QWidget* parent) {
    auto* field = new MaskedEntryField(parent);
    field->setObjectName(QLatin1String(name));
    field->setMask(mask);
    field->setMaxLength(maxLength);
    return field;
}

// A command button that acts only when clicked, its key is pressed, or Return
// is pressed while it has the focus: Enter in an entry field confirms the
// field, never the window's default button.
inline Button3D* CommandButton(const char* name, const QString& caption, QWidget* parent,
                               int minimumWidthTwips = 0) {
    auto* button = new Button3D(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    if (minimumWidthTwips > 0)
        button->setMinimumWidth(TwipsToPixels(minimumWidthTwips));
    return button;
}

// The caption-and-value rows most windows are laid out in: a caption in the
// first column, then the row's controls in the columns after it, the last
// one spanning whatever columns are left.
class CaptionValueGrid {
public:
    CaptionValueGrid(QWidget* window, int valueColumns)
        : m_window(window), m_columns(valueColumns), m_layout(new QGridLayout) {}

    QGridLayout* Layout() const { return m_layout; }

    void AddRow(const QString& caption, std::initializer_list<QWidget*> values) {
        AddRow(CaptionLabel(caption, m_window), values);
    }
    void AddRow(QWidget* caption, std::initializer_list<QWidget*> values) {
        m_layout->addWidget(caption, m_row, 0);
        int column = 1;
        for (QWidget* value : values) {
            const bool last = column == static_cast<int>(values.size());
            m_layout->addWidget(value, m_row, column, 1, last ? m_columns - column + 1 : 1);
            ++column;
        }
        ++m_row;
    }
    // A control across the caption and every value column.
    void AddFullRow(QWidget* control) {
        m_layout->addWidget(control, m_row++, 0, 1, m_columns + 1);
    }
    // Rows added later stay at the top; the space below them grows.
    void EndWithStretch() { m_layout->setRowStretch(m_row, 1); }

private:
    QWidget* m_window;
    int m_columns;
    QGridLayout* m_layout;
    int m_row = 0;
};

// The layout of the record windows: two columns of rows side by side, the left
// one wider, an optional control along the right edge (a record scroll bar),
// and the command buttons in rows below. The window keeps the size its
// controls need.
inline void LayOutRecordWindowRows(QWidget* window, QLayout* left, QLayout* right, QWidget* edge,
                                   std::initializer_list<std::initializer_list<QWidget*>> rows) {
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addSpacing(TwipsToPixels(240));
    columns->addLayout(right, 2);
    if (edge)
        columns->addWidget(edge);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(columns);
    layout->addSpacing(TwipsToPixels(120));
    for (const auto& buttons : rows) {
        auto* row = new QHBoxLayout;
        for (QWidget* button : buttons)
            row->addWidget(button);
        layout->addLayout(row);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The same with one row of buttons.
inline void LayOutRecordWindow(QWidget* window, QLayout* left, QLayout* right, QWidget* edge,
                               std::initializer_list<QWidget*> buttons) {
    LayOutRecordWindowRows(window, left, right, edge, {buttons});
}
