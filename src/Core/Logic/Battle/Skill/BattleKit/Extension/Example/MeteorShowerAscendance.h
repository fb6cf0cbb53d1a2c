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
// within CircleRange of the hero deals BaseHarm + HarmPer x Atk. A shower
// stops itself when its last meteor has landed.
//
// Each cast is a shower of its own: casts that overlap (a rest shorter than
// a shower) each raise, aim and land their own ten meteors.
class MeteorShowerAscendance : public DamageSkill {
public:
    // One cast's meteors, in creation order, and its sequence (null once the
    // shower is over).
    struct Shower {
        std::shared_ptr<SkillSequence> sequence;
        std::vector<Meteor> meteors;
        std::vector<int32_t> removeList; // ids of the meteors that landed in this update
    };

    std::shared_ptr<UnitBase> FindTarget() override { return ClosedTarget(); }
    void EnterSpell() override;
    // Stops the latest cast's shower.
    void Cancel() override;
    void OnDestroy() override;

    void FlyUp(Shower& shower);
    void FlyDown(Shower& shower);
    // One update of a shower's sequence, after its steps: its meteors move.
    void UpdateMove(Shower& shower);
    void CalDownPos(Shower& shower, int32_t index);
    Vector3 RandomDownPos(int32_t index, Vector3 targetPos) const;
    void HandleDamage(int32_t id, Vector3 pos);

    // The meteors of every running shower.
    std::size_t MeteorsInFlight() const;
    std::size_t RunningShowers() const;

    std::shared_ptr<SkillSequence> sequence; // the latest cast's
    std::optional<AgentSkill> skillData;
    float meteorSpeed = 0.5f; // units per update

protected:
    void InternalCast() override;
    void StopAll() override;

private:
    // A shower that is over, else a new one; emptied.
    Shower& IdleShower();
    // The shower stops: its sequence is aborted, and the skill can cast again.
    void EndShower(Shower& shower);

    // Kept between casts (emptied, not replaced), so showers allocate
    // nothing once the first ones have run.
    std::vector<std::unique_ptr<Shower>> showers;
    bool missingRowLogged = false;
};

} // namespace bb
