/*
 * Turns progress values from gameplay into set entries of GameState::AchievementUnlocked. The
 * threshold checks go through UnlockReached, and every unlock ends in UnlockAchievement, which
 * finds the identifier's position in the instance's achievementIds and sets the flag at that
 * position. Code here sets flags and never clears one, so repeating a check with the same value
 * adds nothing. When Instance() gives no manager, a check has no effect and its caller is not
 * told.
 */
#include "checkout/AchievementManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/CheckedList.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace {

// One family's steps: the identifier unlocked once the value reaches the step.
template <class V>
using Steps = std::initializer_list<std::pair<V, const char*>>;

// Tests the whole list without stopping at a miss, so steps may stand in any order. A day profit
// of 12000 misses the 30000 step listed first and still unlocks the 10000 and 1000 steps.
template <class V>
void UnlockReached(V value, Steps<V> steps) {
    for (const auto& [threshold, id] : steps)
        if (value >= threshold) AchievementManager::UnlockAchievement(id);
}

// Asked by both OnEnable and OnDisable: the answer has to be the same in both, so that listeners
// added by one are removed by the other.
bool ListensToEvents() { return engine::Application::isPlaying() || engine::Application::isMobilePlatform(); }

}  // namespace

// --- life cycle ---------------------------------------------------------------------

void AchievementManager::Awake() {
    AchievementManager* first = InstanceClone().Get();
    // The comparison with this lets an object that is already the instance carry on. The return
    // for a later one comes before the assignment below, so a duplicate never replaces the first
    // manager.
    if (first && first != this) {
        engine::Destroy(&gameObject());
        return;
    }
    InstanceClone() = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AchievementManager::OnEnable() {
    if (!ListensToEvents()) return;
    EventBus::AddListener(EventDelegate<ShopLevelUpEvent>(this, &AchievementManager::OnShopLevelUp));
    EventBus::AddListener(EventDelegate<LoadingFinishedEvent>(this, &AchievementManager::OnLoadingFinished));
}

void AchievementManager::OnDisable() {
    if (!ListensToEvents()) return;
    // Built from the same object and methods as in OnEnable; a listener added there needs its
    // counterpart here.
    EventBus::RemoveListener(EventDelegate<ShopLevelUpEvent>(this, &AchievementManager::OnShopLevelUp));
    EventBus::RemoveListener(EventDelegate<LoadingFinishedEvent>(this, &AchievementManager::OnLoadingFinished));
}

void AchievementManager::OnShopLevelUp(const ShopLevelUpEvent& evt) { CheckShopLevel(evt.shopLevel()); }

void AchievementManager::OnLoadingFinished(const LoadingFinishedEvent&) {
    // Works from the stored level, not the flags, so a level step that was reached but has no flag
    // yet is unlocked now.
    CheckShopLevel(GameState::ShopLevel);
    // A reference to the very list UnlockAchievement writes to. The loop goes by index, and the
    // unlocks it makes concern entries that are already true.
    const std::vector<bool>& flags = GameState::AchievementUnlocked;
    bool strayFlag = false;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i]) continue;
        // achievementIds is declared with 40 identifiers, so index 39 is the last that can be
        // named and a set flag at 40 counts as stray.
        if (i < achievementIds.size())
            UnlockAchievement(achievementIds[i]);
        else
            strayFlag = true;
    }
    if (strayFlag)
        engine::Log::Warningf("AchievementManager: set flags past the {} achievements are ignored",
                              achievementIds.size());
}

// --- unlocking ----------------------------------------------------------------------

void AchievementManager::UnlockAchievement(std::string_view achievementID) {
    AchievementManager* manager = Instance();
    if (!manager) return;
    const auto& ids = manager->achievementIds;
    // The position found is the flag's index: "ACH_Checkout" is the fifth identifier and so sets
    // entry 4. Reordering achievementIds would give stored flags another meaning.
    auto it = std::find(ids.begin(), ids.end(), achievementID);
    if (it == ids.end()) return;
    checked::Set(GameState::AchievementUnlocked, it - ids.begin(), true, "AchievementUnlocked");
}

// --- checks ---------------------------------------------------------------------------

void AchievementManager::CheckShopLevel(int level) {
    // Compared as the shown level; formed in 64 bits for a level from a damaged save.
    const long long shown = static_cast<long long>(level) + 1;
    // A stored level of 4 is shown as 5 and reaches the first step; 3 reaches none.
    UnlockReached<long long>(
        shown, {{5, "ACH_ShopLevel1"}, {20, "ACH_ShopLevel2"}, {50, "ACH_ShopLevel3"}, {100, "ACH_ShopLevel4"}});
}

void AchievementManager::CheckPacksOpened(int count) {
    UnlockReached(count, {{100, "ACH_OpenPack1"}, {1000, "ACH_OpenPack2"}, {10000, "ACH_OpenPack3"}});
}

void AchievementManager::CheckCustomerPlayCount(int count) {
    UnlockReached(count, {{100, "ACH_CustomerPlay1"}, {1500, "ACH_CustomerPlay2"}, {5000, "ACH_CustomerPlay3"}});
}

void AchievementManager::CheckCheckoutCount(int count) { UnlockReached(count, {{1000, "ACH_Checkout"}}); }

void AchievementManager::CheckCardSalePrice(float priceAmount) {
    UnlockReached(priceAmount, {{200.0f, "ACH_SellCard1"}, {5000.0f, "ACH_SellCard2"}, {10000.0f, "ACH_SellCard3"}});
}

void AchievementManager::CheckDayProfit(float priceAmount) {
    UnlockReached(priceAmount, {{30000.0f, "ACH_Profit3"}, {10000.0f, "ACH_Profit2"}, {1000.0f, "ACH_Profit1"}});
}

void AchievementManager::CheckFullArtFoil(bool isGet) {
    if (isGet) UnlockAchievement("ACH_FullArtFoil");
}

void AchievementManager::CheckGhostFoil(bool isGet) {
    if (isGet) UnlockAchievement("ACH_GhostFoil");
}

void AchievementManager::CheckCardsCollected(int count) {
    UnlockReached(count, {{100, "ACH_CardCollector1"},
                          {500, "ACH_CardCollector2"},
                          {1500, "ACH_CardCollector3"},
                          {2500, "ACH_CardCollector4"}});
}

void AchievementManager::CheckSmellyCustomersCleaned(int count) {
    UnlockReached(count, {{20, "ACH_SmellyClean1"}, {200, "ACH_SmellyClean2"}});
}

void AchievementManager::OnShopLotBUnlocked() { UnlockAchievement("ACH_UnlockShopLotB"); }

void AchievementManager::CheckShopExpansions(int roomCount) {
    UnlockReached(roomCount, {{4, "ACH_ShopExpansion1"}, {10, "ACH_ShopExpansion2"}, {20, "ACH_ShopExpansion3"}});
}

void AchievementManager::CheckWorkerCount(int count) {
    UnlockReached(count, {{8, "ACH_Worker3"}, {4, "ACH_Worker2"}, {1, "ACH_Worker1"}});
}

// The identifiers must match achievementIds letter for letter, and they do not simply follow the
// enum names: LegendaryCardPack goes with "ACH_UnlockLegendCardPack". A misspelt one would be
// dropped silently by UnlockAchievement.
void AchievementManager::OnLicenseUnlocked(ItemType itemType) {
    switch (itemType) {
        case ItemType::BasicCardBox: UnlockAchievement("ACH_UnlockBasicCardBox"); break;
        case ItemType::RareCardPack: UnlockAchievement("ACH_UnlockRareCardPack"); break;
        case ItemType::EpicCardPack: UnlockAchievement("ACH_UnlockEpicCardPack"); break;
        case ItemType::LegendaryCardPack: UnlockAchievement("ACH_UnlockLegendCardPack"); break;
        case ItemType::DestinyBasicCardPack: UnlockAchievement("ACH_UnlockDestinyBasicPack"); break;
        case ItemType::DestinyRareCardPack: UnlockAchievement("ACH_UnlockDestinyRarePack"); break;
        case ItemType::DestinyEpicCardPack: UnlockAchievement("ACH_UnlockDestinyEpicPack"); break;
        case ItemType::DestinyLegendaryCardPack: UnlockAchievement("ACH_UnlockDestinyLegendPack"); break;
        default: break;
    }
}
