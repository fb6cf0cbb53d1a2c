/*
 * Reads the framebuffer back into memory as top-down, opaque RGBA and writes such pictures as PNG
 * files. Reading needs a current OpenGL context, while saving and looking up a pixel work on the
 * copy alone.
 */
#include "Engine/Render/FrameCapture.h"

#include "Engine/Core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

// Coordinates outside the picture give the nearest edge pixel. In a picture 4 wide, (2, 1) starts
// at byte (1 * 4 + 2) * 4 = 24.
glm::u8vec4 FramePixels::At(int x, int y) const {
    x = std::clamp(x, 0, size.x - 1);
    y = std::clamp(y, 0, size.y - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

FramePixels FrameCapture::Read(glm::ivec2 size) {
    FramePixels out;
    out.size = size;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * size.y);
    // Rows must come without padding to match the buffer's size; an alignment of 8 would pad odd
    // widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        // OpenGL returns the bottom row first, so the rows are reversed: at height 3, output row 0
        // comes from source row 2.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row), row,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    // The picture is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return out;
}

bool FrameCapture::SavePng(const FramePixels& pixels, const std::filesystem::path& file) {
    // The surface borrows the pixels without copying, so they must outlive it, and freeing it
    // leaves them alone. ABGR8888 names the bits from the highest down, which on a little-endian
    // machine is R, G, B, A in memory.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.size.x, pixels.size.y, 32,
                                           pixels.size.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    }
    return ok;
}

} // namespace engine
