#pragma once
// TextDataAsset: the designer asset that gathers the game's text tables: the
// music list, the word lists of made-up names, the term keys of the card
// expansions' names, the money materials per currency, the market-trend
// templates, the review texts per topic and the hidden-item sprite.
//
// Texts are localisation term keys, translated with engine::Localization when
// they are shown. Materials and sprites are asset names for now.
//
// The asset is read from a JSON file (data/text_data.json) holding one object
// with exactly the fields below, in any order; enumeration values are written
// by name ("CommonPackCard", "ItemPrice"). A load that meets a missing file,
// bad JSON, a missing, unknown or mistyped entry, or fewer expansion terms or
// currency materials than there are expansions or currencies logs one error
// naming the file and the entry and returns nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/ReviewType.h"

// Market categories whose prices a market event moves (values fixed).
enum class PriceChangeType : int32_t {
    None = -1,
    CommonPackCard = 0,
    RarePackCard = 1,
    EpicPackCard = 2,
    LegendPackCard = 3,
    NoneCommonPackCard = 4,
    RandomRarityPackCard = 5,
    FireElement = 6,
    EarthElement = 7,
    WaterElement = 8,
    WindElement = 9,
    RandomElement = 10,
    FirstEdition = 11,
    SilverBorder = 12,
    GoldBorder = 13,
    ExBorder = 14,
    FullArtBorder = 15,
    RandomBorder = 16,
    Foil = 17,
    NonFoil = 18,
    RandomEffect = 19,
    Figurine = 20,
    ExpansionVelloran = 21,
};

// Value name of a price change type ("" for a value outside the enumeration)
// and the reverse lookup.
std::string_view PriceChangeTypeName(PriceChangeType type);
std::optional<PriceChangeType> PriceChangeTypeFromName(std::string_view name);
std::string_view ReviewTypeName(ReviewType type);
std::optional<ReviewType> ReviewTypeFromName(std::string_view name);

// A market-trend text: `term`'s translation holds "XXX" where the direction
// goes.
struct PriceTrendText {
    std::string term;
    PriceChangeType changeType = PriceChangeType::None;

    // The translation of term with every "XXX" replaced by the translation of
    // "increase" (isIncrease) or "decrease".
    std::string GetText(bool isIncrease) const;
};

// The review texts of one topic, by level: 0 bad, 1 neutral, 2 good. A term
// may hold "XXX" (the shop's name) and "YYY" (the item's name).
struct ReviewTopicTexts {
    ReviewType reviewType = ReviewType::None;
    std::vector<std::string> badTerms;
    std::vector<std::string> neutralTerms;
    std::vector<std::string> goodTerms;

    // The same lists under the names the review code uses.
    const std::vector<std::string>& badTexts() const { return badTerms; }
    const std::vector<std::string>& neutralTexts() const { return neutralTerms; }
    const std::vector<std::string>& goodTexts() const { return goodTerms; }
};

class TextDataAsset {
public:
    // File name under the content folder.
    static constexpr std::string_view kFileName = "text_data.json";

    // Fields in declaration order.
    std::vector<std::string> gameMusic;           // music names of the music screen ("BGM_...")
    std::vector<std::string> nameWordsA;          // first word of made-up names
    std::vector<std::string> nameWordsB;          // middle words
    std::vector<std::string> nameWordsC;          // middle words
    std::vector<std::string> expansionNameTerms;  // by CardExpansion value
    std::vector<std::string> currencyMaterials;   // by CurrencyType value
    std::vector<PriceTrendText> priceTrendTexts;
    std::vector<ReviewTopicTexts> reviewTopicTexts;
    std::string hiddenItemSprite;  // sprite of a locked or hidden item

    // The review topics under the name the review code uses.
    const std::vector<ReviewTopicTexts>& reviewTopics() const { return reviewTopicTexts; }

    // A made-up person name (reviewers), drawn with engine::Random:
    // a in -4..3, b and c in 0..99; the middle list is B or C (even draw),
    // one extra list when a >= 2, a second when a = 3; a number 0..9999 at
    // the end when b <= 14; a leading word from B or C when c <= 14. The
    // words (leading, A, middle, extras; empty lists give none) and the
    // number are joined without blanks; a lower-case first letter becomes
    // upper case with a chance of 30 %.
    std::string MakeRandomName() const;

    // The asset of the content folder (data/text_data.json of the build).
    static std::string DefaultPath();
    static std::optional<TextDataAsset> LoadFile(const std::string& path);
    // sourceName names the text in the error (a path or a label).
    static std::optional<TextDataAsset> LoadFromString(std::string_view json, std::string_view sourceName);
};
