// The interface's sprites: the committed PNG files are what tools/uiart draws.
#include "support/SourceTree.h"
#include "uiart/Sprites.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace bb {
namespace {

// Binary mode matters because the bytes are compared with a PNG image. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(UiArt, TheCommittedSpritesAreWhatTheToolDraws) {
    const auto sprites = uiart::AllSprites();
    // Without sprites the loop below would check nothing and still pass.
    ASSERT_FALSE(sprites.empty());
    for (const uiart::SpriteArt& art : sprites) {
        const std::filesystem::path file = bb::test::SourcePath("assets/sprites") / (art.name + ".png");
        ASSERT_TRUE(std::filesystem::exists(file)) << file << ": run build/bin/uiart assets/sprites";
        EXPECT_EQ(ReadFile(file), uiart::DrawPng(art)) << file << " differs: run build/bin/uiart assets/sprites";
    }
    // The loop above finds a file for each sprite; equal counts then show that no other PNG lies
    // in the folder.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bb::test::SourcePath("assets/sprites"))) {
        files += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(files, sprites.size()) << "a PNG that the tool does not draw";
}

TEST(UiArt, APngStartsWithItsSignatureAndHeader) {
    const std::string png = uiart::DrawPng(uiart::AllSprites().front());
    // 33 bytes are the 8 of the signature and the 25 of the header chunk: length 4, type 4, data
    // 13, checksum 4.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The type follows the signature and the 4-byte chunk length.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The closing chunk has no data, so its type stands before the last 4 bytes, the checksum.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

} // namespace
} // namespace bb
