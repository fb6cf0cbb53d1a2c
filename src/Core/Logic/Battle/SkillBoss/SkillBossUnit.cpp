#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/Skill/UnitSkillManager.h"
#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Share/Log/Logger.h"

#include <string>

namespace bb {

SkillBossUnit::SkillBossUnit() = default;
SkillBossUnit::~SkillBossUnit() = default;

void SkillBossUnit::OnInit() {
    fsm = std::make_unique<SkillBossFsm>();
    fsm->Init(this);
    fsm->SwitchState(SkillBossStateType::IdleState);
    baseAtkComponent = std::make_unique<bb::BaseSkillComponent>();
    baseAtkComponent->Init(
        this, [this] { BaseAttackEff(); }, [this] { OnAttackEnd(); });
    skillRunner = UnitSkillManager::InitUnitSkill(*this);
    skillTimes = 0;
}

// The machine first: the exit of its current state (the attack's, the
// rest's) still reaches the parts released after it. The skills' own
// OnDestroy stops what they started (a laser raises StopLaser, the meteor
// shower StopMeteor); the skill system then drops any sequence of this boss
// still listed, before the skills themselves go.
void SkillBossUnit::Release() {
    if (fsm != nullptr) {
        fsm->Release();
        fsm = nullptr;
    }
    if (skillRunner != nullptr) {
        skillRunner->OnDestroy();
        if (BattleScene* scene = BattleScene::Instance(); scene != nullptr && scene->GetSkillSystem() != nullptr) {
            scene->GetSkillSystem()->AbortSequencesOf(weak_from_this());
        }
        skillRunner->DisposeSkill();
    }
    if (baseAtkComponent != nullptr) {
        baseAtkComponent->Release();
        baseAtkComponent = nullptr;
    }
}

void SkillBossUnit::Update() {
    if (fsm != nullptr) {
        fsm->Update();
    }
}

void SkillBossUnit::BeAttacked(int32_t harm, UnitBase* attackFrom) {
    EnemyKindSteps<SkillBossUnit>::BeAttacked(*this, harm, attackFrom, [] {});
}

void SkillBossUnit::Damage() {
    if (const std::shared_ptr<UnitBase> target = Target()) {
        target->BeAttacked(unitData->Atk, this);
    }
}

// Without a runner (an agent other than 501 and 502) the attack timing runs
// on and nothing is cast; the fault is logged once.
void SkillBossUnit::BaseAttackEff() {
    if (skillRunner != nullptr) {
        skillRunner->ManualCastSkill(skillRunner->GetSkillByIndex(0), false);
        return;
    }
    if (!missingRunnerLogged) {
        missingRunnerLogged = true;
        Logger::LogError("battle: skill boss agent " + std::to_string(unitData->ConfigId) +
                         " has no skill runner; its attacks cast nothing");
    }
}

void SkillBossUnit::OnAttackEnd() {
    if (skillTimes < unitData->SkillTimes) {
        fsm->SwitchState(SkillBossStateType::WaitAttackState);
        return;
    }
    skillTimes = 0;
    fsm->SwitchState(SkillBossStateType::WaitState);
}

void SkillBossUnit::CheckMove() {
    EnemyKindSteps<SkillBossUnit>::CheckMove(*this);
}

} // namespace bb
