// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake_picture/vertex_tree.h"
#include "snowflake/tests/step_seams.h"

#include <gtest/gtest.h>
#include <vector>

namespace nivex {
namespace {

// Every segment's start found by the tree is the list's own, vertex for vertex.
void ExpectTreeIsTheList(const Snowflake& model) {
    // Built anew at each call, because a tree holds pointers into the model's storage and does not
    // follow a later step.
    const VertexTree tree(model);
    ASSERT_EQ(tree.Generation(), model.Generation());
    std::uint64_t i = 0;
    const TVertex* v = model.FirstVertex();
    for (; v->Next != nullptr; v = v->Next, ++i) {
        // Compares addresses: the very vertex of the list is wanted, not one with equal
        // coordinates.
        ASSERT_EQ(tree.SegmentStart(i), v)
            << "segment " << i << " of generation " << model.Generation();
    }
    // The walk stops at the vertex that has no next, so i is now the number of segments, 12 at
    // generation 2.
    EXPECT_EQ(i, VertexTree::Segments(model.Generation()));
    EXPECT_EQ(v, tree.Triangle() + 3);
}

class VertexTreeTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        model_.SetThreadCount(GetParam());
        model_.BuildTriangle(505);
    }
    Snowflake model_;
};

TEST_P(VertexTreeTest, FindsEverySegmentOfEveryGenerationWithoutTheWalk) {
    ExpectTreeIsTheList(model_);
    for (int g = 2; g <= 9; ++g) {
        model_.NextGeneration();
        ExpectTreeIsTheList(model_);
    }
}

TEST_P(VertexTreeTest, HoldsAfterStepsBackUndoneStepsAndCancelledOnes) {
    // The generations from here on run 9, 8, 9 after the undo, 7, 8, 7 after the second undo, 7
    // still after the cancelled step, then 9.
    for (int g = 2; g <= 9; ++g) {
        model_.NextGeneration();
    }
    ASSERT_TRUE(model_.PreviousGeneration());
    ExpectTreeIsTheList(model_);
    model_.UndoPreviousGeneration();
    ExpectTreeIsTheList(model_);
    ASSERT_TRUE(model_.PreviousGeneration());
    ASSERT_TRUE(model_.PreviousGeneration());
    model_.NextGeneration();
    ExpectTreeIsTheList(model_);
    model_.UndoNextGeneration();
    ExpectTreeIsTheList(model_);
    StepControl control;
    const seams::CancelAt controlCancel(control, 1);
    // A step that throws must leave the list and its blocks as generation 7 had them, or the tree
    // built next would start from the wrong block.
    EXPECT_THROW(model_.NextGeneration(control), StepCancelled);
    ExpectTreeIsTheList(model_);
    model_.NextGeneration();
    model_.NextGeneration();
    ExpectTreeIsTheList(model_);
    model_.BuildTriangle(300);
    ExpectTreeIsTheList(model_);
    model_.NextGeneration();
    ExpectTreeIsTheList(model_);
}

INSTANTIATE_TEST_SUITE_P(Threads, VertexTreeTest, ::testing::Values(1u, 3u, 16u));

} // namespace
} // namespace nivex
