// The look's designer files: the shipped ones read, and broken ones are
// refused with one line naming the file and the entry.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ArtStyles.h"

using nlohmann::json;

namespace {

// Reads the shipped style and theme files, then spoils a copy in one place at a time and checks
// that the reader refuses it and says where. The helper here parses a file from the content folder
// anew on each call, so an edit made for one case never reaches the next, and a missing or
// malformed file throws and fails the test. The edited document is dumped back to text because the
// readers take text and parse it themselves. Success is a filled result; failure is an empty one
// plus a message in the caller's error string.
json Shipped(const char* file) {
    std::ifstream in(std::string(CARDSHOP_CONTENT_DIR) + "/" + file);
    return json::parse(in);
}

TEST(ArtStyles, ShippedFilesRead) {
    std::string error;
    const auto styles = art::ReadArtStyles(Shipped("art_styles.json").dump(), error);
    ASSERT_TRUE(styles) << error;
    EXPECT_FALSE(styles->packaging.empty());
    const auto theme = art::ReadUITheme(Shipped("ui_theme.json").dump(), error);
    ASSERT_TRUE(theme) << error;
    // Compared with the raw JSON instead of a fixed number, so the button size can change in the
    // file without touching this test.
    EXPECT_EQ(theme->FontSize("button"), Shipped("ui_theme.json")["fontSizes"]["button"].get<int>());
}

TEST(ArtStyles, ColoursParse) {
    struct Case {
        const char* text;
        bool ok;
        art::Rgba value;
    };
    // Six digits get full alpha ff, eight carry their own, and letters may be of either case. Five
    // or seven digits, a missing # and a non-hex g are refused.
    const Case cases[] = {
        {"#102030", true, {0x10, 0x20, 0x30, 0xff}},
        {"#A0b0C080", true, {0xa0, 0xb0, 0xc0, 0x80}},
        {"102030", false, {}},
        {"#10203", false, {}},
        {"#1020304", false, {}},
        {"#10g030", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        art::Rgba out;
        EXPECT_EQ(art::ParseColor(c.text, out), c.ok) << c.text;
        // The output is compared just for accepted text; what a refused colour leaves in it is not
        // pinned down.
        if (c.ok) EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(ArtStyles, BrokenStyleFilesAreRefusedNamingTheEntry) {
    struct Case {
        const char* what;
        void (*edit)(json&);
        const char* expected;  // part of the one error line
    };
    // The edits reach entries by position, so the shipped file needs at least two textures, three
    // schemes and four packaging entries. With fewer, operator[] on the JSON array would add null
    // entries and the message could name something else.
    const Case cases[] = {
        {"unknown style", [](json& d) { d["textures"][0]["style"] = "bricks"; },
         "art_styles.json: textures[0].style: 'bricks'"},
        {"bad colour", [](json& d) { d["textures"][1]["colors"][0] = "#12345"; },
         "textures[1].colors[0]: '#12345' is not a colour"},
        {"scheme colour", [](json& d) { d["schemes"][2]["band"] = "red"; }, "schemes[2].band"},
        {"unknown scheme", [](json& d) { d["packaging"][3]["scheme"] = "Nope"; }, "packaging[3].scheme: 'Nope'"},
        {"unknown glyph", [](json& d) { d["packaging"][0]["glyph"] = "blob"; }, "packaging[0].glyph"},
        {"unknown finish", [](json& d) { d["packaging"][0]["finish"] = "shiny"; }, "packaging[0].finish"},
        {"picture name with a path", [](json& d) { d["textures"][0]["name"] = "../x"; }, "textures[0].name"},
        {"font outside its folder", [](json& d) { d["font"] = "/etc/passwd"; }, "art_styles.json: font"},
        {"size not a power of two", [](json& d) { d["textures"][0]["size"] = 100; }, "textures[0].size"},
        {"twice listed item", [](json& d) { d["packaging"].push_back(d["packaging"][0]); }, "is listed twice"},
        {"furniture surface not a texture", [](json& d) { d["furniture"]["default"] = "Tex_None"; },
         "furniture.default"},
        {"unknown entry", [](json& d) { d["extra"] = 1; }, "art_styles.json: extra: is not a known entry"},
    };
    for (const Case& c : cases) {
        json doc = Shipped("art_styles.json");
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(art::ReadArtStyles(doc.dump(), error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // This covers a trailing newline too, so the caller can log the message as a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
    std::string error;
    // Text that is not JSON at all must come back as a normal refusal naming the file, not as an
    // exception out of the parser.
    EXPECT_FALSE(art::ReadArtStyles("{ not json", error));
    EXPECT_NE(error.find("art_styles.json"), std::string::npos);
}

TEST(ArtStyles, AnItemWithoutASchemeIsNamed) {
    std::string error;
    const auto styles = art::ReadArtStyles(Shipped("art_styles.json").dump(), error);
    ASSERT_TRUE(styles);
    EXPECT_TRUE(art::CheckPackagingCovers(*styles, {"BasicCardPack", "Deodorant"}, error)) << error;
    EXPECT_FALSE(art::CheckPackagingCovers(*styles, {"BasicCardPack", "NewGadget"}, error));
    EXPECT_EQ(error, "art_styles.json: packaging: the item 'NewGadget' has no scheme");
}

TEST(UITheme, BrokenThemesAreRefusedNamingTheEntry) {
    struct Case {
        const char* what;
        void (*edit)(json&);
        const char* expected;
    };
    // The two duplicate cases depend on names already in the shipped theme: the panel uses
    // UI_Panel and the backdrop UI_BackdropPattern. The wallpaper entry is a plain string, so that
    // edit replaces the whole value, while row is an object whose name is changed.
    const Case cases[] = {
        {"missing colour role", [](json& d) { d["colors"].erase("panel"); }, "ui_theme.json: colors.panel: is missing"},
        {"unknown colour role", [](json& d) { d["colors"]["sparkle"] = "#ffffff"; }, "colors.sparkle"},
        {"bad colour", [](json& d) { d["colors"]["text"] = "#zzzzzz"; }, "colors.text: '#zzzzzz'"},
        {"font size out of range", [](json& d) { d["fontSizes"]["body"] = 0; }, "fontSizes.body"},
        {"missing button state", [](json& d) { d["images"].erase("buttonPressed"); },
         "images.buttonPressed: is missing"},
        {"slice too wide", [](json& d) { d["images"]["panel"]["slice"] = 60; }, "images.panel.slice"},
        {"picture used twice", [](json& d) { d["images"]["row"]["name"] = "UI_Panel"; }, "'UI_Panel' is used twice"},
        {"missing phone panel", [](json& d) { d["images"].erase("phonePanel"); }, "images.phonePanel: is missing"},
        {"phone row colour that does not parse", [](json& d) { d["images"]["phoneRow"]["fill"] = "slate"; },
         "images.phoneRow.fill"},
        {"HUD box picture named like a path", [](json& d) { d["images"]["hudPanel"]["name"] = "../hud"; },
         "images.hudPanel.name"},
        {"missing phone wallpaper", [](json& d) { d["images"].erase("phoneWallpaper"); },
         "images.phoneWallpaper: is missing"},
        {"wallpaper named like the backdrop", [](json& d) { d["images"]["phoneWallpaper"] = "UI_BackdropPattern"; },
         "'UI_BackdropPattern' is used twice"},
    };
    for (const Case& c : cases) {
        json doc = Shipped("ui_theme.json");
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(art::ReadUITheme(doc.dump(), error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
