/*
 * Turns sprite names into textures and keeps them for the life of the object. Get looks in the map
 * first, then decodes the stored bytes, and falls back to a white pixel that takes on the vertex
 * colour.
 */
#include "Engine/Render/SpriteTextures.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/Log.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr unsigned char kWhite[4] = {255, 255, 255, 255};

GlTexture MakeDot() {
    constexpr int kSize = 32;
    std::vector<unsigned char> pixels(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres on a -1..1 square. Pixel (24, 16) lies about 0.53 from the
            // middle, so alpha is 0.47 and its root, 0.68, is stored as 174.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] =
                static_cast<unsigned char>(std::sqrt(alpha) * 255.0f);
        }
    }
    return GlTexture(kSize, kSize, pixels.data());
}

} // namespace

SpriteTextures::SpriteTextures() : white_(1, 1, kWhite), dot_(MakeDot()) {}

const GlTexture& SpriteTextures::Get(const std::string& name) {
    if (name.empty()) {
        return white_;
    }
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        return it->second;
    }
    AssetStore& store = AssetStore::Instance();
    const std::optional<std::string> bytes = store.LoadBytes(name, "sprite");
    if (!bytes && !store.IsReady()) {
        return white_; // asked before the bundle is open: asked again later
    }
    GlTexture texture(1, 1, kWhite);
    SDL_Surface* image = nullptr;
    if (bytes) {
        // The stream reads straight from `bytes`, which must outlive the decoding; the 1 makes
        // IMG_Load_RW close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        image = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    }
    if (image != nullptr) {
        texture = GlTexture::FromSurface(image);
        SDL_FreeSurface(image);
    } else {
        Log::Warning("sprite \"" + name + "\" is missing or unreadable; drawn as a plain rectangle");
    }
    // Failures are stored too, so each is logged once. Map references stay valid when other
    // sprites are added.
    return sprites_.emplace(name, std::move(texture)).first->second;
}

} // namespace engine
