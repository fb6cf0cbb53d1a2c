/*
 * Holds one screen size for the whole process, starting at the defaults and kept to at least one
 * pixel each way.
 */
#include "Engine/Ui/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

// Built on first use, so it is ready even for static initialisers elsewhere.
ScreenSize& State() {
    static ScreenSize size;
    return size;
}

} // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
glm::vec2 Screen::Size() {
    return {static_cast<float>(State().width), static_cast<float>(State().height)};
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

void Screen::ResetForTest() {
    State() = ScreenSize{};
}

} // namespace engine
