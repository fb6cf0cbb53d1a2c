/*
 * Charges for card draws and pays refunds for dissolved blocks, both from one price formula based
 * on the record's rollCount. Draw checks that a card can come out, then takes the coins, then
 * hands over to the DrawCardDataController made in Init. Refunds do not need that controller.
 */
#include "Core/Logic/DrawBlock/DrawBlockManager.h"

#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/Tools/Truncate.h"

#include <algorithm>
#include <limits>

namespace bb {
namespace {

int32_t RollCount() {
    return UserData::Instance ? UserData::Instance->rollCount : 0;
}

// payCount + 5 x rollCount + extra; a damaged record's huge rollCount
// saturates instead of overflowing.
int32_t Price(int32_t payCount, int64_t extra) {
    const int64_t price = int64_t{payCount} + int64_t{5} * RollCount() + extra;
    return static_cast<int32_t>(
        std::clamp<int64_t>(price, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

void DrawBlockManager::Init() {
    drawCardDataController = std::make_unique<DrawCardDataController>();
    drawCardDataController->Init();
}

void DrawBlockManager::Release() {
    if (drawCardDataController) {
        drawCardDataController->Release();
    }
    drawCardDataController.reset();
}

int32_t DrawBlockManager::PayCount() const {
    return Price(payCount, 0);
}

std::vector<std::shared_ptr<BlockData>> DrawBlockManager::Draw(int32_t times) {
    if (times < 1 || !drawCardDataController || !drawCardDataController->CanDraw()) {
        return {};
    }
    // One payment covers all the cards of this call. With a rollCount of 3 it is 50 + 15 = 65.
    if (!UserDataController::DecreaseCoin(PayCount())) {
        return {};
    }
    return drawCardDataController->DrawCard(times);
}

void DrawBlockManager::DissolveOneBlock() {
    // The -5 steps back to the previous draw's price: at a rollCount of 3 that is 60, and the
    // refund is 12.
    const int32_t n = Price(payCount, -5);
    const int32_t refund = TruncToInt(static_cast<float>(n) * 0.2f);
    UserDataController::AddCoin(refund);
}

} // namespace bb
