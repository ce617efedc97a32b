// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture_scenes.h"
#include "snowflake_picture/pixel_image.h"

namespace nivex::testing {

// The scene drawn by the picture, in the window's colours unless told others.
PixelImage DrawWithPicture(const Scene& scene, Pixel pen = Red, Pixel brush = White);

} // namespace nivex::testing
