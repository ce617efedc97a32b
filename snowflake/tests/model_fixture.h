// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snowflake/snowflake.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace nivex::testing {

// One vertex as it was seen: which storage, and where it lay.
struct SeenVertex {
    const TVertex* Address;
    double X;
    double Y;

    bool operator==(const SeenVertex&) const = default;
};

inline std::vector<SeenVertex> Walk(const TVertex* first) {
    std::vector<SeenVertex> seen;
    for (const TVertex* v = first; v != nullptr; v = v->Next) {
        seen.push_back({v, v->X, v->Y});
    }
    return seen;
}

// Counters and list together, so a check compares the whole model at once.
struct ModelState {
    std::uint16_t Generation;
    std::uint64_t SidesPerEdge;
    std::vector<SeenVertex> Vertices;

    bool operator==(const ModelState&) const = default;
};

inline std::vector<SeenVertex> Walk(const Snowflake& model) {
    return Walk(model.FirstVertex());
}

inline ModelState CaptureModel(const Snowflake& model) {
    return {model.Generation(), model.SidesPerEdge(), Walk(model)};
}

// Compares without allocating, for use where memory has run out.
inline bool ModelIs(const Snowflake& model, const ModelState& expected) {
    if (model.Generation() != expected.Generation ||
        model.SidesPerEdge() != expected.SidesPerEdge) {
        return false;
    }
    std::size_t i = 0;
    for (const TVertex* v = model.FirstVertex(); v != nullptr; v = v->Next, ++i) {
        if (i == expected.Vertices.size() || !(SeenVertex{v, v->X, v->Y} == expected.Vertices[i])) {
            return false;
        }
    }
    return i == expected.Vertices.size();
}

inline void Advance(Snowflake& model, int steps) {
    for (int i = 0; i < steps; ++i) {
        model.NextGeneration();
    }
}

// The model as the window starts it, for a square of 505 pixels.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { model_.BuildTriangle(505); }

    void Advance(int steps) { testing::Advance(model_, steps); }
    std::vector<SeenVertex> Walk() const { return testing::Walk(model_); }
    static std::vector<SeenVertex> Walk(const TVertex* first) { return testing::Walk(first); }
    ModelState CaptureModel() const { return testing::CaptureModel(model_); }

    Snowflake model_;
};

} // namespace nivex::testing
