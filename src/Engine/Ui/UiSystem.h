#pragma once

namespace engine {

// The UI toolkit's place in the frame: pointer dispatch in the pointer
// phase (after the fixed steps, before component updates, so a press is
// seen by Update in the same frame), and in the layout phase the camera
// canvases follow the screen and dirty layout groups rebuild. It installs
// itself when the first canvas or layout group is enabled.
class UiSystem {
public:
    static void EnsureInstalled();
    // Registers the toolkit's components with the component registry under
    // their class names ("RectTransform", "Canvas", "CanvasGroup", "Image",
    // "Label", "Slider", "Button", "Toggle", "HorizontalLayoutGroup",
    // "VerticalLayoutGroup"), so templates can declare them. Idempotent.
    static void RegisterComponents();

    // Forgets the pointer state and the screen size (the hooks go with
    // FrameLoop::ResetForTest and come back on first use).
    static void ResetForTest();
};

} // namespace engine
