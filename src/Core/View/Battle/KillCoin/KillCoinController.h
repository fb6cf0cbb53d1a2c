#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>

namespace bb {

class KillCoin;

// The coin pop-ups of one battle: one per killed enemy (CreateKillCoin),
// each given back at the end of its rise (ReleaseKillCoin); those still
// rising when the battle is left are given back then.
class KillCoinController {
public:
    KillCoinController();
    ~KillCoinController();
    KillCoinController(const KillCoinController&) = delete;
    KillCoinController& operator=(const KillCoinController&) = delete;

    void Init();
    void Release();
    void CreateKillCoin(CoreEvent& coreEvent);
    void CreateKillCoin(glm::vec3 pos, int coin);
    void ReleaseKillCoin(CoreEvent& coreEvent);

    // The coins shown, by id; nothing before Init and after Release.
    const std::optional<std::map<int, std::unique_ptr<KillCoin>>>& KillCoins() const { return killCoins; }

    std::weak_ptr<const void> Lifetime() const { return lifetime_.Watch(); }

private:
    std::optional<std::map<int, std::unique_ptr<KillCoin>>> killCoins;
    bb::Lifetime lifetime_;
};

} // namespace bb
