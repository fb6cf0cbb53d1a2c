/*
 * Counts a wait down in scaled logic steps. Recycle leaves both fields set, since
 * SkillSequence::AppendInterval overwrites them whenever it takes a record from the pool.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillInterval.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/ObjectFactory.h"
#include "Core/Logic/Time/LogicTickMgr.h"

namespace bb {

bool SkillInterval::OnUpdate() {
    const float scale = timeScale ? timeScale() : 1.0f;
    interval = interval - LogicTickMgr::Instance().frameInterval * scale;
    return interval <= 0;
}

void SkillInterval::Recycle() {
    ObjectFactory<SkillInterval>::Push(shared_from_this());
}

} // namespace bb
