/*
 * Recycles nodes made from one template. A copy moves between two collections: Get takes it from
 * poolQueue, or makes it, and records it in usedObjs; Return puts it back in the queue and hangs
 * it under the inactive root. Instantiate fills the queue ahead of demand, and ReleasePool empties
 * it and drops root.
 */
#include "Core/Share/TemplatePool/TemplatePool.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"

namespace bb {

TemplatePool::TemplatePool(std::string templatePath_, std::shared_ptr<const engine::Template> templateObj_,
                           engine::Node* rootParent)
    : templatePath(std::move(templatePath_)), templateObj(std::move(templateObj_)) {
    engine::Node* node = engine::Node::Create(templatePath, rootParent);
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetActive(false);
    root = engine::Ref<engine::Node>(node);
}

engine::Node* TemplatePool::Get() {
    if (!templateObj) {
        return nullptr;
    }
    engine::Node* obj = nullptr;
    // An idle copy that someone destroyed meanwhile is skipped: handing out
    // nothing while a fresh copy can be made would be a wrong result.
    while (obj == nullptr && !poolQueue.empty()) {
        // Taking from the back makes the queue a stack: after A and then B are returned, B is
        // handed out first.
        obj = poolQueue.back().Get();
        poolQueue.pop_back();
    }
    if (obj == nullptr) {
        obj = templateObj->Instantiate(nullptr);
    }
    usedObjs.insert(engine::Ref<engine::Node>(obj));
    return obj;
}

void TemplatePool::Return(engine::Node* obj) {
    if (obj == nullptr) {
        return;
    }
    poolQueue.emplace_back(obj);
    usedObjs.erase(engine::Ref<engine::Node>(obj));
    if (engine::Node* node = root.Get()) {
        obj->SetParent(node);
    }
    obj->SetLocalPosition(glm::vec3(0.0f));
}

void TemplatePool::Instantiate(int count) {
    if (!templateObj) {
        engine::Log::Error("TemplatePool: no template " + templatePath);
        return;
    }
    // The size is cast to int so that a surplus gives a negative number and no loop pass: count 2
    // with 3 idle gives -1, while count 5 with 3 idle makes 2 more.
    const int missing = count - static_cast<int>(poolQueue.size());
    for (int i = 0; i < missing; ++i) {
        engine::Node* obj = templateObj->Instantiate(root.Get());
        obj->SetLocalPosition(glm::vec3(0.0f));
        poolQueue.emplace_back(obj);
    }
}

void TemplatePool::ReleasePool() {
    for (const engine::Ref<engine::Node>& idle : poolQueue) {
        engine::Destroy(idle.Get());
    }
    poolQueue.clear();
    if (engine::Node* node = root.Get()) {
        engine::Destroy(node);
    }
    root = nullptr;
}

} // namespace bb
