// The set-price screen: typed amounts in every currency, the buttons, the
// profit colour, the three modes and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../shop/ShopFloorFixture.h"
#include "cards/CardShelf.h"
#include "checkout/SetPriceScreen.h"
#include "checkout/TypedAmount.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Types amounts into a real set-price screen and presses its handlers, then compares the screen's
// price and texts with what GameState holds. The fixture builds the screen on a bare canvas and
// fixes one item's market price at 10, which the expected button results are worked out from.
// Edits go in through the input field's own events, so the path from typed text to stored base
// money is the one under test. The chosen currency is a static shared between tests, so TearDown
// puts it back to USD.
constexpr ItemType kItem = ItemType::BasicCardPack;

class SetPriceScreenTest : public ShopFloorTest {
protected:
    void SetUp() override {
        ShopFloorTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        screen = BuildSetPriceScreen(&canvas->transform());
        SetMarket(kItem, 10.0f);
    }
    void TearDown() override {
        GameBuilder::currency = CurrencyType::USD;
        ShopFloorTest::TearDown();
    }
    // The percent is zeroed so that the market price equals the base price given here: with 10 and
    // 0 percent the buttons start from exactly 10.
    static void SetMarket(ItemType type, float price) {
        GameState::ItemBaseMarketPrices.at(static_cast<size_t>(type)) = price;
        GameState::ItemMarketPercents.at(static_cast<size_t>(type)) = 0.0f;
    }
    static CardData Card(MonsterType monster, int border = 0) {
        CardData c;
        c.monsterType = monster;
        c.borderType = border;
        return c;
    }
    // Types the text and ends the edit, as the player does.
    void Type(const std::string& text) {
        InputField* field = screen->priceInput.Get();
        // onSelect comes before the text changes, so it receives the old text. onEndEdit comes
        // last because it is the event that takes the amount over, while a bare change just
        // previews it.
        field->onSelect.Invoke(field->text());
        field->set_text(text);
        field->onValueChanged.Invoke(text);
        field->onEndEdit.Invoke(text);
    }
    SetPriceScreen* screen = nullptr;
};

}  // namespace

TEST_F(SetPriceScreenTest, TypedAmountsAreReadInTheChosenCurrencyAndStoredInBaseMoney) {
    struct Row {
        CurrencyType currency;
        const char* typed;
        float stored;
        const char* inputShows;
    };
    // The expected values imply 100 Yen, 2 AUD or 2.5 CNY to one unit of base money. For "1234,4"
    // Yen the comma becomes a point, 1234.4 rounds to 1234 whole Yen, and 1234 / 100 stores 12.34.
    const Row rows[] = {
        {CurrencyType::Euro, "12,5", 12.5f, "12.50"},     // a comma reads as the decimal point
        {CurrencyType::Euro, "12.125", 12.12f, "12.12"},  // half to even at the cent
        {CurrencyType::Euro, "-3", 0.0f, "0.00"},         // not above 0 stores 0
        {CurrencyType::Euro, "", 0.0f, "0.00"},
        {CurrencyType::Euro, "abc", 0.0f, "0.00"},
        {CurrencyType::Euro, "99999999", 1000000.0f, "1000000.00"},  // clamped before rounding
        {CurrencyType::Yen, "250", 2.5f, "250"},                     // whole Yen in the field
        {CurrencyType::Yen, "1234,4", 12.34f, "1234"},
        {CurrencyType::AUD, "2", 1.0f, "2.00"},
        {CurrencyType::CNY, "1", 0.4f, "1.00"},
    };
    // The screen is opened once and the currency changes underneath it, so each edit has to read
    // the currency in force at that moment.
    screen->OpenForItem(kItem);
    for (const Row& r : rows) {
        GameBuilder::currency = r.currency;
        Type(r.typed);
        EXPECT_FLOAT_EQ(screen->price, r.stored) << r.typed;
        EXPECT_EQ(screen->priceInput->text(), r.inputShows) << r.typed;
    }
}

TEST_F(SetPriceScreenTest, NoTypedTextOverflowsTheRounding) {
    for (const char* text : {"1e30", "-1e30", "340282346638528859811704183484516925440", "NaN", "inf", "1e-30"}) {
        const float v = ParseTypedAmount(text);
        // NaN and infinity fail here; the next check uses the absolute value so that a huge
        // negative amount is bounded as well.
        EXPECT_TRUE(std::isfinite(v)) << text;
        EXPECT_LE(std::fabs(v), kMaxTypedAmount) << text;
    }
}

TEST_F(SetPriceScreenTest, ButtonsStartFromTheMarketPriceWhileNoPriceIsSet) {
    struct Row {
        CurrencyType currency;
        float priceBefore;
        void (SetPriceScreen::*press)();
        float after;
    };
    // A stored price of 0 counts as not set, so plus ten percent starts from the market's 10 and
    // gives 11. A price already set is kept as the start: 12.5 rounds to 12 and does not fall back
    // to the market's 10.
    const Row rows[] = {
        {CurrencyType::USD, 0.0f, &SetPriceScreen::OnPressPlusTenPercent, 11.0f},
        {CurrencyType::USD, 0.0f, &SetPriceScreen::OnPressMinusTenPercent, 9.0f},
        {CurrencyType::USD, 4.0f, &SetPriceScreen::OnPressMarketPrice, 10.0f},
        {CurrencyType::USD, 12.5f, &SetPriceScreen::OnPressRoundPrice, 12.0f},  // half to even
        {CurrencyType::USD, 13.5f, &SetPriceScreen::OnPressRoundPrice, 14.0f},
        {CurrencyType::Yen, 12.5f, &SetPriceScreen::OnPressRoundPrice, 12.0f},  // 1250 Yen -> 1200
        {CurrencyType::Yen, 13.5f, &SetPriceScreen::OnPressRoundPrice, 14.0f},  // 1350 Yen -> 1400
        {CurrencyType::Yen, 0.0f, &SetPriceScreen::OnPressRoundPrice, 10.0f},   // from the market price
    };
    for (const Row& r : rows) {
        GameBuilder::currency = r.currency;
        // The price must be stored before the screen opens, because opening is what loads it into
        // the screen.
        GameState::SetItemPrice(kItem, r.priceBefore);
        screen->OpenForItem(kItem);
        (screen->*r.press)();
        EXPECT_FLOAT_EQ(screen->price, r.after) << r.priceBefore;
        screen->CloseScreen();
    }
}

TEST_F(SetPriceScreenTest, ProfitIsGreenRedOrWhiteByTheShownAmounts) {
    // Ten units at 2.0 each make the average cost 2, so typing 3 shows a gain of 1, typing 1 a
    // loss of 1, and typing 2 neither.
    GameState::AddItemStockWithCost(kItem, 10, 2.0f);
    screen->OpenForItem(kItem);
    const struct {
        const char* typed;
        Color color;
    } rows[] = {
        {"3", SetPriceScreen::kProfitColor}, {"1", SetPriceScreen::kLossColor}, {"2", SetPriceScreen::kNoProfitColor}};
    for (const auto& r : rows) {
        Type(r.typed);
        EXPECT_EQ(screen->profitText->color(), r.color) << r.typed;
    }
    // While typing, the profit stays that of the price in force.
    screen->OnInputChanged("50");
    // The last row left 2 as the price in force, so the colour is still white; counting the
    // unfinished 50 would turn it green.
    EXPECT_EQ(screen->profitText->color(), SetPriceScreen::kNoProfitColor);
    EXPECT_TRUE(screen->previewPriceText->gameObject().activeSelf());
    EXPECT_FALSE(screen->priceText->gameObject().activeSelf());
}

TEST_F(SetPriceScreenTest, DoneStoresTheItemPriceAndCloses) {
    screen->OpenForItem(kItem);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(screen->averageCostText->text(), FormatUtility::FormatMoney(0.0f));
    Type("7.5");
    screen->doneBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(GameState::GetItemPrice(kItem, false), 7.5f);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->grp->alpha(), 0.0f);
}

TEST_F(SetPriceScreenTest, NothingOpensForNoItemOrNoCard) {
    screen->OpenForItem(ItemType::None);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_TRUE(log().Contains("Item type cannot be none"));
    screen->OpenForCard(CardData{});
    EXPECT_FALSE(screen->IsShown());
    // The first card decides: the valid second card does not make the list open.
    screen->OpenForCards({CardData{}, Card(MonsterType::EvilEye)});
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(screen->pageLeftBtn->gameObject().activeSelf()) << "no page buttons without a first card";
    EXPECT_TRUE(log().Contains("Card type cannot be none"));
}

TEST_F(SetPriceScreenTest, ACardShelfsPagesStayOpenAfterDoneAndTheListIsTheScreensOwn) {
    std::vector<CardData> cards{Card(MonsterType::EvilEye), Card(MonsterType::Inky, 2)};
    screen->OpenForCards(cards);
    cards.clear();  // the shelf's list may go; the screen keeps its copy
    ASSERT_TRUE(screen->IsShown());
    EXPECT_EQ(screen->pageTxt->text(), "1/2");
    EXPECT_TRUE(screen->pageRightBtn->gameObject().activeSelf());
    EXPECT_EQ(screen->averageCostText->text(), "-");
    Type("3");
    screen->OnPressConfirm();
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FLOAT_EQ(GameState::GetCardPrice(Card(MonsterType::EvilEye)), 3.0f);
    screen->OnPressRightPage();
    screen->OnPressRightPage();  // stays on the last page
    EXPECT_EQ(screen->pageTxt->text(), "2/2");
    Type("9");
    screen->OnPressLeftPage();  // a typed price not confirmed is dropped
    EXPECT_FLOAT_EQ(GameState::GetCardPrice(Card(MonsterType::Inky, 2)), 0.0f);
    screen->CloseScreen();
    EXPECT_TRUE(screen->cardDatas.empty());
    EXPECT_EQ(screen->pageTxt->text(), "");

    // One priced card: Done stores and the screen stays open, no page buttons.
    screen->OpenForCards({Card(MonsterType::Inky)});
    EXPECT_FALSE(screen->pageLeftBtn->gameObject().activeSelf());
    Type("4");
    screen->OnPressConfirm();
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FLOAT_EQ(GameState::GetCardPrice(Card(MonsterType::Inky)), 4.0f);

    // A single card from its tag closes on Done.
    screen->CloseScreen();
    // Whether Done closes depends on how the screen was opened, not on the number of cards: the
    // one-card list above stayed open, this single card does not.
    screen->OpenForCard(Card(MonsterType::EvilEye));
    screen->OnPressConfirm();
    EXPECT_FALSE(screen->IsShown());
}
