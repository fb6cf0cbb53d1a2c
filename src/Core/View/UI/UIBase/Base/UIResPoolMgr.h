#pragma once

#include <string>

namespace engine {
class Node;
}

namespace bb {

// The views' way to the template pools.
class UIResPoolMgr {
public:
    void Init() {}
    void Release() {}
    // A copy of the template, or null when there is no such template.
    engine::Node* GetObjInPool(const std::string& resPath);
    void ReturnObjToPool(engine::Node* obj, const std::string& resPath);
    void ReleasePool(const std::string& resPath);
};

} // namespace bb
