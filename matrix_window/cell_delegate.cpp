// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/cell_delegate.h"

#include "matrix_cells/cell_block_text.h"
#include "matrix_window/decimal_separator.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <memory>
#include <string>

namespace invermat {

namespace {

// Qt's line edit keeps its text this far from its left side and its top.
constexpr int LineEditLeftMargin = 2;
constexpr int LineEditTopMargin = 1;

bool IsKeypadDecimal(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

} // namespace

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The cell draws its text at its top, after the style's text margin.
        const QStyle* style =
            option.widget != nullptr ? option.widget->style() : QApplication::style();
        const int textMargin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        // A screen reader names the editor by its place in the matrix.
        line->setAccessibleName(
            QStringLiteral("Ligne %1, colonne %2").arg(index.row() + 1).arg(index.column() + 1));
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setTextMargins(textMargin - LineEditLeftMargin, -LineEditTopMargin, 0, 0);
    }
    return editor;
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line != nullptr && !line->isReadOnly()) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<const QKeyEvent&>(*event).matches(QKeySequence::Paste)) {
            Paste(*line, QClipboard::Clipboard);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<const QMouseEvent&>(*event).button() == Qt::MiddleButton &&
            QApplication::clipboard()->supportsSelection()) {
            line->deselect();
            Paste(*line, QClipboard::Selection);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            ShowMenu(*line, static_cast<const QContextMenuEvent&>(*event));
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const QString separator(QChar::fromLatin1(CellDecimalSeparator()));
        if (IsKeypadDecimal(key) && key.text() != separator) {
            QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), separator,
                            key.isAutoRepeat(), static_cast<quint16>(key.count()));
            QApplication::sendEvent(editor, &typed);
            return true;
        }
        // Shift+Tab goes back, also where the keyboard sends it as Tab with Shift.
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier)) {
            auto* widget = static_cast<QWidget*>(editor);
            emit commitData(widget);
            emit closeEditor(widget, EditPreviousItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// One text, as a spreadsheet copies a single cell, line break and all, goes
// into the editor without its line break.
void CellDelegate::Paste(QLineEdit& editor, QClipboard::Mode mode) {
    const QString text = QApplication::clipboard()->text(mode);
    const std::string texts = text.toStdString();
    if (const auto single = SingleCellText(texts)) {
        editor.insert(QString::fromStdString(std::string(*single)));
        return;
    }
    emit blockPasted(&editor, text);
}

// The line edit's own menu, whose paste goes the way of the keys. Its entry is
// known by the text Qt gives it, in the same translation.
void CellDelegate::ShowMenu(QLineEdit& editor, const QContextMenuEvent& event) {
    const std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, &editor,
                    [this, &editor] { Paste(editor, QClipboard::Clipboard); });
        }
    }
    menu->exec(event.globalPos());
}

} // namespace invermat
