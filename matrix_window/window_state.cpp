/*
 * Gives the shared window state its one definition and its starting values.
 */
#include "matrix_window/window_state.h"

namespace invermat {

std::uint8_t MatrixOrder = 0;
TMatrix EntryMatrix{};
bool FirstLayout = true;

} // namespace invermat
