#pragma once

#include "Engine/Render/GlTexture.h"

#include <map>
#include <string>

namespace engine {

// The sprites as textures, each loaded from the asset store (PNG through
// SDL2_image) the first time it is drawn. A sprite that is missing or
// cannot be read is drawn as a plain rectangle of its colour (and said
// once in the log).
class SpriteTextures {
public:
    SpriteTextures();

    const GlTexture& Get(const std::string& name);
    const GlTexture& White() const { return white_; }
    // A soft round dot, for particles.
    const GlTexture& Dot() const { return dot_; }

private:
    GlTexture white_;
    GlTexture dot_;
    std::map<std::string, GlTexture, std::less<>> sprites_;
};

} // namespace engine
