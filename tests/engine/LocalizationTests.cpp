// Localization: lookups, unknown terms, loading and its failures, languages.
#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"

using engine::Localization;
using engine::LogLevel;

namespace {

using LocalizationTest = engine::testing::EngineTest;

// Nothing has been loaded at this point, so a miss is an ordinary result: the key comes back, no
// error is logged, and only Has tells a missing term from one whose text equals its key.
TEST_F(LocalizationTest, UnknownTermsReadAsTheTermItself) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Get("Some Term"), "Some Term");
    EXPECT_EQ(Localization::Get(""), "");
    EXPECT_FALSE(Localization::Has("Some Term"));
    ASSERT_TRUE(Localization::LoadFromString(R"({"language": "English", "terms": {"increase": "go up"}})"));
    EXPECT_EQ(Localization::Get("increase"), "go up");
    EXPECT_EQ(Localization::Get("Increase"), "Increase") << "keys are case-sensitive";
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, LoadsFilesAndLaterTextsReplaceEarlierOnes) {
    const std::string path = engine::Paths::Join(dataDir(), "en.json");
    ASSERT_TRUE(engine::File::WriteAtomic(path, R"({"language": "English", "terms": {"a": "A", "b": "B"}})"));
    ASSERT_TRUE(Localization::LoadFile(path));
    // This text merges into the English table instead of replacing it: "a" stays, "b" is
    // overwritten and "c" is added, which makes three terms, not two or four.
    ASSERT_TRUE(Localization::LoadFromString(R"({"terms": {"b": "B2", "c": "C"}})")) << "English by default";
    EXPECT_EQ(Localization::Get("a"), "A");
    EXPECT_EQ(Localization::Get("b"), "B2");
    EXPECT_EQ(Localization::Get("c"), "C");
    EXPECT_EQ(Localization::TermCount(), 3u);
}

TEST_F(LocalizationTest, BrokenInputLogsOneErrorAndKeepsWhatWasLoaded) {
    ASSERT_TRUE(Localization::LoadFromString(R"({"terms": {"kept": "Kept"}})"));
    struct Case {
        const char* json;
        const char* logged;
    };
    // The first text breaks off before its closing braces; the others parse but have the wrong
    // shape. The one with language 5 carries a usable "terms" object, which must still not be
    // taken.
    const Case cases[] = {
        {"{\"terms\": {\"kept\": \"Lost\"", "not valid JSON"},
        {"[1, 2]", "must hold a JSON object"},
        {R"({"language": 5, "terms": {"kept": "Lost"}})", "entry 'language'"},
        {R"({"language": "English"})", "entry 'terms'"},
        {R"({"terms": ["kept"]})", "entry 'terms'"},
    };
    for (const Case& c : cases) {
        // The counts below are per input, so the log starts empty for each case.
        log().Clear();
        EXPECT_FALSE(Localization::LoadFromString(c.json, "broken.json")) << c.json;
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << c.json;
        EXPECT_EQ(log().Count("broken.json"), 1) << c.json;
        EXPECT_EQ(log().Count(c.logged), 1) << log().Dump();
        // The value "Lost" in some of the inputs would show up here if a rejected text had been
        // partly applied.
        EXPECT_EQ(Localization::Get("kept"), "Kept") << c.json;
    }

    log().Clear();
    const std::string missing = engine::Paths::Join(dataDir(), "nowhere.json");
    EXPECT_FALSE(Localization::LoadFile(missing));
    EXPECT_EQ(log().Count(missing, LogLevel::Error), 1) << log().Dump();
    EXPECT_EQ(Localization::Get("kept"), "Kept");
}

TEST_F(LocalizationTest, TermWithoutTextIsSkippedAndTheRestTaken) {
    log().Clear();
    // False here means that something was skipped, not that nothing was loaded, unlike the inputs
    // rejected as a whole.
    EXPECT_FALSE(Localization::LoadFromString(R"({"terms": {"one": "One", "two": 2, "three": null, "four": "Four"}})",
                                              "mixed.json"));
    EXPECT_EQ(Localization::Get("one"), "One");
    EXPECT_EQ(Localization::Get("four"), "Four");
    // The number 2 is not turned into the text "2"; the term stays unknown and reads as its key.
    EXPECT_EQ(Localization::Get("two"), "two");
    EXPECT_EQ(log().Count("term 'two'", LogLevel::Error), 1);
    EXPECT_EQ(log().Count("term 'three'", LogLevel::Error), 1);
}

TEST_F(LocalizationTest, SwitchesBetweenLoadedLanguages) {
    ASSERT_TRUE(Localization::LoadFromString(R"({"terms": {"day": "day"}})"));
    ASSERT_TRUE(Localization::LoadFromString(R"({"language": "Deutsch", "terms": {"day": "Tag"}})"));
    EXPECT_EQ(Localization::Get("day"), "day") << "loading another language does not switch to it";
    EXPECT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Localization::Get("day"), "Tag");
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    // The refused switch does not leave Deutsch in force, or this would still read "Tag".
    EXPECT_EQ(Localization::Get("day"), "day");
    // Clear drops the chosen language along with the terms of every language.
    Localization::Clear();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::TermCount(), 0u);
}

}  // namespace
