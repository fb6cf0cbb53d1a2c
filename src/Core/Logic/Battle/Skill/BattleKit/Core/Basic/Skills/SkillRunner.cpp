/*
 * Drives a unit's skills from charge to cast. A tick adds time to the cooldown chargers, updates
 * the skills and then lets an idle queue execute; other charges come in through SkillCharge, and
 * TryCastAttackSkills tries the attack and kill skills. Manual and automatic casts meet in
 * ExecuteCastTask, which runs a skill with canForceCast at once and queues the others. The stage
 * calls, from EnterSpell to Interrupt, act on castSkill and do nothing while it is null. Init has
 * to come first, since it creates the queue and empties the skill list.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"

#include "Core/Logic/Time/LogicTickMgr.h"

#include <algorithm>

namespace bb {

SkillRunner& SkillRunner::Init(CastBlocksFunc castBlocks_, ExecuteSkillAction executeSkillAction_) {
    castBlocks = std::move(castBlocks_);
    executeSkillAction = std::move(executeSkillAction_);
    allSkills.clear();
    taskQueue = std::make_unique<ActionTaskQueue>();
    return *this;
}

void SkillRunner::RegisterSkill(const std::shared_ptr<IWrappedSkill>& skill) {
    // The index is the position the skill is about to take, so it is read from the size before the
    // push.
    skill->SetIndex(static_cast<int32_t>(allSkills.size()));
    skill->SetupRunner(this);
    allSkills.push_back(skill);
}

// Serves skills that join after OnBattleStart has run, which would otherwise miss their OnStart.
void SkillRunner::DynamicRegisterSkill(const std::shared_ptr<IWrappedSkill>& skill) {
    if (skill != nullptr) {
        RegisterSkill(skill);
        skill->OnStart();
    }
}

void SkillRunner::UnregisterSkill(const std::shared_ptr<IWrappedSkill>& skill) {
    const auto found = std::find(allSkills.begin(), allSkills.end(), skill);
    if (found != allSkills.end()) {
        allSkills.erase(found);
    }
}

void SkillRunner::DynamicUnregisterSkill(const std::shared_ptr<IWrappedSkill>& skill) {
    if (skill != nullptr) {
        UnregisterSkill(skill);
        skill->OnDestroy();
    }
}

void SkillRunner::OnBattleStart() {
    for (std::size_t i = 0; i < allSkills.size(); ++i) {
        // The index loop and the copied pointer stay valid even if OnStart changes the list.
        const std::shared_ptr<IWrappedSkill> skill = allSkills[i];
        skill->OnStart();
    }
}

const std::shared_ptr<IWrappedSkill>& SkillRunner::GetSkillByIndex(int32_t index) const {
    // The function returns a reference, so the null result needs an object that outlives the call.
    static const std::shared_ptr<IWrappedSkill> none;
    if (index < 0 || static_cast<std::size_t>(index) >= allSkills.size()) {
        return none;
    }
    return allSkills[static_cast<std::size_t>(index)];
}

void SkillRunner::OnDestroy() {
    // Walks a copy, so a skill may unregister itself while being destroyed without upsetting the
    // loop.
    const std::vector<std::shared_ptr<IWrappedSkill>> skills = allSkills;
    for (const auto& skill : skills) {
        if (skill) {
            skill->OnDestroy();
        }
    }
}

void SkillRunner::OnExit() {
    const std::vector<std::shared_ptr<IWrappedSkill>> skills = allSkills;
    for (const auto& skill : skills) {
        if (skill) {
            skill->OnExit();
        }
    }
}

void SkillRunner::DisposeSkill() {
    allSkills.clear();
    castSkill = nullptr;
    // Without a queue, ExecuteCastTask drops the handler of a skill that lacks canForceCast, until
    // Init runs again.
    taskQueue.reset();
    castBlocks = nullptr;
}

void SkillRunner::ManualCastSkill(const std::shared_ptr<IWrappedSkill>& skill, bool forceCast) {
    // Positive states mean a cast under way or already waiting as Ready, so a second request is
    // dropped; Normal is 0 and passes.
    if (skill == nullptr || ToUnderlying(skill->GetSkillState()) > 0) {
        return;
    }
    if (Charger<>* charger = skill->GetCharger()) {
        // A later release then finds a full charge; CDCharger, for one, ignores a release below
        // its maximum.
        charger->Full();
    }
    ExecuteCastTask(
        skill, [skill] { skill->ManualCast(); }, forceCast);
}

void SkillRunner::ExecuteCastTask(const std::shared_ptr<IWrappedSkill>& skill, std::function<void()> handler,
                                  bool forceCast) {
    // Set before the handler runs or is queued, because ManualCastSkill refuses a skill whose
    // state is already Ready.
    skill->ChangeState(SkillState::Ready);
    skill->BroadCast(SkillState::Ready);
    if (skill->GetSkillSettings().canForceCast) {
        handler();
    } else if (taskQueue) {
        const auto found = std::find(allSkills.begin(), allSkills.end(), skill);
        // The list position serves as priority: the first skill has 0, and one that is not in the
        // list gets -1.
        const int32_t priority = found == allSkills.end() ? -1 : static_cast<int32_t>(found - allSkills.begin());
        // The condition travels with the task and reads the cast blocks when it is called, not
        // now; forceCast makes it true regardless.
        taskQueue->RegisterTask(priority, std::move(handler),
                                [this, skill, forceCast] { return forceCast || CanAutoCast(*skill); });
    }
    // Also called for queued skills, whose handler may not have run yet.
    if (executeSkillAction) {
        executeSkillAction(*skill);
    }
}

void SkillRunner::OnUpdate() {
    if (allSkills.empty()) {
        return;
    }
    UpdateCdCharge();
    UpdateSkillsLogic();
}

void SkillRunner::UpdateCdCharge() {
    // Each call adds one frame interval, so the update should run once per logic tick: at 0.05
    // seconds, a cooldown of 1 takes about 20 calls.
    const float step = LogicTickMgr::Instance().frameInterval;
    const std::size_t count = allSkills.size();
    for (std::size_t i = 0; i < count && i < allSkills.size(); ++i) {
        if (HasChargeType(*allSkills[i], ChargeType::CD)) {
            allSkills[i]->GetCharger()->Charge(ChargeValue{step});
        }
    }
}

void SkillRunner::UpdateSkillsLogic() {
    // The starting count keeps the pass from running on into newly added skills, and the live size
    // keeps it in bounds after removals.
    const std::size_t count = allSkills.size();
    for (std::size_t i = 0; i < count && i < allSkills.size(); ++i) {
        const std::shared_ptr<IWrappedSkill> skill = allSkills[i];
        UpdateSkill(skill);
    }
    // No further task is executed while running is set; CastComplete clears it.
    if (taskQueue && !taskQueue->running) {
        taskQueue->Execute();
    }
}

void SkillRunner::UpdateSkill(const std::shared_ptr<IWrappedSkill>& skill) {
    // A skill without canForceCast gets neither its OnUpdate nor a cooldown cast from here.
    if (skill == nullptr || !skill->GetSkillSettings().canForceCast) {
        return;
    }
    skill->OnUpdate();
    if (HasChargeType(*skill, ChargeType::CD)) {
        HandleAutoCast(skill);
    }
}

// True means the cast was handed to ExecuteCastTask; a queued skill may still be waiting.
bool SkillRunner::HandleAutoCast(const std::shared_ptr<IWrappedSkill>& skill) {
    const Charger<>* charger = skill->GetCharger();
    if (charger == nullptr || !charger->AutoCast || !skill->Ready()) {
        return false;
    }
    const SkillSettings& settings = skill->GetSkillSettings();
    // Passive skills pass the cast blocks here, but a queued one still meets them in its task's
    // condition.
    if (settings.skillType != SkillType::Passive && !CanAutoCast(*skill)) {
        return false;
    }
    // The search comes last, so it is spent only on a ready, unblocked skill; if it finds nothing,
    // no charge is released here and a later call can try again.
    if (settings.targetType != TargetType::None && !skill->SearchTarget()) {
        return false;
    }
    ExecuteCastTask(
        skill, [skill] { skill->Cast(); }, false);
    return true;
}

bool SkillRunner::CanAutoCast(IWrappedSkill& skill) const {
    if (castBlocks) {
        const SkillCastBlocks blocks = castBlocks();
        // The flags are compared as a whole: BeMuted with InAttacking is 1 | 4 = 5, which stops
        // even a skill with canForceCast.
        if (blocks != SkillCastBlocks::None) {
            // Only a mute alone lets a skill that may force its cast through.
            return blocks == SkillCastBlocks::BeMuted && skill.GetSkillSettings().canForceCast;
        }
    }
    return true;
}

void SkillRunner::SkillCharge(ChargeType chargeType, ChargeValue value) {
    for (const auto& skill : allSkills) {
        if (HasChargeType(*skill, chargeType)) {
            skill->GetCharger()->Charge(value);
        }
    }
}

bool SkillRunner::TryCastAttackSkills() {
    // Kill skills are tried only if no attack skill was handed on for casting.
    return HandleCastSkill(ChargeType::Attack) || HandleCastSkill(ChargeType::Kill);
}

bool SkillRunner::HandleCastSkill(ChargeType type) {
    bool cast = false;
    const std::size_t count = allSkills.size();
    for (std::size_t i = 0; i < count && i < allSkills.size(); ++i) {
        const std::shared_ptr<IWrappedSkill> skill = allSkills[i];
        // There is no early exit, so one call can start or queue several skills.
        if (HasChargeType(*skill, type) && HandleAutoCast(skill)) {
            cast = true;
        }
    }
    return cast;
}

void SkillRunner::ForeachHandleSkill(ChargeType type, const SkillHandler& handler) {
    const std::size_t count = allSkills.size();
    for (std::size_t i = 0; i < count && i < allSkills.size(); ++i) {
        const std::shared_ptr<IWrappedSkill> skill = allSkills[i];
        HandleSkillByCharge(*skill, type, handler);
    }
}

void SkillRunner::HandleSkillByCharge(IWrappedSkill& skill, ChargeType type, const SkillHandler& handler) {
    if (HasChargeType(skill, type) && handler) {
        handler(skill);
    }
}

// The skill is dereferenced at once, so callers must rule out null first, as
// BossSkillRunner::UpdateSkill does.
void SkillRunner::HandleCastByCharge(const std::shared_ptr<IWrappedSkill>& skill, ChargeType type) {
    if (HasChargeType(*skill, type)) {
        HandleAutoCast(skill);
    }
}

void SkillRunner::EnterSpell() {
    // The local pointer makes the broadcast go to the same skill even if EnterSpell changes
    // castSkill.
    if (IWrappedSkill* skill = castSkill) {
        skill->EnterSpell();
        skill->BroadCast(SkillState::Spell);
    }
}

void SkillRunner::CastStage(int32_t index) {
    if (castSkill != nullptr) {
        castSkill->CastStage(index);
    }
}

void SkillRunner::EnterBackswing() {
    if (IWrappedSkill* skill = castSkill) {
        skill->EnterBackswing();
        skill->BroadCast(SkillState::Backswing);
    }
}

// Leaves the queue's running flag alone, so after a normal end CastComplete has to be called
// separately; cancelling and interrupting do it themselves.
void SkillRunner::OnCastEnd() {
    EndCast(&IWrappedSkill::CaseEnd, SkillState::End, false);
}

void SkillRunner::CancelCast() {
    EndCast(&IWrappedSkill::Cancel, SkillState::Cancel, true);
}

void SkillRunner::Interrupt() {
    EndCast(&IWrappedSkill::Interrupt, SkillState::Interrupt, true);
}

void SkillRunner::EndCast(void (IWrappedSkill::*stage)(), SkillState announced, bool freeQueue) {
    IWrappedSkill* skill = castSkill;
    if (skill == nullptr) {
        return;
    }
    (skill->*stage)();
    skill->BroadCast(announced);
    // Cleared only after the stage call and the broadcast, so code run by either still finds the
    // skill in castSkill.
    castSkill = nullptr;
    if (freeQueue) {
        CastComplete();
    }
}

void SkillRunner::CastComplete() {
    if (taskQueue) {
        taskQueue->running = false;
    }
}

// A true result also proves that the charger is not null, which is why callers use GetCharger
// without a test of their own.
bool SkillRunner::HasChargeType(const IWrappedSkill& skill, ChargeType type) {
    const Charger<>* charger = skill.GetCharger();
    return charger != nullptr && charger->ChargeType() == type;
}

} // namespace bb
