#include "snowflake_window/paint_box.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

namespace nivex {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // The image covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt brings an uncovered or restored window back from its backing store without a paint
    // event; the window's expose is where the platform repaint must run. The application's
    // events also show our menus closing.
    QCoreApplication::instance()->installEventFilter(this);
}

void TPaintBox::FitImage() {
    if (canvas_.Image().size() != size()) {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        canvas_.SetImage(std::move(image));
    }
}

TCanvas& TPaintBox::Canvas() {
    FitImage();
    return canvas_;
}

void TPaintBox::SetColor(const QColor& c) {
    if (c != color_) {
        color_ = c;
        ScheduleRepaint();
    }
}

void TPaintBox::ScheduleRepaint() {
    repaintPending_ = true;
    update();
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    FitImage();
    if (repaintPending_) {
        repaintPending_ = false;
        canvas_.SetBrushColor(color_);
        canvas_.SetFont(font(), palette().color(QPalette::WindowText));
        painting_ = true;
        emit OnPaint();
        painting_ = false;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.Image(), event->rect());
}

namespace {

QRegion ExposedOnScreen(const QWindow& window, const QExposeEvent& expose) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // Widgets get no paint event for an expose, so its region is the only word of what was
    // uncovered.
    return expose.region().translated(window.mapToGlobal(QPoint(0, 0)));
    QT_WARNING_POP
}

} // namespace

bool TPaintBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Hide:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w != nullptr && w->isWindow() && w != window()) {
            // Our menus and dialogs give back what lay beneath them untouched, as the image
            // still holds it; a window server without a copy asks for it by an expose, which
            // is no uncovering.
            underClosedWindows_ += w->frameGeometry();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // Their expose comes at once, before the user can act again.
        underClosedWindows_ = QRegion();
        break;
    case QEvent::Expose:
        if (watched == window()->windowHandle()) {
            const auto* w = static_cast<QWindow*>(watched);
            const QRegion exposed = ExposedOnScreen(*w, *static_cast<QExposeEvent*>(event));
            const bool onlyUnderClosed =
                !exposed.isEmpty() && (exposed - underClosedWindows_).isEmpty();
            underClosedWindows_ = QRegion();
            if (w->isExposed() && !onlyUnderClosed) {
                ScheduleRepaint();
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace nivex
