// SPDX-License-Identifier: GPL-3.0-or-later
// The square's pixels as the Qt-free canvas draws them, labels aside, for the page's tests to
// hold the page to: square_reference FOLDER MODE:GENERATION:SCALE... (Sans:3:1, Avec:7:1.5)
// writes each scene's picture, its R, G, B, A bytes in the page's default colours, to
// FOLDER/MODE:GENERATION:SCALE.rgba.
#include "snowflake_picture/tests/scene_picture.h"
#include "snowflake_web/page_pixel.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using nivex::testing::Mode;
using nivex::testing::Scene;

bool ParseScene(std::string_view argument, Scene& scene) {
    const std::size_t first = argument.find(':');
    const std::size_t second = argument.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return false;
    }
    const std::string_view mode = argument.substr(0, first);
    if (mode != "Sans" && mode != "Avec") {
        return false;
    }
    scene.Drawn = mode == "Sans" ? Mode::Sans : Mode::Avec;
    scene.Generation = std::atoi(std::string(argument.substr(first + 1, second - first - 1)).c_str());
    scene.Scale = std::atof(std::string(argument.substr(second + 1)).c_str());
    return scene.Generation >= 1 && scene.Scale > 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: square_reference FOLDER MODE:GENERATION:SCALE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        Scene scene{};
        if (!ParseScene(argv[i], scene)) {
            std::fprintf(stderr, "not a scene: %s\n", argv[i]);
            return 2;
        }
        const nivex::PixelImage image = nivex::testing::DrawWithPicture(
            scene, nivex::PagePixel(0xff0000), nivex::PagePixel(0xffffff));
        std::ofstream file(std::string(argv[1]) + "/" + argv[i] + ".rgba", std::ios::binary);
        file.write(reinterpret_cast<const char*>(image.Data()),
                   static_cast<std::streamsize>(image.Bytes()));
        if (!file) {
            std::fprintf(stderr, "cannot write the picture of %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
