// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the golden results to the file named on the command line, or to standard output.
#include "tools/golden_results.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1) {
        std::ofstream out(argv[1], std::ios::binary);
        golden::WriteGoldenResults(out);
        return out ? 0 : 1;
    }
    golden::WriteGoldenResults(std::cout);
    return 0;
}
