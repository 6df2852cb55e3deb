#pragma once
// The card record and the card enumerations. Values and numbers are fixed:
// save files and art file names use them.
#include <cstdint>

enum class CardExpansion : int32_t {
    None = -1,
    Velloran = 0,
    Destiny = 1,
    Ghost = 2,
    Cogstride = 3,
    Mythwander = 4,
    Pawtrade = 5,
    Snackquest = 6,
    MAX = 7,
};

enum class CardBorder : int32_t {
    Base = 0,
    FirstEdition = 1,
    Silver = 2,
    Gold = 3,
    EX = 4,
    FullArt = 5,
};

enum class MonsterRarity : int32_t {
    None = -1,
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
    SuperLegend = 4,
};

// The monster id. Base-set monsters are 1..180, Cogstride 1000..1112,
// Mythwander 2000..2049, Pawtrade 3000..3039; the named values are the range
// markers.
enum class MonsterType : int32_t {
    START_PAWTRADE = -3000,
    START_MYTHWANDER = -2000,
    START_COGSTRIDE = -1000,
    EarlyPlayer = -1,
    None = 0,
    MAX = 181,
    MAX_COGSTRIDE = 1113,
    MAX_MYTHWANDER = 2050,
    MAX_PAWTRADE = 3040,
};

// One trading card, copied by value by every holder. A new record has every
// field zero or false.
struct CardData {
    CardExpansion expansionType = CardExpansion::Velloran;
    MonsterType monsterType = MonsterType::None;
    int32_t borderType = 0;  // stored border index; read through GetBorder
    bool isFoil = false;
    bool isDestiny = false;
    bool hideEffectText = false;
    bool isNew = false;

    // Base..FullArt by the stored index modulo 6; always FullArt for Ghost.
    CardBorder GetBorder() const {
        if (expansionType == CardExpansion::Ghost) return CardBorder::FullArt;
        int b = borderType % 6;
        if (b < 0) b += 6;
        return static_cast<CardBorder>(b);
    }

    bool operator==(const CardData&) const = default;
};
