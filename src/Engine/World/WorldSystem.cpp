/*
 * Connects the world module to the rest of the engine at two points: it enters the module's
 * component types in the component registry, and it clears module-wide state between tests. It
 * holds no state of its own, and both functions are static.
 */
#include "Engine/World/WorldSystem.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/CharacterController.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/LockHeightExtension.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/NavObstacle.h"
#include "Engine/World/NavSurface.h"
#include "Engine/World/Navigation.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/RenderSettings.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSprite.h"

namespace engine {

// The text is the name a template uses for the type, so changing one breaks the templates that use
// it. A new world component needs its own entry here before a template can declare it by name.
void WorldSystem::RegisterComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<LockHeightExtension>("LockHeightExtension");
    ComponentRegistry::Register<TargetGroup>("TargetGroup");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<NavSurface>("NavSurface");
    ComponentRegistry::Register<NavObstacle>("NavObstacle");
    ComponentRegistry::Register<NavAgent>("NavAgent");
    ComponentRegistry::Register<CharacterController>("CharacterController");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<WorldLabel>("WorldLabel");
    ComponentRegistry::Register<WorldSprite>("WorldSprite");
}

// Only delegates to the owners of the state; the component registrations stay in place.
void WorldSystem::ResetForTest() {
    RenderSettings::ResetForTest();
    Navigation::ResetForTest();
}

} // namespace engine
