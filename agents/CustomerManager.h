#pragma once
// CustomerManager: owns every customer of the shop. It keeps a pool of
// customer agents under one scene object (switched on and off, never
// destroyed), spawns customers on a timer while the day runs, caps how many
// are present, works out the spawn interval and the budget cap from the
// shop's progress, fills the shop at the start of a day, writes the
// customers into the save and brings them back on load, keeps the smelly
// list and answers the agents' spatial questions (door, exit, waiting and
// wandering points). It also holds the player-is-trading flag and the
// exact-cash chance shared by all paying customers.
#include <vector>

#include "agents/CustomerSaveData.h"
#include "core/NewSingleton.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

class GameLoadedEvent;
class NewDayStartedEvent;
class PokerTrade;
class DayEndedEvent;
class ShopLevelUpEvent;
class RoomExpansionUnlockedEvent;
class Shopper;
class StockItemDataAsset;

namespace engine {
class Transform;
}

class CustomerManager : public NewSingleton<CustomerManager> {
    ENGINE_COMPONENT(CustomerManager)

    // The pool is rebuilt from the children of poolRoot; each is switched
    // off, gets its look and is parked; then the limits are computed.
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- limits and rolls ------------------------------------------------------------
    // maxCustomers, spawnInterval and budgetCap from the shop's rooms, level,
    // warehouse and seated customers; `mult` scales the seated term only.
    void RecomputeLimits(float mult);
    // The shop style's customer bonus (a fraction; 0 for none).
    void RebuidMaxCustomerCount(float mult) { RecomputeLimits(mult + 1.0f); }
    void AddSeatedCustomers(int count);
    float RollBudget() const;
    // The chance in percent (0..100) that a customer accepts currentPrice
    // for something whose market price is marketPrice.
    static int GetBuyChance(float currentPrice, float marketPrice);
    // A look index of that sex not handed out since its bag was last refilled.
    int TakeLookIndex(bool isMale);

    // --- spawning ----------------------------------------------------------------------
    void SpawnCustomer();
    // The first inactive customer in pool order begins a visit (the pool
    // grows when every one is active).
    Shopper* ActivatePooledCustomer(bool canSpawnSmelly);
    // One more pooled customer from a template (two in three male).
    Shopper* GrowPool();
    static void AddCustomerCount(int addAmount);
    // Everybody present goes home and the shop fills for a new day.
    void StartDay();

    // --- spatial questions (static: the one manager's point lists) ----------------
    static engine::Transform* GetRandomInsidePoint();
    static engine::Transform* GetRandomExitPoint();
    static engine::Transform* GetRandomOutsideWaitPoint();
    // Within 0.2 m of the door point or of one of the extra door points.
    static bool IsAtShopDoor(const engine::Vector3& customerPos);

    // --- smell, packs, unpaid customers ------------------------------------------------
    static void AddSmellyCustomer(Shopper* customer);
    static void RemoveSmellyCustomer(Shopper* customer);
    int CountSmellyCustomersInside() const;
    bool IsSmellyCustomerNear(const engine::Vector3& currentPos) const;
    // Every customer inside within 3 m of the player saw a pack opened.
    static void NotifyCustomersNearPackOpening();
    bool HasUnpaidCustomerInside() const;
    void RaiseExactCashChance();
    void ResetExactCashChance() { exactCashChance = 0; }

    // --- save --------------------------------------------------------------------------
    // Rebuilds the manager's records from the active customers (skipping
    // those leaving the shop or playing at a table) and hands them to the store.
    static void SaveCustomers();

    // --- events ------------------------------------------------------------------------
    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnNewDayStarted(const NewDayStartedEvent& evt);
    void OnDayEnded(const DayEndedEvent& evt);
    void OnShopLevelUp(const ShopLevelUpEvent& evt);
    void OnRoomExpansionUnlocked(const RoomExpansionUnlockedEvent& evt);

    const std::vector<engine::Ref<Shopper>>& GetCustomers() const { return customers; }
    const std::vector<engine::Ref<Shopper>>& GetSmellyCustomers() const { return smellyCustomers; }
    // The customers now in play (taken from the pool), in pool order.
    std::vector<engine::Ref<Shopper>> GetActiveCustomers() const;

    // steps(x): how many whole k = 0, 1, 2, ... have k (k + 1) / 2 <= x.
    static int LimitSteps(int x);
    // The manager found in the scene, without making one.
    static CustomerManager* Existing();
    // Checks the designer content (points, templates, pool); one error line
    // naming the entry per fault. False when customers cannot work.
    bool ValidateSetup() const;

    bool spawningDisabled = false;  // blocks the spawn timer; nothing sets it
    bool hasRestored = false;
    bool m_IsPlayerTrading = false;
    const StockItemDataAsset* m_StockItemData_SO = nullptr;
    engine::Ref<PokerTrade> pokerTrade;  // the card-trade screen
    // Builders of new pooled customers (each root carries a Shopper with
    // isFemale set accordingly).
    engine::Template maleTemplate;
    engine::Template femaleTemplate;
    engine::Ref<engine::Transform> poolRoot;
    engine::Ref<engine::Transform> doorPoint;
    std::vector<engine::Ref<engine::Transform>> extraDoorPoints;
    std::vector<engine::Ref<engine::Transform>> insideWanderPoints;
    std::vector<engine::Ref<engine::Transform>> exitPoints;
    std::vector<engine::Ref<engine::Transform>> outsideWaitPoints;
    std::vector<engine::Ref<Shopper>> customers;        // the pool, in creation order
    std::vector<engine::Ref<Shopper>> smellyCustomers;  // no duplicates
    float spawnTimer = 0.0f;
    float spawnInterval = 10.0f;
    int customerCount = 0;
    int maxCustomers = 25;
    int levelOffset = 1;
    int spareCount = 1;
    int nameCounter = 0;
    int exactCashChance = 0;
    int seatedCount = 0;
    float budgetCap = 100.0f;
    bool dayEnded = false;
    std::vector<CustomerSaveData> savedRecords;
    std::vector<int> maleLookBag;
    std::vector<int> femaleLookBag;
    int maleLookMax = 23;
    int femaleLookMax = 12;

private:
    engine::Routine StartDayAfter(float delay);
    engine::Routine ResetSpeedsAfter(float delay);
    engine::Routine RestoreAfter(float delay);
    void RestoreCustomers();
    // An inactive pooled customer begins a visit and is switched on.
    void Activate(Shopper& customer, bool canSpawnSmelly);
};
