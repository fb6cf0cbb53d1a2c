#pragma once

#include "Core/Logic/Battle/Inputs/InputDatas.h"
#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Model/UnitData/UnitType.h"
#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/SlotOrderMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

class UnitBase;
class PlayerUnit;
class LevelMonsters;
class SkillSystem;

// The engine-free core of one arena battle: the registry of every unit,
// grouped by UnitType; the hero and each wave's enemies made from the tables;
// one tick per fixed step; deferred removal of the dead at the end of the
// tick; the lost-battle and next-wave tests.
//
// Registry order matters: each group keeps a storage order that every walk
// follows (the tick, the target searches). A new unit takes the place of the
// unit most recently removed from its group, else it goes last; the searches
// return the last qualifying unit in that order, not the nearest.
//
// The running scene is Instance(); the battle world owns it through
// SetInstance, and it stays there (released) until the next battle replaces it.
class BattleScene : public std::enable_shared_from_this<BattleScene> {
public:
    using UnitGroup = SlotOrderMap<int64_t, std::shared_ptr<UnitBase>>;
    using Registry = SlotOrderMap<int32_t, UnitGroup>;

    static BattleScene* Instance();
    static void SetInstance(std::shared_ptr<BattleScene> scene);

    BattleScene() = default;
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;
    ~BattleScene();

    // An empty registry, fresh input, removal list, skill system and kill coins.
    void Init();
    // The groups Player, Enemy, Boss (in that order), then the hero. A hero
    // that cannot be made (its rows are missing) loses the battle at its
    // first tick.
    void InitCreateUnit();
    void CreatePlayer();
    // The hero's attack: its growth row's, the sword's and the placed blocks';
    // the sum saturates at the int range, whatever the tables hold.
    static int32_t HeroAttack(int32_t growthAtk, int32_t swordAttack, int32_t blockAttack);
    void CreateMonster(const LevelMonsters& monsterData);
    // Gives a new unit its record, starts it (OnInit), registers it in the
    // group of the record's UnitType and announces it (AddAgentView). Units
    // made outside the tables (tests, tools) enter the battle the same way.
    void RegisterUnit(const std::shared_ptr<UnitBase>& unit, std::shared_ptr<UnitData> unitData);

    // One battle tick.
    void Update();
    // Records a unit for removal at the end of the tick (once per id).
    void RecordRemoveUnit(UnitType unitType, int64_t id);
    void RemovePlayer(int64_t id) { RecordRemoveUnit(UnitType::Player, id); }
    void RemoveMonster(int64_t id) { RecordRemoveUnit(UnitType::Enemy, id); }
    void RemoveBoss(int64_t id) { RecordRemoveUnit(UnitType::Boss, id); }
    void RemoveUnit();
    void CheckUnits();

    PlayerUnit* GetPlayer() const;
    UnitGroup* GetAllBoss() { return GetGroup(UnitType::Boss); }
    UnitGroup* GetGroup(UnitType unitType);
    const UnitGroup* GetGroup(UnitType unitType) const;
    // The views write their models' positions back every rendered frame.
    void RefreshPos(UnitType unitType, int64_t id, Vector3 newPos);
    void PlayerMoveTo(Vector3 endPos, std::function<void()> onMoveEnd);
    template <class F>
    void TryGetUnitDo(UnitType type, int64_t id, F&& doAction) {
        if (UnitGroup* group = GetGroup(type)) {
            if (std::shared_ptr<UnitBase>* unit = group->Find(id)) {
                doAction(**unit);
            }
        }
    }
    // The views ask again for the walking animation of a pursuing enemy.
    void CheckMonsterMove(UnitType type, int64_t id);
    // Leaves the battle: the registry emptied, the hero's machine released
    // first so that its input handlers leave the bus.
    void Release();

    // Neither settled (the Settlement event of this battle) nor left
    // (Release). What a battle leaves behind (a rock in flight) acts only
    // while its battle runs.
    bool IsRunning() const { return !settled && !released; }
    void OnSettlement(CoreEvent& e);

    // The skill steps of this battle (the bosses' casts); none after Release.
    const std::shared_ptr<bb::SkillSystem>& GetSkillSystem() const { return skillSystem; }

    Registry allUnits;
    int64_t playerUnitId = 0;
    bb::InputDatas InputDatas;
    std::unique_ptr<bb::KillCoinManager> killCoinManager;

private:
    std::shared_ptr<UnitBase> MakeEnemyUnit(int32_t monsterId) const;

    std::vector<std::pair<int64_t, UnitType>> removeList;
    std::shared_ptr<bb::SkillSystem> skillSystem;
    bool settled = false;
    bool released = false;
    bool heroMissing = false;
};

} // namespace bb
