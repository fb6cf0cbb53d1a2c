#include "Core/GameFlow/GameFlow/GameEntry.h"

#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "platform/Core/PlatformAPI.h"

namespace bb {

void GameEntry::Init() {
    engine::SceneManager::MakePersistent(GetNode());
    instance_ = engine::Ref<GameEntry>(this);
    PlatformAPI::API().Initialize();
    GameMgr::Instance().Init([self = engine::Ref<GameEntry>(this)] {
        if (GameEntry* entry = self.Get()) {
            entry->_isInitialized = true;
        }
    });
}

void GameEntry::Update() {
    if (_isInitialized) {
        GameMgr::Instance().Update();
    }
}

void GameEntry::FixedUpdate() {
    if (_isInitialized) {
        GameMgr::Instance().FixedUpdate();
    }
}

// Only going to the background saves; coming back does nothing.
void GameEntry::OnApplicationPause(bool paused) {
    if (_isInitialized && paused) {
        GameMgr::Instance().OnPause();
    }
}

// A running battle is not left first: its world stays as it is.
void GameEntry::OnApplicationQuit() {
    if (_isInitialized) {
        GameMgr::Instance().Release();
    }
}

} // namespace bb
