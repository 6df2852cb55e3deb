// Shop reviews: how a visit's note becomes a review (level, stars, text),
// the recently-used rule, the stored 50 and both averages, and the shown text.
#include <gtest/gtest.h>

#include <memory>

#include "agents/ReviewManager.h"
#include "core/GameState.h"
#include "core/TextDataAsset.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "shop/GameDataCatalog.h"

using namespace engine;

namespace {

std::vector<std::string> Terms(const std::string& prefix, int count) {
    std::vector<std::string> terms;
    for (int i = 0; i < count; ++i) terms.push_back(prefix + std::to_string(i));
    return terms;
}

ReviewTopicTexts Topic(ReviewType type, int bad, int neutral, int good) {
    const std::string name(ReviewTypeName(type));
    return {type, Terms(name + "_Bad_", bad), Terms(name + "_Neutral_", neutral), Terms(name + "_Good_", good)};
}

class ShopReviews : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
        Random::Seed(11);
    }
    void UseTopics(std::vector<ReviewTopicTexts> topics) {
        auto texts = std::make_shared<TextDataAsset>();
        texts->nameWordsA = {"Ann"};
        texts->reviewTopicTexts = std::move(topics);
        ReviewManager::Instance()->m_TextSO = texts;
    }
    static constexpr int kMoreStar = 50;  // the draw 0..99 is always below 100
    static constexpr int kNoMoreStar = -50;
};

}  // namespace

// Level check against the note's topic, then the stars of the level.
TEST_F(ShopReviews, LevelFallsBackByTheTopicsTextsAndSetsTheStars) {
    struct Case {
        const char* name;
        ReviewTopicTexts topic;
        int level, chance;
        int wantLevel, wantStars;
        ReviewType wantType;
    } cases[] = {
        {"good", Topic(ReviewType::ItemPrice, 1, 1, 1), 2, kMoreStar, 2, 5, ReviewType::ItemPrice},
        {"good, no extra star", Topic(ReviewType::ItemPrice, 1, 1, 1), 2, kNoMoreStar, 2, 4, ReviewType::ItemPrice},
        {"good without good texts", Topic(ReviewType::ItemPrice, 1, 1, 0), 2, kMoreStar, 1, 4, ReviewType::ItemPrice},
        {"good without good or neutral texts", Topic(ReviewType::ItemPrice, 1, 0, 0), 2, kNoMoreStar, 0, 1,
         ReviewType::ItemPrice},
        {"neutral", Topic(ReviewType::ItemPrice, 1, 1, 1), 1, kNoMoreStar, 1, 3, ReviewType::ItemPrice},
        {"neutral without neutral texts", Topic(ReviewType::ItemPrice, 1, 0, 1), 1, kMoreStar, 0, 2,
         ReviewType::ItemPrice},
        {"bad without bad texts: generic", Topic(ReviewType::ItemPrice, 0, 1, 1), 0, kMoreStar, 0, 2,
         ReviewType::StoreGeneric},
        {"no topic of that type: level kept, generic", Topic(ReviewType::CardRarity, 1, 1, 1), 2, kMoreStar, 2, 5,
         ReviewType::StoreGeneric},
    };
    for (const Case& c : cases) {
        GameState::Reviews.clear();
        UseTopics({Topic(ReviewType::StoreGeneric, 1, 1, 1), c.topic});
        ReviewManager::AddReview(ReviewType::ItemPrice, ItemType::BasicCardPack, c.level, c.chance);
        ASSERT_EQ(GameState::Reviews.size(), 1u) << c.name;
        const ShopReview& r = GameState::Reviews.back();
        EXPECT_EQ(r.goodBadLevel, c.wantLevel) << c.name;
        EXPECT_EQ(r.stars, c.wantStars) << c.name;
        EXPECT_EQ(r.reviewType, c.wantType) << c.name;
        EXPECT_EQ(r.textIndex, 0) << c.name;
        EXPECT_EQ(r.reviewerName.rfind("Ann", 0), 0u) << c.name << ": " << r.reviewerName;
    }
}

// One good text of the topic and one generic: the second review falls back to
// the generic text, the third finds both used among the last ten and is not
// written; ten reviews later the topic's text is free again.
TEST_F(ShopReviews, RecentlyUsedTextFallsBackToGenericThenToNone) {
    UseTopics({Topic(ReviewType::StoreGeneric, 1, 1, 1), Topic(ReviewType::ItemVariety, 1, 1, 1),
               Topic(ReviewType::ItemPrice, 20, 20, 20)});
    ReviewManager::AddReview(ReviewType::ItemVariety, ItemType::None, 2, 0);
    ReviewManager::AddReview(ReviewType::ItemVariety, ItemType::None, 2, 0);
    ReviewManager::AddReview(ReviewType::ItemVariety, ItemType::None, 2, 0);
    ASSERT_EQ(GameState::Reviews.size(), 2u);
    EXPECT_EQ(GameState::Reviews[0].reviewType, ReviewType::ItemVariety);
    EXPECT_EQ(GameState::Reviews[1].reviewType, ReviewType::StoreGeneric);
    EXPECT_EQ(GameState::ReviewCount, 2) << "a visit without a review is not counted";
    EXPECT_TRUE(ReviewManager::IsTextRecentlyUsed(ReviewType::ItemVariety, 2, 0));
    EXPECT_FALSE(ReviewManager::IsTextRecentlyUsed(ReviewType::ItemVariety, 1, 0)) << "another level";

    // Nine more stored reviews: the first is now the 11th from the newest.
    for (int i = 0; i < 9; ++i) GameState::Reviews.push_back({ReviewType::ItemPrice, 3, 1, i});
    EXPECT_FALSE(ReviewManager::IsTextRecentlyUsed(ReviewType::ItemVariety, 2, 0));
    ReviewManager::AddReview(ReviewType::ItemVariety, ItemType::None, 2, 0);
    EXPECT_EQ(GameState::Reviews.back().reviewType, ReviewType::ItemVariety);
}

// An empty list of the level is no text of the topic's own; an empty generic
// list means no review, never a blank one.
TEST_F(ShopReviews, EmptyListsFallBackOrWriteNothing) {
    UseTopics({Topic(ReviewType::StoreGeneric, 0, 2, 2), Topic(ReviewType::SmellyCustomer, 0, 0, 3)});
    ReviewManager::AddReview(ReviewType::SmellyCustomer, ItemType::None, 0, 0);
    EXPECT_TRUE(GameState::Reviews.empty()) << "no bad text anywhere";
    ReviewManager::AddReview(ReviewType::BlockedStore, ItemType::None, 1, 0);
    ASSERT_EQ(GameState::Reviews.size(), 1u) << "no such topic: a generic neutral text";
    EXPECT_EQ(GameState::Reviews[0].reviewType, ReviewType::StoreGeneric);

    UseTopics({Topic(ReviewType::ItemPrice, 1, 1, 1)});
    ReviewManager::AddReview(ReviewType::ItemPrice, ItemType::None, 2, 0);
    ReviewManager::AddReview(ReviewType::ItemPrice, ItemType::None, 2, 0);
    EXPECT_EQ(GameState::Reviews.size(), 2u) << "no generic topic: the repeat writes nothing";
    EXPECT_EQ(GameState::ReviewCount, 2);

    ReviewManager::SubmitVisitNotes({});
    EXPECT_EQ(GameState::ReviewCount, 2) << "a visit without notes writes nothing";
    ReviewManager::SubmitVisitNotes({{ReviewType::ItemPrice, ItemType::None, 0, 0}});
    EXPECT_EQ(GameState::ReviewCount, 3);
}

// 10 one-star and then 50 five-star reviews: the oldest ten drop out; the
// stored average is 5, the lifetime average covers all 60.
TEST_F(ShopReviews, FiftyAreKeptWithBothAverages) {
    UseTopics({Topic(ReviewType::StoreGeneric, 200, 200, 200), Topic(ReviewType::ItemPrice, 200, 200, 200)});
    for (int i = 0; i < 10; ++i) ReviewManager::AddReview(ReviewType::ItemPrice, ItemType::None, 0, kNoMoreStar);
    for (int i = 0; i < 50; ++i) ReviewManager::AddReview(ReviewType::ItemPrice, ItemType::None, 2, kMoreStar);
    ASSERT_EQ(GameState::ReviewCount, 60);
    ASSERT_EQ(GameState::Reviews.size(), 50u);
    for (const ShopReview& r : GameState::Reviews) EXPECT_EQ(r.stars, 5);
    EXPECT_FLOAT_EQ(ReviewManager::GetAverageRating(), 5.0f);
    EXPECT_NEAR(GameState::AverageReviewRating, (10.0f * 1 + 50.0f * 5) / 60.0f, 1e-4f);
    GameState::Reviews.clear();
    EXPECT_FLOAT_EQ(ReviewManager::GetAverageRating(), 0.0f);
}

// "XXX" is the shop's name shown as typed, "YYY" the item's name; a text
// without either is the translation; bad indexes show nothing.
TEST_F(ShopReviews, TextFillsThePlaceholdersAndEscapesTheShopName) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    ReviewTopicTexts price{ReviewType::ItemPrice, {"Plain words"}, {}, {"At XXX, YYY was cheap. XXX!"}};
    UseTopics({Topic(ReviewType::StoreGeneric, 1, 1, 1), price});
    GameState::SetShopName("<color=red>Bo</color>");
    const std::string item = GameDataCatalog::GetItemData(ItemType::BasicCardPack).GetLocalizedName();
    ASSERT_FALSE(item.empty());

    const std::string text =
        ReviewManager::GetReviewText({ReviewType::ItemPrice, 5, 2, 0, 0, 9, 5, ItemType::BasicCardPack, "Ann"});
    const std::vector<TextRun> runs = ParseRichText(text, TextRun{});
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_EQ(runs[0].text, "At <color=red>Bo</color>, " + item + " was cheap. <color=red>Bo</color>!");
    EXPECT_EQ(ReviewManager::GetReviewText({ReviewType::ItemPrice, 1, 0, 0}), "Plain words");

    struct Bad {
        const char* name;
        ShopReview review;
    } bad[] = {{"negative index", {ReviewType::ItemPrice, 1, 0, -1}},
               {"no such topic", {ReviewType::CardRarity, 1, 0, 0}},
               {"no such level", {ReviewType::ItemPrice, 1, 3, 0}},
               {"index past the list", {ReviewType::ItemPrice, 1, 0, 4}}};
    for (const Bad& b : bad) EXPECT_EQ(ReviewManager::GetReviewText(b.review), "") << b.name;
    EXPECT_EQ(log().Count("1: 4is Null"), 1) << log().Dump();
}
