#include "battlesim/SteadyPlayer.h"

#include <array>
#include <vector>

#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Tools/Truncate.h"

namespace bb {
namespace {

constexpr int32_t kFirstDrawPrice = 50;
constexpr int32_t kDrawPriceStep = 5;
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
    for (std::size_t r = 0; r < kRarities && r < common->RarityProbability.size(); ++r) {
        if (blockWeightSum[r] > 0) {
            rarityWeight[r] = common->RarityProbability[r];
            total += rarityWeight[r];
        }
    }
    DrawExpectation expected;
    if (total <= 0) {
        return expected;
    }
    for (const auto& row : tables.GetAllDrawBlockData()) {
        if (row->Rarity < 1 || row->Rarity > static_cast<int32_t>(kRarities) || blockWeightSum[row->Rarity - 1] <= 0) {
            continue;
        }
        const double chance =
            rarityWeight[row->Rarity - 1] / total * row->Probability / blockWeightSum[row->Rarity - 1];
        const BlockShape* shape = shapes->GetOrDefault(row->Id);
        const BlockGrowth* growth = tables.GetBlockGrowth(row->Id, 1);
        expected.cells += chance * (shape != nullptr ? static_cast<double>(shape->Items.size()) : 1.0);
        expected.attack += chance * (growth != nullptr ? growth->Attack : 0);
    }
    return expected;
}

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

BoardProgress SteadyBoardAt(int32_t level) {
    const DrawExpectation draw = ExpectedDraw();
    int64_t coins = 0;
    int64_t draws = 0;
    for (int32_t earlier = 1; earlier < level; ++earlier) {
        coins += LevelKillCoins(earlier);
        while (coins >= kFirstDrawPrice + kDrawPriceStep * draws) {
            coins -= kFirstDrawPrice + kDrawPriceStep * draws;
            ++draws;
        }
    }
    double cells = static_cast<double>(draws) * draw.cells;
    BoardProgress progress;
    for (std::size_t layout = 0; layout < kLayoutCells.size(); ++layout) {
        progress.board = static_cast<int32_t>(layout) + 1;
        if (cells < kLayoutCells[layout]) {
            progress.blocks = draw.cells > 0 ? TruncToInt(cells / draw.cells) : 0;
            return progress;
        }
        cells -= kLayoutCells[layout];
    }
    progress.full = true;
    progress.blocks = 0;
    return progress;
}

SwordValues SwordOf(const BoardProgress& progress) {
    const TableMgr& tables = TableMgr::Instance();
    SwordValues sword;
    if (const SwordGrowth* row = tables.GetSwordGrowth(progress.full ? progress.board : progress.board - 1)) {
        sword.baseAttack = row->BaseAttack;
        sword.curSkillId = row->SkillId;
        sword.skillAttack = row->SkillAttack;
    }
    if (!progress.full) {
        sword.blockAttack = TruncToInt(progress.blocks * ExpectedDraw().attack);
    }
    return sword;
}

} // namespace bb
