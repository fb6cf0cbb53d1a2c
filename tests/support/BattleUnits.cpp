/*
 * Makes unit records by hand and puts units built on them into a battle scene, with no table read.
 * A record from HeroData, MonsterData or BossData can be changed by the caller before it is moved
 * into an Add function, which creates the unit, registers it and returns a reference. That
 * reference owns nothing: the local shared pointer ends with the call, so the unit must be kept
 * alive by the scene.
 */
#include "support/BattleUnits.h"

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleScene.h"

namespace bb::test {

// Shares config id 201 with the hero of BattleTables but not its numbers: 100 hp here against 120
// there, and a 1000 ms swing against 800.
std::shared_ptr<UnitData> HeroData(int64_t id, Vector3 pos) {
    auto d = std::make_shared<UnitData>();
    d->Id = id;
    d->UnitType = UnitType::Player;
    d->CampType = CampType::Friend;
    d->ConfigId = 201;
    d->Hp = d->MaxHP = 100;
    d->Atk = 10;
    d->AtkSpeed = 1000;
    d->BaseAtkSpeed = 1000;
    d->AtkDamageTimePercent = 0.4f;
    d->AtkEffectTimePercent = 0.3f;
    d->AttackRange = 1;
    d->PatrolRange = 10;
    d->bodyX = 0.5f;
    d->AtkSoundRes = "hero_swing";
    d->AtkEffectRes = "hero_slash";
    d->Pos = pos;
    return d;
}

std::shared_ptr<UnitData> MonsterData(int64_t id, Vector3 pos) {
    auto d = std::make_shared<UnitData>();
    d->Id = id;
    d->UnitType = UnitType::Enemy;
    d->CampType = CampType::Enemy;
    d->ConfigId = 1;
    d->Lv = 1;
    d->Hp = d->MaxHP = 30;
    d->Atk = 5;
    d->AtkSpeed = 1000;
    d->BaseAtkSpeed = 1000;
    d->AtkDamageTimePercent = 0.4f;
    d->AtkEffectTimePercent = 0.3f;
    d->AttackRange = 1;
    d->PatrolRange = 8;
    d->bodyX = 0.5f;
    d->AttackType = AttackType::MeleeAtk;
    d->AtkWaitTime = 500;
    d->AtkSoundRes = "monster_bite";
    d->AtkEffectRes = "monster_claw";
    d->Pos = pos;
    return d;
}

// Starts from the monster record, so Atk 5, the 500 ms wait and MeleeAtk stay whatever configId is
// passed. A test that needs another attack type has to set it on the returned record.
std::shared_ptr<UnitData> BossData(int64_t id, Vector3 pos, int32_t configId) {
    auto d = MonsterData(id, pos);
    d->UnitType = UnitType::Boss;
    d->ConfigId = configId;
    d->Hp = d->MaxHP = 200;
    return d;
}

PlayerUnit& AddHero(BattleScene& scene, std::shared_ptr<UnitData> data) {
    auto hero = std::make_shared<PlayerUnit>();
    // The unit pointer is passed as a copy because it is dereferenced on the next line; the record
    // is not needed again and is moved.
    scene.RegisterUnit(hero, std::move(data));
    return *hero;
}

namespace {

template <class Unit>
Unit& AddUnit(BattleScene& scene, std::shared_ptr<UnitData> data) {
    auto unit = std::make_shared<Unit>();
    scene.RegisterUnit(unit, std::move(data));
    return *unit;
}

} // namespace

MonsterUnit& AddMonster(BattleScene& scene, std::shared_ptr<UnitData> data) {
    return AddUnit<MonsterUnit>(scene, std::move(data));
}

BossUnit& AddBoss(BattleScene& scene, std::shared_ptr<UnitData> data) {
    return AddUnit<BossUnit>(scene, std::move(data));
}

FrozenBossUnit& AddFrozenBoss(BattleScene& scene, std::shared_ptr<UnitData> data) {
    return AddUnit<FrozenBossUnit>(scene, std::move(data));
}

SkillBossUnit& AddSkillBoss(BattleScene& scene, std::shared_ptr<UnitData> data) {
    return AddUnit<SkillBossUnit>(scene, std::move(data));
}

DummyUnit& AddDummy(BattleScene& scene, std::shared_ptr<UnitData> data) {
    return AddUnit<DummyUnit>(scene, std::move(data));
}

} // namespace bb::test
