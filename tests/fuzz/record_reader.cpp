// Reads arbitrary text as a stored record. The only failure allowed is the
// defined one for text that cannot be read; any record that comes out is
// checked and repaired, and must then be usable: the board operations keep
// it consistent (a second check finds nothing), and its text reads back to
// the same text.
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Model/ConfigScripts/RowFields.h"
#include "Core/Model/Data/UserDataJson.h"
#include "Core/Model/Data/UserDataRepair.h"
#include "Core/Model/TableMgr/TableMgr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace bb;

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void LoadShapes() {
    std::vector<BlockShape> shapes;
    const std::vector<std::vector<std::string>> items = {
        {"0,0"}, {"0,0", "0,1"}, {"0,0", "1,0"}, {"0,0", "1,0", "0,1"}, {"0,0", "-1,0", "1,0", "0,1", "0,-1"}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        BlockShape row;
        row.Id = static_cast<int32_t>(i + 1);
        row.Items = items[i];
        shapes.push_back(row);
    }
    const std::vector<uint8_t> encoded = EncodeTable(shapes);
    TableMgr::Instance().Init([encoded](const std::string& name) -> std::optional<TableBuffer> {
        return TableBuffer(name == "tbblockshape" ? encoded : std::vector<uint8_t>{0x00});
    });
}

// Plays with the board: every waiting block goes to its anchor when it fits,
// then the first placed block comes off again.
void UseBoard() {
    BoardManager& boards = BoardManager::Instance();
    boards.Init();
    (void)boards.IsAllUse();
    SwordGrowthManager::Instance().Init();
    for (const auto& [id, item] : BlockManager::Instance().GetAllUnUsed()) {
        if (!boards.IsNotUse(id, item->pos)) {
            boards.SetBlock(id, item->pos);
        }
    }
    const auto placed = BlockManager::Instance().GetAllUsed();
    if (!placed.Empty()) {
        boards.UnloadBlock(placed.begin()->first);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool loaded = (LoadShapes(), true);
    (void)loaded;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<UserData> record;
    try {
        record = UserDataJson::Read(text);
    } catch (const UserDataFormatError&) {
        return 0;
    }
    Check(record != nullptr);
    UserDataRepair::Repair(*record);
    Check(UserDataRepair::Repair(*record).empty());

    UserData::Instance = record;
    UseBoard();
    Check(UserDataRepair::Repair(*record).empty());

    const std::string written = UserDataJson::Write(*record);
    Check(UserDataJson::Write(*UserDataJson::Read(written)) == written);
    UserData::Instance.reset();
    return 0;
}
