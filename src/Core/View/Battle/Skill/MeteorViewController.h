#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <map>
#include <memory>

namespace bb {

// The meteor boss's meteors on screen: a trail per meteor (by its id from
// the shared id counter) that follows the meteor, an aim marker on the
// ground where it will land, and an impact with its sound where the trail
// was when it lands. When the shower stops (or the battle is left) every
// trail still shown lands in the same way.
class MeteorViewController {
public:
    static constexpr const char* MeteorResPath = "BOSS_Rockcore_VFX_Skill01_Trail";
    static constexpr const char* MeteorBoomResPath = "BOSS_Rockcore_VFX_Skill01_Hit";
    static constexpr const char* MeteorAimResPath = "RockcoreAim";
    static constexpr const char* kFallSound = "AU_Merlin_Show_Fall";
    static constexpr const char* kImpactSound = "SFX_RockCore_Skill1_2";

    void Init();
    void Release();

    void CreateMeteor(CoreEvent& e);
    void UpdatePos(CoreEvent& e);
    void CreateMeteorAim(CoreEvent& e);
    void RemoveMeteor(CoreEvent& e);
    // The impact at the trail of `id` and the trail's return; the entry is
    // the caller's to remove.
    void RemoveMeteor(int id);
    void StopSkill(CoreEvent& e);

    const std::map<int, engine::Ref<engine::Node>>& MeteorViews() const { return meteorViews; }

    std::weak_ptr<const void> Lifetime() const { return lifetime_.Watch(); }

private:
    void RegisterHandlers(bool add);

    std::map<int, engine::Ref<engine::Node>> meteorViews;
    bb::Lifetime lifetime_;
};

} // namespace bb
