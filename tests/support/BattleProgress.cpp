/*
 * Reads and writes a battle's progress values straight in two process-wide objects, so what Set
 * leaves there carries over to the next battle until something overwrites it.
 */
#include "support/BattleProgress.h"

#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/Data/UserData.h"

#include <memory>

namespace bb {

int32_t BattleProgress::GetGameLevel() {
    return UserDataController::GetGameLevel();
}

SwordValues BattleProgress::GetSword() {
    const SwordGrowthManager& sword = SwordGrowthManager::Instance();
    // Filled by position, so the order must follow the fields of SwordValues.
    return SwordValues{sword.baseAttack, sword.blockAttack, sword.curSkillId, sword.skillAttack};
}

void BattleProgress::Set(int32_t gameLevel, const SwordValues& values) {
    // A record that already exists is kept, and only its gameLevel changes.
    if (!UserData::Instance) {
        UserData::Instance = std::make_shared<UserData>();
    }
    UserData::Instance->gameLevel = gameLevel;
    SwordGrowthManager& sword = SwordGrowthManager::Instance();
    sword.baseAttack = values.baseAttack;
    sword.blockAttack = values.blockAttack;
    sword.curSkillId = values.curSkillId;
    sword.skillAttack = values.skillAttack;
}

void BattleProgress::Reset() {
    Set(1, SwordValues{});
}

} // namespace bb
