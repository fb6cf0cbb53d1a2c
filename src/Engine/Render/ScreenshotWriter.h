#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

class GlWindow;
class Renderer;

// Takes the pictures the game asks for (Screenshots) while it runs
// headless: an offscreen window and renderer of its own, and in each
// frame's render phase, when a request falls due, the frame drawn and
// written as "<folder>/<NNN>-<label>.png" (NNN counting from 001). Frames
// without a due request are not drawn at all.
class ScreenshotWriter {
public:
    static constexpr glm::ivec2 kDefaultSize{540, 960};

    // Null, with the reason in `error`, when no offscreen GL can be made or
    // the folder cannot be created.
    static std::unique_ptr<ScreenshotWriter> Open(const std::filesystem::path& folder, std::string& error,
                                                  glm::ivec2 size = kDefaultSize);
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // The render-phase step (installed as a frame hook while this lives).
    void Capture();
    int Written() const { return written_; }
    const std::filesystem::path& LastFile() const { return lastFile_; }

private:
    ScreenshotWriter() = default;

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::filesystem::path folder_;
    std::filesystem::path lastFile_;
    int written_ = 0;
    int hook_ = 0;
};

} // namespace engine
