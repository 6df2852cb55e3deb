// The furniture shop app: experience by price, level locks at the shown
// level, warnings, and a purchase that arrives boxed at a delivery point.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "engine/ui/Text.h"
#include "phone_ui/FurnitureShopUIScreen.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShelfPackagingBox.h"

using namespace engine;

namespace {

// Takes the furniture app from a tap on a row to a box standing in the shop. A tap on an unlocked
// row sets selectedIndex and selectedPrice and opens the details; Checkout buys that selection and
// keeps it, so repeated calls buy the same item again. Purchases within one frame are weighed
// against what the earlier ones left, and the balance is read after a few frames. The separate
// purchase panel goes through the same app but carries its own entry and price.
class FurnitureShopAppTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        app = dynamic_cast<FurnitureShopUIScreen*>(phone->furnitureShop.Get());
        ASSERT_NE(app, nullptr);
    }
    void OpenApp() {
        PhoneManager::OpenPhone();
        home->OpenFurnitureShop();
        ASSERT_TRUE(app->IsShow());
    }
    FurnitureShopEntry* Row(int i) const { return app->rows.at(static_cast<size_t>(i)).Get(); }
    // Empty references in the list are skipped, so its size alone would not be a reliable count.
    static int LiveFurnitureBoxes() {
        int n = 0;
        for (const auto& ref : RestockDeliveryManager::GetFurnitureBoxes())
            if (ref) ++n;
        return n;
    }
    // Only the distance on the ground counts, so a box that sank or rests higher still matches.
    // The squared distance is compared with the squared 0.05, which needs no root.
    static bool AtADeliveryPoint(const Vector3& p) {
        for (const auto& ref : RestockDeliveryManager::Instance()->deliveryPoints)
            if (const Transform* point = ref.Get()) {
                const Vector3 d = point->position() - p;  // the box may have settled a little since
                if (d.x * d.x + d.z * d.z < 0.05f * 0.05f) return true;
            }
        return false;
    }

    FurnitureShopUIScreen* app = nullptr;
};

}  // namespace

TEST_F(FurnitureShopAppTest, ExperienceIsAHundredthOfThePriceFromFiveToAHundred) {
    // Halves round to the even number before the bounds of 5 and 100 apply: 650 gives 6.5 and then
    // 6, 750 gives 7.5 and then 8, and 1050 gives 10.5 and then 10. At 450 the rounded 4 is lifted
    // to 5, and at 20000 the 200 is cut to 100.
    const struct {
        float price;
        int xp;
    } rows[] = {{0.0f, 5},   {100.0f, 5},   {250.0f, 5},   {450.0f, 5},   {550.0f, 6},     {650.0f, 6},
                {750.0f, 8}, {1050.0f, 10}, {1350.0f, 14}, {5000.0f, 50}, {12000.0f, 100}, {20000.0f, 100}};
    for (const auto& r : rows) EXPECT_EQ(ShopPurchaseExp(r.price), r.xp) << r.price;
}

TEST_F(FurnitureShopAppTest, EveryCatalogueRowIsListedAndLockedAboveTheShownLevel) {
    GameState::ShopLevel = 2;  // shown level 3
    OpenApp();
    const int count = GameDataCatalog::GetFurnitureEntryCount();
    ASSERT_EQ(count, 30);
    // There may be more row objects than catalogue entries, so only the lower bound is checked.
    ASSERT_GE(app->rows.size(), 30u);
    bool sawExact = false, sawOneAbove = false;
    for (int i = 0; i < count; ++i) {
        FurnitureShopEntry* row = Row(i);
        ASSERT_TRUE(row->IsActive()) << i;
        const FurnitureCatalogEntry entry = GameDataCatalog::GetFurnitureEntry(i);
        EXPECT_EQ(row->catalogIndex, i);
        EXPECT_EQ(row->nameText->text(), entry.GetLocalizedName());
        const bool locked = entry.requiredLevel > 3;
        EXPECT_EQ(row->levelText->gameObject().activeSelf(), locked) << i;
        EXPECT_EQ(row->lockOverlay->activeSelf(), locked) << i;
        EXPECT_EQ(row->lockOverlay2->activeSelf(), locked) << i;
        if (locked) {
            EXPECT_NE(row->levelText->text().find(std::to_string(entry.requiredLevel)), std::string::npos);
            // XXX is the placeholder in the level text, which must have been replaced by the
            // number.
            EXPECT_EQ(row->levelText->text().find("XXX"), std::string::npos);
        }
        row->OnPressButton();
        EXPECT_EQ(app->detailsPanel->activeSelf(), !locked) << i << ": a locked row ignores taps";
        if (!locked) {
            EXPECT_EQ(app->selectedIndex, i);
            EXPECT_FLOAT_EQ(app->selectedPrice, entry.price);
            EXPECT_TRUE(row->highlight->activeSelf());
            EXPECT_EQ(app->detailsNameText->text(), entry.GetLocalizedName());
        }
        // Records that the catalogue has a row at level 3, just open, and one at level 4, just
        // locked; without them the loop could pass without testing the boundary.
        sawExact |= entry.requiredLevel == 3;
        sawOneAbove |= entry.requiredLevel == 4;
        // Needed on each pass: details left open by an unlocked row would make the next locked row
        // look as if it had reacted to the tap.
        app->Init();  // hides the details again
    }
    EXPECT_TRUE(sawExact && sawOneAbove) << "the catalogue no longer has rows at the edge";

    // A level up and a reopening lift the lock.
    GameState::ShopLevel = 3;
    app->CloseScreen();
    Frames(2);
    home->OpenFurnitureShop();
    EXPECT_FALSE(Row(6)->lockOverlay->activeSelf()) << "required level 4";
}

TEST_F(FurnitureShopAppTest, CheckoutWarnsWithoutASelectionAndWithoutTheMoney) {
    OpenApp();
    SetMoney(100.0f);
    // With nothing selected the empty cart is reported, although 100 would not pay for the first
    // row either.
    app->Checkout();
    EXPECT_EQ(TakeWarning(), WarningType::NothingInCart);
    Row(0)->OnPressButton();  // 250
    app->Checkout();
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    // Gives a late charge or delivery the chance to appear before both are ruled out.
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 100.0f);
    EXPECT_EQ(LiveFurnitureBoxes(), 0);
}

TEST_F(FurnitureShopAppTest, APurchaseArrivesBoxedAtADeliveryPointAndCountsEverywhere) {
    // Set by hand because no save was loaded; the check of the saved shelves at the end relies on
    // it.
    ShopObjectManager::Instance()->isLayoutLoaded = true;
    OpenApp();
    // Enough for two shelves at 120 but not for three: 240 leaves 60, while 360 would exceed 300.
    SetMoney(300.0f);
    const int levelBefore = GameState::ShopLevel, expBefore = GameState::ShopExp;
    const float todayBefore = GameState::TodayReport.upgradeCosts;
    const float lifetimeBefore = GameState::LifetimeReport.upgradeCosts;
    Row(1)->OnPressButton();  // a shelf at 120
    app->Checkout();
    EXPECT_EQ(TakeWarning(), WarningType::None);
    app->Checkout();  // the same frame: 240 of 300 is still covered
    EXPECT_EQ(TakeWarning(), WarningType::None);
    app->Checkout();  // a third would go below zero
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 60.0f);
    EXPECT_EQ(app->selectedIndex, 1) << "the selection stays";
    EXPECT_EQ(LiveFurnitureBoxes(), 2);
    for (const auto& ref : RestockDeliveryManager::GetFurnitureBoxes()) {
        const ShelfPackagingBox* box = ref.Get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetPackedObjectType(), ObjectType::Shelf);
        EXPECT_TRUE(AtADeliveryPoint(box->transform().position()));
    }
    EXPECT_FLOAT_EQ(GameState::TodayReport.upgradeCosts, todayBefore - 240.0f);
    EXPECT_FLOAT_EQ(GameState::LifetimeReport.upgradeCosts, lifetimeBefore - 240.0f);
    // Two purchases bring 10 experience in all. If that crosses a level, ShopExp can no longer be
    // compared with its old value, so a higher level counts as well.
    EXPECT_TRUE(GameState::ShopLevel > levelBefore || GameState::ShopExp == expBefore + 10) << "5 each";

    // The layout is written a second later, the boxes with it (as after a
    // load: this scene was never loaded from a save).
    auto boxedShelves = [] {
        int n = 0;
        for (const auto& r : GameState::SavedItemShelves) n += r.isBoxed;
        return n;
    };
    // Counted after the purchases and compared again after 16 frames, which shows that buying does
    // not write the layout at once; after 40 frames in all, both boxes must be in it.
    const int before = boxedShelves();
    Frames(16);
    EXPECT_EQ(boxedShelves(), before);
    Frames(24);
    EXPECT_EQ(boxedShelves(), before + 2);
}

TEST_F(FurnitureShopAppTest, TheSingleRowPanelBuysThroughTheAppAndClosesOnlyOnSuccess) {
    // The test builds this panel itself and runs a frame before using it.
    auto* panel = GameObject::Create("FurniturePurchasePanel")->AddComponent<FurniturePurchasePanel>();
    Frames(1);
    panel->Confirm();
    EXPECT_EQ(TakeWarning(), WarningType::NothingInCart) << "nothing shown yet";
    SetMoney(100.0f);
    // Gives the panel the app to buy through and the catalogue index; until this call Confirm has
    // nothing to buy.
    panel->ShowEntry(app, 0);  // 250
    EXPECT_FLOAT_EQ(panel->price, GameDataCatalog::GetFurnitureEntry(0).price);
    panel->Open();
    panel->Confirm();
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    EXPECT_TRUE(panel->IsShow());
    SetMoney(1000.0f);
    // The same entry is still set after the refusal, so raising the money is enough. The balance
    // of 750 and the single box show that the refused attempt left nothing behind.
    panel->Confirm();
    EXPECT_EQ(TakeWarning(), WarningType::None);
    EXPECT_FALSE(panel->IsShow());
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 750.0f);
    EXPECT_EQ(LiveFurnitureBoxes(), 1);
}
