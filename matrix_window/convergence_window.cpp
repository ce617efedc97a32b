// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/convergence_window.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace invermat {

namespace {

// Turns a report into widgets: label pairs for the facts, rich text for the notes, a chart and a
// table. The constructor builds the lasting widgets once and draws the report of an empty record,
// so the first titles and button text come from the same source as later ones. Each Draw first
// stores a copy of the report, then replaces the facts, the rows and the whole chart. DrawChart
// and CopyTable read that stored copy, so it must be set before either runs.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The label shows rich text, so each text is escaped and a "<" in a note stays a character. The
// placeholder comes first, and only for a report that is not available; an available report
// without notes gives an empty string.
QString NotesHtml(const ConvergenceReport& report) {
    QString html;
    if (!report.available) {
        html += QStringLiteral("<p>%1</p>").arg(Text(report.placeholder).toHtmlEscaped());
    }
    for (const std::string& note : report.notes) {
        html += QStringLiteral("<p>%1</p>").arg(Text(note).toHtmlEscaped());
    }
    return html;
}

// Each label stands at its tick's value instead of between two ticks. The ticks must have distinct
// labels and rising values, because the axis drops a category that breaks either rule. The start
// value is set while the axis has no category yet, as it bounds the first one.
QCategoryAxis* LabelledAxis(const std::vector<ChartTick>& ticks, double low, double high,
                            const std::string& title) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(low, high);
    axis->setStartValue(low);
    for (const ChartTick& tick : ticks) {
        axis->append(Text(tick.label), tick.value);
    }
    axis->setTitleText(Text(title));
    axis->setTruncateLabels(false);
    return axis;
}

} // namespace

ConvergenceWindow::ConvergenceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), facts_(new QWidget(this)), notes_(new QLabel(this)),
      chartView_(new QChartView(this)), chartNote_(new QLabel(this)),
      rows_(new QStandardItemModel(this)), table_(new QTableView(this)),
      copy_(new QPushButton(this)) {
    setObjectName(QStringLiteral("Convergence"));
    facts_->setObjectName(QStringLiteral("ConvergenceFacts"));
    notes_->setObjectName(QStringLiteral("ConvergenceNotes"));
    chartNote_->setObjectName(QStringLiteral("ConvergenceChartNote"));
    table_->setObjectName(QStringLiteral("ConvergenceTable"));
    copy_->setObjectName(QStringLiteral("ConvergenceCopy"));
    // A layout built with a parent installs itself there; Draw fetches it back through
    // facts_->layout() and relies on its being a grid.
    new QGridLayout(facts_);
    for (QLabel* label : {notes_, chartNote_}) {
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Undoes the loop's rich text for this label, since its text is set unescaped.
    chartNote_->setTextFormat(Qt::PlainText);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(320);
    table_->setModel(rows_);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Ctrl+C on the table and its context menu copy it whole, as the button does.
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    // Works only while the table itself has the focus, so Ctrl+C on text selected in a label still
    // copies that text.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, this, &ConvergenceWindow::CopyTable);
    table_->addAction(copyAction);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy_, &QPushButton::clicked, this, &ConvergenceWindow::CopyTable);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(facts_);
    layout->addWidget(notes_);
    layout->addWidget(chartView_, 3);
    layout->addWidget(chartNote_);
    layout->addWidget(table_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(copy_);
    layout->addLayout(bottom);

    // Must come before the next line, which takes the action's text from the button that Draw has
    // just labelled.
    Draw(BuildConvergenceReport(InversionRecord{}, '.'));
    copyAction->setText(copy_->text());
    resize(720, 860);
}

QChart* ConvergenceWindow::Chart() const {
    return chartView_->chart();
}

void ConvergenceWindow::Draw(const ConvergenceReport& report) {
    report_ = report;
    setWindowTitle(Text(report.title));
    auto* facts = static_cast<QGridLayout*>(facts_->layout());
    // takeAt hands over the item but not the widget in it, so both are deleted. Taking the first
    // item until none is left empties the grid whatever the number of facts before.
    while (QLayoutItem* item = facts->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int line = 0;
    for (const ReportFact& fact : report.facts) {
        auto* label = new QLabel(Text(fact.label) + QStringLiteral(" :"), facts_);
        auto* value = new QLabel(Text(fact.value), facts_);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setBuddy(value);
        facts->addWidget(label, line, 0, Qt::AlignLeft | Qt::AlignTop);
        facts->addWidget(value, line, 1, Qt::AlignLeft | Qt::AlignTop);
        ++line;
    }
    facts->setColumnStretch(1, 1);
    notes_->setText(NotesHtml(report));
    chartNote_->setText(Text(report.chart.note));
    chartNote_->setVisible(!report.chart.note.empty());
    copy_->setText(Text(report.copyLabel));
    copy_->setEnabled(!report.rows.empty());

    // This clears the header labels along with the rows, so they are set anew for each report.
    rows_->clear();
    QStringList headers;
    for (const std::string& column : report.columns) {
        headers << Text(column);
    }
    rows_->setHorizontalHeaderLabels(headers);
    for (const ConvergenceRow& row : report.rows) {
        QList<QStandardItem*> items;
        // The order of these four texts must match that of report.columns; the alignments below
        // count on the step being at 0 and the digits at 2.
        for (const std::string* text : {&row.stepText, &row.normText, &row.digitsText, &row.note}) {
            auto* item = new QStandardItem(Text(*text));
            if (row.turn) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            items << item;
        }
        items[0]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The model takes ownership of the items.
        rows_->appendRow(items);
    }
    table_->resizeColumnsToContents();
    DrawChart();
}

void ConvergenceWindow::DrawChart() {
    const ConvergenceChart& plot = report_.chart;
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView_->setAccessibleDescription(Text(plot.description));

    // The norms against a logarithmic axis, which lays them out; the decades' labels are the
    // core's, on an axis of the exponents beside it.
    auto* logAxis = new QLogValueAxis;
    logAxis->setBase(10);
    // Both vertical axes must span the same decades: with -12 and 2, this one runs from 1e-12 to
    // 100 and the visible one from -12 to 2, so the label for -3 stands level with a norm of
    // 0.001.
    logAxis->setRange(std::pow(10.0, plot.lowDecade), std::pow(10.0, plot.highDecade));
    logAxis->setVisible(false);
    chart->addAxis(logAxis, Qt::AlignLeft);
    QCategoryAxis* decades = LabelledAxis(plot.decadeTicks, plot.lowDecade, plot.highDecade,
                                          plot.normTitle);
    chart->addAxis(decades, Qt::AlignLeft);
    QCategoryAxis* steps = LabelledAxis(plot.stepTicks, 0, plot.stepMax, plot.stepTitle);
    chart->addAxis(steps, Qt::AlignBottom);

    // A series must be in the chart before it can be attached to an axis. It goes on the hidden
    // logarithmic axis, as its values are norms and not exponents.
    const auto add = [&](QXYSeries* series) {
        chart->addSeries(series);
        series->attachAxis(steps);
        series->attachAxis(logAxis);
    };
    auto* norms = new QLineSeries;
    norms->setName(Text(plot.seriesLabel));
    norms->setPointsVisible(true);
    for (const ChartPoint& point : plot.points) {
        norms->append(point.step, point.norm);
    }
    add(norms);
    // The first level is dashed and any later one dotted; each is a horizontal line of two points,
    // from step 0 to stepMax.
    Qt::PenStyle style = Qt::DashLine;
    for (const ChartLine& line : plot.lines) {
        auto* level = new QLineSeries;
        level->setName(Text(line.label));
        level->append(0, line.value);
        level->append(plot.stepMax, line.value);
        QPen pen(QColor(0xB0, 0x30, 0x30));
        pen.setStyle(style);
        pen.setWidthF(1.5);
        level->setPen(pen);
        add(level);
        style = Qt::DotLine;
    }
    if (plot.turn) {
        auto* turn = new QScatterSeries;
        turn->setName(Text(plot.turnLabel));
        turn->setMarkerSize(13);
        turn->setColor(QColor(0xE0, 0x90, 0x00));
        turn->append(plot.turn->step, plot.turn->norm);
        add(turn);
    }
    // setChart gives the previous chart back to the caller, so it is deleted here, once the view
    // no longer shows it. Its series and axes go with it.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;
}

// The text is made from the stored report, so the selection in the table has no effect on it.
void ConvergenceWindow::CopyTable() {
    QApplication::clipboard()->setText(Text(TableText(report_)));
}

} // namespace invermat
