// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/floating_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The tests compute on this thread as the program does on its own.
    x87::SetUpThread();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
