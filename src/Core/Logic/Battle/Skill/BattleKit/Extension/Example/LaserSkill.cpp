/*
 * Drives a laser whose end point chases the target while timed steps test the beam for a hit.
 * InternalCast places currentPos and builds the sequence; Update then moves the point and reports
 * it with ShootLaser, and CheckDamage tests the strip between caster and point. The steps share
 * currentPos, target and owner, and stop the skill once target or owner is gone. Completion,
 * Cancel and StopAll report the end with StopLaser.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/LaserSkill.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

constexpr float kWarmUp = 0.5f;
constexpr int kChecks = 100;
constexpr float kCheckInterval = 0.1f;
constexpr float kStartDistance = 5.0f;
constexpr float kPointSpeed = 5.0f; // units per second
constexpr float kHalfWidth = 0.5f;

int64_t IdOf(const std::weak_ptr<UnitBase>& unit) {
    const std::shared_ptr<UnitBase> locked = unit.lock();
    // A unit that is gone gives 0, so an event can still be sent after the owner has expired.
    return locked != nullptr ? locked->unitData->Id : 0;
}

} // namespace

void LaserSkill::InternalCast() {
    if (Target() == nullptr || owner.expired()) {
        return; // a cached search can outlive the hero it found
    }
    sequence = StartSequence();
    // GetStartPos dereferences target and owner unchecked and relies on the test above.
    currentPos = GetStartPos();
    EventMgr::Instance().Dispatch(EEventType::ShootLaser, IdOf(owner), Boxed(currentPos));
    sequence->AppendInterval(kWarmUp);
    // Runs during the warm-up as well, so the point is already chasing before the first damage
    // test.
    sequence->OnUpdate([this] { Update(); });
    // The tests fall due at 0.5, 0.6 and so on up to 10.4 s after the cast; the last interval ends
    // the sequence at 10.5 s.
    for (int i = 0; i < kChecks; ++i) {
        sequence->AppendCallback([this] { CheckDamage(); });
        sequence->AppendInterval(kCheckInterval);
    }
    sequence->OnComplete([this] {
        sequence = nullptr;
        RaiseStopLaser();
    });
}

void LaserSkill::Update() {
    if (Target() == nullptr || owner.expired()) {
        StopAll();
        return;
    }
    currentPos = GetNowPos();
    EventMgr::Instance().Dispatch(EEventType::ShootLaser, IdOf(owner), Boxed(currentPos));
}

void LaserSkill::CheckDamage() {
    const std::shared_ptr<UnitBase> hit = Target();
    const std::shared_ptr<UnitBase> caster = owner.lock();
    if (hit == nullptr || caster == nullptr) {
        StopAll();
        return;
    }
    const Vector3 from = caster->unitData->Pos;
    if (IsInRectangle(Vector2(currentPos.x, currentPos.z), Vector2(from.x, from.z), kHalfWidth, hit->unitData->Pos)) {
        HandleDamage();
    }
}

void LaserSkill::HandleDamage() {
    const std::shared_ptr<UnitBase> hit = Target();
    const std::shared_ptr<UnitBase> caster = owner.lock();
    if (hit != nullptr && caster != nullptr) {
        hit->BeAttacked(caster->unitData->Atk, caster.get());
    }
}

Vector3 LaserSkill::GetStartPos() const {
    const Vector3 targetPos = Target()->unitData->Pos;
    Vector3 v = owner.lock()->unitData->Pos - targetPos;
    // Height is dropped before normalizing, so the start lies a full 5 units away in the ground
    // plane, at the target's height. With the target at (0, 0, 0) and the owner at (10, 3, 0) it
    // is (5, 0, 0).
    v.y = 0;
    v = Vector3::Normalize(v);
    return targetPos + v * kStartDistance;
}

Vector3 LaserSkill::GetNowPos() const {
    const float step = LogicTickMgr::Instance().frameInterval * kPointSpeed;
    const Vector3 targetPos = Target()->unitData->Pos;
    const float distance = Vector3::Distance(currentPos, targetPos);
    // Within one step the point lands exactly on the target instead of overshooting. With a
    // frameInterval of 0.02 a step is 0.1 units, so a point 0.08 away arrives at once.
    if (distance <= step) {
        return targetPos;
    }
    Vector3 u = currentPos - targetPos;
    u.y = 0;
    u = Vector3::Normalize(u);
    return currentPos - u * step;
}

bool LaserSkill::IsInRectangle(Vector2 centerA, Vector2 centerB, float width, Vector3 point) {
    const Vector2 p(point.x, point.z);
    const Vector2 dir = (centerA - centerB).normalized();
    const Vector2 per(dir.y, -dir.x);
    const float w = width;
    // The corners must follow the outline in order, because the loop below takes neighbours as
    // edges. For A (5, 0), B (0, 0) and width 0.5 they are (5.5, -0.5), (5.5, 0.5), (-0.5, 0.5)
    // and (-0.5, -0.5).
    const Vector2 corners[4] = {centerA + w * dir + w * per, centerA + w * dir - w * per, centerB - w * dir - w * per,
                                centerB - w * dir + w * per};
    int above = 0;
    int below = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % 4];
        // The sign tells on which side of the edge p lies. An inner point is on the same side of
        // all four, whichever way the outline turns; on an edge the product is 0 and counts for
        // neither side, so the border is outside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        above += cross > 0 ? 1 : 0;
        below += cross < 0 ? 1 : 0;
    }
    return above == 4 || below == 4;
}

void LaserSkill::Cancel() {
    state = SkillState::Normal;
    // Without a held sequence no StopLaser is sent from here.
    if (sequence != nullptr) {
        AbortSequence(sequence);
        sequence = nullptr;
        RaiseStopLaser();
    }
}

void LaserSkill::StopAll() {
    state = SkillState::Normal;
    sequence = nullptr;
    // Reports the end only when something was still running, so a second StopAll sends no further
    // event.
    if (AbortAllSequences()) {
        RaiseStopLaser();
    }
}

// A running laser is cancelled (StopLaser), and the view is told once more
// in any case; laser sequences of earlier casts are aborted with it.
void LaserSkill::OnDestroy() {
    Cancel();
    AbortAllSequences();
    RaiseStopLaser();
}

void LaserSkill::RaiseStopLaser() const {
    EventMgr::Instance().Dispatch(EEventType::StopLaser, IdOf(owner));
}

} // namespace bb
