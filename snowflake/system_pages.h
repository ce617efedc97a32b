// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace nivex {

// Zeroed, writable memory of at least `bytes` from the system, or nullptr; each platform has a
// file of its own for these two.
void* MapPages(std::size_t bytes) noexcept;
// Gives back what MapPages handed out, with the same size.
void UnmapPages(void* pages, std::size_t bytes) noexcept;

} // namespace nivex
