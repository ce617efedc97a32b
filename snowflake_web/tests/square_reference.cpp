// SPDX-License-Identifier: GPL-3.0-or-later
// The square's pixels as the Qt-free canvas draws them, labels aside, for the page's tests to
// hold the page to: for each argument MODE:GENERATION:SCALE (Sans:3:1, Avec:7:1.5), one line of
// the picture's R, G, B, A bytes in base64, in the page's default colours.
#include "snowflake_picture/tests/scene_picture.h"
#include "snowflake_web/page_pixel.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using nivex::testing::Mode;
using nivex::testing::Scene;

std::string Base64(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((count + 2) / 3 * 4);
    for (std::size_t i = 0; i < count; i += 3) {
        const std::size_t left = count - i;
        const unsigned word = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) |
                              (left > 2 ? bytes[i + 2] : 0);
        text += digits[word >> 18 & 63];
        text += digits[word >> 12 & 63];
        text += left > 1 ? digits[word >> 6 & 63] : '=';
        text += left > 2 ? digits[word & 63] : '=';
    }
    return text;
}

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
    for (int i = 1; i < argc; ++i) {
        Scene scene{};
        if (!ParseScene(argv[i], scene)) {
            std::fprintf(stderr, "usage: square_reference MODE:GENERATION:SCALE...\n");
            return 2;
        }
        const nivex::PixelImage image = nivex::testing::DrawWithPicture(
            scene, nivex::PagePixel(0xff0000), nivex::PagePixel(0xffffff));
        const std::string line =
            Base64(reinterpret_cast<const unsigned char*>(image.Data()), image.Bytes());
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
