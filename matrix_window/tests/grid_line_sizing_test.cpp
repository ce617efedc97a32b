// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QHeaderView>

namespace invermat {
namespace {

struct LineDrag {
    const char* what;
    Qt::Orientation orientation;
    QPoint from; // on the line after the second column or under the second row
    QPoint to;
    int resized; // the section that closes on that line
    int size;    // its new size, line included
};

void PrintTo(const LineDrag& drag, std::ostream* os) {
    *os << drag.what;
}

// A grid laid out at order 3: sections of a 50-pixel cell and its line.
class GridLineDrag : public FormTest, public ::testing::WithParamInterface<LineDrag> {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ClickSpinText();
    }

    QWidget* Cells() const { return grid->viewport(); }
    QHeaderView* Header(Qt::Orientation orientation) const {
        return orientation == Qt::Horizontal ? grid->horizontalHeader() : grid->verticalHeader();
    }
};

TEST_P(GridLineDrag, ResizesTheSectionBeforeTheLine) {
    const LineDrag& drag = GetParam();
    QTest::mousePress(Cells(), Qt::LeftButton, {}, drag.from);
    QTest::mouseMove(Cells(), drag.to);
    QTest::mouseRelease(Cells(), Qt::LeftButton, {}, drag.to);
    QHeaderView* header = Header(drag.orientation);
    EXPECT_EQ(header->sectionSize(drag.resized), drag.size);
    for (int section : {0, 1, 2}) {
        if (section != drag.resized) {
            EXPECT_EQ(header->sectionSize(section), 51) << "section " << section;
        }
    }
    EXPECT_EQ(
        Header(drag.orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal)->sectionSize(1),
        51);
    // A layout brings every cell back to its default size.
    spin->setValue(4);
    EXPECT_EQ(header->sectionSize(drag.resized), 51);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GridLineDrag,
    ::testing::Values(LineDrag{"a column widened", Qt::Horizontal, {101, 75}, {131, 75}, 1, 81},
                      LineDrag{"a column narrowed", Qt::Horizontal, {102, 20}, {80, 20}, 1, 29},
                      LineDrag{"a row heightened", Qt::Vertical, {75, 101}, {75, 141}, 1, 91},
                      LineDrag{
                          "a row shrunk to its line", Qt::Vertical, {20, 100}, {20, 0}, 1, 1}));

using GridLineClick = FormTest;

// Away from a line the mouse selects cells as before.
TEST_F(GridLineClick, InsideACellSelectsIt) {
    ClickSpinText();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 51);
}

} // namespace
} // namespace invermat
