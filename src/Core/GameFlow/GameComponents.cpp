/*
 * Fills the component registry in one pass: four engine subsystems add their own types first, then
 * four start-up components are added here by name, and two further functions add the battle
 * presentation and view types. The strings are the keys that templates and scene files look types
 * up by, so changing one breaks the data that uses it.
 */
#include "Core/GameFlow/GameComponents.h"

#include "Core/GameFlow/GameEngineLoaderStartup.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/GameFlow/GameLauncher.h"
#include "Core/GameFlow/Startup.h"
#include "Core/View/Battle/BattlePresentationComponents.h"
#include "Core/View/UI/ViewComponentTypes.h"
#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Ui/UiSystem.h"
#include "Engine/World/WorldSystem.h"

namespace bb {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // The engine's own widgets, animators, world components and audio
    // sources, which the view, unit and arena templates use.
    engine::UiSystem::RegisterComponents();
    engine::AnimationSystem::RegisterComponents();
    engine::WorldSystem::RegisterComponents();
    engine::Audio::RegisterComponents();
    // Init is also exposed by name because the start scene binds the asset start-up's completed
    // event to it.
    ComponentRegistry::Register<GameEntry>("GameEntry").Method("Init", &GameEntry::Init);
    ComponentRegistry::Register<GameEngineLoaderStartup>("GameEngineLoaderStartup");
    ComponentRegistry::Register<Startup>("Startup");
    ComponentRegistry::Register<GameLauncher>("GameLauncher");
    RegisterBattlePresentationComponents();
    RegisterViewComponentTypes();
}

} // namespace bb
