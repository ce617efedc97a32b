// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_window/command_line.h"

#include <gtest/gtest.h>

namespace invermat {
namespace {

struct LineCase {
    QStringList arguments;
    CommandLine::Request request;
    // Compared in every case, so it must stay empty unless the request is Refused.
    QString refusal;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.arguments.join(u' ').toStdString() << '"';
}

class CommandLineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineReading, AnswersAsQtWouldLeaveIt) {
    // The program's name goes first, as in QCoreApplication::arguments(), so the cases list only
    // what follows it.
    const CommandLine line = ReadCommandLine(QStringList{"invermat"} + GetParam().arguments);
    EXPECT_EQ(line.request, GetParam().request);
    EXPECT_EQ(line.refusal, GetParam().refusal);
}

// Of several requests the first wins: "-h -v" is Help, "--version --help" is Version. An error
// anywhere outranks them, so "--help --bogus" and "-v -style" are refused. Short options are not
// split: "-hv" is one unknown option. A value may be joined by "=" to -style but not to -platform,
// which takes it as the next word. After "--" everything is a plain argument, so "-h" there is
// unexpected instead of asking for help.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineReading,
    ::testing::Values(
        LineCase{{}, CommandLine::Start, {}}, LineCase{{"--"}, CommandLine::Start, {}},
        LineCase{{"-style", "Fusion", "--platform", "xcb", "-reverse"}, CommandLine::Start, {}},
        LineCase{{"-style=Fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"},
                 CommandLine::Start,
                 {}},
        // Qt takes the word after a valued option as its value, whatever it looks like.
        LineCase{{"-style", "--help"}, CommandLine::Start, {}},
        LineCase{{"-display", ":1", "-name", "x", "-sync"}, CommandLine::Start, {}},
        LineCase{{"--help"}, CommandLine::Help, {}}, LineCase{{"-h", "-v"}, CommandLine::Help, {}},
        LineCase{{"-reverse", "-v"}, CommandLine::Version, {}},
        LineCase{{"--version", "--help"}, CommandLine::Version, {}},
        LineCase{{"--help", "--bogus"}, CommandLine::Refused, "option inconnue « --bogus »."},
        LineCase{{"-x"}, CommandLine::Refused, "option inconnue « -x »."},
        LineCase{{"-hv"}, CommandLine::Refused, "option inconnue « -hv »."},
        LineCase{{"-platform=xcb"}, CommandLine::Refused, "option inconnue « -platform=xcb »."},
        LineCase{
            {"fichier.txt", "-h"}, CommandLine::Refused, "argument inattendu « fichier.txt »."},
        LineCase{{"-"}, CommandLine::Refused, "argument inattendu « - »."},
        LineCase{{"--", "-h"}, CommandLine::Refused, "argument inattendu « -h »."},
        LineCase{
            {"-v", "-style"}, CommandLine::Refused, "l'option « -style » attend une valeur."}));

} // namespace
} // namespace invermat
