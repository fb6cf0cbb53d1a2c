/*
 * Rasterises strings into textures and caches them by size, wrap width, alignment and text. On a
 * miss, Get asks Font for an open font of that size, which in turn loads the font's bytes if they
 * are not yet in memory. Each use stamps the entry with the current frame, and EndFrame advances
 * that counter and drops stale entries once the cache has grown large.
 */
#include "Engine/Render/TextTextures.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/Log.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef BB_FONT_FILE
#define BB_FONT_FILE ""
#endif

namespace engine {
namespace {

constexpr const char* kFontName = "DejaVuSans";
constexpr int64_t kKeepFrames = 120;
constexpr std::size_t kTrimAbove = 256;

// A file that cannot be opened yields an empty string, which LoadFont takes as "no font".
std::string ReadFontBytes() {
    if (std::optional<std::string> bytes = AssetStore::Instance().LoadBytes(kFontName, "font")) {
        return std::move(*bytes);
    }
    std::ifstream file(BB_FONT_FILE, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

} // namespace

TextTextures::Align TextTextures::LinesOf(Alignment alignment) {
    // The outer quarters pick a side: 0 is Left, 0.5 Center, 1 Right.
    const float x = AlignmentFraction(alignment).x;
    return x < 0.25f ? Align::Left : x > 0.75f ? Align::Right : Align::Center;
}

bool TextTextures::LoadFont() {
    // While the bytes are empty each call tries again, so a font that turns up later is still
    // found.
    if (fontBytes_.empty()) {
        fontBytes_ = ReadFontBytes();
    }
    if (fontBytes_.empty() && !fontMissing_) {
        fontMissing_ = true;
        Log::Error(std::string("the font ") + kFontName + " is neither in the bundle nor at " + BB_FONT_FILE +
                   "; texts are not drawn");
    }
    return !fontBytes_.empty();
}

TextTextures::TextTextures() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("text cannot start: ") + TTF_GetError());
    }
}

TextTextures::~TextTextures() {
    // Fonts must be closed before TTF_Quit.
    cache_.clear();
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

_TTF_Font* TextTextures::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        return it->second;
    }
    if (!LoadFont()) {
        return nullptr;
    }
    // SDL does not copy this memory, so fontBytes_ must stay unchanged while any font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font == nullptr) {
        Log::Error(std::string("the font cannot be opened: ") + TTF_GetError());
    }
    // A failed open is stored as null, so that size is neither retried nor logged again.
    fonts_[pixelSize] = font;
    return font;
}

const GlTexture* TextTextures::Get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (text.empty()) {
        return nullptr;
    }
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    wrapWidth = std::max(0, wrapWidth);
    // The text comes last, so a slash inside it cannot be confused with the separators.
    const std::string key = std::to_string(pixelSize) + "/" + std::to_string(wrapWidth) + "/" +
                            std::to_string(static_cast<int>(align)) + "/" + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    // Alignment is state of the font, which texts of the same size share, so it is set before each
    // rasterising.
    TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) {
        return nullptr;
    }
    Entry entry{GlTexture::FromSurface(surface), frame_};
    SDL_FreeSurface(surface);
    // The pointer holds until an EndFrame drops the entry.
    return &cache_.emplace(key, std::move(entry)).first->second.texture;
}

void TextTextures::EndFrame() {
    ++frame_;
    if (cache_.size() <= kTrimAbove) {
        return;
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used at frame 10 goes when frame_ reaches 131, since 121 > 120.
        it = frame_ - it->second.lastUsed > kKeepFrames ? cache_.erase(it) : std::next(it);
    }
}

} // namespace engine
