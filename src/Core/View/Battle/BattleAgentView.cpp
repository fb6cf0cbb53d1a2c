/*
 * Shows one battle unit, monster or player, with a model borrowed from the template pool. Init
 * picks the model by unit type and collects its components; after that, calls and events drive
 * animation, movement, sounds and effects, while Update reports the model's position back to
 * BattleScene each frame. Components are held as refs and looked up at every use, so a missing
 * part makes a step do nothing. What is borrowed must go back under the key it was taken with:
 * short effects carry their key as node name, while the shield, ice block and laser are held here
 * until they are returned. Release gives back the model and what is still held.
 */
#include "Core/View/Battle/BattleAgentView.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Battle/AutoReturnToPool.h"
#include "Core/View/Battle/Monster/MonsterView.h"
#include "Core/View/Battle/Player/PlayerComponents.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "Engine/World/CharacterController.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"

#include <glm/geometric.hpp>
#include <vector>

namespace bb {
namespace {

glm::vec3 ToEngine(Vector3 v) {
    return v.ToEngineVector<glm::vec3>();
}

// The rock's flight, once per rendered frame until it is close to the target
// or its time is up; then it goes back to its pool. It may outlive the battle
// that threw it: it then simply ends its flight.
engine::Task FlyRock(engine::Ref<engine::Node> rock, glm::vec3 target, double endTime) {
    while (true) {
        // The rock can be destroyed while the task waits for the next frame, so the ref is looked
        // up again on every pass and no node pointer is kept across the wait.
        engine::Node* node = rock.Get();
        if (node == nullptr) {
            co_return;
        }
        // A long frame can carry the rock past the target without it ever being within 0.1, so the
        // deadline is what guarantees an end to the flight.
        if (glm::distance(node->Position(), target) < 0.1f || engine::Time::TimeSinceStart() >= endTime) {
            break;
        }
        const glm::vec3 offset = target - node->Position();
        if (glm::length(offset) > 0.00001f) {
            node->SetPosition(node->Position() +
                              glm::normalize(offset) * BattleAgentView::kRockSpeed * engine::Time::DeltaTime());
        }
        node->LookAt(target);
        co_await engine::NextFrame();
    }
    if (engine::Node* node = rock.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(BattleAgentView::kRock, node);
    }
}

// Clearing the ref makes a second call harmless. The key must be the one the effect was taken
// with, since it names the pool.
void ReturnEffect(const char* key, engine::Ref<engine::Node>& held) {
    if (engine::Node* node = held.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(key, node);
    }
    held = nullptr;
}

// May be null, so callers test it before counting.
BehavioralData* Behaviour() {
    return FirebaseManager::Instance().BehavioralData.get();
}

} // namespace

// The record must not be null; it is shared, so it lives as long as this view holds it. The parent
// matters for the player only. The effect speed ratio is worked out from the record as it stands
// now: an attack speed of 150 on a base of 100 gives 1.5, and PlayAttackEffect runs swing effects
// at that pace.
bool BattleAgentView::Init(const std::shared_ptr<const UnitData>& record, engine::Node* parent) {
    const UnitData& data = *record;
    unitData = record;
    id = data.Id;
    unitType = data.UnitType;
    // A record without a base speed (no table row allows one) plays effects
    // at their own speed.
    atkEffectSpeedRatio =
        data.BaseAtkSpeed > 0 ? static_cast<float>(data.AtkSpeed) / static_cast<float>(data.BaseAtkSpeed) : 1.0f;
    // A view used again starts with a fresh slider view, free of the last unit's state.
    agentSliderView = AgentSliderView();
    switch (unitType) {
    case UnitType::Boss:
        InitMonster(data, record, true);
        break;
    case UnitType::Enemy:
        InitMonster(data, record, false);
        break;
    case UnitType::Player:
        InitPlayer(data, record, parent);
        break;
    default:
        break;
    }
    return true;
}

// The key is built from the kind and the config id, for example "BossUnit_501". It is kept in
// resPath because Release must return the model under the same key.
void BattleAgentView::InitMonster(const UnitData& data, const std::shared_ptr<const UnitData>& record, bool boss) {
    resPath = (boss ? "BossUnit_" : "BattleUnit_") + std::to_string(data.ConfigId);
    engine::Node* obj = TemplatePoolMgr::Instance().GetObject(resPath);
    agentObj = obj;
    transform = obj;
    if (obj != nullptr) {
        obj->SetPosition(ToEngine(data.Pos));
        MonsterView* parts = obj->GetComponent<MonsterView>();
        monsterView = parts;
        if (parts != nullptr) {
            agent = parts->agent();
            if (engine::NavAgent* a = agent.Get()) {
                // Release switches the agent off before the model goes to the pool, so a recycled
                // model arrives with it disabled.
                a->SetEnabled(true);
            }
            agentAnimator = parts->animator();
            atkEffectTransform = parts->atkEffectTransform();
            // A boss alone is given a place for an attack slider.
            agentSliderView.InitSlider(parts->healthTrans(), record, boss ? parts->attackTrans() : nullptr);
            // Ids from 501 up get the tips node; for other monsters the ref is not set here and
            // the tips calls find nothing to show.
            if (boss && data.ConfigId > 500) {
                atkTips = parts->atkTips();
            }
        }
    }
    // This comes after the wiring, so that a move ordered in answer finds the agent and animator
    // in place. It runs even when the pool gave no model.
    if (BattleScene* scene = BattleScene::Instance()) {
        scene->CheckMonsterMove(unitType, id);
    }
}

void BattleAgentView::InitPlayer(const UnitData& data, const std::shared_ptr<const UnitData>& record,
                                 engine::Node* parent) {
    resPath = kCrusader;
    engine::Node* obj = TemplatePoolMgr::Instance().GetObject(resPath);
    agentObj = obj;
    transform = obj;
    if (obj == nullptr) {
        return;
    }
    playerController = obj->GetComponent<engine::CharacterController>();
    agent = obj->GetComponent<engine::NavAgent>();
    PlayerComponents* parts = obj->GetComponent<PlayerComponents>();
    agentAnimator = parts != nullptr ? parts->animator() : nullptr;
    // The parent is set before the position and rotation, so changing it cannot disturb them
    // afterwards.
    if (parent != nullptr) {
        obj->SetParent(parent);
    }
    obj->SetPosition(ToEngine(data.Pos));
    obj->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A recycled model must not walk on with the joystick of its last battle.
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetMoveDirection(glm::vec2(0.0f));
    }
    agentSliderView.InitSlider(parts != nullptr ? parts->HealthTransform() : nullptr, record);
    atkEffectTransform = parts != nullptr ? parts->AtkEffectTransform() : nullptr;
    CameraMgr& cameras = CameraMgr::Instance();
    // Release undoes both camera links: it removes the model from the group and makes the boss
    // camera let go of it.
    if (engine::TargetGroup* group = cameras.TargetGroup()) {
        group->AddMember(obj, 2.0f, 0.0f);
    }
    if (engine::VirtualCamera* boss = cameras.BossVCamera()) {
        boss->SetFollow(obj);
    }
}

void BattleAgentView::Update() {
    RefreshPos();
    agentSliderView.Update();
    // Fades the screen's blood image after a hit. BeAttacked sets 5, this takes off 3 per second
    // and sends a tenth of the rest: 5 becomes 4.7 after 0.1 s and 0.47 is sent. It stops after
    // about two seconds, once the value has reached -1, so the last value sent is at or slightly
    // below -0.1.
    if (bloodyAlpha > -1.0f) {
        bloodyAlpha -= 3.0f * engine::Time::DeltaTime();
        EventMgr::Instance().Dispatch(EEventType::SetBloodyImgAlpha, bloodyAlpha * 0.1f);
    }
}

// Position flows from the engine to the game logic here: the agent or controller moves the node,
// and the scene is told where it ended up.
void BattleAgentView::RefreshPos() {
    engine::Node* obj = agentObj.Get();
    BattleScene* scene = BattleScene::Instance();
    if (obj != nullptr && scene != nullptr) {
        scene->RefreshPos(unitType, id, Vector3::FromEngineVector(obj->Position()));
    }
}

// Order matters: whatever sits on the model is stopped, hidden or detached before the model itself
// is returned. The camera steps come later and still work, because transform keeps pointing at the
// model after it is back in the pool.
void BattleAgentView::Release() {
    EventMgr::Instance().Dispatch(EEventType::SetBloodyImgAlpha, int32_t{0});
    if (engine::NavAgent* a = agent.Get()) {
        a->SetEnabled(false);
    }
    // The model goes back to its pool as it is: what this view left on it
    // would show up on the next unit that takes it.
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetMoveDirection(glm::vec2(0.0f));
    }
    ReturnEffect(kShield, defenceEffect);
    // The tips node comes from the model's own parts, so left active it would still be showing
    // when the next boss takes this model.
    StopAttackTips();
    agentSliderView.ReleaseSlider(unitType);
    ReturnAnchoredEffects();
    if (engine::Node* obj = agentObj.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(resPath, obj);
    }
    if (E_Frozen) {
        UnUnitFreeze();
    }
    StopLaser();
    if (engine::TargetGroup* group = CameraMgr::Instance().TargetGroup()) {
        group->RemoveMember(transform.Get());
    }
    HoldBossCameraIfFollowed();
    playerController = nullptr;
}

// Swing and sword-skill effects under the effect anchor would go into the
// pool with the model, stop counting down there and replay in whichever unit
// takes the model next; they go back to their own pools first.
void BattleAgentView::ReturnAnchoredEffects() {
    engine::Node* anchor = atkEffectTransform.Get();
    if (anchor == nullptr) {
        return;
    }
    // The effects are collected first because returning one may take it from the anchor, which
    // would shift the child indices under a running loop and skip some.
    std::vector<AutoReturnToPool*> effects;
    for (std::size_t i = 0; i < anchor->ChildCount(); ++i) {
        if (auto* effect = anchor->Child(i)->GetComponent<AutoReturnToPool>()) {
            effects.push_back(effect);
        }
    }
    for (AutoReturnToPool* effect : effects) {
        effect->ReturnNow();
    }
}

// Once the hero's model has gone back to its pool, following it would swing
// the boss camera to the pool's place: the camera holds its last pose over
// the defeat instead.
void BattleAgentView::HoldBossCameraIfFollowed() {
    engine::VirtualCamera* camera = CameraMgr::Instance().BossVCamera();
    // Only the unit being followed lets go of the camera, so a monster's release leaves it on the
    // hero. The null test matters when the model is gone: without it, a camera following nothing
    // would count as a match.
    if (camera != nullptr && camera->Follow() != nullptr && camera->Follow() == transform.Get()) {
        camera->SetFollow(nullptr);
        camera->SetLookAt(nullptr);
    }
}

// The speed is set back to 1 because PlayAttack leaves its own speed on the animator. The clip
// starts from its beginning, even if it is already running.
void BattleAgentView::PlayAnim(const std::string& name) {
    if (engine::Animator* animator = agentAnimator.Get()) {
        animator->SetSpeed(1.0f);
        animator->Play(name, 0, 0.0f);
    }
}

void BattleAgentView::MoveTo(Vector3 targetPos) {
    if (engine::NavAgent* a = agent.Get()) {
        // StopMove leaves the agent stopped, and a new destination alone is not relied on to set
        // it going again.
        a->SetStopped(false);
        a->SetDestination(ToEngine(targetPos));
    }
}

void BattleAgentView::PlayMove(Vector3 targetPos) {
    MoveTo(targetPos);
    PlayAnim("Run");
}

void BattleAgentView::StopMove() {
    if (engine::NavAgent* a = agent.Get()) {
        a->SetStopped(true);
    }
}

// Corrects the course of a unit on the move. A stopped one is left alone, so following a moving
// target never wakes a unit that was told to stand.
void BattleAgentView::UpdateTargetPos(Vector3 targetPos) {
    engine::NavAgent* a = agent.Get();
    if (a != nullptr && !a->IsStopped()) {
        a->SetDestination(ToEngine(targetPos));
    }
}

void BattleAgentView::UnitChangeMoveSpeed(float speed) {
    if (engine::NavAgent* a = agent.Get()) {
        a->SetSpeed(speed);
    }
}

// The animation speed stays on the animator until PlayAnim sets it back. The attack is counted for
// the player only, and only if the counters exist.
void BattleAgentView::PlayAttack(float animSpeed) {
    if (engine::Animator* animator = agentAnimator.Get()) {
        animator->SetSpeed(animSpeed);
        animator->Play("Attack", 0, 0.0f);
    }
    agentSliderView.ShowAttackSlider();
    if (unitType == UnitType::Player) {
        if (BehavioralData* counters = Behaviour()) {
            counters->AtkCount += 1;
        }
    }
}

void BattleAgentView::PlayDefence(float /*animSpeed*/) {
    PlayAnim("Defence");
    if (unitType == UnitType::Player) {
        // A shield still standing from an earlier stance goes first, so
        // none is left behind in the arena.
        ReturnEffect(kShield, defenceEffect);
        // The shield is placed half a unit above the hero's position and is not attached to him.
        // Holding it lets ExitDefence or Release find it again.
        defenceEffect = PlaceEffect(kShield, ObjPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    }
}

void BattleAgentView::ExitDefence() {
    ReturnEffect(kShield, defenceEffect);
}

void BattleAgentView::BeAttacked(int damageNum) {
    PlaceEffect(kBlood, ObjPosition());
    agentSliderView.HealthDamage(unitType, damageNum, agentObj.Get());
    if (unitType == UnitType::Player) {
        AudioMgr::Instance().PlaySound(kHeroHitSound, false, 1.0f, 1.0f);
        EventMgr::Instance().Dispatch(EEventType::SetBloodyImgAlpha, 0.5f);
        // Ten times the 0.5 just sent, since Update sends a tenth of this value; the fade
        // therefore starts without a jump. A new hit during a fade starts it over.
        bloodyAlpha = 5.0f;
    }
}

// The local transform is reset because the pooled copy may still carry the one from its last use.
// It is set after attaching, so the effect sits exactly on the anchor.
void BattleAgentView::PlayAttackEffect(const std::string& res) {
    if (res.empty()) {
        return;
    }
    if (engine::Node* effect = AnchorEffect(res, atkEffectSpeedRatio)) {
        effect->SetLocalPosition(glm::vec3(0.0f));
        effect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        effect->SetLocalScale(glm::vec3(1.0f));
    }
}

// Pool key, local position, rotation in Euler angles and uniform scale for each skill. Ids other
// than 2 to 6 fall to the default entry.
BattleAgentView::SkillEffect BattleAgentView::SkillEffectFor(int32_t curSkillId) {
    switch (curSkillId) {
    case 2:
        return {"ForceMage_Skill", {-7.0f, 10.6f, 9.2f}, {161.0f, 38.3f, -18.7f}, 14.3f};
    case 3:
        return {"DemonSkill", {-11.1f, 0.5f, 0.6f}, {63.0f, 84.6f, 43.1f}, 3.0f};
    case 4:
        return {"OrcHunter_HuntingRaid", {-13.1f, -5.1f, -1.1f}, {161.0f, 38.3f, -18.7f}, 3.0f};
    case 5:
        return {"Berserker_Skill", {-26.0f, -11.2f, -11.1f}, {162.0f, 38.0f, -19.0f}, 12.0f};
    case 6:
        return {"Beowulf_ActiveSkill", {-32.3f, -3.0f, -14.4f}, {63.6f, 84.6f, 0.0f}, 1.0f};
    default:
        return {"FanLady_Skill", {-7.0f, -3.0f, 6.0f}, {161.0f, 38.3f, -18.7f}, 5.0f};
    }
}

// The 0.45 multiplies the template's own speed, so the effect runs at less than half its pace
// whatever the hero's attack speed.
void BattleAgentView::PlayerSkillEffect() {
    const SkillEffect effect = SkillEffectFor(SwordGrowthManager::Instance().curSkillId);
    PlayerSkillEffectLv(effect.key, 0.45f, effect.position, engine::Node::EulerToRotation(effect.rotation),
                        glm::vec3(effect.scale));
}

void BattleAgentView::PlayerSkillEffectLv(const std::string& skillName, float simulationSpeed, glm::vec3 pos,
                                          glm::quat rot, glm::vec3 scale) {
    if (engine::Node* effect = AnchorEffect(skillName, simulationSpeed)) {
        effect->SetLocalPosition(pos);
        effect->SetLocalRotation(rot);
        effect->SetLocalScale(scale);
    }
}

void BattleAgentView::PlayBlockAtkEffect() {
    PlaceEffect(kBlockHit, ObjPosition());
    if (unitType == UnitType::Player) {
        if (BehavioralData* counters = Behaviour()) {
            counters->DefSucCount += 1;
        }
    }
}

// The health slider goes now, while the model stays for the death animation. Release calls
// ReleaseSlider again, so that call must bear being repeated.
void BattleAgentView::PlayDid() {
    PlayAnim("Die");
    if (engine::Node* effect = PlaceEffect(kDeath, ObjPosition())) {
        // Bosses and other units share this pooled effect, so the scale is written on every use;
        // otherwise a copy would keep the size of the last death.
        effect->SetLocalScale(glm::vec3(unitType == UnitType::Boss ? 0.2f : 0.12f));
    }
    if (unitType != UnitType::Player) {
        AudioMgr::Instance().PlaySound(kDeathSound, false, 1.0f, 1.0f);
    }
    agentSliderView.ReleaseSlider(unitType);
}

void BattleAgentView::SetRotateEuler(Vector3 rotateEuler) {
    if (engine::Node* obj = agentObj.Get()) {
        obj->SetRotation(engine::Node::EulerToRotation(ToEngine(rotateEuler)));
    }
}

// The caller gives the position, so this works without a model.
void BattleAgentView::UnitBehead(Vector3 pos) {
    PlaceEffect(kBehead, ToEngine(pos));
}

void BattleAgentView::UnitFreeze() {
    PlayIdle();
    engine::Node* obj = agentObj.Get();
    if (obj == nullptr) {
        return;
    }
    // One ice block at a time: an earlier one still held goes back first.
    if (E_Frozen) {
        UnUnitFreeze();
    }
    if (engine::Node* effect = PlaceEffect(kFrozen, obj->Position())) {
        effect->SetLocalScale(obj->LocalScale());
        // The ice block is held through its ClipPlayer, not its node, so the template has to carry
        // one: thawing and vibration both find the block through it.
        E_Frozen = effect->GetComponent<engine::ClipPlayer>();
    }
}

// Clearing the ref ends the frozen state, so a second thaw or a late vibration does nothing.
void BattleAgentView::UnUnitFreeze() {
    if (engine::ClipPlayer* clip = E_Frozen.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(kFrozen, &clip->GetNode());
    }
    E_Frozen = nullptr;
}

void BattleAgentView::UnitFreezeVibration() {
    if (engine::ClipPlayer* clip = E_Frozen.Get()) {
        clip->Play("FrozenVibration");
    }
}

// Null when there is no MonsterView; callers then shoot from the unit's own position.
engine::Node* BattleAgentView::FireTrans() const {
    const MonsterView* parts = monsterView.Get();
    return parts != nullptr ? parts->fireTrans() : nullptr;
}

// The aim is fixed when the rock is thrown, so a target that moves away is not followed. The rock
// is twice the thrower's scale and is placed before its flight time is worked out, since that
// depends on where it starts.
void BattleAgentView::ProjectileRock(Vector3 pos) {
    engine::Node* thrower = agentObj.Get();
    if (thrower == nullptr) {
        return;
    }
    engine::Node* rock = TemplatePoolMgr::Instance().GetObject(kRock);
    if (rock == nullptr) {
        return;
    }
    rock->SetName(kRock);
    rock->SetLocalScale(2.0f * thrower->LocalScale());
    engine::Node* fire = FireTrans();
    rock->SetPosition(fire != nullptr ? fire->Position() : thrower->Position());
    const glm::vec3 target = ToEngine(pos);
    // The time is distance over speed: at a speed of 10, a throw over 30 units would end 3 seconds
    // from now at the latest.
    const double endTime =
        engine::Time::TimeSinceStart() + static_cast<double>(glm::distance(rock->Position(), target) / kRockSpeed);
    // Detached, the flight runs on without this view; it uses only the ref, target and time passed
    // to it.
    FlyRock(engine::Ref<engine::Node>(rock), target, endTime).Detach();
}

// The beam is borrowed on the first shot and used again until StopLaser returns it, so repeated
// calls move one beam. The sound plays on every call, even if no beam could be had.
void BattleAgentView::ShootLaser(Vector3 targetPos) {
    if (!Laser) {
        if (engine::Node* beam = TemplatePoolMgr::Instance().GetObject(kLaser)) {
            beam->SetName(kLaser);
            Laser = beam->GetComponent<engine::LineRenderer>();
        }
    }
    if (engine::LineRenderer* line = Laser.Get()) {
        engine::Node& beam = line->GetNode();
        beam.SetPosition(ToEngine(targetPos));
        engine::Node* fire = FireTrans();
        const glm::vec3 from = fire != nullptr ? fire->Position() : ObjPosition();
        // The beam's node sits at the target, so point 1 is the way back to the muzzle: target
        // (10, 0, 0) and muzzle (2, 1, 0) give (-8, 1, 0). The node must be moved first, as its
        // position is used here.
        line->SetPosition(1, from - beam.Position());
    }
    AudioMgr::Instance().PlaySound(kLaserSound, false, 1.0f, 1.0f);
}

void BattleAgentView::StopLaser() {
    if (engine::LineRenderer* line = Laser.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(kLaser, &line->GetNode());
    }
    Laser = nullptr;
}

// Shown only while the guide has not been recorded as seen, and only on a unit that has a tips
// node.
void BattleAgentView::PlayAttackTips() {
    if (engine::Node* tips = atkTips.Get()) {
        if (!UserDataController::CheckAttackBossGuideIsShowed()) {
            Utils::SetActive(tips, true);
        }
    }
}

void BattleAgentView::StopAttackTips() {
    Utils::SetActive(atkTips.Get(), false);
}

// A tenth of the distance: 25 units give 2.5.
float BattleAgentView::ShootToPosition(Vector3 pos) const {
    return glm::distance(ObjPosition(), ToEngine(pos)) / 10.0f;
}

// The controller and the agent can both move the model, so one is switched off before the other
// takes over. The agent is enabled before it gets orders. An event without a Vector3 sets no new
// destination.
void BattleAgentView::PlayerBeginPursue(CoreEvent& e) {
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetEnabled(false);
    }
    if (engine::NavAgent* a = agent.Get()) {
        a->SetEnabled(true);
        a->SetStopped(false);
        if (const Vector3* target = e.object1.Get<Vector3>()) {
            a->SetDestination(ToEngine(*target));
        }
    }
    PlayMove();
}

// The reverse handover: the agent is stopped while still enabled, then switched off, and the
// controller takes the model back.
void BattleAgentView::PlayerEndPursue(CoreEvent& /*e*/) {
    if (engine::NavAgent* a = agent.Get()) {
        a->SetStopped(true);
        a->SetEnabled(false);
    }
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetEnabled(true);
    }
}

void BattleAgentView::PlayerBeginControlMove(CoreEvent& /*e*/) {
    if (engine::NavAgent* a = agent.Get()) {
        // The agent may be off already, after a pursuit for instance, and only an enabled one is
        // told to stop.
        if (a->Enabled()) {
            a->SetStopped(true);
        }
        a->SetEnabled(false);
    }
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetEnabled(true);
    }
}

void BattleAgentView::PlayerControlMoving(CoreEvent& e) {
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetMoveDirection(glm::vec2(e.float1, e.float2));
    }
}

// Both movers end up enabled but idle: the agent is stopped and the controller's direction is
// zero. Without that zero the hero would keep walking in the last direction given.
void BattleAgentView::PlayerEndControlMove(CoreEvent& /*e*/) {
    if (engine::NavAgent* a = agent.Get()) {
        a->SetEnabled(true);
        a->SetStopped(true);
    }
    if (engine::CharacterController* controller = playerController.Get()) {
        controller->SetEnabled(true);
        controller->SetMoveDirection(glm::vec2(0.0f));
    }
}

void BattleAgentView::PlayerMove(CoreEvent& e) {
    if (engine::CharacterController* controller = playerController.Get()) {
        // An event carrying something other than a Vector2 leaves the current direction as it is.
        if (const Vector2* direction = e.object1.Get<Vector2>()) {
            controller->SetMoveDirection(direction->ToEngineVector<glm::vec2>());
        }
    }
}

// The node is named after its key because AutoReturnToPool looks for the pool by that name.
// Callers that need the effect back early must keep the result, which is null when the pool gives
// nothing.
engine::Node* BattleAgentView::PlaceEffect(const std::string& key, glm::vec3 position) {
    engine::Node* effect = TemplatePoolMgr::Instance().GetObject(key);
    if (effect != nullptr) {
        effect->SetName(key);
        effect->SetPosition(position);
    }
    return effect;
}

// The caller sets the local transform afterwards, once the effect is on the anchor. The factor
// applies to the template speed: template 2 with factor 1.5 gives 3 on every use, not 4.5 on the
// second.
engine::Node* BattleAgentView::AnchorEffect(const std::string& key, float speedFactor) {
    engine::Node* effect = TemplatePoolMgr::Instance().GetObject(key);
    engine::Node* anchor = atkEffectTransform.Get();
    if (effect == nullptr) {
        return nullptr;
    }
    effect->SetName(key);
    if (anchor == nullptr) {
        // Nowhere to show it: left out, it would burst where the pool put it.
        TemplatePoolMgr::Instance().ReturnObject(key, effect);
        return nullptr;
    }
    // From the template's own speed, so that a reused copy does not speed up
    // or slow down with every use. An effect may keep its emitters on inner
    // nodes; they all run at the unit's pace.
    effect->ForEachInSubtree([speedFactor](engine::Node& node) {
        for (engine::ParticleSystem* particles : node.GetComponents<engine::ParticleSystem>()) {
            particles->SetSimulationSpeed(particles->TemplateSimulationSpeed() * speedFactor);
        }
    });
    effect->SetParent(anchor, false);
    return effect;
}

// Without a model this is the origin, so effects and distances are then measured from there.
glm::vec3 BattleAgentView::ObjPosition() const {
    const engine::Node* obj = agentObj.Get();
    return obj != nullptr ? obj->Position() : glm::vec3(0.0f);
}

// Like the getters below, this may return null once the component is gone, so callers should ask
// again rather than keep the pointer.
engine::NavAgent* BattleAgentView::Agent() const {
    return agent.Get();
}

engine::CharacterController* BattleAgentView::PlayerController() const {
    return playerController.Get();
}

engine::Animator* BattleAgentView::AgentAnimator() const {
    return agentAnimator.Get();
}

engine::ClipPlayer* BattleAgentView::FrozenEffect() const {
    return E_Frozen.Get();
}

engine::LineRenderer* BattleAgentView::LaserBeam() const {
    return Laser.Get();
}

} // namespace bb
