// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/command_line.h"
#include "program_identity.h"
#include "snowflake_window/command_line.h"

#include <gtest/gtest.h>

namespace nivex {
namespace {

using desktop_shell::ReadCommandLine;
using desktop_shell::ReplyTo;

// How the shell reads any program's command line is desktop_shell's to test; here, Nivex's own
// texts.
TEST(CommandLine, HelpSaysWhatNivexDoes) {
    // The third argument is the name the program was called by; the usage line repeats it with its
    // full path.
    const auto reply =
        ReplyTo(ReadCommandLine({"/usr/bin/nivex", "--help"}, Nivex), Nivex, "/usr/bin/nivex");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(reply->out,
              "Utilisation : /usr/bin/nivex [options]\n"
              "Dessine les générations successives du flocon de von Koch.\n"
              "Les options standard de Qt, comme -platform ou -style, sont aussi reconnues.\n"
              "\n"
              "Options :\n"
              "  -h, --help     Affiche cette aide.\n"
              "  -v, --version  Affiche la version du programme.\n");
}

TEST(CommandLine, VersionAndRefusalNameNivex) {
    // Qt's own option and its value stand before --version and must neither be refused nor hide
    // it.
    const auto version = ReplyTo(
        ReadCommandLine({"nivex", "-platform", "offscreen", "--version"}, Nivex), Nivex, "nivex");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->out, QStringLiteral("Nivex %1\n").arg(PROGRAM_VERSION));
    // An option that merely begins like --help is unknown. The refusal goes to the error text with
    // status 2, and it names the program without the "./" it was called with.
    const auto refusal =
        ReplyTo(ReadCommandLine({"./nivex", "--help-all"}, Nivex), Nivex, "./nivex");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, 2);
    EXPECT_EQ(refusal->err, "nivex : option inconnue « --help-all ».\nEssayez « nivex --help ».\n");
}

// Compares the constants in Nivex with the macros of program_identity.h, so that neither can be
// changed alone.
TEST(CommandLine, IdentityIsTheDesktopOnes) {
    EXPECT_EQ(Nivex.desktopId, QLatin1String(NIVEX_DESKTOP_ID));
    EXPECT_EQ(QString(Nivex.version), PROGRAM_VERSION);
}

} // namespace
} // namespace nivex
