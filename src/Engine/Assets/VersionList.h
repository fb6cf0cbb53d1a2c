#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bundle's table of contents, "versions.json" beside the files it lists:
//
//     {"version": 3, "assets": [
//       {"name": "Block", "type": "template", "file": "templates/Block.json",
//        "size": 812, "hash": "<sha-256, hex>"}, ...]}
//
// Assets are found by (name, type) here only; their files are never found by
// joining a requested name into a path. A "file" must be a relative path
// inside the bundle (no "..", no root), else the list is refused.
class VersionList {
public:
    static constexpr std::string_view kFileName = "versions.json";

    struct Entry {
        std::string name;
        std::string type;
        std::string file;
        uint64_t size = 0;
        std::string hash;
    };

    int64_t version = 0;
    std::vector<Entry> entries;

    // Throws AssetError on a malformed list.
    static VersionList Parse(std::string_view json);
    std::string ToJson() const;

    // The asset type of a bundle file, from its top folder: templates/,
    // scenes/, sprites/, sounds/, materials/, fonts/; anything else (the
    // compiled tables) is "bytes". Its name is the file name without its
    // extension.
    static std::string TypeOfFile(const std::filesystem::path& relative);
    // Lists every file below `bundle` (except the list itself) with its size
    // and hash, sorted by file. Throws AssetError when two files would give
    // the same (name, type).
    static VersionList Scan(const std::filesystem::path& bundle, int64_t version);

    const Entry* Find(std::string_view name, std::string_view type) const;
    static bool IsSafeRelativePath(std::string_view file);
};

} // namespace engine
