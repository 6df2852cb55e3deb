#pragma once
// ShopObjectManager: the registry of every object placed in the shop.
// Objects announce themselves when they are created and leave when they are
// destroyed; the registry keeps one list per kind (in registration order),
// spawns new objects of an ObjectType from the furniture catalogue, thins out
// the items of far shelves that face the player's view, refreshes the price
// labels when the currency changes, and answers the pick queries of customers
// and workers. All operations are static and act on the one instance.
//
// Lists hold references only; an entry whose object has been destroyed
// stays until the next change of its list and is skipped by every walk and
// count. Card shelves and play tables carry their position in their list
// (registryIndex): after every addition or removal the list drops its dead
// entries and is renumbered 0..n-1 in list order. Adding an object twice
// keeps one entry.
//
// Spawning (SpawnObject): the template named by the furniture catalogue for
// the type is built at the origin under spawnParent, named after the type
// plus spawnCounter ("Shelf0", "Card3d12"), spawnCounter grows by one and the
// object is activated; its own creation step registers it. A type outside
// the enumeration, or one without a template, is refused with an error line
// and gives null (the counter does not move).
//
// Culling, every frame, for each item shelf: with d the dot product of the
// player camera's forward direction (the main camera) and the shelf's
// forward direction, and the distance from the shelf to the player
// (PlayerController's object), every compartment of a shelf with |d| > 0.7
// and distance > 6 hides every second row of items, every other shelf shows
// all its items.
//
// Currency: while enabled the registry listens for CurrencyChangedEvent and
// then refreshes the labels of every item-shelf compartment and the price
// tags of every card-shelf slot.
//
// Pick queries (ShopObjectManagerPicks.cpp) walk the lists in list order,
// change nothing and draw their chances from engine::Random: a chance of
// 80 % is a uniform integer in 0..99 that is at most 79; a random choice is
// a uniform index. "Usable" is InteractableObject::IsUsable; "for sale" is a
// shelf without noPriceTags.
#include <string>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

namespace engine {
class Transform;
}

class CardShelf;
class CashCounter;
class CurrencyChangedEvent;
class InteractableObject;
class ItemShelf;
class PlayTable;
class TrashBin;
class WarehouseShelf;

class ShopObjectManager : public NewSingleton<ShopObjectManager> {
    ENGINE_COMPONENT(ShopObjectManager)

    engine::Ref<engine::Transform> spawnParent;  // parent of every spawned object (scene root when unset)
    std::vector<engine::Ref<InteractableObject>> objects;  // generic saved objects
    std::vector<engine::Ref<ItemShelf>> itemShelves;
    std::vector<engine::Ref<CashCounter>> cashCounters;
    std::vector<engine::Ref<CardShelf>> cardShelves;
    std::vector<engine::Ref<PlayTable>> playTables;
    int spawnCounter = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // --- registration ----------------------------------------------------------------
    static void RegisterObject(InteractableObject* obj);
    static void UnregisterObject(InteractableObject* obj);
    static void AddItemShelf(ItemShelf* shelf);
    static void RemoveItemShelf(ItemShelf* shelf);
    static void AddCardShelf(CardShelf* shelf);
    static void RemoveCardShelf(CardShelf* shelf);
    static void AddPlayTable(PlayTable* shelf);
    static void RemovePlayTable(PlayTable* shelf);
    static void AddCashCounter(CashCounter* cashierCounter);
    static void RemoveCashCounter(CashCounter* cashierCounter);
    static int GetCashCounterCount();

    // --- spawning ----------------------------------------------------------------------
    static InteractableObject* SpawnObject(ObjectType objType);
    // spawnCounter back to 0, then OnDestroyed of every registered object, list
    // by list, each from its last entry to its first: generic objects, item
    // shelves, play tables, card shelves, cash counters.
    static void DestroyAllObjects();

    // --- per-frame culling and currency --------------------------------------------------
    void CullFarShelfItems();
    void OnCurrencyChanged(const CurrencyChangedEvent& evt);

    // --- pick queries ---------------------------------------------------------------------
    // A: usable shelves for sale with stock and (for a non-empty list) a
    // compartment of a listed type; B: every usable shelf for sale. A uniform
    // 0..99 is drawn; below 80 + the offset and with A not empty a random
    // member of A, else a random member of B; none when B is empty.
    // canReturnNull has no effect.
    static ItemShelf* PickShelfForCustomer(const std::vector<ItemType>& targetBuyItemList,
                                           int randomizeFindAnyShelfChanceOffset, bool canReturnNull);
    // A: usable card shelves for sale showing a card; B: all usable ones for
    // sale. A member of A when A is not empty and the 80 % test passes, else of B.
    static CardShelf* PickCardShelfForCustomer();
    // A: usable tables with HasOpenSeat(findTableWithPlayerWaiting); B: A and
    // (only with the flag false) tables with an unbooked seat and a seat
    // without queue. Chosen as for card shelves.
    static PlayTable* PickPlayTableForCustomer(bool findTableWithPlayerWaiting);
    static bool AnyTableWithPlayerWaiting();
    // The first usable player-manned counter that can check out with a queue
    // below 2; else the same for a worker-manned one; else the manned one with
    // the shortest queue below 100 (earlier on a tie); else a random usable
    // counter that can check out; none when there is none.
    static CashCounter* PickCounterForPayment();
    // The first usable counter with trading allowed and nobody trading.
    static CashCounter* FindCounterForTrade();
    // The first usable counter that can check out, manned by nobody and
    // without an assigned worker.
    static CashCounter* FindCounterForWorker();
    // Usable shelves for sale with a compartment for the item, in list order.
    static std::vector<ItemShelf*> GetShelvesForItem(ItemType itemType, bool ignoreNoneType);
    // Some registered counter, usable or not, has customers queueing.
    static bool AnyCustomerQueuing();
    // Ends the game at every play table, last to first.
    static void ResetPlayTablesForNextDay();

    // =====================================================================
    // Storage: warehouse shelves and trash bins (ShopObjectManagerStorage.cpp)
    // =====================================================================
    // Warehouse shelves carry their position in this list (WarehouseShelf
    // index): after every addition or removal the list drops its dead entries
    // and is renumbered 0..n-1; a removal also has every box stored on the
    // remaining shelves re-read its shelf and compartment numbers.
    std::vector<engine::Ref<WarehouseShelf>> warehouseShelves;
    std::vector<engine::Ref<TrashBin>> trashBins;

    static void AddWarehouseShelf(WarehouseShelf* shelf);
    static void RemoveWarehouseShelf(WarehouseShelf* shelf);
    static void AddTrashBin(TrashBin* trashBin);
    static void RemoveTrashBin(TrashBin* trashBin);
    // Usable warehouse shelves with a compartment that can store a box of
    // that item type and size (WarehouseShelf::GetCompartmentForBox), in
    // list order.
    static std::vector<WarehouseShelf*> GetWarehouseShelvesForBox(ItemType itemType, bool isBigBox,
                                                                  bool ignoreNoneType);
    // The usable bin strictly nearest to pos, closer than 10000; on equal
    // distance the earlier one. None when there is none.
    static TrashBin* FindNearestTrashBin(const engine::Vector3& pos);
    // OnDestroyed of every registered warehouse shelf, last to first (part of
    // destroying every registered object, after the item shelves).
    static void DestroyAllWarehouseShelves();
    // =====================================================================

private:
    static ShopObjectManager* Existing();
    static ShopObjectManager* Registry();
    void RenumberCardShelves();
    void RenumberPlayTables();
};
