// SPDX-License-Identifier: GPL-3.0-or-later
#include "snowflake_window/command_line.h"

#include <gtest/gtest.h>
#include <ostream>

namespace nivex {
namespace {

// Checks ReadCommandLine against a table of argument lists, each paired with the request and the
// refusal text it must give. The test body puts a program name in front of the arguments, since
// the function is handed a whole argument list. Rows that are not refused expect an empty refusal.
// The table also fixes precedence: of help and version the first one wins, but an unknown option,
// a stray argument or a missing value refuses the line even when -h or -v stands in it too.
struct LineCase {
    QStringList arguments;
    CommandLine::Request request;
    QString refusal;
};

// GoogleTest finds this overload through the namespace of LineCase and uses it when it prints a
// case, so {"-h", "-v"} appears as "-h -v".
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.arguments.join(u' ').toStdString() << '"';
}

class CommandLineReading : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineReading, AnswersWhatQtLeavesToTheProgram) {
    const CommandLine line = ReadCommandLine(QStringList{"nivex"} + GetParam().arguments);
    EXPECT_EQ(line.request, GetParam().request);
    EXPECT_EQ(line.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineReading,
    testing::Values(
        LineCase{{}, CommandLine::Start, {}},
        LineCase{{"--"}, CommandLine::Start, {}},
        LineCase{{"-platform", "offscreen", "--style", "Fusion", "-reverse"}, CommandLine::Start, {}},
        LineCase{{"-style=Fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"},
                 CommandLine::Start,
                 {}},
        // Qt takes the word after a valued option for its value, whatever it looks like.
        LineCase{{"-style", "--help"}, CommandLine::Start, {}},
        LineCase{{"-display", ":1", "-name", "x", "-sync"}, CommandLine::Start, {}},
        LineCase{{"--help"}, CommandLine::Help, {}},
        LineCase{{"-platform", "offscreen", "--version"}, CommandLine::Version, {}},
        LineCase{{"-h", "-v"}, CommandLine::Help, {}},
        LineCase{{"--version", "--help"}, CommandLine::Version, {}},
        LineCase{{"--help", "--bogus"}, CommandLine::Refused, "option inconnue « --bogus »."},
        LineCase{{"--help-all"}, CommandLine::Refused, "option inconnue « --help-all »."},
        LineCase{{"-hv"}, CommandLine::Refused, "option inconnue « -hv »."},
        LineCase{{"-platform=xcb"}, CommandLine::Refused, "option inconnue « -platform=xcb »."},
        LineCase{{"fichier.txt", "-h"}, CommandLine::Refused,
                 "argument inattendu « fichier.txt »."},
        LineCase{{"-"}, CommandLine::Refused, "argument inattendu « - »."},
        LineCase{{"--", "-h"}, CommandLine::Refused, "argument inattendu « -h »."},
        LineCase{{"-v", "-style"}, CommandLine::Refused,
                 "l'option « -style » attend une valeur."}));

} // namespace
} // namespace nivex
