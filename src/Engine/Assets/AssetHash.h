#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The content hash of the version list: SHA-256 as 64 lower-case hex digits.
class AssetHash {
public:
    static std::string OfBytes(std::string_view bytes);
    // Nothing when the file cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& file);
};

} // namespace engine
