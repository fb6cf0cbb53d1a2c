#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossStateType.h"
#include "Core/Logic/Battle/Unit/EnemyKindState.h"

namespace bb {

class SkillBossUnit;

// One state of the skill boss's machine. A state may nest another
// (currentState), to which its exit and step pass on by default; nothing in
// the battle nests one.
class SkillBossState : public EnemyKindState<SkillBossUnit, SkillBossStateType> {
public:
    void ExitState() override {
        if (currentState != nullptr) {
            currentState->ExitState();
        }
    }
    void Update() override {
        if (currentState != nullptr && currentState->IsUpdateEnable) {
            currentState->Update();
        }
    }

    SkillBossState* currentState = nullptr;
};

} // namespace bb
