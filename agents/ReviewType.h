#pragma once
// Review topics of customer notes and shop reviews (values fixed: saved).
// StoreGeneric is used when no text of a note's own topic can be given.
#include <cstdint>

enum class ReviewType : int32_t {
    None = -1,
    StoreGeneric = 0,
    ItemVariety = 1,
    ItemPrice = 2,
    CardPrice = 3,
    CardRarity = 4,
    PlaytablePrice = 5,
    SmellyCustomer = 6,
    BlockedStore = 7,
    OwnerOpenPack = 8,
    GiveManyChangePennies = 9,
};
