/*
 * Loads the shop's designer data from a folder of JSON files and answers lookups on items,
 * furniture, monsters, packs and the cash drawer. Each file is parsed and walked by Read functions
 * that share one Reader, which keeps the first problem with its path. ReadFolder collects the
 * results in a DesignerData, and LoadDesignerData moves them into the catalogue singleton only
 * once the whole folder has passed, so a bad folder leaves earlier data in place. The restock file
 * must come before the items, whose box counts are checked against its capacities. Many getters
 * use enum values as list positions, which the readers enforce.
 */
#include "shop/GameDataCatalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <utility>

#include "cards/PackCardRoll.h"
#include "phone_ui/TutorialGrp.h"
#include "shop/ShopOpenSign.h"
#include "core/CheckedList.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "shop/RestockDeliveryManager.h"

using Json = nlohmann::json;

// --- enumeration names ------------------------------------------------------------

namespace {

// A name's position is its ItemType value, so the order must follow the enum and a new item needs
// its name at the matching place. ItemTypeFromName reads these same spellings from the JSON files,
// so renaming an entry here also changes what the files must say.
constexpr std::array<std::string_view, kItemTypeCount> kItemTypeNames = {
    "BasicCardPack",
    "BasicCardBox",
    "RareCardPack",
    "RareCardBox",
    "EpicCardPack",
    "EpicCardBox",
    "LegendaryCardPack",
    "LegendaryCardBox",
    "DestinyBasicCardPack",
    "DestinyBasicCardBox",
    "DestinyRareCardPack",
    "DestinyRareCardBox",
    "DestinyEpicCardPack",
    "DestinyEpicCardBox",
    "DestinyLegendaryCardPack",
    "DestinyLegendaryCardBox",
    "GhostPack",
    "CogstridePack",
    "MythwanderPack",
    "PawtradePack",
    "SnackquestPack",
    "SnackquestBWPack",
    "SnackquestJPPack",
    "Deodorant",
    "DeckBox1",
    "DeckBox2",
    "DeckBox3",
    "DeckBox4",
    "BinderBook",
    "D20DiceBox",
    "D20DiceBox2",
    "D20DiceBox3",
    "D20DiceBox4",
    "Toy_PiggyA",
    "Toy_GolemA",
    "Toy_StarfishA",
    "Toy_BatA",
    "BulkBox_VelloranBase",
    "BulkBox_VelloranDestiny",
    "Toy_PiggyB",
    "Toy_PiggyC",
    "Toy_PiggyD",
    "Toy_GolemB",
    "Toy_GolemC",
    "Toy_GolemD",
    "Toy_StarfishB",
    "Toy_StarfishC",
    "Toy_StarfishD",
    "Toy_BatB",
    "Toy_BatC",
    "Toy_BatD",
    "Toy_Beetle",
    "Toy_FoxB",
    "Toy_BrumZ",
    "BinderBookPremium",
    "PreconDeck_Fire",
    "PreconDeck_Earth",
    "PreconDeck_Water",
    "PreconDeck_Wind",
    "PreconDeck_FireDestiny",
    "PreconDeck_EarthDestiny",
    "PreconDeck_WaterDestiny",
    "PreconDeck_WindDestiny",
    "CardSleeve_Clear",
    "CardSleeve_Velloran",
    "CardSleeve_Fire",
    "CardSleeve_Earth",
    "CardSleeve_Water",
    "CardSleeve_Wind",
    "Playmat1",
    "Playmat2",
    "Playmat2b",
    "Playmat3",
    "Playmat4",
    "Playmat5",
    "Playmat6",
    "Playmat7",
    "Playmat8",
    "Playmat9",
    "Playmat10",
    "Playmat11",
    "Playmat12",
    "Playmat13",
    "Playmat14",
    "Boardgame_Dadarevov_Necro",
    "Boardgame_Dadarevov_Claim",
    "Boardgame_Dadarevov_Mafia",
    "Boardgame_Dadarevov_ZodideVezi1",
    "Boardgame_Dadarevov_ZodideVezi2",
};

// Indexed by ObjectType value, in the same way as the item names. ReadFurnitureTemplates walks
// this table and demands a template entry for each name, so a new object type also needs its entry
// in the template file before the data will load.
constexpr std::array<std::string_view, static_cast<size_t>(ObjectType::MAX)> kObjectTypeNames = {
    "CashCounter",
    "Trashbin",
    "PersonalStash",
    "PackageBoxBig",
    "PackageBoxSmall",
    "PackageBoxShelf",
    "Shelf",
    "ShelfSmall",
    "WarehouseShelf",
    "Card3d",
    "CardShelf",
    "PlayTable",
    "ShelfSmallB",
    "PersonalShelfA",
    "PersonalShelfB",
    "PersonalShelfC",
    "FancyShelfA",
    "FancyShelfB",
    "HugeShelfA",
    "HugeShelfB",
    "CabinetA",
    "LongShelfA",
    "RusticShelfA",
    "VintageCardTable",
    "DisplayCardTableA",
    "DisplayCardShelfA",
    "DisplayCardShelfB",
    "WarehouseShelfA",
    "WarehouseShelfB",
    "WarehouseShelfC",
    "Workbench",
    "AutoCleanser1",
    "AutoCleanser2",
    "AutoCleanser3",
};

// Indexed by EventFormat value. Too many names would not compile, but too few would: the rest of
// the array would then hold empty views, so the enum and this list have to grow together.
constexpr std::array<std::string_view, static_cast<size_t>(EventFormat::MAX)> kEventFormatNames = {
    "Standard",     "Pauper",     "FireCup",  "EarthCup",      "WaterCup", "WindCup", "FirstEditionVintage",
    "SilverBorder", "GoldBorder", "ExBorder", "FullArtBorder", "Foil",
};

// Turns an enum value into its name. The value -1 is None in these enums and has no place in the
// tables, so it is answered first. Other values outside the table give an empty view instead of a
// read past the end: with 12 names, 11 gives the last one and 12 gives nothing.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    if (value == -1) return "None";
    return value >= 0 && value < int(N) ? names[size_t(value)] : std::string_view();
}

// The inverse of NameAt, by linear search with exact, case-sensitive matching. "None" is a
// successful result of -1, while an unknown name gives nullopt, so callers can tell the two apart.
// Those that need a real value must refuse None themselves, as RealItemType does.
template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    if (name == "None") return -1;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return int(i);
    return std::nullopt;
}

}  // namespace

std::string_view ItemTypeName(ItemType itemType) { return NameAt(kItemTypeNames, int(itemType)); }
// IndexOf works in plain ints for every table, so a hit is cast to the enum here and a miss stays
// nullopt. "None" comes back as a present value, not as a miss.
std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    auto v = IndexOf(kItemTypeNames, name);
    return v ? std::optional<ItemType>(ItemType(*v)) : std::nullopt;
}
std::string_view ObjectTypeName(ObjectType objectType) { return NameAt(kObjectTypeNames, int(objectType)); }
std::optional<ObjectType> ObjectTypeFromName(std::string_view name) {
    auto v = IndexOf(kObjectTypeNames, name);
    return v ? std::optional<ObjectType>(ObjectType(*v)) : std::nullopt;
}
std::string_view EventFormatName(EventFormat format) { return NameAt(kEventFormatNames, int(format)); }
std::optional<EventFormat> EventFormatFromName(std::string_view name) {
    auto v = IndexOf(kEventFormatNames, name);
    return v ? std::optional<EventFormat>(EventFormat(*v)) : std::nullopt;
}

// --- reading --------------------------------------------------------------------------

namespace {

// Builds the dotted path used in error messages. Sub("items[3]", "cellSize") gives
// "items[3].cellSize", and a key of the document itself, with an empty path, stays as it is:
// "rows".
std::string Sub(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}
// Positions count from 0, as in the lists themselves, so the third entry of "rows" is reported as
// "rows[2]".
std::string Idx(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

// Strict reading of one designer file. The first problem is kept as
// (entry, reason); every read after it returns false.
class Reader {
public:
    // The stored entry text doubles as the failure flag, so it must never be left empty once a
    // problem has been recorded.
    bool failed() const { return !entry_.empty(); }
    const std::string& entry() const { return entry_; }
    const std::string& reason() const { return reason_; }

    // Returns false in every case, so a check can end in "return Fail(...)" and stop the && and ||
    // chains of its callers. Later calls leave the stored pair alone, which keeps the log on the
    // root problem rather than on something that followed from it.
    bool Fail(std::string entry, std::string reason) {
        if (!failed()) {
            entry_ = entry.empty() ? std::string("(top level)") : std::move(entry);
            reason_ = std::move(reason);
        }
        return false;
    }

    // An object with exactly these keys.
    bool Object(const Json& v, const std::string& path, std::initializer_list<std::string_view> keys) {
        // The braces' backing array lives until the caller's full expression ends, so the span
        // stays valid for the whole of this call.
        return Object(v, path, std::span<const std::string_view>(keys.begin(), keys.size()));
    }
    // Looks for unknown keys before missing ones, so a typo is reported as itself: an item with
    // "baseCots" is blamed for that key, not for lacking baseCost. Success also guarantees that
    // each listed key exists. Callers depend on this, because they go on to use v["key"] on a
    // const Json, which nlohmann/json does not allow for an absent key.
    bool Object(const Json& v, const std::string& path, std::span<const std::string_view> keys) {
        if (!v.is_object()) return Fail(path, "must be an object");
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) return Fail(Sub(path, it.key()), "is not a field of this record");
        }
        for (std::string_view k : keys)
            if (v.find(k) == v.end()) return Fail(Sub(path, k), "is missing");
        return true;
    }

    // Accepts only JSON true and false; 0, 1 and the string "true" are refused.
    bool Bool(const Json& v, const std::string& path, bool& out) {
        if (!v.is_boolean()) return Fail(path, "must be true or false");
        out = v.get<bool>();
        return true;
    }

    // Both limits are inclusive, and out is written only on success. The parser stores 3.0 as a
    // floating-point number, so it is refused here even though its value is whole.
    bool Int(const Json& v, const std::string& path, int& out, int lo = std::numeric_limits<int>::min(),
             int hi = std::numeric_limits<int>::max()) {
        if (!v.is_number_integer()) return Fail(path, "must be a whole number");
        // Unsigned values above the signed range are out of every range anyway.
        const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > (1ULL << 62)
                                ? std::numeric_limits<long long>::max()
                                : v.get<long long>();
        // The comparison runs in long long, before the cast. A value such as 3000000000 is
        // therefore refused against the int limits instead of wrapping into some other number.
        if (n < lo || n > hi) return Fail(path, fmt::format("is {}; it must lie in {} .. {}", n, lo, hi));
        out = static_cast<int>(n);
        return true;
    }

    // Accepts whole numbers as well as decimals. The range is tested in double before narrowing,
    // so a number too large for a float never reaches the cast. The limits are inclusive, which
    // means a field that must be above 0 needs a further test after this one.
    bool Float(const Json& v, const std::string& path, float& out, float lo = -std::numeric_limits<float>::max(),
               float hi = std::numeric_limits<float>::max()) {
        if (!v.is_number()) return Fail(path, "must be a number");
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < double(lo) || d > double(hi))
            return Fail(path, fmt::format("is {}; it must lie in {} .. {}", d, lo, hi));
        out = static_cast<float>(d);
        return true;
    }

    // Empty text passes unless the caller gives false as the last argument. Fields read without
    // that argument, such as meshSecondary, may therefore be left blank in the files, though the
    // key itself must still be there.
    bool String(const Json& v, const std::string& path, std::string& out, bool allowEmpty = true) {
        if (!v.is_string()) return Fail(path, "must be a string");
        out = v.get<std::string>();
        if (!allowEmpty && out.empty()) return Fail(path, "must not be empty");
        return true;
    }

    // Reads into a local array first, so out changes only when all three numbers are good. A bad y
    // value is reported with its position, for example "items[0].cellSize[1]".
    bool Vec3(const Json& v, const std::string& path, engine::Vector3& out) {
        if (!v.is_array() || v.size() != 3) return Fail(path, "must be a list of three numbers (x, y, z)");
        float c[3];
        for (size_t i = 0; i < 3; ++i)
            if (!Float(v[i], Idx(path, i), c[i])) return false;
        out = engine::Vector3(c[0], c[1], c[2]);
        return true;
    }

    // The parser comes in as a function pointer, so one reader serves all the named enums. The
    // files must spell the name; a number is refused even when it would be a valid enum value. A
    // parser that knows "None" lets it through, and the caller decides whether that is acceptable.
    template <class E>
    bool Enum(const Json& v, const std::string& path, std::optional<E> (*parse)(std::string_view),
              std::string_view typeName, E& out) {
        if (!v.is_string()) return Fail(path, fmt::format("must be a {} name", typeName));
        std::optional<E> value = parse(v.get_ref<const std::string&>());
        if (!value) return Fail(path, fmt::format("'{}' is not a valid {}", v.get_ref<const std::string&>(), typeName));
        out = *value;
        return true;
    }

    // A list whose elements are read by `element` (value, path, out).
    template <class T, class F>
    bool List(const Json& v, const std::string& path, std::vector<T>& out, F&& element) {
        if (!v.is_array()) return Fail(path, "must be a list");
        // Cleared first, so reading into a used vector replaces its contents instead of adding to
        // them. After a failure out holds just the elements read before the bad one, which does no
        // harm as the whole file is then given up.
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // Each element starts from a value-initialised T, so nothing carries over from the
            // element before it.
            T item{};
            if (!element(v[i], Idx(path, i), item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    // Takes a plain size rather than the JSON value, so it can run before the elements are read,
    // as for the items, or on a vector already filled, as for the sprites.
    bool ListSize(const std::string& path, size_t size, size_t expected, std::string_view what) {
        if (size == expected) return true;
        return Fail(path, fmt::format("must hold {} entries (one per {}), holds {}", expected, what, size));
    }

    // List combined with Enum, so a bad name is reported with its position: a wrong third role
    // shows as "roles[2]" under its monster. The list may be empty; callers that need a certain
    // length check it separately.
    template <class E>
    bool EnumList(const Json& v, const std::string& path, std::optional<E> (*parse)(std::string_view),
                  std::string_view typeName, std::vector<E>& out) {
        return List(v, path, out,
                    [&](const Json& e, const std::string& p, E& item) { return Enum(e, p, parse, typeName, item); });
    }

    // Passes false for allowEmpty, so a position in the list cannot be skipped by writing ""
    // there.
    bool StringList(const Json& v, const std::string& path, std::vector<std::string>& out) {
        return List(v, path, out,
                    [&](const Json& e, const std::string& p, std::string& item) { return String(e, p, item, false); });
    }

private:
    std::string entry_;
    std::string reason_;
};

// A real item type (not None, not Max).
bool RealItemType(Reader& r, const Json& v, const std::string& path, ItemType& out) {
    if (!r.Enum(v, path, &ItemTypeFromName, "ItemType", out)) return false;
    // "None" parses as a valid name, so it has to be turned away after the lookup. It stands for
    // -1 and could not be used as a position in the item lists.
    if (out == ItemType::None) return r.Fail(path, "must name an item, not None");
    return true;
}

// The same rule for object types: the name lookup accepts "None", and the furniture lists must not
// hold it.
bool RealObjectType(Reader& r, const Json& v, const std::string& path, ObjectType& out) {
    if (!r.Enum(v, path, &ObjectTypeFromName, "ObjectType", out)) return false;
    if (out == ObjectType::None) return r.Fail(path, "must name an object type, not None");
    return true;
}

// --- items.json ------------------------------------------------------------------------

bool ReadMeshSet(Reader& r, const Json& v, const std::string& path, ItemMeshSet& m) {
    // The mesh and material need text; the name and the two secondary fields may be empty. Object
    // has to stay first in the chain, since the reads after it take the keys as present.
    return r.Object(v, path, {"name", "mesh", "material", "meshSecondary", "materialSecondary"}) &&
           r.String(v["name"], Sub(path, "name"), m.name) && r.String(v["mesh"], Sub(path, "mesh"), m.mesh, false) &&
           r.String(v["material"], Sub(path, "material"), m.material, false) &&
           r.String(v["meshSecondary"], Sub(path, "meshSecondary"), m.meshSecondary) &&
           r.String(v["materialSecondary"], Sub(path, "materialSecondary"), m.materialSecondary);
}

// Fills one item record and its mesh set. Both p and mesh are elements of the lists inside a, so
// those lists must not be resized here. The asset itself is passed for its box capacities, which
// must already be set.
bool ReadPartInfo(Reader& r, const Json& v, const std::string& path, size_t index, PartInfo& p, ItemMeshSet& mesh,
                  const StockItemDataAsset& a) {
    if (!r.Object(v, path,
                  {"itemType", "nameKey", "icon", "baseCost", "marketMultiplierMin", "marketMultiplierMax",
                   "linkedItemType", "buyFewer", "isDoubleHeight", "hiddenUntilLicensed", "placementOffset",
                   "slotScaleBonus", "cellSize", "colliderCenter", "colliderSize", "priceChangeTypes", "meshSet"}))
        return false;
    ItemType type = ItemType::None;
    if (!RealItemType(r, v["itemType"], Sub(path, "itemType"), type)) return false;
    // Ties the position to the type: entry 2 has to be 'RareCardPack'. GetItemData and
    // GetItemMeshSet index by type without searching, so a swapped pair of entries would hand out
    // the wrong item's data.
    if (static_cast<size_t>(type) != index)
        return r.Fail(Sub(path, "itemType"), fmt::format("is '{}' but entry {} describes item type '{}'",
                                                         ItemTypeName(type), index, kItemTypeNames[index]));
    if (!r.String(v["nameKey"], Sub(path, "nameKey"), p.nameKey, false) ||
        !r.String(v["icon"], Sub(path, "icon"), p.icon, false))
        return false;
    constexpr float kMax = 1e6f;
    if (!r.Float(v["baseCost"], Sub(path, "baseCost"), p.baseCost, 0.0f, kMax)) return false;
    // The range above lets 0 through, so it is excluded here. The test looks at the stored float,
    // which also catches a tiny number such as 1e-60 that passes as a double but becomes 0 when
    // narrowed.
    if (p.baseCost <= 0.0f) return r.Fail(Sub(path, "baseCost"), "must be above 0");
    if (!r.Float(v["marketMultiplierMin"], Sub(path, "marketMultiplierMin"), p.marketMultiplierMin, 0.0f, 100.0f) ||
        !r.Float(v["marketMultiplierMax"], Sub(path, "marketMultiplierMax"), p.marketMultiplierMax, 0.0f, 100.0f))
        return false;
    // Equal limits are fine. A minimum of 0.8 with a maximum of 0.5 is refused, while a minimum of
    // 0 goes with any maximum that passed its own range.
    if (p.marketMultiplierMin != 0.0f && p.marketMultiplierMax < p.marketMultiplierMin)
        return r.Fail(Sub(path, "marketMultiplierMax"), "must not be below marketMultiplierMin");
    // Read with plain Enum rather than RealItemType, because None is allowed and marks an item
    // without a link.
    if (!r.Enum(v["linkedItemType"], Sub(path, "linkedItemType"), &ItemTypeFromName, "ItemType", p.linkedItemType))
        return false;
    // The shortest possible cycle, caught here with a message of its own. Longer ones need the
    // links of the other entries and are looked for at the end of ReadItems.
    if (p.linkedItemType == type) return r.Fail(Sub(path, "linkedItemType"), "must not link an item to itself");
    if (!r.Bool(v["buyFewer"], Sub(path, "buyFewer"), p.buyFewer) ||
        !r.Bool(v["isDoubleHeight"], Sub(path, "isDoubleHeight"), p.isDoubleHeight) ||
        !r.Bool(v["hiddenUntilLicensed"], Sub(path, "hiddenUntilLicensed"), p.hiddenUntilLicensed) ||
        !r.Float(v["placementOffset"], Sub(path, "placementOffset"), p.placementOffset, -10.0f, 10.0f) ||
        !r.Float(v["slotScaleBonus"], Sub(path, "slotScaleBonus"), p.slotScaleBonus, -1.0f, 10.0f) ||
        !r.Vec3(v["cellSize"], Sub(path, "cellSize"), p.cellSize) ||
        !r.Vec3(v["colliderCenter"], Sub(path, "colliderCenter"), p.colliderCenter) ||
        !r.Vec3(v["colliderSize"], Sub(path, "colliderSize"), p.colliderSize))
        return false;
    // Tested before the box counts below, so those are only taken for an item whose cells have a
    // positive size.
    if (!(p.cellSize.x > 0.0f && p.cellSize.y > 0.0f && p.cellSize.z > 0.0f))
        return r.Fail(Sub(path, "cellSize"), "must be above 0 on every axis");
    if (p.colliderSize.x < 0.0f || p.colliderSize.y < 0.0f || p.colliderSize.z < 0.0f)
        return r.Fail(Sub(path, "colliderSize"), "must not be negative");
    // Every item must fit both box sizes, and neither box may need more
    // slots than it has: what a box holds is what the restock app charges.
    for (bool big : {false, true}) {
        // The capacities come from the restock file, read earlier into the same asset, which is
        // why the message names that file as well. With a big box capacity of 64, counts of 1 and
        // 64 pass while 0 and 65 are refused. The item must pass for both box sizes, even if no
        // restock row offers it in one of them.
        const int n = RestockDeliveryManager::CountItemsPerBox(p, big);
        const int cap = big ? a.bigBoxCapacity : a.smallBoxCapacity;
        if (n < 1 || n > cap)
            return r.Fail(Sub(path, "cellSize"),
                          fmt::format("gives {} items per {} box; a {} box holds 1 to {} ({} of {})", n,
                                      big ? "big" : "small", big ? "big" : "small", cap,
                                      big ? "bigBoxCapacity" : "smallBoxCapacity", GameDataCatalog::kRestockFile));
    }
    // An empty list passes: an item need not react to any price change.
    if (!r.EnumList(v["priceChangeTypes"], Sub(path, "priceChangeTypes"), &PriceChangeTypeFromName, "PriceChangeType",
                    p.priceChangeTypes))
        return false;
    return ReadMeshSet(r, v["meshSet"], Sub(path, "meshSet"), mesh);
}

// Expects smallBoxCapacity and bigBoxCapacity to be set in a already, as ReadPartInfo compares
// each item with them. It fills other members than ReadRestock, so the two share one asset without
// overwriting each other.
bool ReadItems(Reader& r, const Json& doc, StockItemDataAsset& a) {
    if (!r.Object(doc, "", {"tab1Items", "tab2Items", "tab3Items", "extraTabItems", "groupedItems", "items"}))
        return false;
    auto realItem = [&r](const Json& e, const std::string& p, ItemType& t) { return RealItemType(r, e, p, t); };
    // The four tab lists must name real items. groupedItems goes through EnumList instead and so
    // accepts None among its entries.
    if (!r.List(doc["tab1Items"], "tab1Items", a.tab1Items, realItem) ||
        !r.List(doc["tab2Items"], "tab2Items", a.tab2Items, realItem) ||
        !r.List(doc["tab3Items"], "tab3Items", a.tab3Items, realItem) ||
        !r.List(doc["extraTabItems"], "extraTabItems", a.extraTabItems, realItem) ||
        !r.EnumList(doc["groupedItems"], "groupedItems", &ItemTypeFromName, "ItemType", a.groupedItems))
        return false;

    const Json& items = doc["items"];
    if (!items.is_array()) return r.Fail("items", "must be a list of item records");
    // The exact length, together with the position check in ReadPartInfo, gives each item type
    // exactly one record, with no gaps and no repeats.
    if (!r.ListSize("items", items.size(), size_t(kItemTypeCount), "item type")) return false;
    // Both lists get their final size before any entry is read. They share the item type as index,
    // and the references passed to ReadPartInfo stay valid because nothing grows during the loop.
    a.itemDataList.assign(items.size(), PartInfo{});
    a.meshSets.assign(items.size(), ItemMeshSet{});
    for (size_t i = 0; i < items.size(); ++i)
        if (!ReadPartInfo(r, items[i], Idx("items", i), i, a.itemDataList[i], a.meshSets[i], a)) return false;

    // Links must end at an unlinked item: a cycle could never be priced.
    for (size_t i = 0; i < a.itemDataList.size(); ++i) {
        // Follows the links from each item in turn. This runs after all entries are read, since a
        // link may point to a later one. Each link is None or a name from the item table, so it
        // can be used as an index here.
        ItemType at = ItemType(i);
        for (int steps = 0; a.itemDataList[size_t(at)].linkedItemType != ItemType::None; ++steps) {
            // A chain without repeats has fewer links than there are item types, so going past
            // that number proves a loop. If A links to B and B to an unlinked C, the walk from A
            // ends after two steps; if C linked back to A, it would run on until this limit.
            if (steps > kItemTypeCount)
                return r.Fail(Sub(Idx("items", i), "linkedItemType"), "is part of a cycle of linked items");
            at = a.itemDataList[size_t(at)].linkedItemType;
        }
    }
    return true;
}

// --- restock.json --------------------------------------------------------------------

bool ReadRestock(Reader& r, const Json& doc, StockItemDataAsset& a) {
    // The box capacities: how many items a small and a big delivery box
    // hold (their grids), which the restock app charges for.
    if (!r.Object(doc, "", {"smallBoxCapacity", "bigBoxCapacity", "rows"}) ||
        !r.Int(doc["smallBoxCapacity"], "smallBoxCapacity", a.smallBoxCapacity, 1, 256) ||
        !r.Int(doc["bigBoxCapacity"], "bigBoxCapacity", a.bigBoxCapacity, 1, 256))
        return false;
    const Json& rows = doc["rows"];
    if (!rows.is_array()) return r.Fail("rows", "must be a list of restock rows");
    // The row number is capped because each row takes a licence flag, so allowing more rows means
    // raising kMaxRestockRows first.
    if (rows.empty() || rows.size() > size_t(GameDataCatalog::kMaxRestockRows))
        return r.Fail("rows", fmt::format("must hold 1 to {} rows (one licence flag each), holds {}",
                                          GameDataCatalog::kMaxRestockRows, rows.size()));
    // Copied only after the capacity has been read and checked. It caps itemsPerBox for small-box
    // and big-box rows alike, and 0 is accepted there too.
    const int bigBox = a.bigBoxCapacity;
    // The order of the rows is kept, and GetRestockData and GetRestockIndexOfItem use the position
    // as the row's index. Inserting a row in the middle of the file therefore shifts the index of
    // each row after it.
    return r.List(rows, "rows", a.restockDataList,
                  [&r, bigBox](const Json& v, const std::string& path, RestockData& d) {
                      return r.Object(v, path,
                                      {"name", "itemType", "isBigBox", "hideBoxBadge", "itemsPerBox", "requiredLevel",
                                       "licencePrice", "isUnknownLicence"}) &&
                             r.String(v["name"], Sub(path, "name"), d.name) &&
                             RealItemType(r, v["itemType"], Sub(path, "itemType"), d.itemType) &&
                             r.Bool(v["isBigBox"], Sub(path, "isBigBox"), d.isBigBox) &&
                             r.Bool(v["hideBoxBadge"], Sub(path, "hideBoxBadge"), d.hideBoxBadge) &&
                             r.Int(v["itemsPerBox"], Sub(path, "itemsPerBox"), d.itemsPerBox, 0, bigBox) &&
                             r.Int(v["requiredLevel"], Sub(path, "requiredLevel"), d.requiredLevel, 0, 100000) &&
                             r.Float(v["licencePrice"], Sub(path, "licencePrice"), d.licencePrice, 0.0f, 1e9f) &&
                             r.Bool(v["isUnknownLicence"], Sub(path, "isUnknownLicence"), d.isUnknownLicence);
                  });
}

// --- event_formats.json --------------------------------------------------------------

bool ReadEventFormats(Reader& r, const Json& doc, StockItemDataAsset& a) {
    if (!r.Object(doc, "", {"formats"})) return false;
    const Json& formats = doc["formats"];
    if (!formats.is_array()) return r.Fail("formats", "must be a list of format rows");
    // One row per format; with the order check below, the list can be indexed by EventFormat.
    if (!r.ListSize("formats", formats.size(), size_t(EventFormat::MAX), "play-event format")) return false;
    a.eventFormats.assign(formats.size(), GameEventFormatData{});
    for (size_t i = 0; i < formats.size(); ++i) {
        const Json& v = formats[i];
        const std::string path = Idx("formats", i);
        GameEventFormatData& f = a.eventFormats[i];
        if (!r.Object(v, path,
                      {"format", "nameKey", "unlockPlays", "costPerDay", "baseFee", "priceUpType", "priceDownType"}) ||
            !r.Enum(v["format"], Sub(path, "format"), &EventFormatFromName, "EventFormat", f.format))
            return false;
        // This refuses rows that are out of order and also a format of "None": its -1 turns into a
        // huge size_t that cannot equal any position.
        if (static_cast<size_t>(f.format) != i)
            return r.Fail(Sub(path, "format"), fmt::format("is '{}' but entry {} describes format '{}'",
                                                           EventFormatName(f.format), i, kEventFormatNames[i]));
        // The two whole numbers may be 0 and have no upper limit besides the int range. Both price
        // change types must be names the parser knows, but they are not compared with each other.
        if (!r.String(v["nameKey"], Sub(path, "nameKey"), f.nameKey, false) ||
            !r.Int(v["unlockPlays"], Sub(path, "unlockPlays"), f.unlockPlays, 0) ||
            !r.Int(v["costPerDay"], Sub(path, "costPerDay"), f.costPerDay, 0) ||
            !r.Float(v["baseFee"], Sub(path, "baseFee"), f.baseFee, 0.0f, 1e6f) ||
            !r.Enum(v["priceUpType"], Sub(path, "priceUpType"), &PriceChangeTypeFromName, "PriceChangeType",
                    f.priceUpType) ||
            !r.Enum(v["priceDownType"], Sub(path, "priceDownType"), &PriceChangeTypeFromName, "PriceChangeType",
                    f.priceDownType))
            return false;
        // The fee set-up runs while format 0's stored base fee is 0: a 0 here
        // would reset the player's fees at every load.
        if (i == 0 && !(f.baseFee > 0.0f))
            return r.Fail(Sub(path, "baseFee"), "must be above 0 for the Standard format");
    }
    return true;
}

// --- furniture.json ------------------------------------------------------------------

bool ReadFurniture(Reader& r, const Json& doc, FurnitureDataAsset& a) {
    if (!r.Object(doc, "", {"templates", "catalogue"})) return false;
    // Filled while the templates are read and consulted by the catalogue entries, so the templates
    // have to be read first.
    std::set<ObjectType> withTemplate;
    bool ok = r.List(doc["templates"], "templates", a.templates,
                     [&](const Json& v, const std::string& path, FurnitureTemplateEntry& t) {
                         if (!r.Object(v, path, {"name", "objectType", "template"}) ||
                             !r.String(v["name"], Sub(path, "name"), t.name) ||
                             !RealObjectType(r, v["objectType"], Sub(path, "objectType"), t.objectType) ||
                             !r.String(v["template"], Sub(path, "template"), t.templateName, false))
                             return false;
                         // insert reports false in second when the type is already there. One
                         // template per type is what lets GetFurnitureTemplate stop at its first
                         // match.
                         if (!withTemplate.insert(t.objectType).second)
                             return r.Fail(Sub(path, "objectType"),
                                           fmt::format("'{}' already has a template", ObjectTypeName(t.objectType)));
                         return true;
                     });
    if (!ok) return false;
    return r.List(doc["catalogue"], "catalogue", a.catalogueEntries,
                  [&](const Json& v, const std::string& path, FurnitureCatalogEntry& e) {
                      if (!r.Object(v, path, {"objectType", "nameKey", "descriptionKey", "requiredLevel", "price"}) ||
                          !RealObjectType(r, v["objectType"], Sub(path, "objectType"), e.objectType))
                          return false;
                      // Nothing can be offered for sale without a template to build it from. The
                      // reverse is allowed: a type may have a template and no catalogue entry.
                      if (!withTemplate.count(e.objectType))
                          return r.Fail(Sub(path, "objectType"),
                                        fmt::format("'{}' has no furniture template", ObjectTypeName(e.objectType)));
                      if (!r.String(v["nameKey"], Sub(path, "nameKey"), e.nameKey, false) ||
                          !r.String(v["descriptionKey"], Sub(path, "descriptionKey"), e.descriptionKey, false) ||
                          !r.Int(v["requiredLevel"], Sub(path, "requiredLevel"), e.requiredLevel, 0, 100000) ||
                          !r.Float(v["price"], Sub(path, "price"), e.price, 0.0f, 1e9f))
                          return false;
                      // Float allows 0, so a free piece of furniture has to be refused separately.
                      if (e.price <= 0.0f) return r.Fail(Sub(path, "price"), "must be above 0");
                      return true;
                  });
}

// --- furniture_templates.json -------------------------------------------------------

bool PositiveFloat(Reader& r, const Json& v, const std::string& path, float& out, float hi) {
    // Float's limits include both ends, so 0 passes the first test and needs the second. The upper
    // limit itself stays allowed: with hi at 0.5, a value of 0.5 is accepted.
    if (!r.Float(v, path, out, 0.0f, hi)) return false;
    if (out <= 0.0f) return r.Fail(path, "must be above 0");
    return true;
}

// An outer size in metres: above 0 and at most kMaxSize on every axis.
bool ReadSize(Reader& r, const Json& v, const std::string& path, engine::Vector3& out) {
    constexpr float kMaxSize = 20.0f;
    if (!r.Vec3(v, path, out)) return false;
    // Vec3 sets no limits on its numbers, so each axis is tested here. A size of exactly 20
    // passes.
    for (float axis : {out.x, out.y, out.z})
        if (!(axis > 0.0f) || axis > kMaxSize)
            return r.Fail(path, fmt::format("must lie above 0 and at most {} m on every axis", kMaxSize));
    return true;
}

// The board frame every shelf is built in.
struct ShelfFrame {
    // One pair of values from the file serves all shelves: ReadShelfDesign copies it into each
    // shelf's own design. Both are in metres, like the sizes.
    float boardThickness = 0.0f;
    float plinthHeight = 0.0f;
};

// The path is fixed because this object appears once, at the top of the document. A plinth may be
// 0 high, but the boards need some thickness.
bool ReadShelfFrame(Reader& r, const Json& v, ShelfFrame& f) {
    const std::string path = "shelfFrame";
    return r.Object(v, path, {"boardThickness", "plinthHeight"}) &&
           PositiveFloat(r, v["boardThickness"], Sub(path, "boardThickness"), f.boardThickness, 0.5f) &&
           r.Float(v["plinthHeight"], Sub(path, "plinthHeight"), f.plinthHeight, 0.0f, 2.0f);
}

// Expects the caller to have set d.kind and read d.size: the kind decides which fields exist, and
// the size is measured against the frame at the end.
bool ReadShelfDesign(Reader& r, const Json& v, const std::string& path, const ShelfFrame& frame, FurnitureDesign& d) {
    ShelfDesign& s = d.shelf;
    s.boardThickness = frame.boardThickness;
    s.plinthHeight = frame.plinthHeight;
    if (!r.Int(v["levels"], Sub(path, "levels"), s.levels, 1, 20) ||
        !r.Int(v["compartmentsPerLevel"], Sub(path, "compartmentsPerLevel"), s.compartmentsPerLevel, 1, 20))
        return false;
    // Only item shelves have this field. DesignFields leaves it out for warehouse shelves, so
    // reading it for them would touch a key that is not there; they get a plain false instead.
    if (d.kind == FurnitureKind::ItemShelf && !r.Bool(v["priceTags"], Sub(path, "priceTags"), s.priceTags))
        return false;
    if (d.kind == FurnitureKind::WarehouseShelf) s.priceTags = false;
    const std::string grid = Sub(path, "compartment");
    const Json& c = v["compartment"];
    // The key check made by ReadFurnitureDesign covers only the outer object, so this nested one
    // needs its own before its fields are read.
    if (!r.Object(c, grid, {"columns", "rows", "layers", "slots", "standDistance"}) ||
        !r.Int(c["columns"], Sub(grid, "columns"), s.columns, 1, 64) ||
        !r.Int(c["rows"], Sub(grid, "rows"), s.rows, 1, 64) ||
        !r.Int(c["layers"], Sub(grid, "layers"), s.layers, 1, 64) ||
        !r.Int(c["slots"], Sub(grid, "slots"), s.slots, 1, 4096) ||
        !r.Float(c["standDistance"], Sub(grid, "standDistance"), s.standDistance, 0.0f, 5.0f))
        return false;
    // The frame's boards must leave room for every compartment.
    const float board = frame.boardThickness;
    // The width must leave something between two boards and the depth something beyond one. With
    // boards 0.03 m thick, a shelf 0.05 m wide is refused.
    if (d.size.x <= 2.0f * board || d.size.z <= board)
        return r.Fail(Sub(path, "size"),
                      fmt::format("leaves no room inside the shelf frame (boards {} m thick)", board));
    // The height left after the plinth and one board is shared equally by the levels, and each
    // share must be more than a board. With a plinth of 0.1 and boards of 0.03, a 2 m shelf with 5
    // levels gets 1.87 / 5 = 0.374 m each and passes. A 0.5 m shelf with 20 levels gets 0.37 / 20
    // = 0.0185 m and is refused.
    const float levelHeight = (d.size.y - frame.plinthHeight - board) / static_cast<float>(s.levels);
    if (levelHeight <= board)
        return r.Fail(Sub(path, "levels"),
                      fmt::format("is {}; a shelf {} m high has no room for so many levels", s.levels, d.size.y));
    return true;
}

// Called once the outer keys are known to be present, so taking viewPoint by reference is valid
// whatever it holds. Whether it is an object is tested in the chain, ahead of the reads of its
// height, distance and pitch.
bool ReadWorkbenchDesign(Reader& r, const Json& v, const std::string& path, WorkbenchDesign& w) {
    const std::string view = Sub(path, "viewPoint");
    const Json& p = v["viewPoint"];
    return r.Int(v["boxSlots"], Sub(path, "boxSlots"), w.boxSlots, 1, 16) &&
           PositiveFloat(r, v["boxSlotSpacing"], Sub(path, "boxSlotSpacing"), w.boxSlotSpacing, 2.0f) &&
           r.Int(v["cardHolders"], Sub(path, "cardHolders"), w.cardHolders, 1, 64) &&
           PositiveFloat(r, v["cardHolderSpacing"], Sub(path, "cardHolderSpacing"), w.cardHolderSpacing, 1.0f) &&
           r.Float(v["standDistance"], Sub(path, "standDistance"), w.standDistance, 0.0f, 5.0f) &&
           r.Object(p, view, {"height", "distance", "pitch"}) &&
           PositiveFloat(r, p["height"], Sub(view, "height"), w.viewHeight, 5.0f) &&
           r.Float(p["distance"], Sub(view, "distance"), w.viewDistance, -5.0f, 5.0f) &&
           r.Float(p["pitch"], Sub(view, "pitch"), w.viewPitch, -90.0f, 90.0f);
}

// The potency and the panel height may be 0, while the range and the cooldown must be above it.
// dispenseMethod takes just the values 0 and 1.
bool ReadAutoCleanserDesign(Reader& r, const Json& v, const std::string& path, AutoCleanserDesign& c) {
    return r.Int(v["canSlots"], Sub(path, "canSlots"), c.canSlots, 1, 32) &&
           r.Int(v["potency"], Sub(path, "potency"), c.potency, 0, 1000) &&
           r.Int(v["dispenseMethod"], Sub(path, "dispenseMethod"), c.dispenseMethod, 0, 1) &&
           PositiveFloat(r, v["range"], Sub(path, "range"), c.range, 100.0f) &&
           PositiveFloat(r, v["cooldown"], Sub(path, "cooldown"), c.cooldown, 3600.0f) &&
           r.Float(v["panelHeight"], Sub(path, "panelHeight"), c.panelHeight, 0.0f, 10.0f);
}

// The fields of a template entry, by the kind of its object type.
std::vector<std::string_view> DesignFields(FurnitureKind kind) {
    // These lists must match what ReadFurnitureDesign and its helpers read. A field read there but
    // not listed here would be looked up without a check that it exists; one listed here but not
    // read would be demanded from the file and then ignored. The views point at string literals,
    // so they stay valid after the return.
    switch (kind) {
        case FurnitureKind::ItemShelf: return {"size", "levels", "compartmentsPerLevel", "priceTags", "compartment"};
        case FurnitureKind::WarehouseShelf: return {"size", "levels", "compartmentsPerLevel", "compartment"};
        case FurnitureKind::CardShelf: return {"size", "cardSlots", "slotsPerRow", "noPriceTags"};
        case FurnitureKind::ItemBox: return {"size", "mass"};
        case FurnitureKind::PlayTable: return {"size", "seatDistance"};
        case FurnitureKind::Workbench:
            return {"size",          "boxSlots", "boxSlotSpacing", "cardHolders", "cardHolderSpacing",
                    "standDistance", "viewPoint"};
        case FurnitureKind::AutoCleanser:
            return {"size", "canSlots", "potency", "dispenseMethod", "range", "cooldown", "panelHeight"};
        case FurnitureKind::CashCounter: return {"size", "queueMarkers", "standDistance", "queueDistance"};
        default: return {"size"};
    }
}

bool ReadFurnitureDesign(Reader& r, const Json& v, const std::string& path, const ShelfFrame& frame,
                         FurnitureDesign& d) {
    // The caller must have set d.kind, since it picks the fields. The foreign-key test that
    // follows repeats part of what Object does, in order to name the kind in its message. A value
    // that is not an object skips it and is reported by Object.
    const std::vector<std::string_view> fields = DesignFields(d.kind);
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it)
            if (std::find(fields.begin(), fields.end(), it.key()) == fields.end())
                return r.Fail(Sub(path, it.key()),
                              fmt::format("is not a field of {} templates", FurnitureKindName(d.kind)));
    if (!r.Object(v, path, fields) || !ReadSize(r, v["size"], Sub(path, "size"), d.size)) return false;
    // The size is already read for all kinds. A kind without a case here has no further values,
    // which agrees with the default of DesignFields.
    switch (d.kind) {
        case FurnitureKind::ItemShelf:
        case FurnitureKind::WarehouseShelf: return ReadShelfDesign(r, v, path, frame, d);
        case FurnitureKind::CardShelf:
            return r.Int(v["cardSlots"], Sub(path, "cardSlots"), d.cardShelf.cardSlots, 1, 256) &&
                   r.Int(v["slotsPerRow"], Sub(path, "slotsPerRow"), d.cardShelf.slotsPerRow, 1, 64) &&
                   r.Bool(v["noPriceTags"], Sub(path, "noPriceTags"), d.cardShelf.noPriceTags);
        case FurnitureKind::ItemBox: return PositiveFloat(r, v["mass"], Sub(path, "mass"), d.itemBox.mass, 1000.0f);
        case FurnitureKind::PlayTable:
            return r.Float(v["seatDistance"], Sub(path, "seatDistance"), d.playTable.seatDistance, 0.0f, 5.0f);
        case FurnitureKind::Workbench: return ReadWorkbenchDesign(r, v, path, d.workbench);
        case FurnitureKind::AutoCleanser: return ReadAutoCleanserDesign(r, v, path, d.cleanser);
        case FurnitureKind::CashCounter:
            return r.Int(v["queueMarkers"], Sub(path, "queueMarkers"), d.cashCounter.queueMarkers, 1, 32) &&
                   PositiveFloat(r, v["standDistance"], Sub(path, "standDistance"), d.cashCounter.standDistance,
                                 3.0f) &&
                   PositiveFloat(r, v["queueDistance"], Sub(path, "queueDistance"), d.cashCounter.queueDistance, 3.0f);
        default: return true;
    }
}

// "templates" holds one entry per object type, keyed by the type's name.
bool ReadFurnitureTemplates(Reader& r, const Json& doc, FurnitureDataAsset& a) {
    if (!r.Object(doc, "", {"shelfFrame", "templates"})) return false;
    ShelfFrame frame;
    if (!ReadShelfFrame(r, doc["shelfFrame"], frame)) return false;
    const Json& templates = doc["templates"];
    if (!templates.is_object()) return r.Fail("templates", "must be an object with one entry per object type");
    // This loop refuses names that are not object types, and the one below demands each type's
    // entry. Together they make the keys match the type table exactly.
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        const std::optional<ObjectType> type = ObjectTypeFromName(it.key());
        if (!type || *type == ObjectType::None) return r.Fail(Sub("templates", it.key()), "is not an object type");
    }
    // One design per type, placed at the type's value, which is how GetFurnitureDesign finds it
    // without a search.
    a.designs.assign(kObjectTypeNames.size(), FurnitureDesign{});
    for (size_t i = 0; i < kObjectTypeNames.size(); ++i) {
        const std::string path = Sub("templates", kObjectTypeNames[i]);
        auto it = templates.find(kObjectTypeNames[i]);
        if (it == templates.end()) return r.Fail(path, "is missing (every object type needs its template values)");
        FurnitureDesign& d = a.designs[i];
        d.objectType = ObjectType(i);
        // Must be set before the design is read, as the allowed fields and the branch taken both
        // depend on it.
        d.kind = FurnitureKindOf(d.objectType);
        if (!ReadFurnitureDesign(r, *it, path, frame, d)) return false;
    }
    return true;
}

// --- monsters.json -------------------------------------------------------------------

struct IdRange {
    // Both ends belong to the range.
    int lo, hi;
};

bool ReadMonster(Reader& r, const Json& v, const std::string& path, IdRange range, MonsterData& m) {
    if (!r.Object(
            v, path,
            {"monsterId", "nameKey", "artistName", "effectKey", "effectValues", "element", "rarity", "linkedMonsterA",
             "linkedMonsterB", "roles", "stats", "skills", "fixedArt", "ghostArt", "ghostBlackArt"}))
        return false;
    if (!r.Enum(v["monsterId"], Sub(path, "monsterId"), &MonsterTypeFromName, "MonsterType", m.monsterId)) return false;
    const int id = static_cast<int>(m.monsterId);
    // Each monster list has its own block of ids. The blocks given by ReadMonsters do not overlap,
    // so no monster can have a record in two lists.
    if (id < range.lo || id > range.hi)
        return r.Fail(Sub(path, "monsterId"), fmt::format("'{}' ({}) lies outside this list's ids {} .. {}",
                                                          MonsterTypeName(m.monsterId), id, range.lo, range.hi));
    if (!r.String(v["nameKey"], Sub(path, "nameKey"), m.nameKey, false) ||
        !r.String(v["artistName"], Sub(path, "artistName"), m.artistName) ||
        !r.String(v["effectKey"], Sub(path, "effectKey"), m.effectKey))
        return false;
    const Json& values = v["effectValues"];
    if (!values.is_array() || values.size() != 3)
        return r.Fail(Sub(path, "effectValues"), "must be a list of three numbers");
    for (size_t i = 0; i < 3; ++i)
        if (!r.Float(values[i], Idx(Sub(path, "effectValues"), i), m.effectValues[i])) return false;
    if (!r.Enum(v["element"], Sub(path, "element"), &CardElementFromName, "CardElement", m.element) ||
        !r.Enum(v["rarity"], Sub(path, "rarity"), &MonsterRarityFromName, "MonsterRarity", m.rarity))
        return false;
    // Tested after parsing because both enums have a None value. The two linked monsters below get
    // no such test.
    if (m.element == CardElement::None) return r.Fail(Sub(path, "element"), "must name an element, not None");
    if (m.rarity == MonsterRarity::None) return r.Fail(Sub(path, "rarity"), "must name a rarity, not None");
    if (!r.Enum(v["linkedMonsterA"], Sub(path, "linkedMonsterA"), &MonsterTypeFromName, "MonsterType",
                m.linkedMonsterA) ||
        !r.Enum(v["linkedMonsterB"], Sub(path, "linkedMonsterB"), &MonsterTypeFromName, "MonsterType",
                m.linkedMonsterB) ||
        !r.EnumList(v["roles"], Sub(path, "roles"), &MonsterRoleFromName, "MonsterRole", m.roles))
        return false;
    const Json& stats = v["stats"];
    if (!stats.is_array()) return r.Fail(Sub(path, "stats"), "must be a list of whole numbers");
    // The required number comes from the record's own stats container, so adding a stat there
    // makes each monster in the file need one more value.
    if (!r.ListSize(Sub(path, "stats"), stats.size(), m.stats.size(), "stat")) return false;
    for (size_t i = 0; i < m.stats.size(); ++i) {
        int value = 0;
        if (!r.Int(stats[i], Idx(Sub(path, "stats"), i), value)) return false;
        m.stats[i] = value;
    }
    // Read as plain ints first, so the range is checked before anything is cast and no
    // MonsterSkill is made from a number outside kMonsterSkillMin .. kMonsterSkillMax.
    std::vector<int> skills;
    if (!r.List(v["skills"], Sub(path, "skills"), skills, [&r](const Json& e, const std::string& p, int& s) {
            return r.Int(e, p, s, kMonsterSkillMin, kMonsterSkillMax);
        }))
        return false;
    m.skills.clear();
    for (int s : skills) m.skills.push_back(MonsterSkill(s));
    // All three art names may be empty here. ReadIdList asks for the two ghost ones later, and
    // only for monsters in the Ghost list.
    return r.String(v["fixedArt"], Sub(path, "fixedArt"), m.fixedArt) &&
           r.String(v["ghostArt"], Sub(path, "ghostArt"), m.ghostArt) &&
           r.String(v["ghostBlackArt"], Sub(path, "ghostBlackArt"), m.ghostBlackArt);
}

bool ReadMonsterList(Reader& r, const Json& doc, const char* key, IdRange range, std::vector<MonsterData>& out) {
    // Guards one list only; between lists the separate id ranges do the same job.
    std::set<MonsterType> seen;
    return r.List(doc[key], key, out, [&](const Json& v, const std::string& path, MonsterData& m) {
        if (!ReadMonster(r, v, path, range, m)) return false;
        if (!seen.insert(m.monsterId).second)
            return r.Fail(Sub(path, "monsterId"),
                          fmt::format("'{}' has a record earlier in this list", MonsterTypeName(m.monsterId)));
        return true;
    });
}

// Reads the list of monsters that one expansion can show. It runs after the monster records are in
// a, because each id must lead to one of them.
bool ReadIdList(Reader& r, const Json& doc, const char* key, size_t limit, const MonsterDataAsset& a,
                bool needsGhostArt, std::vector<MonsterType>& out) {
    if (!r.EnumList(doc[key], key, &MonsterTypeFromName, "MonsterType", out)) return false;
    if (out.size() > limit)
        return r.Fail(key, fmt::format("holds {} monsters; the card lists hold at most {}", out.size(), limit));
    std::set<MonsterType> seen;
    // Unlike the limit above, which is reported against the whole list, these checks name the
    // single entry at fault.
    for (size_t i = 0; i < out.size(); ++i) {
        const std::string path = Idx(key, i);
        const std::string_view name = MonsterTypeName(out[i]);
        if (out[i] == MonsterType::None) return r.Fail(path, "must name a monster, not None");
        if (!seen.insert(out[i]).second) return r.Fail(path, fmt::format("'{}' is listed twice", name));
        const MonsterData* m = a.FindMonster(out[i]);
        // The id is compared as well, so a record found for some other id does not count as this
        // monster's own.
        if (!m || m->monsterId != out[i]) return r.Fail(path, fmt::format("'{}' has no monster record", name));
        // Both pictures are needed; having one of them is not enough.
        if (needsGhostArt && (m->ghostArt.empty() || m->ghostBlackArt.empty()))
            return r.Fail(path, fmt::format("'{}' has no Ghost art (ghostArt and ghostBlackArt)", name));
    }
    return true;
}

// Every expansion that a pack (or the Ghost bonus) opens must fill a pack:
// any monster will do while a pack draws from rarity pools or may repeat a
// monster, otherwise seven are needed.
bool PacksCanBeFilled(Reader& r, const MonsterDataAsset& a) {
    // Goes through the pack types rather than the expansions, so an expansion that no pack opens
    // may keep a short or empty list.
    for (int t = 0; t < static_cast<int>(CollectionPackType::MAX); ++t) {
        const CardExpansion e = GameDataCatalog::GetPackExpansion(CollectionPackType(t));
        if (e == CardExpansion::None) continue;
        // ReadMonsters has already checked that there is one layout per expansion, in enum order,
        // so the expansion can serve as the index.
        const CardFaceLayout& layout = a.cardFaceLayouts[static_cast<size_t>(e)];
        const size_t monsters = a.GetMonsterIdList(e).size();
        // The condition covers both flags: if either is set, one monster is enough. With both off,
        // a list of 5 monsters fails because a pack of 7 different cards cannot be drawn from it,
        // and a list of 7 just passes.
        const size_t needed = layout.rollByRarity || layout.allowDuplicates ? 1 : PackCardRoll::kCardsPerPack;
        if (monsters < needed)
            return r.Fail(Idx("cardFaceLayouts", static_cast<size_t>(e)),
                          fmt::format("cannot fill a pack of {} '{}' cards: its list holds {} monster(s), {} needed",
                                      PackCardRoll::kCardsPerPack, CardExpansionName(e), monsters, needed));
    }
    return true;
}

bool ReadMonsters(Reader& r, const Json& doc, MonsterDataAsset& a) {
    // All keys are checked once here, which is what allows the helpers below to look up doc[key]
    // without testing for it.
    if (!r.Object(doc, "",
                  {"baseMonsterIds", "ghostMonsterIds", "cogstrideMonsterIds", "mythwanderMonsterIds",
                   "pawtradeMonsterIds", "mainMonsters", "cogstrideMonsters", "mythwanderMonsters", "pawtradeMonsters",
                   "iconMonsters", "rarityColors", "raritySprites", "elementSprites", "elementSpritesSecondary",
                   "expansionSprites", "expansionSpritesSecondary", "cardFaceLayouts"}))
        return false;
    // The records are read before the id lists that refer to them. Icon monsters are the ones with
    // negative ids and have no lower limit.
    if (!ReadMonsterList(r, doc, "mainMonsters", {1, 180}, a.mainMonsters) ||
        !ReadMonsterList(r, doc, "cogstrideMonsters", {182, 1112}, a.cogstrideMonsters) ||
        !ReadMonsterList(r, doc, "mythwanderMonsters", {1114, 2049}, a.mythwanderMonsters) ||
        !ReadMonsterList(r, doc, "pawtradeMonsters", {2051, 3039}, a.pawtradeMonsters) ||
        !ReadMonsterList(r, doc, "iconMonsters", {std::numeric_limits<int>::min(), -1}, a.iconMonsters))
        return false;
    const size_t normal = MonsterDataAsset::kMaxMonstersPerList;
    // Only the Ghost list asks for ghost art, and it has a size limit of its own.
    if (!ReadIdList(r, doc, "baseMonsterIds", normal, a, false, a.baseMonsterIds) ||
        !ReadIdList(r, doc, "ghostMonsterIds", MonsterDataAsset::kMaxGhostMonsters, a, true, a.ghostMonsterIds) ||
        !ReadIdList(r, doc, "cogstrideMonsterIds", normal, a, false, a.cogstrideMonsterIds) ||
        !ReadIdList(r, doc, "mythwanderMonsterIds", normal, a, false, a.mythwanderMonsterIds) ||
        !ReadIdList(r, doc, "pawtradeMonsterIds", normal, a, false, a.pawtradeMonsterIds))
        return false;

    // Rarities and elements are counted as the last enumerator plus one, so a value added after
    // SuperLegend or SnackquestJP has to be entered here too. Expansions use MAX and follow the
    // enum by themselves.
    constexpr size_t kRarities = size_t(MonsterRarity::SuperLegend) + 1;
    constexpr size_t kElements = size_t(CardElement::SnackquestJP) + 1;
    constexpr size_t kExpansions = size_t(CardExpansion::MAX);
    const Json& colours = doc["rarityColors"];
    if (!colours.is_array()) return r.Fail("rarityColors", "must be a list of colours");
    if (!r.ListSize("rarityColors", colours.size(), kRarities, "rarity")) return false;
    a.rarityColors.clear();
    for (size_t i = 0; i < colours.size(); ++i) {
        const Json& c = colours[i];
        const std::string path = Idx("rarityColors", i);
        if (!c.is_array() || c.size() != 4) return r.Fail(path, "must be a list of four numbers (r, g, b, a)");
        float ch[4];
        // Each channel must lie in 0 .. 1, so colours written on a 0 to 255 scale are refused at
        // their first value above 1.
        for (size_t k = 0; k < 4; ++k)
            if (!r.Float(c[k], Idx(path, k), ch[k], 0.0f, 1.0f)) return false;
        a.rarityColors.emplace_back(ch[0], ch[1], ch[2], ch[3]);
    }
    // Pairs each sprite key with its destination and required length, so one loop handles all of
    // them. The pointers lead into a and are used only during that loop.
    struct Sprites {
        const char* key;
        std::vector<std::string>* out;
        size_t size;
        const char* per;
    };
    for (const Sprites& s :
         {Sprites{"raritySprites", &a.raritySprites, kRarities, "rarity"},
          Sprites{"elementSprites", &a.elementSprites, kElements, "element"},
          Sprites{"elementSpritesSecondary", &a.elementSpritesSecondary, kElements, "element"},
          Sprites{"expansionSprites", &a.expansionSprites, kExpansions, "expansion"},
          Sprites{"expansionSpritesSecondary", &a.expansionSpritesSecondary, kExpansions, "expansion"}}) {
        // The list is read first and counted afterwards, so a bad entry is reported ahead of a
        // wrong length.
        if (!r.StringList(doc[s.key], s.key, *s.out) || !r.ListSize(s.key, s.out->size(), s.size, s.per)) return false;
    }

    const Json& layouts = doc["cardFaceLayouts"];
    if (!layouts.is_array()) return r.Fail("cardFaceLayouts", "must be a list of layouts");
    if (!r.ListSize("cardFaceLayouts", layouts.size(), kExpansions, "expansion")) return false;
    a.cardFaceLayouts.assign(layouts.size(), CardFaceLayout{});
    for (size_t i = 0; i < layouts.size(); ++i) {
        const Json& v = layouts[i];
        const std::string path = Idx("cardFaceLayouts", i);
        CardFaceLayout& l = a.cardFaceLayouts[i];
        if (!r.Object(v, path, {"expansion", "rollByRarity", "allowDuplicates"}) ||
            !r.Enum(v["expansion"], Sub(path, "expansion"), &CardExpansionFromName, "CardExpansion", l.expansion) ||
            !r.Bool(v["rollByRarity"], Sub(path, "rollByRarity"), l.rollByRarity) ||
            !r.Bool(v["allowDuplicates"], Sub(path, "allowDuplicates"), l.allowDuplicates))
            return false;
        // Keeps the layouts indexable by expansion, as GetCardFaceLayout and PacksCanBeFilled
        // need. An expansion of -1 would be refused as well, since the cast makes it larger than
        // any position.
        if (static_cast<size_t>(l.expansion) != i)
            return r.Fail(Sub(path, "expansion"),
                          fmt::format("is '{}' but entry {} is the layout of '{}'", CardExpansionName(l.expansion), i,
                                      CardExpansionName(CardExpansion(i))));
    }
    // Comes last because it needs both the id lists and the layouts.
    return PacksCanBeFilled(r, a);
}

// --- tutorial.json --------------------------------------------------------------------

// The tasks in order. Each names a known condition and a target above 0; the
// shop cannot be opened before the step after kLastTutorialStepBeforeOpening,
// so an OpenShop task before it would hold the tutorial for good.
bool ReadTutorial(Reader& r, const Json& doc, std::vector<TutorialGrp>& tasks) {
    // The "comment" key has to be there although its value is never looked at; dropping it from
    // the file makes the load fail.
    if (!r.Object(doc, "", {"comment", "tasks"})) return false;
    if (!r.List(doc["tasks"], "tasks", tasks, [&](const Json& v, const std::string& path, TutorialGrp& t) {
            if (!r.Object(v, path, {"id", "condition", "target", "showValue", "wholeNumbers"}) ||
                !r.String(v["id"], Sub(path, "id"), t.ID, false) ||
                !r.Enum(v["condition"], Sub(path, "condition"), &TutorialTaskConditionFromName, "TutorialTaskCondition",
                        t.Data.condition) ||
                !r.Float(v["target"], Sub(path, "target"), t.MaxVal) ||
                !r.Bool(v["showValue"], Sub(path, "showValue"), t.IsDisplayVal) ||
                !r.Bool(v["wholeNumbers"], Sub(path, "wholeNumbers"), t.IsIntVal))
                return false;
            if (!IsKnownTutorialTaskCondition(t.Data.condition))
                return r.Fail(Sub(path, "condition"), "must name a task condition other than 'None'");
            // The target is read without limits, so 0 and negative values are turned away here.
            if (!(t.MaxVal > 0.0f)) return r.Fail(Sub(path, "target"), "must be above 0");
            return true;
        }))
        return false;
    if (tasks.empty()) return r.Fail("tasks", "must hold at least one task");
    // Position i is step i + 1. If the constant were 3, OpenShop would be refused at positions 0
    // to 2 and first allowed at position 3, which is step 4. The other bound covers a tutorial
    // with fewer tasks than that.
    for (size_t i = 0; i < tasks.size() && i < size_t(ShopOpenSign::kLastTutorialStepBeforeOpening); ++i)
        if (tasks[i].Data.condition == TutorialTaskCondition::OpenShop)
            return r.Fail(Sub(Idx("tasks", i), "condition"),
                          fmt::format("'OpenShop' cannot come before step {}: the sign stays shut until then",
                                      ShopOpenSign::kLastTutorialStepBeforeOpening + 1));
    return true;
}

// --- the whole folder ------------------------------------------------------------------

// --- cash drawer ----------------------------------------------------------------------

constexpr std::array<std::string_view, 8> kCurrencyNames = {"USD", "Euro", "Yen", "GBP", "CNY", "CAD", "AUD", "MYR"};

// The position in kCurrencyNames is the CurrencyType value. There is no "None" here, so a found
// currency lies in 0 .. 7, and ReadCashDrawer relies on that when it uses the value as an array
// index.
std::optional<CurrencyType> CurrencyFromName(std::string_view name) {
    for (size_t i = 0; i < kCurrencyNames.size(); ++i)
        if (kCurrencyNames[i] == name) return static_cast<CurrencyType>(i);
    return std::nullopt;
}

// The name may be empty, but the material needs text and the face value must be above 0.
bool ReadDenomination(Reader& r, const Json& v, const std::string& path, MoneyDenomination& d) {
    if (!r.Object(v, path, {"name", "currency", "isCoin", "faceValue", "material"})) return false;
    if (!r.String(v["name"], Sub(path, "name"), d.name) ||
        !r.Enum(v["currency"], Sub(path, "currency"), &CurrencyFromName, "currency", d.currency) ||
        !r.Bool(v["isCoin"], Sub(path, "isCoin"), d.isCoin) ||
        !r.Float(v["faceValue"], Sub(path, "faceValue"), d.faceValue) ||
        !r.String(v["material"], Sub(path, "material"), d.material, false))
        return false;
    if (!(d.faceValue > 0.0f)) return r.Fail(Sub(path, "faceValue"), "must be above 0");
    return true;
}

// Ten slots, each with one record of every currency; a slot has variants
// exactly when it is a coin in one currency and a note in another; the values
// of every currency fall along the order in which change is handed out.
bool ReadCashDrawer(Reader& r, const Json& doc, CashDrawerDataAsset& out) {
    if (!r.Object(doc, "", {"slots"})) return false;
    const Json& slots = doc["slots"];
    if (!slots.is_array()) return r.Fail("slots", "must be a list of drawer slots");
    if (!r.ListSize("slots", slots.size(), CashDrawerDataAsset::kSlotCount, "drawer slot")) return false;
    out.slots.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string path = Idx("slots", i);
        CashDrawerSlotData slot;
        if (!r.Object(slots[i], path, {"slotIndex", "hasVariants", "denominations"}) ||
            !r.Int(slots[i]["slotIndex"], Sub(path, "slotIndex"), slot.slotIndex) ||
            !r.Bool(slots[i]["hasVariants"], Sub(path, "hasVariants"), slot.hasVariants) ||
            !r.List(slots[i]["denominations"], Sub(path, "denominations"), slot.denominations,
                    [&](const Json& e, const std::string& p, MoneyDenomination& d) {
                        return ReadDenomination(r, e, p, d);
                    }))
            return false;
        // The stored index has to equal the position, because GetCashDrawerSlot goes by position
        // alone.
        if (slot.slotIndex != static_cast<int>(i))
            return r.Fail(Sub(path, "slotIndex"), fmt::format("is {} but the entry is slot {}", slot.slotIndex, i));
        const std::string listPath = Sub(path, "denominations");
        // Eight entries without a repeated currency mean that each currency appears exactly once.
        // The change-order check further down depends on it to find a value in each slot.
        if (!r.ListSize(listPath, slot.denominations.size(), 8, "currency")) return false;
        bool seen[8] = {};
        // A slot holding a coin in yen and notes in the other currencies sets both flags, and
        // hasVariants must then be true. With only coins or only notes one flag stays off and it
        // must be false. The file states the value and this loop confirms it, so the two cannot
        // drift apart.
        bool anyCoin = false, anyNote = false;
        for (size_t k = 0; k < slot.denominations.size(); ++k) {
            const MoneyDenomination& d = slot.denominations[k];
            const int c = static_cast<int>(d.currency);
            if (seen[c]) return r.Fail(Sub(Idx(listPath, k), "currency"), "is listed twice in this slot");
            seen[c] = true;
            (d.isCoin ? anyCoin : anyNote) = true;
        }
        if (slot.hasVariants != (anyCoin && anyNote))
            return r.Fail(Sub(path, "hasVariants"),
                          anyCoin && anyNote ? "must be true: the slot is a coin in one currency and a note in another"
                                             : "must be false: the slot is the same kind of piece in every currency");
        // Moved in only after its own checks; slot is not used again in this round.
        out.slots.push_back(std::move(slot));
    }
    // A second pass, since the change order may visit the slots in any sequence and so needs all
    // of them stored.
    for (int c = 0; c < 8; ++c) {
        const auto currency = static_cast<CurrencyType>(c);
        // Starting at the largest float lets the first slot in the order pass. From then on each
        // value must be strictly below the one before it: 20, 10, 5 is fine, while 20, 10, 10
        // fails at the third slot.
        float previous = std::numeric_limits<float>::max();
        int previousSlot = -1;
        for (int s : CashDrawerDataAsset::ChangeOrder(currency)) {
            float value = 0.0f;
            for (const MoneyDenomination& d : out.slots[size_t(s)].denominations)
                if (d.currency == currency) value = d.faceValue;
            if (!(value < previous))
                return r.Fail(Idx("slots", size_t(s)),
                              fmt::format("holds {} in {}, which is not below {} of slot {}: the values must fall "
                                          "along the change order",
                                          value, kCurrencyNames[size_t(c)], previous, previousSlot));
            previous = value;
            previousSlot = s;
        }
    }
    return true;
}

// Holds a complete read until LoadDesignerData moves it on. A new asset needs a member here, a
// step in ReadFolder and a move in LoadDesignerData; without the last one it would be read and
// then dropped.
struct DesignerData {
    StockItemDataAsset stockItemData;
    MonsterDataAsset monsterData;
    FurnitureDataAsset furnitureData;
    TextDataAsset textData;
    CashDrawerDataAsset cashDrawerData;
    std::vector<TutorialGrp> tutorialTasks;
    WorkerDataAsset workerData;
};

// Reads one JSON file with `read`; one error line on failure.
template <class F>
bool ReadFile(const std::string& folder, std::string_view fileName, F&& read) {
    const std::string path = engine::Paths::Join(folder, std::string(fileName));
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("GameDataCatalog: cannot load '{}': {}", path, error);
        return false;
    }
    Json doc;
    // Only the parsing is covered. The readers run outside this block, so they must test a value's
    // type before fetching it, as nlohmann/json throws when the type does not match.
    try {
        doc = Json::parse(*text);
    } catch (const Json::exception& e) {
        engine::Log::Errorf("GameDataCatalog: cannot load '{}': not valid JSON ({})", path, e.what());
        return false;
    }
    // A fresh Reader for each file, so that a problem in one cannot mark another as failed.
    Reader reader;
    // Either sign counts as failure. A read function that records a problem but still returns true
    // does not get its file accepted.
    if (!read(reader, doc) || reader.failed()) {
        engine::Log::Errorf("GameDataCatalog: cannot load '{}': entry '{}' {}", path, reader.entry(), reader.reason());
        return false;
    }
    return true;
}

std::optional<DesignerData> ReadFolder(const std::string& folder) {
    // Everything lands in this local first, so a failure at any file discards what was read before
    // it. The chain stops at the first bad file, so later files are not checked until that one is
    // repaired.
    DesignerData d;
    // The restock file first: its box capacities bound every item's count per box.
    if (!ReadFile(folder, GameDataCatalog::kRestockFile,
                  [&](Reader& r, const Json& doc) { return ReadRestock(r, doc, d.stockItemData); }) ||
        !ReadFile(folder, GameDataCatalog::kItemsFile,
                  [&](Reader& r, const Json& doc) { return ReadItems(r, doc, d.stockItemData); }) ||
        !ReadFile(folder, GameDataCatalog::kEventFormatsFile,
                  [&](Reader& r, const Json& doc) { return ReadEventFormats(r, doc, d.stockItemData); }) ||
        !ReadFile(folder, GameDataCatalog::kFurnitureFile,
                  [&](Reader& r, const Json& doc) { return ReadFurniture(r, doc, d.furnitureData); }) ||
        !ReadFile(folder, GameDataCatalog::kFurnitureTemplatesFile,
                  [&](Reader& r, const Json& doc) { return ReadFurnitureTemplates(r, doc, d.furnitureData); }) ||
        !ReadFile(folder, GameDataCatalog::kMonstersFile,
                  [&](Reader& r, const Json& doc) { return ReadMonsters(r, doc, d.monsterData); }) ||
        !ReadFile(folder, GameDataCatalog::kCashDrawerFile,
                  [&](Reader& r, const Json& doc) { return ReadCashDrawer(r, doc, d.cashDrawerData); }) ||
        !ReadFile(folder, GameDataCatalog::kTutorialFile,
                  [&](Reader& r, const Json& doc) { return ReadTutorial(r, doc, d.tutorialTasks); }))
        return std::nullopt;
    // The text asset logs its own single error line.
    std::optional<TextDataAsset> text =
        TextDataAsset::LoadFile(engine::Paths::Join(folder, std::string(TextDataAsset::kFileName)));
    if (!text) return std::nullopt;
    d.textData = std::move(*text);
    // So does the worker file.
    std::optional<WorkerDataAsset> workers =
        WorkerDataAsset::LoadFile(engine::Paths::Join(folder, std::string(WorkerDataAsset::kFileName)));
    if (!workers) return std::nullopt;
    d.workerData = std::move(*workers);
    return d;
}

// --- lookups -------------------------------------------------------------------------

const GameDataCatalog* Catalog() { return GameDataCatalog::Instance(); }

// A function-local static, so the returned reference stays valid after the call, as
// GetMonsterIdList needs when there is no catalogue.
const std::vector<MonsterType>& EmptyIdList() {
    static const std::vector<MonsterType> empty;
    return empty;
}

}  // namespace

// The build links "data" beside the executable to the source tree's data;
// an install puts it under share/cardshop.
std::string GameDataCatalog::DefaultFolder() { return engine::Paths::Content("data"); }

// Uses the capacity from the designer data once that is loaded and the built-in constant until
// then, so callers get a usable number at any time.
int GameDataCatalog::SmallBoxCapacity() {
    const GameDataCatalog* catalog = InstanceClone().Get();
    return catalog && IsLoaded() ? catalog->stockItemData.smallBoxCapacity : kSmallBoxCapacity;
}

// The same rule for the big box: the loaded value if there is one, otherwise the constant.
int GameDataCatalog::BigBoxCapacity() {
    const GameDataCatalog* catalog = InstanceClone().Get();
    return catalog && IsLoaded() ? catalog->stockItemData.bigBoxCapacity : kBigBoxCapacity;
}

// Reads and checks the whole folder before touching the catalogue. If that fails during a reload,
// the earlier data stays and IsLoaded keeps its answer. A successful reload replaces the lists, so
// pointers and references handed out earlier by the getters must not be used afterwards.
bool GameDataCatalog::LoadDesignerData(const std::string& folder) {
    std::optional<DesignerData> data = ReadFolder(folder);
    if (!data) return false;
    GameDataCatalog* catalog = Instance();
    if (!catalog) {
        engine::Log::Error("GameDataCatalog: the designer data was read but the catalogue is gone (quitting)");
        return false;
    }
    catalog->stockItemData = std::move(data->stockItemData);
    catalog->monsterData = std::move(data->monsterData);
    catalog->furnitureData = std::move(data->furnitureData);
    catalog->textData = std::move(data->textData);
    catalog->cashDrawerData = std::move(data->cashDrawerData);
    catalog->tutorialTasks = std::move(data->tutorialTasks);
    catalog->workerData = std::move(data->workerData);
    // Set last, after all the moves, so the flag goes with a complete set of data.
    catalog->loaded_ = true;
    return true;
}

// Runs the same reading and checks as a real load, including the error lines in the log, and then
// drops the result instead of storing it.
bool GameDataCatalog::ValidateDesignerData(const std::string& folder) { return ReadFolder(folder).has_value(); }

// Returns a reference, so it needs something lasting to point at before the data is loaded: a
// static, default-built asset.
const WorkerDataAsset& GameDataCatalog::GetWorkerData() {
    static const WorkerDataAsset none;
    const GameDataCatalog* c = Catalog();
    return c && c->loaded_ ? c->workerData : none;
}

bool GameDataCatalog::IsLoaded() {
    const GameDataCatalog* c = Catalog();
    return c && c->loaded_;
}

// Returns a copy, so the caller may keep it across a reload. None is answered before the lookup
// because it is no list position; for the rest the item type is the index.
PartInfo GameDataCatalog::GetItemData(ItemType itemType) {
    const GameDataCatalog* c = Catalog();
    if (!c || itemType == ItemType::None) return PartInfo{};
    return checked::Get(c->stockItemData.itemDataList, static_cast<int>(itemType), "itemDataList");
}

// meshSets runs in step with itemDataList, so the same item type finds both.
ItemMeshSet GameDataCatalog::GetItemMeshSet(ItemType itemType) {
    const GameDataCatalog* c = Catalog();
    if (!c || itemType == ItemType::None) return ItemMeshSet{};
    return checked::Get(c->stockItemData.meshSets, static_cast<int>(itemType), "meshSets");
}

std::string GameDataCatalog::GetHiddenItemSprite() {
    const GameDataCatalog* c = Catalog();
    return c ? c->textData.hiddenItemSprite : std::string();
}

// The index is the row's position in the restock file, as returned by GetRestockIndexOfItem; it is
// not an item type.
RestockData GameDataCatalog::GetRestockData(int index) {
    const GameDataCatalog* c = Catalog();
    if (!c) return RestockData{};
    return checked::Get(c->stockItemData.restockDataList, index, "restockDataList");
}

// Returns the first matching row in file order. If an item has rows for both box sizes, the one
// written first decides. The answer is -1 when no row sells the item.
int GameDataCatalog::GetRestockIndexOfItem(ItemType itemType) {
    const GameDataCatalog* c = Catalog();
    if (!c) return -1;
    const auto& rows = c->stockItemData.restockDataList;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].itemType == itemType) return static_cast<int>(i);
    return -1;
}

// An item without a restock row counts as level 0. Catalog() is used without a null test because
// an index of 0 or more can only come from an existing catalogue. With several rows for the item,
// the first one sets the level.
int GameDataCatalog::GetRequiredLevelOfItem(ItemType itemType) {
    const int index = GetRestockIndexOfItem(itemType);
    return index < 0 ? 0 : Catalog()->stockItemData.restockDataList[size_t(index)].requiredLevel;
}

// The level itself is included: a row that needs level 5 is listed at level 5. Rows marked as
// unknown licence are left out whatever their level. An item with two qualifying rows appears
// twice, since repeats are not removed.
std::vector<ItemType> GameDataCatalog::GetItemTypesForLevel(int level) {
    std::vector<ItemType> result;
    const GameDataCatalog* c = Catalog();
    if (!c) return result;
    for (const RestockData& row : c->stockItemData.restockDataList)
        if (!row.isUnknownLicence && row.requiredLevel <= level) result.push_back(row.itemType);
    return result;
}

// Object types without a template, and a missing catalogue, both give an empty string.
std::string GameDataCatalog::GetFurnitureTemplate(ObjectType objType) {
    const GameDataCatalog* c = Catalog();
    if (!c) return {};
    for (const FurnitureTemplateEntry& t : c->furnitureData.templates)
        if (t.objectType == objType) return t.templateName;
    return {};
}

// The index is the position in the furniture catalogue, from 0 up to GetFurnitureEntryCount() - 1,
// not an object type. For a search by type there is GetFurnitureEntryByType.
FurnitureCatalogEntry GameDataCatalog::GetFurnitureEntry(int index) {
    const GameDataCatalog* c = Catalog();
    if (!c) return FurnitureCatalogEntry{};
    return checked::Get(c->furnitureData.catalogueEntries, index, "catalogueEntries");
}

int GameDataCatalog::GetFurnitureEntryCount() {
    const GameDataCatalog* c = Catalog();
    return c ? static_cast<int>(c->furnitureData.catalogueEntries.size()) : 0;
}

// Returns a pointer into the catalogue, valid until the next load replaces the list, or null when
// the type is not for sale. The reader does not forbid two entries for one type; the first one
// wins.
const FurnitureCatalogEntry* GameDataCatalog::GetFurnitureEntryByType(ObjectType objType) {
    const GameDataCatalog* c = Catalog();
    if (!c) return nullptr;
    for (const FurnitureCatalogEntry& e : c->furnitureData.catalogueEntries)
        if (e.objectType == objType) return &e;
    return nullptr;
}

// The type is the index, as ReadFurnitureTemplates fills one design per type. The bounds test
// turns away None, which is negative, and also covers the time before loading, when the list is
// empty. The pointer lasts until the next load.
const FurnitureDesign* GameDataCatalog::GetFurnitureDesign(ObjectType objType) {
    const GameDataCatalog* c = Catalog();
    const int value = static_cast<int>(objType);
    if (!c || value < 0 || value >= static_cast<int>(c->furnitureData.designs.size())) return nullptr;
    return &c->furnitureData.designs[static_cast<size_t>(value)];
}

// ReadEventFormats keeps the rows in enum order, so the format is the index. None gets a default
// record instead of a lookup.
GameEventFormatData GameDataCatalog::GetGameEventFormat(EventFormat gameEventFormat) {
    const GameDataCatalog* c = Catalog();
    if (!c || gameEventFormat == EventFormat::None) return GameEventFormatData{};
    return checked::Get(c->stockItemData.eventFormats, static_cast<int>(gameEventFormat), "eventFormats");
}

// The reference points into the catalogue, or at a shared empty list when there is none, so
// callers can loop over it without a null test.
const std::vector<MonsterType>& GameDataCatalog::GetMonsterIdList(CardExpansion expansionType) {
    const GameDataCatalog* c = Catalog();
    return c ? c->monsterData.GetMonsterIdList(expansionType) : EmptyIdList();
}

// May return null, so callers have to test the result. A found record belongs to the catalogue and
// must not be kept across a reload.
const MonsterData* GameDataCatalog::GetMonsterData(MonsterType monsterType) {
    const GameDataCatalog* c = Catalog();
    return c ? c->monsterData.FindMonster(monsterType) : nullptr;
}

// Searches the icon monsters only; the id of an ordinary card monster gives null.
std::shared_ptr<engine::Sprite> GameDataCatalog::GetMonsterIcon(MonsterType monsterType) {
    const GameDataCatalog* c = Catalog();
    if (!c || monsterType == MonsterType::None) return nullptr;
    for (const MonsterData& m : c->monsterData.iconMonsters)
        if (m.monsterId == monsterType) return m.GetArtSprite(CardExpansion::None);
    return nullptr;
}

// Indexed by expansion, which works because ReadMonsters refuses layouts that are out of order.
CardFaceLayout GameDataCatalog::GetCardFaceLayout(CardExpansion expansionType) {
    const GameDataCatalog* c = Catalog();
    if (!c) return CardFaceLayout{};
    return checked::Get(c->monsterData.cardFaceLayouts, static_cast<int>(expansionType), "cardFaceLayouts");
}

// The first eight pack types are mapped by number: 0 to 3 open Velloran cards and 4 to 7 Destiny
// cards. Reordering them in the enum would change which cards they give. Packs not named below
// yield None, which PacksCanBeFilled skips.
CardExpansion GameDataCatalog::GetPackExpansion(CollectionPackType collectionPackType) {
    const int pack = static_cast<int>(collectionPackType);
    if (pack >= 0 && pack <= 3) return CardExpansion::Velloran;
    if (pack >= 4 && pack <= 7) return CardExpansion::Destiny;
    switch (collectionPackType) {
        case CollectionPackType::GhostPack: return CardExpansion::Ghost;
        case CollectionPackType::CogstridePack: return CardExpansion::Cogstride;
        case CollectionPackType::MythwanderPack: return CardExpansion::Mythwander;
        case CollectionPackType::PawtradePack: return CardExpansion::Pawtrade;
        default: return CardExpansion::None;
    }
}

// The first 16 items are pack and box pairs in the same order as the first eight pack types, so
// halving the value maps both to one pack. EpicCardBox is 5 and gives 5 / 2 = 2, the same as
// EpicCardPack at 4; DestinyBasicCardPack is 8 and gives 4. The lower bound is needed because
// None, -1, would also halve to 0 and pass for a basic pack.
CollectionPackType GameDataCatalog::GetCollectionPackOfItem(ItemType itemType) {
    const int item = static_cast<int>(itemType);
    if (item >= 0 && item <= 15) return static_cast<CollectionPackType>(item / 2);
    switch (itemType) {
        case ItemType::GhostPack: return CollectionPackType::GhostPack;
        case ItemType::CogstridePack: return CollectionPackType::CogstridePack;
        case ItemType::MythwanderPack: return CollectionPackType::MythwanderPack;
        case ItemType::PawtradePack: return CollectionPackType::PawtradePack;
        default: return CollectionPackType::None;
    }
}

// The first text entry for the change type answers. Types without an entry, and calls made without
// a catalogue, fall through to the localized default sentence.
std::string GameDataCatalog::GetPriceChangeText(PriceChangeType priceChangeType, bool isIncrease) {
    if (const GameDataCatalog* c = Catalog()) {
        for (const PriceTrendText& t : c->textData.priceTrendTexts)
            if (t.changeType == priceChangeType) return t.GetText(isIncrease);
    }
    return engine::Localization::Get("No effect on card pack price.");
}

// The stored term is a key for the localization, not the name to show. An expansion whose term is
// blank gives an empty name without asking for a translation.
std::string GameDataCatalog::GetExpansionName(CardExpansion cardExpansion) {
    const GameDataCatalog* c = Catalog();
    if (!c) return {};
    const std::string term =
        checked::Get(c->textData.expansionNameTerms, static_cast<int>(cardExpansion), "expansionNameTerms");
    return term.empty() ? std::string() : engine::Localization::Get(term);
}

// The currency's value is its position in the list, so the entries must follow the order of
// CurrencyType.
std::string GameDataCatalog::GetCurrencyMaterial(CurrencyType currencyType) {
    const GameDataCatalog* c = Catalog();
    if (!c) return {};
    return checked::Get(c->textData.currencyMaterials, static_cast<int>(currencyType), "currencyMaterials");
}

// Returns null for an index outside the drawer, which includes any index before loading, when
// there are no slots. ReadCashDrawer makes the position equal to slotIndex, so no search is
// needed. The pointer is valid until the next load.
const CashDrawerSlotData* GameDataCatalog::GetCashDrawerSlot(int slotIndex) {
    const GameDataCatalog* c = Catalog();
    if (!c || slotIndex < 0 || slotIndex >= static_cast<int>(c->cashDrawerData.slots.size())) return nullptr;
    return &c->cashDrawerData.slots[size_t(slotIndex)];
}
