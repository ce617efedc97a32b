#pragma once

#include "matrix/matrix.h"

#include <cstdint>

namespace invermat {

// Program state beside the form, for the life of the program.
extern std::uint8_t MatrixOrder; // order of the fill, clear and inversion commands
extern TMatrix EntryMatrix;      // random values and zeros; copied by each inversion
extern bool FirstLayout;         // true until the grid has been laid out once

} // namespace invermat
