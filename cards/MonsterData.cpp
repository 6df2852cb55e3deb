/*
 * Turns a monster record into the texts and pictures a card face needs, and converts enumeration
 * values to names and back. The Get methods for artist line, effect text and art names wrap Write
 * methods that fill a caller's string. Sprite lookup first settles the art name, then asks the
 * texture library for shipped art or the remote cache for downloaded art. The name tables serve
 * both directions, so a value and its text cannot drift apart.
 */
#include "cards/MonsterData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "cards/RemoteTextureCache.h"
#include "core/FormatUtility.h"
#include "engine/platform/Localization.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

namespace {

// In these tables a name's position is its enumeration value, so the order must follow the
// enumeration; a name put in the middle would shift all those after it.
constexpr std::array<std::string_view, 5> kRarityNames = {"Common", "Rare", "Epic", "Legendary", "SuperLegend"};
constexpr std::array<std::string_view, 16> kElementNames = {
    "Fire",       "Earth",      "Water",     "Grass",      "Thunder",  "Dark",       "Destiny",      "Champion",
    "GhostWhite", "GhostBlack", "Cogstride", "Mythwander", "Pawtrade", "Snackquest", "SnackquestBW", "SnackquestJP",
};
constexpr std::array<std::string_view, 7> kRoleNames = {"PhysicalAttacker", "Defender",   "Support",  "Healer",
                                                        "MagicalAttacker",  "AllRounder", "Disruptor"};

// With the rarity table, 1 gives "Rare", 5 gives an empty view and -1 gives "None". Where hasNone
// is false, as for roles, -1 gives an empty view too.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value, bool hasNone) {
    if (hasNone && value == -1) return "None";
    return value >= 0 && value < int(N) ? names[size_t(value)] : std::string_view();
}

// The reverse of NameAt. The match is exact, including case, and an unknown name gives nullopt,
// which keeps it distinct from "None" at -1.
template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name, bool hasNone) {
    if (hasNone && name == "None") return -1;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return int(i);
    return std::nullopt;
}

}  // namespace

std::string MonsterData::GetName() const { return std::string(engine::Localization::GetView(nameKey)); }

std::string MonsterData::GetArtistLine() const {
    std::string line;
    WriteArtistLine(line);
    return line;
}

void MonsterData::WriteArtistLine(std::string& out) const {
    out.assign("Illus. ");
    out += artistName;
}

std::string MonsterData::GetEffectText() const {
    std::string text;
    WriteEffectText(text);
    return text;
}

void MonsterData::WriteEffectText(std::string& out) const {
    // "No effect" is itself a localisation term, so a record without an effect also gets
    // translated text.
    out.assign(engine::Localization::GetView(effectKey.empty() ? std::string_view("No effect") : effectKey));
    if (effectKey.empty()) return;
    constexpr std::array<std::string_view, 3> kMarks = {"XXX", "YYY", "ZZZ"};
    for (size_t i = 0; i < kMarks.size(); ++i) {
        // A translation may leave out a mark; its value is then not formatted at all. With values
        // 10 and 2.5, "XXX then YYY" becomes "10 then 2.5".
        if (out.find(kMarks[i]) == std::string::npos) continue;
        fmt::memory_buffer value;  // on the stack for any number
        fmt::format_to(std::back_inserter(value), "{}", effectValues[i]);
        FormatUtility::ReplaceAll(out, kMarks[i], std::string_view(value.data(), value.size()));
    }
}

std::string MonsterData::GetRarityName() const {
    return std::string(engine::Localization::GetView(MonsterRarityName(rarity)));
}

std::string MonsterData::GetArtName(CardExpansion cardExpansionType) const {
    std::string name;
    WriteArtName(cardExpansionType, name);
    return name;
}

void MonsterData::WriteArtName(CardExpansion cardExpansionType, std::string& out) const {
    // Cleared first, so each early return leaves an empty name rather than the caller's previous
    // one.
    out.clear();
    const std::string_view monster = MonsterTypeName(monsterId);
    if (monster.empty()) return;
    std::string_view expansion = "Special";
    if (cardExpansionType != CardExpansion::None) {
        expansion = CardExpansionName(cardExpansionType);
        // MAX is refused even if it has a name, because it marks the end of the enumeration and is
        // no real expansion.
        if (expansion.empty() || cardExpansionType == CardExpansion::MAX) return;
    }
    out.append(expansion);
    out += '_';
    out.append(monster);
}

std::string MonsterData::GetArtSpriteName(CardExpansion cardExpansionType) const {
    std::string name;
    WriteArtSpriteName(cardExpansionType, false, name);
    return name;
}

std::string MonsterData::GetGhostBlackArtSpriteName(CardExpansion cardExpansionType) const {
    std::string name;
    WriteArtSpriteName(cardExpansionType, true, name);
    return name;
}

void MonsterData::WriteArtSpriteName(CardExpansion cardExpansionType, bool ghostBlack, std::string& out) const {
    // Ghost is decided first and has no fallback: an empty ghost field gives an empty name, even
    // when fixedArt is set.
    if (cardExpansionType == CardExpansion::Ghost)
        out.assign(ghostBlack ? ghostBlackArt : ghostArt);
    else if (!fixedArt.empty())
        out.assign(fixedArt);
    else
        WriteArtName(cardExpansionType, out);
}

namespace {

// Ghost art and fixed art ship with the game; the rest is downloaded. The
// name is built in a buffer kept for the next call (main thread only), so a
// face drawn again asks for art without making a string.
std::shared_ptr<engine::Sprite> ArtSprite(const MonsterData& monster, CardExpansion expansion, bool ghostBlack) {
    static std::string name;
    monster.WriteArtSpriteName(expansion, ghostBlack, name);
    if (name.empty()) return nullptr;
    // Must mirror the choice made in WriteArtSpriteName. If the two differ, a shipped name is
    // looked up in the download cache, or the other way round.
    const bool shipped = expansion == CardExpansion::Ghost || !monster.fixedArt.empty();
    if (shipped) return engine::TextureLibrary::GetSprite(name);
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    // Without a cache instance there is simply no sprite, the same answer as for an empty name.
    return cache ? cache->GetSprite(name) : nullptr;
}

}  // namespace

std::shared_ptr<engine::Sprite> MonsterData::GetArtSprite(CardExpansion cardExpansionType) const {
    return ArtSprite(*this, cardExpansionType, false);
}

std::shared_ptr<engine::Sprite> MonsterData::GetGhostBlackArtSprite(CardExpansion cardExpansionType) const {
    return ArtSprite(*this, cardExpansionType, true);
}

std::string_view MonsterRarityName(MonsterRarity rarity) { return NameAt(kRarityNames, int(rarity), true); }
std::string_view CardElementName(CardElement element) { return NameAt(kElementNames, int(element), true); }
std::string_view MonsterRoleName(MonsterRole role) { return NameAt(kRoleNames, int(role), false); }

std::optional<MonsterRarity> MonsterRarityFromName(std::string_view name) {
    auto v = IndexOf(kRarityNames, name, true);
    return v ? std::optional<MonsterRarity>(MonsterRarity(*v)) : std::nullopt;
}

std::optional<CardElement> CardElementFromName(std::string_view name) {
    auto v = IndexOf(kElementNames, name, true);
    return v ? std::optional<CardElement>(CardElement(*v)) : std::nullopt;
}

std::optional<MonsterRole> MonsterRoleFromName(std::string_view name) {
    auto v = IndexOf(kRoleNames, name, false);
    return v ? std::optional<MonsterRole>(MonsterRole(*v)) : std::nullopt;
}

std::optional<MonsterType> MonsterTypeFromName(std::string_view name) {
    // Built once from the enumeration's own names (every value lies in
    // -3000 .. 3040).
    static const std::unordered_map<std::string_view, MonsterType> byName = [] {
        std::unordered_map<std::string_view, MonsterType> map;
        // Ids without a name are skipped, so an empty name is never found. If two ids shared a
        // name, emplace would keep the lower one. The keys are views, so the text behind
        // MonsterTypeName must outlive the map.
        for (int32_t id = -3000; id <= 3040; ++id) {
            std::string_view n = MonsterTypeName(MonsterType(id));
            if (!n.empty()) map.emplace(n, MonsterType(id));
        }
        return map;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? std::nullopt : std::optional<MonsterType>(it->second);
}

std::optional<CardExpansion> CardExpansionFromName(std::string_view name) {
    // The scan starts at None (-1) and includes MAX, so the names of both can be resolved.
    for (int v = -1; v <= int(CardExpansion::MAX); ++v)
        if (CardExpansionName(CardExpansion(v)) == name) return CardExpansion(v);
    return std::nullopt;
}
