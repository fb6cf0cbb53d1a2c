#include "Core/GameFlow/GameLauncher.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"

namespace bb {

// The Startup beside it is picked up when none was set.
void GameLauncher::Awake() {
    if (!startup) {
        startup = engine::Ref<Startup>(GetNode().GetComponent<Startup>());
    }
}

void GameLauncher::Start() {
    engine::SceneManager::MakePersistent(GetNode());
    if (Startup* s = startup.Get()) {
        s->OnStart().Detach();
    }
}

} // namespace bb
