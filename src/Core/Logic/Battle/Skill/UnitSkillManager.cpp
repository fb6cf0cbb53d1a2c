/*
 * Picks a unit's skill by its configuration id and wraps it in a runner that the caller owns.
 * InitUnitSkill chooses the builder; the builder makes an initialised runner, then registers a
 * skill bound to the unit, with a new model of its own. The unit needs its unitData set and must
 * already be held by a shared_ptr, since the skills get it through weak_from_this.
 */
#include "Core/Logic/Battle/Skill/UnitSkillManager.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/WrappedSkillBase.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/SkillModel.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/FrostbiteStrike.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/LaserSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/MeteorShowerAscendance.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/Block/SwordGrowthManager.h"

namespace bb {
namespace {

constexpr int32_t kHeroAgent = 201;
constexpr int32_t kRockcoreAgent = 501;
constexpr int32_t kLaserBossAgent = 502;
constexpr int32_t kFrostSwordSkill = 1;

std::unique_ptr<SkillRunner> NewRunner() {
    auto runner = std::make_unique<SkillRunner>();
    runner->Init(nullptr, [](IWrappedSkill&) {});
    return runner;
}

} // namespace

std::unique_ptr<SkillRunner> UnitSkillManager::InitUnitSkill(UnitBase& unitBase) {
    switch (unitBase.unitData->ConfigId) {
    case kHeroAgent:
        return InitPlayerSkill(unitBase);
    case kRockcoreAgent:
        return InitRockcoreSkill(unitBase);
    case kLaserBossAgent:
        return InitLaserBossSkill(unitBase);
    default:
        // Null means that the unit has nothing to cast; SkillBossUnit tests for it at each cast.
        return nullptr;
    }
}

std::unique_ptr<SkillRunner> UnitSkillManager::InitPlayerSkill(UnitBase& unitBase) {
    std::unique_ptr<SkillRunner> runner = NewRunner();
    // Read once, when the runner is built, so a later change of curSkillId does not alter it. With
    // another sword skill the result is an empty runner, not null.
    if (SwordGrowthManager::Instance().curSkillId == kFrostSwordSkill) {
        runner->RegisterSkill(
            WrappedSkillBase::CreateParamSkill<FrostbiteStrike>(unitBase.weak_from_this(), CreateDefaultModle()));
    }
    return runner;
}

std::unique_ptr<SkillRunner> UnitSkillManager::InitRockcoreSkill(UnitBase& unitBase) {
    std::unique_ptr<SkillRunner> runner = NewRunner();
    // The boss owns this runner, so the skill is handed a weak pointer; a shared one kept there
    // would form a cycle and keep the boss alive.
    runner->RegisterSkill(
        WrappedSkillBase::CreateParamSkill<MeteorShowerAscendance>(unitBase.weak_from_this(), CreateDefaultModle()));
    return runner;
}

std::unique_ptr<SkillRunner> UnitSkillManager::InitLaserBossSkill(UnitBase& unitBase) {
    std::unique_ptr<SkillRunner> runner = NewRunner();
    runner->RegisterSkill(
        WrappedSkillBase::CreateParamSkill<LaserSkill>(unitBase.weak_from_this(), CreateDefaultModle()));
    return runner;
}

std::shared_ptr<SkillModel> UnitSkillManager::CreateDefaultModle() {
    auto model = std::make_shared<SkillModel>();
    model->Init();
    // Set after Init, so these values stand whatever Init fills in.
    model->SkillType = SkillType::Passive;
    model->ChargeType = ChargeType::None;
    model->TargetType = TargetType::None;
    model->TurnCast = 0;
    model->ChargeValue = 0;
    return model;
}

} // namespace bb
