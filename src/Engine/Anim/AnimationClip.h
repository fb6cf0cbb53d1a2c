#pragma once

#include "Engine/Core/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Keyframed tracks over a length of time. Each track drives one property
// of a node found by its path below the node that plays the clip ("" is
// that node): local position, local rotation (Euler degrees), local scale,
// the colour of the node's graphic, or its active flag. Values are
// interpolated linearly between keys and hold before the first and after
// the last; the active flag steps (on from a key of 0.5 or more).
//
// As an asset or inline in a template:
//     {"length": 0.5, "loop": false, "tracks": [
//         {"path": "Icon", "property": "scale", "keys": [[0, 1, 1, 1], [0.25, 1.2, 1.2, 1.2], [0.5, 1, 1, 1]]},
//         {"path": "", "property": "color", "keys": [[0, 1, 1, 1, 1], [0.5, 1, 0, 0, 1]]},
//         {"path": "Flash", "property": "active", "keys": [[0, 1], [0.3, 0]]}]}
// A key is its time followed by 1 to 4 numbers. Without "length" the clip
// lasts until its last key.
class AnimationClip {
public:
    static constexpr std::string_view kAssetType = "clip";

    enum class Property { Position, Rotation, Scale, Color, Active };
    struct Key {
        float time = 0.0f;
        glm::vec4 value{0.0f};
    };
    struct Track {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys; // by time
    };

    AnimationClip() = default;
    // Throws AssetError naming `name` when the JSON does not have this form.
    static AnimationClip FromJson(std::string name, const nlohmann::json& json);
    static std::shared_ptr<AnimationClip> FromBytes(std::string name, std::string bytes);
    // A clip as a template field gives it: a clip asset's name (null, and an
    // error logged for `owner`, when the bundle has none), or a clip object
    // named `name` (throws AssetError when malformed).
    static std::shared_ptr<const AnimationClip> FromField(const nlohmann::json& value, std::string name,
                                                          const std::string& owner);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    const std::vector<Track>& Tracks() const { return tracks_; }

    static glm::vec4 Sample(const Track& track, float time);
    // Poses the nodes below `root` at `time`. `targets` caches the tracks'
    // nodes between calls (one entry a track); a missing node is skipped.
    void Apply(Node& root, float time, std::vector<Ref<Node>>& targets) const;

private:
    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

} // namespace engine
