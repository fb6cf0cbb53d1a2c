/*
 * Gives the damage skills a cached target search and a list of the sequences they have started.
 * SearchTarget goes through cacheHandler to CastCondition and FindSkillTarget, which stores what
 * the concrete skill's FindTarget returns. StartSequence puts a sequence on liveSequences, and its
 * recycling or an abort takes it off again.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/DamageSkill.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/SkillModel.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/DetectTargetsPipeline.h"
#include "Core/Logic/Battle/UnitBase.h"

#include <algorithm>

namespace bb {
namespace {

constexpr float kSearchCacheSeconds = 0.5f;

} // namespace

void DamageSkill::OnCreate() {
    WrappedSkillBase::OnCreate();
    targetCamp = BattleCamps::All;
    cacheHandler = std::make_unique<CacheHandle>(kSearchCacheSeconds, [this] { return CastCondition(); });
}

void DamageSkill::SetupAttributes(const SkillModel& model_) {
    damage = model_.Dmg;
    castRange = model_.CastRange;
    size = model_.Size();
}

bool DamageSkill::SearchTarget() {
    return cacheHandler != nullptr && cacheHandler->Handle();
}

bool DamageSkill::CastCondition() {
    return FindSkillTarget();
}

bool DamageSkill::FindSkillTarget() {
    const std::shared_ptr<UnitBase> found = FindTarget();
    // Assigned on failure too, so a search that finds nothing drops the earlier target;
    // targetPosition then keeps its last value.
    target = found;
    if (found != nullptr) {
        targetPosition = found->unitData->Pos;
    }
    return found != nullptr;
}

std::shared_ptr<UnitBase> DamageSkill::ClosedTarget() const {
    const std::shared_ptr<UnitBase> unit = owner.lock();
    return unit != nullptr ? DetectTargetsPipeline::GetClosedTarget(*unit, model.get()) : nullptr;
}

void DamageSkill::OnDestroy() {
    AbortAllSequences();
}

std::shared_ptr<SkillSequence> DamageSkill::StartSequence() {
    std::shared_ptr<SkillSequence> started = SkillSequence::Sequence(owner);
    liveSequences.push_back(started);
    // The callable captures a plain pointer, since a shared one would make the sequence hold a
    // reference to itself.
    SkillSequence* raw = started.get();
    // Also when its binding ends it (without its completion callables): a
    // record still tracked once pooled would make a later stop abort the
    // cast it is handed to next.
    started->OnRecycle([this, raw] {
        std::erase_if(liveSequences, [raw](const std::shared_ptr<SkillSequence>& s) { return s.get() == raw; });
    });
    return started;
}

void DamageSkill::AbortSequence(const std::shared_ptr<SkillSequence>& running) {
    if (running == nullptr) {
        return;
    }
    running->Abort();
    // Finds nothing to erase when the recycle callable has already removed the entry.
    std::erase(liveSequences, running);
}

bool DamageSkill::AbortAllSequences() {
    const bool any = !liveSequences.empty();
    // Moved out first: an abort may come back here through a step.
    const std::vector<std::shared_ptr<SkillSequence>> running = std::move(liveSequences);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; the local copy
    // keeps the sequences alive while they are aborted.
    liveSequences.clear();
    for (const std::shared_ptr<SkillSequence>& sequence : running) {
        sequence->Abort();
    }
    return any;
}

void DamageSkill::StopAll() {
    state = SkillState::Normal;
    AbortAllSequences();
}

} // namespace bb
