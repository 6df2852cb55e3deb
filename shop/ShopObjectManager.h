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
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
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
class ItemPackagingBox;
class ItemShelf;
class PlayTable;
class TrashBin;
class WarehouseShelf;

// Move mode (ShopObjectManagerMove.cpp).
#include <memory>

#include "engine/render/Color.h"
namespace engine {
class BoxCollider;
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine
class DashLineOutline;

// Machines (ShopObjectManagerMachines.cpp).
class AutoCleanser;
class Workbench;

class ShopObjectManager : public NewSingleton<ShopObjectManager> {
    ENGINE_COMPONENT(ShopObjectManager)

    engine::Ref<engine::Transform> spawnParent;            // parent of every spawned object (scene root when unset)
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
    // shelves, warehouse shelves, play tables, auto cleansers, card shelves,
    // workbenches, cash counters.
    static void DestroyAllObjects();
    // True while the layout is cleared for a rebuild (a load or a new game's
    // layout): objects destroyed then go without giving anything back, since
    // the rebuild brings back what the save holds.
    static bool IsClearingLayout() { return clearingLayoutDepth_ > 0; }
    // Marks a stretch of code as clearing the layout (nests).
    struct LayoutClearing {
        LayoutClearing() { ++clearingLayoutDepth_; }
        ~LayoutClearing() { --clearingLayoutDepth_; }
        LayoutClearing(const LayoutClearing&) = delete;
        LayoutClearing& operator=(const LayoutClearing&) = delete;
    };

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

    // =====================================================================
    // Layout save and staged restore (ShopObjectManagerLayout.cpp)
    // =====================================================================
    // The record lists are the store's own layout lists
    // (GameState::SavedItemShelves .. GameState::SavedCashCounters); the
    // registry reads and writes them there.
    //
    // SaveLayout(ignoreFinishLoadingCheck): unless forced, refused with
    // "Dont SaveInteractableObjectData, havent finish load data" until the
    // layout has finished loading. Otherwise the customers and workers are
    // written, then fresh record lists are built from the registry lists in
    // registry order (dead entries skipped): generic objects (saveAsObject
    // set), item shelves, warehouse shelves, card shelves, play tables, auto
    // cleansers, workbenches, cash counters, then the delivery manager's item
    // boxes; they replace the
    // store's lists only once all of them are complete. An object packed in
    // its furniture box saves isBoxed with the box pose (its own pose while
    // no box object stands for it); one being moved saves isBoxed with its
    // own pose.
    //
    // LoadLayout: the rebuild from the store's lists. The load watchdog is
    // launched (7 s of game time, or 30 s of real time when time stands
    // still at that moment), then time scale 1 (so the stages run), every
    // box and registered object destroyed, one object spawned per record
    // (posed from the record; a record whose type spawns nothing or another
    // kind is skipped with a log line), the generic objects (counters among
    // them), the counters from their own records only when no generic record
    // made one, the boxes, and the staged restore started: after 0.05 s
    // contents (shelves, card shelves, stored boxes), after 0.5 s more boxed
    // state, slot types and per-kind state, a boxed counter at a delivery
    // point when the shop has none, then isLayoutLoaded, GameLoadedEvent, the
    // loading screen's finishing sequence and FormatUtility::canSave. Every
    // spawned object keeps the index of the record it came from and is
    // restored from exactly that record. A stored box whose slot refuses it
    // stays loose with its physics on. Throws when there is no registry.
    // The watchdog, when the rebuild has not finished by then, sends the
    // player back to the title (GameBuilder::ReturnToTitleAfterFailedLoad).
    static constexpr float kStageOneDelay = 0.05f;
    static constexpr float kStageTwoDelay = 0.5f;
    static constexpr float kWatchdogGameSeconds = 7.0f;
    static constexpr float kWatchdogRealSeconds = 30.0f;

    // A spawned object and the index of the record (of its own list) it was
    // made from.
    template <class T>
    struct SpawnedEntry {
        engine::Ref<T> object;
        size_t recordIndex = 0;
    };
    // A rebuilt counter: its switches come from the counter record of the
    // same position; one made from a generic record keeps that record's
    // index for its boxed state.
    struct SpawnedCounter {
        engine::Ref<CashCounter> object;
        size_t counterRecordIndex = 0;
        std::optional<size_t> genericRecordIndex;
    };
    std::vector<SpawnedEntry<ItemShelf>> spawnedItemShelves;
    std::vector<SpawnedEntry<WarehouseShelf>> spawnedWarehouseShelves;
    std::vector<SpawnedEntry<ItemPackagingBox>> spawnedBoxes;
    std::vector<SpawnedEntry<InteractableObject>> spawnedObjects;
    std::vector<SpawnedEntry<CardShelf>> spawnedCardShelves;
    std::vector<SpawnedEntry<PlayTable>> spawnedPlayTables;
    std::vector<SpawnedEntry<AutoCleanser>> spawnedAutoCleansers;
    std::vector<SpawnedEntry<Workbench>> spawnedWorkbenches;
    std::vector<SpawnedCounter> m_SpawnedCashierCounterList;
    // The layout has finished loading (a rebuild, or a new game's layout).
    bool isLayoutLoaded = false;

    static void SaveLayout(bool ignoreFinishLoadingCheck);
    static void LoadLayout();
    static bool IsLayoutLoaded();
    // A new game's shop floor: every box and registered object destroyed,
    // the designer's new-game layout (NewGameLayoutPath) spawned and set up,
    // isLayoutLoaded set, and the layout written (forced). Nothing without a
    // registry in the scene; a missing or broken file logs an error and
    // leaves the floor empty.
    static void SetUpNewGameLayout();
    static std::string NewGameLayoutPath();
    // Reads the new-game layout file as a new game would; false (with the
    // one error line naming the file and the entry) when it cannot be used.
    static bool CheckNewGameLayout(const std::string& path);
    // Hands the save record's layout hooks to the registry, unless hooks
    // are installed already: GameInfo::onLayoutApplied to LoadLayout and
    // GameInfo::onLayoutReset (a new-game reset) to a forced SaveLayout.
    static void InstallLayoutHook();

    // The timed routines of a rebuild (started by LoadLayout).
    engine::Routine StagedRestore();
    engine::Routine LoadWatchdog();
    engine::RoutineHandle stagedRestoreRoutine;
    engine::RoutineHandle loadWatchdogRoutine;
    // =====================================================================

    // =====================================================================
    // Move mode (ShopObjectManagerMove.cpp): the placement ghost, the move
    // blocker and the placement outlines shown while furniture is moved, and
    // furniture spawned already packed in its box.
    //
    // Ghost: one mesh object drawn in validColor or invalidColor ("_Color"
    // of ghostMaterial, the renderer's own material, which fills five
    // material slots so a mesh of up to five sub-meshes is all ghost). It
    // rides on the moving object (ShowPlacementGhost) and goes back under the
    // registry, hidden, afterwards. The ghost and the blocker are made under
    // the registry when the scene gives none (or the ones it gave are gone).
    // Move blocker: a solid box on the "Default" layer standing on the old
    // footprint of a moved object, so nothing walks into the gap while it is
    // carried; it is on none of the layers the placement test or the move
    // ray read, so the object can be put back where it was.
    // =====================================================================
    engine::Ref<engine::BoxCollider> moveBlocker;
    engine::Ref<engine::MeshFilter> ghostMeshFilter;
    engine::Ref<engine::MeshRenderer> ghostRenderer;
    engine::Ref<engine::MeshFilter> ghostSource;  // the mesh the ghost copies now; unset while hidden
    std::shared_ptr<engine::Material> ghostMaterial;
    engine::Color validColor{0.25f, 0.9f, 0.35f, 0.45f};
    engine::Color invalidColor{0.95f, 0.2f, 0.2f, 0.45f};
    std::vector<engine::Ref<DashLineOutline>> placementOutlines;

    // The ghost takes targetMesh's mesh and world pose at that mesh's world
    // scale + 0.001 per axis, becomes a child of targetParent and shows; the
    // placement outlines show unless showOutlines is false (a box being set
    // down may go anywhere, so the shop's floor outlines say nothing about
    // it). The third argument is not read.
    static void ShowPlacementGhost(engine::Transform* targetParent, engine::MeshFilter* targetMesh,
                                   engine::Transform* moveStateValidArea, bool showOutlines = true);
    // Ghost source cleared, ghost hidden back under the registry, outlines hidden.
    static void HidePlacementGhost();
    static void SetGhostValid(bool isValid);
    // Last to first: an outline that is gone leaves the list, the others are
    // shown or hidden.
    static void SetPlacementOutlinesVisible(bool isVisible);
    static void AddPlacementOutline(DashLineOutline* dashline);
    // The move blocker at that pose and local scale, switched on; off again.
    static void PlaceMoveBlocker(const engine::Vector3& position, const engine::Quaternion& rotation,
                                 const engine::Vector3& scale);
    static void HideMoveBlocker();
    // A new object of the type, initialised and boxed up without sound, its
    // furniture box put at spawnPos / spawnRot. Null (with the spawner's
    // error line) when the type spawns nothing.
    static InteractableObject* SpawnObjectBoxed(ObjectType objType, const engine::Vector3& spawnPos,
                                                const engine::Quaternion& spawnRot);

private:
    // Makes the ghost and the blocker when missing; sets the ghost material up once.
    void EnsureMoveTools();
    // =====================================================================

public:
    // =====================================================================
    // Machines: auto cleansers and workbenches (ShopObjectManagerMachines.cpp)
    // =====================================================================
    // Cleansers join when they are created and leave when they are
    // destroyed. Workbenches join when they are created and never leave: a
    // destroyed bench stays as a dead entry that every walk skips (the
    // bundle screen walks this list for a bench with a free slot). Adding an
    // object twice keeps one entry.
    std::vector<engine::Ref<AutoCleanser>> autoCleansers;
    std::vector<engine::Ref<Workbench>> workbenches;

    static void AddAutoCleanser(AutoCleanser* autoCleanser);
    static void RemoveAutoCleanser(AutoCleanser* autoCleanser);
    static void AddWorkbench(Workbench* workbench);
    // OnDestroyed of every registered cleanser / workbench, last to first
    // (parts of destroying every registered object: the cleansers after the
    // play tables, the workbenches after the card shelves).
    static void DestroyAllAutoCleansers();
    static void DestroyAllWorkbenches();
    // =====================================================================

private:
    static ShopObjectManager* Existing();
    static ShopObjectManager* Registry();
    void RenumberCardShelves();
    void RenumberPlayTables();
    static inline int clearingLayoutDepth_ = 0;
};
