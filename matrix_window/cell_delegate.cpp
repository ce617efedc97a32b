// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/cell_delegate.h"

#include "matrix_window/decimal_separator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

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
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setTextMargins(textMargin - LineEditLeftMargin, -LineEditTopMargin, 0, 0);
    }
    return editor;
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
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

} // namespace invermat
