// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/command_line.h"
#include "matrix_window/command_line.h"
#include "program_identity.h"

#include <gtest/gtest.h>

namespace invermat {
namespace {

using desktop_shell::ReadCommandLine;
using desktop_shell::ReplyTo;

// How the shell reads any program's command line is desktop_shell's to test; here, Invermat's
// own texts.
TEST(CommandLine, HelpSaysWhatInvermatDoes) {
    // The program's name is handed over apart from the argument list, and the usage line repeats
    // it just as it was typed, with its "./".
    const auto reply =
        ReplyTo(ReadCommandLine({"./invermat", "-h"}, Invermat), Invermat, "./invermat");
    // The reply may be empty, so the test stops here before it is dereferenced.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(reply->out,
              "Utilisation : ./invermat [options]\n"
              "Inverse une matrice carrée d'ordre 2 à 20 par la méthode itérative de Pan & Reif, "
              "dans des réels de six octets.\n"
              "Les options standard de Qt, comme -platform ou -style, sont aussi reconnues.\n"
              "\n"
              "Options :\n"
              "  -h, --help         Affiche cette aide.\n"
              "  -v, --version      Affiche la version du programme.\n"
              "      --convergence  Ouvre aussi la fenêtre Convergence, qui suit chaque inversion.\n");
}

TEST(CommandLine, VersionAndRefusalNameInvermat) {
    // Qt's own -reverse stands before -v and is let through, so the version is still the answer;
    // were it taken for an unknown option, the reply would be a refusal.
    const auto version =
        ReplyTo(ReadCommandLine({"invermat", "-reverse", "-v"}, Invermat), Invermat, "invermat");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->out, QStringLiteral("Invermat %1\n").arg(PROGRAM_VERSION));
    // Unlike the help, a refusal drops the directory: "./invermat" is called, but both lines of
    // the message say "invermat". It goes to err with status 2, where the help goes to out with
    // status 0.
    const auto refusal =
        ReplyTo(ReadCommandLine({"./invermat", "-x"}, Invermat), Invermat, "./invermat");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, 2);
    EXPECT_EQ(refusal->err, "invermat : option inconnue « -x ».\nEssayez « invermat --help ».\n");
}

TEST(CommandLine, IdentityIsTheDesktopOnes) {
    // The identity must agree with the build's own definitions, so that a change to one of them
    // alone fails here.
    EXPECT_EQ(Invermat.desktopId, QLatin1String(INVERMAT_DESKTOP_ID));
    EXPECT_EQ(QString(Invermat.version), PROGRAM_VERSION);
}

} // namespace
} // namespace invermat
