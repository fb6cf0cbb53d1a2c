#pragma once

#include <cstdint>

namespace bb {

// Part of the table definitions; no table uses it.
enum class AccessFlag : int32_t {
    WRITE = 1,
    READ = 2,
    READ_WRITE = 3,
    TRUNCATE = 4,
    NEW = 8,
};

} // namespace bb
