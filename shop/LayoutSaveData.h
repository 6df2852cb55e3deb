#pragma once
// The saved shop layout: one plain record per placed object, kept in the
// store's layout lists. Poses are world poses. The pose group (position,
// rotation, isBoxed, boxPosition, boxRotation, objectType) holds the box pose
// when the object was packed in its furniture box or being moved at save
// time, and zeros otherwise. Every field starts at its zero value.
#include <optional>
#include <vector>

#include "cards/CardData.h"
#include "core/SerializableTypes.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

// Contents of one compartment or box.
struct CompartmentSaveData {
    ItemType itemType = static_cast<ItemType>(0);
    int amount = 0;

    bool operator==(const CompartmentSaveData&) const = default;
};

struct InteractableObjectSaveData {
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);

    bool operator==(const InteractableObjectSaveData&) const = default;
};

struct ItemShelfSaveData {
    std::vector<CompartmentSaveData> compartments;  // in the shelf's compartment order
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);

    bool operator==(const ItemShelfSaveData&) const = default;
};

struct WarehouseShelfSaveData {
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);
    std::vector<ItemType> slotItemTypes;  // per box slot; None for a free slot

    bool operator==(const WarehouseShelfSaveData&) const = default;
};

struct CardShelfSaveData {
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);
    std::vector<std::optional<CardData>> cards;  // per slot; none for an empty slot

    bool operator==(const CardShelfSaveData&) const = default;
};

struct PlayTableSaveData {
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);
    bool isRunning = false;
    std::vector<bool> seatTaken;
    std::vector<bool> seatSmelly;
    int seatsTakenCount = 0;
    float playTime = 0.0f;
    float gameLength = 0.0f;
    std::vector<float> seatFees;

    bool operator==(const PlayTableSaveData&) const = default;
};

struct AutoCleanserSaveData {
    bool needsRefill = false;
    bool isOn = false;
    int canCount = 0;
    std::vector<float> canContents;  // per can: remaining content 0..1
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);

    bool operator==(const AutoCleanserSaveData&) const = default;
};

struct WorkbenchSaveData {
    std::vector<ItemType> itemTypes;  // items lying on the bench, in stack order
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = static_cast<ObjectType>(0);

    bool operator==(const WorkbenchSaveData&) const = default;
};

// A loose item box or one stored on a warehouse shelf.
struct PackageBoxSaveData {
    CompartmentSaveData contents;
    bool isBigBox = false;
    bool isStoredOnShelf = false;
    int warehouseShelfIndex = 0;
    int slotIndex = 0;
    SerializableVector3 position;
    SerializableQuaternion rotation;

    bool operator==(const PackageBoxSaveData&) const = default;
};
