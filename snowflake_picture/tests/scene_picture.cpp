// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_picture.h"

#include "snowflake_picture/picture_drawing.h"

namespace nivex::testing {

PixelImage DrawWithPicture(const Scene& scene) {
    PixelImage image(scene.Device(), scene.Device(), White);
    PixelCanvas canvas(image.Rows(), scene.Scale);
    canvas.SetPenColor(Red);
    canvas.SetBrushColor(White);
    struct Draw {
        PixelCanvas& canvas;
        void Clear() const { ClearSquare(canvas, 505); }
        void Curve(const TVertex* first) const { DrawPolyline(canvas, first); }
    };
    DrawScene(scene, Draw{canvas});
    return image;
}

} // namespace nivex::testing
