#pragma once

#include <cstdint>

namespace bb {

// A drawn card: the block id it gives and its level (draws give level 1).
class BlockData {
public:
    int32_t blockId = 0;
    int32_t level = 0;

    int32_t Id() const { return blockId; }
    int32_t Level() const { return level; }

    void Init(int32_t blockId_, int32_t blockLevel) {
        blockId = blockId_;
        level = blockLevel;
    }
};

} // namespace bb
