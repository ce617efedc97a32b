// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "matrix_cells/convergence_report.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace invermat {

// The window "Convergence", beside the form and never in its place: it draws the core's
// report of the last Inversion, the residual norms on a logarithmic axis and as a table,
// which copies as tab-separated text. Non-modal; the form owns it and shows it on request.
class ConvergenceWindow : public QWidget {
    Q_OBJECT

public:
    explicit ConvergenceWindow(QWidget* parent = nullptr);

    // Draws a report; the numbers and texts are the report's, as they stand.
    void Draw(const ConvergenceReport& report);
    const ConvergenceReport& Report() const { return report_; }

    QChart* Chart() const;
    QTableView* Table() const { return table_; }

    // The whole table, header included, to the clipboard.
    void CopyTable();

private:
    void DrawChart();

    ConvergenceReport report_;
    QWidget* facts_;
    QLabel* notes_;
    QChartView* chartView_;
    QLabel* chartNote_;
    QStandardItemModel* rows_;
    QTableView* table_;
    QPushButton* copy_;
};

} // namespace invermat
