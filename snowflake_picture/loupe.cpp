// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_picture/loupe.h"

#include "snowflake/parallel_runs.h"
#include "snowflake_picture/pixel_rounding.h"
#include "snowflake_picture/vertex_tree.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace nivex {

namespace {

constexpr std::array<int, 20> Magnifications{1,  2,   3,   4,   8,   9,   16,   27,   32,   64,
                                             81, 128, 243, 256, 512, 729, 1024, 2048, 2187, 4096};

// The nearest magnification of the list at or below m.
std::size_t MagnificationIndex(int m) {
    std::size_t i = 0;
    while (i + 1 < Magnifications.size() && Magnifications[i + 1] <= m) {
        ++i;
    }
    return i;
}

// log3(m) rounded to the nearest integer: the largest power 3^b at or below m, one more when
// m / 3^b is at least sqrt(3), compared in integers (it is never exactly sqrt(3)).
int RoundedLog3(int m) {
    std::int64_t p = 1;
    int b = 0;
    while (p * 3 <= m) {
        p *= 3;
        ++b;
    }
    return std::int64_t{m} * m >= 3 * p * p ? b + 1 : b;
}

// Pieces looked at between two looks at the control.
constexpr std::uint64_t ControlEvery = 1 << 14;

// The model's rounding error, in pixels of the model, is some 1e-12 at most at any generation
// that memory holds; a margin a thousand times larger keeps every test on the safe side.
constexpr double ModelMargin = 1e-9;

// One band of rows of the view: the curve drawn into its canvas, device coordinates of the
// magnified square less the band's top left.
class BandDrawer {
public:
    BandDrawer(const VertexTree& tree, const LoupeView& view, PixelCanvas& canvas,
               std::int64_t bandTop, StepControl* control, std::atomic<bool>& stop)
        : tree_(tree), canvas_(canvas), control_(control), stop_(stop), g_(tree.Generation()),
          s_(view.Scale()), eps_(ModelMargin * view.Scale()), left_(view.Left()), top_(bandTop),
          right_(static_cast<double>(view.Left() + canvas.Rows().Width - 1)),
          bottom_(static_cast<double>(bandTop + canvas.Rows().Height - 1)) {}

    void Draw() {
        const TVertex* t = tree_.Triangle();
        for (std::uint64_t i = 0; i < 3; ++i) {
            Piece(1, i, t + i, t + i + 1);
        }
        if (control_ != nullptr) {
            control_->Add(unreported_);
            unreported_ = 0;
        }
    }

    LoupeDrawCounts Counts() const noexcept { return counts_; }

private:
    struct Box {
        double MinX, MaxX, MinY, MaxY;
    };

    // Whether a piece within the box can put a pixel into the band: its pixels lie within
    // half a pixel of the box, and when every point of the box rounds to one pixel the piece's
    // lines all go from that pixel to itself, which draws nothing.
    bool MayShow(const Box& b) const noexcept {
        if (b.MaxX + 1 < static_cast<double>(left_) || b.MinX - 1 > right_ ||
            b.MaxY + 1 < static_cast<double>(top_) || b.MinY - 1 > bottom_) {
            return false;
        }
        return RoundToPixel(b.MinX - eps_) != RoundToPixel(b.MaxX + eps_) ||
               RoundToPixel(b.MinY - eps_) != RoundToPixel(b.MaxY + eps_);
    }

    // Segment i of generation k, from a to b.
    void Piece(std::uint16_t k, std::uint64_t i, const TVertex* a, const TVertex* b) {
        if (stop_.load(std::memory_order_relaxed)) {
            return;
        }
        const double ax = a->X * s_;
        const double ay = a->Y * s_;
        const double bx = b->X * s_;
        const double by = b->Y * s_;
        Box box{std::min(ax, bx), std::max(ax, bx), std::min(ay, by), std::max(ay, by)};
        Look();
        if (k == g_) {
            if (MayShow(box)) {
                Line(a, b);
            }
            return;
        }
        // The rest of the curve from a to b lies within the triangle of a, b and the bump's
        // apex, the middle one of the three vertices that the next generation put in.
        const TVertex* c = tree_.Block(static_cast<std::uint16_t>(k + 1)) + 3 * i;
        const double qx = c[1].X * s_;
        const double qy = c[1].Y * s_;
        box = {std::min(box.MinX, qx), std::max(box.MaxX, qx), std::min(box.MinY, qy),
               std::max(box.MaxY, qy)};
        if (!MayShow(box)) {
            return;
        }
        const auto next = static_cast<std::uint16_t>(k + 1);
        Piece(next, 4 * i, a, c);
        Piece(next, 4 * i + 1, c, c + 1);
        Piece(next, 4 * i + 2, c + 1, c + 2);
        Piece(next, 4 * i + 3, c + 2, b);
    }

    void Look() {
        ++counts_.Visited;
        if (control_ != nullptr && ++unreported_ == ControlEvery) {
            control_->Add(unreported_);
            unreported_ = 0;
            if (control_->Cancelled()) {
                stop_.store(true, std::memory_order_relaxed);
            }
        }
    }

    // The canvas's line between the two vertices' pixels, as DrawPolyline draws it.
    void Line(const TVertex* a, const TVertex* b) {
        const PixelPoint p = PixelPoint::Round(a->X * s_, a->Y * s_);
        const PixelPoint q = PixelPoint::Round(b->X * s_, b->Y * s_);
        if (p == q) {
            return;
        }
        ++counts_.Drawn;
        canvas_.MoveTo(static_cast<int>(p.X() - left_), static_cast<int>(p.Y() - top_));
        canvas_.LineTo(static_cast<int>(q.X() - left_), static_cast<int>(q.Y() - top_));
    }

    const VertexTree& tree_;
    PixelCanvas& canvas_;
    StepControl* control_;
    std::atomic<bool>& stop_;
    std::uint16_t g_;
    double s_;
    double eps_;
    std::int64_t left_;
    std::int64_t top_;
    double right_;
    double bottom_;
    std::uint64_t unreported_ = 0;
    LoupeDrawCounts counts_;
};

// Fills x1..x2-1 by y1..y2-1 of the band, in the view's device pixels, clipped to it.
void FillClipped(PixelCanvas& band, std::int64_t bandTop, std::int64_t x1, std::int64_t x2,
                 std::int64_t y1, std::int64_t y2, Pixel colour) {
    const PixelRows& rows = band.Rows();
    x1 = std::max<std::int64_t>(x1, 0);
    x2 = std::min<std::int64_t>(x2, rows.Width);
    y1 = std::max<std::int64_t>(y1 - bandTop, 0);
    y2 = std::min<std::int64_t>(y2 - bandTop, rows.Height);
    if (x1 < x2 && y1 < y2) {
        band.SetBrushColor(colour);
        band.FillRect(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                      static_cast<int>(y2 - y1));
    }
}

// The view's background and the square as ClearSquare draws it at the view's scale: its box
// from 0 to the side scaled and rounded, framed one device pixel wide in the pen, the brush
// inside.
void DrawSquare(PixelCanvas& band, std::int64_t bandTop, const LoupeView& view, Pixel pen,
                Pixel brush, Pixel outside) {
    FillClipped(band, bandTop, 0, band.Rows().Width, bandTop, bandTop + band.Rows().Height,
                outside);
    const std::int64_t side = RoundToPixel(view.BoxSize() * view.Scale());
    const std::int64_t x1 = -view.Left();
    const std::int64_t y1 = -view.Top();
    const std::int64_t x2 = x1 + side;
    const std::int64_t y2 = y1 + side;
    if (side <= 0) {
        return;
    }
    FillClipped(band, bandTop, x1, x2, y1, y2, brush);
    FillClipped(band, bandTop, x1, x2, y1, y1 + 1, pen);
    FillClipped(band, bandTop, x1, x2, y2 - 1, y2, pen);
    FillClipped(band, bandTop, x1, x1 + 1, y1, y2, pen);
    FillClipped(band, bandTop, x2 - 1, x2, y1, y2, pen);
}

} // namespace

std::span<const int> LoupeMagnifications() {
    return Magnifications;
}

int ShownGeneration(std::uint16_t generation, int magnification) {
    return int{generation} - RoundedLog3(std::max(1, magnification));
}

bool ShowsExactGeneration(int magnification) {
    int m = std::max(1, magnification);
    while (m % 3 == 0) {
        m /= 3;
    }
    return m == 1;
}

LoupeView::LoupeView(std::uint16_t boxSize, int width, int height, double deviceScale)
    : boxSize_(boxSize), width_(std::max(1, width)), height_(std::max(1, height)),
      deviceScale_(deviceScale > 0 ? deviceScale : 1.0) {
    CentreOn(boxSize / 2.0, boxSize / 2.0);
}

void LoupeView::Clamp() noexcept {
    const auto extent = static_cast<std::int64_t>(std::llround(boxSize_ * Scale()));
    left_ = std::clamp<std::int64_t>(left_, -width_ / 2, extent - width_ / 2);
    top_ = std::clamp<std::int64_t>(top_, -height_ / 2, extent - height_ / 2);
}

Point LoupeView::ToModel(double x, double y) const noexcept {
    // Device pixel i of the view spans [i, i + 1); its centre is where the model's point
    // (left + i) / scale falls.
    return {(static_cast<double>(left_) + x - 0.5) / Scale(),
            (static_cast<double>(top_) + y - 0.5) / Scale()};
}

PenPosition LoupeView::ToView(double x, double y) const noexcept {
    const PixelPoint p = PixelPoint::Round(x * Scale(), y * Scale());
    return {static_cast<int>(p.X() - left_), static_cast<int>(p.Y() - top_)};
}

void LoupeView::CentreOn(double x, double y) {
    // The view's centre, between pixels when its size is even, at the model's point; at the
    // square's centre at magnification 1, a view of the square's size shows the square as it is.
    left_ = static_cast<std::int64_t>(std::floor(x * Scale() - width_ / 2.0 + 0.5));
    top_ = static_cast<std::int64_t>(std::floor(y * Scale() - height_ / 2.0 + 0.5));
    Clamp();
}

void LoupeView::Resize(int width, int height, double deviceScale) {
    const Point centre = Centre();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    deviceScale_ = deviceScale > 0 ? deviceScale : 1.0;
    CentreOn(centre.X, centre.Y);
}

void LoupeView::SetMagnification(int magnification, double x, double y) {
    const Point anchor = ToModel(x, y);
    magnification_ = Magnifications[MagnificationIndex(magnification)];
    // The origin that puts the anchor back under (x, y), the nearest whole pixel; half-way, the
    // lower one, as CentreOn takes it: so the opening view, zoomed out to 1 about its centre,
    // shows the square as it is.
    left_ = static_cast<std::int64_t>(std::ceil(anchor.X * Scale() - x + 0.5 - 0.5));
    top_ = static_cast<std::int64_t>(std::ceil(anchor.Y * Scale() - y + 0.5 - 0.5));
    Clamp();
}

void LoupeView::Zoom(int steps, double x, double y) {
    const auto last = static_cast<std::int64_t>(Magnifications.size()) - 1;
    const std::int64_t at =
        std::clamp<std::int64_t>(std::int64_t(MagnificationIndex(magnification_)) + steps, 0, last);
    SetMagnification(Magnifications[static_cast<std::size_t>(at)], x, y);
}

void LoupeView::SetOrigin(std::int64_t left, std::int64_t top) {
    left_ = left;
    top_ = top;
    Clamp();
}

void LoupeView::Pan(std::int64_t dx, std::int64_t dy) {
    left_ -= dx;
    top_ -= dy;
    Clamp();
}

std::string LoupeView::MagnificationText() const {
    return "×" + std::to_string(magnification_);
}

std::string LoupeView::ShownGenerationText(std::uint16_t generation) const {
    const int shown = ShownGeneration(generation, magnification_);
    if (shown < 1) {
        return "côtés plus longs que ceux du triangle";
    }
    if (shown == generation) {
        return "côtés de la génération " + std::to_string(shown);
    }
    return (ShowsExactGeneration(magnification_) ? "côtés de la génération "
                                                 : "côtés proches de la génération ") +
           std::to_string(shown);
}

LoupeDrawCounts DrawLoupe(PixelCanvas& canvas, const LoupeView& view, const Snowflake& model,
                          LoupeColours colours, unsigned threads, StepControl* control) {
    const VertexTree tree(model);
    const PixelRows rows = canvas.Rows();
    const unsigned wanted =
        threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    // A piece within one pixel is not looked into, so the work grows with the view's pixels
    // rather than with the list: a view the square's size takes a millisecond or two on one
    // thread, less than threads take to start. Larger views get a band of rows per quarter
    // million pixels, up to one per thread.
    const std::size_t pixels =
        static_cast<std::size_t>(rows.Width) * static_cast<std::size_t>(rows.Height);
    const std::size_t bands = std::clamp<std::size_t>(
        std::min<std::size_t>(pixels / 250000, static_cast<std::size_t>(rows.Height) / 32), 1,
        wanted);
    std::vector<LoupeDrawCounts> counts(bands);
    std::atomic<bool> stop{false};
    RunInParallel(bands, [&](std::size_t i) {
        const int y0 = static_cast<int>(rows.Height * i / bands);
        const int y1 = static_cast<int>(rows.Height * (i + 1) / bands);
        PixelCanvas band(
            PixelRows{rows.First + y0 * rows.Stride, rows.Stride, rows.Width, y1 - y0});
        band.SetPenColor(canvas.PenColor());
        DrawSquare(band, y0, view, canvas.PenColor(), canvas.BrushColor(), colours.Outside);
        BandDrawer drawer(tree, view, band, view.Top() + y0, control, stop);
        drawer.Draw();
        counts[i] = drawer.Counts();
    });
    if (stop.load(std::memory_order_relaxed) || (control != nullptr && control->Cancelled())) {
        throw StepCancelled();
    }
    LoupeDrawCounts total;
    for (const LoupeDrawCounts& c : counts) {
        total.Visited += c.Visited;
        total.Drawn += c.Drawn;
    }
    return total;
}

} // namespace nivex
