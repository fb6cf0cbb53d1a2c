#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL 3.3 core context, current on this thread.
//
// Offscreen, SDL's offscreen video driver gives the context through EGL
// with no display server at all, and Mesa is asked for its software
// rasteriser, so pictures are the same on every machine. The window is
// then a drawing surface of exactly the requested size.
class GlWindow {
public:
    struct Options {
        glm::ivec2 size{540, 960};
        bool offscreen = true;
        bool resizable = true;
        std::string title = "blockblade";
    };

    // Null, with the reason in `error`, when no window or context can be made.
    static std::unique_ptr<GlWindow> Open(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Pixels of the drawing surface, and points of the window (the mouse's).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Shows what was drawn (windowed: swaps buffers).
    void Present();
    // Makes this window's context the current one (after another was used).
    void MakeCurrent();
    // Vertical sync on or off; false when the driver refuses.
    bool SetSwapInterval(int interval);

    SDL_Window* Handle() const { return window_; }
    const std::string& VideoDriver() const { return videoDriver_; }
    // The GL implementation ("llvmpipe ...", a GPU's name).
    std::string GlRenderer() const;
    // Megabytes of graphics memory, when the driver tells: the dedicated
    // video memory (GL_NVX_gpu_memory_info), else the free texture memory
    // (GL_ATI_meminfo). None when it tells neither.
    std::optional<int32_t> GraphicsMemoryMB() const;
    bool Offscreen() const { return offscreen_; }

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string videoDriver_;
    bool offscreen_ = true;
};

} // namespace engine
