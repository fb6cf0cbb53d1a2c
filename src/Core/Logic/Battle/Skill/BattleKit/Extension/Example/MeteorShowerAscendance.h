#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/DamageSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/Meteor.h"
#include "Core/Model/ConfigScripts/AgentSkill.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bb {

// The meteor boss's shower: ten meteors rise from above the boss one after
// another, are aimed (the first at the hero, four around him, one at the
// boss itself, four around the boss) and fall in turn; each that lands
// within CircleRange of the hero deals BaseHarm + HarmPer x Atk. The shower
// stops itself when its last meteor has landed.
class MeteorShowerAscendance : public DamageSkill {
public:
    MeteorShowerAscendance();

    std::shared_ptr<UnitBase> FindTarget() override { return ClosedTarget(); }
    void EnterSpell() override;
    void Cancel() override;
    void OnDestroy() override;

    void FlyUp();
    void FlyDown();
    // One update of the sequence, after its steps: every meteor moves.
    void UpdateMove();
    void CalDownPos(int32_t index);
    Vector3 RandomDownPos(int32_t index, Vector3 targetPos) const;
    void HandleDamage(int32_t id, Vector3 pos);

    std::shared_ptr<SkillSequence> sequence;
    // In creation order. Kept between casts (cleared, not replaced), so a
    // shower allocates nothing once the first has run.
    std::vector<Meteor> meteors;
    std::vector<int32_t> removeList; // ids of the meteors that landed in this update
    std::optional<AgentSkill> skillData;
    float meteorSpeed = 0.5f; // units per update

protected:
    void InternalCast() override;
    void StopAll() override;

private:
    bool missingRowLogged = false;
};

} // namespace bb
