// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QStyledItemDelegate>

class QContextMenuEvent;
class QLineEdit;

namespace invermat {

// Edits a cell in a line edit that shows its text where the cell draws it,
// and types the locale's decimal separator for the keypad's decimal key. A
// paste into the editor, by the keys, its menu or the middle button, takes a
// single text as text; a block of several cells goes to the grid instead.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    // A block of cell texts pasted in the editor, as the clipboard held it.
    void blockPasted(QWidget* editor, const QString& text);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void Paste(QLineEdit& editor, QClipboard::Mode mode);
    void ShowMenu(QLineEdit& editor, const QContextMenuEvent& event);
};

} // namespace invermat
