/*
 * Keeps a current scene, a persistent scene and a list of replaced scenes, and searches the first
 * two for nodes. A load swaps in an empty scene before building it, while the replaced one waits
 * in the list until its nodes are gone and CollectUnloadedScenes drops it. Asynchronous loads are
 * queued records that RunPendingLoads turns into ordinary LoadScene calls once their frame is
 * reached.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/Destruction.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TaskScheduler.h"

#include <algorithm>

namespace engine {
namespace {

struct Scenes {
    // Both scenes exist from the start and are only ever swapped for new ones, so the code below
    // dereferences them without a null check.
    std::unique_ptr<Scene> current = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<std::unique_ptr<Scene>> unloading;
    SceneManager::SceneResolver resolver;
    std::vector<std::shared_ptr<SceneLoad::State>> pending;
    int asyncFrames = 1;
};

Scenes& State() {
    // Allocated once and not freed, so it stays usable while other static objects are destroyed at
    // exit.
    static Scenes* scenes = new Scenes();
    return *scenes;
}

bool VisitActive(Node& node, const std::function<bool(Node&)>& visit) {
    // Cuts off the whole subtree: nothing below a destroyed or inactive node is visited.
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) {
        return false;
    }
    if (visit(node)) {
        return true;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (VisitActive(*node.Child(i), visit)) {
            return true;
        }
    }
    return false;
}

void DestroyRoots(Scene& scene) {
    // Walking forward by index relies on Destroy leaving the root list unchanged for now.
    // ResetForTest, which frees at once, works from the end instead.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Destruction::Destroy(scene.Root(i));
    }
}

} // namespace

Scene& SceneManager::Current() {
    return *State().current;
}
Scene& SceneManager::Persistent() {
    return *State().persistent;
}
void SceneManager::SetResolver(SceneResolver resolver) {
    State().resolver = std::move(resolver);
}

bool SceneManager::LoadScene(std::string_view name) {
    Scenes& s = State();
    // Asked before anything is swapped. Without a resolver, every name counts as unknown.
    std::function<void(Scene&)> build = s.resolver ? s.resolver(name) : nullptr;
    if (!build) {
        Log::Error("scene not found: " + std::string(name));
        return false;
    }
    std::unique_ptr<Scene> old = std::exchange(s.current, std::make_unique<Scene>(std::string(name)));
    // Cleared first, so the old scene already counts as unloaded while its roots are being
    // destroyed.
    old->loaded_ = false;
    DestroyRoots(*old);
    s.unloading.push_back(std::move(old));
    // The new scene is current while it is built, so nodes that its
    // components create in Awake land in it.
    return Guarded("scene " + std::string(name) + " cannot be built", [&] { build(*s.current); });
}

SceneLoad SceneManager::LoadSceneAsync(std::string_view name) {
    auto state = std::make_shared<SceneLoad::State>();
    state->sceneName = std::string(name);
    // With the default of 1, a load requested when 5 frames have started is due at 6, whether
    // frame 5 is still running or has ended.
    state->dueFrame = TaskScheduler::FramesStarted() + State().asyncFrames;
    State().pending.push_back(state);
    return SceneLoad(state);
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    State().asyncFrames = std::max(0, frames);
}

void SceneManager::RunPendingLoads() {
    Scenes& s = State();
    const int64_t frame = TaskScheduler::FramesStarted();
    std::vector<std::shared_ptr<SceneLoad::State>> due;
    // Moves the due loads to the tail and keeps request order on both sides. At frame 7, due
    // frames 7, 8, 6 become 8 | 7, 6.
    auto split = std::stable_partition(s.pending.begin(), s.pending.end(),
                                       [frame](const auto& p) { return p->dueFrame > frame; });
    due.assign(split, s.pending.end());
    // Removed before any load runs, since building a scene may request another load and so change
    // the pending list.
    s.pending.erase(split, s.pending.end());
    for (const auto& load : due) {
        load->succeeded = LoadScene(load->sceneName);
        // Set after the result and also on failure, so an awaiting task always goes on and can
        // then read Succeeded.
        load->done = true;
    }
}

void SceneManager::MakePersistent(Node& node) {
    Node& root = node.Root();
    if (root.IsDestroyed() || root.GetScene() == State().persistent.get()) {
        return;
    }
    // From here until AddRoots the local pointer is the tree's owner. Null means that no owner
    // held the root.
    std::unique_ptr<Node> owned = root.TakeFromOwner();
    if (!owned) {
        Log::Error("MakePersistent: \"" + root.Name() + "\" is not in a scene");
        return;
    }
    std::vector<std::unique_ptr<Node>> roots;
    roots.push_back(std::move(owned));
    State().persistent->AddRoots(std::move(roots));
}

bool SceneManager::IsPersistent(const Node& node) {
    return node.GetScene() == State().persistent.get();
}

void SceneManager::ForEachActiveNode(const std::function<bool(Node&)>& visit) {
    for (Scene* scene : {State().current.get(), State().persistent.get()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (VisitActive(*scene->Root(i), visit)) {
                return;
            }
        }
    }
}

Node* SceneManager::Find(std::string_view nameOrPath) {
    // A bare name is compared with every active node, a path only with roots. "UI/Panel/Title"
    // splits into the root name "UI" and the rest "Panel/Title".
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    Node* found = nullptr;
    if (slash == std::string_view::npos) {
        ForEachActiveNode([&](Node& n) {
            if (n.Name() == first) {
                found = &n;
            }
            return found != nullptr;
        });
        return found;
    }
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (Scene* scene : {State().current.get(), State().persistent.get()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Node* root = scene->Root(i);
            if (!root->IsDestroyed() && root->Name() == first) {
                Node* n = root->Find(rest);
                // Roots may share a name, so a miss or an inactive result moves on to the next
                // root.
                if (n != nullptr && n->ActiveInHierarchy()) {
                    return n;
                }
            }
        }
    }
    return nullptr;
}

Node* SceneManager::FindWithTag(std::string_view tag) {
    Node* found = nullptr;
    ForEachActiveNode([&](Node& n) {
        if (n.Tag() == tag) {
            found = &n;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<Node*> SceneManager::FindAllWithTag(std::string_view tag) {
    std::vector<Node*> found;
    ForEachActiveNode([&](Node& n) {
        if (n.Tag() == tag) {
            found.push_back(&n);
        }
        // Returning false keeps the walk going through both scenes.
        return false;
    });
    return found;
}

void SceneManager::CollectUnloadedScenes() {
    auto& unloading = State().unloading;
    // A scene that still has roots stays for a later call, as it owns those nodes.
    unloading.erase(
        std::remove_if(unloading.begin(), unloading.end(), [](const auto& s) { return s->RootCount() == 0; }),
        unloading.end());
}

void SceneManager::ResetForTest() {
    Scenes& s = State();
    for (Scene* scene : {s.current.get(), s.persistent.get()}) {
        // Ends only because DestroyImmediate takes the root out of its scene.
        while (scene->RootCount() > 0) {
            Destruction::DestroyImmediate(scene->Root(scene->RootCount() - 1));
        }
    }
    Destruction::Flush();
    for (auto& scene : s.unloading) {
        while (scene->RootCount() > 0) {
            Destruction::DestroyImmediate(scene->Root(scene->RootCount() - 1));
        }
    }
    s.unloading.clear();
    s.current = std::make_unique<Scene>("");
    s.resolver = nullptr;
    s.pending.clear();
    s.asyncFrames = 1;
}

} // namespace engine
