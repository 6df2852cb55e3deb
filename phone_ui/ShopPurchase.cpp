/*
 * Turns a phone purchase's cost into shop experience, a day-report entry and a sound, and saves
 * the layout after a pause.
 */
#include "phone_ui/ShopPurchase.h"

#include <algorithm>

#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/MoneyMath.h"
#include "shop/ShopObjectManager.h"

int ShopPurchaseExp(float totalCost) {
    const int xp = std::min(money::RoundToInt(totalCost / 100.0f), 100);
    return xp < 6 ? 5 : xp;
}

void RecordUpgradePurchase(float totalCost) {
    EventBus::Raise<AddShopExpEvent>(ShopPurchaseExp(totalCost), false);
    // Negated because it is money spent: a cost of 250 is added as -250.
    DayReportRecord::Add(&DayReportData::upgradeCosts, -totalCost);
    AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
}

engine::Routine SaveLayoutAfterPurchase() {
    co_await engine::Wait(1.0f);
    ShopObjectManager::SaveLayout(false);
}
