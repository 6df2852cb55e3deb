#pragma once
// Placed-object types. Spawned objects are named after the value's name plus
// a running number; layout records store the value.
#include <cstdint>

enum class ObjectType : int32_t {
    None = -1,
    CashCounter = 0,
    Trashbin = 1,
    PersonalStash = 2,
    PackageBoxBig = 3,
    PackageBoxSmall = 4,
    PackageBoxShelf = 5,
    Shelf = 6,
    ShelfSmall = 7,
    WarehouseShelf = 8,
    Card3d = 9,
    CardShelf = 10,
    PlayTable = 11,
    ShelfSmallB = 12,
    PersonalShelfA = 13,
    PersonalShelfB = 14,
    PersonalShelfC = 15,
    FancyShelfA = 16,
    FancyShelfB = 17,
    HugeShelfA = 18,
    HugeShelfB = 19,
    CabinetA = 20,
    LongShelfA = 21,
    RusticShelfA = 22,
    VintageCardTable = 23,
    DisplayCardTableA = 24,
    DisplayCardShelfA = 25,
    DisplayCardShelfB = 26,
    WarehouseShelfA = 27,
    WarehouseShelfB = 28,
    WarehouseShelfC = 29,
    Workbench = 30,
    AutoCleanser1 = 31,
    AutoCleanser2 = 32,
    AutoCleanser3 = 33,
    MAX = 34,  // the count, not a type
};
