// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"
#include "snowflake/tests/threads_cannot_start_linux.h"

namespace nivex {
namespace {

using ThreadStartTest = FormTest;

// A step whose thread cannot start fails like any other: the window says why, keeps everything
// as it was, and takes the next command and its closing as ever.
TEST_F(ThreadStartTest, RefusedThreadLeavesTheWindowFree) {
    Suivant(2);
    const WindowState before = Capture();
    {
        const testing::ThreadsCannotStart refused;
        Click(BSuivant);
        Click(BPrecedent);
    }
    EXPECT_EQ(errors_, (std::vector<QString>{QStringLiteral("Ressources du système insuffisantes"),
                                             QStringLiteral("Ressources du système insuffisantes")}));
    EXPECT_EQ(Capture(), before);
    EXPECT_FALSE(form_->Steps().Running());

    Suivant();
    EXPECT_EQ(form_->Model().Generation(), 4);
    Click(BQuitter);
    EXPECT_FALSE(form_->isVisible());
}

} // namespace
} // namespace nivex
