#pragma once

#include "Core/Logic/Battle/BaseAtkComponent.h"
#include "Core/Logic/Battle/Player/DefenceStateTyp.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerFsm.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bb {

class InputDatas;

// The hero. Outside the joystick phase it finds an enemy within its patrol
// range and pursues it by itself; the player gives each swing (the attack
// button) and holds the defence stance. With a sword skill every fifth hit is
// a sword-skill hit that also reaches every enemy around.
class PlayerUnit final : public UnitBase {
public:
    PlayerUnit();

    void OnInit() override;
    void Release() override;
    void Update() override;
    void BeAttacked(int32_t harm, UnitBase* attackFrom) override;
    int32_t CalculateDamage() override { return unitData->Atk; }
    // Hits the first monster of the Enemy group; nothing in the game calls it.
    void Damage() override;
    void Heal(int32_t) override {}
    void OnSetPos() override {}
    // A freezing hit: true when the hero froze; a defending hero blocks it.
    bool OnFrozen() override;

    // A scripted walk (the exit walk, the walk to the joystick start spot);
    // onMoveEnd runs on arrival.
    void MoveTo(Vector3 endPos, std::function<void()> onMoveEnd);
    // The exit walk's arrival: the battle is won.
    void StopMove();
    // Takes a pending defence request into the defence state.
    bool CheckDefence();
    // The hit of a swing.
    void BaseAttackEff();
    void HandleMeleeAttack();
    bool CheckUseSkill() const;
    void CheckResetAttackCount();
    void UpdateAttackChargeProgress();
    // The effect moment of a swing (normal or sword-skill effect).
    void PlayAtkEffect(const std::string& res);
    // Hands one step of joystick input to the hero (the skill-boss phase).
    void InputHandler(const InputDatas& inputCommand, const std::shared_ptr<UnitBase>& skillBossUnit);
    void OnPlayerRemoteAtk() {}
    void ChangeAttackToDefence(bool value) { attackToDefence = value; }
    void ChangeDefenceStateTyp(DefenceStateTyp value) { defenceStateTyp = value; }

    // The last enemy within the patrol range becomes the target (none when
    // there is none); returned.
    std::shared_ptr<UnitBase> SearchTarget();
    // Distance to a unit, and the striking distance against it.
    float DistanceTo(const UnitBase& other) const;
    float StrikingDistance(const UnitBase& other) const;
    PlayerFsm* Fsm() const { return fsm.get(); }

    std::unique_ptr<PlayerFsm> fsm;
    Vector2 moveDirection; // the joystick direction of the current step
    Vector3 moveTargetPos; // where a scripted walk goes
    std::function<void()> arriveTargetPosAction;
    std::unique_ptr<bb::BaseAtkComponent> baseAtkComponent;
    bool attackToDefence = false; // a defence request, taken at the next chance
    DefenceStateTyp defenceStateTyp = DefenceStateTyp::None;
    std::weak_ptr<UnitBase> skillBossUnit; // the skill boss of the joystick phase
    int32_t attackCount = 0;               // hits since the last sword-skill hit
    int32_t clearCount = 0;                // 5: the hit with attackCount 4 is the sword-skill hit

private:
    // Kept between swings so an area hit allocates nothing once warmed up.
    std::vector<std::shared_ptr<UnitBase>> aoeTargets;
};

} // namespace bb
