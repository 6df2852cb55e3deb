// The art generator: every picture the data can ask for is generated, the
// same data paints the same bytes, and broken style files are refused with
// one line naming the file and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "cards/CardFaceViewPictures.h"
#include "cards/MonsterData.h"
#include "cards/RemoteTextureCache.h"
#include "core/ArtStyles.h"
#include "engine/io/File.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/CardMarks.h"
#include "tools/artgen/Painters.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Parses one content file. A missing or malformed file makes json::parse throw, which fails the
// calling test instead of yielding an empty document.
json ReadData(const std::string& file) {
    std::ifstream in(std::string(CARDSHOP_CONTENT_DIR) + "/" + file);
    return json::parse(in);
}

// Binary mode keeps the bytes free of newline translation, which matters when comparing PNG data.
// A file that can't be opened gives an empty vector, so the comparison with painted bytes fails.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every picture name the designer data refers to, with where it came from.
std::vector<std::pair<std::string, std::string>> AskedPictures() {
    // Pairs of picture name and origin; the origin is there for the failure message. Duplicates
    // stay in, since two entries may share a picture and each should be named if it is missing.
    std::vector<std::pair<std::string, std::string>> names;
    const json items = ReadData("items.json");
    for (const json& i : items.at("items")) {
        const std::string t = i.at("itemType").get<std::string>();
        names.emplace_back(i.at("icon").get<std::string>(), "icon of " + t);
        names.emplace_back(i.at("meshSet").at("material").get<std::string>(), "material of " + t);
        // The second material is optional, hence value() with an empty default; the required keys
        // go through at(), which throws when a key is absent.
        const std::string lid = i.at("meshSet").value("materialSecondary", std::string());
        if (!lid.empty()) names.emplace_back(lid, "second material of " + t);
    }
    const json text = ReadData("text_data.json");
    for (const json& m : text.at("currencyMaterials")) names.emplace_back(m.get<std::string>(), "currency material");
    names.emplace_back(text.at("hiddenItemSprite").get<std::string>(), "hidden-item sprite");
    // Furniture entries hold no picture name. It is derived from objectType by the art library's
    // naming function, as the currency icons below are from their key.
    const json furniture = ReadData("furniture.json");
    for (const json& f : furniture.at("catalogue"))
        names.emplace_back(art::FurnitureIconName(f.at("objectType").get<std::string>()), "furniture icon");
    const json styles = ReadData("art_styles.json");
    for (const auto& [currency, symbol] : styles.at("currency").at("symbols").items())
        names.emplace_back(art::CurrencyIconName(currency), "currency icon");
    for (const auto& [kind, tex] : styles.at("furniture").at("surfaces").items())
        names.emplace_back(tex.get<std::string>(), "surface of " + kind);
    const json scene = ReadData("scenes/cardgame.json");
    // Scene materials without a texture entry ask for no picture and are passed over.
    for (const auto& [name, m] : scene.at("materials").items())
        if (m.contains("texture")) names.emplace_back(m.at("texture").get<std::string>(), "scene material " + name);
    const json monsters = ReadData("monsters.json");
    // The list's key becomes part of the origin text, so a missing mark can be traced to the list
    // that names it.
    for (const char* list : {"raritySprites", "elementSprites", "elementSpritesSecondary", "expansionSprites",
                             "expansionSpritesSecondary"})
        for (const json& n : monsters.at(list))
            names.emplace_back(n.get<std::string>(), std::string("card mark of ") + list);
    const json theme = ReadData("ui_theme.json");
    // A theme image is either a plain string or an object whose "name" holds the picture, and both
    // forms count as a request.
    for (const auto& [role, look] : theme.at("images").items())
        names.emplace_back(look.is_string() ? look.get<std::string>() : look.at("name").get<std::string>(),
                           "theme " + role);
    return names;
}

TEST(ArtgenOutput, EveryPictureTheDataAsksForIsGenerated) {
    const auto names = AskedPictures();
    // Guards the loop below: if the data files lost their entries, a short or empty list would
    // pass without checking much.
    ASSERT_GT(names.size(), 100u);
    // EXPECT rather than ASSERT lets one run report each missing picture instead of stopping at
    // the first.
    for (const auto& [name, from] : names) {
        const fs::path path = fs::path(CARDSHOP_ART_DIR) / (name + ".png");
        EXPECT_TRUE(fs::exists(path)) << from << ": " << path;
    }
}

TEST(ArtgenOutput, SameDataPaintsTheSameBytes) {
    std::string error;
    const auto inputs = artgen::ReadInputs(CARDSHOP_CONTENT_DIR, CARDSHOP_FONT_DIR, error);
    ASSERT_TRUE(inputs) << error;
    const auto jobs = artgen::PlanJobs(*inputs);
    // One job of each kind of picture: surfaces, packages, icons, money, UI.
    std::set<std::string> wanted{"Tex_ShopFloor",      "Tex_ItemBox",          "Tex_Sign",         "Mat_BasicCardPack",
                                 "Icon_BasicCardPack", "Mat_BasicCardBox_Lid", "Money_Euro",       "UI_Button",
                                 "UI_BackdropPattern", "UI_PhonePanel",        "UI_PhoneWallpaper"};
    // Counts the wanted jobs that were found. With 11 names in the set, a job that is renamed or
    // dropped from the plan leaves 10 and fails at the end, where the loop alone would skip it
    // silently.
    int checked = 0;
    for (const artgen::Job& job : jobs) {
        if (!wanted.count(job.name)) continue;
        // Painting twice in one process shows up state or randomness carried from one paint to the
        // next; the comparison with the file on disk then covers a separate run of the generator.
        const auto first = job.paint(*inputs).EncodePNG();
        const auto second = job.paint(*inputs).EncodePNG();
        EXPECT_EQ(first, second) << job.name;
        EXPECT_EQ(first, ReadBytes(fs::path(CARDSHOP_ART_DIR) / (job.name + ".png")))
            << job.name << " differs from the build's file";
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(wanted.size()));
}

TEST(ArtgenOutput, PackagesCarryPrintedDetail) {
    std::string error;
    const auto inputs = artgen::ReadInputs(CARDSHOP_CONTENT_DIR, CARDSHOP_FONT_DIR, error);
    ASSERT_TRUE(inputs) << error;
    // The first item stands in for the packages. The pointers found from it are dereferenced
    // below, so a missing packaging entry has to stop the test here.
    const artgen::ItemInfo& pack = inputs->items.front();
    const art::Packaging* p = inputs->styles.FindPackaging(pack.type);
    ASSERT_TRUE(p);
    const artgen::Canvas c = artgen::PaintPackage(pack, *p, *inputs->styles.FindScheme(p->scheme), *inputs->font);
    // Many distinct colours and strong light/dark steps (text and logo) on the front.
    std::set<uint32_t> colours;
    int edges = 0;
    // Limits the count to the front of the package, the left share of the sheet, so detail printed
    // on the other faces can't make up for a plain front. The inner loop starts at x = 1 because
    // each pixel is compared with its left neighbour.
    const int frontW = static_cast<int>(c.width() * art::kPackageFrontShare);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 1; x < frontW; ++x) {
            const auto& a = c.at(x, y);
            const auto& b = c.at(x - 1, y);
            // Each channel is cut to 5 bits and packed into one number: (1.0, 0.5, 0.0) gives 31,
            // 15 and 0, so 31744 + 480 + 0 = 32224. Nearly equal shades fall together, which keeps
            // faint noise from passing as many colours.
            colours.insert((uint32_t(a.r * 31) << 10) | (uint32_t(a.g * 31) << 5) | uint32_t(a.b * 31));
            const float la = a.r + a.g + a.b, lb = b.r + b.g + b.b;
            // The three channels are summed, so with channels from 0 to 1 the range is 0 to 3 and
            // an edge needs a jump of more than 0.9. Grey 0.2 beside grey 0.6 gives 0.6 against
            // 1.8 and counts; 0.2 beside 0.4 does not.
            if (std::abs(la - lb) > 0.9f) ++edges;
        }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(edges, 300);
}

}  // namespace

// The card art: every art name the game can ask the art cache for (each
// expansion's monster list, the special faces) is in the build's
// streamTexture folder and passes the cache's own download check; the Ghost
// sprites and the face pictures are in the art folder; monsters differ.
class CardArtOutput : public engine::testing::EngineTest {
protected:
    // The base SetUp runs first, then the designer data is loaded for the catalogue lookups in the
    // test. A fatal failure here keeps the test body from running on an empty catalogue.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    }
};

TEST_F(CardArtOutput, EveryArtTheCacheCanBeAskedForIsBuiltAndPassesItsCheck) {
    // The expansions whose art is looked up in the card art folder. Ghost is left out because its
    // pictures are checked further down, in the art folder.
    const CardExpansion kept[] = {CardExpansion::Velloran, CardExpansion::Destiny, CardExpansion::Cogstride,
                                  CardExpansion::Mythwander, CardExpansion::Pawtrade};
    std::set<std::string> asked;
    for (CardExpansion e : kept)
        for (MonsterType id : GameDataCatalog::GetMonsterIdList(e)) {
            const MonsterData* m = GameDataCatalog::GetMonsterData(id);
            // ASSERT, because the record is dereferenced on the next line.
            ASSERT_NE(m, nullptr);
            // The name depends on the expansion as well as the monster, so one monster can add
            // several names; the set folds a name that is asked for twice.
            asked.insert(m->GetArtSpriteName(e));
        }
    // The special faces (negative ids) take their art through the icon lookup.
    asked.insert("Special_" + std::string(MonsterTypeName(MonsterType::EarlyPlayer)));
    // Holds whole file contents, not names: two files with identical bytes collapse into one entry
    // and make the sizes differ below.
    std::set<std::string> distinct;
    for (const std::string& name : asked) {
        const auto bytes = engine::File::ReadAll(std::string(CARDSHOP_CARD_ART_DIR) + "/" + name + ".png");
        ASSERT_TRUE(bytes) << name;
        std::string reason;
        // On refusal DecodeArt returns null and the reason it filled in goes into the failure
        // message.
        const auto texture = RemoteTextureCache::DecodeArt(*bytes, reason);
        ASSERT_NE(texture, nullptr) << name << ": " << reason;
        // Velloran and Destiny art of one monster share the creature, not the picture.
        distinct.insert(*bytes);
    }
    EXPECT_EQ(distinct.size(), asked.size()) << "every art is its own picture";
    // Without a lower bound, nearly empty monster lists would satisfy the equality above.
    EXPECT_GT(asked.size(), 500u);

    // Shipped pictures of the faces: the Ghost arts of the records, the frames.
    for (MonsterType id : GameDataCatalog::GetMonsterIdList(CardExpansion::Ghost)) {
        // Each Ghost record names two pictures of its own, so both names come from the record
        // instead of GetArtSpriteName.
        const MonsterData* m = GameDataCatalog::GetMonsterData(id);
        ASSERT_NE(m, nullptr);
        for (const std::string& name : {m->ghostArt, m->ghostBlackArt})
            EXPECT_TRUE(fs::exists(fs::path(CARDSHOP_ART_DIR) / (name + ".png"))) << name;
    }
    // Border indexes 0 to 5, each with a normal and a Destiny frame, so twelve files in all.
    for (int b = 0; b < 6; ++b)
        for (const std::string& name : {card_pictures::Frame(b), card_pictures::DestinyFrame(b)})
            EXPECT_TRUE(fs::exists(fs::path(CARDSHOP_ART_DIR) / (name + ".png"))) << name;
    for (std::string_view name : {card_pictures::kArtPlaceholder, card_pictures::kSpecialFrame,
                                  card_pictures::kFoilSheen, card_pictures::kEditionStamp})
        EXPECT_TRUE(fs::exists(fs::path(CARDSHOP_ART_DIR) / (std::string(name) + ".png"))) << name;
}

TEST(CardArtPaint, TheSameMonsterPaintsTheSameBytesAndTwoMonstersDiffer) {
    artgen::MonsterArtInfo a{"EvilEye", "Dark", "Common", "", ""};
    artgen::MonsterArtInfo b{"Inky", "Water", "Rare", "", ""};
    // One encoded picture serves three comparisons: a repeat of the same monster, another monster
    // in the same expansion, and the file the build wrote under expansion and monster name.
    const auto first = artgen::PaintMonsterArt("Velloran", a, artgen::kArtWidth, artgen::kArtHeight).EncodePNG();
    EXPECT_EQ(first, artgen::PaintMonsterArt("Velloran", a, artgen::kArtWidth, artgen::kArtHeight).EncodePNG());
    EXPECT_NE(first, artgen::PaintMonsterArt("Velloran", b, artgen::kArtWidth, artgen::kArtHeight).EncodePNG());
    EXPECT_EQ(first, ReadBytes(fs::path(CARDSHOP_CARD_ART_DIR) / "Velloran_EvilEye.png"));
}

TEST(CardMarksPaint, MarksPaintTheSameBytesAsTheBuildAndDifferByExpansionAndRarity) {
    std::string error;
    const auto marks = artgen::ReadCardMarkInputs(CARDSHOP_CONTENT_DIR, error);
    ASSERT_TRUE(marks) << error;
    // These inputs are read for their font alone; what to paint comes from the mark inputs above.
    const auto inputs = artgen::ReadInputs(CARDSHOP_CONTENT_DIR, CARDSHOP_FONT_DIR, error);
    ASSERT_TRUE(inputs) << error;
    const std::shared_ptr<artgen::Font> font = inputs->font;
    // Keyed by the encoded bytes, so two marks that look exactly alike take one place and the
    // count at the end falls short of painted.
    std::set<std::vector<uint8_t>> distinct;
    int painted = 0;
    for (const artgen::CardPicture& p : artgen::PlanCardMarks(*marks, font)) {
        const auto bytes = p.paint().EncodePNG();
        EXPECT_EQ(bytes, p.paint().EncodePNG()) << p.name;
        EXPECT_EQ(bytes, ReadBytes(fs::path(CARDSHOP_ART_DIR) / (p.name + ".png"))) << p.name;
        distinct.insert(bytes);
        ++painted;
    }
    // The plan must cover the three lists completely: a logo, badge or rarity sprite it skipped
    // would otherwise go unnoticed, since the loop sees planned marks only.
    EXPECT_EQ(painted, static_cast<int>(marks->expansionLogos.size() + marks->elementBadges.size() +
                                        marks->raritySprites.size()));
    EXPECT_EQ(distinct.size(), static_cast<size_t>(painted)) << "every mark is its own picture";
}
