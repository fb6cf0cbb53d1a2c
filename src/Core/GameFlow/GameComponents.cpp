#include "Core/GameFlow/GameComponents.h"

#include "Core/GameFlow/GameEngineLoaderStartup.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/GameFlow/GameLauncher.h"
#include "Core/GameFlow/Startup.h"
#include "Engine/Assets/ComponentRegistry.h"

namespace bb {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameEntry>("GameEntry").Method("Init", &GameEntry::Init);
    ComponentRegistry::Register<GameEngineLoaderStartup>("GameEngineLoaderStartup");
    ComponentRegistry::Register<Startup>("Startup");
    ComponentRegistry::Register<GameLauncher>("GameLauncher");
}

} // namespace bb
