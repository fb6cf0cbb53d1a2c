#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/DamageSkill.h"
#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Common/Vector3.h"

#include <memory>

namespace bb {

// The laser boss's sweep: the laser point starts 5 units from the hero on
// the boss's side and walks after him in the ground plane at 5 units a
// second; after 0.5 s the beam (1 unit wide, from 0.5 behind the boss to 0.5
// beyond the point) is tested a hundred times, 0.1 s apart, and each test
// that finds the hero inside hits for the boss's Atk.
class LaserSkill : public DamageSkill {
public:
    std::shared_ptr<UnitBase> FindTarget() override { return ClosedTarget(); }
    void Cancel() override;
    void OnDestroy() override;

    // One update of the sequence, after its steps: the point moves.
    void Update();
    void CheckDamage();
    void HandleDamage();
    Vector3 GetStartPos() const;
    Vector3 GetNowPos() const;
    // Strictly inside the rectangle around the segment A-B, widened by width
    // on every side, in the ground plane (point.x, point.z).
    static bool IsInRectangle(Vector2 centerA, Vector2 centerB, float width, Vector3 point);

    std::shared_ptr<SkillSequence> sequence;
    Vector3 currentPos;

protected:
    void InternalCast() override;
    void StopAll() override;

private:
    void RaiseStopLaser() const;
};

} // namespace bb
