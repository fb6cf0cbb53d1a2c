/*
 * Takes a pop-up copy from the template pool, starts its animation and later gives it back under
 * the same template name. Init and Release form a pair, and a Release without a copy only clears
 * the reference.
 */
#include "Core/View/Battle/KillCoin/KillCoin.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Battle/KillCoin/KillCoinItem.h"
#include "Engine/Core/Node.h"

namespace bb {

void KillCoin::Init(int id, glm::vec3 position, int getCoin) {
    killCoinId = id;
    engine::Node* copy = TemplatePoolMgr::Instance().GetObject(KillCoinItemResPath);
    killCoinItem = copy != nullptr ? copy->GetComponent<KillCoinItem>() : nullptr;
    KillCoinItem* item = killCoinItem.Get();
    if (item == nullptr) {
        return;
    }
    // It stands at the top of the scene, where nothing else moves it.
    copy->SetParent(nullptr);
    // The callback captures the id by value and not this object, so it stays valid whatever
    // becomes of the KillCoin.
    item->Init(
        position, [id] { EventMgr::Instance().Dispatch(EEventType::ReleaseKillCoin, int32_t{id}); }, getCoin);
}

KillCoinItem* KillCoin::Item() const {
    return killCoinItem.Get();
}

void KillCoin::Release() {
    if (KillCoinItem* item = killCoinItem.Get()) {
        // Stopped before the return, or the tweens would go on moving and fading a copy that lies
        // in the pool or already serves someone else.
        item->StopAnim();
        TemplatePoolMgr::Instance().ReturnObject(KillCoinItemResPath, &item->GetNode());
    }
    killCoinItem = nullptr;
}

} // namespace bb
