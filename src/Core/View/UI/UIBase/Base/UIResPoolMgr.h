#pragma once

#include <map>
#include <string>

namespace engine {
class Node;
}

namespace bb {

// The views' way to the template pools. Several views can take copies from
// one pool (the board and the growing screen share the block cards), so a
// pool is destroyed only when the last view holding it lets it go.
class UIResPoolMgr {
public:
    void Init() {}
    void Release() { holders.clear(); }
    // A copy of the template, or null when there is no such template.
    engine::Node* GetObjInPool(const std::string& resPath);
    void ReturnObjToPool(engine::Node* obj, const std::string& resPath);
    // One more view takes copies from the pool.
    void HoldPool(const std::string& resPath);
    // One view lets the pool go; the last one (or one that never held it)
    // destroys it.
    void ReleasePool(const std::string& resPath);
    int Holders(const std::string& resPath) const;

private:
    std::map<std::string, int> holders;
};

} // namespace bb
