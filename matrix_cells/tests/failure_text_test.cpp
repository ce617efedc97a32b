// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix/real48.h"
#include "matrix_cells/failure_text.h"
#include "matrix_cells/str_to_float.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace invermat {
namespace {

// Checks the French texts that failures are shown with. TextOf wraps a value in an exception_ptr,
// the form FailureText takes, so a test can hand over any failure without a try block. The
// clipboard's refusals are chosen by the use that was refused.
template <class Failure> std::string TextOf(Failure failure) {
    return FailureText(std::make_exception_ptr(failure));
}

TEST(FailureText, NamesAnOverflowInThePlatformsWords) {
    EXPECT_EQ(TextOf(EOverflow()), "Débordement en virgule flottante");
}

TEST(FailureText, GivesAnyOtherFailureByItsText) {
    EXPECT_EQ(TextOf(std::runtime_error("plus de mémoire")), "plus de mémoire");
    EXPECT_EQ(TextOf(EConvertError("'x' n'est pas une valeur")), "'x' n'est pas une valeur");
    // An int has no what() to quote, so a fixed text stands in.
    EXPECT_EQ(TextOf(42), "Exception inconnue");
}

TEST(FailureText, SaysInFrenchThatTheClipboardIsRefused) {
    EXPECT_EQ(ClipboardFailureText(ClipboardUse::Read),
              "Le presse-papiers ne peut pas être lu : le navigateur le refuse.");
    EXPECT_EQ(ClipboardFailureText(ClipboardUse::Write),
              "Le presse-papiers ne peut pas être écrit : le navigateur le refuse.");
}

} // namespace
} // namespace invermat
