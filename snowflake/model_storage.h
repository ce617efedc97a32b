#pragma once

#include "snowflake/vertex_pool.h"

namespace nivex {

// The storage that holds the model's vertices, for inspection by tests and benchmarks.
const VertexPool& ModelStorage() noexcept;

} // namespace nivex
