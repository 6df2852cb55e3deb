// Worker portraits: every worker the game can hire names a portrait the
// build painted; a portrait wears the worker's look (skin, shirt, hair, cap,
// vest, the apron); look data the painter cannot use is refused with one
// line naming the file and the entry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "agents/WorkerProfile.h"
#include "engine/testing/EngineTest.h"
#include "scenes/ShopWorkerBuilder.h"
#include "shop/GameDataCatalog.h"
#include "tools/artgen/WorkerPortraits.h"

namespace fs = std::filesystem;
using artgen::HairStyle;
using artgen::Px;
using artgen::WorkerLook;

namespace {

// Horizontal centre of the portrait as a float; the uses below cut it to a whole pixel column.
constexpr float kMid = artgen::kPortraitWidth * 0.5f;

// Compares red, green and blue separately and ignores alpha. The default of 0.06 is about 15 steps
// of 255, room for light shading but not for another part's colour. A NaN channel compares false
// and so counts as different.
bool Near(const Px& a, const Px& b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

std::string Describe(const Px& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Gives each part a colour that differs from the others by more than Near's tolerance in at least
// one channel, so a sampled pixel tells which part was painted there. The cap and vest colours are
// set but not their flags: a case has to switch these on itself.
WorkerLook PlainLook() {
    WorkerLook look;
    look.portrait = "Portrait_Test";
    look.name = "Test Worker";
    look.hair = HairStyle::Short;
    look.skin = {0.95f, 0.82f, 0.7f, 1.0f};
    look.shirt = {0.2f, 0.3f, 0.8f, 1.0f};
    look.hairColor = {0.1f, 0.08f, 0.05f, 1.0f};
    look.capColor = {0.9f, 0.1f, 0.1f, 1.0f};
    look.vestColor = {0.6f, 0.4f, 0.1f, 1.0f};
    return look;
}

// Loads the designer data for the catalogue test. The paint and data tests below use plain TEST
// because ReadWorkerLooks takes its folder directly.
class WorkerPortraitOutput : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    }
};

}  // namespace

TEST_F(WorkerPortraitOutput, EveryWorkerProfileHasItsOwnPortraitInTheArtFolder) {
    const WorkerDataAsset& data = GameDataCatalog::GetWorkerData();
    // An empty profile list would let the loop below pass without checking a single worker.
    ASSERT_FALSE(data.profiles.empty());
    std::set<std::string> names;
    for (const WorkerProfile& p : data.profiles) {
        ASSERT_FALSE(p.portrait.empty()) << p.workerName << " has no portrait";
        // insert().second is false when the name is already in the set, which names the second of
        // two workers sharing a portrait.
        EXPECT_TRUE(names.insert(p.portrait).second) << p.workerName << " shares the portrait " << p.portrait;
        const fs::path path = fs::path(CARDSHOP_ART_DIR) / (p.portrait + ".png");
        EXPECT_TRUE(fs::exists(path)) << p.workerName << ": " << path;
    }
}

TEST(WorkerPortraitPaint, TheShippedLooksArePaintedInTheirOwnColours) {
    std::string error;
    const auto looks = artgen::ReadWorkerLooks(CARDSHOP_CONTENT_DIR, error);
    ASSERT_TRUE(looks) << error;
    ASSERT_FALSE(looks->empty());
    // The apron colour belongs to no single look, so it comes from the shared worker constant.
    const Px apron{kWorkerApronColour[0], kWorkerApronColour[1], kWorkerApronColour[2], 1.0f};
    std::set<std::vector<uint8_t>> pictures;
    for (const WorkerLook& look : *looks) {
        // Three points are sampled: the forehead in the middle column, the apron below it, and the
        // side of the body at x = 22, where the shirt shows unless a vest covers it.
        const artgen::Canvas c = artgen::PaintWorkerPortrait(look);
        EXPECT_TRUE(Near(c.at(static_cast<int>(kMid), 76), look.skin))
            << look.portrait << " forehead " << Describe(c.at(static_cast<int>(kMid), 76));
        EXPECT_TRUE(Near(c.at(static_cast<int>(kMid), 170), apron)) << look.portrait << " apron";
        EXPECT_TRUE(Near(c.at(22, 170), look.vest ? look.vestColor : look.shirt)) << look.portrait << " side";
        pictures.insert(c.EncodePNG());
    }
    EXPECT_EQ(pictures.size(), looks->size()) << "two workers have the same portrait";
}

// What each part of the look changes, at a point where it shows.
TEST(WorkerPortraitPaint, HairCapAndVestShowWhereTheyAreWorn) {
    // dress changes a plain look and expected points to the colour member that should show at (x,
    // y). The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* what;
        void (*dress)(WorkerLook&);
        int x, y;
        Px WorkerLook::*expected;
    };
    // Points are reused to show that the part makes the difference: (middle, 52) is hair on a
    // short-haired head and skin on a bald one, and (22, 170) is shirt without a vest and vest
    // colour with one.
    const Case cases[] = {
        {"short hair covers the crown", [](WorkerLook&) {}, static_cast<int>(kMid), 52, &WorkerLook::hairColor},
        {"bald shows the skin", [](WorkerLook& l) { l.hair = HairStyle::Bald; }, static_cast<int>(kMid), 52,
         &WorkerLook::skin},
        {"long hair falls past the cheeks", [](WorkerLook& l) { l.hair = HairStyle::Long; },
         static_cast<int>(kMid) + 27, 110, &WorkerLook::hairColor},
        {"a bun sits on top", [](WorkerLook& l) { l.hair = HairStyle::Bun; }, static_cast<int>(kMid), 36,
         &WorkerLook::hairColor},
        {"a cap covers the crown", [](WorkerLook& l) { l.cap = true; }, static_cast<int>(kMid) + 8, 50,
         &WorkerLook::capColor},
        {"no vest: the shirt at the side", [](WorkerLook&) {}, 22, 170, &WorkerLook::shirt},
        {"a vest at the side", [](WorkerLook& l) { l.vest = true; }, 22, 170, &WorkerLook::vestColor},
    };
    for (const Case& k : cases) {
        // A fresh look for each case, so a cap or vest from one case doesn't carry into the next.
        WorkerLook look = PlainLook();
        k.dress(look);
        const Px got = artgen::PaintWorkerPortrait(look).at(k.x, k.y);
        // The member pointer is read from the dressed look: k.expected is resolved first, then
        // applied to look.
        EXPECT_TRUE(Near(got, look.*k.expected)) << k.what << ": " << Describe(got);
    }
}

TEST(WorkerPortraitData, LooksThePainterCannotUseAreRefusedNamingTheEntry) {
    // A preset that is accepted. Its name ends in 0 because the one profile written below has
    // index 0, and the colour with materialIndex 1 is the skin, as the "pink" row shows.
    const std::string preset = R"({"presetName": "Worker0", "meshPartNames": ["HairShort"],
        "apparelNames": ["NoHat", "NoTop"], "partColors": [],
        "colors": [{"meshTag": "Body", "materialIndex": 0, "value": "8A5BB5FF"},
                   {"meshTag": "Body", "materialIndex": 1, "value": "F1D1B5FF"}]})";
    // An empty error means the data must be accepted; otherwise it holds the beginning of the
    // expected message.
    struct Case {
        const char* what;
        std::string portrait, preset, error;
    };
    const Case cases[] = {
        {"usable", "Portrait_Worker0", preset, ""},
        {"a portrait name that is no file name", "../x", preset,
         "workers.json: profiles[0].portrait: '../x' is not a picture name"},
        {"no preset of the worker's index", "Portrait_Worker0", R"({"presetName": "Worker7"})",
         "CharacterCustomizer.json: Worker0: no such preset"},
        {"no hair the painter knows", "Portrait_Worker0",
         R"({"presetName": "Worker0", "meshPartNames": ["HairWild"], "colors": [
            {"meshTag": "Body", "materialIndex": 0, "value": "8A5BB5FF"},
            {"meshTag": "Body", "materialIndex": 1, "value": "F1D1B5FF"}]})",
         "CharacterCustomizer.json: Worker0: meshPartNames"},
        {"a skin colour that is no colour", "Portrait_Worker0",
         R"({"presetName": "Worker0", "meshPartNames": ["Bald"], "colors": [
            {"meshTag": "Body", "materialIndex": 0, "value": "8A5BB5FF"},
            {"meshTag": "Body", "materialIndex": 1, "value": "pink"}]})",
         "CharacterCustomizer.json: Worker0: colors"},
    };
    const std::string dir = engine::testing::MakeTempDir("portraits");
    for (const Case& k : cases) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read. Opening it again in the next round truncates what the
        // previous case wrote.
        std::ofstream(dir + "/workers.json")
            << R"({"profiles": [{"workerName": "Ada Test", "portrait": ")" << k.portrait << R"("}]})";
        std::ofstream(dir + "/CharacterCustomizer.json") << R"({"presets": [)" << k.preset << "]}";
        std::string error;
        const auto looks = artgen::ReadWorkerLooks(dir, error);
        if (k.error.empty()) {
            ASSERT_TRUE(looks) << k.what << ": " << error;
            EXPECT_EQ(looks->size(), 1u);
        } else {
            EXPECT_FALSE(looks) << k.what;
            // rfind with position 0 can match at the start alone, so this tests for a prefix: file
            // and entry must lead the message, and the wording after them is left free.
            EXPECT_EQ(error.rfind(k.error, 0), 0u) << k.what << ": " << error;
        }
    }
    engine::testing::RemoveTree(dir);
}
