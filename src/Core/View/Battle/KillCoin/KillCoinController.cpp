/*
 * Turns coin events into pop-ups held in a map by generated id. A create event adds an entry and
 * starts it; the pop-up's end sends a release event with the same id, which removes the entry. The
 * map exists only between Init and Release, and the handlers ignore calls outside that span.
 */
#include "Core/View/Battle/KillCoin/KillCoinController.h"

#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/View/Battle/KillCoin/KillCoin.h"
#include "Engine/Core/Log.h"

namespace bb {

namespace {

using CreateFromEvent = void (KillCoinController::*)(CoreEvent&);
// CreateKillCoin is overloaded; the typed pointer picks the event version, which a bare
// &KillCoinController::CreateKillCoin as template argument would leave open.
constexpr CreateFromEvent kCreate = &KillCoinController::CreateKillCoin;

} // namespace

KillCoinController::KillCoinController() = default;
KillCoinController::~KillCoinController() = default;

void KillCoinController::Init() {
    killCoins.emplace();
    EventMgr::Instance().Register<kCreate>(EEventType::CreateKillCoin, this);
    EventMgr::Instance().Register<&KillCoinController::ReleaseKillCoin>(EEventType::ReleaseKillCoin, this);
}

void KillCoinController::Release() {
    // The handlers go first, so no event can reach the map while it is being emptied.
    EventMgr::Instance().Unregister<kCreate>(EEventType::CreateKillCoin, this);
    EventMgr::Instance().Unregister<&KillCoinController::ReleaseKillCoin>(EEventType::ReleaseKillCoin, this);
    if (killCoins) {
        for (auto& [id, coin] : *killCoins) {
            coin->Release();
        }
        killCoins.reset();
    }
}

void KillCoinController::CreateKillCoin(CoreEvent& coreEvent) {
    const Vector3* pos = coreEvent.object1.Get<Vector3>();
    // An event without a position puts the pop-up at the world origin.
    CreateKillCoin(pos != nullptr ? pos->ToEngineVector<glm::vec3>() : glm::vec3(0.0f), coreEvent.int1);
}

void KillCoinController::CreateKillCoin(glm::vec3 pos, int coin) {
    if (!killCoins) {
        return;
    }
    const int id = IDUtils::GenerateUId();
    // Overwriting an entry would destroy its KillCoin without Release, and its copy would not
    // return to the pool.
    if (killCoins->count(id) > 0) {
        engine::Log::Error(std::to_string(id) + " 单位已经死亡并创建KillCoin");
        return;
    }
    auto killCoin = std::make_unique<KillCoin>();
    // The reference stays good after the move, as only the pointer changes hands. The entry is
    // stored before Init starts the animation, so a release event can find it.
    KillCoin& created = *killCoin;
    (*killCoins)[id] = std::move(killCoin);
    created.Init(id, pos, coin);
}

void KillCoinController::ReleaseKillCoin(CoreEvent& coreEvent) {
    if (!killCoins) {
        return;
    }
    const auto it = killCoins->find(coreEvent.int1);
    if (it == killCoins->end()) {
        return;
    }
    // Taken out of the map before it is released, so the map no longer lists a coin that is being
    // given back.
    std::unique_ptr<KillCoin> coin = std::move(it->second);
    killCoins->erase(it);
    coin->Release();
}

} // namespace bb
