/*
 * Stateless checks that answer from the counts, size classes and item types passed in. CanAddItem
 * builds on ItemLimit, and IsCardBox on PackInCardBox, so each of those rules is written down
 * once.
 */
#include "player/HandRules.h"

namespace hand_rules {

// The comparison is exact: a size class of 0.99 already limits the hand to one item.
int ItemLimit(float sizeClass) { return sizeClass == 1.0f ? kMaxItems : 1; }

bool CanAddItem(int heldCount, float heldSizeClass, float candidateSizeClass) {
    // The limit is the candidate's: with one item held, a candidate of class 2.0 is refused even
    // if the classes match.
    if (heldCount >= ItemLimit(candidateSizeClass)) return false;
    return heldCount == 0 || heldSizeClass == candidateSizeClass;
}

bool IsCardPack(ItemType type) {
    switch (type) {
        case ItemType::BasicCardPack:
        case ItemType::RareCardPack:
        case ItemType::EpicCardPack:
        case ItemType::LegendaryCardPack:
        case ItemType::DestinyBasicCardPack:
        case ItemType::DestinyRareCardPack:
        case ItemType::DestinyEpicCardPack:
        case ItemType::DestinyLegendaryCardPack:
        case ItemType::GhostPack:
        case ItemType::CogstridePack:
        case ItemType::MythwanderPack:
        case ItemType::PawtradePack: return true;
        default: return false;
    }
}

bool IsCardBox(ItemType type) { return PackInCardBox(type) != ItemType::None; }

bool IsSprayCan(ItemType type) { return type == ItemType::Deodorant; }

ItemType PackInCardBox(ItemType boxType) {
    switch (boxType) {
        case ItemType::BasicCardBox:
        case ItemType::RareCardBox:
        case ItemType::EpicCardBox:
        case ItemType::LegendaryCardBox:
        case ItemType::DestinyBasicCardBox:
        case ItemType::DestinyRareCardBox:
        case ItemType::DestinyEpicCardBox:
        // Relies on each pack standing directly before its box in ItemType; reordering that enum
        // would break this.
        case ItemType::DestinyLegendaryCardBox: return static_cast<ItemType>(static_cast<int>(boxType) - 1);
        default: return ItemType::None;
    }
}

}  // namespace hand_rules
