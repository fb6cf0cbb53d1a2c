/*
 * Prepares the asset store and signals when it is ready. Read takes the settings from the
 * template, Start launches Run as a detached task, and Run configures the store, waits for it and
 * raises the event that carries start-up on. A failed wait is reported to GameMgr instead, and the
 * event is then not raised.
 */
#include "Core/GameFlow/GameEngineLoaderStartup.h"

#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/CustomAssetLoader.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"

namespace bb {

void GameEngineLoaderStartup::Read(const engine::TemplateFields& fields) {
    // Each current value is passed as the fallback, so a template without autoUpdate leaves it
    // true.
    loggable = fields.Bool("loggable", loggable);
    autoUpdate = fields.Bool("autoUpdate", autoUpdate);
    verifyMode = fields.Int("verifyMode", verifyMode);
    fields.BindEvent("completed", completed);
}

void GameEngineLoaderStartup::Start() {
    Run().Detach();
}

void GameEngineLoaderStartup::Update() {
    engine::AssetStore::Instance().SetLogEnabled(loggable);
}

engine::Task GameEngineLoaderStartup::Run() {
    // The wait below spans frames, so the node has to survive a scene change meanwhile.
    engine::SceneManager::MakePersistent(GetNode());
    engine::AssetStore& store = engine::AssetStore::Instance();
    // Only 1 selects the hash check; 0, or a stray value such as 5, checks by size. These settings
    // and the custom loader go in before InitializeAsync, which works with them.
    store.SetVerifyMode(verifyMode == 1 ? engine::VerifyMode::Hash : engine::VerifyMode::Size);
    store.SetAutoUpdate(autoUpdate);
    if (auto* loader = GetNode().GetComponent<engine::CustomAssetLoader>()) {
        loader->Initialize(store);
    }
    bool ready = false;
    try {
        co_await store.InitializeAsync();
        ready = true;
    } catch (const std::exception& e) {
        // Without the bundle nothing can start; the entry is never bound.
        GameMgr::Instance().ReportStartupFailure("asset bundle", e.what());
    }
    // Raised outside the try block, so an exception from a listener is not reported as an asset
    // bundle failure.
    if (ready) {
        completed.Invoke();
    }
}

} // namespace bb
