/*
 * Takes over node trees in two passes, first ownership and scene pointers, then activation.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/Node.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

void Scene::AddRoots(std::vector<std::unique_ptr<Node>> roots) {
    std::vector<Node*> placed;
    for (auto& root : roots) {
        root->SetSceneInSubtree(this);
        placed.push_back(root.get());
        roots_.push_back(std::move(root));
    }
    for (Node* node : placed) {
        // Waking an earlier root may have given this one a parent or moved it elsewhere.
        if (node->scene_ == this && node->parent_ == nullptr) {
            node->RefreshActivation();
        }
    }
}

} // namespace engine
