/*
 * Sets up and tears down the unit views and arena that let a headless battle move, on top of
 * process-wide singletons. Install fills both and sets installed_, Move and RefreshPositions then
 * step them as the caller asks, and Uninstall, which the destructor also runs, puts the singletons
 * back to a reset state.
 */
#include "support/ArenaMovement.h"

#include "Core/GameFlow/GameComponents.h"
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Battle/GameScene.h"
#include "Core/View/Battle/Map/MapViewManager.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/World/WorldSystem.h"
#include "support/EngineReset.h"

namespace bb::test {
namespace {

void FreshEngine() {
    TemplatePoolMgr::ResetInstanceForTest();
    CameraMgr::ResetInstanceForTest();
    support::ResetEngine();
    engine::WorldSystem::ResetForTest();
    engine::AssetStore::ResetForTest();
}

} // namespace

ArenaMovement::ArenaMovement(std::filesystem::path bundle) : bundle_(std::move(bundle)) {}

ArenaMovement::~ArenaMovement() {
    Uninstall();
}

// In the order of the battle world's loading: the presentation (unit views
// first, then the arena) before the battle scene announces its units.
void ArenaMovement::Install(int32_t level) {
    Uninstall();
    // Uninstall returns early on a first install, so this reset clears whatever earlier code left
    // in the singletons.
    FreshEngine();
    engine::AssetStore& store = engine::AssetStore::Instance();
    store.SetBundleDirectory(bundle_);
    store.Initialize();
    RegisterGameComponents();
    TemplatePoolMgr::Instance().Init();
    views_ = std::make_unique<GameScene>();
    views_->Init();
    arena_ = std::make_unique<MapViewManager>();
    arena_->InitMap(level);
    installed_ = true;
}

void ArenaMovement::Uninstall() {
    if (!installed_) {
        return;
    }
    // Views and arena go while the template pool is still up; the pool is released next and reset
    // last.
    views_->Release();
    views_.reset();
    arena_->ReleaseMap();
    arena_.reset();
    TemplatePoolMgr::Instance().Release();
    FreshEngine();
    installed_ = false;
}

void ArenaMovement::RefreshPositions() {
    // Null before Install and after Uninstall, when the call does nothing.
    if (views_ != nullptr) {
        views_->Update();
    }
}

void ArenaMovement::Move(float dt) {
    engine::FrameLoop::RunFrame(dt, 0);
}

} // namespace bb::test
