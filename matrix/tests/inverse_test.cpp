// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/inverse.h"
#include "matrix/inversion_steps.h"
#include "matrix/stop_rules.h"
#include "matrix/tests/extended_printing.h"
#include "matrix/tests/matrix_builders.h"
#include "matrix/tests/random_fill.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace invermat {
namespace {

using x87::Extended;

using testing::FilledMatrix;
using testing::MatrixOfRows;
using testing::Narrowed;
using testing::RandomFill;
using testing::ScaledIdentity;

// Puts 2 on the diagonal and -1 on either side of it. Each pass from row 2 on writes both
// neighbours of the step from i - 1 to i, so row 0 is not touched.
TMatrix Tridiagonal(int n) {
    TMatrix m;
    for (int i = 1; i <= n; ++i) {
        m(i, i) = Narrowed(2);
        if (i > 1) {
            m(i, i - 1) = Narrowed(-1);
            m(i - 1, i) = Narrowed(-1);
        }
    }
    return m;
}

// Each entry from the second row and column on is the sum of the one above and the one to the
// left, read back from m, so the rows must be filled in order. At order 6 the largest entry is
// m(6, 6) = 252, which 40 bits hold exactly.
TMatrix Pascal(int n) {
    TMatrix m;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // The guards keep the 1-based access off row 0 and column 0, which would index outside
            // the element array.
            const Extended above = i > 1 ? Real48ToExtended(m(i - 1, j)) : Extended();
            const Extended left = j > 1 ? Real48ToExtended(m(i, j - 1)) : Extended();
            m(i, j) = Narrowed(i == 1 || j == 1 ? Extended(1.0) : above + left);
        }
    }
    return m;
}

const TMatrix OrderFourExample =
    MatrixOfRows({{1, 2, -17, -11}, {-12, -5, -17, 18}, {-10, 5, -5, -6}, {9, -3, -15, -3}});
// Rows 1 and 3 add up to twice row 2 (1 + 7 = 2 × 4), so no inverse exists.
const TMatrix OneToNine = MatrixOfRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});

struct Inversion {
    InversionOutcome outcome;
    TMatrix x;
    std::vector<Extended> norms;

    // The first norm belongs to the starting approximation, so it does not count as a step. The
    // cast comes before the subtraction, so that an empty list gives -1, as the null cases expect,
    // and not a wrapped unsigned value.
    int Steps() const { return static_cast<int>(norms.size()) - 1; }
};

// Runs one inversion from a zero X and widens the recorded norms, because Real48 offers only
// equality while the tests also need ordering and conversion to double.
Inversion Invert(int n, const TMatrix& a, const StopRules& rules = {}) {
    Inversion run;
    std::vector<Real48> norms;
    run.outcome = IterativeInverseWithRules(static_cast<std::uint8_t>(n), a, run.x, &norms, rules);
    for (const Real48& norm : norms) {
        run.norms.push_back(Real48ToExtended(norm));
    }
    return run;
}

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the
// calling test still runs on.
void ExpectNormsNear(const std::vector<Extended>& norms, const std::vector<double>& expected) {
    ASSERT_EQ(norms.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(norms[k].ToDouble(), expected[k], 1e-4) << "after step " << k;
    }
}

// The step bound and the early end on a repeated X keep their defaults.
StopRules PanReifRules() {
    StopRules rules;
    rules.growthAboveOneTolerated = false;
    rules.floorAccepted = false;
    return rules;
}

// max over rows of the sum of |(I - X·A)(i, j)|, in extended with no
// narrowing: how good X really is.
Extended PlainResidualNorm(int n, const TMatrix& x, const TMatrix& a) {
    Extended largest;
    for (int i = 1; i <= n; ++i) {
        Extended row;
        for (int j = 1; j <= n; ++j) {
            Extended product;
            for (int k = 1; k <= n; ++k) {
                // Both operands widen exactly, so only extended rounding enters here. That makes
                // the check independent of MultiplyMatrices, whose results are six-byte values.
                product += Real48ToExtended(x(i, k)) * Real48ToExtended(a(k, j));
            }
            row += Abs(Extended(i == j ? 1.0 : 0.0) - product);
        }
        largest = std::max(largest, row);
    }
    return largest;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. A null matrix records no norm, hence steps of -1.
struct OutcomeCase {
    const char* name;
    int n;
    TMatrix a;
    InversionOutcome outcome;
    int steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutcomeCase. Without it a failure would print raw bytes, and the matrix alone has 2400 of them.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class Outcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, AfterTheExpectedNumberOfSteps) {
    const OutcomeCase& c = GetParam();
    const Inversion run = Invert(c.n, c.a);
    EXPECT_EQ(run.outcome, c.outcome);
    EXPECT_EQ(run.Steps(), c.steps);
    // For the other outcomes x is not expected to be an inverse, so its residual says nothing.
    if (run.outcome == InversionOutcome::Inverted) {
        EXPECT_LE(PlainResidualNorm(c.n, run.x, c.a).ToDouble(), 1e-6);
    }
}

// The zero-step cases start at the exact inverse: for twice the identity the norm product is 2 × 2
// = 4, and 2 / 4 = 0.5. In near_null the product is about 1e-12, below Tolerance.
INSTANTIATE_TEST_SUITE_P(
    Matrices, Outcomes,
    ::testing::Values(
        OutcomeCase{"identity", 5, ScaledIdentity(5, 1), InversionOutcome::Inverted, 0},
        OutcomeCase{"twice_identity", 3, ScaledIdentity(3, 2), InversionOutcome::Inverted, 0},
        OutcomeCase{"diagonal_one_two", 2, MatrixOfRows({{1, 0}, {0, 2}}),
                    InversionOutcome::Inverted, 7},
        OutcomeCase{"four_seven_two_six", 2, MatrixOfRows({{4, 7}, {2, 6}}),
                    InversionOutcome::Inverted, 12},
        // Reported singular by the unmended rules.
        OutcomeCase{"order_four", 4, OrderFourExample, InversionOutcome::Inverted, 24},
        OutcomeCase{"tridiagonal_ten", 10, Tridiagonal(10), InversionOutcome::Inverted, 16},
        OutcomeCase{"pascal_six", 6, Pascal(6), InversionOutcome::Inverted, 40},
        // Singular: the norm never falls below 1 and ends above sqrt(3).
        OutcomeCase{"one_to_nine", 3, OneToNine, InversionOutcome::SingularMatrix, 84},
        OutcomeCase{"zero", 4, TMatrix{}, InversionOutcome::NullMatrix, -1},
        OutcomeCase{"near_null", 2, ScaledIdentity(2, Extended(1.0) / Extended(1e6)),
                    InversionOutcome::NullMatrix, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IterativeInverse, IdentityAndItsDoubleGiveExactInverses) {
    Inversion run = Invert(5, ScaledIdentity(5, 1));
    EXPECT_EQ(run.x, ScaledIdentity(5, 1));
    // A single zero norm means that the starting approximation was accepted without an update.
    EXPECT_EQ(run.norms, std::vector<Extended>{Extended()});
    run = Invert(3, ScaledIdentity(3, 2));
    EXPECT_EQ(run.x, ScaledIdentity(3, Extended(0.5)));
}

// The norm product is 2 × 2 = 4, so X starts as diag(1/4, 2/4) and I - X·A as diag(3/4, 0).
// Squaring 0.75 gives about 1e-8 after step 6, still above Tolerance, and about 1e-16 after step
// 7, which is why the table above expects 7 steps.
TEST(IterativeInverse, DiagonalSquaresItsResidual) {
    const Inversion run = Invert(2, MatrixOfRows({{1, 0}, {0, 2}}));
    ASSERT_GE(run.norms.size(), 4u);
    EXPECT_EQ(run.norms[0], Extended(0.75));
    EXPECT_EQ(run.norms[1], Extended(0.5625));
    EXPECT_EQ(run.norms[2], Extended(0.31640625));
    EXPECT_EQ(run.norms[3], Extended(0.1001129150390625));
    EXPECT_EQ(run.norms.back(), Extended(0.0));
    EXPECT_EQ(run.x, MatrixOfRows({{1, 0}, {0, Extended(0.5)}}));
}

// The norms are 11 and 13, so X starts as the transpose over 143. The first row of the residual is
// then (123, -40) / 143, whose absolute sum 163 / 143 is the 1.13986 expected first.
TEST(IterativeInverse, GoesOnAfterAnEarlyGrowth) {
    const Inversion run = Invert(2, MatrixOfRows({{4, 7}, {2, 6}}));
    EXPECT_NEAR(run.norms[0].ToDouble(), 1.13986, 1e-5);
    EXPECT_NEAR(run.norms[1].ToDouble(), 1.17214, 1e-5);
    const double inverse[2][2] = {{0.6, -0.7}, {-0.2, 0.4}};
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            EXPECT_NEAR(Real48ToExtended(run.x(i, j)).ToDouble(), inverse[i - 1][j - 1], 1e-11);
        }
    }
}

// The unmended rules give up on growth after step 5.
TEST(PanReifRules, GiveUpOnTheOrderFourExampleAfterStepSix) {
    const Inversion plain = Invert(4, OrderFourExample, PanReifRules());
    EXPECT_EQ(plain.outcome, InversionOutcome::SingularMatrix);
    ExpectNormsNear(plain.norms, {1.0556, 1.1001, 1.1669, 1.2524, 1.3430, 1.4092, 1.4293});
    // The mended run makes the same first steps, then carries on.
    const Inversion mended = Invert(4, OrderFourExample);
    // This form of std::equal reads as many mended norms as plain has, here 7, so the mended list
    // must not be shorter. Its 24 steps give 25 norms.
    EXPECT_TRUE(std::equal(plain.norms.begin(), plain.norms.end(), mended.norms.begin()));
    EXPECT_EQ(mended.outcome, InversionOutcome::Inverted);
}

// The norm grows from 1.3278 to 1.3281 at step 5 and the run goes on; the growth to 1.3285 at step
// 6 ends it.
TEST(PanReifRules, ToleratesGrowthAtStepFiveButNotSix) {
    const Inversion run = Invert(3, OneToNine, PanReifRules());
    EXPECT_EQ(run.outcome, InversionOutcome::SingularMatrix);
    ExpectNormsNear(run.norms, {1.2361, 1.3153, 1.3476, 1.3418, 1.3278, 1.3281, 1.3285});
}

// The window's first fills of order 20 after start-up: all invertible.
TEST(MendedRules, InvertTheFirstSixtyRandomFillsOfOrderTwenty) {
    RandomFill fill;
    int singularUnderPanReif = 0;
    for (int k = 0; k < 60; ++k) {
        const TMatrix a = fill.Next(20);
        const Inversion run = Invert(20, a);
        ASSERT_EQ(run.outcome, InversionOutcome::Inverted) << "fill " << k;
        // The limit is looser than FloorTolerance because the loop judges a norm computed with
        // six-byte rounding, while this one is recomputed without narrowing and can come out
        // slightly different.
        EXPECT_LE(PlainResidualNorm(20, run.x, a).ToDouble(), 2e-6) << "fill " << k;
        if (Invert(20, a, PanReifRules()).outcome == InversionOutcome::SingularMatrix) {
            ++singularUnderPanReif;
        }
    }
    // Pins the contrast between the two rule sets: the plain rules call 40 of these 60 invertible
    // matrices singular.
    EXPECT_EQ(singularUnderPanReif, 40);
}

// Six-byte rounding keeps the norm of the first fill above Tolerance; the
// best approximation is returned.
TEST(MendedRules, AcceptTheBestApproximationBelowTheFloor) {
    RandomFill fill;
    const TMatrix a = fill.Next(20);
    const Inversion run = Invert(20, a);
    ASSERT_EQ(run.outcome, InversionOutcome::Inverted);
    const Extended best = *std::min_element(run.norms.begin(), run.norms.end());
    EXPECT_GT(run.norms.back(), Real48ToExtended(Tolerance));
    EXPECT_LE(best, FloorTolerance);
    // The best norm is not the last one, so the returned X has to come from an earlier step than
    // the final one.
    EXPECT_NE(best, run.norms.back());

    // Recomputes the residual with the six-byte operations, in the order X·A. Exact equality with
    // the best norm shows that run.x is the approximation that norm belongs to.
    TMatrix product;
    MultiplyMatrices(20, run.x, a, product);
    TMatrix residual;
    SubtractMatrices(20, ScaledIdentity(20, 1), product, residual);
    EXPECT_EQ(RowSumNorm(20, residual), best);

    // With only this rule off the same matrix is reported singular, so the floor alone decides its
    // acceptance.
    StopRules withoutFloor;
    withoutFloor.floorAccepted = false;
    EXPECT_EQ(Invert(20, a, withoutFloor).outcome, InversionOutcome::SingularMatrix);
}

TEST(MendedRules, LeaveRankDeficientMatricesSingular) {
    RandomFill fill;
    TMatrix rowSum = fill.Next(20);
    for (int j = 1; j <= 20; ++j) {
        // Row 20 becomes the sum of rows 1 and 2, which makes the rows dependent.
        rowSum(20, j) = Narrowed(Real48ToExtended(rowSum(1, j)) + Real48ToExtended(rowSum(2, j)));
    }
    EXPECT_EQ(Invert(20, rowSum).outcome, InversionOutcome::SingularMatrix);

    TMatrix twinColumns = fill.Next(12);
    for (int i = 1; i <= 12; ++i) {
        twinColumns(i, 7) = twinColumns(i, 3);
    }
    EXPECT_EQ(Invert(12, twinColumns).outcome, InversionOutcome::SingularMatrix);
}

// All-ones matrices repeat their approximations, or creep, with a norm that
// never falls below 1.
class AllOnes : public ::testing::TestWithParam<int> {};

TEST_P(AllOnes, StaySingularWithinTheBound) {
    const int n = GetParam();
    const Inversion run = Invert(n, FilledMatrix(n, 1));
    EXPECT_EQ(run.outcome, InversionOutcome::SingularMatrix);
    EXPECT_LE(run.Steps(), MaxUpdateSteps);
    // If A·v = 0 for some nonzero v, then (I - X·A)·v = v whatever X is, so the exact residual
    // norm of a singular matrix cannot be below 1.
    EXPECT_GE(*std::min_element(run.norms.begin(), run.norms.end()), Extended(1.0));
}

INSTANTIATE_TEST_SUITE_P(Orders, AllOnes, ::testing::Values(2, 3, 4, 5, 8, 13, 16, 20));

// Runs under the default rules, so at this order the early end on a repeat does not cut the run
// short.
TEST(IterationBound, EndsTheCreepOfAllOnesOfOrderTwenty) {
    const Inversion run = Invert(20, FilledMatrix(20, 1));
    EXPECT_EQ(run.Steps(), MaxUpdateSteps);
    EXPECT_EQ(run.outcome, InversionOutcome::SingularMatrix);
}

// A repeat of X ends the loop early with the outcome the bound would give.
class RepeatedApproximation : public ::testing::TestWithParam<int> {};

// The two runs differ only in repeatsEndLoop. Equal last norms show that the steps skipped by the
// early end would not have changed the norm the outcome rests on.
TEST_P(RepeatedApproximation, EndsTheLoopWithTheSameOutcome) {
    const int n = GetParam();
    const TMatrix ones = FilledMatrix(n, 1);
    StopRules toTheBound;
    toTheBound.repeatsEndLoop = false;
    const Inversion early = Invert(n, ones);
    const Inversion bounded = Invert(n, ones, toTheBound);
    EXPECT_LT(early.Steps(), 100);
    EXPECT_EQ(bounded.Steps(), MaxUpdateSteps);
    EXPECT_EQ(early.outcome, bounded.outcome);
    EXPECT_EQ(early.norms.back(), bounded.norms.back());
}

// Order 20 cannot join this list: it runs to the bound even with the repeat rule on, and would
// fail the limit of 100 steps.
INSTANTIATE_TEST_SUITE_P(AllOnesOrders, RepeatedApproximation,
                         ::testing::Values(2, 3, 4, 5, 13, 16));

// Here t = 2^-17 * (Tolerance * 2^17) is exactly Tolerance, which is not
// null; one unit less is.
TEST(NullTest, NormProductEqualToToleranceIsNotNull) {
    const Extended c = Extended(0x1p-17);
    const Extended r = Real48ToExtended(Tolerance) * Extended(0x1p17);
    // The first row sums to c + (r - c) = r. The column sums are c, about 7.6e-6, and r - c, about
    // 5.5e-6, so the larger is c and the norm product is r × c. Since c is a power of two, the
    // product is exact.
    const TMatrix atTolerance = MatrixOfRows({{c, r - c}, {0, 0}});
    EXPECT_EQ(RowSumNorm(2, atTolerance) * ColumnSumNorm(2, atTolerance),
              Real48ToExtended(Tolerance));
    // The zero second row makes the matrix singular, so getting past the null test still does not
    // lead to an inverse.
    EXPECT_EQ(Invert(2, atTolerance).outcome, InversionOutcome::SingularMatrix);

    // The amount taken off is about 1.7 units in the last of r's 40 bits, enough to survive the
    // narrowing of the element and of the row sum. A shift under half a unit could round back to
    // r.
    const Extended below = r - r * Extended(0x1p-39);
    EXPECT_EQ(Invert(2, MatrixOfRows({{c, below - c}, {0, 0}})).outcome,
              InversionOutcome::NullMatrix);
}

TEST(NullTest, LeavesXUnwritten) {
    // Starts from a recognisable nonzero X, so that any write to it would show. Invert would not
    // do here, as it supplies its own zero X.
    TMatrix x = ScaledIdentity(3, 7);
    EXPECT_EQ(IterativeInverse(3, TMatrix{}, x), InversionOutcome::NullMatrix);
    EXPECT_EQ(x, ScaledIdentity(3, 7));
}

TEST(Overflow, OfTheNormProductIsRaised) {
    TMatrix x;
    // Each norm is 2e19 and fits, but their product 4e38 lies beyond the six-byte limit of 2^127,
    // about 1.7e38.
    EXPECT_THROW(IterativeInverse(2, FilledMatrix(2, Extended(1e19)), x), EOverflow);
}

TEST(InitialApproximation, IsTheTransposeOverTheNormProduct) {
    const TMatrix a = MatrixOfRows({{1, 2}, {3, 4}});
    InversionState state;
    ASSERT_TRUE(InitialApproximation(2, a, state));
    EXPECT_EQ(state.tolerance, Tolerance);
    // The largest row sum is 3 + 4 = 7 and the largest column sum 2 + 4 = 6, giving 42.
    EXPECT_EQ(Real48ToExtended(state.normProduct), Extended(42.0));
    EXPECT_EQ(state.identity, ScaledIdentity(2, 1));
    EXPECT_EQ(state.x,
              MatrixOfRows({{Extended(1.0) / Extended(42.0), Extended(3.0) / Extended(42.0)},
                            {Extended(2.0) / Extended(42.0), Extended(4.0) / Extended(42.0)}}));
}

TEST(InitialApproximation, OfANullMatrixLeavesTheIdentityZero) {
    InversionState state;
    // A nonzero X beforehand lets the last check tell an untouched X from one that was cleared.
    state.x = ScaledIdentity(2, 5);
    EXPECT_FALSE(InitialApproximation(2, ScaledIdentity(2, Extended(1.0) / Extended(1e6)), state));
    EXPECT_EQ(state.identity, TMatrix{});
    EXPECT_EQ(state.x, ScaledIdentity(2, 5));
}

} // namespace
} // namespace invermat
