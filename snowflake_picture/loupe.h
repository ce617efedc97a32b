// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/koch_geometry.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/pixel_canvas.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nivex {

// The loupe: a view that magnifies a region of the square, drawn from the vertex list at full
// precision rather than from the square's bitmap.
//
// At magnification m the view is a window onto the square as the canvas would draw it at the
// scale s = m * DeviceScale: a vertex (X, Y) falls on the device pixel Round(X*s) - Left,
// Round(Y*s) - Top, with the picture's rounding (RoundToPixel, of the product in double, as
// DrawPolyline rounds at any scale), and each segment is a canvas line between its two pixels.
// So at magnification 1, Left = Top = 0 and a view the square's size, its pixels are the square's
// own; at any magnification they are those of the square drawn at scale s, shifted.
//
// The magnifications are the powers of 2 and of 3 from 1 to 4096: the powers of 2 halve the
// region at each step, and the powers of 3 are those at which a piece of the curve is exactly a
// piece of a coarser generation (magnified 81 = 3^4 times, a piece of generation 12 has the sides
// of generation 8, and looks like it).
std::span<const int> LoupeMagnifications();
inline constexpr int LoupeMaxMagnification = 4096;

// The generation whose sides a view at magnification m shows of generation g: the one whose
// sides, unmagnified, are nearest in length (on a logarithmic scale) to g's magnified, that is
// g - log3(m) rounded. Below 1 when the sides on screen are longer than the triangle's.
int ShownGeneration(std::uint16_t generation, int magnification);
// Whether the view shows exactly the sides of ShownGeneration: m is a power of 3.
bool ShowsExactGeneration(int magnification);

// The view's place and scale.
class LoupeView {
public:
    // A view of width x height device pixels onto the square of side boxSize (logical pixels),
    // at deviceScale device pixels per logical pixel; magnification 2, centred on the square.
    LoupeView(std::uint16_t boxSize, int width, int height, double deviceScale = 1.0);

    std::uint16_t BoxSize() const noexcept { return boxSize_; }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    double DeviceScale() const noexcept { return deviceScale_; }
    int Magnification() const noexcept { return magnification_; }
    // Device pixels per pixel of the model: the magnification times the device scale.
    double Scale() const noexcept { return static_cast<double>(magnification_) * deviceScale_; }
    // The view's top left, in device pixels of the square drawn at Scale().
    std::int64_t Left() const noexcept { return left_; }
    std::int64_t Top() const noexcept { return top_; }

    // The same point of the model stays at the view's centre.
    void Resize(int width, int height, double deviceScale);
    // The next or previous magnification of the list, `steps` of them (negative: zooming out),
    // the model's point under the view's device pixel (x, y) staying there; the list's ends hold.
    void Zoom(int steps, double x, double y);
    void ZoomAtCentre(int steps) { Zoom(steps, width_ / 2.0, height_ / 2.0); }
    // One of the list's magnifications (the nearest at or below any other value).
    void SetMagnification(int magnification, double x, double y);
    // Moves the picture by (dx, dy) device pixels, as a drag does; the view's centre stays
    // within the magnified square.
    void Pan(std::int64_t dx, std::int64_t dy);
    // Puts the view's top left at (left, top), device pixels of the magnified square.
    void SetOrigin(std::int64_t left, std::int64_t top);
    // Centres the view on the model's point (x, y), in logical pixels of the square.
    void CentreOn(double x, double y);
    // The model's point at the view's device pixel (x, y).
    Point ToModel(double x, double y) const noexcept;
    // The model's point at the view's centre.
    Point Centre() const noexcept { return ToModel(width_ / 2.0, height_ / 2.0); }
    // Where the model's point falls in the view, as the drawing rounds it.
    PenPosition ToView(double x, double y) const noexcept;

    // The loupe's own texts: "×81", and "côtés de la génération 8" (or what stands for it).
    std::string MagnificationText() const;
    std::string ShownGenerationText(std::uint16_t generation) const;

private:
    void Clamp() noexcept;

    std::uint16_t boxSize_;
    int width_;
    int height_;
    double deviceScale_;
    int magnification_ = 2;
    std::int64_t left_ = 0;
    std::int64_t top_ = 0;
};

// Colours of the loupe besides the canvas's pen (the curve and the square's frame) and brush (the
// square's inside): what lies outside the square.
struct LoupeColours {
    Pixel Outside;
};

// Draws the model's current generation into the view: the view filled with Outside, the square's
// inside and frame as ClearSquare draws them at the view's scale, then the curve, every segment
// that can reach the view and no other (found by the list's tree: a piece of the curve lies
// within the triangle of its segment's bump, so a piece whose triangle misses the view, or lies
// within one pixel, draws nothing that shows). The canvas's rows are the view's, its pen and brush
// the square's; its scale is not used. On up to `threads` threads (0: one per core), in bands of
// rows of their own; reports the pieces looked at to the control and throws StepCancelled when it
// is cancelled meanwhile, the view drawn in part. The model must not change meanwhile.
//
// Gives what it did, for tests and benchmarks: the pieces of the tree looked at, and the
// segments drawn, over all bands.
struct LoupeDrawCounts {
    std::uint64_t Visited = 0;
    std::uint64_t Drawn = 0;
};
LoupeDrawCounts DrawLoupe(PixelCanvas& canvas, const LoupeView& view, const Snowflake& model,
                          LoupeColours colours, unsigned threads = 0,
                          StepControl* control = nullptr);

} // namespace nivex
