#pragma once

#include "Core/Logic/DrawBlock/DrawCardDataController.h"
#include "Core/Model/Block/BlockData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bb {

// Paid draws and the refund of dissolved blocks. The price of the next draw
// is 50 plus 5 per paid draw so far (the record's rollCount, which the board
// screen raises after each paid draw).
class DrawBlockManager {
public:
    // The one object: the start-up chain makes it, stores it here and calls
    // Init.
    static inline std::shared_ptr<DrawBlockManager> Instance;

    std::unique_ptr<DrawCardDataController> drawCardDataController;
    int32_t payCount = 50; // price of the first draw

    void Init();
    void Release();

    int32_t PayCount() const;
    // Pays PayCount() once and draws times cards. An empty list, with nothing
    // paid and no event, when the coins do not suffice, when times is below
    // 1, or when the tables allow no card: the coins are never taken for a
    // draw that then gives nothing.
    std::vector<std::shared_ptr<BlockData>> Draw(int32_t times);
    // Pays one dissolved block's refund, a fifth of the last draw's price in
    // single precision, cut to an integer, and raises OnCoinAdd.
    void DissolveOneBlock();
};

} // namespace bb
