#pragma once

#include "Engine/Assets/VersionList.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Task.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class VerifyMode { Size = 0, Hash = 1 };

// The packaged assets: a bundle folder and its version list.
//
// Initialisation reads the version list and checks every file it names, by
// size or by hash; a file that is missing or fails is reported by name in the
// error log and never served. With automatic update on, a version list with
// a higher version in the local update folder replaces the bundle's, and its
// files are taken from the update folder (falling back to the bundle's copy).
// Nothing is ever fetched from a network.
//
// Loading is by bare name and type and synchronous. An unknown name gives
// null, as callers expect; a name with a path separator is refused (logged).
// An optional custom loader is asked first and may serve any name.
//
// A type T served by Load<T> has `static constexpr std::string_view
// kAssetType` and `static std::shared_ptr<T> FromBytes(std::string name,
// std::string bytes)`. Loaded assets are kept, so each is read once.
class AssetStore {
public:
    using CustomLoader = std::function<std::optional<std::string>(std::string_view name, std::string_view type)>;

    static AssetStore& Instance();
    static void ResetForTest();

    void SetBundleDirectory(std::filesystem::path directory) { bundle_ = std::move(directory); }
    void SetUpdateDirectory(std::filesystem::path directory) { updates_ = std::move(directory); }
    const std::filesystem::path& BundleDirectory() const { return bundle_; }
    void SetVerifyMode(VerifyMode mode) { verifyMode_ = mode; }
    VerifyMode GetVerifyMode() const { return verifyMode_; }
    void SetAutoUpdate(bool enabled) { autoUpdate_ = enabled; }
    bool AutoUpdate() const { return autoUpdate_; }
    // Log switch: when on, every load and every miss is written to the log.
    void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
    bool LogEnabled() const { return logEnabled_; }
    void SetCustomLoader(CustomLoader loader) { customLoader_ = std::move(loader); }

    // Reads and checks the version list. The task ends when the store is
    // ready; a list that cannot be read throws (and the store stays not ready).
    Task InitializeAsync();
    // The same, at once; throws AssetError when the version list is missing
    // or malformed.
    void Initialize();
    bool IsReady() const { return ready_; }
    int64_t Version() const { return list_.version; }
    // The (name, type) of every file that failed its check.
    const std::vector<std::string>& Damaged() const { return damaged_; }

    // The bytes of an asset, or nothing.
    std::optional<std::string> LoadBytes(std::string_view name, std::string_view type);

    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        const std::string key = Key(name, T::kAssetType);
        if (auto it = cache_.find(key); it != cache_.end()) {
            return std::static_pointer_cast<T>(it->second);
        }
        std::optional<std::string> bytes = LoadBytes(name, T::kAssetType);
        if (!bytes) {
            return nullptr;
        }
        std::shared_ptr<T> asset;
        try {
            asset = T::FromBytes(std::string(name), std::move(*bytes));
        } catch (const std::exception& e) {
            Log::Error(std::string("asset ") + std::string(name) + " (" + std::string(T::kAssetType) +
                       ") cannot be read: " + e.what());
            return nullptr;
        }
        cache_[key] = asset;
        return asset;
    }

    // Serves SceneManager's scene loads from the bundle's scene files. A
    // scene name may be a path ("Res/Scenes/Battle"); its last part names
    // the scene file. The start scene, which holds what makes the store
    // ready, is read from the bundle folder's scenes/<name>.json while the
    // store is not ready yet.
    void InstallSceneResolver(std::string startScene = "Start");
    SceneManager::SceneResolver SceneResolver(std::string startScene = "Start");

    // A name that could be taken for a path: empty, with '/' or '\', "." or
    // "..", or a NUL.
    static bool IsRefusedName(std::string_view name);

private:
    struct Resolved {
        std::filesystem::path path;
        bool servable = false;
    };

    static std::string Key(std::string_view name, std::string_view type);
    void Verify();
    bool Check(const VersionList::Entry& entry, const std::filesystem::path& path, std::string& fault) const;

    std::filesystem::path bundle_;
    std::filesystem::path updates_;
    VerifyMode verifyMode_ = VerifyMode::Size;
    bool autoUpdate_ = true;
    bool logEnabled_ = false;
    CustomLoader customLoader_;
    bool ready_ = false;
    VersionList list_;
    std::unordered_map<std::string, Resolved> resolved_;
    std::vector<std::string> damaged_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;
};

} // namespace engine
