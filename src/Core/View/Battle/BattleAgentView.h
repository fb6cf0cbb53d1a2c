#pragma once

#include "Core/Model/UnitData/UnitType.h"
#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/View/Battle/Slider/AgentSliderView.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace engine {
class Animator;
class CharacterController;
class ClipPlayer;
class LineRenderer;
class NavAgent;
} // namespace engine

namespace bb {

class MonsterView;
struct UnitData;

// One battle unit on screen: its model (a pooled copy of the unit's
// template), animator, navigation agent (the hero also has its character
// controller), bars and effects. The unit view manager hands it the battle's
// events; every rendered frame it writes its model's position back into the
// unit's logic position, since the scene moves the units.
class BattleAgentView {
public:
    static constexpr const char* kCrusader = "Crusader";
    static constexpr const char* kShield = "51_Shield_VFX";
    static constexpr const char* kBlood = "Blood_Arterial_Small_BluePurpleGlow";
    static constexpr const char* kBlockHit = "BlockAtkSuc";
    static constexpr const char* kDeath = "E_BlueUnitDie";
    static constexpr const char* kBehead = "E_TemplarSwordSkill";
    static constexpr const char* kFrozen = "E_Frozen";
    static constexpr const char* kRock = "Rock_Attack";
    static constexpr const char* kLaser = "plasma_beam_blue";
    static constexpr const char* kHeroHitSound = "fireball_explode";
    static constexpr const char* kDeathSound = "engulfing_dragon_attack";
    static constexpr const char* kLaserSound = "SFX_Tesla_Skill1_Electricity_1";
    static constexpr float kRockSpeed = 10.0f;

    // Always true; `parent` is the unit view root (the hero's model goes there).
    bool Init(const std::shared_ptr<const UnitData>& unitData, engine::Node* parent);
    void Update();
    void RefreshPos();
    void Release();

    void PlayAnim(const std::string& name);
    void PlayIdle() { PlayAnim("Idle"); }
    void PlayMove() { PlayAnim("Run"); }
    void MoveTo(Vector3 targetPos);
    void PlayMove(Vector3 targetPos);
    void StopMove();
    void UpdateTargetPos(Vector3 targetPos);
    void SetMoveTarget(Vector3 targetPos) { MoveTo(targetPos); }
    void UnitChangeMoveSpeed(float speed);

    void PlayAttack(float animSpeed);
    void PlayDefence(float animSpeed);
    void ExitDefence();
    void BeAttacked(int damageNum);
    void Heal(int /*value*/) {}
    void PlayAttackEffect(const std::string& res);
    void PlayerSkillEffect();
    void PlayerSkillEffectLv(const std::string& skillName, float simulationSpeed, glm::vec3 pos, glm::quat rot,
                             glm::vec3 scale);
    void PlayBlockAtkEffect();
    void PlayDid();
    void SetRotateEuler(Vector3 rotateEuler);
    void UnitBehead(Vector3 pos);
    void UnitFreeze();
    void UnUnitFreeze();
    void UnitFreezeVibration();
    void ProjectileRock(Vector3 pos);
    void ShootLaser(Vector3 targetPos);
    void StopLaser();
    void PlayAttackTips();
    void StopAttackTips();
    // Returns the 3-D distance from the unit to the point over 10.
    float ShootToPosition(Vector3 pos) const;

    void OnAttackProgress(int progress) { agentSliderView.ChangeAttackValue(progress); }
    void OnSkillProgress(int progress) { agentSliderView.ChangeSkillValue(progress); }
    void OnSleepProgress(int progress) { agentSliderView.ChangeSleepValue(progress); }

    // The hero's movement passes between its navigation agent (pursuit,
    // scripted walks) and its character controller (the joystick).
    void PlayerBeginPursue(CoreEvent& e);
    void PlayerEndPursue(CoreEvent& e);
    void PlayerBeginControlMove(CoreEvent& e);
    void PlayerControlMoving(CoreEvent& e);
    void PlayerEndControlMove(CoreEvent& e);
    void PlayerMove(CoreEvent& e);

    bb::UnitType UnitType() const { return unitType; }
    int64_t Id() const { return id; }
    engine::Node* AgentObj() const { return agentObj.Get(); }
    engine::Node* AgentTransform() const { return transform.Get(); }
    engine::NavAgent* Agent() const;
    engine::CharacterController* PlayerController() const;
    engine::Animator* AgentAnimator() const;
    engine::Node* DefenceEffect() const { return defenceEffect.Get(); }
    engine::ClipPlayer* FrozenEffect() const;
    engine::LineRenderer* LaserBeam() const;
    engine::Node* AtkTips() const { return atkTips.Get(); }
    const std::string& ResPath() const { return resPath; }
    float AtkEffectSpeedRatio() const { return atkEffectSpeedRatio; }
    float BloodyAlpha() const { return bloodyAlpha; }
    AgentSliderView& SliderView() { return agentSliderView; }

    // The sword skill's effect for a skill id, with its place under the
    // effect anchor.
    struct SkillEffect {
        const char* key;
        glm::vec3 position;
        glm::vec3 rotation; // Euler degrees
        float scale;
    };
    static SkillEffect SkillEffectFor(int32_t curSkillId);

private:
    void InitMonster(const UnitData& data, const std::shared_ptr<const UnitData>& record, bool boss);
    void InitPlayer(const UnitData& data, const std::shared_ptr<const UnitData>& record, engine::Node* parent);
    // A pooled effect copy named after its key at a world position; null
    // without a template.
    static engine::Node* PlaceEffect(const std::string& key, glm::vec3 position);
    // A pooled effect copy under the attack-effect anchor, its particles at
    // the template's speed times `speedFactor`; nothing without an anchor.
    engine::Node* AnchorEffect(const std::string& key, float speedFactor);
    void ReturnAnchoredEffects();
    void HoldBossCameraIfFollowed();
    engine::Node* FireTrans() const;
    glm::vec3 ObjPosition() const;

    bb::UnitType unitType{};
    int64_t id = 0;
    std::shared_ptr<const UnitData> unitData;
    engine::Ref<engine::Animator> agentAnimator;
    engine::Ref<engine::Node> agentObj;
    engine::Ref<engine::Node> defenceEffect;
    engine::Ref<engine::Node> atkTips;
    engine::Ref<engine::Node> transform;
    engine::Ref<engine::Node> atkEffectTransform;
    AgentSliderView agentSliderView;
    std::string resPath;
    float atkEffectSpeedRatio = 1.0f;
    float bloodyAlpha = -1.0f;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::CharacterController> playerController;
    engine::Ref<MonsterView> monsterView;
    engine::Ref<engine::ClipPlayer> E_Frozen;
    engine::Ref<engine::LineRenderer> Laser;
};

} // namespace bb
