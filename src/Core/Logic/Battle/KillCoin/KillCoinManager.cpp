/*
 * Turns a kill into coins: looks up the dead unit's growth row, adds its coin value to the
 * battle's running total and announces the amount with the place of death.
 */
#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"

#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"

#include <string>

namespace bb {
namespace {

// A missing growth row pays nothing: the kill still counts, and the tick goes on.
int32_t KillCoinOf(const UnitData& unitData) {
    // ConfigId 501 at Lv 3 gives 501003. Lv has to stay below 1000, or the id runs into the next
    // ConfigId's rows.
    const int32_t growthId = unitData.ConfigId * 1000 + unitData.Lv;
    const TbBattleAgentGrowth* table = TableMgr::Instance().TbBattleAgentGrowth();
    const BattleAgentGrowth* row = table != nullptr ? table->GetOrDefault(growthId) : nullptr;
    if (row == nullptr) {
        Logger::LogError("battle: no BattleAgentGrowth row " + std::to_string(growthId) + " for a kill coin");
        return 0;
    }
    return row->KillCoin;
}

} // namespace

void KillCoinManager::CreateKillCoin(Vector3 pos, const UnitData& unitData) {
    const int32_t coin = KillCoinOf(unitData);
    curAddCoin += coin;
    // Sent even when the amount is 0.
    EventMgr::Instance().Dispatch(EEventType::CreateKillCoin, Boxed(pos), coin);
}

} // namespace bb
