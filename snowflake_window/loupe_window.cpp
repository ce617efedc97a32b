// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/loupe_window.h"

#include "extended/floating_environment.h"
#include "snowflake_picture/step_texts.h"
#include "ui_loupe_window.h"

#include <QCloseEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWheelEvent>
#include <cmath>
#include <new>
#include <utility>

namespace nivex {

namespace {

// What the arrow keys move the picture by: an eighth of the view.
constexpr int PanShare = 8;
// The zoom of a pinch: a step of the magnifications each time the fingers spread (or close) by
// half as much again.
constexpr double PinchStep = 1.5;

} // namespace

// Shows a magnified part of the snowflake and lets the user zoom and pan it. The area turns wheel,
// pinch, key, drag and resize events into changes of its LoupeView and emits ViewChanged; the
// window answers by refreshing its texts and drawing again. A drawing runs on a worker thread from
// copies of the view and colours, leaves an image or a failure text, and queues DrawingEnded,
// which hands the image to the area on the GUI thread. StopDrawing must return before the model
// changes or another drawing starts; a ticket number tells a current result from a stale one.
LoupeArea::LoupeArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    setCursor(Qt::OpenHandCursor);
}

void LoupeArea::SetView(const LoupeView& view) {
    view_ = view;
    // A view may arrive with a placeholder size, as Follow's 1 by 1 does, so it takes the widget's
    // size at once.
    FitView();
}

void LoupeArea::SetImage(QImage image) {
    image_ = std::move(image);
    update();
}

void LoupeArea::FitView() {
    if (!view_) {
        return;
    }
    const double scale = devicePixelRatioF();
    // Rounded up so that a fractional scale leaves no bare strip at the edge: 301 logical pixels
    // at 1.5 are 451.5, hence 452 device pixels.
    view_->Resize(static_cast<int>(std::ceil(width() * scale)),
                  static_cast<int>(std::ceil(height() * scale)), scale);
}

void LoupeArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the whole widget is filled
    // here, also where the image is missing or too small.
    painter.fillRect(rect(), palette().window());
    if (!image_.isNull()) {
        painter.drawImage(QPointF(0, 0), image_);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        // A 1-pixel outline reaches one pixel past the rectangle's right and bottom, which would
        // fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void LoupeArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitView();
    emit ViewChanged();
}

void LoupeArea::Zoom(int steps, QPointF at) {
    if (!view_ || steps == 0) {
        return;
    }
    const double scale = devicePixelRatioF();
    view_->Zoom(steps, at.x() * scale, at.y() * scale);
    emit ViewChanged();
}

void LoupeArea::wheelEvent(QWheelEvent* event) {
    // A notch is 120; a touchpad sends less at a time.
    wheelRest_ += event->angleDelta().y();
    // Division towards zero keeps the remainder's sign, so small moves add up in either direction:
    // three of 50 make 150, one step with 30 left, and -150 gives -1 step and -30.
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    Zoom(steps, event->position());
    event->accept();
}

void LoupeArea::keyPressEvent(QKeyEvent* event) {
    if (!view_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const std::int64_t dx = view_->Width() / PanShare;
    const std::int64_t dy = view_->Height() / PanShare;
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Zoom(1, centre);
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        Zoom(-1, centre);
        break;
    // An arrow shows what lies that way: the picture moves the other way.
    case Qt::Key_Left:
        view_->Pan(dx, 0);
        emit ViewChanged();
        break;
    case Qt::Key_Right:
        view_->Pan(-dx, 0);
        emit ViewChanged();
        break;
    case Qt::Key_Up:
        view_->Pan(0, dy);
        emit ViewChanged();
        break;
    case Qt::Key_Down:
        view_->Pan(0, -dy);
        emit ViewChanged();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LoupeArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        setFocus(Qt::MouseFocusReason);
    }
}

void LoupeArea::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_ || !view_) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - *dragFrom_;
    if (moved.isNull()) {
        return;
    }
    const double scale = devicePixelRatioF();
    // The mouse moves in logical pixels and the view pans in device ones: 3 pixels at a scale of
    // 1.5 are 4.5, rounded to 5.
    view_->Pan(std::llround(moved.x() * scale), std::llround(moved.y() * scale));
    dragFrom_ = at;
    emit ViewChanged();
}

void LoupeArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_.reset();
        setCursor(Qt::OpenHandCursor);
    }
}

bool LoupeArea::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->state() == Qt::GestureStarted) {
                pinchRest_ = 1.0;
            }
            pinchRest_ *= pinch->scaleFactor();
            int steps = 0;
            // What falls short of a step is carried to the next event: two factors of 1.3 make
            // 1.69, one step in, and leave about 1.13. Closing fingers take the second loop.
            for (; pinchRest_ >= PinchStep; pinchRest_ /= PinchStep) {
                ++steps;
            }
            for (; pinchRest_ <= 1 / PinchStep; pinchRest_ *= PinchStep) {
                --steps;
            }
            Zoom(steps, mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}

LoupeWindow::LoupeWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::LoupeWindow>()) {
    ui_->setupUi(this);
    connect(ui_->Area, &LoupeArea::ViewChanged, this, [this] {
        // The texts come first: Redraw may put a failure in the Shown label, which ShowTexts would
        // overwrite.
        ShowTexts();
        Redraw();
    });
}

LoupeWindow::~LoupeWindow() {
    // result_, failure_ and ended_ are declared after worker_ and so destroyed before it; the
    // thread that writes them has to be joined here.
    StopDrawing();
}

LoupeArea& LoupeWindow::Area() {
    return *ui_->Area;
}

void LoupeWindow::closeEvent(QCloseEvent* event) {
    StopDrawing();
    QWidget::closeEvent(event);
}

void LoupeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hidden, the window draws nothing.
    Redraw();
}

// Once this returns, no drawing reads the model or writes result_ and failure_. The new ticket
// makes a DrawingEnded call already in the event queue count as stale; cancelling before the join
// spares the GUI thread the rest of the drawing.
void LoupeWindow::StopDrawing() {
    ++ticket_;
    if (worker_.joinable()) {
        control_->Cancel();
        worker_.join();
    }
    finished_ = true;
}

void LoupeWindow::Hold() {
    StopDrawing();
    // Without a model, Redraw starts nothing if the window is resized or shown while the owner
    // changes the snowflake.
    model_ = nullptr;
}

void LoupeWindow::Follow(const Snowflake& model, std::uint16_t boxSize, QColor pen, QColor brush) {
    StopDrawing();
    model_ = &model;
    generation_ = model.Generation();
    pen_ = pen;
    brush_ = brush;
    LoupeArea& area = *ui_->Area;
    // A square of the same size keeps the view where the user left it.
    if (area.View() == nullptr || area.View()->BoxSize() != boxSize) {
        // A new square: the same magnification, centred on the same share of it.
        LoupeView view(boxSize, 1, 1);
        if (const LoupeView* before = area.View()) {
            view.SetMagnification(before->Magnification(), 0, 0);
            const Point centre = before->Centre();
            area.SetView(view);
            area.View()->CentreOn(centre.X * boxSize / before->BoxSize(),
                                  centre.Y * boxSize / before->BoxSize());
        } else {
            area.SetView(view);
            area.View()->CentreOn(boxSize / 2.0, boxSize / 2.0);
        }
    }
    ShowTexts();
    Redraw();
}

QString LoupeWindow::MagnificationText() const {
    return ui_->Magnification->text();
}

QString LoupeWindow::ShownText() const {
    return ui_->Shown->text();
}

void LoupeWindow::ShowTexts() {
    const LoupeView* view = ui_->Area->View();
    if (view == nullptr) {
        return;
    }
    ui_->Magnification->setText(QString::fromStdString(view->MagnificationText()));
    ui_->Shown->setText(generation_ != 0
                            ? QString::fromStdString(view->ShownGenerationText(generation_))
                            : QString());
    ui_->Area->setAccessibleDescription(ui_->Magnification->text() + QStringLiteral(" : ") +
                                        ui_->Shown->text());
}

void LoupeWindow::Redraw() {
    StopDrawing();
    const LoupeView* shown = ui_->Area->View();
    if (model_ == nullptr || shown == nullptr || !isVisible()) {
        return;
    }
    // The old control can go, since StopDrawing has joined the thread that used it; a new one
    // keeps an earlier Cancel away from this drawing.
    control_ = std::make_unique<StepControl>();
    finished_ = false;
    const std::uint64_t ticket = ticket_;
    StepControl& control = *control_;
    const Snowflake& model = *model_;
    // The view, the colours and the thread count are copied here, so the worker never reads
    // widgets or members the GUI thread may change.
    const LoupeView view = *shown;
    const Pixel pen = pen_.rgb();
    const Pixel brush = brush_.rgb();
    const Pixel outside = palette().window().color().rgb();
    const unsigned threads = threads_;
    failure_.clear();
    try {
        worker_ = std::jthread([this, &model, &control, view, pen, brush, outside, threads,
                                ticket] {
            x87::SetUpThread();
            try {
                QImage image(view.Width(), view.Height(), QImage::Format_RGB32);
                if (image.isNull()) {
                    throw std::bad_alloc();
                }
                // The canvas counts its row stride in pixels, Qt in bytes: a row of 640 RGB32
                // pixels takes 2560 bytes, a stride of 640.
                PixelCanvas canvas(PixelRows{reinterpret_cast<Pixel*>(image.bits()),
                                             image.bytesPerLine() / static_cast<int>(sizeof(Pixel)),
                                             view.Width(), view.Height()});
                canvas.SetPenColor(pen);
                canvas.SetBrushColor(brush);
                DrawLoupe(canvas, view, model, {outside}, threads, &control);
                image.setDevicePixelRatio(view.DeviceScale());
                result_ = std::move(image);
            } catch (const StepCancelled&) {
                return;
            } catch (...) {
                failure_ = FailureText(std::current_exception());
            }
            // The release pairs with the acquire in DrawingEnded: whoever sees this ticket also
            // sees the image or failure written before it. A cancelled drawing never gets here.
            ended_.store(ticket, std::memory_order_release);
            QMetaObject::invokeMethod(this, "DrawingEnded", Qt::QueuedConnection);
        });
    } catch (...) {
        // A thread that cannot start: the picture drawn last stays, and the window says why.
        finished_ = true;
        ui_->Shown->setText(QString::fromStdString(FailureText(std::current_exception())));
    }
}

void LoupeWindow::DrawingEnded() {
    // A drawing that a change stopped, or that a newer one followed, is dropped.
    if (ended_.load(std::memory_order_acquire) != ticket_ || !worker_.joinable()) {
        // If drawings 5 and 6 have both ended, ended_ holds 6: the call queued for 5 already shows
        // 6's image, and the one queued for 6 finds the worker joined and stops here.
        return;
    }
    worker_.join();
    finished_ = true;
    if (!failure_.empty()) {
        ui_->Shown->setText(QString::fromStdString(failure_));
        return;
    }
    ui_->Area->SetImage(std::exchange(result_, QImage()));
    emit Drawn();
}

} // namespace nivex
