#pragma once

#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Model/UnitData/UnitData.h"

#include <cstdint>
#include <memory>

namespace bb {
class BattleScene;
class BossUnit;
class FrozenBossUnit;
class MonsterUnit;
class PlayerUnit;
class SkillBossUnit;
} // namespace bb

namespace bb::test {

// Hand-made unit records for battles assembled without tables. Round numbers
// keep the timings readable: a swing of 1000 ms with its hit at 400 ms and its
// effect at 300 ms.
std::shared_ptr<UnitData> HeroData(int64_t id = 1, Vector3 pos = {});
std::shared_ptr<UnitData> MonsterData(int64_t id, Vector3 pos);
std::shared_ptr<UnitData> BossData(int64_t id, Vector3 pos, int32_t configId);

// Registers the unit in the scene (RegisterUnit) and returns it.
PlayerUnit& AddHero(BattleScene& scene, std::shared_ptr<UnitData> data);
MonsterUnit& AddMonster(BattleScene& scene, std::shared_ptr<UnitData> data);
BossUnit& AddBoss(BattleScene& scene, std::shared_ptr<UnitData> data);
FrozenBossUnit& AddFrozenBoss(BattleScene& scene, std::shared_ptr<UnitData> data);
SkillBossUnit& AddSkillBoss(BattleScene& scene, std::shared_ptr<UnitData> data);

// A unit that only holds its record and takes hits: a stand-in target, or a
// boss of a kind this test does not need to drive.
class DummyUnit final : public UnitBase {
public:
    void OnInit() override {}
    void Release() override { ++releases; }
    void Update() override { ++updates; }
    void BeAttacked(int32_t harm, UnitBase*) override { unitData->Hp -= harm; }
    int32_t CalculateDamage() override { return unitData->Atk; }
    void Damage() override {}
    void Heal(int32_t) override {}
    void OnSetPos() override {}

    int updates = 0;
    int releases = 0;
};

DummyUnit& AddDummy(BattleScene& scene, std::shared_ptr<UnitData> data);

} // namespace bb::test
