#pragma once

#include <filesystem>

namespace bb::test {

// A file of the source tree the tests were built from (golden texts, the
// shipped content and assets), found by the path fixed at build time, so a
// test program reads the same files from any working directory.
inline std::filesystem::path SourcePath(const std::filesystem::path& relative) {
    return std::filesystem::path(BB_SOURCE_DIR) / relative;
}

} // namespace bb::test
