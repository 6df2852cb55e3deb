#pragma once
// The layout records of the placed objects: made from an object when the
// layout is written, and read back into a freshly spawned object when the
// shop is rebuilt. The registry (ShopObjectManagerLayout.cpp) decides which
// objects and records go together; these operations only fill and read one.
//
// Poses are world poses. The pose group holds the object's own pose and
// type; isBoxed is set for an object packed in its furniture box (box pose:
// that box's pose, or the object's own while no box object stands for it)
// and for an object being moved (box pose: its own pose while the spot it is
// held at would take it, else the pose its move began from, on the floor);
// otherwise the box pose stays at zero.
//
// Reading never trusts a record: a position with a component that is not a
// finite number is taken as 0 on that axis, and a rotation that is not a
// finite, non-zero quaternion as no rotation (it is normalised otherwise).
// The records themselves are left as they were read.
#include <optional>
#include <vector>

#include "cards/CardData.h"
#include "checkout/CashRegisterStorage.h"
#include "core/SerializableTypes.h"
#include "engine/math/Math.h"
#include "shop/LayoutSaveData.h"

class AutoCleanser;
class CardShelf;
class CashCounter;
class InteractableObject;
class ItemPackagingBox;
class ItemShelf;
class PlayTable;
class WarehouseShelf;
class Workbench;

namespace engine {
class Transform;
}

namespace layout_records {

// The pose group of a record (the fields every furniture record opens with).
struct PoseGroup {
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);
};

PoseGroup ReadPoseGroup(const InteractableObject& obj);

template <class Record>
void WritePoseGroup(Record& record, const PoseGroup& pose) {
    record.position = pose.position;
    record.rotation = pose.rotation;
    record.isBoxed = pose.isBoxed;
    record.boxPosition = pose.boxPosition;
    record.boxRotation = pose.boxRotation;
    record.objectType = pose.objectType;
}

template <class Record>
PoseGroup PoseGroupOf(const Record& record) {
    return {record.position,    record.rotation,    record.isBoxed,
            record.boxPosition, record.boxRotation, record.objectType};
}

// --- writing ------------------------------------------------------------------------------
InteractableObjectSaveData MakeObjectRecord(const InteractableObject& obj);
// One entry per compartment in the shelf's order: its item type and count.
ItemShelfSaveData MakeItemShelfRecord(const ItemShelf& shelf);
// One entry per box slot in slot order: the item type of its compartment.
WarehouseShelfSaveData MakeWarehouseShelfRecord(const WarehouseShelf& shelf);
// One entry per slot: the card data of the slot's first card, none when empty.
CardShelfSaveData MakeCardShelfRecord(const CardShelf& shelf);
PlayTableSaveData MakePlayTableRecord(PlayTable& table);
// The machine's own record (switch, refill flag, cans) with the pose group.
AutoCleanserSaveData MakeAutoCleanserRecord(const AutoCleanser& cleanser);
// The bench's own record (the items lying on it) with the pose group.
WorkbenchSaveData MakeWorkbenchRecord(const Workbench& bench);
CashRegisterStorage MakeCashCounterRecord(const CashCounter& counter);
PackageBoxSaveData MakePackageBoxRecord(const ItemPackagingBox& box);

// --- reading ------------------------------------------------------------------------------
// The values a transform can take from a saved pose (see above).
engine::Vector3 SafePosition(const SerializableVector3& position);
engine::Quaternion SafeRotation(const SerializableQuaternion& rotation);
void PlaceAt(engine::Transform& transform, const SerializableVector3& position, const SerializableQuaternion& rotation);

// Packs the object into its furniture box (BoxUp without holding it) and
// puts that box at the saved box pose.
void ReBox(InteractableObject& obj, const SerializableVector3& boxPosition, const SerializableQuaternion& boxRotation);

// Box slot j's compartment takes item type j, its amount labels and its
// label type, for every slot j below the list's length.
void RestoreWarehouseSlotTypes(WarehouseShelf& shelf, const std::vector<ItemType>& slotItemTypes);

// Stores the box in box slot `slotIndex` of `shelf` without a player; true
// when the slot took it.
bool StoreBoxInSlot(ItemPackagingBox& box, WarehouseShelf& shelf, int slotIndex);

}  // namespace layout_records
