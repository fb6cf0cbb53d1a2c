/*
 * Owns one OpenGL texture: it uploads RGBA bytes, converts SDL surfaces to that form, and deletes
 * the texture at the end. Ownership moves but is never copied, and id 0 marks an object that owns
 * nothing.
 */
#include "Engine/Render/GlTexture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <utility>
#include <vector>

namespace engine {

// Leaves the new texture bound to the active unit.
GlTexture::GlTexture(int width, int height, const unsigned char* pixels) : size_(width, height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and OpenGL's default minifying filter needs them; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The caller keeps ownership of the surface; only the converted copy is freed here.
GlTexture GlTexture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr) {
        // When the conversion fails, a single white pixel stands in, so the caller still gets a
        // usable texture.
        const unsigned char white[4] = {255, 255, 255, 255};
        return GlTexture(1, 1, white);
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch while the destination is packed at
        // width * 4.
        const auto* row =
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    GlTexture texture(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return texture;
}

GlTexture::~GlTexture() {
    if (id_ != 0) {
        glDeleteTextures(1, &id_);
    }
}

// The source is left with id 0, so its destructor deletes nothing.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), size_(std::exchange(other.size_, glm::ivec2(0))) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        // The texture held so far is released before the new one is taken over; the
        // self-assignment test above keeps that from deleting the one being moved.
        if (id_ != 0) {
            glDeleteTextures(1, &id_);
        }
        id_ = std::exchange(other.id_, 0);
        size_ = std::exchange(other.size_, glm::ivec2(0));
    }
    return *this;
}

} // namespace engine
