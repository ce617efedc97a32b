#include "matrix_window/cell_delegate.h"

#include "matrix_window/decimal_separator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace invermat {

namespace {

bool IsKeypadDecimal(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

} // namespace

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return editor;
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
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
