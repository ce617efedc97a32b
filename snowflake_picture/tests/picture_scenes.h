// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"
#include "snowflake_picture/pixel_canvas.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nivex::testing {

// The window's colours, as its images store them: 0xffRRGGBB.
constexpr Pixel Red = 0xffff0000u;
constexpr Pixel White = 0xffffffffu;

enum class Mode { Sans, Avec };

// A generation of the 505 square as the window draws it, labels left out: an image filled
// white at the screen's resolution, the square cleared in the window's colours, then in mode
// Sans the generation alone, in mode Avec every generation up to it, each over the one before.
struct Scene {
    int Generation;
    Mode Drawn;
    double Scale;

    int Device() const { return static_cast<int>(std::ceil(505 * Scale)); }
    std::string Name() const {
        return (Drawn == Mode::Sans ? "Sans" : "Avec") + std::to_string(Generation) + "Scale" +
               std::to_string(static_cast<int>(std::lround(Scale * 100)));
    }
};

inline std::vector<Scene> AllScenes() {
    std::vector<Scene> scenes;
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
        for (const Mode mode : {Mode::Sans, Mode::Avec}) {
            for (int generation = 1; generation <= 7; ++generation) {
                scenes.push_back({generation, mode, scale});
            }
        }
    }
    return scenes;
}

// Draws the scene through any canvas with the picture's interface: Clear() clears the square,
// Curve(first) draws the polyline of a generation.
template <class Draw> void DrawScene(const Scene& scene, const Draw& draw) {
    Snowflake model;
    model.SetThreadCount(1);
    model.BuildTriangle(505);
    draw.Clear();
    if (scene.Drawn == Mode::Avec) {
        draw.Curve(model.FirstVertex());
    }
    while (model.Generation() < scene.Generation) {
        model.NextGeneration();
        if (scene.Drawn == Mode::Avec) {
            draw.Curve(model.FirstVertex());
        }
    }
    if (scene.Drawn == Mode::Sans) {
        draw.Curve(model.FirstVertex());
    }
}

// FNV-1a over the pixels' bytes, least significant first.
inline std::uint64_t Digest(const Pixel* pixels, std::size_t count) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < count; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            h = (h ^ ((pixels[i] >> shift) & 0xffu)) * 0x100000001b3u;
        }
    }
    return h;
}

} // namespace nivex::testing
