/*
 * Counts holders for each template path on top of the shared template pools, and passes taking and
 * returning copies straight through. Counting is separate from taking, so callers must pair
 * HoldPool with ReleasePool themselves.
 */
#include "Core/View/UI/UIBase/Base/UIResPoolMgr.h"

#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Engine/Core/Node.h"

namespace bb {

engine::Node* UIResPoolMgr::GetObjInPool(const std::string& resPath) {
    return TemplatePoolMgr::Instance().GetObject(resPath);
}

void UIResPoolMgr::ReturnObjToPool(engine::Node* obj, const std::string& resPath) {
    TemplatePoolMgr::Instance().ReturnObject(resPath, obj);
}

void UIResPoolMgr::HoldPool(const std::string& resPath) {
    holders[resPath] += 1;
}

void UIResPoolMgr::ReleasePool(const std::string& resPath) {
    const auto it = holders.find(resPath);
    // With two holders the first call leaves 1 and returns; the second reaches 0 and goes on to
    // release the pool.
    if (it != holders.end() && --it->second > 0) {
        return;
    }
    if (it != holders.end()) {
        holders.erase(it);
    }
    TemplatePoolMgr::Instance().ReleasePool(resPath);
}

int UIResPoolMgr::Holders(const std::string& resPath) const {
    const auto it = holders.find(resPath);
    return it != holders.end() ? it->second : 0;
}

} // namespace bb
