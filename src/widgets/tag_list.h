// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QListWidget>
#include <QStringList>

// A list in which the user tags several items: a click (or Space) tags or
// untags an item. Items are addressed by their row, from 0.
class TagList : public QListWidget {
    Q_OBJECT
public:
    explicit TagList(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    void setTagged(int row, bool tagged);
    bool isTagged(int row) const;
    QList<int> taggedRows() const; // in row order
    int taggedCount() const;
    void clearTags();

signals:
    // An item was clicked (after its tag changed).
    void itemTagClicked(int row);
};
