#pragma once

#include "Core/Share/Tools/Singleton.h"

#include <cstdint>

namespace bb {

class SwordGrowth;

// The hero's sword from board progress: the sword of the last completed
// layout (of the current one once it is full) gives a base attack and maybe a
// sword skill, and each block placed on an unfinished layout adds its attack.
// The four values are set when a battle has loaded and stay fixed for it;
// outside a battle they are 0.
class SwordGrowthManager : public Singleton<SwordGrowthManager> {
public:
    void Init();
    void Release();
    void CalSwordValue();

    // From the board at the time of the call, for the board screen's label.
    // On a full layout 7 the label therefore also counts the placed blocks,
    // which the battle does not add (CalSwordValue).
    int32_t GetBaseAtk() const;
    int32_t GetBlockAtk() const;
    // What the sword adds in the current battle.
    int32_t GetAddAttack() const;
    // Raises OpenSwordView (int1 the completed layout) after a drop that
    // completed a layout, and once for a full layout 7.
    void TipShow(int32_t lastSwordId);

    int32_t GetSwordAttack() const { return skillAttack; }
    int32_t GetSwordSkill() const { return curSkillId; }
    void ResetSwordSkill() { curSkillId = 0; }
    void AddSwordSkill(int32_t num) { curSkillId += num; }

    int32_t baseAttack = 0;
    int32_t blockAttack = 0;
    int32_t curSkillId = 0; // 0 or less: no sword skill
    int32_t skillAttack = 0;

private:
    // The sword row for the current board, or null.
    static const SwordGrowth* CurrentSword();
};

} // namespace bb
