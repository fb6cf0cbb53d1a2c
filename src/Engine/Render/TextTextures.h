#pragma once

#include "Engine/Render/GlTexture.h"
#include "Engine/Ui/Alignment.h"

#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

// Text rasterised by SDL2_ttf in the game's font (DejaVu Sans), white on
// clear, and kept as textures: a text drawn again at the same size is not
// rasterised again. Textures not drawn for a while are dropped.
class TextTextures {
public:
    enum class Align { Left, Center, Right };
    // How the lines of a text placed by `alignment` align among themselves.
    static Align LinesOf(Alignment alignment);

    // The font is read when the first text is drawn: from the asset store
    // ("DejaVuSans", type font), else from the font file the build found.
    // Throws std::runtime_error when the text library cannot start.
    TextTextures();
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // A texture of the text at `pixelSize`, lines broken to fit
    // `wrapWidth` pixels (0: only at line breaks) and aligned among
    // themselves; null for an empty text.
    const GlTexture* Get(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // Ends a frame: forgets texts unused for a while.
    void EndFrame();
    std::size_t CachedCount() const { return cache_.size(); }

private:
    struct Entry {
        GlTexture texture;
        int64_t lastUsed = 0;
    };
    _TTF_Font* Font(int pixelSize);
    bool LoadFont();

    std::string fontBytes_;
    bool fontMissing_ = false; // told once
    std::map<int, _TTF_Font*> fonts_;
    std::map<std::string, Entry> cache_;
    int64_t frame_ = 0;
};

} // namespace engine
