#pragma once
// AchievementManager: compares counts handed in by gameplay code with fixed
// thresholds and sets the matching flags of GameState::AchievementUnlocked
// (entry i belongs to achievementIds[i]).
#include <string>
#include <string_view>
#include <vector>

#include "core/NewSingleton.h"

class AchievementManager : public NewSingleton<AchievementManager> {
    ENGINE_COMPONENT(AchievementManager)

    // Shop rooms unlocked: 4, 10 and 20 unlock the three expansion achievements.
    static void CheckShopExpansions(int roomCount);
    // Lifetime smelly customers cleaned: 20 and 200.
    static void CheckSmellyCustomersCleaned(int count);
    // Sets the flag of that identifier; an unknown identifier changes nothing.
    static void UnlockAchievement(std::string_view achievementID);

    // The fixed order of the flags (it must never change between saves).
    std::vector<std::string> achievementIds = {
        "ACH_CardCollector1",     "ACH_CardCollector2",         "ACH_CardCollector3",
        "ACH_CardCollector4",     "ACH_Checkout",               "ACH_CustomerPlay1",
        "ACH_CustomerPlay2",      "ACH_CustomerPlay3",          "ACH_FullArtFoil",
        "ACH_GhostFoil",          "ACH_OpenPack1",              "ACH_OpenPack2",
        "ACH_OpenPack3",          "ACH_Profit1",                "ACH_Profit2",
        "ACH_Profit3",            "ACH_SellCard1",              "ACH_SellCard2",
        "ACH_SellCard3",          "ACH_ShopExpansion1",         "ACH_ShopExpansion2",
        "ACH_ShopExpansion3",     "ACH_ShopLevel1",             "ACH_ShopLevel2",
        "ACH_ShopLevel3",         "ACH_ShopLevel4",             "ACH_SmellyClean1",
        "ACH_SmellyClean2",       "ACH_UnlockBasicCardBox",     "ACH_UnlockDestinyBasicPack",
        "ACH_UnlockDestinyEpicPack", "ACH_UnlockDestinyLegendPack", "ACH_UnlockDestinyRarePack",
        "ACH_UnlockEpicCardPack", "ACH_UnlockLegendCardPack",   "ACH_UnlockRareCardPack",
        "ACH_UnlockShopLotB",     "ACH_Worker1",                "ACH_Worker2",
        "ACH_Worker3",
    };
};
