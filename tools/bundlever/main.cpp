// bundlever: assembles the asset bundle's table of contents.
//
//     bundlever [--version N] ASSETS_DIR BUNDLE_DIR
//
// Copies the files of ASSETS_DIR (templates, scenes, sprites, ...) into
// BUNDLE_DIR, next to what other build steps wrote there (the compiled
// tables), then writes BUNDLE_DIR/versions.json listing every file with its
// asset name, type, size and SHA-256 hash. Exits 1 with the reason when two
// files would give the same asset.
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/VersionList.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fputs("usage: bundlever [--version N] ASSETS_DIR BUNDLE_DIR\n", stderr);
    return 2;
}

void CopyAssets(const fs::path& assets, const fs::path& bundle) {
    for (const auto& item : fs::recursive_directory_iterator(assets)) {
        if (!item.is_regular_file()) {
            continue;
        }
        const fs::path target = bundle / fs::relative(item.path(), assets);
        fs::create_directories(target.parent_path());
        fs::copy_file(item.path(), target, fs::copy_options::overwrite_existing);
    }
}

} // namespace

int main(int argc, char** argv) {
    int64_t version = 1;
    int arg = 1;
    if (arg + 1 < argc && std::string_view(argv[arg]) == "--version") {
        const std::string_view text = argv[arg + 1];
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
        if (ec != std::errc() || ptr != text.data() + text.size()) {
            return Usage();
        }
        arg += 2;
    }
    if (argc - arg != 2) {
        return Usage();
    }
    const fs::path assets = argv[arg];
    const fs::path bundle = argv[arg + 1];
    try {
        fs::create_directories(bundle);
        if (fs::is_directory(assets)) {
            CopyAssets(assets, bundle);
        }
        const engine::VersionList list = engine::VersionList::Scan(bundle, version);
        const fs::path out = bundle / engine::VersionList::kFileName;
        const fs::path temp = out.string() + ".tmp";
        {
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file << list.ToJson();
            if (!file) {
                std::fprintf(stderr, "bundlever: cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        fs::rename(temp, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlever: %s\n", e.what());
        return 1;
    }
    return 0;
}
