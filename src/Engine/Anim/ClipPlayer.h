#pragma once

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Plays one clip at a time, by name, from its start: a looping clip until
// stopped, any other to its end, where it holds the last frame and stops.
// As with the animator, the first frame shows at the next animation step.
//
// Template fields: "clips" (a list of clip objects with a "name", or clip
// asset names), "clip" (the default; else the first).
class ClipPlayer final : public Component {
public:
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // The default clip from its start; false without clips.
    bool Play();
    // The named clip from its start; an unknown name is logged (false).
    bool Play(std::string_view clip);
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clip) const;
    // The clip last played (or the default), or null.
    const AnimationClip* CurrentClip() const;
    float Time() const { return time_; }

    void Step(float delta);
    static void UpdateAll(float delta);

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    int Find(std::string_view name) const;

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::vector<Ref<Node>>> targets_;
    int default_ = 0;
    int current_ = -1;
    float time_ = 0.0f;
    bool playing_ = false;
    bool fresh_ = false;
};

} // namespace engine
