// The registry's layout: writing the placed objects into the store, the
// staged rebuild of a loaded layout with its watchdog, and the new-game
// layout.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/CustomerManager.h"
#include "agents/WorkerManager.h"
#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LoadingScreen.h"
#include "core/WarningPopup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/platform/Log.h"
#include "shop/AutoCleanser.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/LayoutSaveOperations.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/WarehouseShelf.h"
#include "shop/Workbench.h"

namespace lr = layout_records;

namespace {

// The registry of the running scene, without making one: the cached
// instance, else the one standing in the scene.
ShopObjectManager* SceneRegistry() {
    if (ShopObjectManager* cached = ShopObjectManager::InstanceClone().Get()) return cached;
    // Instance() is reached only once a registry is known to stand in the scene, which is what
    // keeps this lookup from making one.
    if (ShopObjectManager::IsQuitting() || !engine::FindObjectOfType<ShopObjectManager>()) return nullptr;
    return ShopObjectManager::Instance();
}

// The pointer looks into the vector itself, so it is good only until that list is replaced, as
// SaveLayout does with the saved lists. An index past the end gives null instead of a bad read.
template <class Record>
const Record* RecordAt(const std::vector<Record>& records, size_t index) {
    return index < records.size() ? &records[index] : nullptr;
}

// An object of the record's type and of kind T, posed and set up; null (with
// a log line) when the type spawns nothing or something of another kind.
template <class T>
T* SpawnFromRecord(ObjectType type, const SerializableVector3& position, const SerializableQuaternion& rotation,
                   const char* list, size_t index) {
    InteractableObject* obj = ShopObjectManager::SpawnObject(type);
    if (!obj) {
        engine::Log::Errorf("Layout: {} record {} spawns nothing; it is left out", list, index);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(obj);
    if (!typed) {
        engine::Log::Errorf("Layout: {} record {} names {}, which is not of that kind; it is left out", list, index,
                            ObjectTypeName(type));
        // The object already exists when its kind turns out wrong, so it is taken down here;
        // otherwise it would stay on the floor with no entry in the spawned lists.
        obj->OnDestroyed();
        return nullptr;
    }
    // The pose is set before Init, so whatever Init reads from the transform is the saved place
    // and not the spawn point.
    lr::PlaceAt(obj->transform(), position, rotation);
    obj->Init();
    return typed;
}

// Each entry keeps the index of its record, because a record that spawns nothing leaves a gap.
// With three records of which record 1 fails, the list holds two entries with indices 0 and 2, and
// the later stages still find the right record for each.
template <class T, class Record>
void SpawnKind(const std::vector<Record>& records, std::vector<ShopObjectManager::SpawnedEntry<T>>& spawned,
               const char* list) {
    spawned.clear();
    for (size_t i = 0; i < records.size(); ++i)
        if (T* obj = SpawnFromRecord<T>(records[i].objectType, records[i].position, records[i].rotation, list, i))
            spawned.push_back({obj, i});
}

// Runs in the second stage, some time after spawning, so an object that has gone since then is
// passed over, as is one whose record no longer exists.
template <class T, class Record>
void ReBoxEach(const std::vector<ShopObjectManager::SpawnedEntry<T>>& spawned, const std::vector<Record>& records) {
    for (const auto& entry : spawned) {
        T* obj = entry.object.Get();
        const Record* record = RecordAt(records, entry.recordIndex);
        if (obj && record && record->isBoxed) lr::ReBox(*obj, record->boxPosition, record->boxRotation);
    }
}

// Matches the saved record index, not the place in the spawned list: if warehouse record 1 spawned
// nothing, index 2 still finds the shelf made from record 2, which sits second in the list. A
// negative index is turned away before the cast to an unsigned type would make it huge.
WarehouseShelf* SpawnedWarehouseShelf(const ShopObjectManager& r, int shelfIndex) {
    if (shelfIndex < 0) return nullptr;
    for (const auto& entry : r.spawnedWarehouseShelves)
        if (entry.recordIndex == static_cast<size_t>(shelfIndex)) return entry.object.Get();
    return nullptr;
}

// The end of a rebuild that could not finish: back to the title, saving
// blocked (the game flow's way out when it is there).
void AbandonLoad() {
    // The builder's route replaces everything below it. The lines after the return are the
    // fallback for a scene without a builder: they warn the player, raise the load error flag and
    // set the time scale to 1 so the game isn't left standing still.
    if (GameBuilder* builder = GameBuilder::Ins.Get()) {
        builder->ReturnToTitleAfterFailedLoad();
        return;
    }
    engine::Log::Error("Shelf data not loaded properly");
    WarningPopup::ShowWarning(WarningType::ShelfDataNotLoadedCorrectly);
    FormatUtility::hasLoadError = true;
    engine::Time::set_timeScale(1.0f);
}

// Stage 1: shelf contents, card shelf cards, stored boxes.
void RestoreContents(ShopObjectManager& r) {
    // Shelves are filled from their own records first; stored boxes come last and look up their
    // warehouse shelf among the objects LoadLayout has spawned. An entry whose object or record is
    // gone is skipped without stopping the others.
    for (const auto& entry : r.spawnedItemShelves)
        if (ItemShelf* shelf = entry.object.Get())
            if (const ItemShelfSaveData* record = RecordAt(GameState::SavedItemShelves, entry.recordIndex))
                shelf->LoadCompartments(record->compartments);
    for (const auto& entry : r.spawnedCardShelves)
        if (CardShelf* shelf = entry.object.Get())
            if (const CardShelfSaveData* record = RecordAt(GameState::SavedCardShelves, entry.recordIndex))
                shelf->RestoreCards(&record->cards);
    for (const auto& entry : r.spawnedBoxes) {
        ItemPackagingBox* box = entry.object.Get();
        const PackageBoxSaveData* record = RecordAt(GameState::SavedPackageBoxes, entry.recordIndex);
        // Loose boxes need nothing here, since LoadLayout has already given them their pose and
        // left their physics alone.
        if (!box || !record || !record->isStoredOnShelf) continue;
        WarehouseShelf* shelf = SpawnedWarehouseShelf(r, record->warehouseShelfIndex);
        // A missing shelf counts as not stored, just like a slot that refuses the box. Either way
        // the physics that LoadLayout switched off for this box is switched on again below.
        const bool stored = shelf && lr::StoreBoxInSlot(*box, *shelf, record->slotIndex);
        // A box that no slot takes stays loose where it was saved, and falls
        // like any loose box.
        if (!stored) box->SetPhysicsEnabled(true);
    }
}

// A boxed counter at a random delivery point.
void SpawnFallbackCounter() {
    // Called by RestoreState when the rebuilt shop would otherwise have no cash counter at all.
    InteractableObject* counter = ShopObjectManager::SpawnObject(ObjectType::CashCounter);
    if (!counter) return;
    engine::Transform* point = RestockDeliveryManager::GetRandomDeliveryPoint();
    if (point)
        counter->transform().SetPositionAndRotation(point->position(), point->rotation());
    else
        engine::Log::Warning("Layout: no delivery point for the shop's cash counter; it stands at the origin");
    counter->Init();
    // The box pose is taken from the counter's own transform after Init, so the packed counter
    // stays at the delivery point, or at its unplaced position when there is none.
    lr::ReBox(*counter, SerializableVector3(counter->transform().position()),
              SerializableQuaternion(counter->transform().rotation()));
}

// Stage 2: boxed state, warehouse slot types and the state of each kind.
void RestoreState(ShopObjectManager& r) {
    // Item shelves got their contents in the first stage, so packing them now happens with the
    // compartments already loaded.
    ReBoxEach(r.spawnedItemShelves, GameState::SavedItemShelves);
    for (const auto& entry : r.spawnedWarehouseShelves) {
        WarehouseShelf* shelf = entry.object.Get();
        const WarehouseShelfSaveData* record = RecordAt(GameState::SavedWarehouseShelves, entry.recordIndex);
        if (!shelf || !record) continue;
        // Slot types are put back before the shelf is packed, so a boxed shelf keeps them too.
        lr::RestoreWarehouseSlotTypes(*shelf, record->slotItemTypes);
        if (record->isBoxed) lr::ReBox(*shelf, record->boxPosition, record->boxRotation);
    }
    ReBoxEach(r.spawnedCardShelves, GameState::SavedCardShelves);
    for (const auto& entry : r.spawnedPlayTables) {
        PlayTable* table = entry.object.Get();
        if (!table || entry.recordIndex >= GameState::SavedPlayTables.size()) continue;
        // Taken by plain index after the bounds check above, because RecordAt hands out const
        // records and this one is passed on as a mutable reference.
        PlayTableSaveData& record = GameState::SavedPlayTables[entry.recordIndex];
        // A table is either packed or given its saved play state, not both; for a boxed table the
        // rest of the record is left unread.
        if (record.isBoxed)
            lr::ReBox(*table, record.boxPosition, record.boxRotation);
        else
            table->LoadFromSaveData(record);
    }
    for (const auto& entry : r.spawnedAutoCleansers) {
        AutoCleanser* cleanser = entry.object.Get();
        const AutoCleanserSaveData* record = RecordAt(GameState::SavedAutoCleansers, entry.recordIndex);
        if (!cleanser || !record) continue;
        // The saved state is loaded whether or not the cleanser is boxed, and packing follows it.
        // The workbenches below keep the same order.
        cleanser->LoadFromSave(*record);
        if (record->isBoxed) lr::ReBox(*cleanser, record->boxPosition, record->boxRotation);
    }
    for (const auto& entry : r.spawnedWorkbenches) {
        Workbench* bench = entry.object.Get();
        const WorkbenchSaveData* record = RecordAt(GameState::SavedWorkbenches, entry.recordIndex);
        if (!bench || !record) continue;
        bench->LoadFromSave(*record);
        if (record->isBoxed) lr::ReBox(*bench, record->boxPosition, record->boxRotation);
    }
    for (const ShopObjectManager::SpawnedCounter& entry : r.m_SpawnedCashierCounterList) {
        CashCounter* counter = entry.object.Get();
        if (!counter) continue;
        // The counter record may be missing, for instance when there are more generic counter
        // records than counter records. The counter then keeps its state from Init, but can still
        // be packed through its generic record.
        const CashRegisterStorage* record = RecordAt(GameState::SavedCashCounters, entry.counterRecordIndex);
        if (record) counter->LoadSaveData(*record);
        // A counter made from a generic record is packed as that record says.
        lr::PoseGroup boxed;
        // An entry has a generic index only if LoadLayout made it from the generic list. Counters
        // made from the counter list carry nullopt and take their box pose from the counter record
        // instead.
        if (entry.genericRecordIndex) {
            if (const auto* generic = RecordAt(GameState::SavedInteractableObjects, *entry.genericRecordIndex))
                boxed = lr::PoseGroupOf(*generic);
        } else if (record) {
            boxed = lr::PoseGroupOf(*record);
        }
        if (boxed.isBoxed) lr::ReBox(*counter, boxed.boxPosition, boxed.boxRotation);
    }
    // Cash counters aren't in this list, because LoadLayout files them separately, so none of them
    // is packed a second time here.
    ReBoxEach(r.spawnedObjects, GameState::SavedInteractableObjects);

    bool counterSpawned = false;
    for (const ShopObjectManager::SpawnedCounter& entry : r.m_SpawnedCashierCounterList)
        counterSpawned = counterSpawned || static_cast<bool>(entry.object);
    // Either sign of a counter is enough to hold back the fallback: a nonzero registry count, or a
    // spawned counter that is still alive. Entries whose object has gone don't count.
    if (ShopObjectManager::GetCashCounterCount() == 0 && !counterSpawned) SpawnFallbackCounter();
}

// One entry of the layout file after checking. The yaw is applied as the y angle of the rotation,
// with x and z left at zero.
struct NewGameObject {
    ObjectType type = ObjectType::None;
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;
};

// The objects of the new-game layout file; none (with an error line naming
// the entry) when the file cannot be used.
std::optional<std::vector<NewGameObject>> ReadNewGameLayout(const std::string& path) {
    // All or nothing: the first bad entry rejects the whole file, so callers never get a partial
    // list. A valid file with an empty list is a success and gives an empty vector, which differs
    // from nullopt.
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("New-game layout '{}' couldn't be read: {}", path, error);
        return std::nullopt;
    }
    using json = nlohmann::json;
    // With exceptions turned off, malformed text gives a discarded value that is tested next. The
    // order of that test matters, since looking up a missing key with [] on a const object isn't
    // allowed; contains() has to come first.
    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        engine::Log::Errorf("New-game layout '{}' must be an object with a list \"objects\"", path);
        return std::nullopt;
    }
    std::vector<NewGameObject> objects;
    size_t index = 0;
    for (const json& entry : doc["objects"]) {
        // Logs the reason and gives nullopt, which becomes the function's result. The index counts
        // from 0 and moves on only after an entry is accepted, so it names the entry that failed.
        auto fail = [&](const char* why) {
            engine::Log::Errorf("New-game layout '{}', object {}: {}", path, index, why);
            return std::nullopt;
        };
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) return fail("needs a type");
        const std::optional<ObjectType> type = ObjectTypeFromName(entry["type"].get<std::string>());
        // None and MAX are refused even when the name lookup yields them, so neither reaches
        // SpawnObject.
        if (!type || *type == ObjectType::None || *type == ObjectType::MAX) return fail("unknown object type");
        // A missing position becomes a JSON null and fails the array test, which makes the field
        // required. value() returns a copy, and binding it to a const reference keeps that copy
        // alive for the rest of this pass.
        const json& p = entry.value("position", json());
        if (!p.is_array() || p.size() != 3) return fail("position must be [x, y, z]");
        NewGameObject made;
        made.type = *type;
        for (size_t k = 0; k < 3; ++k) {
            // The check is made on the float, not on the JSON number: 1e40 is valid JSON but too
            // large for a float, where it turns into infinity and is refused.
            if (!p[k].is_number() || !std::isfinite(p[k].get<float>()))
                return fail("position must hold finite numbers");
            made.position[static_cast<int>(k)] = p[k].get<float>();
        }
        // A missing yaw means 0. Because the default is itself a json value, a yaw of the wrong
        // type comes through unchanged and is reported by the check below rather than thrown.
        const json& yaw = entry.value("yaw", json(0.0));
        if (!yaw.is_number() || !std::isfinite(yaw.get<float>())) return fail("yaw must be a finite number");
        made.yaw = yaw.get<float>();
        objects.push_back(made);
        ++index;
    }
    return objects;
}

// Both routines are stopped before a new floor is built, otherwise an earlier restore could fill
// the new objects or an earlier watchdog could abandon the new load. The handles are emptied as
// well, since a handle that tests true is taken for a running routine.
void StopRebuild(ShopObjectManager& r) {
    if (r.stagedRestoreRoutine) r.StopRoutine(r.stagedRestoreRoutine);
    if (r.loadWatchdogRoutine) r.StopRoutine(r.loadWatchdogRoutine);
    r.stagedRestoreRoutine = {};
    r.loadWatchdogRoutine = {};
}

}  // namespace

// --- writing -------------------------------------------------------------------------------

void ShopObjectManager::SaveLayout(bool ignoreFinishLoadingCheck) {
    ShopObjectManager* r = SceneRegistry();
    // While a rebuild is under way the floor is only partly restored and the stages still read the
    // saved lists by index. Saving then would overwrite those lists with unfinished objects, so it
    // is refused unless the caller overrides the check.
    if (!ignoreFinishLoadingCheck && !(r && r->isLayoutLoaded)) {
        engine::Log::Info("Dont SaveInteractableObjectData, havent finish load data");
        return;
    }
    if (!r) return;  // no shop floor: the store keeps what it holds

    CustomerManager::SaveCustomers();
    WorkerManager::SaveWorkers();

    // Built apart and handed over whole, so a write that stops half-way
    // leaves the store's layout as it was.
    std::vector<InteractableObjectSaveData> objectRecords;
    std::vector<ItemShelfSaveData> itemShelfRecords;
    std::vector<WarehouseShelfSaveData> warehouseShelfRecords;
    std::vector<CardShelfSaveData> cardShelfRecords;
    std::vector<PlayTableSaveData> playTableRecords;
    std::vector<AutoCleanserSaveData> autoCleanserRecords;
    std::vector<WorkbenchSaveData> workbenchRecords;
    std::vector<CashRegisterStorage> cashCounterRecords;
    std::vector<PackageBoxSaveData> packageBoxRecords;

    // Only objects flagged saveAsObject go into the generic list. Dead references leave no gap in
    // the records, so a record's index can differ from the object's place in the registry.
    for (const engine::Ref<InteractableObject>& ref : r->objects)
        if (const InteractableObject* obj = ref.Get(); obj && obj->saveAsObject)
            objectRecords.push_back(lr::MakeObjectRecord(*obj));
    for (const engine::Ref<ItemShelf>& ref : r->itemShelves)
        if (const ItemShelf* shelf = ref.Get()) itemShelfRecords.push_back(lr::MakeItemShelfRecord(*shelf));
    for (const engine::Ref<WarehouseShelf>& ref : r->warehouseShelves)
        if (const WarehouseShelf* shelf = ref.Get())
            warehouseShelfRecords.push_back(lr::MakeWarehouseShelfRecord(*shelf));
    for (const engine::Ref<CardShelf>& ref : r->cardShelves)
        if (const CardShelf* shelf = ref.Get()) cardShelfRecords.push_back(lr::MakeCardShelfRecord(*shelf));
    for (const engine::Ref<PlayTable>& ref : r->playTables)
        if (PlayTable* table = ref.Get()) playTableRecords.push_back(lr::MakePlayTableRecord(*table));
    for (const engine::Ref<AutoCleanser>& ref : r->autoCleansers)
        if (const AutoCleanser* cleanser = ref.Get())
            autoCleanserRecords.push_back(lr::MakeAutoCleanserRecord(*cleanser));
    for (const engine::Ref<Workbench>& ref : r->workbenches)
        if (const Workbench* bench = ref.Get()) workbenchRecords.push_back(lr::MakeWorkbenchRecord(*bench));
    for (const engine::Ref<CashCounter>& ref : r->cashCounters)
        if (const CashCounter* counter = ref.Get()) cashCounterRecords.push_back(lr::MakeCashCounterRecord(*counter));
    // Read straight from the delivery manager: while the application quits
    // its instance accessor answers nothing, and the quit autosave still
    // needs the boxes.
    if (const RestockDeliveryManager* delivery = RestockDeliveryManager::InstanceClone().Get())
        for (const engine::Ref<ItemPackagingBox>& ref : delivery->itemBoxes)
            if (const ItemPackagingBox* box = ref.Get()) packageBoxRecords.push_back(lr::MakePackageBoxRecord(*box));

    // Moving a vector just hands over its storage, so nothing here is likely to stop between one
    // list and the next. Pointers taken earlier into the old lists are dead from here on.
    GameState::SavedInteractableObjects = std::move(objectRecords);
    GameState::SavedItemShelves = std::move(itemShelfRecords);
    GameState::SavedWarehouseShelves = std::move(warehouseShelfRecords);
    GameState::SavedCardShelves = std::move(cardShelfRecords);
    GameState::SavedPlayTables = std::move(playTableRecords);
    GameState::SavedAutoCleansers = std::move(autoCleanserRecords);
    GameState::SavedWorkbenches = std::move(workbenchRecords);
    GameState::SavedCashCounters = std::move(cashCounterRecords);
    GameState::SavedPackageBoxes = std::move(packageBoxRecords);
}

// Also false when there is no registry, so a caller can't tell an absent shop floor from one still
// being rebuilt.
bool ShopObjectManager::IsLayoutLoaded() {
    const ShopObjectManager* r = SceneRegistry();
    return r && r->isLayoutLoaded;
}

// --- rebuilding ----------------------------------------------------------------------------

void ShopObjectManager::LoadLayout() {
    ShopObjectManager* r = SceneRegistry();
    // Unlike SaveLayout and SetUpNewGameLayout, which return quietly, a load without a registry
    // throws, so the caller has to be ready for it.
    if (!r) throw std::runtime_error("there is no shop-object registry to rebuild the layout");
    StopRebuild(*r);
    // The watchdog picks its clock from the time scale as the rebuild starts;
    // the stages themselves run in game time, which is set going here.
    r->loadWatchdogRoutine = r->StartRoutine(r->LoadWatchdog());
    // From here until the end of StagedRestore, a SaveLayout that respects the loading check is
    // refused.
    r->isLayoutLoaded = false;
    engine::Time::set_timeScale(1.0f);

    {
        // The scope object lives just for the two destroy calls and is gone before the first new
        // object is spawned.
        const LayoutClearing clearing;
        RestockDeliveryManager::DestroyAllBoxes();
        DestroyAllObjects();
    }

    // Everything is spawned within this call, while contents and state wait for StagedRestore.
    // That way every shelf exists before a stored box looks for its slot.
    SpawnKind(GameState::SavedItemShelves, r->spawnedItemShelves, "item shelf");
    SpawnKind(GameState::SavedWarehouseShelves, r->spawnedWarehouseShelves, "warehouse shelf");
    SpawnKind(GameState::SavedCardShelves, r->spawnedCardShelves, "card shelf");
    SpawnKind(GameState::SavedPlayTables, r->spawnedPlayTables, "play table");
    SpawnKind(GameState::SavedAutoCleansers, r->spawnedAutoCleansers, "auto cleanser");
    SpawnKind(GameState::SavedWorkbenches, r->spawnedWorkbenches, "workbench");

    r->spawnedObjects.clear();
    r->m_SpawnedCashierCounterList.clear();
    // Counts the cash counter records met in the generic list, to pair the nth of them with the
    // nth counter record. If generic records 3 and 7 are counters, they pair with counter records
    // 0 and 1.
    size_t genericCounters = 0;
    for (size_t i = 0; i < GameState::SavedInteractableObjects.size(); ++i) {
        const InteractableObjectSaveData& record = GameState::SavedInteractableObjects[i];
        auto* obj = SpawnFromRecord<InteractableObject>(record.objectType, record.position, record.rotation,
                                                        "generic object", i);
        if (record.objectType == ObjectType::CashCounter) {
            // Its switches come from the counter record of the same position.
            const size_t counterIndex = genericCounters++;
            if (auto* counter = dynamic_cast<CashCounter*>(obj))
                r->m_SpawnedCashierCounterList.push_back({counter, counterIndex, i});
            continue;
        }
        if (obj) r->spawnedObjects.push_back({obj, i});
    }
    // The counter list spawns objects only when the generic list produced no counter; otherwise
    // the same counter would be built twice. The nullopt marks these entries for RestoreState,
    // which then reads the box pose from the counter record.
    if (r->m_SpawnedCashierCounterList.empty())
        for (size_t k = 0; k < GameState::SavedCashCounters.size(); ++k) {
            const CashRegisterStorage& record = GameState::SavedCashCounters[k];
            if (auto* counter = SpawnFromRecord<CashCounter>(record.objectType, record.position, record.rotation,
                                                             "cash counter", k))
                r->m_SpawnedCashierCounterList.push_back({counter, k, std::nullopt});
        }

    r->spawnedBoxes.clear();
    for (size_t i = 0; i < GameState::SavedPackageBoxes.size(); ++i) {
        const PackageBoxSaveData& record = GameState::SavedPackageBoxes[i];
        // A box is made from its contents and size rather than from an object type, which is why
        // it doesn't go through SpawnKind. Its delivery pose is replaced by the saved one below.
        ItemPackagingBox* box =
            RestockDeliveryManager::SpawnDeliveryBox(record.contents.itemType, record.contents.amount, record.isBigBox);
        if (!box) {
            engine::Log::Errorf("Layout: package box record {} spawns nothing; it is left out", i);
            continue;
        }
        lr::PlaceAt(box->transform(), record.position, record.rotation);
        // A box going back onto its warehouse slot must not tumble meanwhile.
        if (record.isStoredOnShelf) box->SetPhysicsEnabled(false);
        r->spawnedBoxes.push_back({box, i});
    }

    // Started last, once all the spawned lists are filled, because both stages work through those
    // lists.
    r->stagedRestoreRoutine = r->StartRoutine(r->StagedRestore());
}

engine::Routine ShopObjectManager::StagedRestore() {
    co_await engine::Wait(kStageOneDelay);
    // The handlers only log and note the failure; the load is given up after they end. A failed
    // first stage returns before the second delay, so the state stage never runs on contents that
    // stopped half-way.
    bool failed = false;
    try {
        RestoreContents(*this);
    } catch (const std::exception& e) {
        engine::Log::Errorf("Layout: restoring the shop's contents stopped: {}", e.what());
        failed = true;
    }
    if (failed) {
        AbandonLoad();
        co_return;
    }

    co_await engine::Wait(kStageTwoDelay);
    try {
        RestoreState(*this);
    } catch (const std::exception& e) {
        engine::Log::Errorf("Layout: restoring the shop's objects stopped: {}", e.what());
        failed = true;
    }
    if (failed) {
        AbandonLoad();
        co_return;
    }

    // Set before the event goes out, so a listener that asks IsLayoutLoaded or saves the layout is
    // let through. The watchdog also reads this flag to see that the load is done.
    isLayoutLoaded = true;
    // Emptied before the event, so a listener that starts another rebuild doesn't try to stop this
    // routine while it is still running.
    stagedRestoreRoutine = {};
    EventBus::Raise<GameLoadedEvent>();
    if (LoadingScreen* screen = LoadingScreen::ownInstance.Get()) screen->FinishLoading();
    // Saving is allowed last, and only on this path; both early returns above leave without
    // touching it.
    FormatUtility::canSave = true;
}

engine::Routine ShopObjectManager::LoadWatchdog() {
    // One suspension point: clang 14 fails on a coroutine that awaits in
    // both branches of an if.
    const bool standingStill = engine::Time::timeScale() == 0.0f;
    co_await (standingStill ? engine::WaitRealtime(kWatchdogRealSeconds) : engine::Wait(kWatchdogGameSeconds));
    // The wait is over, so the handle is dropped before anything else, and StopRebuild won't try
    // to stop a routine that is finishing by itself.
    loadWatchdogRoutine = {};
    // A successful restore doesn't cancel the watchdog; it wakes at its time, finds the flag set
    // and ends here.
    if (isLayoutLoaded) co_return;
    // The late restore is stopped before the load is abandoned, or it could still finish, mark the
    // layout as loaded and allow saving again.
    if (stagedRestoreRoutine) StopRoutine(stagedRestoreRoutine);
    stagedRestoreRoutine = {};
    AbandonLoad();
}

// --- the new-game layout ---------------------------------------------------------------------

std::string ShopObjectManager::NewGameLayoutPath() {
    return GameDataCatalog::DefaultFolder() + "/scenes/new_game_layout.json";
}

// Runs the same reading and checks as a real new game but spawns nothing, so it can be called
// without a registry. Problems are written to the log.
bool ShopObjectManager::CheckNewGameLayout(const std::string& path) { return ReadNewGameLayout(path).has_value(); }

// Builds the floor in one go, without stages or a watchdog, since there are no saved contents to
// put back. Any rebuild still running is stopped first, so it can't restore old records into the
// new shop.
void ShopObjectManager::SetUpNewGameLayout() {
    ShopObjectManager* r = SceneRegistry();
    if (!r) return;
    StopRebuild(*r);
    {
        const LayoutClearing clearing;
        RestockDeliveryManager::DestroyAllBoxes();
        DestroyAllObjects();
    }
    // The old floor is already cleared at this point. If the file can't be used, nothing is
    // placed, and the floor is still marked as loaded and saved below.
    if (std::optional<std::vector<NewGameObject>> objects = ReadNewGameLayout(NewGameLayoutPath())) {
        for (const NewGameObject& placed : *objects) {
            InteractableObject* obj = SpawnObject(placed.type);
            if (!obj) continue;
            // Posed before Init, in the same order as objects built from saved records.
            obj->transform().SetPositionAndRotation(placed.position, engine::Euler(0.0f, placed.yaw, 0.0f));
            obj->Init();
        }
    }
    r->isLayoutLoaded = true;
    // Replaces the store's records with the floor just built, so a later LoadLayout rebuilds this
    // shop and not the previous one.
    SaveLayout(true);
}

// Each hook is set only if it is still empty, so calling this again changes nothing and a hook
// installed earlier by someone else stays. An exception from LoadLayout passes through the hook to
// whoever calls it.
void ShopObjectManager::InstallLayoutHook() {
    if (!GameInfo::onLayoutApplied) GameInfo::onLayoutApplied = [] { ShopObjectManager::LoadLayout(); };
    // Past the loading check: a reset store takes the floor as it stands.
    if (!GameInfo::onLayoutReset) GameInfo::onLayoutReset = [] { ShopObjectManager::SaveLayout(true); };
}
