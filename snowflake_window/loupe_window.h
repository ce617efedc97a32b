// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/loupe.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Ui {
class LoupeWindow;
}

namespace nivex {

// The loupe's drawing area: it shows the last image drawn and turns the user's gestures into
// changes of the view (loupe.h): the wheel, a pinch and + / − zoom, a drag of the mouse or a
// finger and the arrow keys pan.
class LoupeArea : public QWidget {
    Q_OBJECT

public:
    explicit LoupeArea(QWidget* parent = nullptr);

    // The view, once the window has a square to show.
    LoupeView* View() { return view_ ? &*view_ : nullptr; }
    void SetView(const LoupeView& view);
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }

signals:
    // The view changed: it asks for a new drawing.
    void ViewChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The widget's size in device pixels, as the view counts them.
    void FitView();
    void Zoom(int steps, QPointF at);

    std::optional<LoupeView> view_;
    QImage image_;
    std::optional<QPoint> dragFrom_;
    int wheelRest_ = 0;
    double pinchRest_ = 1.0;
};

// "Loupe": a window of its own beside Nivex's, not modal, that magnifies a region of the current
// generation, drawn from the list at full precision (DrawLoupe) on a thread of its own; a new
// view or generation stops the drawing under way and starts another. It names the magnification
// and the generation whose sides it shows.
//
// The model must not change while a drawing reads it: its owner calls Hold before each change
// (which stops the drawing under way and waits for it), and Follow after.
class LoupeWindow : public QWidget {
    Q_OBJECT

public:
    explicit LoupeWindow(QWidget* parent = nullptr);
    ~LoupeWindow() override;

    // Shows the model's generation of the square of side boxSize, in the square's colours.
    void Follow(const Snowflake& model, std::uint16_t boxSize, QColor pen, QColor brush);
    // Stops the drawing under way, if any, and waits for its thread; the model is the owner's
    // until the next Follow.
    void Hold();
    bool Drawing() const { return worker_.joinable() && !finished_; }

    LoupeArea& Area();
    // Threads of a drawing; 0, one per core, unless told others (for tests).
    void SetThreadCount(unsigned threads) { threads_ = threads; }
    QString MagnificationText() const;
    QString ShownText() const;

signals:
    // A drawing has ended and the area shows it.
    void Drawn();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    // Queued by the drawing's thread as it ends, by name (see MeasuresWindow::MeasureEnded).
    void DrawingEnded();

private:
    void Redraw();
    void ShowTexts();
    void StopDrawing();

    std::unique_ptr<Ui::LoupeWindow> ui_;
    const Snowflake* model_ = nullptr;
    std::uint16_t generation_ = 0;
    QColor pen_ = Qt::red;
    QColor brush_ = Qt::white;
    unsigned threads_ = 0;
    std::uint64_t ticket_ = 0;
    std::unique_ptr<StepControl> control_;
    std::jthread worker_;
    bool finished_ = true;
    // What the drawing's thread leaves, and the ticket of the drawing that left it, stored last.
    QImage result_;
    std::string failure_;
    std::atomic<std::uint64_t> ended_{0};
};

} // namespace nivex
