// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tag_list.h"

// Keeps the tags as the list's own selection, with no second record: clicks, setTagged and
// clearTags change it, and the queries read it back.
TagList::TagList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::MultiSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit itemTagClicked(index.row()); });
}

void TagList::setItems(const QStringList& items) {
    // Deletes the old items and their selection, so no tag carries over.
    clear();
    addItems(items);
}

QStringList TagList::items() const {
    QStringList all;
    for (int row = 0; row < count(); ++row)
        all.append(item(row)->text());
    return all;
}

void TagList::setTagged(int row, bool tagged) {
    // item() gives null for a row outside the list, which is then ignored.
    if (QListWidgetItem* entry = item(row))
        entry->setSelected(tagged);
}

bool TagList::isTagged(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry && entry->isSelected();
}

QList<int> TagList::taggedRows() const {
    QList<int> rows;
    // Walking the rows keeps them ascending: tagging 3, then 1, yields 1, 3.
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            rows.append(row);
    }
    return rows;
}

int TagList::taggedCount() const {
    return static_cast<int>(taggedRows().size());
}

void TagList::clearTags() {
    clearSelection();
}
