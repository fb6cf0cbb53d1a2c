#pragma once

namespace bb {

// What a battle world is started with; each kind of battle has its own.
class BattleStartParams {
public:
    virtual ~BattleStartParams() = default;
};

} // namespace bb
