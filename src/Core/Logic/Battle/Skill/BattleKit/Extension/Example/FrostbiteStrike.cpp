/*
 * Plays a cast as one sequence of five HandleDamage steps, each followed by a 0.2 s wait: hits
 * fall due at 0, 0.2, 0.4, 0.6 and 0.8 s, and the sequence completes at 1.0 s. Target and caster
 * are looked up anew at each hit, and if either is gone the whole skill stops.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/FrostbiteStrike.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/UnitBase.h"

namespace bb {
namespace {

constexpr int kHits = 5;
constexpr float kHitInterval = 0.2f;

} // namespace

void FrostbiteStrike::InternalCast() {
    sequence = StartSequence();
    for (int i = 0; i < kHits; ++i) {
        sequence->AppendCallback([this] { HandleDamage(); });
        sequence->AppendInterval(kHitInterval);
    }
    sequence->OnComplete([this] { sequence = nullptr; });
}

void FrostbiteStrike::Cancel() {
    state = SkillState::Normal;
    if (sequence != nullptr) {
        AbortSequence(sequence);
        sequence = nullptr;
    }
}

void FrostbiteStrike::StopAll() {
    DamageSkill::StopAll();
    // The base class has aborted the sequence by now; dropping the pointer keeps a later Cancel
    // from aborting it again.
    sequence = nullptr;
}

void FrostbiteStrike::HandleDamage() {
    const std::shared_ptr<UnitBase> hit = Target();
    const std::shared_ptr<UnitBase> caster = owner.lock();
    if (hit == nullptr || caster == nullptr) {
        StopAll();
        return;
    }
    hit->BeAttacked(caster->unitData->Atk, caster.get());
}

} // namespace bb
