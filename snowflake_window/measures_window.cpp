// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/measures_window.h"

#include "extended/floating_environment.h"
#include "snowflake_picture/step_texts.h"
#include "ui_measures_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>

namespace nivex {

// Measures the snowflake's current generation in the background and shows the results kept so far
// as a table and a plot. Follow looks the generation up in the kept table and, when it is missing,
// starts a worker thread that leaves a result or a failure text and queues MeasureEnded. That
// slot, on the GUI thread, keeps the result, refreshes the table and the plot and emits Measured.
// The worker reads the caller's model directly, so Hold must be called before the model changes;
// it also makes any result still in the queue stale.
MeasurePlotView::MeasurePlotView(QWidget* parent) : QWidget(parent) {
    setAccessibleDescription(QString::fromStdString(MeasurePlotDescription()));
}

void MeasurePlotView::SetPoints(std::vector<MeasurePlotPoint> points) {
    points_ = std::move(points);
    update();
}

void MeasurePlotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    // The margins are counted in text lines, so they grow with the font. With 16-pixel lines a 400
    // by 300 widget gets a 272 by 228 area, with 96 pixels left for the labels on its left.
    const QRectF area(6.0 * line, 2.0 * line, width() - 8.0 * line, height() - 4.5 * line);
    painter.setPen(palette().text().color());
    painter.drawText(QRectF(0, 0, width(), 1.5 * line), Qt::AlignCenter,
                     QString::fromStdString(MeasurePlotTitle()));
    if (area.width() <= 0 || area.height() <= 0) {
        // Too small for a plot, the widget shows just its title.
        return;
    }
    // Generations 1 to the last reached (at least 4, so that the curve has room), ratios from 0
    // to the largest perimeter's (at least 2, so that 8/5 stands below the top).
    std::uint16_t last = 4;
    double top = 2.0;
    for (const MeasurePlotPoint& p : points_) {
        last = std::max(last, p.Generation);
        top = std::max({top, p.Perimeter, p.Area});
    }
    // last is at least 4, so the divisor is never 0; with last at 4, generation 2 stands a third
    // of the way along.
    const auto x = [&](double g) { return area.left() + (g - 1) / (last - 1) * area.width(); };
    // Screen coordinates grow downwards, so values are taken off the bottom: 0 lies on the axis
    // and top on the upper edge.
    const auto y = [&](double v) { return area.bottom() - v / top * area.height(); };
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    for (std::uint16_t g = 1; g <= last; ++g) {
        painter.drawText(QRectF(x(g) - line, area.bottom() + 2, 2 * line, line), Qt::AlignCenter,
                         QString::number(g));
    }
    painter.drawText(QRectF(area.left(), area.bottom() + line + 2, area.width(), line),
                     Qt::AlignCenter, QStringLiteral("Génération"));
    // 0, the bound and the top, each where it leaves room for the one below it.
    double below = area.bottom() + line;
    for (const double v : {0.0, 1.6, top}) {
        // In an area 228 pixels high with 16-pixel lines, 1.6 stands 182 pixels up when top is 2
        // and gets its label; when top is 30 it stands only 12 up and is left out.
        if (below - y(v) < line) {
            continue;
        }
        below = y(v);
        painter.drawText(QRectF(0, y(v) - line / 2.0, area.left() - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(FormatDecimal(v, v == 1.6 ? 1 : 0)));
    }
    // The area's bound.
    QPen bound(palette().mid().color(), 1, Qt::DashLine);
    painter.setPen(bound);
    painter.drawLine(QPointF(area.left(), y(1.6)), QPointF(area.right(), y(1.6)));
    painter.drawText(QPointF(area.right() - metrics.horizontalAdvance("8/5") - 2, y(1.6) - 3),
                     QString::fromStdString(MeasurePlotBoundName()));
    // The pointer to member picks the ratio to draw, so both curves share the same scale and code;
    // row sets the line of the key. Without points only the key appears.
    const auto series = [&](const QColor& colour, double MeasurePlotPoint::*value,
                            const std::string& name, int row) {
        QPainterPath path;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const QPointF at(x(points_[i].Generation), y(points_[i].*value));
            if (i == 0) {
                path.moveTo(at);
            } else {
                path.lineTo(at);
            }
            painter.setPen(QPen(colour, 1));
            painter.drawEllipse(at, 2.5, 2.5);
        }
        painter.setPen(QPen(colour, 2));
        painter.drawPath(path);
        const QPointF key(area.left() + line, area.top() + row * line);
        painter.drawLine(key, key + QPointF(line, 0));
        painter.setPen(palette().text().color());
        painter.drawText(key + QPointF(1.5 * line, line / 3.0), QString::fromStdString(name));
    };
    series(QColor(200, 30, 30), &MeasurePlotPoint::Perimeter, MeasurePlotPerimeterName(), 0);
    series(QColor(30, 80, 200), &MeasurePlotPoint::Area, MeasurePlotAreaName(), 1);
}

MeasuresWindow::MeasuresWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::MeasuresWindow>()) {
    ui_->setupUi(this);
    ui_->Table->setColumnCount(static_cast<int>(MeasureColumnCount));
    QStringList titles;
    // Titles and the cells in ShowTable both go by the number of the MeasureColumn, which keeps
    // them in line.
    for (std::size_t c = 0; c < MeasureColumnCount; ++c) {
        titles << QString::fromStdString(MeasureColumnTitle(static_cast<MeasureColumn>(c)));
    }
    ui_->Table->setHorizontalHeaderLabels(titles);
    ui_->Table->verticalHeader()->setVisible(false);
    ui_->Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

MeasuresWindow::~MeasuresWindow() {
    // Hold joins the worker and clears a label, so it has to run while the members still exist.
    Hold();
}

void MeasuresWindow::closeEvent(QCloseEvent* event) {
    // Closed, the window measures nothing; the table stays for when it comes back.
    Hold();
    QWidget::closeEvent(event);
}

// After this no thread reads the model. The ticket changes even when no worker runs, and the
// status is cleared so that no measuring message outlives its measure.
void MeasuresWindow::Hold() {
    ++ticket_;
    if (worker_.joinable()) {
        control_->Cancel();
        worker_.join();
    }
    finished_ = true;
    ui_->Status->clear();
}

void MeasuresWindow::Follow(const Snowflake& model) {
    Hold();
    current_ = model.Generation();
    // A generation measured before is shown at once, without a thread.
    if (table_.Find(model) != nullptr) {
        ShowTable();
        return;
    }
    ShowTable();
    ui_->Status->setText(QString::fromStdString(MeasuringText(current_)));
    control_ = std::make_unique<StepControl>();
    finished_ = false;
    // Cleared before the thread starts, or MeasureEnded would take an old failure for this
    // measure's.
    failure_.clear();
    const std::uint64_t ticket = ticket_;
    StepControl& control = *control_;
    try {
        worker_ = std::jthread([this, &model, &control, ticket] {
            x87::SetUpThread();
            try {
                result_ = MeasureGeneration(model, threads_, &control);
            } catch (const StepCancelled&) {
                // A cancelled measure queues nothing; Hold is already waiting for the thread to
                // return.
                return;
            } catch (...) {
                failure_ = FailureText(std::current_exception());
            }
            // Stored after the result or failure, so that MeasureEnded, on reading this ticket,
            // finds them complete.
            ended_.store(ticket, std::memory_order_release);
            QMetaObject::invokeMethod(this, "MeasureEnded", Qt::QueuedConnection);
        });
    } catch (...) {
        // A thread that cannot start: the measure is not made, and the window says why.
        finished_ = true;
        ui_->Status->setText(QString::fromStdString(FailureText(std::current_exception())));
    }
}

void MeasuresWindow::MeasureEnded() {
    // A measure that a Hold stopped, or that a newer one followed, is dropped.
    if (ended_.load(std::memory_order_acquire) != ticket_ || !worker_.joinable()) {
        // The joinable test catches a second queued call whose result the first has already taken.
        return;
    }
    worker_.join();
    finished_ = true;
    if (!failure_.empty()) {
        ui_->Status->setText(QString::fromStdString(failure_));
        return;
    }
    ui_->Status->clear();
    // Kept before the table is shown and Measured is emitted, so that both the new row and a later
    // Follow find it.
    table_.Keep(result_);
    ShowTable();
    emit Measured(result_.Generation);
}

void MeasuresWindow::ShowTable() {
    QTableWidget& table = *ui_->Table;
    std::vector<const GenerationMeasures*> rows;
    for (const GenerationMeasures& m : table_.Rows()) {
        // Entries of generation 0 get no row, so a row's index does not give its generation; the
        // row to select is found by comparing generations.
        if (m.Generation != 0) {
            rows.push_back(&m);
        }
    }
    // The rows must exist before setItem can fill them; the table owns the items and deletes those
    // they replace.
    table.setRowCount(static_cast<int>(rows.size()));
    int selected = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < MeasureColumnCount; ++c) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(MeasureCell(*rows[r], static_cast<MeasureColumn>(c))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(QString::fromStdString(MeasureSummary(*rows[r])));
            table.setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
        if (rows[r]->Generation == current_) {
            selected = static_cast<int>(r);
        }
    }
    if (selected >= 0) {
        table.selectRow(selected);
    } else {
        table.clearSelection();
    }
    ui_->Plot->SetPoints(MeasurePlot(table_));
}

} // namespace nivex
