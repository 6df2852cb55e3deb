// Money, fame, experience and shop level: the event listeners of the store,
// the experience curve and the room-expansion prices.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "checkout/DayReportRecord.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "phone_ui/TutorialManager.h"

namespace {

// Sums in two's complement like the saved 32-bit counters, without the
// undefined behaviour of a signed overflow.
int WrappingAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Never INT_MIN, so the requirement can always be negated.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -INT_MAX, INT_MAX)); }

}  // namespace

// --- money ---------------------------------------------------------------------

void GameState::OnSetMoneyEvent(const SetMoneyEvent& evt) {
    Money = evt.coinValue();
    ForgetSpending();
}

void GameState::OnAddCoinEvent(const AddCoinEvent& evt) {
    Money = Money + evt.coinValue();
    if (Money < kMoneyLowerBound) {
        Money = 0.0f;
        EventBus::Raise<SetMoneyEvent>(0.0f);
    }
}

// No lower limit: a purchase may take the money below zero.
void GameState::OnMoneySpentEvent(const MoneySpentEvent& evt) {
    Money = Money - evt.coinValue();
    SettleSpending(evt.coinValue());
}

// --- fame ----------------------------------------------------------------------

void GameState::OnSetFameEvent(const SetFameEvent& evt) { Fame = std::clamp(evt.fameValue(), 0, kFameMax); }

// Fame stays within its range; the lifetime sum takes the whole change.
void GameState::OnAddFameEvent(const AddFameEvent& evt) {
    int64_t fame = static_cast<int64_t>(Fame) + evt.fameValue();
    Fame = static_cast<int>(std::clamp<int64_t>(fame, 0, kFameMax));
    LifetimeFame = WrappingAdd(LifetimeFame, evt.fameValue());
}

// --- experience and level --------------------------------------------------------

int GameState::GetExpToNextLevel() {
    // Integer arithmetic as the curve is defined; formed in 64 bits so that a
    // level from a damaged save cannot overflow into a negative requirement.
    int64_t level = ShopLevel;
    return ClampToInt((level * 10 + 200) * level + 250);
}

int GameState::ApplyLevelUps(bool reportProgress) {
    int gained = 0;
    while (ShopExp >= GetExpToNextLevel()) {
        ShopExp = WrappingAdd(ShopExp, -GetExpToNextLevel());
        ShopLevel += 1;
        ++gained;
        if (reportProgress) {
            DayReportRecord::Add(&DayReportData::levelsGained, 1);
            TutorialManager::AddTaskProgress(TutorialTaskCondition::ShopLevel, 1.0f);
        }
    }
    return gained;
}

void GameState::OnAddShopExpEvent(const AddShopExpEvent& evt) {
    const int exp = evt.ExpValue();
    ShopExp = WrappingAdd(ShopExp, exp);
    DayReportRecord::Add(&DayReportData::shopExpGained, exp);
    // One announcement per delivered gain, carrying the final level.
    if (ApplyLevelUps(true) > 0) EventBus::Raise<ShopLevelUpEvent>(ShopLevel);
}

void GameState::OnSetShopExpEvent(const SetShopExpEvent& evt) {
    ShopExp = evt.ExpValue();
    if (ApplyLevelUps(false) > 0) EventBus::Raise<ShopLevelUpEvent>(ShopLevel);
}

// --- room expansions ---------------------------------------------------------------

float GameState::GetShopRoomExpansionPrice(int level) {
    int64_t l = level;
    return static_cast<float>((l / 4 * 50 + 100) * l + 300);
}

float GameState::GetWarehouseRoomExpansionPrice(int level) {
    int64_t l = level;
    return static_cast<float>((l / 2 * 200 + 500) * l + 1000);
}
