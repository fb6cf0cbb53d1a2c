#pragma once

#include "Engine/Core/Ref.h"

#include <glm/glm.hpp>

namespace bb {

class KillCoinItem;

// One coin pop-up: a pooled "KillCoin" copy that, at the end of its rise,
// asks its controller (ReleaseKillCoin) to give it back.
class KillCoin {
public:
    static constexpr const char* KillCoinItemResPath = "KillCoin";

    void Init(int id, glm::vec3 position, int getCoin);
    void Release();

    KillCoinItem* Item() const;
    int Id() const { return killCoinId; }

private:
    engine::Ref<KillCoinItem> killCoinItem;
    int killCoinId = 0;
};

} // namespace bb
