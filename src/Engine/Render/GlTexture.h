#pragma once

#include <glm/glm.hpp>

struct SDL_Surface;

namespace engine {

// A 2D texture on the GPU, made from RGBA pixels.
class GlTexture {
public:
    // `pixels`: width x height RGBA bytes, top row first.
    GlTexture(int width, int height, const unsigned char* pixels);
    // Any SDL surface (converted to RGBA first).
    static GlTexture FromSurface(SDL_Surface* surface);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned Id() const { return id_; }
    glm::ivec2 Size() const { return size_; }

private:
    unsigned id_ = 0;
    glm::ivec2 size_{0};
};

} // namespace engine
