/*
 * Reads keyframe clips from JSON and applies them to a node tree. FromBytes and inline field
 * values both go through FromJson, which rejects tracks and keys of the wrong shape with an
 * AssetError and leaves each track's keys sorted by time, as Sample requires. Apply samples every
 * track at one moment and hands the values to ApplyValue. It takes the time as given and does not
 * wrap it by the loop flag or length, so that is up to the caller.
 */
#include "Engine/Anim/AnimationClip.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {

// The property names a track may use, matched exactly, including case.
const std::pair<std::string_view, AnimationClip::Property> kProperties[] = {
    {"position", AnimationClip::Property::Position}, {"rotation", AnimationClip::Property::Rotation},
    {"scale", AnimationClip::Property::Scale},       {"color", AnimationClip::Property::Color},
    {"active", AnimationClip::Property::Active},
};

// The key [0.5, 10, 20] becomes time 0.5 with x = 10 and y = 20, while z and w keep the values of
// a fresh Key.
AnimationClip::Key ReadKey(const nlohmann::json& key, const std::string& where) {
    if (!key.is_array() || key.size() < 2 || key.size() > 5) {
        throw AssetError(where + ": a key is a time and 1 to 4 numbers");
    }
    for (const auto& n : key) {
        if (!n.is_number()) {
            throw AssetError(where + ": a key is a time and 1 to 4 numbers");
        }
    }
    AnimationClip::Key k;
    k.time = key[0].get<float>();
    for (std::size_t i = 1; i < key.size(); ++i) {
        k.value[static_cast<glm::length_t>(i - 1)] = key[i].get<float>();
    }
    return k;
}

AnimationClip::Track ReadTrack(const nlohmann::json& track, const std::string& where) {
    // The null default makes a missing entry fail the same type test as a wrong one. The object
    // test has to come first, because value() throws on anything else.
    if (!track.is_object() || !track.value("property", nlohmann::json()).is_string() ||
        !track.value("keys", nlohmann::json()).is_array()) {
        throw AssetError(where + ": a track needs a \"property\" and \"keys\"");
    }
    AnimationClip::Track t;
    t.path = track.value("path", std::string());
    const std::string property = track["property"].get<std::string>();
    auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                           [&](const auto& p) { return p.first == property; });
    if (it == std::end(kProperties)) {
        throw AssetError(where + ": unknown property \"" + property + "\"");
    }
    t.property = it->second;
    for (const auto& key : track["keys"]) {
        t.keys.push_back(ReadKey(key, where));
    }
    // Keys may be listed in any order. Equal times keep their listed order, which allows a jump
    // between other keys: just before that time the first of the pair is approached, and from it
    // on the second applies.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return t;
}

// Position, rotation and scale use x, y and z and are relative to the parent. A color for a node
// without a Graphic is ignored.
void ApplyValue(Node& node, AnimationClip::Property property, glm::vec4 v) {
    switch (property) {
    case AnimationClip::Property::Position:
        node.SetLocalPosition(glm::vec3(v));
        break;
    case AnimationClip::Property::Rotation:
        node.SetLocalEulerAngles(glm::vec3(v));
        break;
    case AnimationClip::Property::Scale:
        node.SetLocalScale(glm::vec3(v));
        break;
    case AnimationClip::Property::Color:
        if (Graphic* graphic = node.GetComponent<Graphic>()) {
            graphic->SetColor(v);
        }
        break;
    case AnimationClip::Property::Active:
        node.SetActive(v.x >= 0.5f);
        break;
    }
}

} // namespace

AnimationClip AnimationClip::FromJson(std::string name, const nlohmann::json& json) {
    const std::string where = "clip " + name;
    if (!json.is_object()) {
        throw AssetError(where + ": expected an object");
    }
    AnimationClip clip;
    clip.name_ = std::move(name);
    clip.loop_ = json.value("loop", false);
    if (auto it = json.find("tracks"); it != json.end()) {
        if (!it->is_array()) {
            throw AssetError(where + ": \"tracks\" must be a list");
        }
        for (const auto& track : *it) {
            clip.tracks_.push_back(ReadTrack(track, where));
        }
    }
    // Without a "length" the clip ends at its latest key: tracks ending at 1.0 and 1.5 give 1.5.
    // Since the keys are sorted, back() is the latest of its track. A negative length becomes 0.
    float last = 0.0f;
    for (const Track& t : clip.tracks_) {
        if (!t.keys.empty()) {
            last = std::max(last, t.keys.back().time);
        }
    }
    // Tested here so that a wrong type gives an AssetError naming the clip, instead of the JSON
    // library's own exception from value() below.
    if (auto it = json.find("length"); it != json.end() && !it->is_number()) {
        throw AssetError(where + ": \"length\" must be a number");
    }
    clip.length_ = std::max(0.0f, json.value("length", last));
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromBytes(std::string name, std::string bytes) {
    // With exceptions turned off, a syntax error comes back as a discarded value and can be
    // reported with the clip's name.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        throw AssetError("clip " + name + ": not valid JSON");
    }
    return std::make_shared<AnimationClip>(FromJson(std::move(name), json));
}

// A string names an asset in the store; anything else is read as an inline clip under the given
// name. An asset that is not found is logged and gives null, whereas a malformed inline clip
// throws, so callers have to expect both.
std::shared_ptr<const AnimationClip> AnimationClip::FromField(const nlohmann::json& value, std::string name,
                                                              const std::string& owner) {
    if (!value.is_string()) {
        return std::make_shared<AnimationClip>(FromJson(std::move(name), value));
    }
    const std::string asset = value.get<std::string>();
    std::shared_ptr<AnimationClip> clip = AssetStore::Instance().Load<AnimationClip>(asset);
    if (!clip) {
        Log::Error(owner + ": clip \"" + asset + "\" is not in the bundle");
    }
    return clip;
}

glm::vec4 AnimationClip::Sample(const Track& track, float time) {
    const std::vector<Key>& keys = track.keys;
    if (keys.empty()) {
        return glm::vec4(0.0f);
    }
    // Outside the keyed range the nearest end value holds; nothing is extrapolated.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time now lies strictly between the first and last key, so the search finds neither begin
    // nor end, and both neighbours exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // An on/off value is not blended: the earlier key holds until the next one is reached.
    if (track.property == Property::Active) {
        return a.value;
    }
    // With keys at 1 and 3 whose x is 10 and 20, time 1.5 gives f = 0.25 and x = 12.5.
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

// targets caches one node per track between calls. An empty entry is looked up again each time, so
// a node that appears later is still picked up. Keep a separate list for each pair of clip and
// root, because a cached node is used without checking where it came from.
void AnimationClip::Apply(Node& root, float time, std::vector<Ref<Node>>& targets) const {
    targets.resize(tracks_.size());
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& track = tracks_[i];
        Node* node = targets[i].Get();
        if (node == nullptr) {
            node = track.path.empty() ? &root : root.Find(track.path);
            targets[i] = node;
        }
        if (node != nullptr && !track.keys.empty()) {
            ApplyValue(*node, track.property, Sample(track, time));
        }
        // Applying a value may set off code that destroys the root; the remaining tracks must then
        // not search under it.
        if (root.IsDestroyed()) {
            return;
        }
    }
}

} // namespace engine
