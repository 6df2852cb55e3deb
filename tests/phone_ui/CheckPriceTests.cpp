// The check-price app and its chart: the change against yesterday, the
// locked rows, card paging, the axis and the day labels.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "checkout/CheckPriceScreen.h"
#include "checkout/PriceChartScreen.h"
#include "core/FormatUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Opens the price app the way a player does, phone first and then the home screen's button, so
// each test starts on a shown screen. The chart is reached through the price screen and shares its
// life.
class CheckPriceTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        screen = phone->checkPriceApp.Get();
        chart = screen->chartScreen.Get();
        PhoneManager::OpenPhone();
        home->OpenCheckPrice();
        ASSERT_TRUE(screen->IsShow());
    }
    // An item with base 10 and the given history of percents (today last).
    static void History(ItemType type, std::vector<float> percents) {
        // The item type is the index into three parallel lists. With a base of 10, a percent of p
        // means a price of 10 * (1 + p / 100), so 10 percent is 11.00. The history must not be
        // empty, since its last entry is read as today's percent.
        const size_t i = static_cast<size_t>(type);
        GameState::ItemBaseMarketPrices.at(i) = 10.0f;
        // Today's percent has to be read before the vector is moved into the history below; after
        // the move there may be no last entry.
        GameState::ItemMarketPercents.at(i) = percents.back();
        GameState::ItemPriceHistories.at(i).history = std::move(percents);
    }
    MarketPriceRow* Row(size_t i) const { return screen->rowList.at(i).Get(); }
    CheckPriceScreen* screen = nullptr;
    PriceChartScreen* chart = nullptr;
};

}  // namespace

TEST_F(CheckPriceTest, ARowShowsItsChangeAgainstYesterday) {
    const ItemType type = CheckPriceScreen::TabItems(0).front();
    struct Case {
        const char* name;
        std::vector<float> percents;
        const char* marker;
        std::string text;
    };
    // The change is today's price less yesterday's: from 0 to 10 percent is 11.00 - 10.00 = 1.00.
    // With a single day there is nothing to compare, so the row is flat. A rise and no change get
    // a plus sign in front, while a fall relies on the minus from the formatter. 0.05 percent of
    // 10 is 0.005, too little to count as a rise.
    const Case cases[] = {
        {"one day only", {0.0f}, "flat", "+" + FormatUtility::FormatMoney(0.0f)},
        {"a rise", {0.0f, 10.0f}, "up", "+" + FormatUtility::FormatMoney(1.0f)},
        {"a fall", {10.0f, 0.0f}, "down", FormatUtility::FormatMoney(-1.0f)},
        {"half a cent is no change", {0.0f, 0.05f}, "flat", "+" + FormatUtility::FormatMoney(0.0f)},
    };
    for (const Case& c : cases) {
        History(type, c.percents);
        screen->CloseScreen();
        home->OpenCheckPrice();  // the list is refilled on every open
        MarketPriceRow* row = Row(0);
        EXPECT_EQ(row->itemType, type);
        EXPECT_EQ(row->changeText->text(), c.text) << c.name;
        const std::string m = c.marker;
        EXPECT_EQ(row->upMarker->activeSelf(), m == "up") << c.name;
        EXPECT_EQ(row->downMarker->activeSelf(), m == "down") << c.name;
        EXPECT_EQ(row->flatMarker->activeSelf(), m == "flat") << c.name;
    }
}

TEST_F(CheckPriceTest, ALockedLicensedItemShowsQuestionMarksButItsMarketPrice) {
    ItemType locked = ItemType::None;
    // The item is searched for in the designer data instead of being named, so the test survives
    // changes to that data. It needs both a licence requirement and a restock index of at least 1;
    // without such an item the test is skipped, not failed.
    for (ItemType t : CheckPriceScreen::TabItems(3))
        if (GameDataCatalog::GetItemData(t).requiresLicence() && GameDataCatalog::GetRestockIndexOfItem(t) >= 1) {
            locked = t;
            break;
        }
    if (locked == ItemType::None) GTEST_SKIP() << "the designer data has no item hidden until licensed";
    screen->SelectTab(3);
    for (const auto& ref : screen->rowList)
        if (MarketPriceRow* row = ref.Get(); row && row->IsActive() && row->itemType == locked) {
            EXPECT_EQ(row->nameText->text(), "???");
            EXPECT_EQ(row->marketPriceText->text(), FormatUtility::FormatMoney(GameState::GetItemMarketPrice(locked)));
            // The chart has to hide the item's price as well, or opening it would give away what
            // the row conceals.
            screen->OpenItemChart(locked);
            EXPECT_EQ(chart->itemPriceText->text(), "???");
            return;
        }
    ADD_FAILURE() << "the locked item has no row";
}

TEST_F(CheckPriceTest, CardPagesTurnByOneAndByTenAndStopAtTheEnds) {
    screen->SelectTab(4);
    ASSERT_TRUE(screen->cardPager->activeSelf());
    const int last = screen->lastCardPage;
    // The jumps below need this many pages: ten forward from page 0 must land on 10 without being
    // cut short, and the later jump from three before the end must overshoot.
    ASSERT_GT(last, 12);
    // Pages count from 0 inside the screen but from 1 in the label, which also shows the number of
    // pages, not the last index.
    EXPECT_EQ(screen->pageText->text(), "1 / " + std::to_string(last + 1));
    screen->PreviousPage();
    screen->PreviousTenPages();
    EXPECT_EQ(screen->cardPage, 0);
    screen->NextTenPages();
    EXPECT_EQ(screen->cardPage, 10);
    screen->PreviousTenPages();
    EXPECT_EQ(screen->cardPage, 0);
    screen->ShowCardPage(7);
    screen->PreviousTenPages();
    EXPECT_EQ(screen->cardPage, 0) << "below 10 goes to the first page";
    // Ten on from last - 3 would be last + 7, so the jump is held at the last page.
    screen->ShowCardPage(last - 3);
    screen->NextTenPages();
    EXPECT_EQ(screen->cardPage, last);
    screen->NextPage();
    EXPECT_EQ(screen->cardPage, last);
    int shown = 0;
    for (const auto& ref : screen->rowList)
        if (ref.Get() && ref->IsActive()) ++shown;
    // Each monster has one card per variant, and a page holds 12. With 160 cards the last page
    // index would be 13, and 160 - 13 * 12 leaves 4 rows shown.
    const int total = static_cast<int>(GameDataCatalog::GetMonsterIdList(CardExpansion::Velloran).size()) *
                      GameState::GetCardVariantCount(CardExpansion::Velloran, true);
    EXPECT_EQ(shown, total - last * 12) << "the last page holds what is left";

    // An answer of the picker outside the priced expansions changes nothing;
    // the screen stops listening once it closed.
    screen->ChooseExpansion();
    Deliver<CardExpansionSelectedEvent>(static_cast<int>(CardExpansion::Snackquest));
    EXPECT_EQ(screen->cardExpansion, CardExpansion::Velloran);
    screen->ChooseExpansion();
    Deliver<CardExpansionSelectedEvent>(static_cast<int>(CardExpansion::Ghost));
    EXPECT_EQ(screen->cardExpansion, CardExpansion::Ghost);
    // The screen was on the last page, so 0 here shows that a new expansion starts again from its
    // first page.
    EXPECT_EQ(screen->cardPage, 0);
    // The picker is left waiting when the screen closes, so the answer that follows would still
    // change the expansion if the listener stayed on.
    screen->ChooseExpansion();
    screen->CloseScreen();
    Deliver<CardExpansionSelectedEvent>(static_cast<int>(CardExpansion::Destiny));
    EXPECT_EQ(screen->cardExpansion, CardExpansion::Ghost);
}

TEST_F(CheckPriceTest, TheAxisStepFollowsTheLargestValue) {
    // The step is not a fixed share of the maximum: 1500 gives 50, a thirtieth, while 100 gives 4,
    // a twenty-fifth.
    const struct {
        float max, step;
    } rows[] = {{25000.0f, 1000.0f}, {20000.0f, 900.0f}, {1500.0f, 50.0f}, {1000.0f, 25.0f}, {100.0f, 4.0f},
                {55.0f, 2.5f},       {12.0f, 0.5f},      {1.5f, 0.05f},    {0.6f, 0.02f},    {0.3f, 0.01f}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(PriceChartScreen::MinimumStep(r.max), r.step) << r.max;

    // The axis holds every value, however far they spread.
    chart->DrawChart({100.0f, 30000.0f});
    EXPECT_LE(chart->gridValues.front(), 100.0f);
    EXPECT_EQ(chart->gridValues.size(), 12u);
    EXPECT_FLOAT_EQ(chart->step, 2990.0f) << "no cap on the step";
    for (float v : chart->normalizedValues) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(CheckPriceTest, ThirtyDaysOnDayFortyOneAreLabelledTwelveToFortyOne) {
    // The index counts from 0, so 40 is day 41. The last of 30 points is today, and the first is
    // 41 - 29 = 12.
    GameState::DayIndex = 40;
    std::vector<float> data;
    // The values run 10, 11, 12 and back to 10, so the segments both rise and fall.
    for (int i = 0; i < 30; ++i) data.push_back(10.0f + static_cast<float>(i % 3));
    chart->DrawChart(data);
    EXPECT_EQ(chart->dayLabels.at(0)->text(), "12");
    EXPECT_EQ(chart->dayLabels.at(29)->text(), "41");
    EXPECT_FALSE(chart->dayLabels.at(1)->gameObject().activeSelf()) << "odd labels hidden";
    EXPECT_TRUE(chart->dayLabels.at(29)->gameObject().activeSelf()) << "but the last";
    int segments = 0;
    for (const auto& s : chart->segments)
        if (s.Get() && s->isActive) ++segments;
    EXPECT_EQ(segments, 29);
    // Each segment joins its two points.
    for (size_t i = 0; i + 1 < 30; ++i) {
        const Vector2 a = chart->points[i]->anchoredPosition(), b = chart->points[i + 1]->anchoredPosition();
        const RectTransform& seg = EnsureRectTransform(chart->segments[i]->gameObject());
        // A segment's width is the straight distance between its points, so a sloping one must be
        // longer than the horizontal gap.
        EXPECT_NEAR(seg.sizeDelta().x, std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)), 0.01f);
    }
    // One day draws one point and no segment.
    chart->DrawChart({5.0f});
    // The chart still holds the 29 segments of the previous drawing, so this also shows that
    // leftovers are switched off.
    segments = 0;
    for (const auto& s : chart->segments)
        if (s.Get() && s->isActive) ++segments;
    EXPECT_EQ(segments, 0);
    EXPECT_TRUE(chart->points[0]->gameObject().activeSelf());
}

TEST_F(CheckPriceTest, AClickOnAnotherTabAndBackShowsTheFirstTabAgain) {
    // Sends the click straight to the toggle's handler, with a default event and no pointer
    // position.
    auto click = [](Toggle* t) {
        PointerEventData e;
        t->OnPointerClick(e);
    };
    Toggle* first = screen->tabToggles.at(0).Get();
    Toggle* second = screen->tabToggles.at(1).Get();
    click(second);
    EXPECT_EQ(screen->currentTab, 1);
    EXPECT_FALSE(first->isOn());
    click(first);
    EXPECT_EQ(screen->currentTab, 0);
    EXPECT_FALSE(second->isOn());
    // A toggle on its own would flip off at a second click; here one tab has to stay on, so the
    // click changes nothing.
    click(first);
    EXPECT_TRUE(first->isOn()) << "the tab that is on stays on";
}
