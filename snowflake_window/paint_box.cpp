// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/paint_box.h"

#include "snowflake_picture/label_colour.h"

#include <QChildEvent>
#include <QExposeEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QtMath>
#include <utility>

namespace nivex {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // The image covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::WatchWindow() {
    // Qt brings an uncovered or restored window back from its backing store without a paint
    // event; the window's expose is where the platform repaint must run. Its menus and dialogs
    // are watched for their closing; nothing else of the application is.
    QWidget* form = window();
    if (form == this || watched_ == form) {
        return;
    }
    watched_ = form;
    form->installEventFilter(this);
    if (QWindow* handle = form->windowHandle()) {
        handle->installEventFilter(this);
    }
    for (QWidget* popup : form->findChildren<QMenu*>()) {
        popup->installEventFilter(this);
    }
}

QRegion TPaintBox::InBox(const QRegion& inWindow) const {
    return inWindow.translated(-mapTo(window(), QPoint(0, 0))) & rect();
}

void TPaintBox::FitImage() {
    // At the screen's own resolution, so that the picture stays crisp at any scale.
    const qreal ratio = devicePixelRatioF();
    const QSize device(qCeil(width() * ratio), qCeil(height() * ratio));
    const QImage& current = canvas_.Image();
    if (current.size() != device || current.devicePixelRatio() != ratio) {
        QImage image(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        canvas_.SetImage(std::move(image));
        // A new image holds no picture yet: the platform's repaint draws one.
        if (!current.isNull()) {
            repaintPending_ = true;
        }
    }
}

TCanvas& TPaintBox::Canvas() {
    FitImage();
    return canvas_;
}

QColor TPaintBox::LabelColorOn(const QColor& background) const {
    // The core's rule, which the page follows too.
    const QRgb text = palette().color(QPalette::WindowText).rgb() & RGB_MASK;
    return QColor::fromRgb(LabelColourOn(text, background.rgb() & RGB_MASK));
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
        canvas_.SetFont(font(), LabelColor());
        painting_ = true;
        emit OnPaint();
        painting_ = false;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), canvas_.Image());
}

namespace {

QRegion ExposedRegion(const QExposeEvent& expose) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // Widgets get no paint event for an expose, so its region is the only word of what was
    // uncovered.
    return expose.region();
    QT_WARNING_POP
}

} // namespace

bool TPaintBox::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        WatchWindow();
    }
    return QWidget::event(event);
}

bool TPaintBox::eventFilter(QObject* watched, QEvent* event) {
    QWidget* form = window();
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A dialog of the window is watched from its birth.
        if (watched == form) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                w->installEventFilter(this);
            }
        }
        break;
    case QEvent::Hide:
        if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isWindow() && w != form) {
            // Our menus and dialogs give back what lay beneath them untouched, as the image
            // still holds it; a window server without a copy asks for it by an expose, which
            // is no uncovering.
            const QRect frame = w->frameGeometry();
            underClosedWindows_ += QRect(mapFromGlobal(frame.topLeft()), frame.size());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // Their expose comes at once, before the user can act again.
        underClosedWindows_ = QRegion();
        break;
    case QEvent::WinIdChange:
        if (watched == form && form->windowHandle() != nullptr) {
            form->windowHandle()->installEventFilter(this);
        }
        break;
    case QEvent::Expose:
        if (watched == form->windowHandle()) {
            const auto* w = static_cast<QWindow*>(watched);
            // Only the square's own part counts: the buttons uncovered repaint nothing.
            const QRegion exposed = InBox(ExposedRegion(*static_cast<QExposeEvent*>(event)));
            const bool uncovered = !(exposed - underClosedWindows_).isEmpty();
            underClosedWindows_ = QRegion();
            if (w->isExposed() && uncovered) {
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
