/*
 * Runs one battle: it builds units from table rows, ticks them, removes the dead and decides
 * between defeat and the next wave. Init must come before InitCreateUnit, which adds the groups
 * that RegisterUnit needs. In a tick the skill system steps first, then each unit, then the
 * recorded deaths are removed, and only a tick with such records tests for defeat or a cleared
 * field. BattleLevelManager answers a cleared field by calling back into CreateMonster or
 * PlayerMoveTo. Release empties the registry, after which lookups by group or id find nothing.
 */
#include "Core/Logic/BattleScene.h"

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Common/Mathf.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/Share/Tools/Singleton.h"
#include "Core/Share/Tools/Utils.h"

#include <exception>
#include <string>

namespace bb {
namespace {

// The running scene; never destroyed at exit, like the managers.
struct SceneSlot : Singleton<SceneSlot> {
    std::shared_ptr<BattleScene> scene;
};

constexpr int32_t kHeroAgentId = 201;
constexpr int32_t kHeroGrowthId = 201001;
// The AttackId of the basic row is added to this to get the attack row's key, so AttackId 1 leads
// to row 20101.
constexpr int32_t kHeroAttackBase = 20100;
constexpr Vector3 kHeroSpawn{0, -0.4f, 0};
// The three bounds are inclusive upper ends: 300999 is still a monster, 301000 already a boss.
constexpr int32_t kLastMonsterId = 300999;
constexpr int32_t kLastBossId = 400999;
constexpr int32_t kLastFrozenBossId = 500999;

template <class Table>
const typename Table::RowType* Lookup(const Table* table, int32_t key) {
    // A table that is absent reads like a missing row, so callers have one null test to make.
    return table != nullptr ? table->GetOrDefault(key) : nullptr;
}

// The rows every unit is made from. A unit whose rows are missing is not
// made: the content validator prevents it, and the battle goes on without it.
struct AgentRows {
    const BattleAgentBasic* basic = nullptr;
    const BattleAgentGrowth* growth = nullptr;
    const AgentAttack* attack = nullptr;
};

// `without` says what follows when the rows are missing.
bool ReadAgentRows(int32_t agentId, int32_t growthId, int32_t attackBase, AgentRows& rows, const char* without) {
    const TableMgr& tables = TableMgr::Instance();
    rows.basic = Lookup(tables.TbBattleAgentBasic(), agentId);
    rows.growth = Lookup(tables.TbBattleAgentGrowth(), growthId);
    // The attack row's key depends on the basic row, so that one has to be found first. On failure
    // the rows found so far stay set in the caller's struct, which must then not be used.
    if (rows.basic != nullptr) {
        rows.attack = Lookup(tables.TbAgentAttack(), attackBase + rows.basic->AttackId);
    }
    if (rows.basic != nullptr && rows.growth != nullptr && rows.attack != nullptr) {
        return true;
    }
    Logger::LogError("battle: agent " + std::to_string(agentId) + " (growth row " + std::to_string(growthId) +
                     ") lacks its basic, growth or attack row; " + without);
    return false;
}

// A missing Sounds row counts as no sound.
std::string AttackSound(const AgentAttack& attack) {
    const Sounds* sound = Lookup(TableMgr::Instance().TbSounds(), attack.AtkSoundId);
    return sound != nullptr ? sound->ResourcePath : std::string();
}

// All three rows must be present, as ReadAgentRows ensures. Callers run this first and then
// overwrite what differs for their unit, such as the hero's Atk.
void FillFromRows(UnitData& data, const AgentRows& rows) {
    // A fresh id for each unit, so two monsters made from the same row stay distinct in their
    // group.
    data.Id = IDUtils::GenerateUniqueId(0);
    data.Hp = rows.growth->MaxHp;
    data.MaxHP = rows.growth->MaxHp;
    data.Atk = rows.growth->Atk;
    data.AtkSpeed = rows.growth->AtkSpeed;
    data.BaseAtkSpeed = rows.basic->BaseAtkSpeed;
    data.AttackRange = rows.basic->AtkRange;
    data.PatrolRange = rows.basic->PatrolRange;
    data.bodyX = rows.basic->BodyX;
    data.AtkDamageTimePercent = rows.attack->AtkDamageTimePercent;
    data.AtkEffectTimePercent = rows.attack->AtkEffectTimePercent;
    data.AtkEffectRes = rows.attack->AtkEffectRes;
    data.AtkWaitTime = rows.attack->AtkWait;
    data.AtkSoundRes = AttackSound(*rows.attack);
}

} // namespace

BattleScene* BattleScene::Instance() {
    return SceneSlot::Instance().scene.get();
}

void BattleScene::SetInstance(std::shared_ptr<BattleScene> scene) {
    SceneSlot::Instance().scene = std::move(scene);
}

BattleScene::~BattleScene() = default;

void BattleScene::Init() {
    allUnits.Clear();
    InputDatas = bb::InputDatas();
    removeList.clear();
    skillSystem = std::make_shared<bb::SkillSystem>();
    skillSystem->Setup();
    killCoinManager = std::make_unique<bb::KillCoinManager>();
    killCoinManager->Init();
    // These flags make IsRunning() true again when a scene is initialised a second time.
    settled = false;
    released = false;
    heroMissing = false;
    // Once, however often the scene is initialised.
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&BattleScene::OnSettlement>(EEventType::Settlement, this);
    bus.Register<&BattleScene::OnSettlement>(EEventType::Settlement, this);
}

void BattleScene::OnSettlement(CoreEvent&) {
    // Set by a win or a loss alike; the event's argument is not read.
    settled = true;
}

void BattleScene::InitCreateUnit() {
    // The groups come before the hero because RegisterUnit refuses a unit whose group does not
    // exist. The order added here is also the order in which Update first walks them.
    allUnits.Add(static_cast<int32_t>(UnitType::Player), UnitGroup());
    allUnits.Add(static_cast<int32_t>(UnitType::Enemy), UnitGroup());
    allUnits.Add(static_cast<int32_t>(UnitType::Boss), UnitGroup());
    CreatePlayer();
    // Asking the registry covers both ways to fail: missing rows and a failed registration.
    heroMissing = GetPlayer() == nullptr;
}

void BattleScene::CreatePlayer() {
    AgentRows rows;
    if (!ReadAgentRows(kHeroAgentId, kHeroGrowthId, kHeroAttackBase, rows, "there is no hero, the battle is lost")) {
        return;
    }
    auto data = std::make_shared<UnitData>();
    FillFromRows(*data, rows);
    const SwordGrowthManager& sword = SwordGrowthManager::Instance();
    data->ConfigId = kHeroAgentId;
    data->Lv = 0;
    data->UnitType = UnitType::Player;
    data->CampType = CampType::Friend;
    // Replaces the plain growth value that FillFromRows has just written.
    data->Atk = HeroAttack(rows.growth->Atk, sword.baseAttack, sword.blockAttack);
    data->Pos = kHeroSpawn;
    data->SkillId = 0;
    RegisterUnit(std::make_shared<PlayerUnit>(), std::move(data));
}

int32_t BattleScene::HeroAttack(int32_t growthAtk, int32_t swordAttack, int32_t blockAttack) {
    // Widening the first term makes the whole sum 64-bit: 2000000000 + 200000000 + 0 is clamped to
    // 2147483647 instead of wrapping.
    return Mathf::ClampToInt(int64_t{growthAtk} + swordAttack + blockAttack);
}

// The keys and the level all come from the digits of MonsterId. For 301005 the agent is 301, the
// growth row 301005, the attack rows start at 30100 and Lv is 5; being above 300999, it becomes a
// boss.
void BattleScene::CreateMonster(const LevelMonsters& monsterData) {
    const int32_t monsterId = monsterData.MonsterId;
    const int32_t configId = monsterId / 1000;
    AgentRows rows;
    if (!ReadAgentRows(configId, monsterId, configId * 100, rows, "the unit is not made")) {
        return;
    }
    std::shared_ptr<UnitBase> unit = MakeEnemyUnit(monsterId);
    if (unit == nullptr) {
        return;
    }
    auto data = std::make_shared<UnitData>();
    try {
        // Parsed before an id is drawn or anything is registered, so a bad text leaves nothing to
        // undo and costs only this one unit.
        data->Pos = Utils::StringToPos(monsterData.Pos);
    } catch (const std::exception& e) {
        Logger::LogError("battle: LevelMonsters row " + std::to_string(monsterData.Id) + " has a bad Pos \"" +
                         monsterData.Pos + "\" (" + e.what() + "); the unit is not made");
        return;
    }
    FillFromRows(*data, rows);
    data->ConfigId = configId;
    data->Lv = monsterId % 1000;
    // The three boss kinds share one group, which is why CheckMonsterMove has to tell them apart
    // by cast.
    data->UnitType = monsterId > kLastMonsterId ? UnitType::Boss : UnitType::Enemy;
    data->CampType = CampType::Enemy;
    data->AttackType = static_cast<AttackType>(rows.basic->AtkType);
    data->SkillId = rows.basic->SkillId;
    // The skill row is optional: for agent 301 with SkillId 3 the key is 30103, and without such a
    // row both skill fields keep the values of a new UnitData.
    if (const AgentSkill* skill = TableMgr::Instance().GetAgentSkill(configId * 100 + rows.basic->SkillId)) {
        data->SkillTimes = skill->SkillTimes;
        data->AfterSkillTime = skill->AfterSkillTime;
    }
    RegisterUnit(unit, std::move(data));
}

// The kind of enemy by MonsterId, first match wins: skill boss, freezing boss,
// boss, monster.
std::shared_ptr<UnitBase> BattleScene::MakeEnemyUnit(int32_t monsterId) const {
    // Going from the highest bound down, each test needs only a lower limit: 501000 is a skill
    // boss, 500999 a freezing boss.
    if (monsterId > kLastFrozenBossId) {
        return std::make_shared<SkillBossUnit>();
    }
    if (monsterId > kLastBossId) {
        return std::make_shared<FrozenBossUnit>();
    }
    if (monsterId > kLastMonsterId) {
        return std::make_shared<BossUnit>();
    }
    return std::make_shared<MonsterUnit>();
}

void BattleScene::RegisterUnit(const std::shared_ptr<UnitBase>& unit, std::shared_ptr<UnitData> unitData) {
    const UnitType type = unitData->UnitType;
    const int64_t id = unitData->Id;
    // OnInit runs before the unit is in its group, so during it GetPlayer() does not yet find a
    // new hero.
    unit->Init(unitData);
    UnitGroup* group = GetGroup(type);
    if (group == nullptr || !group->Add(id, unit)) {
        Logger::LogError("battle: unit " + std::to_string(id) + " could not be registered");
        return;
    }
    if (type == UnitType::Player) {
        // Stored only after the unit is in the group; GetPlayer depends on this id.
        playerUnitId = id;
    }
    // The view receives the same record the unit works on, read-only, so later changes to Hp or
    // position show there without a copy.
    EventMgr::Instance().Dispatch(EEventType::AddAgentView, Boxed(std::shared_ptr<const UnitData>(unitData)));
}

// Units never leave the registry during the walk: deaths are only recorded,
// and every walk goes by slot index with a strong reference to the unit in
// hand, so even a battle left from inside a handler stays safe.
void BattleScene::Update() {
    // A handler may replace the running scene in mid-tick, and this reference keeps the object
    // alive until the tick returns. Unlike shared_from_this(), the weak form gives null instead of
    // throwing when no shared_ptr owns the scene.
    const std::shared_ptr<BattleScene> keepAlive = weak_from_this().lock();
    if (heroMissing) {
        // Nothing could ever win this battle or lose it by a death.
        heroMissing = false;
        // The flag is cleared beforehand, so the defeat is announced in one tick only.
        EventMgr::Instance().Dispatch(EEventType::Settlement, false);
        return;
    }
    if (skillSystem != nullptr) {
        skillSystem->Simulate();
    }
    for (std::size_t g = 0; g < allUnits.SlotCount(); ++g) {
        for (std::size_t s = 0;; ++s) {
            // Looked up again for each slot, since the previous unit's Update may have emptied the
            // registry and left an older pointer dangling. Both counts are reread for the same
            // reason, and units added during the walk can still be reached.
            Registry::value_type* group = g < allUnits.SlotCount() ? allUnits.AtSlot(g) : nullptr;
            if (group == nullptr || s >= group->second.SlotCount()) {
                break;
            }
            // A slot left by a removed unit yields null and is skipped.
            if (UnitGroup::value_type* entry = group->second.AtSlot(s)) {
                const std::shared_ptr<UnitBase> unit = entry->second;
                unit->Update();
            }
        }
    }
    RemoveUnit();
    // Tested a second time because a unit's step or the removal may have led to Release, which
    // drops the skill system.
    if (skillSystem != nullptr) {
        skillSystem->LateSimulate();
    }
}

void BattleScene::RecordRemoveUnit(UnitType unitType, int64_t id) {
    for (const auto& [recorded, type] : removeList) {
        // Compared by id alone, so a unit hit fatally twice in one tick is released once.
        if (recorded == id) {
            return;
        }
    }
    removeList.emplace_back(id, unitType);
}

void BattleScene::RemoveUnit() {
    const bool anyRecorded = !removeList.empty();
    // Walked by index and copied out by value, because a unit's Release may record more units and
    // make the vector move its elements. Those late entries are handled in the same pass.
    for (std::size_t i = 0; i < removeList.size(); ++i) {
        const auto [id, type] = removeList[i];
        UnitGroup* group = GetGroup(type);
        std::shared_ptr<UnitBase>* found = group != nullptr ? group->Find(id) : nullptr;
        if (found == nullptr) {
            continue;
        }
        // Keeps the unit alive while it is released and taken out of the group.
        const std::shared_ptr<UnitBase> unit = *found;
        unit->Release();
        group->Remove(id);
    }
    // Empty groups alone trigger nothing. Without this condition, each tick of the hero's walk to
    // the exit would count as another cleared field and order the walk again.
    if (anyRecorded) {
        CheckUnits();
    }
    removeList.clear();
}

// The lost-battle test comes first: a tick in which the hero and the last
// enemy both die is a loss.
void BattleScene::CheckUnits() {
    const UnitGroup* players = GetGroup(UnitType::Player);
    // A missing group is not an empty one: once Release has cleared the registry, neither this
    // test nor the wave test below fires.
    if (players != nullptr && players->Empty()) {
        EventMgr::Instance().Dispatch(EEventType::Settlement, false);
        return;
    }
    const UnitGroup* enemies = GetGroup(UnitType::Enemy);
    const UnitGroup* bosses = GetGroup(UnitType::Boss);
    if ((enemies == nullptr || enemies->Empty()) && bosses != nullptr && bosses->Empty()) {
        if (BattleLevelManager* level = BattleLevelManager::Instance()) {
            level->CheckGameState();
        }
    }
}

// Null before the hero is registered, after its removal and after Release. The pointer is
// borrowed, so look it up again rather than keep it across ticks.
PlayerUnit* BattleScene::GetPlayer() const {
    const UnitGroup* players = GetGroup(UnitType::Player);
    const std::shared_ptr<UnitBase>* hero = players != nullptr ? players->Find(playerUnitId) : nullptr;
    return hero != nullptr ? dynamic_cast<PlayerUnit*>(hero->get()) : nullptr;
}

BattleScene::UnitGroup* BattleScene::GetGroup(UnitType unitType) {
    Registry::value_type* entry = nullptr;
    const int32_t key = static_cast<int32_t>(unitType);
    // Three groups at most: a look at each slot beats hashing.
    for (std::size_t g = 0; g < allUnits.SlotCount(); ++g) {
        if (Registry::value_type* candidate = allUnits.AtSlot(g); candidate != nullptr && candidate->first == key) {
            entry = candidate;
            break;
        }
    }
    return entry != nullptr ? &entry->second : nullptr;
}

const BattleScene::UnitGroup* BattleScene::GetGroup(UnitType unitType) const {
    // The lookup writes nothing, so one search can serve both forms, and the result is const again
    // on return.
    return const_cast<BattleScene*>(this)->GetGroup(unitType);
}

void BattleScene::RefreshPos(UnitType unitType, int64_t id, Vector3 newPos) {
    // An id no longer in the group is ignored, which covers a view still reporting a unit that was
    // just removed.
    TryGetUnitDo(unitType, id, [newPos](UnitBase& unit) { unit.SetPos(newPos); });
}

void BattleScene::PlayerMoveTo(Vector3 endPos, std::function<void()> onMoveEnd) {
    // Without a hero the callback is dropped and never runs.
    if (PlayerUnit* hero = GetPlayer()) {
        hero->MoveTo(endPos, std::move(onMoveEnd));
    }
}

void BattleScene::CheckMonsterMove(UnitType type, int64_t id) {
    if (type == UnitType::Enemy) {
        TryGetUnitDo(type, id, [](UnitBase& unit) {
            if (auto* monster = dynamic_cast<MonsterUnit*>(&unit)) {
                monster->CheckMove();
            }
        });
    } else if (type == UnitType::Boss) {
        TryGetUnitDo(type, id, [](UnitBase& unit) {
            if (auto* boss = dynamic_cast<BossUnit*>(&unit)) {
                boss->CheckMove();
            } else if (auto* freezer = dynamic_cast<FrozenBossUnit*>(&unit)) {
                freezer->CheckMove();
            } else if (auto* skillBoss = dynamic_cast<SkillBossUnit*>(&unit)) {
                skillBoss->CheckMove();
            }
        });
    }
}

void BattleScene::Release() {
    // Set first, so whatever the teardown below calls already sees IsRunning() as false.
    released = true;
    EventMgr::Instance().Unregister<&BattleScene::OnSettlement>(EEventType::Settlement, this);
    // Has to precede the clearing of allUnits, because GetPlayer finds the hero through the
    // registry.
    if (PlayerUnit* hero = GetPlayer(); hero != nullptr && hero->fsm != nullptr) {
        hero->fsm->Release();
    }
    if (killCoinManager != nullptr) {
        killCoinManager->Release();
    }
    if (skillSystem != nullptr) {
        skillSystem->VisualDestroy();
        // The null pointer is what tells Update to skip both skill steps from here on.
        skillSystem = nullptr;
    }
    removeList.clear();
    allUnits.Clear();
}

} // namespace bb
