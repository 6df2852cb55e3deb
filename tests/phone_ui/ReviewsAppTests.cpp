// The reviews app: newest first under the average, at most 50 rows, rows
// reused, the time on a 12-hour clock, stars clamped, names as typed.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "agents/ReviewManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ShopReviewScreen.h"

using namespace engine;

namespace {

// Leaves the app closed in SetUp, because the list is filled when the app opens: a test first
// writes GameState::Reviews, then calls OpenApp, and closes and opens again to see later changes.
class ReviewsApp : public PhoneSceneTest {
protected:
    void OpenApp() {
        PhoneManager::OpenPhone();
        home->OpenShopReviews();
        app = dynamic_cast<ShopReviewScreen*>(phone->reviewsApp.Get());
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->IsShow());
    }
    // Builds a review that can be recognised by its number: n goes into both the name and the day.
    // Days are stored from 0 and shown from 1, so review 59 reads "Day 60".
    static ShopReview Review(int n, int stars) {
        ShopReview r;
        r.reviewType = ReviewType::StoreGeneric;
        r.goodBadLevel = 2;
        r.textIndex = 0;
        r.stars = stars;
        r.day = n;
        r.hour = 9;
        r.minute = 5;
        r.reviewerName = "Reviewer" + std::to_string(n);
        return r;
    }
    // Counts active rows, not the size of the list, since rows no longer needed stay in it.
    int ActiveRows() const {
        int n = 0;
        for (const auto& e : app->entries) n += e->IsActive() ? 1 : 0;
        return n;
    }
    static int StarsOn(const ShopReviewEntry& e) {
        int n = 0;
        for (const auto& s : e.starImages) n += s->enabled() ? 1 : 0;
        return n;
    }

    ShopReviewScreen* app = nullptr;
};

}  // namespace

TEST_F(ReviewsApp, NoReviewsShowAnEmptyListAndZero) {
    OpenApp();
    EXPECT_EQ(ActiveRows(), 0);
    EXPECT_EQ(app->ratingText->text(), "0.00");
    EXPECT_FLOAT_EQ(app->ratingFill->fillAmount(), 0.0f);
}

// 60 written: 50 kept and listed newest first; a second opening reuses the
// rows and shows a review written in between.
TEST_F(ReviewsApp, FiftyRowsNewestFirstAndReused) {
    for (int n = 0; n < 60; ++n) {
        // Trims the list the way a full store would be: the oldest entry goes from the front.
        // Reviews 10 to 59 remain, 10 to 29 with 3 stars and 30 to 59 with 4, so the average is
        // (60 + 120) / 50 = 3.6.
        GameState::Reviews.push_back(Review(n, n < 30 ? 3 : 4));
        if (GameState::Reviews.size() > 50) GameState::Reviews.erase(GameState::Reviews.begin());
    }
    OpenApp();
    ASSERT_EQ(app->entries.size(), 50u);
    EXPECT_EQ(ActiveRows(), 50);
    EXPECT_EQ(app->entries[0]->nameText->text(), "Reviewer59");
    EXPECT_EQ(app->entries[0]->dayText->text(), "Day 60");
    EXPECT_EQ(app->entries[49]->nameText->text(), "Reviewer10");
    EXPECT_EQ(app->ratingText->text(), "3.60") << "20 x 3 and 30 x 4 over the stored 50";
    EXPECT_FLOAT_EQ(app->ratingFill->fillAmount(), 3.6f / 5.0f);

    // The addresses of the rows are kept to show below that the second opening uses the same
    // objects in the same order.
    std::vector<ShopReviewEntry*> first;
    for (const auto& e : app->entries) first.push_back(e.Get());
    CloseApp();
    // One out and one in keeps the number at 50, so the second opening has no need for another
    // row.
    GameState::Reviews.erase(GameState::Reviews.begin());
    GameState::Reviews.push_back(Review(60, 5));
    OpenApp();
    ASSERT_EQ(app->entries.size(), 50u) << "no new rows";
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(app->entries[i].Get(), first[i]);
    EXPECT_EQ(app->entries[0]->nameText->text(), "Reviewer60");
    EXPECT_EQ(StarsOn(*app->entries[0]), 5);

    GameState::Reviews.resize(3);
    CloseApp();
    OpenApp();
    EXPECT_EQ(ActiveRows(), 3) << "the rows beyond are hidden";
}

TEST_F(ReviewsApp, TimeOnATwelveHourClock) {
    // Noon stays 12 and turns to PM, 13 becomes 01, and hours and minutes are padded to two
    // digits.
    struct Case {
        int hour, minute;
        const char* shown;
    } cases[] = {{9, 5, "09:05AM"}, {20, 30, "08:30PM"}, {12, 0, "12:00PM"}, {13, 7, "01:07PM"}, {11, 59, "11:59AM"}};
    for (const Case& c : cases) EXPECT_EQ(ShopReviewEntry::TimeText(c.hour, c.minute), c.shown);
}

// A damaged save: stars outside 0..5 are clamped, a text index past its list
// shows empty, a typed name never becomes markup.
TEST_F(ReviewsApp, DamagedRecordsShowSafely) {
    ShopReview many = Review(0, 9);
    ShopReview negative = Review(1, -4);
    negative.textIndex = 999;
    negative.reviewerName = "<color=red>Eve</color>";
    GameState::Reviews = {many, negative};
    GameState::SetShopName("<b>Mine</b>");
    OpenApp();
    ASSERT_EQ(ActiveRows(), 2);
    // Newest first turns the stored order round: the review with 9 stars was stored first and so
    // stands in row 1, the one with -4 in row 0.
    EXPECT_EQ(StarsOn(*app->entries[1]), 5);
    EXPECT_EQ(StarsOn(*app->entries[0]), 0);
    EXPECT_EQ(app->entries[0]->reviewText->text(), "");
    EXPECT_TRUE(log().Contains("999is Null")) << log().Dump();
    // With rich text off the tags are drawn as plain characters, so neither name has to be altered
    // to be shown.
    EXPECT_FALSE(app->entries[0]->nameText->supportRichText());
    EXPECT_FALSE(app->shopNameText->supportRichText());
    EXPECT_EQ(app->shopNameText->text(), "<b>Mine</b>");
}
