#pragma once

#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneLoad.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The loaded scenes: the current one and the persistent one that holds every
// node marked persistent ("don't destroy on load"). Loading a scene replaces
// the current scene: every node that is not persistent is destroyed.
class SceneManager {
public:
    // Finds a scene by name and returns what builds its nodes into a scene,
    // or an empty function when there is no such scene. The asset store
    // installs one over the bundle's scene files.
    using SceneResolver = std::function<std::function<void(Scene&)>(std::string_view name)>;

    static Scene& Current();
    static Scene& Persistent();
    static void SetResolver(SceneResolver resolver);

    // Replaces the current scene now. An unknown name is logged and changes
    // nothing (false). A scene file that fails while its nodes are built is
    // logged too (false), and what was built of it stays current.
    static bool LoadScene(std::string_view name);
    // Replaces the current scene in the coroutine phase of a later frame: by
    // default the next one (asked between frames: the coming one), before
    // the tasks awaiting the load go on.
    static SceneLoad LoadSceneAsync(std::string_view name);
    static void SetAsyncLoadFrames(int frames);

    // Moves the root of `node`'s tree into the persistent scene.
    static void MakePersistent(Node& node);
    static bool IsPersistent(const Node& node);

    // The first active node with that name in the loaded scenes (depth first,
    // current scene first); a name with '/' is a path from a root.
    static Node* Find(std::string_view nameOrPath);
    static Node* FindWithTag(std::string_view tag);
    static std::vector<Node*> FindAllWithTag(std::string_view tag);
    // The first component of type T on an active node of the loaded scenes.
    template <class T>
    static T* FindFirst() {
        T* found = nullptr;
        ForEachActiveNode([&](Node& n) {
            found = n.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    // Visits the live, active nodes until `visit` returns true.
    static void ForEachActiveNode(const std::function<bool(Node&)>& visit);

    // Frame loop and destruction.
    static void RunPendingLoads();
    static void CollectUnloadedScenes();

    // Frees every node of every scene at once and starts over with an empty
    // current scene; also clears the resolver.
    static void ResetForTest();
};

} // namespace engine
