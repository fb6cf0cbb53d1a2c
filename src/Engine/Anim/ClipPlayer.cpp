/*
 * Plays clips from a list, one at a time, and poses nodes below its own. Play picks an index and
 * resets the time; Step, called for each enabled player by UpdateAll, moves the time on and
 * applies the clip. The clips and their node caches are parallel lists addressed by that same
 * index.
 */
#include "Engine/Anim/ClipPlayer.h"

#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Never deleted, so a player disabled during shutdown still finds the list.
std::vector<ClipPlayer*>& LiveList() {
    static auto* live = new std::vector<ClipPlayer*>();
    return *live;
}

} // namespace

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    // A null clip, as FromField gives for an unknown asset name, is left out. The other methods
    // can therefore use entries without a null check, and the two lists stay in step.
    if (clip) {
        clips_.push_back(std::move(clip));
        targets_.emplace_back();
    }
}

int ClipPlayer::Find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i]->Name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ClipPlayer::Play() {
    if (clips_.empty()) {
        return false;
    }
    // The clamp keeps the index within the list even when default_ is -1 or too large; the empty
    // list was ruled out above.
    current_ = std::clamp(default_, 0, static_cast<int>(clips_.size()) - 1);
    time_ = 0.0f;
    playing_ = true;
    fresh_ = true;
    return true;
}

bool ClipPlayer::Play(std::string_view clip) {
    const int index = Find(clip);
    if (index < 0) {
        Log::Warning("ClipPlayer on \"" + GetNode().Name() + "\" has no clip \"" + std::string(clip) + "\"");
        return false;
    }
    current_ = index;
    time_ = 0.0f;
    playing_ = true;
    fresh_ = true;
    return true;
}

bool ClipPlayer::IsPlaying(std::string_view clip) const {
    return playing_ && current_ >= 0 && clips_[static_cast<std::size_t>(current_)]->Name() == clip;
}

const AnimationClip* ClipPlayer::CurrentClip() const {
    // Once something has been played its index stays, also after it stops, so the default is given
    // only before the first Play.
    if (current_ >= 0) {
        return clips_[static_cast<std::size_t>(current_)].get();
    }
    if (clips_.empty()) {
        return nullptr;
    }
    return clips_[static_cast<std::size_t>(std::clamp(default_, 0, static_cast<int>(clips_.size()) - 1))].get();
}

void ClipPlayer::Step(float delta) {
    if (!playing_ || current_ < 0) {
        return;
    }
    // The first step after Play shows time 0 whatever the delta; later steps add to it.
    if (!fresh_) {
        time_ += delta;
    }
    fresh_ = false;
    const AnimationClip& clip = *clips_[static_cast<std::size_t>(current_)];
    float at = time_;
    // time_ itself is not wrapped, so Time() goes on growing over the loops. A clip of length 0
    // ends at once even when it loops, which avoids fmod by zero.
    if (clip.Loops() && clip.Length() > 0.0f) {
        at = std::fmod(time_, clip.Length());
    } else if (time_ >= clip.Length()) {
        at = clip.Length();
        // Cleared before the last pose is applied, so that pose still shows and later steps return
        // early.
        playing_ = false;
    }
    clip.Apply(GetNode(), at, targets_[static_cast<std::size_t>(current_)]);
}

void ClipPlayer::UpdateAll(float delta) {
    // The copy holds handles because a pose can disable players, which changes the shared list, or
    // end them, which leaves the handle null.
    std::vector<Ref<ClipPlayer>> live(LiveList().begin(), LiveList().end());
    for (const Ref<ClipPlayer>& ref : live) {
        if (ClipPlayer* player = ref.Get(); player != nullptr && player->IsActiveAndEnabled()) {
            player->Step(delta);
        }
    }
}

void ClipPlayer::OnEnable() {
    // Playback is neither started nor reset here: a clip that was playing when the player was
    // disabled goes on from the same time.
    LiveList().push_back(this);
    AnimationSystem::EnsureInstalled();
}

void ClipPlayer::OnDisable() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ClipPlayer::Read(const TemplateFields& fields) {
    const nlohmann::json& json = fields.Json();
    if (auto it = json.find("clips"); it != json.end()) {
        if (!it->is_array()) {
            fields.Fail("clips", "expected a list of clips");
        }
        for (const auto& c : *it) {
            if (!c.is_string() && !(c.is_object() && c.value("name", nlohmann::json()).is_string())) {
                fields.Fail("clips", "each clip is a clip asset name or a clip object with a \"name\"");
            }
            try {
                // An asset reference passes an empty name, as the string itself names the asset.
                const std::string name = c.is_object() ? c["name"].get<std::string>() : std::string();
                AddClip(AnimationClip::FromField(c, name, "ClipPlayer on \"" + GetNode().Name() + "\""));
            } catch (const std::exception& e) {
                fields.Fail("clips", e.what());
            }
        }
    }
    if (fields.Has("clip")) {
        // Looked up after the clips are added. A clip that was left out as null cannot be the
        // default.
        default_ = Find(fields.String("clip"));
        if (default_ < 0) {
            fields.Fail("clip", "no clip of that name");
        }
    }
}

} // namespace engine
