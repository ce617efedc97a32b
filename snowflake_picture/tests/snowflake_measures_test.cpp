// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/extended.h"
#include "extended/floating_environment.h"
#include "snowflake/snowflake.h"
#include "snowflake/step_control.h"
#include "snowflake/tests/step_seams.h"
#include "snowflake_picture/snowflake_measures.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nivex {
namespace {

using X = x87::Extended;

// The difference and the quotient are taken in extended precision, and only the quotient is
// rounded to double. The expected value must not be zero.
double RelativeError(const X& measured, const X& expected) {
    return std::fabs(((measured - expected) / expected).ToDouble());
}

// The bytes of an extended, for comparisons that must be exact.
std::string Bits(const X& x) {
    // The usual text is 4 hex digits, a colon and 16 hex digits: 21 characters and the terminator,
    // well within 40.
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.SignAndExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

// Generations 1 to 12 of the window's square, measured once for all the tests.
class MeasuresTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test and leaves generation g at index g - 1, which is why
    // the tests below read generation 12 as measures_[11].
    static void SetUpTestSuite() {
        x87::SetUpThread();
        Snowflake model;
        model.BuildTriangle(505);
        measures_.push_back(MeasureGeneration(model));
        // The triangle is measured before the loop and each pass steps first, then measures:
        // eleven steps give twelve rows.
        while (model.Generation() < 12) {
            model.NextGeneration();
            measures_.push_back(MeasureGeneration(model));
        }
    }
    // The vector is static and outlives the suite; emptied here, a repeated run fills it from
    // index 0 again instead of appending after the old rows.
    static void TearDownTestSuite() { measures_ = {}; }

    static std::vector<GenerationMeasures> measures_;
};

std::vector<GenerationMeasures> MeasuresTest::measures_;

TEST_F(MeasuresTest, CountThreeTimesFourToTheGenerationSides) {
    for (const GenerationMeasures& m : measures_) {
        // A shift by two bits multiplies by four: generation 3 gives 3 << 4 = 48 sides.
        EXPECT_EQ(m.Sides, std::uint64_t{3} << (2 * (m.Generation - 1)));
    }
}

TEST_F(MeasuresTest, TriangleIsTheLayoutsOwn) {
    // 4 * 505 / 5 = 404 pixels; the corners of LayOutTriangle.
    const GenerationMeasures& m = measures_[0];
    // Exact comparisons hold here because the numbers are whole: the right corner is 50 + 404 =
    // 454 and the perimeter 3 * 404 = 1212.
    EXPECT_EQ(m.Side.ToDouble(), 404.0);
    EXPECT_EQ(m.Corner.X, 50.0);
    EXPECT_EQ(m.RightCorner.X, 454.0);
    EXPECT_EQ(m.FormulaPerimeter.ToDouble(), 1212.0);
    EXPECT_LT(RelativeError(m.TrianglePerimeter, m.FormulaPerimeter), 1e-15);
    EXPECT_LT(RelativeError(m.TriangleArea, m.FormulaArea), 1e-15);
    // No step has been taken at generation 1, so the list is the triangle itself and the two
    // measures must agree to the last bit, not just closely.
    EXPECT_EQ(Bits(m.MeasuredPerimeter), Bits(m.TrianglePerimeter));
    EXPECT_EQ(Bits(m.MeasuredArea), Bits(m.TriangleArea));
}

TEST_F(MeasuresTest, PerimeterIsTheFormulasWithinOnePartInATrillion) {
    for (const GenerationMeasures& m : measures_) {
        // The tolerance is relative because the perimeter grows: at generation 12 it is about
        // 28,696.5 pixels, so 1e-12 of it is about 2.9e-8 pixel.
        EXPECT_LT(RelativeError(m.MeasuredPerimeter, m.FormulaPerimeter), 1e-12)
            << "generation " << m.Generation;
        EXPECT_LT(RelativeError(m.MeasuredPerimeterRatio(), m.FormulaPerimeterRatio()), 1e-12)
            << "generation " << m.Generation;
    }
    // 3 * 404 * (4/3)^11.
    EXPECT_NEAR(measures_[11].FormulaPerimeter.ToDouble(), 1212.0 * std::pow(4.0 / 3.0, 11), 1e-9);
}

TEST_F(MeasuresTest, AreaIsTheFormulasAndLevelsOffBelowEightFifths) {
    for (const GenerationMeasures& m : measures_) {
        EXPECT_LT(RelativeError(m.MeasuredArea, m.FormulaArea), 1e-12)
            << "generation " << m.Generation;
        // The area's ratio stays between 1 and 8/5, so an absolute tolerance is as strict here as
        // a relative one would be, to within that factor.
        EXPECT_LT(std::fabs((m.MeasuredAreaRatio() - m.FormulaAreaRatio()).ToDouble()), 1e-12)
            << "generation " << m.Generation;
    }
    // The formula's distance to 8/5 is 3/5 (4/9)^(g-1): 8/5 is the bound, never reached.
    for (const GenerationMeasures& m : measures_) {
        // The subtraction must come before the conversion to double. Doubles near 1.6 lie 2.2e-16
        // apart, which is already 2.8e-12 of generation 12's gap of 8.0e-5, far coarser than the
        // 1e-15 asked for below.
        const double gap = (AreaBound() - m.FormulaAreaRatio()).ToDouble();
        // At generation 2 this is 0.6 * 4/9 = 0.2667, which leaves a ratio of 1.3333.
        const double expected = 0.6 * std::pow(4.0 / 9.0, m.Generation - 1);
        EXPECT_NEAR(gap, expected, 1e-15 * expected);
        EXPECT_GT(gap, 0.0);
    }
    const GenerationMeasures& twelve = measures_[11];
    // At generation 12 the measure is within 1e-6 of the formula's 8/5 - 3/5 (4/9)^11
    // (1.599 920, itself 8.0e-5 below 8/5).
    EXPECT_NEAR(twelve.MeasuredAreaRatio().ToDouble(), twelve.FormulaAreaRatio().ToDouble(), 1e-6);
    // The bound of 1e-4 is wide enough for generation 12's distance of 8.0e-5, but would not be
    // for generation 11's 1.8e-4.
    EXPECT_NEAR(twelve.MeasuredAreaRatio().ToDouble(), 1.6, 1e-4);
}

TEST_F(MeasuresTest, PerimeterRisesAndAreaGainsLessAtEachGeneration) {
    for (std::size_t i = 1; i < measures_.size(); ++i) {
        EXPECT_GT(measures_[i].MeasuredPerimeter, measures_[i - 1].MeasuredPerimeter);
        EXPECT_GT(measures_[i].MeasuredArea, measures_[i - 1].MeasuredArea);
        // Comparing two gains takes three rows, so the first comparison is at i = 2: the ratio
        // gains 1/3 from generation 1 to 2, then 4/27 from 2 to 3.
        if (i >= 2) {
            EXPECT_LT(measures_[i].MeasuredArea - measures_[i - 1].MeasuredArea,
                      measures_[i - 1].MeasuredArea - measures_[i - 2].MeasuredArea);
        }
    }
}

// The measures' bytes, the same on the hardware and the software paths, on x86-64 and aarch64,
// and on every thread count: generation 1 to 12 of the 505 square.
struct Golden {
    const char* Perimeter;
    const char* Area;
};
// Row g - 1 belongs to generation g, and both strings have the form that Bits writes.
constexpr Golden GoldenMeasures[] = {
#include "snowflake_measures_golden.inc"
};

TEST_F(MeasuresTest, AreTheSameBytesOnEveryPath) {
    // An assertion that ends the test, since a table shorter than the measures would be read past
    // its end in the loop.
    ASSERT_EQ(std::size(GoldenMeasures), measures_.size());
    for (const GenerationMeasures& m : measures_) {
        EXPECT_EQ(Bits(m.MeasuredPerimeter), GoldenMeasures[m.Generation - 1].Perimeter)
            << "generation " << m.Generation;
        EXPECT_EQ(Bits(m.MeasuredArea), GoldenMeasures[m.Generation - 1].Area)
            << "generation " << m.Generation;
    }
}

// Prints the table of golden bytes: --gtest_also_run_disabled_tests
// --gtest_filter=*PrintGolden*.
TEST_F(MeasuresTest, DISABLED_PrintGolden) {
    for (const GenerationMeasures& m : measures_) {
        // Each line has the form of an initializer of Golden with its comma, ready for the
        // included table.
        std::printf("    {\"%s\", \"%s\"},\n", Bits(m.MeasuredPerimeter).c_str(),
                    Bits(m.MeasuredArea).c_str());
    }
}

class MeasureThreadsTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(MeasureThreadsTest, GiveTheOneThreadBytes) {
    x87::SetUpThread();
    Snowflake model;
    // The count is set before the triangle is built, so the steps as well as the second measure
    // run with it.
    model.SetThreadCount(GetParam());
    model.BuildTriangle(505);
    // Nine steps from generation 1 reach generation 10, whose golden row is index 9.
    for (int i = 0; i < 9; ++i) {
        model.NextGeneration();
    }
    // Both measures read the same model, so a difference between them can come only from how the
    // measuring is shared out. Rounded sums depend on the order of their additions, hence the
    // comparison of bytes.
    const GenerationMeasures one = MeasureGeneration(model, 1);
    const GenerationMeasures many = MeasureGeneration(model, GetParam());
    EXPECT_EQ(Bits(many.MeasuredPerimeter), Bits(one.MeasuredPerimeter));
    EXPECT_EQ(Bits(many.MeasuredArea), Bits(one.MeasuredArea));
    // The golden row also covers the steps: vertices that came out differently with this thread
    // count would change both measures alike and pass the two checks above.
    EXPECT_EQ(Bits(one.MeasuredPerimeter), GoldenMeasures[9].Perimeter);
    EXPECT_EQ(Bits(one.MeasuredArea), GoldenMeasures[9].Area);
}

// Generation 10 has 786,432 segments, which 5 does not divide evenly, unlike the other counts.
INSTANTIATE_TEST_SUITE_P(Threads, MeasureThreadsTest, ::testing::Values(1u, 2u, 3u, 5u, 16u));

TEST(MeasureControl, ReportsEverySegmentOnce) {
    x87::SetUpThread();
    Snowflake model;
    model.BuildTriangle(505);
    for (int i = 0; i < 9; ++i) {
        model.NextGeneration();
    }
    StepControl control;
    MeasureGeneration(model, 4, &control);
    // With four threads reporting to one control, a segment counted twice or left out would break
    // the equality.
    EXPECT_EQ(control.Done(), MeasureUnits(model));
}

TEST(MeasureControl, StopsWhenCancelled) {
    x87::SetUpThread();
    Snowflake model;
    model.BuildTriangle(505);
    for (int i = 0; i < 9; ++i) {
        model.NextGeneration();
    }
    StepControl atOnce;
    // The seam is a named object so that it lives through the measure below; a temporary would be
    // gone at the end of its own statement.
    const seams::CancelAt atOnceCancel(atOnce, 0);
    EXPECT_THROW(MeasureGeneration(model, 4, &atOnce), StepCancelled);
    EXPECT_EQ(atOnce.Done(), 0u);
    StepControl midway;
    const seams::CancelAt midwayCancel(midway, MeasureUnits(model) / 3);
    EXPECT_THROW(MeasureGeneration(model, 1, &midway), StepCancelled);
    // The check asks only for less than the whole, not for exactly a third, so it does not depend
    // on how many units are reported at a time.
    EXPECT_LT(midway.Done(), MeasureUnits(model));
}

TEST(MeasuresTable, KeepsEveryGenerationReachedSoThatGoingBackCostsNothing) {
    x87::SetUpThread();
    Snowflake model;
    model.BuildTriangle(505);
    MeasuresTable table;
    table.Measure(model);
    model.NextGeneration();
    table.Measure(model);
    model.NextGeneration();
    // A copy, so that the bytes can still be compared after later calls on the table.
    const GenerationMeasures third = table.Measure(model);
    ASSERT_EQ(table.Rows().size(), 3u);
    ASSERT_TRUE(model.PreviousGeneration());
    const GenerationMeasures* second = table.Find(model);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Generation, 2);
    // No measure at all: a control cancelled at once would have stopped one.
    StepControl cancelled;
    const seams::CancelAt cancelledCancel(cancelled, 0);
    // Equal addresses show that the table handed out the row it holds, not a new measure with the
    // same values.
    EXPECT_EQ(&table.Measure(model, 0, &cancelled), second);
    model.NextGeneration();
    // The control is still cancelled, so generation 3 too must come from its held row.
    EXPECT_EQ(Bits(table.Measure(model, 0, &cancelled).MeasuredArea), Bits(third.MeasuredArea));
}

TEST(MeasuresTable, StartsAgainForAnotherTriangle) {
    x87::SetUpThread();
    Snowflake model;
    model.BuildTriangle(505);
    MeasuresTable table;
    table.Measure(model);
    model.NextGeneration();
    table.Measure(model);
    model.BuildTriangle(300);
    // The generation is 1 again and the table has a row for it, but of the 505 triangle: the
    // lookup must tell triangles apart, not just generations.
    EXPECT_EQ(table.Find(model), nullptr);
    table.Measure(model);
    EXPECT_EQ(table.Rows().size(), 1u);
    EXPECT_EQ(table.Rows()[0].Side.ToDouble(), 240.0);
    // The same triangle again keeps what the table holds.
    model.BuildTriangle(300);
    EXPECT_NE(table.Find(model), nullptr);
}

TEST(MeasureTexts, WriteNumbersTheFrenchWay) {
    EXPECT_EQ(FormatDecimal(28114.5362, 2), "28\u00a0114,54");
    EXPECT_EQ(FormatDecimal(1.5, 3), "1,500");
    // Rounding carries into a fourth digit, so the groups of three must be formed from the rounded
    // number.
    EXPECT_EQ(FormatDecimal(999.9996, 3), "1\u00a0000,000");
    EXPECT_EQ(FormatDecimal(12.0, 0), "12");
    // A negative number that rounds to zero must lose its sign.
    EXPECT_EQ(FormatDecimal(-0.0001, 2), "0,00");
    EXPECT_EQ(FormatDecimal(-2.5, 1), "−2,5");
    EXPECT_EQ(FormatCount(50331648), "50\u00a0331\u00a0648");
    EXPECT_EQ(FormatCount(3), "3");
    EXPECT_EQ(FormatCount(123456), "123\u00a0456");
    EXPECT_EQ(FormatRelativeDifference(0), "0");
    EXPECT_EQ(FormatRelativeDifference(3.24e-14), "3,2\u00a0×\u00a010⁻¹⁴");
    EXPECT_EQ(FormatRelativeDifference(-1e-3), "−1,0\u00a0×\u00a010⁻³");
}

// Qt sets the user's locale, whose printf may write a comma: the texts stay the same.
TEST(MeasureTexts, AreTheSameInAnyLocale) {
    // Copied into a string because a later setlocale may overwrite the text that the pointer
    // refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    bool set = false;
    // Systems name the same locale differently. A name that is refused gives null and leaves the
    // locale as it was, so the first one accepted is used.
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            set = true;
            break;
        }
    }
    if (!set) {
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    }
    const std::string decimal = FormatDecimal(28114.5362, 2);
    const std::string relative = FormatRelativeDifference(3.24e-14);
    // Restored before the checks, so that the tests that follow run in the locale they expect.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(decimal, "28\u00a0114,54");
    EXPECT_EQ(relative, "3,2\u00a0×\u00a010⁻¹⁴");
}

TEST_F(MeasuresTest, CellsGiveUnitsAndRatios) {
    // Index 1 is generation 2, where both ratios are 4/3: the perimeter is 1212 * 4/3 = 1616, and
    // three triangles of a ninth each make the area 1 + 3/9.
    const GenerationMeasures& m = measures_[1];
    EXPECT_EQ(MeasureCell(m, MeasureColumn::Generation), "2");
    EXPECT_EQ(MeasureCell(m, MeasureColumn::Sides), "12");
    EXPECT_EQ(MeasureCell(m, MeasureColumn::FormulaPerimeter), "1\u00a0616,000\u00a0px");
    EXPECT_EQ(MeasureCell(m, MeasureColumn::FormulaPerimeterRatio), "×\u00a01,333333");
    EXPECT_EQ(MeasureCell(m, MeasureColumn::FormulaAreaRatio), "×\u00a01,333333");
    EXPECT_NE(MeasureCell(m, MeasureColumn::MeasuredArea).find("px²"), std::string::npos);
    for (std::size_t c = 0; c < MeasureColumnCount; ++c) {
        EXPECT_FALSE(MeasureColumnTitle(static_cast<MeasureColumn>(c)).empty());
    }
    const std::string summary = MeasureSummary(measures_[11]);
    EXPECT_NE(summary.find("Génération 12 : 12\u00a0582\u00a0912 côtés"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("8/5"), std::string::npos);
    EXPECT_EQ(MeasuringText(13), "Mesure de la génération 13…");
    // Searching backwards from position 0 can match only there, so this asks whether the
    // description begins with the title.
    EXPECT_EQ(MeasurePlotDescription().rfind(MeasurePlotTitle(), 0), 0u);
}

TEST(MeasurePlot, FollowsTheTable) {
    x87::SetUpThread();
    Snowflake model;
    model.BuildTriangle(505);
    MeasuresTable table;
    // Each pass measures before it steps, so the table ends with generations 1 to 5 while the
    // model stands at 6, unmeasured.
    for (int g = 1; g <= 5; ++g) {
        table.Measure(model);
        model.NextGeneration();
    }
    const std::vector<MeasurePlotPoint> points = MeasurePlot(table);
    ASSERT_EQ(points.size(), 5u);
    // Index 4 is generation 5, and the values are ratios to the triangle: about 3.1605 for the
    // perimeter and 1.5766 for the area.
    EXPECT_NEAR(points[4].Perimeter, std::pow(4.0 / 3.0, 4), 1e-12);
    EXPECT_NEAR(points[4].Area, 1.6 - 0.6 * std::pow(4.0 / 9.0, 4), 1e-12);
}

} // namespace
} // namespace nivex
