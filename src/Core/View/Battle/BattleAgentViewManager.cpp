/*
 * Turns battle events into calls on the views of single units and steers the camera's look-at
 * point and locked height. Init creates the shared nodes and binds the handlers, Update then runs
 * the views and the camera, and Release undoes the bindings and gives up what was created.
 * AddAgentView and RemoveAgentView fill and empty the map of views, which owns them. Many handlers
 * find their view by the unit id in the event's long1, while the hero's pursuit and joystick
 * events use the stored hero id. A call for a unit that has no view is dropped.
 */
#include "Core/View/Battle/BattleAgentViewManager.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerFsm.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Load/ResMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Battle/BattleAgentView.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/LockHeightExtension.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"

#include <stdexcept>
#include <string>

namespace bb {
namespace {

// Reads the vector an event carries in object1. An event without one gives a default Vector3
// rather than a failure, so callers can't tell the two apart.
Vector3 PositionOf(const CoreEvent& e) {
    const Vector3* pos = e.object1.Get<Vector3>();
    return pos != nullptr ? *pos : Vector3();
}

} // namespace

// Both are defined here, where BattleAgentView is a complete type, because destroying the map's
// unique_ptrs needs its full definition.
BattleAgentViewManager::BattleAgentViewManager() = default;
BattleAgentViewManager::~BattleAgentViewManager() = default;

void BattleAgentViewManager::Init() {
    // Without the hero's model nothing moves the hero and the battle could
    // never end: a bundle that lacks it fails the loading instead.
    if (ResMgr::Instance().Load<engine::Template>(BattleAgentView::kCrusader) == nullptr) {
        // Thrown before any node is created or handler bound, so a failed Init leaves no scene
        // objects or registrations of its own to undo.
        throw std::runtime_error(std::string("the hero's model template \"") + BattleAgentView::kCrusader +
                                 "\" is missing");
    }
    CameraMgr& cameras = CameraMgr::Instance();
    if (engine::CameraBrain* brain = cameras.CameraBrain()) {
        brain->SetEnabled(true);
    }
    // One node serves both the target group and the boss camera, so moving it in RefreshCamLookAt
    // steers both. It isn't under agentRoot, which is why Release destroys it separately.
    engine::Node* lookAt = engine::Node::Create("lookAtTrans");
    camLookAtTrans = lookAt;
    if (engine::TargetGroup* group = cameras.TargetGroup()) {
        group->AddMember(lookAt, 1.0f, 0.0f);
    }
    if (engine::VirtualCamera* boss = cameras.BossVCamera()) {
        boss->SetLookAt(lookAt);
    }
    GameEntry* entry = GameEntry::Instance();
    engine::Node* root = engine::Node::Create("agentRoot", entry != nullptr ? &entry->GetNode() : nullptr);
    root->SetLocalPosition(glm::vec3(0.0f));
    agentRoot = root;
    parent = root;
    agentViews.clear();
    // Bound last, because AddAgentView passes parent on to each new view and the map must already
    // be cleared by then.
    RegisterHandlers(true);
}

// The method is a template argument, so Register and Unregister are given the same compile-time
// identity and each binding can be taken back exactly.
template <auto Method>
void BattleAgentViewManager::Bind(bool add, EEventType type) {
    if (add) {
        EventMgr::Instance().Register<Method>(type, this);
    } else {
        EventMgr::Instance().Unregister<Method>(type, this);
    }
}

// The single list serves both directions: Init passes true and Release passes false. A new event
// needs just one line here, and it is then unbound along with the rest.
void BattleAgentViewManager::RegisterHandlers(bool add) {
    using M = BattleAgentViewManager;
    Bind<&M::BeforeAttacked>(add, EEventType::BeforeAttacked);
    Bind<&M::UnitAttacked>(add, EEventType::UnitAttacked);
    Bind<&M::UnitAttackProgress>(add, EEventType::UnitAttackProgress);
    Bind<&M::UnitSkillProgress>(add, EEventType::UnitSkillProgress);
    Bind<&M::UnitSleepProgress>(add, EEventType::UnitSleepProgress);
    Bind<&M::UnitHeal>(add, EEventType::UnitHeal);
    Bind<&M::UnitWalk>(add, EEventType::UnitWalk);
    Bind<&M::UnitRun>(add, EEventType::UnitRun);
    Bind<&M::UnitStopMove>(add, EEventType::UnitStopMove);
    Bind<&M::UnitUpdateMoveTarget>(add, EEventType::UnitUpdateMoveTarget);
    Bind<&M::UnitAttack>(add, EEventType::UnitAttack);
    Bind<&M::PlayAtkEffect>(add, EEventType::PlayAtkEffect);
    Bind<&M::PlayerSkillAttackEffect>(add, EEventType::PlayerSkillAttackEffect);
    Bind<&M::UnitDefence>(add, EEventType::UnitDefence);
    Bind<&M::ExitDefence>(add, EEventType::ExitDefence);
    Bind<&M::UnitBlockAttack>(add, EEventType::UnitBlockAttack);
    Bind<&M::UnitDie>(add, EEventType::UnitDie);
    Bind<&M::UnitIdle>(add, EEventType::UnitIdle);
    Bind<&M::AddAgentView>(add, EEventType::AddAgentView);
    Bind<&M::RemoveAgentView>(add, EEventType::RemoveAgentView);
    Bind<&M::PlayerBeginPursue>(add, EEventType::PlayerBeginPursue);
    Bind<&M::PlayerEndPursue>(add, EEventType::PlayerEndPursue);
    Bind<&M::PlayerBeginControlMove>(add, EEventType::PlayerBeginControlMove);
    Bind<&M::PlayerEndControlMove>(add, EEventType::PlayerEndControlMove);
    Bind<&M::PlayerControlMoving>(add, EEventType::PlayerControlMoving);
    Bind<&M::PlayMoveAnim>(add, EEventType::PlayMoveAnim);
    Bind<&M::UnitRotate>(add, EEventType::UnitRotate);
    Bind<&M::UnitBehead>(add, EEventType::UnitBehead);
    Bind<&M::UnitFreeze>(add, EEventType::UnitFreeze);
    Bind<&M::UnUnitFreeze>(add, EEventType::UnUnitFreeze);
    Bind<&M::ProjectileRock>(add, EEventType::ProjectileRock);
    Bind<&M::ShootLaser>(add, EEventType::ShootLaser);
    Bind<&M::StopLaser>(add, EEventType::StopLaser);
    Bind<&M::OnClickFreeze>(add, EEventType::OnClickFreeze);
    Bind<&M::SetTransport>(add, EEventType::SetTransport);
    Bind<&M::PlayAtkTips>(add, EEventType::PlayAtkTips);
    Bind<&M::StopAtkTips>(add, EEventType::StopAtkTips);
}

void BattleAgentViewManager::Release() {
    // Unbound first, so that no event raised during the teardown can reach a handler that changes
    // agentViews while the loop below walks it.
    RegisterHandlers(false);
    for (auto& [id, view] : agentViews) {
        view->Release();
    }
    agentViews.clear();
    // Destroyed after the views are released, since the root is the parent they were given in Init
    // and they may still have nodes under it.
    if (engine::Node* root = agentRoot.Get()) {
        engine::DestroyImmediate(root);
    }
    agentRoot = nullptr;
    parent = nullptr;
    CameraMgr& cameras = CameraMgr::Instance();
    cameras.ReleaseVirtualCamera();
    if (engine::Node* lookAt = camLookAtTrans.Get()) {
        // Taken out of the group before the node is destroyed, so the group isn't left with a
        // member whose node is gone.
        if (engine::TargetGroup* group = cameras.TargetGroup()) {
            group->RemoveMember(lookAt);
        }
        engine::DestroyImmediate(lookAt);
    }
    camLookAtTrans = nullptr;
    if (engine::CameraBrain* brain = cameras.CameraBrain()) {
        brain->SetEnabled(false);
    }
    if (engine::Node* exit = transport.Get()) {
        // The marker came from the template pool, so it goes back there under the same key instead
        // of being destroyed.
        TemplatePoolMgr::Instance().ReturnObject(kTransportRes, exit);
    }
    transport = nullptr;
}

void BattleAgentViewManager::Update() {
    for (auto& [id, view] : agentViews) {
        view->Update();
    }
    // Runs after the views, so the look-at point is averaged from the positions they have after
    // this frame's update.
    RefreshCamLookAt();
}

// Runs the action at once, before returning, so a lambda may capture the caller's locals by
// reference, as PlayAtkEffect does. An empty action or an unknown id does nothing.
void BattleAgentViewManager::TryGetAgentDo(int64_t id, const std::function<void(BattleAgentView&)>& action) {
    if (!action) {
        return;
    }
    if (BattleAgentView* view = Find(id)) {
        action(*view);
    }
}

// The map keeps ownership: the pointer is good only until the view is removed or Release clears
// the map, so callers use it at once and don't store it.
BattleAgentView* BattleAgentViewManager::Find(int64_t id) {
    const auto it = agentViews.find(id);
    return it != agentViews.end() ? it->second.get() : nullptr;
}

// Null before the hero's view is added and again after it is removed, because the id is looked up
// in the map on each call.
BattleAgentView* BattleAgentViewManager::GetPlayer() {
    return Find(playerId);
}

// Averages the positions of the units other than the hero. Two of them at (2, 0, 4) and (6, 0, 0)
// sum to (8, 0, 4) and give (4, 0, 2).
glm::vec3 BattleAgentViewManager::CalculateLookAt() const {
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const auto& [id, view] : agentViews) {
        if (id == playerId) {
            continue;
        }
        // A view without a transform is left out of both the sum and the count, so it doesn't pull
        // the average towards the origin.
        if (const engine::Node* obj = view->AgentTransform()) {
            sum += obj->Position();
            ++count;
        }
    }
    // With nothing counted the sum is still zero and is returned as it is, which avoids dividing
    // by zero.
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

void BattleAgentViewManager::RefreshCamLookAt() {
    engine::Node* lookAt = camLookAtTrans.Get();
    if (lookAt != nullptr) {
        // More than one view is taken to mean the hero plus at least one other unit, so the camera
        // looks at their average. With one view or none it looks at the level's end point instead.
        if (agentViews.size() > 1) {
            if (engine::TargetGroup* group = CameraMgr::Instance().TargetGroup()) {
                group->SetMemberWeight(group->FindMember(lookAt), 1.0f);
            }
            lookAt->SetPosition(CalculateLookAt());
        } else if (BattleLevelManager* level = BattleLevelManager::Instance()) {
            lookAt->SetPosition(level->endPos.ToEngineVector<glm::vec3>());
        }
    }
    // Outside the null check, so the height keeps adjusting even when there is no look-at node.
    RefreshLockHeight(engine::Time::DeltaTime());
}

// Moves the locked camera height by one unit per second, down while the hero runs and up
// otherwise. At a height of 5 with dt 0.02, a running hero gives 4.98.
void BattleAgentViewManager::RefreshLockHeight(float dt) {
    BattleScene* scene = BattleScene::Instance();
    PlayerUnit* hero = scene != nullptr ? scene->GetPlayer() : nullptr;
    engine::LockHeightExtension* lock = CameraMgr::Instance().LockCameraY();
    if (hero == nullptr || lock == nullptr) {
        return;
    }
    // A hero without a state machine or a current state counts as not running, so the height
    // rises.
    const PlayerStateBase* state = hero->Fsm() != nullptr ? hero->Fsm()->CurrentState() : nullptr;
    const bool running = state != nullptr && (state->StateType() == PlayerStateType::PursueState ||
                                              state->StateType() == PlayerStateType::MoveState);
    const float y = lock->Height();
    // The limit is compared before the step, so the height can pass it by less than one frame's dt
    // and then stays there until the hero's state changes.
    if (running && y > kLowLockY) {
        lock->SetHeight(y - dt);
    } else if (!running && y < kHighLockY) {
        lock->SetHeight(y + dt);
    }
}

void BattleAgentViewManager::BeforeAttacked(CoreEvent& e) {
    // An empty string1 means the attack has no sound. Otherwise the whole event goes to the audio
    // manager.
    if (!e.string1.empty()) {
        AudioMgr::Instance().PlaySound(e);
    }
}

void BattleAgentViewManager::UnitAttacked(CoreEvent& e) {
    // For unit events long1 carries the unit's id, and int1 the amount, here the damage.
    const int damage = e.int1;
    TryGetAgentDo(e.long1, [damage](BattleAgentView& v) { v.BeAttacked(damage); });
}

void BattleAgentViewManager::UnitAttackProgress(CoreEvent& e) {
    const int progress = e.int1;
    TryGetAgentDo(e.long1, [progress](BattleAgentView& v) { v.SliderView().ChangeAttackValue(progress); });
}

void BattleAgentViewManager::UnitSkillProgress(CoreEvent& e) {
    const int progress = e.int1;
    TryGetAgentDo(e.long1, [progress](BattleAgentView& v) { v.SliderView().ChangeSkillValue(progress); });
}

void BattleAgentViewManager::UnitSleepProgress(CoreEvent& e) {
    const int progress = e.int1;
    TryGetAgentDo(e.long1, [progress](BattleAgentView& v) { v.SliderView().ChangeSleepValue(progress); });
}

void BattleAgentViewManager::UnitHeal(CoreEvent& /*e*/) {}

void BattleAgentViewManager::UnitWalk(CoreEvent& e) {
    const Vector3 target = PositionOf(e);
    // This overload takes a target and is the one for actual movement. PlayMoveAnim calls the one
    // without arguments, which only plays the "Run" animation.
    TryGetAgentDo(e.long1, [target](BattleAgentView& v) { v.PlayMove(target); });
}

void BattleAgentViewManager::UnitRun(CoreEvent& e) {
    UnitWalk(e);
}

void BattleAgentViewManager::UnitStopMove(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.StopMove(); });
}

void BattleAgentViewManager::UnitUpdateMoveTarget(CoreEvent& e) {
    const Vector3 target = PositionOf(e);
    TryGetAgentDo(e.long1, [target](BattleAgentView& v) { v.UpdateTargetPos(target); });
}

void BattleAgentViewManager::UnitAttack(CoreEvent& e) {
    // The event carries the speed in thousandths, so 1500 becomes 1.5. The cast comes before the
    // division, as integer division would give 1.
    const float speed = static_cast<float>(e.int1) / 1000.0f;
    TryGetAgentDo(e.long1, [speed](BattleAgentView& v) { v.PlayAttack(speed); });
}

void BattleAgentViewManager::PlayAtkEffect(CoreEvent& e) {
    // Copied out of the event, so the reference the view receives doesn't depend on the event's
    // own string.
    const std::string res = e.string1;
    TryGetAgentDo(e.long1, [&res](BattleAgentView& v) { v.PlayAttackEffect(res); });
}

void BattleAgentViewManager::PlayerSkillAttackEffect(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.PlayerSkillEffect(); });
}

void BattleAgentViewManager::UnitDefence(CoreEvent& e) {
    const float speed = static_cast<float>(e.int1) / 1000.0f;
    TryGetAgentDo(e.long1, [speed](BattleAgentView& v) { v.PlayDefence(speed); });
}

void BattleAgentViewManager::ExitDefence(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.ExitDefence(); });
}

void BattleAgentViewManager::UnitBlockAttack(CoreEvent& e) {
    // The sound is played before the lookup, so it is heard even if the unit has no view.
    if (!e.string1.empty()) {
        AudioMgr::Instance().PlaySound(e);
    }
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.PlayBlockAtkEffect(); });
}

void BattleAgentViewManager::UnitDie(CoreEvent& e) {
    // The view stays in the map here; it is RemoveAgentView that takes it out.
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.PlayDid(); });
}

void BattleAgentViewManager::UnitIdle(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.PlayIdle(); });
}

void BattleAgentViewManager::AddAgentView(CoreEvent& e) {
    const auto* record = e.object1.Get<std::shared_ptr<const UnitData>>();
    // Covers both an event whose object is not a unit record and one that holds a null record.
    if (record == nullptr || *record == nullptr) {
        return;
    }
    // Its own shared_ptr copy keeps the record alive through the set-up, whatever happens to the
    // event meanwhile.
    const std::shared_ptr<const UnitData> unitData = *record;
    // A second event for an id that is already shown is ignored, so the first view and its model
    // are kept.
    if (agentViews.count(unitData->Id) > 0) {
        return;
    }
    // Stored first: events the view's set-up raises (CheckMonsterMove) find it.
    BattleAgentView& view = *agentViews.emplace(unitData->Id, std::make_unique<BattleAgentView>()).first->second;
    view.Init(unitData, parent.Get());
    // Recorded after Init, so while a new hero is being set up only events that carry its id in
    // long1 find it, not those that go through GetPlayer.
    if (unitData->UnitType == UnitType::Player) {
        playerId = unitData->Id;
    }
}

void BattleAgentViewManager::RemoveAgentView(CoreEvent& e) {
    const auto it = agentViews.find(e.long1);
    if (it == agentViews.end()) {
        return;
    }
    // Moved out and erased before Release runs, so an event raised by the release no longer finds
    // this id. The view is destroyed when the function returns.
    std::unique_ptr<BattleAgentView> view = std::move(it->second);
    agentViews.erase(it);
    view->Release();
}

void BattleAgentViewManager::PlayerBeginPursue(CoreEvent& e) {
    // The hero is found by the stored id and long1 is not read. The other pursuit and joystick
    // handlers do the same and pass the event on whole.
    if (BattleAgentView* hero = GetPlayer()) {
        hero->PlayerBeginPursue(e);
    }
}

void BattleAgentViewManager::PlayerEndPursue(CoreEvent& e) {
    if (BattleAgentView* hero = GetPlayer()) {
        hero->PlayerEndPursue(e);
    }
}

void BattleAgentViewManager::PlayerBeginControlMove(CoreEvent& e) {
    if (BattleAgentView* hero = GetPlayer()) {
        hero->PlayerBeginControlMove(e);
    }
}

void BattleAgentViewManager::PlayerEndControlMove(CoreEvent& e) {
    if (BattleAgentView* hero = GetPlayer()) {
        hero->PlayerEndControlMove(e);
    }
}

void BattleAgentViewManager::PlayerControlMoving(CoreEvent& e) {
    if (BattleAgentView* hero = GetPlayer()) {
        hero->PlayerControlMoving(e);
    }
}

void BattleAgentViewManager::PlayMoveAnim(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.PlayMove(); });
}

void BattleAgentViewManager::UnitRotate(CoreEvent& e) {
    // Here the event's vector holds Euler angles, not a position. An event without one applies the
    // default vector as the rotation.
    const Vector3 euler = PositionOf(e);
    TryGetAgentDo(e.long1, [euler](BattleAgentView& v) { v.SetRotateEuler(euler); });
}

void BattleAgentViewManager::UnitBehead(CoreEvent& e) {
    const Vector3 pos = PositionOf(e);
    TryGetAgentDo(e.long1, [pos](BattleAgentView& v) { v.UnitBehead(pos); });
}

void BattleAgentViewManager::UnitFreeze(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.UnitFreeze(); });
}

void BattleAgentViewManager::UnUnitFreeze(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.UnUnitFreeze(); });
}

void BattleAgentViewManager::ProjectileRock(CoreEvent& e) {
    const Vector3 target = PositionOf(e);
    TryGetAgentDo(e.long1, [target](BattleAgentView& v) { v.ProjectileRock(target); });
}

void BattleAgentViewManager::ShootLaser(CoreEvent& e) {
    const Vector3 target = PositionOf(e);
    TryGetAgentDo(e.long1, [target](BattleAgentView& v) { v.ShootLaser(target); });
}

void BattleAgentViewManager::StopLaser(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.StopLaser(); });
}

void BattleAgentViewManager::OnClickFreeze(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.UnitFreezeVibration(); });
}

void BattleAgentViewManager::SetTransport(CoreEvent& /*e*/) {
    // The marker is fetched once and kept, so later events only move it. If the pool returns null,
    // transport stays empty and the next event tries again.
    if (!transport) {
        if (engine::Node* marker = TemplatePoolMgr::Instance().GetObject(kTransportRes)) {
            marker->SetName(kTransportRes);
            transport = marker;
        }
    }
    engine::Node* marker = transport.Get();
    BattleLevelManager* level = BattleLevelManager::Instance();
    if (marker != nullptr && level != nullptr) {
        // Placed 0.2 above the level's end point: an end at (3, 0, 5) puts the marker at (3, 0.2,
        // 5).
        marker->SetPosition(level->endPos.ToEngineVector<glm::vec3>() + glm::vec3(0.0f, 0.2f, 0.0f));
    }
}

void BattleAgentViewManager::PlayAtkTips(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.PlayAttackTips(); });
}

void BattleAgentViewManager::StopAtkTips(CoreEvent& e) {
    TryGetAgentDo(e.long1, [](BattleAgentView& v) { v.StopAttackTips(); });
}

} // namespace bb
