// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace nivex::testing {

// The digest of each scene as the window's Qt canvas drew it; 0 for a scene not recorded.
std::uint64_t WindowSceneDigest(const std::string& scene);

} // namespace nivex::testing
