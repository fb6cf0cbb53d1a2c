#pragma once

#include "Engine/Core/Ref.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class Node;
class Template;
} // namespace engine

namespace bb {

// Reusable copies of one template. Idle copies hang under the pool's own
// inactive node, which hides them; copies in use are wherever their users
// put them. The pool changes neither a copy's name nor its own active flag.
class TemplatePool {
public:
    TemplatePool(std::string templatePath, std::shared_ptr<const engine::Template> templateObj,
                 engine::Node* rootParent);

    bool IsOnUse() const { return !usedObjs.empty(); }
    std::size_t UsedCount() const { return usedObjs.size(); }
    // The most recently returned idle copy, else a new one made without a
    // parent; null when there is no template.
    engine::Node* Get();
    // Back under the pool node at local position (0, 0, 0). A copy given
    // back twice is handed out twice: callers return each copy once.
    void Return(engine::Node* obj);
    // Tops the idle copies up to `count`.
    void Instantiate(int count);
    // Destroys the idle copies and the pool node; copies in use stay.
    void ReleasePool();

    const std::string& TemplatePath() const { return templatePath; }
    engine::Node* Root() const { return root.Get(); }
    std::size_t IdleCount() const { return poolQueue.size(); }

private:
    std::string templatePath;
    std::unordered_set<engine::Ref<engine::Node>> usedObjs;
    std::vector<engine::Ref<engine::Node>> poolQueue;
    std::shared_ptr<const engine::Template> templateObj;
    engine::Ref<engine::Node> root;
};

} // namespace bb
