#pragma once
// MonsterData: the designer record of one card monster (name, rarity,
// element, stats, effect text, art), kept in the monster data asset and
// looked up by monster id through GameDataCatalog::GetMonsterData.
//
// Art fields name pictures shipped with the game (the generated art folder).
// Art that is downloaded at run time is named "<Expansion>_<Monster>" (or
// "Special_<Monster>" for special faces) and comes from RemoteTextureCache
// when the record has no art of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardData.h"

namespace engine {
class Sprite;
}

// Monster skills, carried in monster records only (no operation reads them).
// Values run from DoNothing (-2) to kMonsterSkillMax; only the first ones
// have names here.
enum class MonsterSkill : int32_t {
    DoNothing = -2,
    Charging = -1,
    None = 0,
    FireClaw = 1,
    BlazingClaw = 2,
    InfernoClaw = 3,
};
constexpr int32_t kMonsterSkillMin = -2;
constexpr int32_t kMonsterSkillMax = 120;

// Twelve stats; the first, second and fourth are printed on card faces.
using MonsterStats = std::array<int32_t, 12>;

struct MonsterData {
    std::string nameKey;                  // localisation term of the name
    std::string artistName;               // shown as "Illus. " + name
    std::string effectKey;                // localisation term of the effect text; empty: no effect
    std::array<float, 3> effectValues{};  // put into the effect text for "XXX", "YYY", "ZZZ"
    CardElement element = CardElement::None;
    MonsterRarity rarity = MonsterRarity::Common;
    MonsterType monsterId = MonsterType::None;       // key of the record
    MonsterType linkedMonsterA = MonsterType::None;  // not read by any operation
    MonsterType linkedMonsterB = MonsterType::None;
    std::vector<MonsterRole> roles;  // not read by any operation
    MonsterStats stats{};
    std::vector<MonsterSkill> skills;  // not read by any operation
    std::string fixedArt;              // art for every expansion when set
    std::string ghostArt;              // art of Ghost cards (white)
    std::string ghostBlackArt;         // art of black (dimension) Ghost cards

    // Localised name.
    std::string GetName() const;
    // "Illus. " + artist.
    std::string GetArtistLine() const;
    // The texts and names below written into `out` (replacing what it held),
    // so a caller that keeps the string draws card after card without
    // allocating.
    void WriteArtistLine(std::string& out) const;
    void WriteEffectText(std::string& out) const;
    void WriteArtName(CardExpansion cardExpansionType, std::string& out) const;
    // GetArtSpriteName (ghostBlack: GetGhostBlackArtSpriteName).
    void WriteArtSpriteName(CardExpansion cardExpansionType, bool ghostBlack, std::string& out) const;
    // Localised "No effect" without an effect; else the localised effect text
    // with "XXX", "YYY" and "ZZZ" replaced by the three values (shortest
    // decimal form: 10, 2.5).
    std::string GetEffectText() const;
    // Localisation of the rarity's value name ("Common", "Rare" ...).
    std::string GetRarityName() const;

    // The name of the downloaded art of this monster for an expansion:
    // "Special_" + monster name for expansion None (-1), else the
    // expansion's name + "_" + monster name ("Velloran_EvilEye"). "" when
    // the monster id or the expansion has no enumeration name (a damaged
    // saved value): such a card has no art and draws the placeholder.
    std::string GetArtName(CardExpansion cardExpansionType) const;
    // The picture GetArtSprite hands out, by name: Ghost: ghostArt; else
    // fixedArt when set (both shipped pictures); else GetArtName (downloaded).
    std::string GetArtSpriteName(CardExpansion cardExpansionType) const;
    // Ghost: ghostBlackArt; otherwise as GetArtSpriteName.
    std::string GetGhostBlackArtSpriteName(CardExpansion cardExpansionType) const;
    // The sprite of those names: a shipped picture from the generated art,
    // downloaded art from RemoteTextureCache::GetSprite, which gives nothing
    // until the image has arrived. Nothing for an empty name.
    std::shared_ptr<engine::Sprite> GetArtSprite(CardExpansion cardExpansionType) const;
    std::shared_ptr<engine::Sprite> GetGhostBlackArtSprite(CardExpansion cardExpansionType) const;
};

// Value names as text ("" for a value outside the enumeration) and the
// reverse lookups used by the designer-data loader.
std::string_view MonsterRarityName(MonsterRarity rarity);
std::string_view CardElementName(CardElement element);
std::string_view MonsterRoleName(MonsterRole role);
std::optional<MonsterRarity> MonsterRarityFromName(std::string_view name);
std::optional<CardElement> CardElementFromName(std::string_view name);
std::optional<MonsterRole> MonsterRoleFromName(std::string_view name);
std::optional<MonsterType> MonsterTypeFromName(std::string_view name);
std::optional<CardExpansion> CardExpansionFromName(std::string_view name);
