#pragma once

#include <glm/glm.hpp>

namespace engine {

// The size of the game's screen in pixels. Pointer positions (Input) are in
// these pixels with the origin at the bottom-left corner. Front ends set it
// (the window's drawable size); headless it stays at the portrait reference
// size unless a test sets another.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    static glm::vec2 Size();
    // Sizes below one pixel are taken as one pixel.
    static void SetSize(int width, int height);

    static void ResetForTest();
};

} // namespace engine
