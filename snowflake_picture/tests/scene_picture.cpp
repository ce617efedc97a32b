// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_picture.h"

#include "snowflake_picture/picture_drawing.h"

namespace nivex::testing {

PixelImage DrawWithPicture(const Scene& scene, Pixel pen, Pixel brush) {
    // The window's image starts white, whatever the brush; so does the page's, the same word.
    PixelImage image(scene.Device(), scene.Device(), White);
    PixelCanvas canvas(image.Rows(), scene.Scale);
    canvas.SetPenColor(pen);
    canvas.SetBrushColor(brush);
    struct Draw {
        PixelCanvas& canvas;
        void Clear() const { ClearSquare(canvas, 505); }
        void Curve(const TVertex* first) const { DrawPolyline(canvas, first); }
    };
    DrawScene(scene, Draw{canvas});
    return image;
}

} // namespace nivex::testing
