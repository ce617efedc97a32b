// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/string_grid.h"

#include "matrix_cells/cell_block_text.h"
#include "matrix_window/cell_delegate.h"
#include "matrix_window/grid_accessible.h"
#include "matrix_window/grid_line_sizing.h"
#include "matrix_window/grid_lines.h"
#include "matrix_window/tool_tip_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

namespace invermat {

namespace {
constexpr int DesignedCellSize = 24;
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent) {
    static const bool accessible = (QAccessible::installFactory(&GridAccessibleFactory), true);
    Q_UNUSED(accessible);
    setModel(&cells_);
    auto* delegate = new CellDelegate(this);
    setItemDelegate(delegate);
    // A block pasted in the open editor fills the cells from the edited one on,
    // as it does from a closed cell; the editor's text gives way to it.
    connect(delegate, &CellDelegate::blockPasted, this,
            [this](QWidget* editor, const QString& text) {
                closeEditor(editor, QAbstractItemDelegate::NoHint);
                // Also when a menu took the focus from the editor.
                setFocus();
                PasteText(text);
            });
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    SetDefaultColWidth(DesignedCellSize);
    SetDefaultRowHeight(DesignedCellSize);
    // The grid keeps Qt's room for its lines and draws them itself, on whole device pixels.
    setShowGrid(true);
    setGridStyle(Qt::NoPen);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    // Rows and columns take new sizes from the mouse, on their lines.
    new GridLineSizing(this);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's own trigger for a click on the selected cell swallows a key typed
    // before it fires; the grid's own gives way to the key.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    clickEdit_.setSingleShot(true);
    clickEdit_.setInterval(QApplication::doubleClickInterval());
    connect(&clickEdit_, &QTimer::timeout, this, [this] { edit(currentIndex()); });
    // The keys work on the closed cells; an open editor keeps its own.
    AddAction(QStringLiteral("Copier"), QKeySequence::Copy, &StringGrid::CopySelection);
    AddAction(QStringLiteral("Coller"), QKeySequence::Paste, &StringGrid::Paste);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

QAction* StringGrid::AddAction(const QString& text, const QKeySequence& keys,
                               void (StringGrid::*slot)()) {
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

// Qt draws the grid line inside the section, so a section is one line wider than its cell.
int StringGrid::DefaultColWidth() const {
    return horizontalHeader()->defaultSectionSize() - GridLineWidth();
}

int StringGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize() - GridLineWidth();
}

void StringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width + GridLineWidth());
}

void StringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height + GridLineWidth());
}

void StringGrid::MakeRoomForScrollBars(QSize room) {
    const QSize cells(horizontalHeader()->length(), verticalHeader()->length());
    const int frame = 2 * frameWidth();
    QSize grown = size();
    if (cells.height() > grown.height() - frame) {
        const int wanted = cells.width() + frame + verticalScrollBar()->sizeHint().width();
        grown.setWidth(std::max(grown.width(), std::min(wanted, room.width())));
    }
    if (cells.width() > grown.width() - frame) {
        const int wanted = cells.height() + frame + horizontalScrollBar()->sizeHint().height();
        grown.setHeight(std::max(grown.height(), std::min(wanted, room.height())));
    }
    resize(grown);
}

void StringGrid::CopySelection() {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        return;
    }
    // The selection is one block; its corners bound it.
    const QItemSelectionRange& range = selection.first();
    const CellRange block{range.left(), range.top(), range.right(), range.bottom()};
    QApplication::clipboard()->setText(QString::fromStdString(CopyBlock(Texts(), block)));
}

void StringGrid::Paste() {
    PasteText(QApplication::clipboard()->text());
}

void StringGrid::PasteText(const QString& text) {
    const QModelIndex start = currentIndex();
    if (!start.isValid() || text.isEmpty()) {
        return;
    }
    const std::optional<CellRange> pasted = ChangeTexts([&](CellTexts& texts) {
        return PasteBlock(texts, text.toStdString(), start.column(), start.row(), ColCount(),
                          RowCount());
    });
    if (pasted) {
        selectionModel()->select(QItemSelection(cells_.index(pasted->top, pasted->left),
                                                cells_.index(pasted->bottom, pasted->right)),
                                 QItemSelectionModel::ClearAndSelect);
    }
}

void StringGrid::ClearSelection() {
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        SetCell(index.column(), index.row(), QString());
    }
}

// F2 puts the caret after the text, to go on typing; typing over a closed
// cell replaces its text.
bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && trigger == EditKeyPressed) {
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
            line->deselect();
            line->end(false);
        }
    }
    return editing;
}

// Tab and Backtab leave an open editor as they leave a closed cell: out of the grid.
void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::EditNextItem &&
        hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    pressedOnCurrent_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                        index.isValid() && index == currentIndex() &&
                        selectionModel()->isSelected(index);
    QTableView::mousePressEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (pressedOnCurrent_ && indexAt(event->position().toPoint()) == currentIndex()) {
        clickEdit_.start();
    }
    pressedOnCurrent_ = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    clickEdit_.stop();
    QTableView::mouseDoubleClickEvent(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    clickEdit_.stop();
    if (event->key() == Qt::Key_Delete &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ClearSelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Only the grid's focus makes a cell current, so that a screen reader hears of
// a focused cell only while the grid, or its editor, has the focus.
void StringGrid::FocusChanged(QWidget* now) {
    if (now != nullptr && (now == this || isAncestorOf(now))) {
        return;
    }
    if (currentIndex().isValid()) {
        away_ = currentIndex();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (away_.isValid()) {
        selectionModel()->setCurrentIndex(away_, QItemSelectionModel::NoUpdate);
    }
    away_ = QPersistentModelIndex();
}

namespace {

// The contrast ratio of two colours, as the Web Content Accessibility Guidelines define it.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Below this the lines all but vanish into the cells: the style's own (Fusion's, a shade of
// the window's colour) in a dark or high-contrast palette. The light palette's stand at 1.7.
constexpr double LeastLineContrast = 1.5;

} // namespace

// The style's grid colour, as the window's design has it, unless it would not show on the
// cells; then the palette's Mid, or else halfway between the cells' text and their ground.
QColor StringGrid::GridLineColour() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor styled = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const QColor base = palette().color(QPalette::Base);
    if (Contrast(styled, base) >= LeastLineContrast) {
        return styled;
    }
    const QColor mid = palette().color(QPalette::Mid);
    if (Contrast(mid, base) >= LeastLineContrast) {
        return mid;
    }
    const QColor text = palette().color(QPalette::Text);
    return QColor::fromRgbF((text.redF() + base.redF()) / 2, (text.greenF() + base.greenF()) / 2,
                            (text.blueF() + base.blueF()) / 2);
}

// The cells, then their lines and the frame's part that falls in the viewport.
void StringGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    FillDeviceStrips(painter,
                     GridLineStrips(*this, toDevice, DeviceLineWidth(GridLineWidth(), scale)),
                     GridLineColour());
    const QRect frame(-viewport()->pos(), size());
    FillDeviceStrips(painter, FrameStrips(toDevice, frame, DeviceLineWidth(frameWidth(), scale)),
                     palette().color(QPalette::Mid));
}

// The frame round the viewport, in place of the style's.
bool StringGrid::event(QEvent* event) {
    if (event->type() != QEvent::Paint) {
        return QTableView::event(event);
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QTransform toDevice = painter.deviceTransform();
    FillDeviceStrips(painter,
                     FrameStrips(toDevice, rect(), DeviceLineWidth(frameWidth(), toDevice.m11())),
                     palette().color(QPalette::Mid));
    return true;
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        ShowToolTip(static_cast<const QHelpEvent&>(*event));
        return true;
    }
    return QTableView::viewportEvent(event);
}

// A text wider than its cell is shown whole in the tooltip.
void StringGrid::ShowToolTip(const QHelpEvent& event) {
    const QModelIndex index = indexAt(event.pos());
    if (index.isValid()) {
        const QRect cell = visualRect(index);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = cell;
        const QString text = Cell(index.column(), index.row());
        if (itemDelegateForIndex(index)->sizeHint(option, index).width() > cell.width()) {
            // However long the text, the tip stays within the screen, inside
            // its frame and margin.
            const int edges =
                2 *
                (2 * style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 1);
            const QScreen* at = QGuiApplication::screenAt(event.globalPos());
            const QSize room =
                (at != nullptr ? at : screen())->availableGeometry().size() - QSize(edges, edges);
            QToolTip::showText(event.globalPos(), FitToolTipText(text, QToolTip::font(), room),
                               viewport(), cell);
            return;
        }
    }
    QToolTip::hideText();
}

} // namespace invermat
