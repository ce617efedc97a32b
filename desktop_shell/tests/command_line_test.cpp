// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/command_line.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>

namespace desktop_shell {
namespace {

// A program with no option of its own, and one with a switch and an option with a value.
constexpr Program Plain{QLatin1String("Exemple"), QLatin1String("exemple"),
                        QLatin1String("1.2.3"),   QLatin1String("org.example.Exemple"),
                        u"Fait ce qu'il fait.",   {}};
QString PositiveNumber(const QString& value) {
    bool number = false;
    return value.toDouble(&number) > 0 && number
               ? QString()
               : QStringLiteral("l'écart « %1 » n'est pas un nombre positif.").arg(value);
}

// The three differ in what the reader branches on: a switch, a checked value without a letter, and
// an unchecked value with one.
constexpr std::array OwnOptions{
    ProgramOption{QLatin1String("q"), QLatin1String("quiet"), {}, u"Se tait."},
    ProgramOption{
        {}, QLatin1String("convergence"), u"ÉCART", u"Arrête à cet écart.", PositiveNumber},
    ProgramOption{QLatin1String("o"), QLatin1String("output"), u"FICHIER", u"Écrit là."}};
// The program only refers to the options through a span, so the array has to live as long as it
// does; at namespace scope it does.
constexpr Program WithOptions{QLatin1String("Exemple"), QLatin1String("exemple"),
                              QLatin1String("1.2.3"),   QLatin1String("org.example.Exemple"),
                              u"Fait ce qu'il fait.",   OwnOptions};

// The options come last and have a default, so the cases for the program without options can leave
// them out.
struct LineCase {
    QStringList arguments;
    CommandLine::Request request;
    QString refusal;
    GivenOptions options = {};
};

// GoogleTest finds this function through the namespace of LineCase, so it must stay beside it. A
// failing case is then shown as its arguments, such as "-h -v", instead of as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.arguments.join(u' ').toStdString() << '"';
}

// Two fixtures share one case type, so that each list of cases runs against its own program.
class CommandLineReading : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineReading, AnswersWhatQtLeavesToTheProgram) {
    // The program's name is put in front because the reader skips the first argument; without it
    // the first word of a case would go unread.
    const CommandLine line = ReadCommandLine(QStringList{"exemple"} + GetParam().arguments, Plain);
    EXPECT_EQ(line.request, GetParam().request);
    EXPECT_EQ(line.refusal, GetParam().refusal);
    // This holds for the refused cases too, as a program without options has nothing to record.
    EXPECT_TRUE(line.options.isEmpty());
}

// The cases pair up around a rule. -style=Fusion starts but -platform=xcb is refused, since only
// some of Qt's options take a joined value. -style --help starts because the second word is used
// up as the value, while -v -style is refused because nothing follows. -hv is one unknown name,
// not two letters run together. A lone -- starts, but -- -h is refused for the word after it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineReading,
    testing::Values(
        LineCase{{}, CommandLine::Start, {}}, LineCase{{"--"}, CommandLine::Start, {}},
        LineCase{{"-style", "Fusion", "--platform", "xcb", "-reverse"}, CommandLine::Start, {}},
        LineCase{{"-style=Fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"},
                 CommandLine::Start,
                 {}},
        // Qt takes the word after a valued option for its value, whatever it looks like.
        LineCase{{"-style", "--help"}, CommandLine::Start, {}},
        LineCase{{"-display", ":1", "-name", "x", "-sync"}, CommandLine::Start, {}},
        LineCase{{"--help"}, CommandLine::Help, {}},
        LineCase{{"-platform", "offscreen", "--version"}, CommandLine::Version, {}},
        LineCase{{"-reverse", "-v"}, CommandLine::Version, {}},
        // The first of help and version wins.
        LineCase{{"-h", "-v"}, CommandLine::Help, {}},
        LineCase{{"--version", "--help"}, CommandLine::Version, {}},
        // A refusal wins over both, wherever it stands.
        LineCase{{"--help", "--bogus"}, CommandLine::Refused, "option inconnue « --bogus »."},
        LineCase{{"-x"}, CommandLine::Refused, "option inconnue « -x »."},
        LineCase{{"--help-all"}, CommandLine::Refused, "option inconnue « --help-all »."},
        LineCase{{"-hv"}, CommandLine::Refused, "option inconnue « -hv »."},
        LineCase{{"-platform=xcb"}, CommandLine::Refused, "option inconnue « -platform=xcb »."},
        LineCase{
            {"fichier.txt", "-h"}, CommandLine::Refused, "argument inattendu « fichier.txt »."},
        LineCase{{"-"}, CommandLine::Refused, "argument inattendu « - »."},
        LineCase{{"--", "-h"}, CommandLine::Refused, "argument inattendu « -h »."},
        LineCase{{"-v", "-style"}, CommandLine::Refused, "l'option « -style » attend une valeur."},
        // Another program's options are unknown here.
        LineCase{{"--quiet"}, CommandLine::Refused, "option inconnue « --quiet »."}));

class OwnOptionReading : public testing::TestWithParam<LineCase> {};

TEST_P(OwnOptionReading, GivesTheProgramItsOptions) {
    const CommandLine line =
        ReadCommandLine(QStringList{"exemple"} + GetParam().arguments, WithOptions);
    EXPECT_EQ(line.request, GetParam().request);
    EXPECT_EQ(line.refusal, GetParam().refusal);
    // The cases write a switch's value as "" while the reader stores a null string; QString
    // compares the two as equal.
    EXPECT_EQ(line.options, GetParam().options);
}

// Some cases rest on the order of steps. -o x -o=y ends as y under the one key output, as the
// letter is turned into the name. --convergence 1e-9 -h keeps its option although the request is
// Help. -convergence=-1 --help is refused at the first word, before help is read. The refused
// cases expect no options, because a refusal starts from an empty line.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OwnOptionReading,
    testing::Values(
        LineCase{{}, CommandLine::Start, {}, {}},
        LineCase{{"-q"}, CommandLine::Start, {}, {{"quiet", ""}}},
        LineCase{{"--quiet", "-reverse"}, CommandLine::Start, {}, {{"quiet", ""}}},
        LineCase{{"-quiet"}, CommandLine::Start, {}, {{"quiet", ""}}},
        LineCase{{"--convergence", "1e-9"}, CommandLine::Start, {}, {{"convergence", "1e-9"}}},
        LineCase{{"-convergence=0.5"}, CommandLine::Start, {}, {{"convergence", "0.5"}}},
        LineCase{{"--output=a=b"}, CommandLine::Start, {}, {{"output", "a=b"}}},
        LineCase{{"-o", "x", "-o=y"}, CommandLine::Start, {}, {{"output", "y"}}},
        // Like Qt's, an option's value is the next word, whatever it looks like.
        LineCase{{"--output", "-h"}, CommandLine::Start, {}, {{"output", "-h"}}},
        LineCase{{"--convergence", "1e-9", "-h"}, CommandLine::Help, {}, {{"convergence", "1e-9"}}},
        LineCase{{"--convergence", "1", "--convergence=2"},
                 CommandLine::Start,
                 {},
                 {{"convergence", "2"}}},
        LineCase{{"-q", "-style", "Fusion", "--convergence", "3"},
                 CommandLine::Start,
                 {},
                 {{"quiet", ""}, {"convergence", "3"}}},
        LineCase{{"-q", "--help"}, CommandLine::Help, {}, {{"quiet", ""}}},
        LineCase{{"--convergence"},
                 CommandLine::Refused,
                 "l'option « --convergence » attend une valeur.",
                 {}},
        LineCase{{"--quiet=oui"},
                 CommandLine::Refused,
                 "l'option « --quiet » ne prend pas de valeur.",
                 {}},
        // The program's check of a value refuses it, given either way.
        LineCase{{"--convergence", "abc"},
                 CommandLine::Refused,
                 "l'écart « abc » n'est pas un nombre positif.",
                 {}},
        LineCase{{"-convergence=-1", "--help"},
                 CommandLine::Refused,
                 "l'écart « -1 » n'est pas un nombre positif.",
                 {}},
        LineCase{{"-qv"}, CommandLine::Refused, "option inconnue « -qv ».", {}},
        LineCase{{"--conv", "1"}, CommandLine::Refused, "option inconnue « --conv ».", {}},
        LineCase{{"-c", "1"}, CommandLine::Refused, "option inconnue « -c ».", {}}));

TEST(HelpText, ListsHelpAndVersion) {
    // The path goes into the first line as given; the program's command does not appear. The wider
    // spelling has 13 characters, so descriptions start 15 characters after the indent of two.
    EXPECT_EQ(HelpText(Plain, "/usr/bin/exemple"),
              "Utilisation : /usr/bin/exemple [options]\n"
              "Fait ce qu'il fait.\n"
              "Les options standard de Qt, comme -platform ou -style, sont aussi reconnues.\n"
              "\n"
              "Options :\n"
              "  -h, --help     Affiche cette aide.\n"
              "  -v, --version  Affiche la version du programme.\n");
}

TEST(HelpText, ListsTheProgramsOptionsAfterInOneColumn) {
    // The widest spelling is now that of convergence: four blanks and the 19 characters of
    // --convergence=ÉCART make 23, so the column is 25 wide. "-q, --quiet" has 11 characters and
    // gets 14 spaces. The É counts as one, because the width is counted in the string's characters
    // and not in UTF-8 bytes.
    EXPECT_EQ(HelpText(WithOptions, "exemple"),
              "Utilisation : exemple [options]\n"
              "Fait ce qu'il fait.\n"
              "Les options standard de Qt, comme -platform ou -style, sont aussi reconnues.\n"
              "\n"
              "Options :\n"
              "  -h, --help               Affiche cette aide.\n"
              "  -v, --version            Affiche la version du programme.\n"
              "  -q, --quiet              Se tait.\n"
              "      --convergence=ÉCART  Arrête à cet écart.\n"
              "  -o, --output=FICHIER     Écrit là.\n");
}

// Runs the reader and the answer together, as HandleCommandLine does, but with nothing printed, so
// that both texts can be compared.
Reply ReplyOf(const QStringList& arguments) {
    const std::optional<Reply> reply =
        ReplyTo(ReadCommandLine(QStringList{"./exemple"} + arguments, Plain), Plain, "./exemple");
    // No answer has a status of -1, so a line that unexpectedly starts the window fails the
    // comparison of the status instead of reading an empty optional.
    return reply.value_or(Reply{-1, {}, {}});
}

TEST(Reply, PrintsHelpAndVersionWithStatusZero) {
    const Reply help = ReplyOf({"-h"});
    EXPECT_EQ(help.status, 0);
    // Only the passing on of the help is checked here; its wording is pinned by the HelpText
    // tests.
    EXPECT_EQ(help.out, HelpText(Plain, "./exemple"));
    EXPECT_TRUE(help.err.isEmpty());
    const Reply version = ReplyOf({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version line takes the program's name, with its capital, and not the command or the path
    // it was run by.
    EXPECT_EQ(version.out, "Exemple 1.2.3\n");
    EXPECT_TRUE(version.err.isEmpty());
}

TEST(Reply, RefusesWithStatusTwoInTheCommandsName) {
    const Reply refusal = ReplyOf({"--bogus"});
    EXPECT_EQ(refusal.status, 2);
    EXPECT_TRUE(refusal.out.isEmpty());
    // Both lines say exemple although the program was run as ./exemple, since a refusal uses the
    // command.
    EXPECT_EQ(refusal.err, "exemple : option inconnue « --bogus ».\n"
                           "Essayez « exemple --help ».\n");
}

TEST(Reply, LeavesAStartToTheWindow) {
    // The optional is tested as a truth value: empty means that the window should open.
    EXPECT_FALSE(ReplyTo(ReadCommandLine({"exemple", "-reverse"}, Plain), Plain, "exemple"));
}

TEST(HandleCommandLine, HandsTheProgramItsOptionsOnlyForAStart) {
    const std::array<const char*, 4> start{"exemple", "-q", "--convergence", "2"};
    GivenOptions options;
    // The 4 must match the length of the array. Nothing returned tells the caller to go on and
    // open the window, and the options have been handed over by then.
    EXPECT_EQ(HandleCommandLine(4, start.data(), WithOptions, &options), std::nullopt);
    EXPECT_EQ(options, (GivenOptions{{"quiet", ""}, {"convergence", "2"}}));
    // Without the last argument the pointer is null, and the same start must work with nowhere to
    // write the options.
    EXPECT_EQ(HandleCommandLine(4, start.data(), WithOptions), std::nullopt);
}

} // namespace
} // namespace desktop_shell
