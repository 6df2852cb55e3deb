// A worker's restocking: deciding what to do with the delivery boxes present,
// fetching a box, filling shelf compartments one item at a time, storing
// loose boxes on warehouse shelves and throwing empty boxes away.
//
// "Higher than 2 m" is a world height above 2. Another worker is "targeting"
// a point when its walk target is within 0.1 m of it. Two active workers
// never head for the same box or the same item-shelf compartment; warehouse
// compartments are shared.
#include <algorithm>
#include <vector>

#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "core/DayTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseShelf.h"

namespace {

// Keeps the order of first sight and drops repeats. In lists handed to Pick, a repeated entry
// would be drawn more often.
template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The list must not be empty, and the code relies on Range leaving out its upper bound: three
// entries give index 0, 1 or 2. The result refers into the list, so it is valid only while the
// list lives.
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

ItemType BoxItemType(const ItemPackagingBox& box) {
    const ShelfCompartment* own = box.itemCompartment.Get();
    return own ? own->itemType : ItemType::None;
}

// A box without a compartment counts as holding nothing, which makes the searches and the arrival
// pass it over.
int BoxItemCount(const ItemPackagingBox& box) {
    const ShelfCompartment* own = box.itemCompartment.Get();
    return own ? own->itemCount : 0;
}

// Stored boxes are exempt, since they are taken through their compartment: a loose box at 2.3 m is
// refused, a stored one at that height is not.
bool StandsTooHigh(const ItemPackagingBox& box) { return !box.isStoredOnShelf && box.transform().position().y > 2.0f; }

// An item-shelf compartment takes the type: (unless ignoreNoneType) it is
// untyped or empty, or it holds that type with room left.
bool TakesItem(const ShelfCompartment& c, ItemType type, bool ignoreNoneType) {
    // An empty compartment is accepted here even if it still carries another type's label. With
    // label A, no items and type B asked for, the result is true, but false when ignoreNoneType is
    // set.
    if (!ignoreNoneType && (c.itemType == ItemType::None || c.itemCount <= 0)) return true;
    return c.itemType == type && c.itemCount < c.capacity;
}

bool IsUsableBin(const TrashBin* bin) { return bin && bin->IsAvailable(); }

TrashBin* DefaultBin() {
    const WorkerManager* manager = WorkerManager::Existing();
    return manager ? manager->defaultTrashBin.Get() : nullptr;
}

}  // namespace

// --- the decision ------------------------------------------------------------------------------

void Employee::DecideRestock() {
    // A box in hand is dealt with before any other is considered, so the worker does not head for
    // a second one while carrying.
    if (heldBox) {
        FindShelfToRestock();
        return;
    }
    std::vector<ItemPackagingBox*> boxes;
    if (useWarehouseBoxes) {
        for (ItemPackagingBox* box : RestockDeliveryManager::GetBoxesWithItems(true))
            if (box->IsAvailable() && box->IsNotOpenedByPlayer()) boxes.push_back(box);
        // While stored boxes are available, a worker walking to its rest point decides again each
        // second; otherwise it waits until it has arrived and idled.
        workPending = !boxes.empty();
    } else {
        for (ItemPackagingBox* box : RestockDeliveryManager::GetBoxesWithItems(false))
            if (box->IsAvailable() && box->IsNotOpenedByPlayer() && !StandsTooHigh(*box)) boxes.push_back(box);
    }

    std::vector<ItemType> wanted, smallTypes, bigTypes;
    for (const ItemPackagingBox* box : boxes) {
        const ItemType type = BoxItemType(*box);
        if (type == ItemType::None || BoxItemCount(*box) < 1) continue;
        AddOnce(wanted, type);
        // Only loose boxes enter the size lists, which drive the storing below, so a box already
        // on a warehouse shelf is not a reason to store anything.
        if (!box->isStoredOnShelf) AddOnce(box->isBigBox ? bigTypes : smallTypes, type);
    }

    // The compartments of the shelves for sale that take a wanted type:
    // exactly that type with room; only when no shelf has one, and with
    // fillWithoutLabel, empty or untyped ones too. Each compartment once (a
    // walk over the registry's shelves, the same set as asking it per type).
    std::vector<ShelfCompartment*> found;
    auto collect = [&](bool ignoreNoneType) {
        for (const engine::Ref<ItemShelf>& ref : ShopObjectManager::Instance()->itemShelves) {
            const ItemShelf* shelf = ref.Get();
            if (!shelf || !shelf->IsUsable() || shelf->noPriceTags) continue;
            for (const engine::Ref<ShelfCompartment>& cref : shelf->GetCompartments())
                if (ShelfCompartment* c = cref.Get())
                    for (ItemType type : wanted)
                        if (TakesItem(*c, type, ignoreNoneType)) {
                            found.push_back(c);
                            break;
                        }
        }
    };
    if (!wanted.empty()) collect(true);
    // Remembers which pass filled the list: true means the compartments already hold a wanted type
    // and have room.
    const bool typed = !found.empty();
    if (!typed && fillWithoutLabel && !wanted.empty()) collect(false);

    const bool severalWorkers = WorkerManager::GetActiveWorkerCount() > 1;
    std::vector<ItemType> entries;
    for (ShelfCompartment* c : found) {
        const bool hasTypeAndItems = c->itemType != ItemType::None && c->itemCount > 0;
        // A compartment from the second pass, without a type or without items, is not judged by
        // its capacity here.
        if (c->itemCount >= c->capacity && (typed || hasTypeAndItems)) continue;
        if (severalWorkers)
            if (const engine::Transform* stand = c->standPoint.Get(); stand && IsTargeting(stand->position())) continue;
        // One entry is added per compartment, repeats included, so the draw below is weighted by
        // need: three compartments for type A and one for B give A a chance of three in four.
        if (Contains(wanted, c->itemType))
            entries.push_back(c->itemType);
        else if (fillWithoutLabel && !hasTypeAndItems)
            entries.push_back(Pick(wanted));
    }

    if (!boxes.empty() && !entries.empty()) {
        wantedItemType = Pick(entries);
        // Item shelves are filled item by item, so a box of either size will do.
        boxSizeMode = 0;
        FindBoxToRestock();
        // Set after the search, so that if the search fails and sends the worker to rest, it
        // decides again during that walk.
        workPending = true;
        return;
    }

    if (!boxes.empty()) {
        // Nothing to fill: loose boxes go onto warehouse shelves.
        auto findShelves = [&](bool ignoreNoneType, std::vector<WarehouseShelf*>& small,
                               std::vector<WarehouseShelf*>& big) {
            for (ItemType type : smallTypes)
                for (WarehouseShelf* s : ShopObjectManager::GetWarehouseShelvesForBox(type, false, ignoreNoneType))
                    AddOnce(small, s);
            for (ItemType type : bigTypes)
                for (WarehouseShelf* s : ShopObjectManager::GetWarehouseShelvesForBox(type, true, ignoreNoneType))
                    AddOnce(big, s);
        };
        std::vector<WarehouseShelf*> smallShelves, bigShelves;
        findShelves(true, smallShelves, bigShelves);
        // A labelled shelf found for either size rules out the unlabelled search for both sizes.
        const bool storeTyped = !smallShelves.empty() || !bigShelves.empty();
        if (!storeTyped && fillWithoutLabel) findShelves(false, smallShelves, bigShelves);
        // Small boxes come first, and the first compartment with room ends the search. Only the
        // item type and box size are kept from it; the compartment itself is chosen by
        // FindWarehouseSpot once the box is in hand.
        for (const bool isBig : {false, true}) {
            const std::vector<ItemType>& sizeTypes = isBig ? bigTypes : smallTypes;
            for (WarehouseShelf* shelf : isBig ? bigShelves : smallShelves)
                for (ItemType type : sizeTypes)
                    for (ShelfCompartment* c : shelf->GetCompartmentsForBox(type, isBig, storeTyped)) {
                        // An empty compartment is laid out for the size here, before the room test.
                        if (c->PrepareForBoxSize(isBig) != isBig || c->itemCount >= c->capacity) continue;
                        // A compartment labelled with one of the loose boxes' types decides the
                        // type to fetch. Any other gets a random one of those types.
                        wantedItemType = Contains(sizeTypes, c->itemType) ? c->itemType : Pick(sizeTypes);
                        boxSizeMode = isBig ? 2 : 1;
                        FindBoxToStore();
                        workPending = true;
                        return;
                    }
        }
    }

    GoRest();
    // The two kinds of boxes take turns: a decision that finds no use for the loose boxes makes
    // the next one look at stored boxes. If those are of no use either, the worker stops deciding
    // during its walk to rest.
    if (useWarehouseBoxes)
        workPending = false;
    else
        useWarehouseBoxes = true;
}

// --- fetching a box ----------------------------------------------------------------------------

void Employee::FindBoxToRestock() {
    hasArrived = false;
    targetBox.Reset();
    std::vector<ItemPackagingBox*> boxes = RestockDeliveryManager::GetBoxesWithItems(false);
    // Stored boxes serve when no loose box has items, or when the decision was made on stored
    // boxes. The flag is used up here, so the next decision starts with loose boxes unless the
    // search below fails.
    if (boxes.empty() || useWarehouseBoxes) {
        boxes = RestockDeliveryManager::GetBoxesWithItems(true);
        useWarehouseBoxes = false;
    }
    if (!HeadForBox(boxes, WorkerState::SearchingForBox)) {
        GoRest();
        useWarehouseBoxes = true;
    }
}

void Employee::FindBoxToStore() {
    hasArrived = false;
    targetBox.Reset();
    if (!HeadForBox(RestockDeliveryManager::GetBoxesWithItems(false), WorkerState::SearchingForBoxToStore)) {
        if (workPending) useWarehouseBoxes = workPending = false;
        GoRest();
    }
}

bool Employee::HeadForBox(const std::vector<ItemPackagingBox*>& boxes, WorkerState walkState) {
    // A box qualifies when it is free, unopened by the player, within reach,
    // of the wanted type and size, and no other worker is heading for it.
    const bool severalWorkers = WorkerManager::GetActiveWorkerCount() > 1;
    std::vector<ItemPackagingBox*> candidates;
    for (ItemPackagingBox* box : boxes) {
        // The list was fetched anew and not filtered by DecideRestock's tests, so they are applied
        // again here.
        if (!box->IsAvailable() || !box->IsNotOpenedByPlayer() || StandsTooHigh(*box)) continue;
        if (wantedItemType != ItemType::None && BoxItemType(*box) != wantedItemType) continue;
        if ((boxSizeMode == 1 && box->isBigBox) || (boxSizeMode == 2 && !box->isBigBox)) continue;
        if (severalWorkers && OtherWorkerTargetsBox(box)) continue;
        AddOnce(candidates, box);
    }
    if (candidates.empty()) {
        // Without this, Update would keep requesting paths to the previous goal.
        target.Reset();
        return false;
    }
    ItemPackagingBox* box = Pick(candidates);
    targetBox = box;
    // The target is the box's own transform, not a copy of its position, so the periodic path
    // requests follow a box that is moved.
    target = &box->transform();
    RequestPath();
    state = walkState;
    stateTimer = 0.0f;
    return true;
}

// --- shelves and warehouse spots -------------------------------------------------------------------

void Employee::FindShelfToRestock() {
    // This state has no timed step and no arrival rule. Entering it also takes the worker out of
    // WalkingToRestOutside, in which the GoRest below would return without doing anything.
    state = WorkerState::FindingShelfToRestock;
    hasArrived = false;
    targetShelf.Reset();
    targetCompartment.Reset();
    ItemPackagingBox* box = heldBox.Get();
    const ItemType type = box ? BoxItemType(*box) : ItemType::None;
    std::vector<ItemShelf*> shelves;
    // With fillWithoutLabel, empty and untyped compartments are asked for together with the
    // matching ones, not as a second choice as in DecideRestock.
    if (box) shelves = ShopObjectManager::GetShelvesForItem(type, !fillWithoutLabel);
    const bool severalWorkers = WorkerManager::GetActiveWorkerCount() > 1;
    ShelfCompartment* chosen = nullptr;
    std::vector<ShelfCompartment*> candidates;
    for (ItemShelf* shelf : shelves) {
        for (ShelfCompartment* c : shelf->GetCompartmentsForItem(type, !fillWithoutLabel)) {
            // A lone worker takes the first match. With several, those another worker is walking
            // to are left out and one is drawn at random, which spreads the workers over the
            // shelves.
            if (!severalWorkers) {
                chosen = c;
                break;
            }
            const engine::Transform* stand = c->standPoint.Get();
            if (stand && IsTargeting(stand->position())) continue;
            candidates.push_back(c);
        }
        if (chosen) break;
    }
    if (!chosen && !candidates.empty()) chosen = Pick(candidates);
    // A compartment without a stand point gives no place to walk to, so it is treated like no
    // match and the held box goes to the warehouse.
    if (chosen && chosen->standPoint) {
        targetCompartment = chosen;
        targetShelf = chosen->ownerShelf;
        target = chosen->standPoint;
        RequestPath();
        state = WorkerState::WalkToShelf;
        return;
    }
    if (heldBox) {
        FindWarehouseSpot();
    } else {
        GoRest();
        useWarehouseBoxes = false;
    }
}

void Employee::FindWarehouseSpot() {
    targetWarehouseShelf.Reset();
    state = WorkerState::FindingWarehouseShelf;
    hasArrived = false;
    // The same field serves item shelves and warehouse shelves, so a compartment left from a
    // restock walk must not survive into the store step.
    targetCompartment.Reset();
    ItemPackagingBox* box = heldBox.Get();
    std::vector<ShelfCompartment*> candidates;
    if (box) {
        const ItemType type = BoxItemType(*box);
        for (WarehouseShelf* shelf :
             ShopObjectManager::GetWarehouseShelvesForBox(type, box->isBigBox, !fillWithoutLabel))
            for (ShelfCompartment* c : shelf->GetCompartmentsForBox(type, box->isBigBox, !fillWithoutLabel)) {
                if (!c->standPoint) continue;
                candidates.push_back(c);
                // This ends only the current shelf's loop; later shelves may still add a candidate
                // each. The lone worker uses the first one in the list.
                if (WorkerManager::GetActiveWorkerCount() <= 1) break;
            }
    }
    if (!candidates.empty()) {
        ShelfCompartment* chosen = WorkerManager::GetActiveWorkerCount() <= 1 ? candidates.front() : Pick(candidates);
        targetCompartment = chosen;
        targetWarehouseShelf = chosen->warehouseShelf;
        target = chosen->standPoint;
        RequestPath();
        state = WorkerState::WalkToWarehouseShelf;
        return;
    }
    // With no spot for it, the box is put down before the worker goes to rest. Clearing the flag
    // makes the next restock decision start with loose boxes.
    DropHeldBox();
    GoRest();
    useWarehouseBoxes = false;
}

void Employee::GoTrashBox() {
    // The old path ends where the worker now stands. If it were kept while the new one is
    // computed, the next frame would count as an arrival, and the worker would start disposing of
    // the box away from the bin.
    if (currentPath) {
        currentPath->Release();
        currentPath.reset();
    }
    state = WorkerState::TrashingBox;
    hasArrived = false;
    // The nearest bin is preferred; the manager's default bin is the fallback when there is none
    // or it is not available.
    TrashBin* bin = ShopObjectManager::FindNearestTrashBin(transform().position());
    if (!IsUsableBin(bin)) bin = DefaultBin();
    if (!IsUsableBin(bin)) {
        // With no bin to walk to, the box stays where the worker stands.
        engine::Log::Warning("Worker " + std::to_string(workerIndex) +
                             " finds no usable trash bin: the box is dropped");
        targetTrashBin.Reset();
        DropHeldBox();
        GoRest();
        return;
    }
    targetTrashBin = bin;
    target = &bin->transform();
    RequestPath();
}

// May be called with empty hands. StoreStep and DisposeStep clear heldBox first and then use this
// only to end the carrying animation.
void Employee::DropHeldBox() {
    if (ItemPackagingBox* box = heldBox.Get()) box->Drop(false);
    heldBox.Reset();
    if (engine::Animator* a = mAnimator.Get()) a->SetBool("IsHoldingBox", false);
}

// --- the timed steps ---------------------------------------------------------------------------------

void Employee::RestockStep() {
    ShelfCompartment* compartment = targetCompartment.Get();
    ItemPackagingBox* box = heldBox.Get();
    const ItemShelf* shelf = targetShelf.Get();
    // Something was removed or became unavailable between two steps. The box stays in hand while
    // the task is still RestockShelf, and the new decision looks for another shelf for it.
    if (!compartment || !box || !shelf || !shelf->IsAvailable()) {
        ChooseWork();
        return;
    }
    // An interval that finds the box not ready goes into opening it, so the first item moves one
    // interval later at the earliest.
    if (!box->IsOpenAndReady()) {
        box->SetOpen(true, false);
        return;
    }
    box->PutIntoCompartment(false, compartment);
    // Read after the transfer, so it describes what is left. A box of 5 at a compartment with 2
    // free places fills it in two steps and takes the other 3 to another shelf; a box whose last
    // item went in goes to the bin.
    const bool boxEmpty = BoxItemCount(*box) <= 0;
    // A different type also ends the work here, since the rest of the box does not belong in this
    // compartment. If there is still room and the box has items, the state stays and the next
    // interval moves another.
    if (!compartment->HasFreeSlot() || BoxItemType(*box) != compartment->itemType) {
        if (boxEmpty)
            GoTrashBox();
        else
            FindShelfToRestock();
    } else if (boxEmpty) {
        GoTrashBox();
    }
}

void Employee::StoreStep() {
    ShelfCompartment* compartment = targetCompartment.Get();
    ItemPackagingBox* box = heldBox.Get();
    const WarehouseShelf* shelf = targetWarehouseShelf.Get();
    if (!compartment || !box || !shelf || !shelf->IsAvailable()) {
        ChooseWork();
        return;
    }
    box->PutIntoCompartment(false, compartment);
    // The box itself tells whether it was stored as a whole. If not, the code below repeats the
    // step, looks for another spot or throws the box away.
    if (box->isStoredOnShelf) {
        // Cleared first, so that DropHeldBox does not drop the box that has just been put on the
        // shelf.
        heldBox.Reset();
        DropHeldBox();
        // The end of the day is tested after the box is dealt with, so the worker finishes the one
        // in hand before going home.
        if (DayTimeManager::IsDayEnded()) SetTask(WorkerTask::GoBackHome);
        ChooseWork();
        return;
    }
    if (compartment->HasFreeSlot() && BoxItemType(*box) == compartment->itemType) return;  // again next time
    if (BoxItemCount(*box) > 0)
        FindWarehouseSpot();
    else
        GoTrashBox();
}

void Employee::DisposeStep() {
    TrashBin* bin = targetTrashBin.Get();
    // The bin may have become unusable during the wait. The box is still in hand, so the search
    // for a bin simply starts again.
    if (!IsUsableBin(bin)) {
        GoTrashBox();
        return;
    }
    if (ItemPackagingBox* box = heldBox.Get()) {
        // The box is handed over to the bin, so the worker gives up its reference before the call,
        // and DropHeldBox below finds nothing to drop.
        heldBox.Reset();
        bin->DisposeBox(box, false);
    }
    targetTrashBin.Reset();
    DropHeldBox();
    if (DayTimeManager::IsDayEnded()) SetTask(WorkerTask::GoBackHome);
    ChooseWork();
}

// --- arrivals ------------------------------------------------------------------------------------------

void Employee::OnArrivedAtBox() {
    ItemPackagingBox* box = targetBox.Get();
    const engine::Transform* to = target.Get();
    // The distance is measured to where the box is now, not to the end of the path: a box moved 4
    // m away during the walk leads to a new decision instead of being picked up from afar.
    if (!box || !to || engine::Distance(to->position(), transform().position()) > 3.5f) {
        ChooseWork();
        return;
    }
    // Both kinds of box walk share this arrival. The purpose is read from the state here and
    // decides at the end where the box is carried.
    const bool wasSearchingToRestock = state == WorkerState::SearchingForBox;
    // The check made during the walk runs only once per interval, so the box may have been taken,
    // opened or emptied since.
    if (!box->IsAvailable() || !box->IsNotOpenedByPlayer() || BoxItemCount(*box) < 1) {
        targetBox.Reset();
        ChooseWork();
        return;
    }
    bool fromWarehouse = false;
    if (box->isStoredOnShelf) {
        // A stored box is reached through its compartment: the top box is taken.
        ShelfCompartment* stored = box->GetStoredCompartment();
        auto* top = stored ? dynamic_cast<ItemPackagingBox*>(stored->GetTopBox()) : nullptr;
        // The top box may be another one than the target, so it must pass the tests itself. One
        // that is still moving into place is left alone.
        if (!top || !top->IsLerpFinished() || !top->IsAvailable() || !top->IsNotOpenedByPlayer()) {
            targetBox.Reset();
            ChooseWork();
            return;
        }
        top->PickUp(false, boxHoldPoint.Get());
        stored->RemoveBox(top);
        // From here on the box actually taken counts, not the one that was walked to.
        box = top;
        fromWarehouse = true;
    } else {
        box->PickUp(false, boxHoldPoint.Get());
    }
    heldBox = box;
    targetBox.Reset();
    if (engine::Animator* a = mAnimator.Get()) a->SetBool("IsHoldingBox", true);
    // A box taken from a warehouse shelf goes to an item shelf even on a store walk; otherwise it
    // would be carried from one warehouse spot to another.
    if (wasSearchingToRestock || fromWarehouse)
        FindShelfToRestock();
    else
        FindWarehouseSpot();
}

template <class Shelf>
void Employee::ArriveAtShelf(engine::Ref<Shelf>& shelfRef, float reach, WorkerState workState) {
    // Too far from the stand point (pushed away or the shelf moved): decide anew.
    const engine::Transform* to = target.Get();
    const Shelf* shelf = shelfRef.Get();
    if (!to || !shelf || engine::Distance(to->position(), transform().position()) > reach) {
        ChooseWork();
        return;
    }
    if (shelf->IsAvailable()) {
        // The work state is entered with a zeroed timer, so the first step comes a full interval
        // after the arrival.
        state = workState;
        stateTimer = 0.0f;
    } else {
        // The unavailable shelf is forgotten before deciding, so no later step can go on working
        // with it.
        shelfRef.Reset();
        ChooseWork();
    }
}

// The reach is tighter than at a warehouse shelf: a worker 2 m from the stand point decides anew
// here, but may start storing there, where 3 m is allowed.
void Employee::OnArrivedAtShelf() { ArriveAtShelf(targetShelf, 1.25f, WorkerState::RestockingShelf); }

void Employee::OnArrivedAtTrashBin() {
    engine::Log::Info("TrashingBox");
    const TrashBin* bin = targetTrashBin.Get();
    // The bin is needed here only for the direction to face, so an unusable default bin will do.
    // DisposeStep tests it again before anything is thrown away.
    if (!IsUsableBin(bin)) bin = DefaultBin();
    if (bin) {
        engine::Vector3 direction = bin->transform().position() - transform().position();
        direction.y = 0.0f;
        // Replaces the rotation OnArrived took from the bin's transform, so the worker faces the
        // bin instead of looking the same way as it.
        if (engine::SqrMagnitude(direction) > 1e-10f) targetRotation = engine::LookRotation(direction);
    }
    state = WorkerState::ReadyToTrashBox;
    stateTimer = 0.0f;
}

void Employee::OnArrivedAtWarehouseShelf() {
    ArriveAtShelf(targetWarehouseShelf, 3.0f, WorkerState::StoreBoxOnWarehouseShelf);
}
