#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>

namespace bb {

class BattleAgentView;

// Turns the battle's unit events into unit views: one view per living unit,
// made when the unit is announced and released at its death; every other
// event goes to the view of its unit (long1), or to the hero's view. Also
// steers the camera rig during the battle: the look-at point at the centre
// of the enemies (at the level's exit when only the hero is left) and the
// boss camera's locked height, low while the hero runs and high otherwise.
class BattleAgentViewManager {
public:
    static constexpr const char* kTransportRes = "LightAdmission_Normal";
    static constexpr float kLowLockY = 3.5f;
    static constexpr float kHighLockY = 5.5f;

    BattleAgentViewManager();
    ~BattleAgentViewManager();
    BattleAgentViewManager(const BattleAgentViewManager&) = delete;
    BattleAgentViewManager& operator=(const BattleAgentViewManager&) = delete;

    void Init();
    void Release();
    // Once per rendered frame: every view, then the camera work.
    void Update();

    void TryGetAgentDo(int64_t id, const std::function<void(BattleAgentView&)>& action);
    BattleAgentView* GetPlayer();
    BattleAgentView* Find(int64_t id);
    std::size_t ViewCount() const { return agentViews.size(); }
    void RefreshCamLookAt();
    // The mean world position of the views other than the hero's.
    glm::vec3 CalculateLookAt() const;

    engine::Node* LookAtPoint() const { return camLookAtTrans.Get(); }
    engine::Node* AgentRoot() const { return agentRoot.Get(); }
    engine::Node* Transport() const { return transport.Get(); }
    int64_t PlayerId() const { return playerId; }

    void BeforeAttacked(CoreEvent& e);
    void UnitAttacked(CoreEvent& e);
    void UnitAttackProgress(CoreEvent& e);
    void UnitSkillProgress(CoreEvent& e);
    void UnitSleepProgress(CoreEvent& e);
    void UnitHeal(CoreEvent& e);
    void UnitWalk(CoreEvent& e);
    void UnitRun(CoreEvent& e);
    void UnitStopMove(CoreEvent& e);
    void UnitUpdateMoveTarget(CoreEvent& e);
    void UnitAttack(CoreEvent& e);
    void PlayAtkEffect(CoreEvent& e);
    void PlayerSkillAttackEffect(CoreEvent& e);
    void UnitDefence(CoreEvent& e);
    void ExitDefence(CoreEvent& e);
    void UnitBlockAttack(CoreEvent& e);
    void UnitDie(CoreEvent& e);
    void UnitIdle(CoreEvent& e);
    void AddAgentView(CoreEvent& e);
    void RemoveAgentView(CoreEvent& e);
    void PlayerBeginPursue(CoreEvent& e);
    void PlayerEndPursue(CoreEvent& e);
    void PlayerBeginControlMove(CoreEvent& e);
    void PlayerEndControlMove(CoreEvent& e);
    void PlayerControlMoving(CoreEvent& e);
    void PlayMoveAnim(CoreEvent& e);
    void UnitRotate(CoreEvent& e);
    void UnitBehead(CoreEvent& e);
    void UnitFreeze(CoreEvent& e);
    void UnUnitFreeze(CoreEvent& e);
    void ProjectileRock(CoreEvent& e);
    void ShootLaser(CoreEvent& e);
    void StopLaser(CoreEvent& e);
    void OnClickFreeze(CoreEvent& e);
    void SetTransport(CoreEvent& e);
    void PlayAtkTips(CoreEvent& e);
    void StopAtkTips(CoreEvent& e);

    std::weak_ptr<const void> Lifetime() const { return lifetime_.Watch(); }

private:
    void RegisterHandlers(bool add);
    template <auto Method>
    void Bind(bool add, EEventType type);
    void RefreshLockHeight(float dt);

    std::map<int64_t, std::unique_ptr<BattleAgentView>> agentViews;
    int64_t playerId = 0;
    engine::Ref<engine::Node> parent;
    engine::Ref<engine::Node> camLookAtTrans;
    engine::Ref<engine::Node> agentRoot;
    engine::Ref<engine::Node> transport;
    bb::Lifetime lifetime_;
};

} // namespace bb
