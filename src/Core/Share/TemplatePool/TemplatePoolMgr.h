#pragma once

#include "Core/Share/TemplatePool/TemplatePool.h"
#include "Core/Share/Tools/Singleton.h"
#include "Engine/Core/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace bb {

// Reusable copies of display templates by resource name. Each template is
// loaded once per pool life. Both root nodes are persistent, so the pools
// survive the scene load of the start-up chain.
class TemplatePoolMgr : public Singleton<TemplatePoolMgr> {
public:
    void Init();
    // An idle or new copy of `res`, placed under " usingPoolObjParent";
    // null when there is no such template (and then no pool is made).
    engine::Node* GetObject(const std::string& res);
    void ReturnObject(const std::string& res, engine::Node* obj);
    void ReleasePool(const std::string& res);
    void Release();
    void ReleaseAllUnUsedPool();
    void CreatePoolWithInstantiate(const std::string& res, int count);

    engine::Node* TemplatePoolRoot() const { return templatePoolRoot.Get(); }
    engine::Node* UsingPoolObjParent() const { return usingPoolObjParent.Get(); }
    TemplatePool* FindPool(const std::string& res) const;
    // The copies of every pool that are in use.
    std::size_t CopiesInUse() const;

private:
    TemplatePool* CreatePool(const std::string& res);

    std::map<std::string, std::unique_ptr<TemplatePool>> templatePoolDic;
    engine::Ref<engine::Node> templatePoolRoot;
    engine::Ref<engine::Node> usingPoolObjParent;
};

} // namespace bb
