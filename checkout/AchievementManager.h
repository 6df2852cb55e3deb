#pragma once
// AchievementManager: compares counts handed in by gameplay code with fixed
// thresholds and sets the matching flags of GameState::AchievementUnlocked
// (entry i belongs to achievementIds[i]). Nothing is shown on unlocking.
//
// Every check is static and takes the new value from its caller at the
// moment the count changes. Thresholds are inclusive; where a family has
// several steps, one call unlocks every step the value reaches (a first
// check with 10000 packs unlocks all three pack achievements).
//
// The manager survives scene changes: the first one to be created becomes the
// instance and moves to the persistent scene, a later one (every load of the
// shop scene builds one) destroys its own object. While enabled it listens
// for ShopLevelUpEvent (OnShopLevelUp) and LoadingFinishedEvent
// (OnLoadingFinished), which re-announces the stored flags after a load.
#include <string>
#include <string_view>
#include <vector>

#include "core/NewSingleton.h"
#include "shop/ItemType.h"

class LoadingFinishedEvent;
class ShopLevelUpEvent;

class AchievementManager : public NewSingleton<AchievementManager> {
    ENGINE_COMPONENT(AchievementManager)

    // 0-based level: shown level 5, 20, 50 and 100.
    static void CheckShopLevel(int level);
    // Lifetime packs opened: 100, 1000 and 10000.
    static void CheckPacksOpened(int count);
    // Lifetime play-table games: 100, 1500 and 5000.
    static void CheckCustomerPlayCount(int count);
    // Lifetime checkouts by the player: 1000.
    static void CheckCheckoutCount(int count);
    // Price of one card a customer bought: 200, 5000 and 10000, each on its own.
    static void CheckCardSalePrice(float priceAmount);
    // The day's profit: 30000, 10000 and 1000, each on its own.
    static void CheckDayProfit(float priceAmount);
    // A full-art foil, a Ghost foil came out of an opened pack.
    static void CheckFullArtFoil(bool isGet);
    static void CheckGhostFoil(bool isGet);
    // Distinct owned cards: 100, 500, 1500 and 2500.
    static void CheckCardsCollected(int count);
    // Lifetime smelly customers cleaned: 20 and 200.
    static void CheckSmellyCustomersCleaned(int count);
    // The warehouse area was bought.
    static void OnShopLotBUnlocked();
    // Shop rooms unlocked: 4, 10 and 20.
    static void CheckShopExpansions(int roomCount);
    // Hired workers: 1, 4 and 8 (unlocked highest first).
    static void CheckWorkerCount(int count);
    // The licence of that item type was bought: the card box and the seven
    // packs past the basic one have an achievement each; other types none.
    static void OnLicenseUnlocked(ItemType itemType);
    // Sets the flag of that identifier; an unknown identifier changes nothing.
    static void UnlockAchievement(std::string_view achievementID);

    // On ShopLevelUpEvent: CheckShopLevel with the event's level.
    void OnShopLevelUp(const ShopLevelUpEvent& evt);
    // On LoadingFinishedEvent: CheckShopLevel with the stored level, then
    // every set flag that has an identifier is unlocked again. Set flags past
    // the identifiers are ignored with one log line.
    void OnLoadingFinished(const LoadingFinishedEvent& evt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The fixed order of the flags (it must never change between saves).
    std::vector<std::string> achievementIds = {
        "ACH_CardCollector1",
        "ACH_CardCollector2",
        "ACH_CardCollector3",
        "ACH_CardCollector4",
        "ACH_Checkout",
        "ACH_CustomerPlay1",
        "ACH_CustomerPlay2",
        "ACH_CustomerPlay3",
        "ACH_FullArtFoil",
        "ACH_GhostFoil",
        "ACH_OpenPack1",
        "ACH_OpenPack2",
        "ACH_OpenPack3",
        "ACH_Profit1",
        "ACH_Profit2",
        "ACH_Profit3",
        "ACH_SellCard1",
        "ACH_SellCard2",
        "ACH_SellCard3",
        "ACH_ShopExpansion1",
        "ACH_ShopExpansion2",
        "ACH_ShopExpansion3",
        "ACH_ShopLevel1",
        "ACH_ShopLevel2",
        "ACH_ShopLevel3",
        "ACH_ShopLevel4",
        "ACH_SmellyClean1",
        "ACH_SmellyClean2",
        "ACH_UnlockBasicCardBox",
        "ACH_UnlockDestinyBasicPack",
        "ACH_UnlockDestinyEpicPack",
        "ACH_UnlockDestinyLegendPack",
        "ACH_UnlockDestinyRarePack",
        "ACH_UnlockEpicCardPack",
        "ACH_UnlockLegendCardPack",
        "ACH_UnlockRareCardPack",
        "ACH_UnlockShopLotB",
        "ACH_Worker1",
        "ACH_Worker2",
        "ACH_Worker3",
    };
};
