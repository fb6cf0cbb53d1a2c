/*
 * Answers from the stored result until the span has run out, then asks the check again; an empty
 * check yields false.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/CacheHandle.h"

#include "Core/Logic/Time/LogicTimeMgr.h"

namespace bb {

bool CacheHandle::Handle() {
    const float now = LogicTimeHelper::GetTimeNowSeconds();
    // The timer starts at the lowest float, which lets the first call through.
    if (now - timer >= expired) {
        result = func ? func() : false;
        timer = now;
    }
    return result;
}

} // namespace bb
