// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include <QImage>
#include <QPainter>
#include <optional>

namespace invermat {
namespace {

// Where the ink of a text starts within a rectangle of an image: the first dark
// column and the first dark row.
std::optional<QPoint> InkStart(const QImage& image, const QRect& area) {
    int left = area.right() + 1;
    int top = area.bottom() + 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    if (left > area.right()) {
        return std::nullopt;
    }
    return QPoint(left, top);
}

using CellEditor = FormTest;

// The editor shows its text where the cell draws it, so nothing jumps when
// editing starts.
TEST_F(CellEditor, DrawsItsTextWhereTheCellDoes) {
    ClickSpinText();
    grid->SetCell(1, 1, "-0,227848");
    const QRect cell = grid->visualRect(grid->model()->index(1, 1)).adjusted(1, 1, -1, -1);
    const auto closed = InkStart(grid->viewport()->grab().toImage(), cell);
    ClickCell(1, 1);
    Press(Qt::Key_F2);
    ASSERT_NE(OpenEditor(), nullptr);
    OpenEditor()->setReadOnly(true); // no caret in the picture
    const auto open = InkStart(grid->viewport()->grab().toImage(), cell);
    ASSERT_TRUE(closed && open);
    EXPECT_EQ(*open, *closed);
}

// A matrix reads from its top left corner, and a number from its sign, in
// every language: also run with Qt's -reverse.
using ReadingDirection = FormTest;

TEST_F(ReadingDirection, TheFirstCellIsTopLeftAndASignComesFirst) {
    ClickSpinText();
    EXPECT_EQ(form->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(grid->visualRect(grid->model()->index(0, 0)).topLeft(), QPoint(0, 0));
    grid->SetCell(0, 0, "-14");
    grid->SetCell(1, 0, "14");
    const QImage picture = grid->viewport()->grab().toImage();
    // Where the ink starts, from the cell's left side.
    const auto inkOf = [&](int column) -> std::optional<int> {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        const auto start = InkStart(picture, cell);
        return start ? std::optional(start->x() - cell.left()) : std::nullopt;
    };
    ASSERT_TRUE(inkOf(0) && inkOf(1));
    // The glyphs' own side bearings differ by a pixel or so.
    EXPECT_NEAR(*inkOf(0), *inkOf(1), 2) << "both texts start at the cell's left, the sign first";
}

// The grid's frame and lines drawn at a scale, seen along one row of device
// pixels or one column: runs of line pixels between the cells' white.
class GridPicture {
public:
    GridPicture(QImage image, QRect grid) : image_(std::move(image)), grid_(grid) {}

    // The lengths of the runs of line pixels met from one end of the grid to
    // the other, two pixels beyond it on each side; a pixel of anything but
    // line or cell (the window's face) inside the frame counts as -1.
    std::vector<int> Runs(Qt::Orientation along, int at) const {
        std::vector<int> runs;
        const bool horizontal = along == Qt::Horizontal;
        const int from = (horizontal ? grid_.left() : grid_.top()) - 2;
        const int to = (horizontal ? grid_.right() : grid_.bottom()) + 2;
        int run = 0;
        bool inside = false;
        for (int k = from; k <= to; ++k) {
            const int gray = qGray(horizontal ? image_.pixel(k, at) : image_.pixel(at, k));
            if (gray < 230) {
                ++run;
                continue;
            }
            if (run > 0) {
                runs.push_back(run);
                inside = runs.size() == 1 ? true : inside;
                run = 0;
            }
            if (inside && gray < 250 && k < to - 2) {
                runs.push_back(-1);
            }
        }
        if (run > 0) {
            runs.push_back(run);
        }
        return runs;
    }

private:
    QImage image_;
    QRect grid_;
};

// The whole window drawn at a scale, as the window system's backing store draws it.
QImage WindowAt(QWidget& window, qreal scale) {
    QImage image((QSizeF(window.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window.render(&image);
    return image;
}

class GridDrawing : public FormTest, public ::testing::WithParamInterface<double> {
protected:
    // A grid of order 3 whose cells hold texts: the lines run between them.
    void SetUp() override {
        FormTest::SetUp();
        spin->setValue(3);
        ClickSpinText();
    }

    void ExpectWholeAndEven(const QImage& image, qreal scale) const {
        const QRect logical = grid->geometry();
        const QRect device(
            QPoint(std::lround(logical.x() * scale), std::lround(logical.y() * scale)),
            QPoint(std::lround((logical.x() + logical.width()) * scale) - 1,
                   std::lround((logical.y() + logical.height()) * scale) - 1));
        const int line = std::max(1, static_cast<int>(std::lround(scale)));
        const GridPicture picture(image, device);
        // Through the first cells, across the three column lines, then past
        // the cells to the frame; and the same downward.
        const int across = std::lround((logical.y() + 25) * scale);
        const int down = std::lround((logical.x() + 25) * scale);
        const std::vector<int> expected(5, line);
        EXPECT_EQ(picture.Runs(Qt::Horizontal, across), expected) << "across, scale " << scale;
        EXPECT_EQ(picture.Runs(Qt::Vertical, down), expected) << "down, scale " << scale;
    }
};

TEST_P(GridDrawing, FrameAndLinesAreWholeAndEven) {
    ExpectWholeAndEven(WindowAt(*form, GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, GridDrawing, ::testing::Values(1.0, 1.25, 1.5, 2.0));

// Drawn by the window system at the screen's own scale: the test runs again
// with QT_SCALE_FACTOR set.
using ScreenScale = GridDrawing;

TEST_F(ScreenScale, FrameAndLinesAreWholeAndEven) {
    const QImage image = form->grab().toImage();
    ExpectWholeAndEven(image, image.devicePixelRatio());
}

} // namespace
} // namespace invermat
