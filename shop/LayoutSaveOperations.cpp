// Filling and reading the layout record of one placed object.
#include "shop/LayoutSaveOperations.h"

#include <cmath>

#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "shop/AutoCleanser.h"
#include "shop/InteractableObject.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/WarehouseShelf.h"
#include "shop/Workbench.h"

namespace layout_records {

namespace {

// The furniture box an object is packed in, as the component it is (the box
// class belongs to the boxed-furniture code; only its pose is needed here).
engine::Component* PackagingBoxOf(const InteractableObject& obj) {
    const auto& ref = obj.GetPackagingBox();
    engine::Object* box = engine::detail::SlotTable::Resolve(ref.slotIndex(), ref.slotGeneration());
    return dynamic_cast<engine::Component*>(box);
}

bool Finite(float v) { return std::isfinite(v); }

// Inside the shop or the warehouse: the floor point below lies on one of
// their placement areas.
bool InsideTheBuilding(const engine::Vector3& at) {
    return engine::Physics::CheckBox(engine::Vector3(at.x, 0.0f, at.z), engine::Vector3(0.05f, 0.05f, 0.05f),
                                     engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                     engine::LayerMask::GetMask({"MoveStateValidArea", "MoveStateValidWarehouseArea"}),
                                     engine::QueryTriggerInteraction::Collide);
}

// A furniture box can rest with its bottom at `at`, upright and turned like
// `rotation`: inside the building, and its whole volume clear of the floor,
// walls, ceiling, glass and every other object (the one being moved is on
// "Ignore Raycast" and does not count).
bool BoxCanRestAt(const engine::Vector3& at, const engine::Quaternion& rotation) {
    if (!Finite(at.x) || !Finite(at.y) || !Finite(at.z) || !InsideTheBuilding(at)) return false;
    const engine::Quaternion upright = engine::Euler(0.0f, engine::EulerAngles(rotation).y, 0.0f);
    constexpr float kClearance = 0.03f;  // a box set on the floor touches it
    const engine::Vector3 half(ShelfPackagingBox::kWidth * 0.5f - kClearance,
                               ShelfPackagingBox::kHeight * 0.5f - kClearance,
                               ShelfPackagingBox::kDepth * 0.5f - kClearance);
    const engine::Vector3 center = at + engine::Vector3(0.0f, ShelfPackagingBox::kHeight * 0.5f + kClearance, 0.0f);
    const int solid = engine::LayerMask::GetMask({"Default", "ShopModel", "Physics", "Obstacles", "Ground", "Glass"});
    return !engine::Physics::CheckBox(center, half, upright, solid, engine::QueryTriggerInteraction::Ignore);
}

}  // namespace

PoseGroup ReadPoseGroup(const InteractableObject& obj) {
    PoseGroup pose;
    const engine::Transform& t = obj.transform();
    pose.position = SerializableVector3(t.position());
    pose.rotation = SerializableQuaternion(t.rotation());
    pose.objectType = obj.objectType;
    if (obj.IsBoxed()) {
        pose.isBoxed = true;
        const engine::Component* box = PackagingBoxOf(obj);
        const engine::Transform& at = box ? box->transform() : t;
        pose.boxPosition = SerializableVector3(at.position());
        pose.boxRotation = SerializableQuaternion(at.rotation());
    }
    if (obj.IsMoving()) {
        // Saved mid-move: it comes back packed, in the first of these spots
        // where its box can rest: where it is held; the floor point below,
        // inside the shop or the warehouse and clear of every other object;
        // else where the move began, on the floor (the spot the object
        // stood on, which nothing could take meanwhile, or below the point
        // where the box it came out of was opened). A box held up in the
        // ceiling or outside would otherwise come back stuck there or lost.
        pose.isBoxed = true;
        const engine::Vector3 held = t.position();
        const engine::Vector3 below(held.x, 0.0f, held.z);
        if (BoxCanRestAt(held, t.rotation())) {
            pose.boxPosition = pose.position;
            pose.boxRotation = pose.rotation;
        } else if (BoxCanRestAt(below, t.rotation())) {
            pose.boxPosition = SerializableVector3(below);
            pose.boxRotation = SerializableQuaternion(engine::Euler(0.0f, engine::EulerAngles(t.rotation()).y, 0.0f));
        } else {
            engine::Vector3 start = obj.moveStartPosition;
            start.y = 0.0f;
            pose.boxPosition = SerializableVector3(start);
            pose.boxRotation = SerializableQuaternion(obj.moveStartRotation);
        }
    }
    return pose;
}

// --- writing ------------------------------------------------------------------------------

InteractableObjectSaveData MakeObjectRecord(const InteractableObject& obj) {
    InteractableObjectSaveData record;
    WritePoseGroup(record, ReadPoseGroup(obj));
    return record;
}

ItemShelfSaveData MakeItemShelfRecord(const ItemShelf& shelf) {
    ItemShelfSaveData record;
    for (const engine::Ref<ShelfCompartment>& ref : shelf.GetCompartments()) {
        const ShelfCompartment* c = ref.Get();
        record.compartments.push_back(c ? CompartmentSaveData{c->GetItemType(), c->GetItemCount()}
                                        : CompartmentSaveData{ItemType::None, 0});
    }
    WritePoseGroup(record, ReadPoseGroup(shelf));
    return record;
}

WarehouseShelfSaveData MakeWarehouseShelfRecord(const WarehouseShelf& shelf) {
    WarehouseShelfSaveData record;
    WritePoseGroup(record, ReadPoseGroup(shelf));
    const int slots = static_cast<int>(shelf.GetBoxSlots().size());
    for (int j = 0; j < slots; ++j) {
        const ShelfCompartment* c = shelf.GetCompartment(j);
        record.slotItemTypes.push_back(c ? c->GetItemType() : ItemType::None);
    }
    return record;
}

CardShelfSaveData MakeCardShelfRecord(const CardShelf& shelf) {
    CardShelfSaveData record;
    WritePoseGroup(record, ReadPoseGroup(shelf));
    for (const engine::Ref<CardShelfSlot>& ref : shelf.slots) {
        std::optional<CardData> card;
        if (const CardShelfSlot* slot = ref.Get())
            for (const engine::Ref<Card3dObject>& cardRef : slot->cards)
                if (const Card3dObject* c = cardRef.Get()) {
                    card = c->GetCardData();
                    break;
                }
        record.cards.push_back(card);
    }
    return record;
}

PlayTableSaveData MakePlayTableRecord(PlayTable& table) {
    PlayTableSaveData record;
    WritePoseGroup(record, ReadPoseGroup(table));
    record.isRunning = table.IsGameRunning();
    record.seatTaken = table.GetSeatTakenFlags();
    record.seatSmelly = table.GetSeatSmellyFlags();
    record.seatFees = table.GetSeatFees();
    record.seatsTakenCount = table.GetTakenCount();
    record.playTime = table.GetPlayTime();
    record.gameLength = table.GetGameLength();
    return record;
}

AutoCleanserSaveData MakeAutoCleanserRecord(const AutoCleanser& cleanser) {
    AutoCleanserSaveData record = cleanser.CreateSaveData();
    WritePoseGroup(record, ReadPoseGroup(cleanser));
    return record;
}

WorkbenchSaveData MakeWorkbenchRecord(const Workbench& bench) {
    WorkbenchSaveData record = bench.CreateSaveData();
    WritePoseGroup(record, ReadPoseGroup(bench));
    return record;
}

CashRegisterStorage MakeCashCounterRecord(const CashCounter& counter) {
    CashRegisterStorage record;
    WritePoseGroup(record, ReadPoseGroup(counter));
    record.unPay = !counter.CanCheckout();
    record.unDeal = !counter.CanTradeCard();
    return record;
}

PackageBoxSaveData MakePackageBoxRecord(const ItemPackagingBox& box) {
    PackageBoxSaveData record;
    if (const ShelfCompartment* c = box.itemCompartment.Get())
        record.contents = {c->GetItemType(), c->GetItemCount()};
    else
        record.contents = {box.GetItemType(), box.GetItemCount()};
    record.isBigBox = box.isBigBox;
    record.isStoredOnShelf = box.isStoredOnShelf;
    record.warehouseShelfIndex = box.GetStoredShelfIndex();
    record.slotIndex = box.GetStoredCompartmentIndex();
    record.position = SerializableVector3(box.transform().position());
    record.rotation = SerializableQuaternion(box.transform().rotation());
    return record;
}

// --- reading ------------------------------------------------------------------------------

engine::Vector3 SafePosition(const SerializableVector3& p) {
    return {Finite(p.x) ? p.x : 0.0f, Finite(p.y) ? p.y : 0.0f, Finite(p.z) ? p.z : 0.0f};
}

engine::Quaternion SafeRotation(const SerializableQuaternion& r) {
    if (!Finite(r.x) || !Finite(r.y) || !Finite(r.z) || !Finite(r.w)) return engine::QuaternionIdentity();
    // In double: a quaternion of huge finite components must not overflow
    // to an infinite length.
    const double length = std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y +
                                    static_cast<double>(r.z) * r.z + static_cast<double>(r.w) * r.w);
    if (!(length > 1e-12) || !std::isfinite(length)) return engine::QuaternionIdentity();
    if (std::fabs(length - 1.0) < 1e-6) return r.Value();  // saved from a transform: taken as it is
    return engine::Quaternion(static_cast<float>(r.w / length), static_cast<float>(r.x / length),
                              static_cast<float>(r.y / length), static_cast<float>(r.z / length));
}

void PlaceAt(engine::Transform& transform, const SerializableVector3& position,
             const SerializableQuaternion& rotation) {
    transform.SetPositionAndRotation(SafePosition(position), SafeRotation(rotation));
}

void ReBox(InteractableObject& obj, const SerializableVector3& boxPosition, const SerializableQuaternion& boxRotation) {
    obj.BoxUp(false);
    if (engine::Component* box = PackagingBoxOf(obj)) PlaceAt(box->transform(), boxPosition, boxRotation);
}

void RestoreWarehouseSlotTypes(WarehouseShelf& shelf, const std::vector<ItemType>& slotItemTypes) {
    const int slots = static_cast<int>(shelf.GetBoxSlots().size());
    for (int j = 0; j < slots && j < static_cast<int>(slotItemTypes.size()); ++j) {
        ShelfCompartment* c = shelf.GetCompartment(j);
        if (!c) continue;
        const ItemType type = slotItemTypes[static_cast<size_t>(j)];
        c->SetItemType(type);
        c->UpdateAmountLabels();
        c->UpdateLabelItemType(type);
    }
}

bool StoreBoxInSlot(ItemPackagingBox& box, WarehouseShelf& shelf, int slotIndex) {
    ShelfCompartment* c = shelf.GetCompartment(slotIndex);
    if (!c) return false;
    box.PutIntoCompartment(false, c);
    return box.isStoredOnShelf && box.GetStoredCompartment() == c;
}

}  // namespace layout_records
