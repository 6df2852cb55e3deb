// The restock app: rows by licence, the quantity popup, the cart and its
// shipping fee, licences and paying for an order.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/RestockAppScreen.h"
#include "phone_ui/RestockCartScreen.h"
#include "phone_ui/RestockItemEntry.h"
#include "phone_ui/TutorialTaskProgress.h"
#include "shop/RestockDeliveryManager.h"

using namespace engine;

namespace {

// Starts each test with the phone open and the restock app on screen. The app, its quantity popup
// and its cart screen are fetched in SetUp as plain pointers, and the tests read their state
// directly, so a count typed or pressed on one widget can be followed into the cart entries, the
// cart rows and GameState.
class RestockAppTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        PhoneManager::OpenPhone();
        home->OpenRestockApp();
        app = phone->restockApp.Get();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // app that did not open.
        ASSERT_TRUE(app->IsShow());
        popup = app->addToCartPopup.Get();
        cart = app->cartScreen.Get();
    }
    // Returns the value of the first progress record with this condition. A condition without a
    // record gives 0, so the result cannot tell a missing record from one that still stands at 0.
    float TutorialValue(TutorialTaskCondition c) const {
        for (const auto& r : GameState::TutorialProgress)
            if (r.condition == c) return r.value;
        return 0.0f;
    }
    // Uses at(), so a row index past the list throws instead of reading beyond it.
    RestockCartRow* CartRow(size_t i) const { return cart->rows.at(i).Get(); }

    RestockAppScreen* app = nullptr;
    AddToCartPopup* popup = nullptr;
    RestockCartScreen* cart = nullptr;
};

}  // namespace

TEST_F(RestockAppTest, ShippingIsTwoPerBoxAtLeastFiveAndAtMostAThousand) {
    // The rows sit on both sides of each limit. Two boxes would cost 4 and are raised to 5; three
    // cost 6, the first fee above the minimum; 499 cost 998; 500 reach the cap exactly and 600,
    // which would be 1200, stay at 1000. No boxes cost nothing, so the minimum does not apply to
    // an empty cart.
    const struct {
        int64_t boxes, fee;
    } rows[] = {{0, 0}, {1, 5}, {2, 5}, {3, 6}, {150, 300}, {499, 998}, {500, 1000}, {600, 1000}};
    for (const auto& r : rows) EXPECT_EQ(RestockAppScreen::ShippingFee(r.boxes), r.fee) << r.boxes;

    app->AddToCart(0, 3);
    // unitCost is the price of one item, not of one box, so it is multiplied by the items in all
    // three boxes. The 6 added below is the fee for three boxes, already above the minimum of 5.
    const float items = CartRow(0)->unitCost * static_cast<float>(CartRow(0)->itemCount);
    EXPECT_FLOAT_EQ(cart->total, items + 6.0f);
    // The badge counts boxes, not entries: one entry of three boxes shows 3.
    EXPECT_EQ(app->cartCountText->text(), "3");
    EXPECT_TRUE(app->cartBadge->activeSelf());
}

TEST_F(RestockAppTest, OnANewGameOnlyTheFirstRowCanBeOrdered) {
    ASSERT_FALSE(app->rows.empty());
    int shown = 0;
    for (const auto& ref : app->rows) {
        const RestockItemEntry* row = ref.Get();
        // The list may hold inactive rows; they carry nothing to check and must not count as
        // shown.
        if (!row->IsActive()) continue;
        ++shown;
        const bool owned = row->restockIndex == 0;
        EXPECT_EQ(row->contentObject->activeSelf(), owned) << row->restockIndex;
        EXPECT_EQ(row->lockedPanel->activeSelf(), !owned) << row->restockIndex;
    }
    // With a single active row the locked side of the checks above would never have been tried.
    EXPECT_GT(shown, 1);
}

TEST_F(RestockAppTest, ThePopupCountsBoxesAndTheCartTakesTypedCounts) {
    app->OpenAddToCartPopup(0);
    ASSERT_TRUE(popup->IsShow());
    // More presses than the limit allows, so the count has to stop by itself. Typing is not bound
    // by 99, as the 150 below shows.
    for (int i = 0; i < 120; ++i) popup->Plus();
    EXPECT_EQ(popup->quantity, 99) << "the plus button stops at 99";
    popup->OnQuantityTyped("150");
    EXPECT_EQ(popup->quantity, 150);
    popup->OnQuantityTyped("abc");
    EXPECT_EQ(popup->quantity, 150) << "text that is no whole number changes nothing";
    // A negative number is still a whole number, so unlike "abc" it is taken, and then raised to
    // 0.
    popup->OnQuantityTyped("-4");
    EXPECT_EQ(popup->quantity, 0);
    popup->ConfirmAdd();
    EXPECT_TRUE(app->cart.empty()) << "no boxes, nothing added";
    // Twenty nines do not fit in 64 bits. The count must end at the typing limit, not wrap round,
    // and not be ignored as if it were no number.
    popup->OnQuantityTyped("99999999999999999999");
    EXPECT_EQ(popup->quantity, RestockAppScreen::kMaxTypedBoxes);
    popup->OnQuantityTyped("150");
    popup->ConfirmAdd();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(app->CartBoxes(0), 150);
    EXPECT_GT(cart->total, 0.0f);

    RestockCartRow* row = CartRow(0);
    // A typed count replaces the old one: 150 becomes 20, not 170.
    row->OnCountTyped("20");
    EXPECT_EQ(app->CartBoxes(0), 20);
    row->OnCountTyped("5000");
    EXPECT_EQ(app->CartBoxes(0), RestockAppScreen::kMaxTypedBoxes);
    // Brings the entry down to one box, so that a single minus reaches zero.
    row->OnCountTyped("1");
    row->Minus();
    EXPECT_TRUE(app->cart.empty()) << "minus at 1 box removes the entry";
    app->AddToCart(0, 4);
    CartRow(0)->OnCountTyped("0");
    EXPECT_TRUE(app->cart.empty()) << "typing 0 removes it";
}

TEST_F(RestockAppTest, TwentyEntriesFillTheCartButARowsPlusStillAdds) {
    // One box for each of MaxCount different indices makes MaxCount separate entries. AddToCart is
    // called directly, so the rows need not be on display or licensed.
    for (int i = 0; i < RestockCartScreen::MaxCount; ++i) app->AddToCart(i, 1);
    EXPECT_FALSE(app->CanAddCartEntry());
    app->OpenAddToCartPopup(0);
    popup->ConfirmAdd();
    EXPECT_EQ(TakeWarning(), WarningType::CartTooManyItem);
    EXPECT_EQ(app->CartBoxes(0), 1) << "not even to an entry already in the cart";
    // Plus on a cart row raises the count of an entry that already has its place, so the limit on
    // entries does not stop it.
    CartRow(0)->Plus();
    EXPECT_EQ(app->CartBoxes(0), 2);
}

TEST_F(RestockAppTest, ALicenceNeedsTheShownLevelAndTheMoney) {
    // Catalogue row 3 needs the shown level 2 and costs 60.
    const int row = 3;
    ASSERT_EQ(GameDataCatalog::GetRestockData(row).requiredLevel, 2);
    // Takes the widget that shows index 0 and refills it with row 3, so the test does not depend
    // on where row 3 would be listed.
    RestockItemEntry* entry = app->FindEntryRow(0);
    entry->Fill(app, row);
    // The stored level counts from 0: a stored 0 is shown as level 1, and a stored 1 is the level
    // 2 this row asks for.
    GameState::ShopLevel = 0;
    entry->BuyLicence();
    EXPECT_EQ(TakeWarning(), WarningType::ShopLevelNotEnough);
    EXPECT_FALSE(GameState::IsItemLicenseUnlocked(row));

    GameState::ShopLevel = 1;
    // The level now suffices, so the 50 against a price of 60 is the one reason left to refuse.
    SetMoney(50.0f);
    entry->BuyLicence();
    EXPECT_EQ(TakeWarning(), WarningType::Money);

    SetMoney(100.0f);
    entry->BuyLicence();
    EXPECT_TRUE(GameState::IsItemLicenseUnlocked(row));
    EXPECT_TRUE(entry->contentObject->activeSelf());
    // Costs enter the day's report as negative amounts. The licence and the report change within
    // the call; the balance is read two frames later, as 100 - 60 = 40.
    EXPECT_FLOAT_EQ(GameState::TodayReport.upgradeCosts, -60.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 40.0f);
}

TEST_F(RestockAppTest, TwoBuysInOneFrameShareTheBalance) {
    SetMoney(100.0f);
    // High enough for row 3, so the level check cannot be what stops the purchase.
    GameState::ShopLevel = 5;
    RestockItemEntry* a = app->FindEntryRow(0);
    a->Fill(app, 3);  // 60
    a->BuyLicence();
    app->AddToCart(0, 1);
    // The two bounds give the test its meaning: the cart must be affordable with the 100 at the
    // start but not with the 40 left after the licence. Outside that range the refusal would prove
    // nothing about the shared balance.
    ASSERT_LT(cart->total, 100.0f);
    ASSERT_GT(cart->total, 40.0f);
    cart->ConfirmCheckout();  // same frame: 40 left to spend
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    EXPECT_EQ(app->CartBoxes(0), 1) << "the refused cart stays";
    // Only the licence was paid for: 100 - 60, with nothing taken for the refused cart.
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 40.0f);
}

TEST_F(RestockAppTest, PayingSevenBoxesQueuesThemAndGivesThirtyFiveExperience) {
    SetMoney(100000.0f);
    const int expBefore = GameState::ShopExp + 0;
    const int levelBefore = GameState::ShopLevel;
    app->AddToCart(0, 7);
    // Total and item count are read before paying, because checkout empties the cart.
    const float total = cart->total;
    const int64_t items = CartRow(0)->itemCount;
    const int stockBefore =
        GameState::ItemStockCounts.at(static_cast<size_t>(GameDataCatalog::GetRestockData(0).itemType));
    cart->ConfirmCheckout();
    EXPECT_TRUE(app->cart.empty());
    EXPECT_FALSE(app->cartBadge->activeSelf());
    EXPECT_FLOAT_EQ(GameState::TodayReport.purchaseCosts, -total);
    EXPECT_FLOAT_EQ(TutorialValue(TutorialTaskCondition::RestockItem), 7.0f);
    // The stock count rises by items, not boxes, and does so at checkout, before the boxes are
    // delivered.
    EXPECT_EQ(GameState::ItemStockCounts.at(static_cast<size_t>(GameDataCatalog::GetRestockData(0).itemType)),
              stockBefore + items);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 100000.0f - total);
    // Seven boxes at 5 points each give 35. The comparison is skipped if the points raised the
    // shop level, since ShopExp then need not be the plain sum.
    if (GameState::ShopLevel == levelBefore) EXPECT_EQ(GameState::ShopExp, expBefore + 35);
    // Some boxes may leave the queue during the two frames, so the queue and the boxes already
    // delivered are added up; neither number is fixed alone.
    int boxes = 0;
    for (const auto& d : GameState::PendingDeliveries) boxes += d.boxCount;
    const size_t delivered = RestockDeliveryManager::GetItemBoxes().size();
    EXPECT_EQ(static_cast<size_t>(boxes) + delivered, 7u) << "queued or already at the delivery point";

    // An empty cart is refused.
    cart->ConfirmCheckout();
    EXPECT_EQ(TakeWarning(), WarningType::NothingInCart);
}

TEST_F(RestockAppTest, TabsActAsOneGroupUnderThePointer) {
    // Sends a pointer click to the toggle instead of setting its value, so the group's rules take
    // part as they do for a player.
    auto click = [](Toggle* t) {
        PointerEventData e;
        t->OnPointerClick(e);
    };
    Toggle* cards = app->tabToggles.at(0).Get();
    Toggle* accessories = app->tabToggles.at(1).Get();
    // A copy, because shownIndices changes with the tab and is compared again after the return.
    const std::vector<int> cardRows = app->shownIndices;
    ASSERT_TRUE(cards->isOn());

    click(cards);
    EXPECT_TRUE(cards->isOn()) << "the tab that is on stays on";
    click(accessories);
    EXPECT_EQ(app->currentTab, 1);
    EXPECT_FALSE(cards->isOn()) << "only one tab is on";
    click(cards);
    EXPECT_EQ(app->currentTab, 0) << "back on the first tab";
    EXPECT_EQ(app->shownIndices, cardRows);
    EXPECT_FALSE(accessories->isOn());
}

TEST_F(RestockAppTest, AReopenedAppQuotesTodaysUnitCost) {
    const ItemType type = GameDataCatalog::GetRestockData(0).itemType;
    PhoneManager::ClosePhone();
    ASSERT_FALSE(app->IsShow());
    GameState::AddItemMarketPercent(type, 40.0f);  // the day's move, while the app was shut
    home->OpenRestockApp();
    ASSERT_TRUE(app->IsShow());
    RestockItemEntry* row = app->FindEntryRow(0);
    // The row must have been filled again on opening; a cost kept from the first opening would
    // lack the 40 percent move.
    EXPECT_FLOAT_EQ(row->unitCost, GameState::GetItemUnitCost(type));
    app->OpenAddToCartPopup(0);
    popup->ConfirmAdd();
    // The popup is confirmed without touching its count, and the row total equals one box price,
    // so it starts at one box.
    EXPECT_FLOAT_EQ(CartRow(0)->rowTotal, row->boxPrice) << "the popup quoted what the cart charges";
}

// Rows show the item's generated icon (the second icon too for big boxes),
// a licence that hides what it sells shows the hidden-item picture, and the
// quantity popup shows the row's picture.
TEST_F(RestockAppTest, RowsAndThePopupShowTheItemsIconPictures) {
    // Both counters keep the loop from passing without having looked at a row or at a hidden item.
    int checked = 0, hidden = 0;
    for (int tab = 3; tab >= 0; --tab) {  // ends on the first tab, for the popup below
        app->SelectTab(tab);
        for (const auto& ref : app->rows) {
            const RestockItemEntry* row = ref.Get();
            if (!row->IsActive()) continue;
            const RestockData data = GameDataCatalog::GetRestockData(row->restockIndex);
            const std::string icon = GameDataCatalog::GetItemData(row->itemType).icon;
            const bool locked = row->lockedPanel->activeSelf();
            // A locked row draws its picture in a different Image than an owned one, so the check
            // has to pick the one in use.
            const Image* shown = locked ? row->lockedItemIcon.Get() : row->itemIcon.Get();
            ASSERT_NE(shown->sprite(), nullptr) << row->restockIndex;
            // The item is hidden only while the licence is missing; once owned, the same row shows
            // its real icon.
            const bool hides = locked && data.excludedFromCustomers();
            EXPECT_EQ(shown->sprite()->name(), hides ? GameDataCatalog::GetHiddenItemSprite() : icon)
                << row->restockIndex;
            EXPECT_EQ(shown->color(), Color::white) << "the picture is drawn untinted";
            hidden += hides;
            ++checked;
        }
    }
    EXPECT_GT(checked, 5);
    EXPECT_GT(hidden, 0) << "the data has a licence that hides its item";

    app->OpenAddToCartPopup(0);
    ASSERT_TRUE(popup->IsShow());
    ASSERT_NE(popup->icon->sprite(), nullptr);
    EXPECT_EQ(popup->icon->sprite()->name(), GameDataCatalog::GetItemData(app->rows.at(0)->itemType).icon);
}
