#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// One loaded scene: a name and its root nodes, which it owns. Scenes are
// created and replaced by the SceneManager.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    Node* Root(std::size_t index) const { return roots_[index].get(); }
    // Whether its nodes can be active (a scene being unloaded cannot).
    bool IsLoaded() const { return loaded_; }

    // Takes detached nodes as new roots. All of them are placed before any
    // wakes, so their Awake callbacks can already find each other.
    void AddRoots(std::vector<std::unique_ptr<Node>> roots);

private:
    friend class Node;
    friend class SceneManager;

    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool loaded_ = true;
};

} // namespace engine
