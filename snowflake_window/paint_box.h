// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake_window/canvas.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace nivex {

// A drawing area whose canvas draws into an image that stands for the screen. Drawing done
// outside a paint only shows the image, as does a menu or dialog of ours closing over it; a
// platform repaint (first showing, an uncovering or restoring expose, a new colour) first sets
// the brush and the font, then asks its owner to paint through OnPaint.
class TPaintBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas& Canvas();
    const QImage& Image() const { return canvas_.Image(); }

    QColor Color() const { return color_; }
    // A different colour schedules a platform repaint; the same colour does nothing.
    void SetColor(const QColor& c);
    // The labels' colour by the core's rule (snowflake_picture/label_colour.h): the window's
    // text colour, as the form has it, unless it would not stand out from the square's colour
    // (a dark palette's light text on the white square, a chosen background as dark as the
    // text), then black or white, whichever stands out more.
    QColor LabelColor() const { return LabelColorOn(color_); }
    // The same on another background: the one a command is about to give the square.
    QColor LabelColorOn(const QColor& background) const;

    // Brings the image drawn so far to the screen, without a platform repaint; inside a paint
    // the image is shown when the paint ends.
    void ShowDrawing() {
        if (!painting_) {
            update();
        }
    }
    // The platform's repaint, as an expose or a new colour asks for it.
    void ScheduleRepaint();

signals:
    void OnPaint();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitImage();
    // Watches the window that holds the paint box, and its menus and dialogs.
    void WatchWindow();
    // The part of a region of the window that lies in the paint box, in its coordinates.
    QRegion InBox(const QRegion& inWindow) const;

    QWidget* watched_ = nullptr;
    TCanvas canvas_;
    QColor color_ = Qt::black;
    // Where our menus and dialogs have just closed, in the paint box's coordinates.
    QRegion underClosedWindows_;
    bool repaintPending_ = true;
    bool painting_ = false;
};

} // namespace nivex
