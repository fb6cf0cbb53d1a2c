#pragma once

#include "Core/Model/Data/UserData.h"

#include <string>
#include <vector>

namespace bb {

// The check of a record read from a stored text. The reader takes whatever
// the text holds, so a damaged or hand-edited text can give a record that the
// board code cannot survive (a cell naming a missing block, a block without a
// shape, grids of the wrong size). Only what is inconsistent is repaired, as
// little as possible:
//  - gameLevel outside 1..50 is clamped;
//  - an entry without a block, or a block held under a second key, is removed;
//    a block whose Id differs from its key takes the key;
//  - a block of a kind the shape table does not have is removed (once the
//    tables are loaded); a missing shape comes from TableMgr::GetBlock(typeId),
//    a missing card is (typeId, level 1);
//  - a board number outside 0..7 becomes 0 (layout 1 is installed at start-up);
//  - a placed block whose cells do not check out becomes a waiting block, and
//    grids that are missing, of the wrong size or that disagree with the
//    layout and the placed blocks are rebuilt from them.
// A consistent record is not changed at all.
class UserDataRepair {
public:
    // What was repaired, one short text per repair; empty when nothing was.
    static std::vector<std::string> Repair(UserData& record);
};

} // namespace bb
