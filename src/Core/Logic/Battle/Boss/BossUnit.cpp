#include "Core/Logic/Battle/Boss/BossUnit.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/Skill/UnitSkillManager.h"
#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"

#include <string>

namespace bb {
namespace {

constexpr float kRockSpeed = 10.0f;
constexpr const char* kOutOfRange = "The value is not within the expected range.";

} // namespace

BossUnit::BossUnit() = default;
BossUnit::~BossUnit() = default;

void BossUnit::OnInit() {
    fsm = std::make_unique<BossFsm>();
    fsm->Init(this);
    fsm->SwitchState(BossStateType::IdleState);
    baseAtkComponent = std::make_unique<bb::BaseAtkComponent>();
    baseAtkComponent->Init(
        this, [this] { BaseAttackEff(); }, [this] { fsm->SwitchState(BossStateType::WaitAttackState); },
        [this](const std::string& res) { PlayAtkEffect(res); });
    skillRunner = UnitSkillManager::InitUnitSkill(*this);
}

// The machine first: the exit of its current state (an attack's) still
// reaches the parts released after it.
void BossUnit::Release() {
    if (fsm != nullptr) {
        fsm->Release();
        fsm = nullptr;
    }
    if (baseAtkComponent != nullptr) {
        baseAtkComponent->Release();
        baseAtkComponent = nullptr;
    }
}

void BossUnit::Update() {
    if (fsm != nullptr) {
        fsm->Update();
    }
}

void BossUnit::BeAttacked(int32_t harm, UnitBase* attackFrom) {
    EnemyKindSteps<BossUnit>::BeAttacked(*this, harm, attackFrom,
                                         [] { EventMgr::Instance().Dispatch(EEventType::HideDefBtnTips); });
}

void BossUnit::Damage() {
    if (const std::shared_ptr<UnitBase> target = Target()) {
        target->BeAttacked(CalculateDamage(), this);
    }
}

// Bad data never stops the battle: the tables refuse such rows, and a boss
// that still has one strikes in melee, with the fault logged once.
AttackType BossUnit::EffectiveAttackType() {
    const AttackType type = unitData->AttackType;
    if (type >= AttackType::MeleeAtk && type <= AttackType::Skill) {
        return type;
    }
    if (!attackTypeLogged) {
        attackTypeLogged = true;
        Logger::LogError(std::string(kOutOfRange) + " (AtkType " + std::to_string(static_cast<int32_t>(type)) +
                         " of boss agent " + std::to_string(unitData->ConfigId) + "; it strikes in melee)");
    }
    return AttackType::MeleeAtk;
}

// A skill attack starts no attack timing, so the attack state has no end of
// its own: only idle or death end it, and the next entry casts again.
void BossUnit::StartAttack() {
    if (EffectiveAttackType() != AttackType::Skill) {
        baseAtkComponent->StartAtk();
        return;
    }
    if (skillRunner != nullptr) {
        skillRunner->ManualCastSkill(skillRunner->GetSkillByIndex(0), false);
    } else if (!missingRunnerLogged) {
        missingRunnerLogged = true;
        Logger::LogError("battle: boss agent " + std::to_string(unitData->ConfigId) +
                         " attacks with a skill but has no skill runner; it does not attack");
    }
}

void BossUnit::BaseAttackEff() {
    switch (EffectiveAttackType()) {
    case AttackType::ProjectileAtk:
        OnProjectileAtk();
        break;
    case AttackType::MeleeAtk:
        Damage();
        break;
    default:
        break;
    }
}

// The rock lands on whatever the boss targets when it arrives, even after
// the boss's death (the callback keeps the boss), but only while the battle
// it was thrown in still runs.
void BossUnit::OnProjectileAtk() {
    const std::shared_ptr<UnitBase> target = Target();
    BattleScene* scene = BattleScene::Instance();
    if (target == nullptr || scene == nullptr) {
        return;
    }
    const float distance = Vector3::Distance(unitData->Pos, target->unitData->Pos);
    const std::shared_ptr<UnitBase> self = shared_from_this();
    GlobalUpdateManager::Instance().RegisterDelayed(
        [self, battle = std::weak_ptr<BattleScene>(scene->weak_from_this())] {
            const std::shared_ptr<BattleScene> thrownIn = battle.lock();
            if (thrownIn == nullptr || thrownIn.get() != BattleScene::Instance() || !thrownIn->IsRunning()) {
                return;
            }
            if (const std::shared_ptr<UnitBase> hit = self->Target()) {
                hit->BeAttacked(self->CalculateDamage(), self.get());
            }
        },
        distance / kRockSpeed);
    EventMgr::Instance().Dispatch(EEventType::ProjectileRock, unitData->Id, Boxed(target->unitData->Pos));
}

void BossUnit::PlayAtkEffect(const std::string& res) {
    EventMgr::Instance().Dispatch(EEventType::PlayAtkEffect, unitData->Id, std::string_view(res));
}

void BossUnit::CheckMove() {
    EnemyKindSteps<BossUnit>::CheckMove(*this);
}

} // namespace bb
