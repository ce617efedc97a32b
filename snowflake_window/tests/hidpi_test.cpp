// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "snowflake/snowflake.h"
#include "snowflake_window/canvas.h"
#include "snowflake_picture/pixel_rounding.h"
#include "snowflake_window/tests/snowflake_drawing.h"

#include <QtMath>
#include <gtest/gtest.h>

namespace nivex {
namespace {

const QRgb Red = qRgb(255, 0, 0);

QImage Blank(int side, double ratio) {
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

QFont LabelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    return font;
}

// Rows of the image's left third, from `top` down, that hold a pixel of dark text (the red of
// curve and frame is not).
int DarkRows(const QImage& image, int top) {
    int rows = 0;
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width() / 3; ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// Generation 4 of the 505 square drawn at a device pixel ratio, against the rule: every
// coordinate times the ratio, rounded half to even, joined by 1-pixel lines.
class HiDpiDrawingTest : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        model_.BuildTriangle(505);
        for (int i = 0; i < 3; ++i) {
            model_.NextGeneration();
        }
        device_ = qCeil(505 * GetParam());
        canvas_.SetImage(Blank(device_, GetParam()));
        canvas_.SetPenColor(QColor::fromRgb(Red));
        canvas_.SetBrushColor(Qt::white);
        canvas_.SetFont(LabelFont(), Qt::black);
        ClearSquare(canvas_, 505);
        DrawSnowflake(canvas_, model_, model_.FirstVertex(), model_.Generation(), 505);
    }

    Snowflake model_;
    TCanvas canvas_;
    int device_ = 0;
};

TEST_P(HiDpiDrawingTest, CurveAndFrameFollowTheRuleInDevicePixels) {
    const double ratio = GetParam();
    TCanvas reference;
    reference.SetImage(Blank(device_, 1.0));
    reference.SetPenColor(QColor::fromRgb(Red));
    const int side = RoundToPixel(505 * ratio);
    reference.Rectangle(0, 0, side, side);
    const TVertex* first = model_.FirstVertex();
    reference.MoveTo(RoundToPixel(first->X * ratio), RoundToPixel(first->Y * ratio));
    for (const TVertex* v = first->Next; v != nullptr; v = v->Next) {
        reference.LineTo(RoundToPixel(v->X * ratio), RoundToPixel(v->Y * ratio));
    }
    // Above the labels, which cover the curve's lowest rows.
    const QRect curve(0, 0, device_, qFloor(484 * ratio));
    QImage drawn = canvas_.Image().copy(curve);
    drawn.setDevicePixelRatio(1.0);
    EXPECT_EQ(drawn, reference.Image().copy(curve));
    EXPECT_EQ(canvas_.Image().pixel(side - 1, side - 1), Red);
}

TEST_P(HiDpiDrawingTest, LabelsAreInTheScaledFont) {
    const int labelTop = qFloor(485 * GetParam());
    TCanvas plain;
    plain.SetImage(Blank(505, 1.0));
    plain.SetFont(LabelFont(), Qt::black);
    plain.TextOut(20, 485, GenerationLabel(4));
    const int atOne = DarkRows(plain.Image(), 485);
    ASSERT_GT(atOne, 5);
    EXPECT_GE(DarkRows(canvas_.Image(), labelTop), qFloor(atOne * GetParam()) - 1);
    EXPECT_LE(DarkRows(canvas_.Image(), labelTop), qCeil(atOne * GetParam()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, HiDpiDrawingTest, testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Ratio" + std::to_string(qRound(info.param * 100));
                         });

// Only where the screen scales: the build runs it once more with a scale factor.
TEST_F(FormTest, HiDpiPaintBoxDrawsAtTheScreensResolution) {
    const double ratio = PaintBox1->devicePixelRatioF();
    if (ratio == 1.0) {
        GTEST_SKIP() << "the screen does not scale";
    }
    const int device = qCeil(505 * ratio);
    EXPECT_EQ(Image().size(), QSize(device, device));
    EXPECT_EQ(Image().devicePixelRatio(), ratio);
    const int side = RoundToPixel(505 * ratio);
    EXPECT_EQ(Image().pixel(0, 0), Red);
    EXPECT_EQ(Image().pixel(side - 1, side - 1), Red);
    EXPECT_EQ(Image().pixel(1, 1), qRgb(255, 255, 255));
    // The triangle's base, one device pixel thick.
    const int base = RoundToPixel(368.8742631289132 * ratio);
    const int middle = RoundToPixel(252 * ratio);
    EXPECT_EQ(Image().pixel(middle, base), Red);
    EXPECT_NE(Image().pixel(middle, base - 1), Red);
    EXPECT_NE(Image().pixel(middle, base + 1), Red);
}

} // namespace
} // namespace nivex
