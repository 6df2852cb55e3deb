#include "checkout/AchievementManager.h"

#include <algorithm>

#include "core/CheckedList.h"
#include "core/GameState.h"

void AchievementManager::UnlockAchievement(std::string_view achievementID) {
    AchievementManager* manager = Instance();
    if (!manager) return;
    const auto& ids = manager->achievementIds;
    auto it = std::find(ids.begin(), ids.end(), achievementID);
    if (it == ids.end()) return;
    checked::Set(GameState::AchievementUnlocked, it - ids.begin(), true, "AchievementUnlocked");
}

void AchievementManager::CheckShopExpansions(int roomCount) {
    if (roomCount >= 4) UnlockAchievement("ACH_ShopExpansion1");
    if (roomCount >= 10) UnlockAchievement("ACH_ShopExpansion2");
    if (roomCount >= 20) UnlockAchievement("ACH_ShopExpansion3");
}

void AchievementManager::CheckSmellyCustomersCleaned(int count) {
    if (count >= 20) UnlockAchievement("ACH_SmellyClean1");
    if (count >= 200) UnlockAchievement("ACH_SmellyClean2");
}
