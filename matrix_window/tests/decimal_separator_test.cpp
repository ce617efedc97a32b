// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/decimal_separator.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace invermat {
namespace {

TEST(DecimalSeparator, ComesFromTheLocale) {
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::French, QLocale::France)), ',');
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
    EXPECT_EQ(DecimalSeparatorOf(QLocale::c()), '.');
}

// Only a one-byte separator can stand in the cell texts' grammar.
TEST(DecimalSeparator, FallsBackToThePointForOtherCharacters) {
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::Arabic, QLocale::Egypt)), '.');
}

// The test program runs under a French numeric locale.
TEST(DecimalSeparator, CellsUseTheUsersLocale) {
    EXPECT_EQ(CellDecimalSeparator(), ',');
}

} // namespace
} // namespace invermat
