/*
 * Finds packaged assets through a version list and serves their bytes by name and type. Initialize
 * chooses between the bundle's list and a newer one in the update folder, maps each entry to a
 * path, then checks each file and marks the failures as not servable. LoadBytes answers from that
 * map after asking the custom loader, and the scene resolver builds on Load, which also caches.
 * The directories, verify mode and update switch are read during Initialize, so they must be set
 * before it.
 */
#include "Engine/Assets/AssetStore.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetHash.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/SceneManager.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::optional<VersionList> ReadList(const std::filesystem::path& directory) {
    std::optional<std::string> text = ReadFile(directory / VersionList::kFileName);
    if (!text) {
        return std::nullopt;
    }
    return VersionList::Parse(*text);
}

} // namespace

AssetStore& AssetStore::Instance() {
    static AssetStore* store = new AssetStore();
    return *store;
}

void AssetStore::ResetForTest() {
    // Assigned in place, so references from Instance stay valid while settings, cache and custom
    // loader go back to their defaults.
    Instance() = AssetStore();
}

// The type comes first and a line break separates the two, so equal names of different types get
// different keys.
std::string AssetStore::Key(std::string_view name, std::string_view type) {
    std::string key(type);
    key.push_back('\n');
    key.append(name);
    return key;
}

bool AssetStore::IsRefusedName(std::string_view name) {
    // The explicit length of 3 takes in the NUL, at which a plain C string would end.
    return name.empty() || name == "." || name == ".." ||
           name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
}

Task AssetStore::InitializeAsync() {
    Initialize();
    co_return;
}

void AssetStore::Initialize() {
    // Cleared before anything is read: if the list turns out missing or malformed, the store stays
    // not ready and serves no files from an earlier run.
    ready_ = false;
    resolved_.clear();
    damaged_.clear();
    cache_.clear();
    std::optional<VersionList> bundled = ReadList(bundle_);
    if (!bundled) {
        throw AssetError("version list missing: " + (bundle_ / VersionList::kFileName).string());
    }
    list_ = std::move(*bundled);
    bool fromUpdates = false;
    if (autoUpdate_ && !updates_.empty() && std::filesystem::exists(updates_ / VersionList::kFileName)) {
        // A malformed update list is logged and the bundle's list stays in use, unlike a malformed
        // bundle list, whose error reaches the caller.
        try {
            std::optional<VersionList> newer = ReadList(updates_);
            // Only a strictly higher version wins: with both at 7, the bundle is kept.
            if (newer && newer->version > list_.version) {
                Log::Info("assets: taking version " + std::to_string(newer->version) + " from the update folder");
                list_ = std::move(*newer);
                fromUpdates = true;
            }
        } catch (const AssetError& e) {
            Log::Error(std::string("assets: update folder ignored: ") + e.what());
        }
    }
    for (const VersionList::Entry& e : list_.entries) {
        std::filesystem::path path = bundle_ / e.file;
        // An update folder need hold only the files that changed; the others come from the bundle.
        // Either way the file is checked against the newer list.
        if (fromUpdates && std::filesystem::exists(updates_ / e.file)) {
            path = updates_ / e.file;
        }
        // Servable for now; Verify withdraws this from files that fail.
        resolved_[Key(e.name, e.type)] = Resolved{path, true};
    }
    Verify();
    ready_ = true;
}

bool AssetStore::Check(const VersionList::Entry& entry, const std::filesystem::path& path, std::string& fault) const {
    // With an error code, a missing file becomes a fault to report instead of an exception that
    // would stop the whole start-up.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        fault = "missing";
        return false;
    }
    // Size mode never opens the file, so it is quick but misses changed content of equal length.
    // Hash mode reads each file in full.
    if (verifyMode_ == VerifyMode::Size) {
        if (size != entry.size) {
            fault = "size " + std::to_string(size) + ", expected " + std::to_string(entry.size);
            return false;
        }
        return true;
    }
    const std::optional<std::string> hash = AssetHash::OfFile(path);
    if (!hash) {
        fault = "unreadable";
        return false;
    }
    if (*hash != entry.hash) {
        fault = "hash does not match";
        return false;
    }
    return true;
}

void AssetStore::Verify() {
    for (const VersionList::Entry& e : list_.entries) {
        Resolved& r = resolved_[Key(e.name, e.type)];
        std::string fault;
        if (!Check(e, r.path, fault)) {
            r.servable = false;
            damaged_.push_back(e.name + " (" + e.type + ")");
            Log::Error("asset " + e.name + " (" + e.type + ") is damaged and will not be served: " + e.file + ": " +
                       fault);
        }
    }
}

std::optional<std::string> AssetStore::LoadBytes(std::string_view name, std::string_view type) {
    if (IsRefusedName(name)) {
        Log::Warning("asset name refused: \"" + std::string(name) + "\" (" + std::string(type) + ")");
        return std::nullopt;
    }
    // Asked before the map, so it can replace packaged assets, stand in for damaged ones and serve
    // before the store is ready. Names refused above do not reach it.
    if (customLoader_) {
        if (std::optional<std::string> bytes = customLoader_(name, type)) {
            if (logEnabled_) {
                Log::Info("asset " + std::string(name) + " (" + std::string(type) + ") from the custom loader");
            }
            return bytes;
        }
    }
    auto it = resolved_.find(Key(name, type));
    if (it == resolved_.end() || !it->second.servable) {
        if (logEnabled_) {
            Log::Info("asset " + std::string(name) + " (" + std::string(type) + ") not found");
        }
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadFile(it->second.path);
    if (!bytes) {
        Log::Error("asset " + std::string(name) + " (" + std::string(type) + ") cannot be read");
        return std::nullopt;
    }
    if (logEnabled_) {
        Log::Info("asset " + std::string(name) + " (" + std::string(type) + ") loaded");
    }
    return bytes;
}

void AssetStore::InstallSceneResolver(std::string startScene) {
    SceneManager::SetResolver(SceneResolver(std::move(startScene)));
}

SceneManager::SceneResolver AssetStore::SceneResolver(std::string startScene) {
    // The returned function keeps a pointer to this store, which must outlive it.
    return [this, startScene](std::string_view sceneName) -> std::function<void(Scene&)> {
        const std::size_t slash = sceneName.find_last_of('/');
        // "Res/Scenes/Battle" becomes "Battle"; with its slashes the name would be refused by
        // LoadBytes.
        const std::string_view bare = slash == std::string_view::npos ? sceneName : sceneName.substr(slash + 1);
        std::shared_ptr<SceneAsset> scene;
        // Before Initialize has finished there is no usable map, so the start scene is read
        // straight from the bundle, without a check or caching. Once the store is ready it loads
        // like the others.
        if (!ready_ && bare == startScene) {
            const std::filesystem::path file = bundle_ / "scenes" / (startScene + ".json");
            if (std::optional<std::string> text = ReadFile(file)) {
                try {
                    scene = SceneAsset::FromBytes(startScene, std::move(*text));
                } catch (const std::exception& e) {
                    Log::Error(std::string("start scene cannot be read: ") + e.what());
                }
            }
        } else {
            scene = Load<SceneAsset>(bare);
        }
        // An empty function tells the caller that there is no such scene.
        if (!scene) {
            return {};
        }
        // The shared pointer keeps the scene asset alive for as long as the function is held.
        return [scene](Scene& into) { scene->Nodes().InstantiateInto(into); };
    };
}

} // namespace engine
