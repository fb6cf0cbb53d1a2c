#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// What the current framebuffer shows, read back.
struct FramePixels {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba; // top row first

    // The colour at (x, y) pixels from the top-left corner.
    glm::u8vec4 At(int x, int y) const;
};

class FrameCapture {
public:
    static FramePixels Read(glm::ivec2 size);
    // False (logged) when the file cannot be written.
    static bool SavePng(const FramePixels& pixels, const std::filesystem::path& file);
};

} // namespace engine
