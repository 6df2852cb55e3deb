// The expansion shop app: levels and prices by position, row states and the
// order of the button's refusals, buying rooms and the warehouse, the one-
// frame balance, and no charge when there is no room left to open.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ExpansionShopScreen.h"
#include "shop/ExpansionWallPiece.h"
#include "shop/RoomExpansionManager.h"

using namespace engine;

namespace {

// Presses rows of the expansion shop and reads the outcome from warnings, row markers and
// GameState. Both tabs share one list of rows, and isShopB decides whether a row stands for a shop
// room or a warehouse room. Opening the app fills the rows from the level and room counts, so
// tests prepare those first and call RefreshRows after changing them later. A purchase raises the
// room count at once, while the money is read after a few frames have run.
class ExpansionShopAppTest : public PhoneSceneTest {
protected:
    // The app is left closed here so that each test can set its levels, rooms and money before the
    // rows are filled.
    void SetUp() override {
        PhoneSceneTest::SetUp();
        app = dynamic_cast<ExpansionShopScreen*>(phone->expansionShop.Get());
        ASSERT_NE(app, nullptr);
    }
    void OpenApp() {
        PhoneManager::OpenPhone();
        home->OpenExpansionShop();
        ASSERT_TRUE(app->IsShow());
    }
    // The index is a position in the open tab, so the same row object means another room after a
    // tab change; at() throws on an index outside the list.
    ExpansionShopEntry* Row(int i) const { return app->rows.at(static_cast<size_t>(i)).Get(); }
    static bool Locked(const ExpansionShopEntry& r) { return r.lockObject1->activeSelf(); }
    // Levels are set with experience well inside the level, so the
    // experience of a purchase shows in ShopExp.
    static void SetShownLevel(int shown) {
        // The stored level is one below the shown one: shown level 10 is stored as 9.
        GameState::ShopLevel = shown - 1;
        GameState::ShopExp = 0;
    }

    ExpansionShopScreen* app = nullptr;
};

}  // namespace

TEST_F(ExpansionShopAppTest, LevelsAndPricesGrowWithThePosition) {
    // Levels rise by 2 within a group of four rows and by 4 into the next group (7 to 11, 17 to
    // 21); only the first row breaks the pattern by starting at 2. The price step is 100 in the
    // first group and grows by 50 per group, up to 300 in the last.
    const int shopLevels[20] = {2, 3, 5, 7, 11, 13, 15, 17, 21, 23, 25, 27, 31, 33, 35, 37, 41, 43, 45, 47};
    const float shopPrices[20] = {300,  400,  500,  600,  900,  1050, 1200, 1350, 1900, 2100,
                                  2300, 2500, 3300, 3550, 3800, 4050, 5100, 5400, 5700, 6000};
    const int warehouseLevels[8] = {20, 25, 30, 35, 50, 55, 60, 65};
    const float warehousePrices[8] = {1000, 1500, 2400, 3100, 4600, 5500, 7600, 8700};
    // Set before opening, because a locked warehouse shows its unlock panel instead of rows.
    GameState::WarehouseUnlocked = true;
    OpenApp();
    ASSERT_EQ(app->rows.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Row(i)->requiredLevel, shopLevels[i]) << i;
        EXPECT_FLOAT_EQ(Row(i)->price, shopPrices[i]) << i;
        EXPECT_EQ(Row(i)->nameText->text(), Localization::Get("Shop Expansion") + " " + std::to_string(i + 1));
    }
    app->tabToggles[1]->set_isOn(true);
    ASSERT_TRUE(app->isShopB);
    int shown = 0;
    // The list keeps all 20 rows on the warehouse tab, so the active ones are counted rather than
    // the size.
    for (const auto& ref : app->rows) shown += ref->IsActive();
    EXPECT_EQ(shown, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Row(i)->requiredLevel, warehouseLevels[i]) << i;
        EXPECT_FLOAT_EQ(Row(i)->price, warehousePrices[i]) << i;
    }
}

TEST_F(ExpansionShopAppTest, RowStatesAndTheButtonsRefusalsInOrder) {
    SetShownLevel(10);
    // The room count is also the index of the next row: with 4 rooms, rows 0 to 3 are bought and
    // row 4 is next.
    GameState::ShopRoomCount = 4;
    SetMoney(100000.0f);
    OpenApp();
    // Bought, next (level 11 needed at shown level 10), later.
    EXPECT_TRUE(Row(0)->boughtObject->activeSelf());
    EXPECT_FALSE(Locked(*Row(0)));
    EXPECT_FALSE(Row(0)->levelText->gameObject().activeSelf()) << "a bought row shows no level";
    EXPECT_TRUE(Row(4)->buyableNextObject->activeSelf());
    EXPECT_TRUE(Locked(*Row(4))) << "the next row is locked by the level";
    EXPECT_TRUE(Row(4)->levelText->gameObject().activeSelf());
    EXPECT_NE(Row(4)->levelText->text().find("11"), std::string::npos);
    EXPECT_TRUE(Locked(*Row(5)));
    EXPECT_TRUE(Row(5)->needsPrevious);

    // Rows 5 and 19 also lack the level (13 and 47 against 10), yet they report the missing
    // previous room, which shows that this check comes before the level check.
    const struct {
        int row;
        WarningType warning;
    } presses[] = {{0, WarningType::AlreadyPurchased},
                   {3, WarningType::AlreadyPurchased},
                   {4, WarningType::ShopLevelNotEnough},
                   {5, WarningType::UnlockPreviousRoomExpansionFirst},
                   {19, WarningType::UnlockPreviousRoomExpansionFirst}};
    for (const auto& p : presses) {
        Row(p.row)->OnPressButton();
        EXPECT_EQ(TakeWarning(), p.warning) << p.row;
    }
    // Lets a charge that is still waiting take effect, so the unchanged money proves that none was
    // raised.
    Frames(2);
    EXPECT_EQ(GameState::ShopRoomCount, 4);
    EXPECT_FLOAT_EQ(GameState::Money, 100000.0f);

    // Room 5 needs the previous room even when the level would do.
    SetShownLevel(40);
    app->RefreshRows();
    Row(5)->OnPressButton();
    EXPECT_EQ(TakeWarning(), WarningType::UnlockPreviousRoomExpansionFirst);
    EXPECT_FALSE(Row(5)->levelText->gameObject().activeSelf());
}

TEST_F(ExpansionShopAppTest, BuyingShopRoomsOpensThemInOrderWithinTheMoneyOfTheFrame) {
    // Shown level 5 covers rows 0 and 1, which need 2 and 3, so only the money can refuse the
    // second press.
    SetShownLevel(5);
    SetMoney(600.0f);
    OpenApp();
    ExpansionWallPiece* wall0 = RoomExpansionManager::Instance()->shopWallPieces.at(0).Get();
    ASSERT_NE(wall0, nullptr);
    // Taken before the purchase, since opening the room moves the wall piece.
    const float wallY = wall0->transform().position().y;
    const float todayBefore = GameState::TodayReport.upgradeCosts;
    Row(0)->OnPressButton();  // 300
    EXPECT_EQ(TakeWarning(), WarningType::None);
    EXPECT_EQ(GameState::ShopRoomCount, 1);
    EXPECT_TRUE(Row(0)->boughtObject->activeSelf());
    EXPECT_TRUE(Row(1)->buyableNextObject->activeSelf()) << "the rows were filled again";
    Row(1)->OnPressButton();  // 400 in the same frame: only 300 is left
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    // Until frames have run, Money need not show the purchase, although the second press was
    // already weighed against the remaining 300.
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 300.0f);
    // The 5 is a lower bound: a hundredth of the price would be 3, whereas the warehouse at 5000
    // gives 50.
    EXPECT_EQ(GameState::ShopExp, 5);
    // Costs are booked as negative amounts, so spending lowers the report value.
    EXPECT_FLOAT_EQ(GameState::TodayReport.upgradeCosts, todayBefore - 300.0f);
    EXPECT_EQ(GameState::ShopRoomCount, 1);
    // Runs half a second past the unlock time; afterwards the wall may be either switched off or
    // more than 0.5 lower.
    RunFor(ExpansionWallPiece::kUnlockSeconds + 0.5f, kDt);
    EXPECT_TRUE(!wall0->gameObject().activeInHierarchy() || wall0->transform().position().y < wallY - 0.5f)
        << "the wall of room 0 sank away";
}

TEST_F(ExpansionShopAppTest, WithoutARoomLeftNothingIsChargedAndALineIsLogged) {
    // Level and money exceed what row 19 asks (47 and 6000), so neither of those refusals can hide
    // the missing wall.
    SetShownLevel(50);
    SetMoney(100000.0f);
    GameState::ShopRoomCount = 19;
    // Nineteen wall pieces have indices 0 to 18, so room 19, the next one to buy, has none.
    RoomExpansionManager::Instance()->shopWallPieces.resize(19);  // a scene with one wall short
    OpenApp();
    ASSERT_TRUE(Row(19)->buyableNextObject->activeSelf()) << "the app still offers 20 rows";
    Row(19)->OnPressButton();
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 100000.0f);
    EXPECT_EQ(GameState::ShopExp, 0);
    EXPECT_EQ(GameState::ShopRoomCount, 19);
    EXPECT_EQ(log().Count("no shop room 19 to open; nothing was charged"), 1);
}

TEST_F(ExpansionShopAppTest, TheWarehouseIsBoughtOnceAndThenSellsItsRooms) {
    // One level short of the required 15, with exactly the price of 5000 in hand, so only the
    // level stands in the way.
    SetShownLevel(14);
    SetMoney(5000.0f);
    OpenApp();
    app->tabToggles[1]->set_isOn(true);
    EXPECT_TRUE(app->warehouseUnlockPanel->activeSelf());
    for (const auto& ref : app->rows) EXPECT_FALSE(ref->IsActive()) << "only the unlock panel";
    EXPECT_NE(app->warehousePriceText->text().find("5"), std::string::npos);
    EXPECT_TRUE(app->warehouseLevelText->enabled()) << "below shown level 15";
    app->UnlockWarehouse();
    EXPECT_EQ(TakeWarning(), WarningType::ShopLevelNotEnough);

    SetShownLevel(15);
    app->RefreshRows();
    EXPECT_FALSE(app->warehouseLevelText->enabled());
    app->UnlockWarehouse();
    EXPECT_EQ(TakeWarning(), WarningType::None);
    EXPECT_TRUE(GameState::WarehouseUnlocked);
    EXPECT_FALSE(app->warehouseUnlockPanel->activeSelf());
    int shown = 0;
    for (const auto& ref : app->rows) shown += ref->IsActive();
    EXPECT_EQ(shown, 8);
    // Pressed again in the frame of the purchase, with all the money spent: ownership is checked
    // before the money, and the final balance of 0 shows a single charge.
    app->UnlockWarehouse();
    EXPECT_EQ(TakeWarning(), WarningType::AlreadyPurchased);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 0.0f);
    EXPECT_EQ(GameState::ShopExp, 50);

    // This also resets the experience to 0, so the 10 expected below comes from the 1000 room
    // alone.
    SetShownLevel(20);
    SetMoney(1000.0f);
    app->RefreshRows();
    Row(0)->OnPressButton();
    EXPECT_EQ(TakeWarning(), WarningType::None);
    Frames(2);
    EXPECT_EQ(GameState::WarehouseRoomCount, 1);
    EXPECT_FLOAT_EQ(GameState::Money, 0.0f);
    EXPECT_EQ(GameState::ShopExp, 10);

    // A purchase raised for the other tab does nothing.
    SetMoney(1000.0f);
    // The warehouse tab is still open while the last argument names the shop, so the call must
    // leave both money and rooms alone.
    app->BuyExpansion(300.0f, 0, false);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 1000.0f);
    EXPECT_EQ(GameState::ShopRoomCount, 0);
}
