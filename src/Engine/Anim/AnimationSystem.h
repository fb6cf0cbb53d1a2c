#pragma once

namespace engine {

// Animation's place in the frame: in the animation phase, by the frame's
// delta, first the tweens, then the animators, then the clip players (so an
// animator's pose wins over a tween on the same property). It installs
// itself when the first tween is made or the first animator or clip player
// is enabled.
class AnimationSystem {
public:
    static void EnsureInstalled();
    // The phase's work, for one frame of `delta` seconds.
    static void Update(float delta);
    // Registers "Animator" and "ClipPlayer" with the component registry.
    static void RegisterComponents();

    // Drops every tween (the hook goes with FrameLoop::ResetForTest).
    static void ResetForTest();
};

} // namespace engine
