#pragma once

#include <memory>

namespace bb {

class SkillModel;
class SkillRunner;
class UnitBase;

// Builds the skill runners of units, by configuration id: the meteor shower
// for agent 501, the laser for 502, the frost strike for the hero (201, only
// with sword skill 1; nothing asks for the hero's runner); any other agent
// has no runner. Every runner gets one model that casts through all its
// stages inside the cast call, and a handler that does nothing.
class UnitSkillManager {
public:
    static std::unique_ptr<SkillRunner> InitUnitSkill(UnitBase& unitBase);
    static std::unique_ptr<SkillRunner> InitPlayerSkill(UnitBase& unitBase);
    static std::unique_ptr<SkillRunner> InitRockcoreSkill(UnitBase& unitBase);
    static std::unique_ptr<SkillRunner> InitLaserBossSkill(UnitBase& unitBase);
    // Passive, no charge, no target type, no turn.
    static std::shared_ptr<SkillModel> CreateDefaultModle();
};

} // namespace bb
