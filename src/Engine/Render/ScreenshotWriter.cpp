/*
 * Runs a hidden window and renderer whose only output is PNG files. Open builds the folder, window
 * and renderer in that order, then hooks Capture into the render phase. Capture asks for the due
 * labels and draws only if there are some.
 */
#include "Engine/Render/ScreenshotWriter.h"

#include "Engine/App/Screenshots.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/FrameCapture.h"
#include "Engine/Render/GlWindow.h"
#include "Engine/Render/Renderer.h"

#include <cstdio>
#include <stdexcept>

namespace engine {

std::unique_ptr<ScreenshotWriter> ScreenshotWriter::Open(const std::filesystem::path& folder, std::string& error,
                                                         glm::ivec2 size) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    auto writer = std::unique_ptr<ScreenshotWriter>(new ScreenshotWriter());
    writer->window_ = GlWindow::Open({.size = size, .offscreen = true}, error);
    if (!writer->window_) {
        return nullptr;
    }
    try {
        writer->renderer_ = std::make_unique<Renderer>();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    writer->folder_ = folder;
    // The hook holds a bare pointer, so the destructor has to remove it.
    writer->hook_ = FrameLoop::AddHook(FramePhase::Render, [w = writer.get()] { w->Capture(); });
    return writer;
}

ScreenshotWriter::~ScreenshotWriter() {
    // The renderer's GL objects need the window's context, so the window goes last.
    FrameLoop::RemoveHook(hook_);
    renderer_.reset();
    window_.reset();
}

void ScreenshotWriter::Capture() {
    Screenshots::NoteSceneChange();
    const std::vector<std::string> due = Screenshots::TakeDue();
    if (due.empty()) {
        return;
    }
    const glm::ivec2 size = window_->DrawableSize();
    renderer_->Render(size);
    const FramePixels pixels = FrameCapture::Read(size);
    // One drawn frame serves every due label.
    for (const std::string& label : due) {
        char number[16];
        // With four files written the next prefix is "005-"; a failed save does not advance the
        // count, so its number is used again.
        std::snprintf(number, sizeof number, "%03d-", written_ + 1);
        const std::filesystem::path file = folder_ / (number + Screenshots::FileLabel(label) + ".png");
        if (FrameCapture::SavePng(pixels, file)) {
            ++written_;
            lastFile_ = file;
            Log::Info("screenshot: " + file.string());
        }
    }
}

} // namespace engine
