/*
 * Runs each cast as its own Shower record, whose meteors go from Up through Wait to Down. FlyUp
 * adds a meteor, UpdateMove carries it to the top, CalDownPos aims it and parks it above its
 * landing point, and FlyDown releases the first one waiting. On landing, HandleDamage applies the
 * harm from the row EnterSpell loaded, and the meteor leaves the list. An empty list ends the
 * shower through EndShower, which frees the record for a later cast.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/MeteorShowerAscendance.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"

#include <algorithm>
#include <limits>
#include <string>

namespace bb {
namespace {

constexpr int kMeteors = 10;
constexpr float kStepInterval = 0.2f;
constexpr float kLastWait = 10.0f;
constexpr Vector3 kRiseStart{0, 5, 0};
constexpr Vector3 kRise{0, 10, 0};
constexpr float kArrived = 0.1f;
constexpr int32_t kAroundHero = 4;  // indices 1 to 4
constexpr int32_t kOnBoss = 5;      // index 5; 6 and above around the boss
constexpr double kHeroSpreadLo = 3; // spreads in x and in z
constexpr double kHeroSpreadHi = 6;
constexpr double kBossSpreadLo = 5;
constexpr double kBossSpreadHi = 8;

// base moved by a random amount in [lo, hi) of random sign along x, then
// along z; the four draws in that order.
Vector3 Spread(Vector3 base, double lo, double hi) {
    const float dx = static_cast<float>(Utils::RandomDouble(lo, hi));
    const float sx = Utils::PositiveOrNegative();
    Vector3 p = base + Vector3(1, 0, 0) * dx * sx;
    const float dz = static_cast<float>(Utils::RandomDouble(lo, hi));
    const float sz = Utils::PositiveOrNegative();
    p = p + Vector3(0, 0, 1) * dz * sz;
    return p;
}

} // namespace

void MeteorShowerAscendance::EnterSpell() {
    WrappedSkillBase::EnterSpell();
    skillData.reset();
    const std::shared_ptr<UnitBase> caster = owner.lock();
    if (caster == nullptr) {
        return;
    }
    const UnitData& data = *caster->unitData;
    // The row key joins both ids: SkillId 3 and ConfigId 12 give 1203. The row is copied, and
    // skillData stays empty when there is none.
    if (const AgentSkill* row = TableMgr::Instance().GetAgentSkill(data.SkillId + data.ConfigId * 100)) {
        skillData = *row;
    }
}

MeteorShowerAscendance::Shower& MeteorShowerAscendance::IdleShower() {
    for (const std::unique_ptr<Shower>& shower : showers) {
        // A null sequence marks a record as free. Whatever a cancelled shower left in its lists is
        // cleared here, on reuse.
        if (shower->sequence == nullptr) {
            shower->meteors.clear();
            shower->removeList.clear();
            return *shower;
        }
    }
    auto made = std::make_unique<Shower>();
    made->meteors.reserve(kMeteors);
    made->removeList.reserve(kMeteors);
    // The records are held by pointer, so growing the vector leaves the addresses captured by
    // running steps valid.
    showers.push_back(std::move(made));
    return *showers.back();
}

void MeteorShowerAscendance::InternalCast() {
    Shower& shower = IdleShower();
    Shower* const cast = &shower;
    shower.sequence = StartSequence();
    sequence = shower.sequence;
    // Rises fall due at 0, 0.2 and so on to 1.8 s, and releases at 2.2 to 4.0 s. The final wait
    // keeps the updates going until 14.2 s at most, so the last meteors have time to land.
    for (int i = 0; i < kMeteors; ++i) {
        sequence->AppendCallback([this, cast] { FlyUp(*cast); });
        sequence->AppendInterval(kStepInterval);
    }
    sequence->AppendInterval(kStepInterval);
    for (int i = 0; i < kMeteors; ++i) {
        sequence->AppendCallback([this, cast] { FlyDown(*cast); });
        sequence->AppendInterval(kStepInterval);
    }
    sequence->AppendInterval(kLastWait);
    sequence->OnUpdate([this, cast] { UpdateMove(*cast); });
    sequence->OnComplete([this, cast] {
        // A later cast may have replaced `sequence`; an older shower that completes must not clear
        // it.
        if (sequence == cast->sequence) {
            sequence = nullptr;
        }
        cast->sequence = nullptr;
    });
}

void MeteorShowerAscendance::FlyUp(Shower& shower) {
    const std::shared_ptr<UnitBase> caster = owner.lock();
    if (caster == nullptr) {
        StopAll();
        return;
    }
    Meteor meteor;
    // From a caster at height 0 the meteor starts at 5 and rises to 15.
    meteor.Pos = caster->unitData->Pos + kRiseStart;
    meteor.Target = meteor.Pos + kRise;
    meteor.Id = IDUtils::GenerateUId();
    meteor.State = MeteorState::Up;
    shower.meteors.push_back(meteor);
    EventMgr::Instance().Dispatch(EEventType::CreateMeteor, meteor.Id, Boxed(meteor.Pos));
}

void MeteorShowerAscendance::FlyDown(Shower& shower) {
    // The list is in creation order, so the oldest waiting meteor falls first; when none is
    // waiting the step does nothing.
    const auto waiting = std::find_if(shower.meteors.begin(), shower.meteors.end(),
                                      [](const Meteor& m) { return m.State == MeteorState::Wait; });
    if (waiting != shower.meteors.end()) {
        waiting->State = MeteorState::Down;
    }
}

// By index: the list does not change during the walk (landed meteors leave
// it only afterwards).
void MeteorShowerAscendance::UpdateMove(Shower& shower) {
    if (Target() == nullptr || owner.expired()) {
        StopAll();
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    for (std::size_t i = 0; i < shower.meteors.size(); ++i) {
        Meteor& meteor = shower.meteors[i];
        if (meteor.State != MeteorState::Wait) {
            // The fraction turns into a fixed distance: at 10 units, 0.5 / 10 moves 0.5 units. A
            // moving meteor is at least kArrived from its goal here, since arrival parks or
            // removes it, so the divisor is not zero.
            meteor.Pos =
                Vector3::Lerp(meteor.Pos, meteor.Target, meteorSpeed / Vector3::Distance(meteor.Pos, meteor.Target));
            bus.Dispatch(EEventType::UpdateMeteor, meteor.Id, Boxed(meteor.Pos));
        }
        // A waiting meteor hangs 10 units above its Target and so does not count as arrived.
        if (Vector3::Distance(meteor.Pos, meteor.Target) < kArrived) {
            if (meteor.State == MeteorState::Down) {
                HandleDamage(meteor.Id, meteor.Target);
                shower.removeList.push_back(meteor.Id);
            } else if (meteor.State == MeteorState::Up) {
                // The list position serves as the creation number. That holds because the last
                // rise starts 0.4 s before the first fall and both cover 10 units, so no meteor
                // has left the list while others still need aiming.
                CalDownPos(shower, static_cast<int32_t>(i));
            }
        }
    }
    for (const int32_t landed : shower.removeList) {
        std::erase_if(shower.meteors, [landed](const Meteor& m) { return m.Id == landed; });
    }
    shower.removeList.clear();
    // Relies on the first FlyUp running before the first update; an empty list would otherwise end
    // the shower at its start.
    if (shower.meteors.empty()) {
        EndShower(shower);
    }
}

void MeteorShowerAscendance::CalDownPos(Shower& shower, int32_t index) {
    Meteor& meteor = shower.meteors[static_cast<std::size_t>(index)];
    meteor.State = MeteorState::Wait;
    // The hero's position is read now, not at landing, so he can walk out from under the meteor.
    meteor.Target = RandomDownPos(index, Target()->unitData->Pos);
    // The jump sends no UpdateMeteor; the next one goes out once the meteor falls.
    meteor.Pos = meteor.Target + kRise;
    EventMgr::Instance().Dispatch(EEventType::CreateMeteorAim, Boxed(meteor.Target));
}

Vector3 MeteorShowerAscendance::RandomDownPos(int32_t index, Vector3 targetPos) const {
    if (index <= 0) {
        return targetPos;
    }
    if (index <= kAroundHero) {
        // Both axes are offset by at least 3, so these miss the aimed spot itself. From (0, 0, 0),
        // draws of 4 with plus and 5 with minus give (4, 0, -5).
        return Spread(targetPos, kHeroSpreadLo, kHeroSpreadHi);
    }
    // The owner must be alive here; UpdateMove has checked it before aiming.
    const Vector3 ownerPos = owner.lock()->unitData->Pos;
    if (index == kOnBoss) {
        return ownerPos;
    }
    return Spread(ownerPos, kBossSpreadLo, kBossSpreadHi);
}

// Without its skill row a meteor lands harmlessly (logged once).
void MeteorShowerAscendance::HandleDamage(int32_t id, Vector3 pos) {
    // Sent before the checks, so the meteor is reported as removed even when it deals nothing.
    EventMgr::Instance().Dispatch(EEventType::RemoveMeteor, id);
    const std::shared_ptr<UnitBase> caster = owner.lock();
    const std::shared_ptr<UnitBase> hit = Target();
    if (caster == nullptr || hit == nullptr) {
        return;
    }
    if (!skillData.has_value()) {
        if (!missingRowLogged) {
            missingRowLogged = true;
            const UnitData& data = *caster->unitData;
            Logger::LogError("battle: no AgentSkill row " + std::to_string(data.SkillId + data.ConfigId * 100) +
                             " for the meteors of agent " + std::to_string(data.ConfigId) + "; they deal nothing");
        }
        return;
    }
    // BaseHarm 20, HarmPer 1.5 and Atk 30 give 20 + 45 = 65. The sum is taken in 64 bits and
    // clamped, so large values saturate instead of wrapping.
    const int64_t sum =
        int64_t{skillData->BaseHarm} + TruncToInt(skillData->HarmPer * static_cast<float>(caster->unitData->Atk));
    const auto harm = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // Measured from the landing point to where the hero stands now; a distance equal to
    // CircleRange still hits.
    if (Vector3::Distance(pos, hit->unitData->Pos) <= skillData->CircleRange) {
        hit->BeAttacked(harm, caster.get());
    }
}

void MeteorShowerAscendance::EndShower(Shower& shower) {
    state = SkillState::Normal;
    if (shower.sequence == nullptr) {
        return;
    }
    if (sequence == shower.sequence) {
        sequence = nullptr;
    }
    AbortSequence(shower.sequence);
    // Cleared after the abort, so IdleShower cannot hand the record out while its sequence is
    // still being stopped.
    shower.sequence = nullptr;
}

void MeteorShowerAscendance::Cancel() {
    state = SkillState::Normal;
    for (const std::unique_ptr<Shower>& shower : showers) {
        // Finished records hold a null sequence, so without the null test they would match when no
        // cast is current.
        if (sequence != nullptr && shower->sequence == sequence) {
            EndShower(*shower);
            return;
        }
    }
}

void MeteorShowerAscendance::StopAll() {
    DamageSkill::StopAll();
    sequence = nullptr;
    for (const std::unique_ptr<Shower>& shower : showers) {
        // The base class has aborted the sequences; this marks their records as free.
        shower->sequence = nullptr;
    }
}

void MeteorShowerAscendance::OnDestroy() {
    Cancel();
    StopAll();
    EventMgr::Instance().Dispatch(EEventType::StopMeteor);
}

std::size_t MeteorShowerAscendance::MeteorsInFlight() const {
    std::size_t count = 0;
    for (const std::unique_ptr<Shower>& shower : showers) {
        // A stopped shower can keep its meteors until the record is reused, so its list counts as
        // zero.
        count += shower->sequence != nullptr ? shower->meteors.size() : 0;
    }
    return count;
}

std::size_t MeteorShowerAscendance::RunningShowers() const {
    return static_cast<std::size_t>(
        std::count_if(showers.begin(), showers.end(), [](const auto& shower) { return shower->sequence != nullptr; }));
}

} // namespace bb
