/*
 * Sorts object types into the kinds that decide how a piece is built, and gives each kind a text
 * name. Both functions are plain lookups without state. FurnitureModelBoxes later switches on the
 * kind stored in a design, so the grouping here has to agree with the model wanted for a type.
 */
#include "shop/FurnitureDataAsset.h"

FurnitureKind FurnitureKindOf(ObjectType objectType) {
    switch (objectType) {
        case ObjectType::Shelf:
        case ObjectType::ShelfSmall:
        case ObjectType::ShelfSmallB:
        case ObjectType::PersonalStash:
        case ObjectType::PersonalShelfA:
        case ObjectType::PersonalShelfB:
        case ObjectType::PersonalShelfC:
        case ObjectType::FancyShelfA:
        case ObjectType::FancyShelfB:
        case ObjectType::HugeShelfA:
        case ObjectType::HugeShelfB:
        case ObjectType::CabinetA:
        case ObjectType::LongShelfA:
        case ObjectType::RusticShelfA: return FurnitureKind::ItemShelf;
        case ObjectType::WarehouseShelf:
        case ObjectType::WarehouseShelfA:
        case ObjectType::WarehouseShelfB:
        case ObjectType::WarehouseShelfC: return FurnitureKind::WarehouseShelf;
        case ObjectType::CardShelf:
        case ObjectType::VintageCardTable:
        case ObjectType::DisplayCardTableA:
        case ObjectType::DisplayCardShelfA:
        case ObjectType::DisplayCardShelfB: return FurnitureKind::CardShelf;
        // Both delivery box sizes are one kind; FurnitureModelBoxes returns no parts for it.
        case ObjectType::PackageBoxBig:
        case ObjectType::PackageBoxSmall: return FurnitureKind::ItemBox;
        case ObjectType::Trashbin: return FurnitureKind::TrashBin;
        case ObjectType::CashCounter: return FurnitureKind::CashCounter;
        case ObjectType::PlayTable: return FurnitureKind::PlayTable;
        case ObjectType::Workbench: return FurnitureKind::Workbench;
        case ObjectType::AutoCleanser1:
        case ObjectType::AutoCleanser2:
        case ObjectType::AutoCleanser3: return FurnitureKind::AutoCleanser;
        case ObjectType::Card3d: return FurnitureKind::Card3d;
        // An object type added without a case of its own lands here without any warning at run
        // time, and a design given that kind is drawn as one solid box of its outer size.
        default: return FurnitureKind::Plain;
    }
}

const char* FurnitureKindName(FurnitureKind kind) {
    // There is no default case, which lets a compiler with switch warnings on point out a new kind
    // that lacks a name.
    switch (kind) {
        case FurnitureKind::Plain: return "Plain";
        case FurnitureKind::ItemShelf: return "ItemShelf";
        case FurnitureKind::WarehouseShelf: return "WarehouseShelf";
        case FurnitureKind::CardShelf: return "CardShelf";
        case FurnitureKind::ItemBox: return "ItemBox";
        case FurnitureKind::TrashBin: return "TrashBin";
        case FurnitureKind::CashCounter: return "CashCounter";
        case FurnitureKind::PlayTable: return "PlayTable";
        case FurnitureKind::Workbench: return "Workbench";
        case FurnitureKind::AutoCleanser: return "AutoCleanser";
        case FurnitureKind::Card3d: return "Card3d";
    }
    // Reached just for a value cast from outside the enumeration; the caller gets an empty string,
    // not null.
    return "";
}
