/*
 * Turns a JSON text into a TextDataAsset and builds made-up names and trend texts from such data.
 * LoadFile reads the text and hands it to LoadFromString, which parses it and lets ReadAsset fill
 * the asset one entry at a time. A Reader passed along checks presence and type and holds the
 * problem that LoadFromString then logs. Loading is all or nothing: a half-filled asset is
 * dropped. Two name tables tie enumeration values to their spelling, for the loader as well as for
 * the public lookup functions.
 */
#include "core/FormatUtility.h"
#include "core/TextDataAsset.h"

#include <array>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "cards/CardData.h"
#include "core/CurrencyType.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

using Json = nlohmann::json;

namespace {

// The position in the table is the enumeration value, so the order must follow PriceChangeType:
// "Foil" stands at index 17, the value of PriceChangeType::Foil. None (-1) has no slot; NameOf and
// ValueOf treat it apart.
constexpr std::array<std::string_view, 22> kPriceChangeNames = {
    "CommonPackCard", "RarePackCard", "EpicPackCard", "LegendPackCard",    "NoneCommonPackCard", "RandomRarityPackCard",
    "FireElement",    "EarthElement", "WaterElement", "WindElement",       "RandomElement",      "FirstEdition",
    "SilverBorder",   "GoldBorder",   "ExBorder",     "FullArtBorder",     "RandomBorder",       "Foil",
    "NonFoil",        "RandomEffect", "Figurine",     "ExpansionVelloran",
};

// Indexed by ReviewType value in the same way: ValueOf's index is cast straight to the
// enumeration, so "CardPrice" reads as value 3. Moving a name changes what existing data files
// mean.
constexpr std::array<std::string_view, 10> kReviewTypeNames = {
    "StoreGeneric",   "ItemVariety",    "ItemPrice",    "CardPrice",     "CardRarity",
    "PlaytablePrice", "SmellyCustomer", "BlockedStore", "OwnerOpenPack", "GiveManyChangePennies",
};

// Looks the value up by index. With the 22 price names, -1 gives "None", 21 gives
// "ExpansionVelloran", and 22 or -2 gives an empty view. The views point at string literals, so
// they stay valid after the call.
template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int value) {
    if (value == -1) return "None";
    return (value >= 0 && value < int(N)) ? names[size_t(value)] : std::string_view();
}

// Searches by exact, case-sensitive spelling. An empty optional means an unknown name, which keeps
// it apart from -1, the valid result for "None".
template <size_t N>
std::optional<int> ValueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    if (name == "None") return -1;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return int(i);
    return std::nullopt;
}

// --- loading -------------------------------------------------------------------

// Reads the asset's fields; the first problem is kept as (entry, reason).
class Reader {
public:
    bool failed() const { return !entry_.empty(); }
    const std::string& entry() const { return entry_; }
    const std::string& reason() const { return reason_; }

    // Returns false on every call, so a check can record its problem and leave with one return
    // statement. A problem already held is not overwritten.
    bool Fail(std::string entry, std::string reason) {
        if (!failed()) {
            entry_ = std::move(entry);
            reason_ = std::move(reason);
        }
        return false;
    }

    // The pointer refers into obj and lives only as long as the parsed document. A JSON null
    // counts as present here and is turned down by the caller's type check instead.
    const Json* Member(const Json& obj, std::string_view key, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            Fail(path, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // Finds surplus keys only; absent ones are found later by Member. The prefix makes the
    // reported entry a full path: "priceTrendTexts[2]." and an unknown key "foo" give
    // "priceTrendTexts[2].foo".
    bool OnlyKnownKeys(const Json& obj, std::initializer_list<std::string_view> keys, const std::string& prefix) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) return Fail(prefix + it.key(), "is not an entry of the text data");
        }
        return true;
    }

    bool String(const Json& obj, std::string_view key, const std::string& path, std::string& out) {
        const Json* v = Member(obj, key, path);
        if (!v) return false;
        // The type test must come before the get: nlohmann's get throws on a mismatch, and
        // LoadFromString catches exceptions from the parse alone.
        if (!v->is_string()) return Fail(path, "must be a string");
        out = v->get<std::string>();
        return true;
    }

    // An empty list is accepted. A wrong item is reported with its index, such as "gameMusic[3]",
    // and leaves the items before it in out.
    bool StringList(const Json& obj, std::string_view key, const std::string& path, std::vector<std::string>& out) {
        const Json* v = Member(obj, key, path);
        if (!v) return false;
        if (!v->is_array()) return Fail(path, "must be a list of strings");
        out.clear();
        out.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            const Json& item = (*v)[i];
            if (!item.is_string()) return Fail(fmt::format("{}[{}]", path, i), "must be a string");
            out.push_back(item.get<std::string>());
        }
        return true;
    }

    // Stores the value behind a name, with "None" accepted as -1. Numbers are refused even when
    // they match a value, and out keeps its old content on failure. The typeName serves only the
    // error text.
    template <class Enum, size_t N>
    bool EnumValue(const Json& obj, std::string_view key, const std::string& path,
                   const std::array<std::string_view, N>& names, std::string_view typeName, Enum& out) {
        const Json* v = Member(obj, key, path);
        if (!v) return false;
        if (!v->is_string()) return Fail(path, fmt::format("must be a {} name", typeName));
        std::optional<int> value = ValueOf(names, v->get_ref<const std::string&>());
        if (!value) return Fail(path, fmt::format("'{}' is not a {}", v->get_ref<const std::string&>(), typeName));
        out = static_cast<Enum>(*value);
        return true;
    }

private:
    std::string entry_;
    std::string reason_;
};

// Stops at the first problem and leaves the asset partly filled, so the caller must not use it
// after false. Unknown keys are checked before the fields are read: a misspelt key is reported
// under its wrong spelling, not as a missing entry.
bool ReadAsset(const Json& doc, Reader& r, TextDataAsset& a) {
    if (!doc.is_object()) return r.Fail("(top level)", "must be an object");
    if (!r.OnlyKnownKeys(doc,
                         {"gameMusic", "nameWordsA", "nameWordsB", "nameWordsC", "expansionNameTerms",
                          "currencyMaterials", "priceTrendTexts", "reviewTopicTexts", "hiddenItemSprite"},
                         ""))
        return false;
    if (!r.StringList(doc, "gameMusic", "gameMusic", a.gameMusic)) return false;
    if (!r.StringList(doc, "nameWordsA", "nameWordsA", a.nameWordsA)) return false;
    if (!r.StringList(doc, "nameWordsB", "nameWordsB", a.nameWordsB)) return false;
    if (!r.StringList(doc, "nameWordsC", "nameWordsC", a.nameWordsC)) return false;
    if (!r.StringList(doc, "expansionNameTerms", "expansionNameTerms", a.expansionNameTerms)) return false;
    // MAX serves as the number of expansions. A longer list passes; only a shorter one would leave
    // an expansion without a term.
    constexpr size_t kExpansions = size_t(CardExpansion::MAX);
    if (a.expansionNameTerms.size() < kExpansions)
        return r.Fail("expansionNameTerms", fmt::format("needs one term per card expansion ({}), has {}", kExpansions,
                                                        a.expansionNameTerms.size()));
    if (!r.StringList(doc, "currencyMaterials", "currencyMaterials", a.currencyMaterials)) return false;
    // The count comes from the value of MYR plus one, so a currency added with a higher value
    // needs this line changed too.
    constexpr size_t kCurrencies = size_t(CurrencyType::MYR) + 1;
    if (a.currencyMaterials.size() < kCurrencies)
        return r.Fail("currencyMaterials", fmt::format("needs one material per currency ({}), has {}", kCurrencies,
                                                       a.currencyMaterials.size()));

    const Json* trends = r.Member(doc, "priceTrendTexts", "priceTrendTexts");
    if (!trends) return false;
    if (!trends->is_array()) return r.Fail("priceTrendTexts", "must be a list of objects");
    a.priceTrendTexts.clear();
    for (size_t i = 0; i < trends->size(); ++i) {
        const Json& item = (*trends)[i];
        const std::string path = fmt::format("priceTrendTexts[{}]", i);
        if (!item.is_object()) return r.Fail(path, "must be an object");
        if (!r.OnlyKnownKeys(item, {"term", "changeType"}, path + ".")) return false;
        // Built as a local and moved in only after both fields are read, so the list holds
        // complete entries only.
        PriceTrendText t;
        if (!r.String(item, "term", path + ".term", t.term)) return false;
        if (!r.EnumValue(item, "changeType", path + ".changeType", kPriceChangeNames, "PriceChangeType", t.changeType))
            return false;
        a.priceTrendTexts.push_back(std::move(t));
    }

    const Json* topics = r.Member(doc, "reviewTopicTexts", "reviewTopicTexts");
    if (!topics) return false;
    if (!topics->is_array()) return r.Fail("reviewTopicTexts", "must be a list of objects");
    a.reviewTopicTexts.clear();
    // Topics keep the order of the file, and two entries with the same reviewType are both kept.
    for (size_t i = 0; i < topics->size(); ++i) {
        const Json& item = (*topics)[i];
        const std::string path = fmt::format("reviewTopicTexts[{}]", i);
        if (!item.is_object()) return r.Fail(path, "must be an object");
        if (!r.OnlyKnownKeys(item, {"reviewType", "badTerms", "neutralTerms", "goodTerms"}, path + ".")) return false;
        ReviewTopicTexts t;
        if (!r.EnumValue(item, "reviewType", path + ".reviewType", kReviewTypeNames, "ReviewType", t.reviewType))
            return false;
        if (!r.StringList(item, "badTerms", path + ".badTerms", t.badTerms)) return false;
        if (!r.StringList(item, "neutralTerms", path + ".neutralTerms", t.neutralTerms)) return false;
        if (!r.StringList(item, "goodTerms", path + ".goodTerms", t.goodTerms)) return false;
        a.reviewTopicTexts.push_back(std::move(t));
    }

    return r.String(doc, "hiddenItemSprite", "hiddenItemSprite", a.hiddenItemSprite);
}

// --- names ---------------------------------------------------------------------------

const std::vector<std::string>& DrawMiddleList(const TextDataAsset& a) {
    // The upper bound of Range is exclusive, so this draws 0 or 1, an even chance for each list.
    // Every call draws anew.
    return engine::Random::Range(0, 2) == 0 ? a.nameWordsB : a.nameWordsC;
}

// An empty list must be left before the draw, as there is no valid index into it. A null list
// stands for an extra word that was not granted.
void AppendWord(std::string& name, const std::vector<std::string>* list) {
    if (!list || list->empty()) return;
    name += (*list)[size_t(engine::Random::Range(0, int(list->size())))];
}

}  // namespace

std::string_view PriceChangeTypeName(PriceChangeType type) { return NameOf(kPriceChangeNames, int(type)); }

// The name "None" yields PriceChangeType::None, while an unknown name yields an empty optional.
std::optional<PriceChangeType> PriceChangeTypeFromName(std::string_view name) {
    std::optional<int> v = ValueOf(kPriceChangeNames, name);
    return v ? std::optional<PriceChangeType>(PriceChangeType(*v)) : std::nullopt;
}

std::string_view ReviewTypeName(ReviewType type) { return NameOf(kReviewTypeNames, int(type)); }

std::optional<ReviewType> ReviewTypeFromName(std::string_view name) {
    std::optional<int> v = ValueOf(kReviewTypeNames, name);
    return v ? std::optional<ReviewType>(ReviewType(*v)) : std::nullopt;
}

std::string PriceTrendText::GetText(bool isIncrease) const {
    std::string text = engine::Localization::Get(term);
    // The direction word is looked up only when the translation has a place for it; other texts
    // come back as translated.
    if (text.find("XXX") != std::string::npos)
        FormatUtility::ReplaceAll(text, "XXX", engine::Localization::Get(isIncrease ? "increase" : "decrease"));
    return text;
}

// The first draws settle the shape of the name, and AppendWord then draws the words. With a = 3, b
// = 20 and c = 50 the name is a word from A, a middle word and two extras, with no number and no
// leading word.
std::string TextDataAsset::MakeRandomName() const {
    const int a = engine::Random::Range(-4, 4);
    const int b = engine::Random::Range(0, 100);
    const int c = engine::Random::Range(0, 100);
    const std::vector<std::string>* middle = &DrawMiddleList(*this);
    // Of the eight values of a, 2 and 3 give the first extra (25 %) and 3 alone gives the second
    // (12.5 %). These pointers choose lists; the words come later.
    const std::vector<std::string>* extra1 = a >= 2 ? &DrawMiddleList(*this) : nullptr;
    const std::vector<std::string>* extra2 = a == 3 ? &DrawMiddleList(*this) : nullptr;
    // The values 0 to 14 make this a 15 % chance. -1 marks "no number", because 0 is a number that
    // may be drawn.
    const int number = b <= 14 ? engine::Random::Range(0, 10000) : -1;

    std::string name;
    if (c <= 14) AppendWord(name, &DrawMiddleList(*this));
    AppendWord(name, &nameWordsA);
    AppendWord(name, middle);
    AppendWord(name, extra1);
    AppendWord(name, extra2);
    if (number >= 0) fmt::format_to(std::back_inserter(name), "{}", number);

    // The chance is drawn only when the name starts with a to z, so an empty name or one led by a
    // digit or a non-ASCII byte costs no draw.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z' && engine::Random::Range(0, 100) < 30)
        name[0] = char(name[0] - 'a' + 'A');
    return name;
}

std::string TextDataAsset::DefaultPath() { return engine::Paths::Content("data") + "/" + std::string(kFileName); }

std::optional<TextDataAsset> TextDataAsset::LoadFile(const std::string& path) {
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("TextDataAsset: cannot load '{}': {}", path, error);
        return std::nullopt;
    }
    return LoadFromString(*text, path);
}

// Bad JSON and bad content each log one error and return nothing, so a caller needs to test only
// the optional.
std::optional<TextDataAsset> TextDataAsset::LoadFromString(std::string_view json, std::string_view sourceName) {
    Json doc;
    // Only the parse can be expected to throw on bad input; ReadAsset reports its findings through
    // the Reader.
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        engine::Log::Errorf("TextDataAsset: cannot load '{}': not valid JSON ({})", sourceName, e.what());
        return std::nullopt;
    }
    TextDataAsset asset;
    Reader reader;
    if (!ReadAsset(doc, reader, asset)) {
        engine::Log::Errorf("TextDataAsset: cannot load '{}': entry '{}' {}", sourceName, reader.entry(),
                            reader.reason());
        return std::nullopt;
    }
    return asset;
}
