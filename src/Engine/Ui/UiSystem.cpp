/*
 * Connects the UI toolkit to the frame loop and to the component registry. Two hooks carry the
 * per-frame work: one dispatches pointer events, the other refreshes the canvases and then
 * rebuilds layout groups. Their ids live in one shared static, which lets EnsureInstalled be
 * called repeatedly without adding a hook twice.
 */
#include "Engine/Ui/UiSystem.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/HorizontalLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/Toggle.h"
#include "Engine/Ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Ids of the hooks last added to the frame loop; 0 until the first installation.
struct Hooks {
    int pointer = 0;
    int layout = 0;
};

Hooks& State() {
    static Hooks hooks;
    return hooks;
}

void LayoutPhase() {
    // Copied: a refresh moves rectangles, which may wake or end components.
    const std::vector<Canvas*> canvases = Canvas::Live();
    for (Canvas* canvas : canvases) {
        canvas->Refresh();
    }
    // Groups come after the canvases because a refresh moves rectangles, and the children should
    // be laid out in this frame's sizes.
    LayoutGroup::RebuildDirty();
}

} // namespace

void UiSystem::EnsureInstalled() {
    Hooks& hooks = State();
    // The frame loop is asked rather than a local flag, so a hook it has dropped is added again.
    // Each hook is checked by itself.
    if (!FrameLoop::HasHook(hooks.pointer)) {
        hooks.pointer = FrameLoop::AddHook(FramePhase::PointerDispatch, [] { EventSystem::Process(); });
    }
    if (!FrameLoop::HasHook(hooks.layout)) {
        hooks.layout = FrameLoop::AddHook(FramePhase::Layout, LayoutPhase);
    }
}

void UiSystem::RegisterComponents() {
    // The string is the name templates use for the type, so renaming one breaks the templates that
    // declare it.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Label>("Label");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}

void UiSystem::ResetForTest() {
    EventSystem::ResetForTest();
    Screen::ResetForTest();
}

} // namespace engine
