#include "matrix/inverse.h"
#include "matrix/tests/matrix_builders.h"

#include <gtest/gtest.h>

namespace invermat {
namespace {

using testing::MatrixOfRows;
using testing::ScaledIdentity;

TEST(IterativeInverse, IdentityNeedsNoStep) {
    TMatrix x;
    std::vector<Real48> norms;
    EXPECT_EQ(IterativeInverse(5, ScaledIdentity(5, 1), x, &norms), InversionOutcome::Inverted);
    EXPECT_EQ(norms.size(), 1u);
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(Real48ToExtended(x(i, j)), i == j ? 1.0L : 0.0L);
        }
    }
}

TEST(IterativeInverse, DiagonalOneTwo) {
    TMatrix x;
    std::vector<Real48> norms;
    EXPECT_EQ(IterativeInverse(2, MatrixOfRows({{1, 0}, {0, 2}}), x, &norms),
              InversionOutcome::Inverted);
    EXPECT_EQ(norms.size(), 8u);
    EXPECT_EQ(Real48ToExtended(x(1, 1)), 1.0L);
    EXPECT_EQ(Real48ToExtended(x(2, 2)), 0.5L);
}

} // namespace
} // namespace invermat
