/*
 * Ties ten component classes to string names in the engine's component registry, so that code
 * working with templates can refer to them by name. It creates no component and keeps no state of
 * its own; the single function is the whole of it.
 */
#include "Core/View/Battle/BattlePresentationComponents.h"

#include "Core/View/Battle/AutoReturnToPool.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/KillCoin/KillCoinItem.h"
#include "Core/View/Battle/LookAtMainCam.h"
#include "Core/View/Battle/Monster/MonsterView.h"
#include "Core/View/Battle/Player/PlayerComponents.h"
#include "Core/View/Battle/Slider/AttackSlider.h"
#include "Core/View/Battle/Slider/SkillSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Core/View/Camera/CameraController.h"
#include "Engine/Assets/ComponentRegistry.h"

namespace bb {

void RegisterBattlePresentationComponents() {
    using engine::ComponentRegistry;
    // Each string is a key of its own, separate from the C++ identifier: renaming a class leaves
    // its key as it was, and changing a key cuts off whatever still asks for the old one.
    ComponentRegistry::Register<HealthSlider>("HealthSlider");
    ComponentRegistry::Register<AttackSlider>("AttackSlider");
    ComponentRegistry::Register<SkillSlider>("SkillSlider");
    ComponentRegistry::Register<SleepSlider>("SleepSlider");
    ComponentRegistry::Register<MonsterView>("MonsterView");
    ComponentRegistry::Register<PlayerComponents>("PlayerComponents");
    ComponentRegistry::Register<KillCoinItem>("KillCoinItem");
    ComponentRegistry::Register<LookAtMainCam>("LookAtMainCam");
    ComponentRegistry::Register<AutoReturnToPool>("AutoReturnToPool");
    ComponentRegistry::Register<CameraController>("CameraController");
}

} // namespace bb
