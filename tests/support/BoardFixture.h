#pragma once

#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Save/SaveSystem.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "support/TableFixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bb::test {

// The wall-clock millisecond the fixture's block ids are made from: the
// first block made is 17210000000000, the next ones count up from it.
inline constexpr int64_t kBlockClockMs = 1721000000000;

inline BlockShape ShapeRow(int32_t id, std::vector<std::string> items) {
    BlockShape row;
    row.Id = id;
    row.Items = std::move(items);
    return row;
}

inline DrawBlock DrawRow(int32_t id, int32_t probability, int32_t rarity) {
    DrawBlock row;
    row.Id = id;
    row.Probability = probability;
    row.Rarity = rarity;
    return row;
}

inline DrawBlockCommon CommonRow(int32_t id, std::vector<float> weights) {
    DrawBlockCommon row;
    row.Id = id;
    row.BasePay = 50;
    row.RarityProbability = std::move(weights);
    return row;
}

inline BlockGrowth GrowthRow(int32_t blockId, int32_t attack) {
    BlockGrowth row;
    row.Id = blockId * 100 + 1;
    row.Attack = attack;
    return row;
}

inline SwordGrowth SwordRow(int32_t id, int32_t baseAttack, int32_t skillId, int32_t skillAttack) {
    SwordGrowth row;
    row.Id = id;
    row.BaseAttack = baseAttack;
    row.SkillId = skillId;
    row.SkillAttack = skillAttack;
    return row;
}

// Small board tables: shape 1 a single cell, 2 a vertical pair, 3 a
// horizontal pair, 4 an L of three, 5 a single cell again. Draws: rarity
// weights (50, 30, 15, 5); Common blocks 1 (40) and 2 (60), Rare 3, Epic 4,
// Legendary 5. Block attacks 1, 5, 7 for blocks 1 to 3, none for 4 and 5.
// Swords 1 to 7 (no sword 0): base 10 x id, skill id - 1, skill attack 100 x id.
inline TableFixture BoardTables() {
    TableFixture t;
    t.blockShape = {ShapeRow(1, {"0,0"}), ShapeRow(2, {"0,0", "0,1"}), ShapeRow(3, {"0,0", "1,0"}),
                    ShapeRow(4, {"0,0", "1,0", "0,1"}), ShapeRow(5, {"0,0"})};
    t.drawBlock = {DrawRow(1, 40, 1), DrawRow(2, 60, 1), DrawRow(3, 10, 2), DrawRow(4, 10, 3), DrawRow(5, 10, 4)};
    t.drawBlockCommon = {CommonRow(1, {50, 30, 15, 5})};
    t.blockGrowth = {GrowthRow(1, 1), GrowthRow(2, 5), GrowthRow(3, 7)};
    for (int32_t id = 1; id <= 7; ++id) {
        t.swordGrowth.push_back(SwordRow(id, 10 * id, id - 1, 100 * id));
    }
    return t;
}

// A new waiting block of that kind (level 1).
inline int64_t NewWaitingBlock(int32_t typeId) {
    auto card = std::make_shared<BlockData>();
    card->Init(typeId, 1);
    return BlockManager::Instance().CreateBlock(card)->Id;
}

// A new block placed with its anchor on cell.
inline int64_t NewPlacedBlock(int32_t typeId, BoardManager::Cell cell) {
    const int64_t id = NewWaitingBlock(typeId);
    BoardManager::Instance().SetBlock(id, cell);
    return id;
}

// Records the board and coin events in the order raised, as short texts:
// "UnloadBlock 17", "loadBlock 17 (3,3)", "UpdateBoard 2", "RemoveBlock 17",
// "OnCoinAdd", "OnCoinDecrease", "OpenSwordView 2".
class EventJournal {
public:
    EventJournal() {
        for (EEventType type : kTypes) {
            EventMgr::Instance().Register<&EventJournal::On>(type, this);
        }
    }
    ~EventJournal() {
        for (EEventType type : kTypes) {
            EventMgr::Instance().Unregister<&EventJournal::On>(type, this);
        }
    }
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    std::vector<std::string> lines;

    // Short id for the texts: block ids relative to the first fixture id.
    static std::string Id(int64_t id) { return std::to_string(id - kBlockClockMs * 10); }

private:
    static constexpr EEventType kTypes[] = {
        EEventType::UnloadBlock, EEventType::RemoveBlock,    EEventType::UpdateBoard,  EEventType::loadBlock,
        EEventType::OnCoinAdd,   EEventType::OnCoinDecrease, EEventType::OpenSwordView};

    void On(CoreEvent& e) {
        switch (e.type) {
        case EEventType::UnloadBlock:
            lines.push_back("UnloadBlock " + Id(e.long1));
            break;
        case EEventType::RemoveBlock:
            lines.push_back("RemoveBlock " + Id(e.long1));
            break;
        case EEventType::UpdateBoard:
            lines.push_back("UpdateBoard " + std::to_string(e.object1.As<std::shared_ptr<BoardData>>()->Id));
            break;
        case EEventType::loadBlock: {
            const auto& cell = e.object1.As<std::pair<int32_t, int32_t>>();
            lines.push_back("loadBlock " + Id(e.long1) + " (" + std::to_string(cell.first) + "," +
                            std::to_string(cell.second) + ")");
            break;
        }
        case EEventType::OnCoinAdd:
            lines.push_back("OnCoinAdd");
            break;
        case EEventType::OnCoinDecrease:
            lines.push_back("OnCoinDecrease");
            break;
        case EEventType::OpenSwordView:
            lines.push_back("OpenSwordView " + std::to_string(e.int1));
            break;
        default:
            break;
        }
    }
};

// A fresh game state for board tests: the tables above, a new record, the
// bus, the logic clock at 0, the board manager initialised (layout 1), and
// block ids made from a fixed clock.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        BoardTables().LoadIntoTableMgr();
        EventMgr::Instance().Init();
        LogicTickMgr::Instance().Init();
        LogicTimeMgr::Instance().Init(0, LogicTickMgr::Instance().frameIntervalMills);
        IDUtils::SetLocalClock([] { return kBlockClockMs; });
        UserData::Instance = std::make_shared<UserData>();
        BoardManager::Instance().Init();
        BlockManager::Instance().Init();
    }
    void TearDown() override { ResetGame(); }

    static void ResetGame() {
        EventMgr::ResetInstanceForTest();
        LogicTickMgr::ResetInstanceForTest();
        LogicTimeMgr::ResetInstanceForTest();
        GlobalUpdateManager::ResetInstanceForTest();
        BoardManager::ResetInstanceForTest();
        SwordGrowthManager::ResetInstanceForTest();
        DrawBlockManager::Instance.reset();
        SaveSystem::ResetForTest();
        IDUtils::ResetForTest();
        UserData::Instance.reset();
    }

    static UserData& Record() { return *UserData::Instance; }
    static BoardData& Board() { return *UserDataController::GetBoardData(); }
    static BoardManager& boards() { return BoardManager::Instance(); }
    static BlockManager& blocks() { return BlockManager::Instance(); }

    static int64_t NewBlock(int32_t typeId) { return NewWaitingBlock(typeId); }
    static int64_t Placed(int32_t typeId, BoardManager::Cell cell) { return NewPlacedBlock(typeId, cell); }
    // Makes layout id the current board as a completion would: the placed
    // blocks are used up, the waiting ones carry over.
    static void UseLayout(int32_t id) {
        blocks().RemoveUsedBlock();
        UserDataController::SetBoardData(boards().boards[static_cast<std::size_t>(id) - 1]);
    }
    static BoardStateType State(int32_t x, int32_t y) { return (*Board().boardState)[x][y]; }
    static int64_t Occupant(int32_t x, int32_t y) { return (*Board().boardBlock)[x][y]; }
};

} // namespace bb::test
