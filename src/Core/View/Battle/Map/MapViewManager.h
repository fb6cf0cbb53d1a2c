#pragma once

#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace bb {

// The arena of a level: its map, the boss area on levels that have one, and
// its sky, from the level's LevelMap row. A level without a row, or whose map
// template is missing, is fought on the default arena (and logged), so the
// battle can always be played.
class MapViewManager {
public:
    static constexpr const char* kDefaultMapRes = "Arena_Default";

    void InitMap(int level);
    void ReleaseMap();

    engine::Node* Map() const { return map.Get(); }
    engine::Node* BossMap() const { return bossMap.Get(); }
    const std::string& BaseMapResPath() const { return baseMapResPath; }
    const std::string& BossMapResPath() const { return bossMapResPath; }

private:
    // A copy of `res` placed and turned as every map is; null without one.
    static engine::Node* PlaceMap(const std::string& res, glm::vec3 position);

    engine::Ref<engine::Node> map;
    engine::Ref<engine::Node> bossMap;
    std::string baseMapResPath;
    std::string bossMapResPath;
};

} // namespace bb
