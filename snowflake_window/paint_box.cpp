#include "snowflake_window/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

namespace nivex {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // The image covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void TPaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt brings an uncovered or restored window back from its backing store without a paint
    // event; the expose is where the platform repaint must run.
    if (!watchingWindow_) {
        if (QWindow* w = window()->windowHandle()) {
            w->installEventFilter(this);
            watchingWindow_ = true;
        }
    }
}

bool TPaintBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        if (auto* w = qobject_cast<QWindow*>(watched); w != nullptr && w->isExposed()) {
            ScheduleRepaint();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace nivex
