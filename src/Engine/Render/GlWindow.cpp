/*
 * Creates an SDL window with its OpenGL context and offers sizes, presenting and driver details.
 * Opening goes in a fixed order: video subsystem, context attributes, window, context. The object
 * exists from the moment the video subsystem has started, so a later failure just returns and the
 * destructor undoes what was done. Presenting swaps buffers on screen and merely waits for the GPU
 * offscreen.
 */
#include "Engine/Render/GlWindow.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Open(const Options& options, std::string& error) {
    if (options.offscreen) {
        // SDL picks its video driver during initialisation, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Only when nobody chose otherwise: pictures taken offscreen come
        // from Mesa's software rasteriser, whatever GPU the machine has.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after the initialisation succeeded, as the destructor always shuts the
    // subsystem down once. The constructor is private, which rules out make_unique.
    auto window = std::unique_ptr<GlWindow>(new GlWindow());
    window->offscreen_ = options.offscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    window->videoDriver_ = driver != nullptr ? driver : "";

    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable && !options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.size.x, options.size.y, flags);
    if (window->window_ == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    return window;
}

// Runs in reverse order of creation. Either handle may be null when Open stopped halfway.
GlWindow::~GlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-density display this can exceed WindowSize: a 540 x 960 window at scale 2 has 1080 x
// 1920 pixels. Viewports need this one.
glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::Present() {
    if (offscreen_) {
        // Nothing is shown offscreen; this only waits until all drawing commands are complete.
        glFinish();
    } else {
        SDL_GL_SwapWindow(window_);
    }
}

void GlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

// Applies to the current context, so this window's context must be current.
bool GlWindow::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

std::string GlWindow::GlRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

std::optional<int32_t> GlWindow::GraphicsMemoryMB() const {
    // Room for four values, because the ATI query writes four; the NVX query writes one.
    GLint kilobytes[4] = {0, 0, 0, 0};
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        constexpr GLenum kDedicatedVideoMemory = 0x9047; // GPU_MEMORY_DEDICATED_VIDMEM_NVX, not in the headers
        glGetIntegerv(kDedicatedVideoMemory, kilobytes);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kilobytes); // four figures; the first is the pool's free total
    } else {
        return std::nullopt;
    }
    // Both extensions count in kilobytes: 8388608 becomes 8192. Zero, as left by a query that
    // wrote nothing, counts as unknown.
    return kilobytes[0] > 0 ? std::optional<int32_t>(kilobytes[0] / 1024) : std::nullopt;
}

} // namespace engine
