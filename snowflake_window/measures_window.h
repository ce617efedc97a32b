// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/snowflake_measures.h"

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ui {
class MeasuresWindow;
}

namespace nivex {

// Perimeter and area by generation, both relative to the triangle: the perimeter rising, the
// area levelling off below its bound of 8/5, drawn as a dashed line. The window's table is its
// accessible alternative.
class MeasurePlotView : public QWidget {
    Q_OBJECT

public:
    explicit MeasurePlotView(QWidget* parent = nullptr);
    void SetPoints(std::vector<MeasurePlotPoint> points);
    const std::vector<MeasurePlotPoint>& Points() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<MeasurePlotPoint> points_;
};

// "Mesures": a window of its own beside Nivex's, not modal, with the measures of every generation
// reached (snowflake_measures.h), the current one selected. A generation not measured yet is
// measured on a thread of its own, on all cores; one measured before is taken from the table at
// once.
//
// The model must not change while a measure reads it: its owner calls Hold before each change
// (which stops the measure under way and waits for it, a millisecond at most), and Follow after.
class MeasuresWindow : public QWidget {
    Q_OBJECT

public:
    explicit MeasuresWindow(QWidget* parent = nullptr);
    ~MeasuresWindow() override;

    // Shows the model's generation, measuring it when the table does not hold it.
    void Follow(const Snowflake& model);
    // Stops the measure under way, if any, and waits for its thread.
    void Hold();
    bool Measuring() const { return worker_.joinable() && !finished_; }

    const MeasuresTable& Table() const { return table_; }
    std::uint16_t Current() const { return current_; }
    // Threads of a measure; 0, one per core, unless told others (for tests).
    void SetThreadCount(unsigned threads) { threads_ = threads; }

signals:
    // A measure has ended and the window shows it (or, when it failed, why).
    void Measured(std::uint16_t generation);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Queued by the measure's thread as it ends, by name: a functor would be an object that both
    // threads use, whose count of owners Qt keeps where ThreadSanitizer cannot see it.
    void MeasureEnded();

private:
    void ShowTable();

    std::unique_ptr<Ui::MeasuresWindow> ui_;
    MeasuresTable table_;
    std::uint16_t current_ = 0;
    unsigned threads_ = 0;
    // Counts the Follows and Holds: a measure that ends after a newer one is dropped.
    std::uint64_t ticket_ = 0;
    std::unique_ptr<StepControl> control_;
    std::jthread worker_;
    bool finished_ = true;
    // What the measure's thread leaves, and the ticket of the measure that left it, stored last.
    GenerationMeasures result_;
    std::string failure_;
    std::atomic<std::uint64_t> ended_{0};
};

} // namespace nivex
