#include "snowflake_window/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    nivex::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
