// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "matrix/inverse.h"
#include "matrix_cells/cell_value.h"
#include "matrix_cells/convergence_report.h"
#include "matrix_window/command_line.h"
#include "matrix_window/convergence_window.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QLineSeries>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <tuple>

namespace invermat {
namespace {

// Adds to the form's fixture the ways to open the view, and a second reckoning of the norms to
// hold the view's against.
class ConvergenceView : public FormTest {
protected:
    void OpenByKey() {
        Press(Qt::Key_F8);
        Settle();
    }

    // The cells' context menu, opened on a cell, its entry chosen.
    void ChooseFromMenu(const QString& entry) const {
        QStringList seen;
        // The menu runs its own event loop and sendEvent returns only once it has closed. The
        // choice is therefore queued before the menu opens and runs inside that loop, while the
        // locals it captures by reference are still alive.
        QTimer::singleShot(0, grid, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                seen << action->text();
                if (action->text() == entry) {
                    menu->setActiveAction(action);
                }
            }
            // Return triggers the entry made active above. If the entry was not found, Escape
            // closes the menu, so that the test fails on the last check instead of hanging in the
            // menu's loop.
            QTest::keyClick(menu,
                            menu->activeAction() != nullptr ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QPoint at = CellCentre(0, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        EXPECT_TRUE(seen.contains(entry)) << seen.join('|').toStdString();
    }

    // The norms that the iteration itself gives for the n x n cells as they stand now.
    std::vector<Real48> OwnNorms(int n) const {
        TMatrix a;
        // The index k walks the cells row by row. The grid takes column then row from 0, the
        // matrix row then column from 1: with n = 3, k = 5 reads Cell(2, 1) into a(2, 3). An empty
        // cell leaves its element as the matrix was constructed.
        for (int k = 0; k < n * n; ++k) {
            const QString text = grid->Cell(k % n, k / n);
            if (!text.isEmpty()) {
                a(k / n + 1, k % n + 1) = CellValue(text.toStdString(), ',');
            }
        }
        TMatrix x;
        std::vector<Real48> norms;
        // Only the norms are wanted; the inverse left in x is dropped.
        IterativeInverse(static_cast<std::uint8_t>(n), a, x, &norms);
        return norms;
    }

    // Finds the series by its displayed name. The result is null when no series bears it, or when
    // the first that does is not a line series, so callers check it before use.
    QLineSeries* NormSeries() const {
        for (QAbstractSeries* series : form->Convergence()->Chart()->series()) {
            if (series->name() == QStringLiteral("Résidu")) {
                return qobject_cast<QLineSeries*>(series);
            }
        }
        return nullptr;
    }
};

TEST_F(ConvergenceView, IsClosedUntilAskedFor) {
    EXPECT_EQ(form->Convergence(), nullptr);
    ClickSpinText();
    Click(hasard);
    Click(inversion);
    EXPECT_EQ(form->Convergence(), nullptr);
    // The list holds hidden top-level widgets too, so only the visible ones are counted: the form
    // alone.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](const QWidget* w) { return w->isVisible(); }),
              1);
}

TEST_F(ConvergenceView, OpensByF8BesideTheFormWithoutTakingItsPlace) {
    ClickSpinText();
    // Taken before the view opens, to show both that the form has not moved and that the view does
    // not cover it.
    const QRect before = form->frameGeometry();
    OpenByKey();
    ConvergenceWindow* view = form->Convergence();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isWindow());
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(view->windowTitle(), "Convergence");
    EXPECT_EQ(form->frameGeometry(), before);
    EXPECT_FALSE(view->frameGeometry().intersects(before));
    EXPECT_EQ(view->Report().placeholder,
              "Aucune inversion encore : la vue suit chaque clic sur « Inversion ».");
}

TEST_F(ConvergenceView, OpensFromTheGridsContextMenu) {
    ClickSpinText();
    ChooseFromMenu("Convergence…");
    ASSERT_NE(form->Convergence(), nullptr);
    EXPECT_TRUE(form->Convergence()->isVisible());
}

// The table and the plot show the iteration's own norms, bit for bit, and follow each Inversion.
TEST_F(ConvergenceView, FollowsEachInversionWithTheIterationsOwnNorms) {
    ClickSpinText();
    OpenByKey();
    Click(hasard);
    // The second round starts from the cells the first one left. As the counts must match exactly,
    // rows or points added to the former ones instead of replacing them would fail there.
    for (int round = 0; round < 2; ++round) {
        // The norms must be reckoned before the click, from the same cells that the inversion is
        // about to read.
        const std::vector<Real48> norms = OwnNorms(3);
        Click(inversion);
        const ConvergenceWindow* view = form->Convergence();
        // The sizes are asserted, not just expected, because the loop below indexes the rows, the
        // items and the points by the norms' count.
        ASSERT_EQ(view->Report().rows.size(), norms.size());
        const auto* model = static_cast<QStandardItemModel*>(view->Table()->model());
        ASSERT_EQ(model->rowCount(), static_cast<int>(norms.size()));
        const QLineSeries* series = NormSeries();
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->count(), static_cast<int>(norms.size()));
        for (int k = 0; k < static_cast<int>(norms.size()); ++k) {
            // A six-byte real has fewer significant bits than a double's 53, so the widening is
            // exact and the plotted value can be compared with plain equality.
            const double norm = Real48ToExtended(norms[static_cast<std::size_t>(k)]).ToDouble();
            EXPECT_EQ(series->at(k).x(), k);
            EXPECT_EQ(series->at(k).y(), norm);
            EXPECT_EQ(model->item(k, 1)->text().toStdString(),
                      view->Report().rows[static_cast<std::size_t>(k)].normText);
        }
        EXPECT_EQ(view->Report().facts.front().value, "inversée");
    }
}

TEST_F(ConvergenceView, LabelsItsAxesWithTheCoresTexts) {
    ClickSpinText();
    Click(hasard);
    OpenByKey();
    Click(inversion);
    const ConvergenceChart& plot = form->Convergence()->Report().chart;
    QStringList expected;
    for (const ChartTick& tick : plot.decadeTicks) {
        expected << QString::fromStdString(tick.label);
    }
    // Without this flag the test would pass on a chart that has no labelled vertical axis, since
    // the loop would then compare nothing.
    bool found = false;
    for (QAbstractAxis* axis : form->Convergence()->Chart()->axes(Qt::Vertical)) {
        if (auto* labelled = qobject_cast<QCategoryAxis*>(axis)) {
            EXPECT_EQ(labelled->categoriesLabels(), expected);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(ConvergenceView, CopiesItsTableAsTabSeparatedText) {
    ClickSpinText();
    Click(hasard);
    OpenByKey();
    Click(inversion);
    ConvergenceWindow* view = form->Convergence();
    view->Table()->setFocus();
    QTest::keyClick(view->Table(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.toStdString(), TableText(view->Report()));
    // The comparison above only shows that the clipboard and TableText agree. These two look at
    // the text itself: the header line, the first row at step 0 and a remark in the last column.
    EXPECT_TRUE(copied.startsWith("Pas\tRésidu ‖I − X·A‖∞\tChiffres exacts\tRemarque\n0\t"));
    EXPECT_TRUE(copied.contains("\ttournant quadratique"));
}

TEST_F(ConvergenceView, SaysWhatTheMessagesSay) {
    ClickSpinText();
    OpenByKey();
    // The rows are dependent: the first less twice the second plus the third is zero, as 1 - 8 + 7
    // in the first column. The matrix is singular without being null.
    SetCells(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Click(inversion);
    // The whole list is compared, so this also shows that the inversion gave one message and no
    // other.
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Matrice singulière!"});
    EXPECT_EQ(form->Convergence()->Report().facts.front().value, "Matrice singulière!");
    // Cleared cells make a null matrix, which is told apart from a merely singular one by its own
    // message.
    Click(clear);
    Click(inversion);
    EXPECT_EQ(form->Convergence()->Report().facts.front().value, "Matrice nulle!");
}

// The same clicks give the same window, cells and messages with the view open as without it.
TEST_F(ConvergenceView, LeavesTheFormAsItIs) {
    // Three steps up from order 3 give order 6, hence Cells(6). The lambda captures the fixture
    // and not the form, so the second run reads the members that SetUp has renewed.
    const auto run = [this] {
        ClickSpinText();
        for (int k = 0; k < 3; ++k) {
            ClickSpinUp();
        }
        Click(hasard);
        Click(inversion);
        Click(inversion);
        return std::make_tuple(form->OuterSize(), form->geometry(), Cells(6), BoxTexts());
    };
    const auto closed = run();
    // The fixture is taken down and set up by hand so that both runs start from a fresh form. The
    // random fill must give the same numbers each time for the results to be equal.
    TearDown();
    SetUp();
    // The view is opened before the second run's first click, so it is there for every step
    // compared.
    OpenByKey();
    const auto open = run();
    EXPECT_EQ(closed, open);
    EXPECT_TRUE(form->Convergence()->isVisible());
}

TEST(ConvergenceCommandLine, OpensTheViewWithTheForm) {
    using desktop_shell::CommandLine;
    using desktop_shell::ReadCommandLine;
    // The option does not change the request, which is still a plain start; it is found among the
    // line's options.
    const CommandLine line = ReadCommandLine({"invermat", "--convergence"}, Invermat);
    EXPECT_EQ(line.request, CommandLine::Start);
    EXPECT_TRUE(OpensConvergence(line.options));
    EXPECT_FALSE(OpensConvergence(ReadCommandLine({"invermat"}, Invermat).options));
    // A request for the version wins even when it comes after the option.
    EXPECT_EQ(ReadCommandLine({"invermat", "--convergence", "-v"}, Invermat).request,
              CommandLine::Version);
    // The option is a bare switch: given a value, the line is refused rather than the value
    // ignored.
    EXPECT_EQ(ReadCommandLine({"invermat", "--convergence=1"}, Invermat).request,
              CommandLine::Refused);
}

} // namespace
} // namespace invermat
