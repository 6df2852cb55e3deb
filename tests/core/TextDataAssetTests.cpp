// The text data asset: the shipped tables, load errors, made-up names and
// market-trend texts.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/CardData.h"
#include "core/CurrencyType.h"
#include "core/TextDataAsset.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"

using engine::Localization;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// Checks the text asset from two sides: the shipped JSON must be complete and agree with the
// English terms, and altered copies of it must either load as written or fail with a single error.
// Fixtures go through LoadText, which writes them to the test's data directory and loads them from
// there. Name making is checked with scripted draws, which fix each choice, and with seeded draws,
// which a small parser takes apart again. The random source and the loaded terms are global, so a
// test sets up the ones it relies on.
const std::string kEnglishTerms = std::string(CARDSHOP_CONTENT_DIR) + "/localization/en.json";

class TextDataAssetTest : public engine::testing::EngineTest {
protected:
    // Writes a fixture file and loads it.
    std::optional<TextDataAsset> LoadText(const std::string& text) {
        // Each call overwrites the same file. The error tests look for this file name in the log,
        // so the two must stay alike.
        const std::string path = engine::Paths::Join(dataDir(), "text_data.json");
        EXPECT_TRUE(engine::File::WriteAtomic(path, text));
        return TextDataAsset::LoadFile(path);
    }
    // Gives a null value when the file cannot be read, and parse throws on malformed text. Callers
    // get their own copy to alter.
    static Json Shipped() {
        auto bytes = engine::File::ReadAll(TextDataAsset::DefaultPath());
        return bytes ? Json::parse(*bytes) : Json();
    }
};

TEST_F(TextDataAssetTest, ShippedAssetIsCompleteAndEveryTermHasEnglishText) {
    // The terms must be loaded before the lookups below, which would otherwise find no English
    // text.
    ASSERT_TRUE(Localization::LoadFile(kEnglishTerms));
    std::optional<TextDataAsset> asset = TextDataAsset::LoadFile(TextDataAsset::DefaultPath());
    ASSERT_TRUE(asset) << log().Dump();
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0) << log().Dump();

    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    for (const std::string& track : asset->gameMusic) EXPECT_EQ(track.rfind("BGM_", 0), 0u) << track;
    const std::set<std::string> music(asset->gameMusic.begin(), asset->gameMusic.end());
    EXPECT_TRUE(music.count("BGM_ShopDay") && music.count("BGM_ShopNight")) << "the new-game tracks are offered";
    EXPECT_FALSE(asset->nameWordsA.empty());
    EXPECT_FALSE(asset->nameWordsB.empty());
    EXPECT_FALSE(asset->nameWordsC.empty());
    // One material per currency, counted up to MYR. A currency added after MYR makes this bound,
    // too, need a change.
    EXPECT_EQ(asset->currencyMaterials.size(), size_t(CurrencyType::MYR) + 1);
    EXPECT_FALSE(asset->hiddenItemSprite.empty());

    // Fatal on a mismatch, because the loop below uses the same index for both lists. The names
    // stand in enum order, so a new expansion needs its name at its own position.
    ASSERT_EQ(asset->expansionNameTerms.size(), size_t(CardExpansion::MAX));
    const char* expansionNames[] = {"Velloran",   "Destiny",  "Ghost",     "Cogstride",
                                    "Mythwander", "Pawtrade", "Snackquest"};
    for (size_t i = 0; i < asset->expansionNameTerms.size(); ++i)
        EXPECT_EQ(Localization::Get(asset->expansionNameTerms[i]), expansionNames[i]);

    // Walks the enum by number, so the values between the two ends must be consecutive. For each
    // one the first matching entry is taken.
    for (int t = int(PriceChangeType::CommonPackCard); t <= int(PriceChangeType::ExpansionVelloran); ++t) {
        const PriceTrendText* found = nullptr;
        for (const PriceTrendText& p : asset->priceTrendTexts)
            if (int(p.changeType) == t && !found) found = &p;
        ASSERT_NE(found, nullptr) << "no template for " << PriceChangeTypeName(PriceChangeType(t));
        EXPECT_TRUE(Localization::Has(found->term)) << found->term;
        // XXX is where the direction word goes; a template without it would read the same for a
        // rise and a fall.
        EXPECT_NE(Localization::Get(found->term).find("XXX"), std::string::npos) << found->term;
    }
    // These terms are looked up by fixed text and do not stand in the asset, so the loop above
    // cannot cover them. The first two are the words that replace XXX.
    for (const char* term : {"increase", "decrease", "No effect on card pack price."})
        EXPECT_TRUE(Localization::Has(term)) << term;

    for (int t = int(ReviewType::StoreGeneric); t <= int(ReviewType::GiveManyChangePennies); ++t) {
        const ReviewTopicTexts* topic = nullptr;
        for (const ReviewTopicTexts& r : asset->reviewTopics())
            if (int(r.reviewType) == t && !topic) topic = &r;
        // Fatal, since the lists are read through this pointer next.
        ASSERT_NE(topic, nullptr) << "no texts for " << ReviewTypeName(ReviewType(t));
        // Iterates over pointers, so the term lists themselves are not copied into the braced
        // list.
        for (const auto* list : {&topic->badTexts(), &topic->neutralTexts(), &topic->goodTexts()}) {
            EXPECT_FALSE(list->empty()) << ReviewTypeName(ReviewType(t));
            for (const std::string& term : *list) {
                EXPECT_TRUE(Localization::Has(term)) << term;
                // Only the item topics know an item to name.
                if (topic->reviewType != ReviewType::ItemVariety && topic->reviewType != ReviewType::ItemPrice) {
                    // In other topics a YYY would have nothing to replace it and would show up in
                    // the review.
                    EXPECT_EQ(Localization::Get(term).find("YYY"), std::string::npos) << term;
                }
            }
        }
    }
}

TEST_F(TextDataAssetTest, BrokenFilesFailWithOneErrorNamingTheFileAndEntry) {
    // breakIt alters a copy of the shipped JSON; entry is the part of the error message that must
    // name the spot.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* entry;
    };
    // The indexes rely on the shipped lists being long enough: erase(6) removes the last of seven
    // expansion terms and would throw on a shorter list. Nested spots are named by list, index and
    // field, as in priceTrendTexts[1].changeType.
    const Case cases[] = {
        {"missing field", [](Json& j) { j.erase("hiddenItemSprite"); }, "entry 'hiddenItemSprite' is missing"},
        {"unknown field", [](Json& j) { j["nameWordsD"] = Json::array(); }, "entry 'nameWordsD'"},
        {"not a list", [](Json& j) { j["gameMusic"] = "BGM_ShopDay"; }, "entry 'gameMusic' must be a list"},
        {"word not a string", [](Json& j) { j["nameWordsB"][3] = 7; }, "entry 'nameWordsB[3]' must be a string"},
        {"too few expansion terms", [](Json& j) { j["expansionNameTerms"].erase(6); }, "entry 'expansionNameTerms'"},
        {"too few materials", [](Json& j) { j["currencyMaterials"] = Json::array({"Money_USD"}); },
         "entry 'currencyMaterials'"},
        {"unknown change type", [](Json& j) { j["priceTrendTexts"][1]["changeType"] = "Sparkly"; },
         "entry 'priceTrendTexts[1].changeType' 'Sparkly' is not a PriceChangeType"},
        {"trend without term", [](Json& j) { j["priceTrendTexts"][2].erase("term"); },
         "entry 'priceTrendTexts[2].term' is missing"},
        {"topic without good terms", [](Json& j) { j["reviewTopicTexts"][4].erase("goodTerms"); },
         "entry 'reviewTopicTexts[4].goodTerms' is missing"},
        {"review type as number", [](Json& j) { j["reviewTopicTexts"][0]["reviewType"] = 0; },
         "entry 'reviewTopicTexts[0].reviewType' must be a ReviewType name"},
        {"topic not an object", [](Json& j) { j["reviewTopicTexts"][0] = "StoreGeneric"; },
         "entry 'reviewTopicTexts[0]' must be an object"},
        {"top level not an object", [](Json& j) { j = Json::array(); }, "entry '(top level)'"},
    };
    // Starting from the complete asset leaves one defect per case, which is what makes exactly one
    // error the right count.
    const Json shipped = Shipped();
    ASSERT_TRUE(shipped.is_object());
    for (const Case& c : cases) {
        Json broken = shipped;
        c.breakIt(broken);
        // Cleared for each case, so that the counts below see only this load.
        log().Clear();
        EXPECT_FALSE(LoadText(broken.dump())) << c.what;
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << c.what << "\n" << log().Dump();
        // Counted over the whole log: the file is named once, not repeated by a second message.
        EXPECT_EQ(log().Count("text_data.json"), 1) << c.what;
        EXPECT_EQ(log().Count(c.entry), 1) << c.what << "\n" << log().Dump();
    }

    log().Clear();
    // Neither the list nor the object is closed, so parsing fails before any entry is looked at.
    EXPECT_FALSE(LoadText("{\"gameMusic\": [\"BGM_ShopDay\""));
    EXPECT_EQ(log().Count("not valid JSON", LogLevel::Error), 1) << log().Dump();

    log().Clear();
    const std::string missing = engine::Paths::Join(dataDir(), "no_such_text_data.json");
    EXPECT_FALSE(TextDataAsset::LoadFile(missing));
    EXPECT_EQ(log().Count(missing, LogLevel::Error), 1) << log().Dump();
}

TEST_F(TextDataAssetTest, LoadKeepsDeclaredOrderAndValues) {
    // Only three lists are replaced; the rest stays complete, so the load passes the checks on
    // missing fields.
    Json j = Shipped();
    j["gameMusic"] = Json::array({"BGM_B", "BGM_A"});
    j["priceTrendTexts"] =
        Json::array({Json{{"term", "T"}, {"changeType", "Figurine"}}, Json{{"term", "U"}, {"changeType", "None"}}});
    // A braced list turns into a JSON object only if each element is itself a pair starting with a
    // string, so {"g1", "g2"} stays an array here. The empty neutral list shows that the loader
    // accepts one.
    j["reviewTopicTexts"] = Json::array({Json{{"reviewType", "BlockedStore"},
                                              {"badTerms", {"b"}},
                                              {"neutralTerms", Json::array()},
                                              {"goodTerms", {"g1", "g2"}}}});
    std::optional<TextDataAsset> asset = LoadText(j.dump());
    ASSERT_TRUE(asset) << log().Dump();
    // B before A would come back changed if the loader sorted. The inner parentheses keep the
    // macro from splitting the braces at the comma.
    EXPECT_EQ(asset->gameMusic, (std::vector<std::string>{"BGM_B", "BGM_A"}));
    ASSERT_EQ(asset->priceTrendTexts.size(), 2u);
    EXPECT_EQ(asset->priceTrendTexts[0].changeType, PriceChangeType::Figurine);
    EXPECT_EQ(asset->priceTrendTexts[1].changeType, PriceChangeType::None);
    ASSERT_EQ(asset->reviewTopicTexts.size(), 1u);
    EXPECT_EQ(asset->reviewTopicTexts[0].reviewType, ReviewType::BlockedStore);
    EXPECT_TRUE(asset->reviewTopicTexts[0].neutralTerms.empty());
    EXPECT_EQ(asset->reviewTopicTexts[0].goodTerms, (std::vector<std::string>{"g1", "g2"}));
}

// --- made-up names -------------------------------------------------------------

TextDataAsset SmallLists() {
    // The six words differ, so a finished name tells which list and which index each part came
    // from. Each list has one word with a capital and one without.
    TextDataAsset a;
    a.nameWordsA = {"alpha", "Apex"};
    a.nameWordsB = {"Bee", "bat"};
    a.nameWordsC = {"Cee", "cat"};
    return a;
}

struct NameCase {
    const char* what;
    std::vector<int> draws;  // in the order the name is made
    const char* expected;
};

// Traced for {2, 50, 50, 1, 0, 0, 1, 0, 29}: a = 2 asks for one extra list, b and c at 50 for
// neither number nor leading word. The middle is list C, the extra one B, then come alpha, cat and
// Bee. The chance of 29 turns the first letter to upper case, where 30 would not, giving
// AlphacatBee.
TEST_F(TextDataAssetTest, MakeRandomNameFollowsItsDraws) {
    // Draw order: a (-4..3), b, c (0..99), middle list (0 B, 1 C), the extra
    // lists, the number, the leading list and word, then the words of A, the
    // middle and the extras, and the upper-case chance for a lower-case start.
    const NameCase cases[] = {
        {"plain, upper-cased", {0, 50, 50, 0, 0, 0, 29}, "AlphaBee"},
        {"plain, kept lower", {0, 50, 50, 0, 0, 0, 30}, "alphaBee"},
        {"upper start: no chance drawn", {-4, 99, 99, 1, 1, 1}, "Apexcat"},
        {"one extra list", {2, 50, 50, 1, 0, 0, 1, 0, 29}, "AlphacatBee"},
        {"two extra lists, number, leading word", {3, 14, 14, 0, 1, 0, 42, 1, 0, 1, 0, 1, 1}, "CeeApexBeecatbat42"},
        {"number at b = 0", {1, 0, 50, 0, 9999, 1, 0}, "ApexBee9999"},
        {"leading word at c = 14 only", {1, 50, 14, 1, 0, 1, 0, 0, 50}, "batalphaCee"},
    };
    const TextDataAsset asset = SmallLists();
    for (const NameCase& c : cases) {
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        // Taken before the move below hands ownership to the random source; it is valid until
        // another source is set.
        engine::ScriptedRandom* script = scripted.get();
        for (int d : c.draws) script->PushInt(d);
        engine::Random::SetSource(std::move(scripted));
        EXPECT_EQ(asset.MakeRandomName(), c.expected) << c.what;
        EXPECT_EQ(script->PendingInts(), 0u) << c.what << ": every scripted draw is used, no more";
    }
}

TEST_F(TextDataAssetTest, MakeRandomNameWithEmptyListsGivesAnEmptyName) {
    TextDataAsset empty;
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    engine::ScriptedRandom* script = scripted.get();
    // Six draws are enough although a = 3 asks for two extra lists: an empty list draws no word,
    // and an empty name draws no upper-case chance.
    for (int d : {3, 50, 50, 0, 1, 0}) script->PushInt(d);
    engine::Random::SetSource(std::move(scripted));
    EXPECT_EQ(empty.MakeRandomName(), "");
    EXPECT_EQ(script->PendingInts(), 0u);

    TextDataAsset onlyA;
    onlyA.nameWordsA = {"Solo"};
    engine::Random::Seed(3);
    // Only the start is compared, since a number may follow. The missing lists add nothing, not
    // even in front, and Solo already starts with a capital.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(onlyA.MakeRandomName().rfind("Solo", 0), 0u);
}

// True when name is [B|C] A (B|C) [(B|C) [(B|C)]] [digits], ignoring the case
// of its first letter.
bool IsMadeOfTheLists(const TextDataAsset& a, std::string name) {
    if (name.empty()) return false;
    auto lowerFirst = [](std::string s) {
        if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = char(s[0] - 'A' + 'a');
        return s;
    };
    // Ends up as the index where the trailing digits begin: for alphaBee42 it is 8. More than four
    // digits are refused, 9999 being the largest number scripted above.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (name.size() - digits > 4) return false;
    std::string words = lowerFirst(name.substr(0, digits));
    // Both lists in one pool, as either may supply any of these words.
    std::vector<std::string> middle = a.nameWordsB;
    middle.insert(middle.end(), a.nameWordsC.begin(), a.nameWordsC.end());
    // Tries every split: optional leading word, one A word, 1..3 middle words.
    std::function<bool(size_t, int)> restOk = [&](size_t at, int count) -> bool {
        if (at == words.size()) return count >= 1;
        if (count == 3) return false;
        // On a dead end the next word is tried. That matters when one word begins another: with
        // Bee and Beech both listed, Bee may match first and leave a rest that fits nothing.
        for (const std::string& w : middle)
            if (words.compare(at, w.size(), w) == 0 && restOk(at + w.size(), count + 1)) return true;
        return false;
    };
    // Only the first letter of the whole name was lowered, so an A word is lowered only when it
    // opens the name; behind a leading word it must match as listed.
    auto fromA = [&](size_t at, bool firstWord) {
        for (const std::string& w : a.nameWordsA) {
            std::string word = firstWord ? lowerFirst(w) : w;
            if (words.compare(at, word.size(), word) == 0 && restOk(at + word.size(), 0)) return true;
        }
        return false;
    };
    if (fromA(0, true)) return true;
    for (const std::string& w : middle) {
        std::string word = lowerFirst(w);
        if (words.compare(0, word.size(), word) == 0 && fromA(word.size(), false)) return true;
    }
    return false;
}

TEST_F(TextDataAssetTest, SeededNamesAreRepeatableAndMadeOfTheShippedLists) {
    std::optional<TextDataAsset> asset = TextDataAsset::LoadFile(TextDataAsset::DefaultPath());
    ASSERT_TRUE(asset);
    // Seeds on each call, so a run depends only on its seed and count and not on earlier draws.
    auto draw = [&](uint32_t seed, int count) {
        engine::Random::Seed(seed);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(asset->MakeRandomName());
        return names;
    };
    const std::vector<std::string> names = draw(2024, 4000);
    EXPECT_EQ(draw(2024, 4000), names);
    EXPECT_NE(draw(2025, 4000), names);

    int withNumber = 0;
    for (const std::string& n : names) {
        EXPECT_TRUE(IsMadeOfTheLists(*asset, n)) << n;
        if (std::isdigit(static_cast<unsigned char>(n.back()))) ++withNumber;
    }
    // 15 % of names end in a number: 600 of 4000, give or take a few dozen.
    EXPECT_GT(withNumber, 480);
    // The spread is about 23 (the root of 4000 * 0.15 * 0.85), so bounds 120 away from 600 leave
    // ample room. With a fixed seed the count is the same on each run.
    EXPECT_LT(withNumber, 720);
}

// --- market-trend texts ----------------------------------------------------------

TEST_F(TextDataAssetTest, PriceTrendTextFillsInTheDirection) {
    // The direction words are terms themselves, so a translation can replace them; here they
    // differ from their keys to show that the text is used and not the key.
    ASSERT_TRUE(Localization::LoadFromString(R"({"terms": {
        "Trend": "Foil prices will XXX. Really XXX.",
        "Plain": "Prices stay put.",
        "increase": "go up", "decrease": "go down"}})"));
    // Both places are filled, not just the first.
    EXPECT_EQ((PriceTrendText{"Trend", PriceChangeType::Foil}.GetText(true)), "Foil prices will go up. Really go up.");
    EXPECT_EQ((PriceTrendText{"Trend", PriceChangeType::Foil}.GetText(false)),
              "Foil prices will go down. Really go down.");
    EXPECT_EQ((PriceTrendText{"Plain", PriceChangeType::Foil}.GetText(true)), "Prices stay put.");
    // An unknown term stands for itself and still has its XXX replaced.
    EXPECT_EQ((PriceTrendText{"Unknown XXX", PriceChangeType::Foil}.GetText(false)), "Unknown go down");
}

TEST_F(TextDataAssetTest, EnumerationNamesRoundTrip) {
    // Starts at -1, so the value below zero has to survive the trip as well.
    for (int v = -1; v <= int(PriceChangeType::ExpansionVelloran); ++v)
        EXPECT_EQ(PriceChangeTypeFromName(PriceChangeTypeName(PriceChangeType(v))), PriceChangeType(v));
    for (int v = -1; v <= int(ReviewType::GiveManyChangePennies); ++v)
        EXPECT_EQ(ReviewTypeFromName(ReviewTypeName(ReviewType(v))), ReviewType(v));
    // A value without a name gives an empty string, and names are matched with their case.
    EXPECT_EQ(PriceChangeTypeName(PriceChangeType(22)), "");
    EXPECT_FALSE(ReviewTypeFromName("storegeneric"));
}

}  // namespace
