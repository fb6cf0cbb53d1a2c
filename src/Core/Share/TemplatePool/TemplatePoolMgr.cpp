/*
 * Hands out and takes back template copies by resource name, with one TemplatePool for each name
 * in templatePoolDic. Init comes first, as it makes the two persistent nodes used later: pool
 * nodes are created under templatePoolRoot, and copies in use are moved under usingPoolObjParent.
 * GetObject and CreatePoolWithInstantiate make a missing pool through CreatePool, while
 * ReturnObject just looks one up.
 */
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"

#include "Core/Share/Load/ResMgr.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"

namespace bb {

void TemplatePoolMgr::Init() {
    templatePoolDic.clear();
    engine::Node* root = engine::Node::Create("template_pool_root");
    root->SetLocalPosition({0.0f, 1000.0f, 0.0f});
    engine::SceneManager::MakePersistent(*root);
    templatePoolRoot = engine::Ref<engine::Node>(root);

    engine::Node* using_ = engine::Node::Create(" usingPoolObjParent");
    using_->SetLocalPosition(glm::vec3(0.0f));
    // The UI toolkit registers its canvas; copies in use are drawn through it.
    if (std::unique_ptr<engine::Component> canvas = engine::ComponentRegistry::Create("Canvas")) {
        using_->Attach(std::move(canvas));
    }
    engine::SceneManager::MakePersistent(*using_);
    usingPoolObjParent = engine::Ref<engine::Node>(using_);
}

TemplatePool* TemplatePoolMgr::FindPool(const std::string& res) const {
    auto it = templatePoolDic.find(res);
    return it == templatePoolDic.end() ? nullptr : it->second.get();
}

std::size_t TemplatePoolMgr::CopiesInUse() const {
    std::size_t count = 0;
    for (const auto& [res, pool] : templatePoolDic) {
        count += pool->UsedCount();
    }
    return count;
}

// Both callers try FindPool first, because the assignment below would replace a pool already
// stored under res. A failed load stores nothing, so a later request tries the load again.
TemplatePool* TemplatePoolMgr::CreatePool(const std::string& res) {
    std::shared_ptr<engine::Template> templateObj = ResMgr::Instance().Load<engine::Template>(res);
    if (!templateObj) {
        return nullptr;
    }
    auto pool = std::make_unique<TemplatePool>(res, templateObj, templatePoolRoot.Get());
    // Taken before the move, which leaves pool null. The object itself stays where it is, so raw
    // is valid until its map entry is erased or replaced.
    TemplatePool* raw = pool.get();
    templatePoolDic[res] = std::move(pool);
    return raw;
}

engine::Node* TemplatePoolMgr::GetObject(const std::string& res) {
    TemplatePool* pool = FindPool(res);
    if (pool == nullptr) {
        pool = CreatePool(res);
        if (pool == nullptr) {
            return nullptr;
        }
    }
    engine::Node* obj = pool->Get();
    if (obj == nullptr) {
        return nullptr;
    }
    if (engine::Node* parent = usingPoolObjParent.Get()) {
        obj->SetParent(parent);
    }
    return obj;
}

// The copy must come back under the name it was taken with, since res alone picks the pool. With
// no such pool the copy is left untouched.
void TemplatePoolMgr::ReturnObject(const std::string& res, engine::Node* obj) {
    TemplatePool* pool = FindPool(res);
    if (pool == nullptr) {
        engine::Log::Error("invalid object pool. res:" + res);
        return;
    }
    pool->Return(obj);
}

void TemplatePoolMgr::ReleasePool(const std::string& res) {
    auto it = templatePoolDic.find(res);
    if (it != templatePoolDic.end()) {
        it->second->ReleasePool();
        templatePoolDic.erase(it);
    }
}

void TemplatePoolMgr::Release() {
    for (auto& [name, pool] : templatePoolDic) {
        pool->ReleasePool();
    }
    templatePoolDic.clear();
    engine::Destroy(templatePoolRoot.Get());
    templatePoolRoot = nullptr;
}

void TemplatePoolMgr::ReleaseAllUnUsedPool() {
    // Names are gathered first because ReleasePool erases from the map, which would invalidate the
    // iterator of a loop still standing on that entry.
    std::vector<std::string> unused;
    for (const auto& [name, pool] : templatePoolDic) {
        if (!pool->IsOnUse()) {
            unused.push_back(name);
        }
    }
    for (const std::string& name : unused) {
        ReleasePool(name);
    }
}

void TemplatePoolMgr::CreatePoolWithInstantiate(const std::string& res, int count) {
    if (TemplatePool* pool = FindPool(res)) {
        // The count is for idle copies alone: with 3 in use and 2 idle, a count of 5 makes 3 more.
        pool->Instantiate(count);
        return;
    }
    if (TemplatePool* pool = CreatePool(res)) {
        pool->Instantiate(count);
    }
}

} // namespace bb
