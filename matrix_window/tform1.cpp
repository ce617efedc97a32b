// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/tform1.h"

#include "matrix_cells/convergence_report.h"
#include "matrix_cells/grid_commands.h"
#include "matrix_window/convergence_window.h"
#include "matrix_window/decimal_separator.h"
#include "matrix_window/grid_placement.h"
#include "matrix_window/message_box.h"
#include "matrix_window/uncaught_errors.h"
#include "ui_tform1.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QFont>
#include <QIcon>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace invermat {

namespace {

constexpr int DesignedLeft = 319;
constexpr int DesignedTop = 200;

// The form description cannot give a font's size in pixels; each face falls
// back to a metric-compatible one where it is missing.
QFont DesignedFont(const QStringList& families, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

// Screen readers take the form for the program's frame, as a dialog's window is one.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    static const bool accessible = (QAccessible::installFactory(&FormAccessible), true);
    Q_UNUSED(accessible);
    ui_->setupUi(this);
    // The desktop's icon; the small size is drawn for itself, not scaled down.
    QIcon icon(QStringLiteral(":/icon/256.png"));
    icon.addFile(QStringLiteral(":/icon/48.png"));
    setWindowIcon(icon);
    const QFont formFont = DesignedFont({"MS Sans Serif", "Liberation Sans"}, 13);
    setFont(formFont);
    ui_->SpinEdit1->setFont(formFont);
    ui_->Matrice->setFont(DesignedFont({"Courier New", "Liberation Mono"}, 13));
    ui_->Inversion->setFocus();
    // The border's drags stop where the left column, and the margin it keeps, would be cut.
    QRect column;
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             ui_->GroupBox1, ui_->Hasard, ui_->Inversion, ui_->Clear, ui_->Quit}) {
        column |= control->geometry();
    }
    setMinimumSize(column.right() + 1 + column.left(), column.bottom() + 1 + column.top());
    // The description places only the children; the window's own place is the designed one.
    move(DesignedLeft, DesignedTop);
    SetOuterSize(size());
    // The convergence view, from anywhere in the window and from the grid's context menu.
    auto* convergence = new QAction(QStringLiteral("Convergence…"), this);
    convergence->setShortcut(Qt::Key_F8);
    convergence->setShortcutContext(Qt::WindowShortcut);
    connect(convergence, &QAction::triggered, this, &TForm1::ShowConvergence);
    addAction(convergence);
    auto* separator = new QAction(ui_->Matrice);
    separator->setSeparator(true);
    ui_->Matrice->addAction(separator);
    ui_->Matrice->addAction(convergence);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    firstLayout_ = true;
    matrixOrder_ = static_cast<std::uint8_t>(ui_->SpinEdit1->value());
}

void TForm1::InversionClick() {
    GuardHandler([this] {
        GridInversion result{};
        try {
            result = ui_->Matrice->ChangeTexts([this](CellTexts& cells) {
                return InvertGridMatrix(cells, matrixOrder_, CellDecimalSeparator(), inversion_);
            });
        } catch (...) {
            FollowInversion();
            throw;
        }
        FollowInversion();
        const std::string message = MessageOf(result);
        if (!message.empty()) {
            ShowMessage(QString::fromStdString(message));
        }
    });
}

void TForm1::QuitClick() {
    close();
}

void TForm1::SpinEdit1Change() {
    GuardHandler([this] {
        if (!OrderEventLaysOut(firstLayout_, matrixOrder_, ui_->SpinEdit1->value())) {
            return;
        }
        matrixOrder_ = static_cast<std::uint8_t>(ui_->SpinEdit1->value());
        const QSize layout = PlaceGrid(*ui_->Matrice, matrixOrder_,
                                       ui_->Matrice->ChangeTexts([this](CellTexts& cells) {
                                           return ResizeGrid(cells, matrixOrder_, firstLayout_);
                                       }));
        firstLayout_ = false;
        // The emptied cells of the new layout start with nothing selected.
        ui_->Matrice->selectionModel()->clearSelection();
        // On a screen too small for the layout the window takes what the
        // screen has, and the grid gives up as much and scrolls.
        const QSize fitted = layout.boundedTo(AvailableGeometry().size());
        ui_->Matrice->resize(ui_->Matrice->size() - (layout - fitted));
        SetOuterSize(fitted);
        ui_->Matrice->MakeRoomForScrollBars(fitted.shrunkBy(frame_) -
                                            QSize(ui_->Matrice->x(), ui_->Matrice->y()));
        if (convergence_ != nullptr && convergence_->pos() == convergencePlace_) {
            PlaceConvergence();
        }
    });
}

void TForm1::HasardClick() {
    GuardHandler([this] {
        matrixOrder_ = static_cast<std::uint8_t>(ui_->SpinEdit1->value());
        ui_->Matrice->ChangeTexts([this](CellTexts& cells) {
            FillGridRandomly(cells, matrixOrder_, CellDecimalSeparator());
        });
    });
}

void TForm1::ClearClick() {
    GuardHandler([this] {
        ui_->Matrice->ChangeTexts([this](CellTexts& cells) { ClearGrid(cells, matrixOrder_); });
    });
}

void TForm1::ShowConvergence() {
    GuardHandler([this] {
        const bool first = convergence_ == nullptr;
        if (first) {
            convergence_ = new ConvergenceWindow(this);
        }
        convergence_->Draw(BuildConvergenceReport(inversion_, CellDecimalSeparator()));
        if (first) {
            convergence_->resize(convergence_->size().boundedTo(AvailableGeometry().size() -
                                                                QSize(16, 48)));
            PlaceConvergence();
        }
        convergence_->show();
        convergence_->raise();
        convergence_->activateWindow();
    });
}

// Beside the form, on its right where the screen has room, else on its left; and again when the
// form takes a new layout, unless the view has been moved since.
void TForm1::PlaceConvergence() {
    const QRect form(frameGeometry().topLeft(), outerSize_);
    const QRect available = AvailableGeometry();
    const QSize size = convergence_->frameGeometry().size();
    int left = form.right() + 1 + 8;
    if (left + size.width() > available.right() + 1) {
        left = std::max(available.left(), form.left() - 8 - size.width());
    }
    const int top = std::max(available.top(),
                             std::min(form.top(), available.bottom() + 1 - size.height()));
    convergence_->move(left, top);
    convergencePlace_ = convergence_->pos();
}

// The view draws each Inversion while it is open; once shown again it draws the last one.
void TForm1::FollowInversion() {
    if (convergence_ != nullptr && convergence_->isVisible()) {
        convergence_->Draw(BuildConvergenceReport(inversion_, CellDecimalSeparator()));
    }
}

QMargins TForm1::Frame() const {
    const QRect inside = geometry();
    const QRect outer = frameGeometry();
    return {inside.left() - outer.left(), inside.top() - outer.top(),
            outer.right() - inside.right(), outer.bottom() - inside.bottom()};
}

QSize TForm1::OuterSize() const {
    return frameGeometry().size();
}

QRect TForm1::AvailableGeometry() const {
    return screen()->availableGeometry();
}

// A window that the window system has sized (maximized, full screen) gives
// that state up for the layout's size, back where it stood before. The frame of
// that state is not the normal one, so the normal frame kept from before stands.
void TForm1::SetOuterSize(QSize outer) {
    outerSize_ = outer;
    constexpr Qt::WindowStates systemSized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & systemSized) {
        const QPoint normalPlace = normalGeometry().topLeft();
        setWindowState(windowState() & ~systemSized);
        setGeometry(QRect(normalPlace, outer.shrunkBy(frame_)));
    } else {
        frame_ = Frame();
        framePending_ = frame_.isNull();
        resize(outer.shrunkBy(frame_));
    }
    KeepOnScreen();
}

// The frame is known only once the window system has drawn it; the outer size
// asked for before then is kept by shrinking the inside, once. Afterwards the
// window manager's sizes stand: maximize, restore and the border's drags.
void TForm1::FitFrame() {
    if (!framePending_ || windowState() != Qt::WindowNoState || Frame() == frame_) {
        return;
    }
    framePending_ = false;
    frame_ = Frame();
    resize(outerSize_.shrunkBy(frame_));
    KeepOnScreen();
}

// A window that runs off the screen moves back onto it, where all of it can be reached.
void TForm1::KeepOnScreen() {
    const QRect available = AvailableGeometry();
    const QRect frame(pos(), outerSize_);
    if (windowState() != Qt::WindowNoState || available.contains(frame)) {
        return;
    }
    move(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())),
         std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focused button shows its focus frame from the start, as after a Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    FitFrame();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrame();
}

} // namespace invermat
