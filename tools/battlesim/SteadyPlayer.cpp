/*
 * Works out the board, sword and coins a player has at the start of each level after winning all
 * the earlier ones and spending the coins on draws. SteadyPlayerLevels plays this through the
 * game's own managers, which are global, so FreshBoard resets them before and after and the
 * players have to run one after another. SteadyLevels picks one result per level from several
 * seeds. SwordOf is the direct way from a board and block count to a sword, using the average from
 * ExpectedDraw. The tables must be loaded beforehand.
 */
#include "battlesim/SteadyPlayer.h"

#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"
#include "support/BoardPlan.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace bb {
namespace {

// Rarities count from 1 in the tables, so 1 to 4 become indexes 0 to 3; rows outside that range
// are left out of the average.
constexpr std::size_t kRarities = 4;

} // namespace

DrawExpectation ExpectedDraw() {
    const TableMgr& tables = TableMgr::Instance();
    const DrawBlockCommon* common = tables.GetDrawCommonData(1);
    const TbBlockShape* shapes = tables.TbBlockShape();
    if (common == nullptr || shapes == nullptr) {
        return {};
    }
    // Weight of each rarity that has blocks, and each block's share within it.
    std::array<double, kRarities> rarityWeight{};
    std::array<double, kRarities> blockWeightSum{};
    for (const auto& row : tables.GetAllDrawBlockData()) {
        if (row->Rarity >= 1 && row->Rarity <= static_cast<int32_t>(kRarities)) {
            blockWeightSum[row->Rarity - 1] += row->Probability;
        }
    }
    double total = 0;
    // The second bound guards against a probability list shorter than four. A rarity without
    // blocks stays out of the total, so the others share its chance.
    for (std::size_t r = 0; r < kRarities && r < common->RarityProbability.size(); ++r) {
        if (blockWeightSum[r] > 0) {
            rarityWeight[r] = common->RarityProbability[r];
            total += rarityWeight[r];
        }
    }
    DrawExpectation expected;
    // Stops here with the default expectation, as the division by total below would have nothing
    // to divide by.
    if (total <= 0) {
        return expected;
    }
    for (const auto& row : tables.GetAllDrawBlockData()) {
        if (row->Rarity < 1 || row->Rarity > static_cast<int32_t>(kRarities) || blockWeightSum[row->Rarity - 1] <= 0) {
            continue;
        }
        // Chance of the rarity times the block's share within it. If only two rarities have
        // blocks, with weights 60 and 20, the first has 60 / 80 = 0.75; a block holding 1 of its
        // weight sum of 4 then has 0.75 * 0.25 = 0.1875.
        const double chance =
            rarityWeight[row->Rarity - 1] / total * row->Probability / blockWeightSum[row->Rarity - 1];
        const BlockShape* shape = shapes->GetOrDefault(row->Id);
        const BlockGrowth* growth = tables.GetBlockGrowth(row->Id, 1);
        // A block without a shape row counts as one cell, and one without a growth row as no
        // attack.
        expected.cells += chance * (shape != nullptr ? static_cast<double>(shape->Items.size()) : 1.0);
        expected.attack += chance * (growth != nullptr ? growth->Attack : 0);
    }
    return expected;
}

// Adds one kill per monster row of the level, so rows paying 5, 5 and 20 give 30. A monster
// without a growth row adds nothing, and a level without rows gives 0.
int32_t LevelKillCoins(int32_t level) {
    const TableMgr& tables = TableMgr::Instance();
    const TbBattleAgentGrowth* growth = tables.TbBattleAgentGrowth();
    int32_t coins = 0;
    for (const auto& row : tables.GetLevelMonsters()) {
        if (row->Level != level || growth == nullptr) {
            continue;
        }
        if (const BattleAgentGrowth* unit = growth->GetOrDefault(row->MonsterId)) {
            coins += unit->KillCoin;
        }
    }
    return coins;
}

namespace {

constexpr int32_t kLevels = 50;
// The fixed clock of block ids, so that every player repeats.
constexpr int64_t kIdClockMs = 1767225600000;

// A fresh record and board for one player, given back when it is done.
class FreshBoard {
public:
    // Reset comes first, since it also resets IDUtils and would undo the fixed clock set after it.
    // The record and the event manager are put in place before the board and draw managers are
    // initialised.
    explicit FreshBoard(uint64_t seed) {
        Reset();
        Utils::Seed(seed);
        IDUtils::SetLocalClock([] { return kIdClockMs; });
        UserData::Instance = std::make_shared<UserData>();
        EventMgr::Instance().Init();
        BoardManager::Instance().Init();
        DrawBlockManager::Instance = std::make_shared<DrawBlockManager>();
        DrawBlockManager::Instance->Init();
    }
    FreshBoard(const FreshBoard&) = delete;
    FreshBoard& operator=(const FreshBoard&) = delete;
    ~FreshBoard() { Reset(); }

private:
    // Takes the draw and board managers down before the event manager and the record, the reverse
    // of the order in which the constructor sets them up.
    static void Reset() {
        DrawBlockManager::Instance.reset();
        BoardManager::ResetInstanceForTest();
        BlockManager::ResetInstanceForTest();
        SwordGrowthManager::ResetInstanceForTest();
        GlobalUpdateManager::ResetInstanceForTest();
        EventMgr::ResetInstanceForTest();
        IDUtils::ResetForTest();
        UserData::Instance.reset();
    }
};

bool LastLayoutFull() {
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    return board != nullptr && board->Id == BoardManager::MaxBoardCount && BoardManager::Instance().IsAllUse();
}

// Uses the draw manager without a null check, so it may be called only while a FreshBoard is
// alive.
bool DrawAffordable() {
    return !LastLayoutFull() && UserDataController::GetPlayerCoin() >= DrawBlockManager::Instance->PayCount();
}

// A block with no free place stays waiting until the next DissolveBlock in SpendOnDraws.
void PlaceWhereItFits(const std::shared_ptr<BlockItem>& block) {
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    if (const auto place = test::FirstFreePlace(*board, *block)) {
        BoardManager::Instance().SetBlock(block->Id, *place);
    }
}

// One visit of the board: draws while one is affordable, as the board
// screen's draw button does (pay, count the draw, dissolve the waiting
// cards, make the new one), each new card placed where it fits; the battle's
// start dissolves what is left waiting.
void SpendOnDraws() {
    while (DrawAffordable()) {
        const std::vector<std::shared_ptr<BlockData>> drawn = DrawBlockManager::Instance->Draw(1);
        // Without this exit, a draw that gave nothing and cost nothing would leave the loop's
        // condition true for good.
        if (drawn.empty()) {
            break;
        }
        ++UserData::Instance->rollCount;
        // Has to come before the new card is made, or that card would be dissolved with the old
        // ones.
        BlockManager::Instance().DissolveBlock();
        for (const std::shared_ptr<BlockData>& card : drawn) {
            PlaceWhereItFits(BlockManager::Instance().CreateBlock(card));
        }
    }
    BlockManager::Instance().DissolveBlock();
}

SteadyLevel LevelStart() {
    SteadyLevel start;
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    start.board.board = board != nullptr ? board->Id : 1;
    start.board.full = BoardManager::Instance().IsAllUse();
    // A full board is told by its flag alone and reports 0 blocks, as SwordOf then takes no attack
    // from blocks.
    start.board.blocks = start.board.full ? 0 : static_cast<int32_t>(BlockManager::Instance().GetAllUsed().Count());
    SwordGrowthManager& sword = SwordGrowthManager::Instance();
    // The sword's values are read between Init and Release, so they are copied out before the
    // manager is released.
    sword.Init();
    start.sword = SwordValues{sword.baseAttack, sword.blockAttack, sword.curSkillId, sword.skillAttack};
    sword.Release();
    start.draws = UserData::Instance->rollCount;
    start.coins = UserDataController::GetPlayerCoin();
    return start;
}

int32_t AttackOf(const SteadyLevel& level) {
    return level.sword.baseAttack + level.sword.blockAttack;
}

} // namespace

std::vector<SteadyLevel> SteadyPlayerLevels(uint64_t seed) {
    // Not used by name, but its lifetime keeps the globals in place for the whole loop and clears
    // them on return.
    const FreshBoard fresh(seed);
    std::vector<SteadyLevel> levels;
    for (int32_t level = 1; level <= kLevels; ++level) {
        // Level 1 is recorded before any coins are earned. The entry for level 3 includes the
        // coins of levels 1 and 2 and the draws they paid for.
        if (level > 1) {
            UserDataController::AddCoinOnly(LevelKillCoins(level - 1));
            SpendOnDraws();
        }
        levels.push_back(LevelStart());
    }
    return levels;
}

std::vector<SteadyLevel> SteadyLevels() {
    std::vector<std::vector<SteadyLevel>> players;
    // The player's number is the seed, so the same tables give the same levels on each run.
    for (int player = 1; player <= kSteadyPlayers; ++player) {
        players.push_back(SteadyPlayerLevels(static_cast<uint64_t>(player)));
    }
    std::vector<SteadyLevel> chosen;
    for (std::size_t level = 0; level < static_cast<std::size_t>(kLevels); ++level) {
        std::vector<const SteadyLevel*> at;
        for (const auto& player : players) {
            // Points into players, which is not changed after this, so sorting moves pointers and
            // not whole records.
            at.push_back(&player[level]);
        }
        // Stable, so equal swords keep the players' order.
        std::stable_sort(at.begin(), at.end(),
                         [](const SteadyLevel* a, const SteadyLevel* b) { return AttackOf(*a) < AttackOf(*b); });
        // Takes the sword a quarter of the way up from the weakest: of 8 players, index 2, the
        // third weakest. Each level is chosen separately, so neighbouring entries may belong to
        // different players and their coins and draws need not follow on from each other.
        chosen.push_back(*at[at.size() / 4]);
    }
    return chosen;
}

SwordValues SwordOf(const BoardProgress& progress) {
    const TableMgr& tables = TableMgr::Instance();
    SwordValues sword;
    // A full board uses its own row and an unfinished one the row before: board 3 reads row 3 when
    // full, otherwise row 2. If there is no such row, the sword keeps its default values.
    if (const SwordGrowth* row = tables.GetSwordGrowth(progress.full ? progress.board : progress.board - 1)) {
        sword.baseAttack = row->BaseAttack;
        sword.curSkillId = row->SkillId;
        sword.skillAttack = row->SkillAttack;
    }
    if (!progress.full) {
        // Truncated to a whole number: 7 blocks at an expected 2.5 make 17.5, which gives 17.
        sword.blockAttack = TruncToInt(progress.blocks * ExpectedDraw().attack);
    }
    return sword;
}

} // namespace bb
