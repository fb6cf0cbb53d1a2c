/*
 * Runs a stored callable, skipping an empty one, and clears it before pooling because the pool
 * never resets records.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillCallback.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/ObjectFactory.h"

namespace bb {

void SkillCallback::Execute() {
    if (callback) {
        callback();
    }
}

void SkillCallback::Recycle() {
    callback = nullptr;
    ObjectFactory<SkillCallback>::Push(shared_from_this());
}

} // namespace bb
