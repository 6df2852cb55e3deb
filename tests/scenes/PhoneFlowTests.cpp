// The phone played through the game's own scenes: stock ordered and paid on
// the phone arrives and is priced on a shelf through its label; a new day
// moves the market and books the bills; a bill is paid and tomorrow's event
// chosen; then the shop is saved to slot 2 from the pause menu, the player
// goes back to the title and loads slot 2. Prices, percents, histories,
// fees, the pending format, bills, licences and boxes still in transit come
// back as they were saved; the cart does not.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameFlowFixture.h"
#include "cards/GameEventSettingScreen.h"
#include "checkout/BillsScreen.h"
#include "checkout/GameEventInfoScreen.h"
#include "checkout/MarketPriceManager.h"
#include "checkout/SetPriceScreen.h"
#include "checkout/ShelfPriceTag.h"
#include "core/CSaveLoad.h"
#include "core/DayTimeManager.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "core/TitleScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/RestockAppScreen.h"
#include "phone_ui/RestockCartScreen.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

using namespace engine;
using json = nlohmann::json;

namespace {

class PhoneFlowTest : public GameFlowTest {
protected:
    void NewGame() {
        StartNewGameFromTitle();
        GameState::TutorialStep = 1;  // past the naming
    }
    static PhoneManager& Phone() { return *PhoneManager::Instance(); }
    static ItemShelf* FirstShelf() {
        for (const Ref<ItemShelf>& ref : ShopObjectManager::Instance()->itemShelves)
            if (ItemShelf* s = ref.Get()) return s;
        return nullptr;
    }
};

}  // namespace

TEST_F(PhoneFlowTest, OrderPriceNewDayPayAndChooseTheEventThenSaveAndLoadThroughTheMenus) {
    NewGame();
    const ItemType packs = GameDataCatalog::GetRestockData(0).itemType;

    // Three boxes ordered and paid on the phone arrive at the delivery point.
    PhoneManager::OpenPhone();
    Phone().homeScreen->OpenRestockApp();
    RestockAppScreen* restock = Phone().restockApp.Get();
    restock->OpenAddToCartPopup(0);
    restock->addToCartPopup->Plus();
    restock->addToCartPopup->Plus();
    restock->addToCartPopup->ConfirmAdd();
    restock->OpenCart();
    const float paid = restock->cartScreen->total;
    restock->cartScreen->ConfirmCheckout();
    PhoneManager::ClosePhone();
    PhoneManager::ClosePhone();
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(GameState::Money, 1000.0f - paid);
    int arrived = 0;
    ItemPackagingBox* box = nullptr;
    for (const Ref<ItemPackagingBox>& ref : RestockDeliveryManager::GetItemBoxes())
        if (ItemPackagingBox* b = ref.Get(); b && b->GetItemType() == packs) {
            ++arrived;
            box = b;
        }
    EXPECT_EQ(arrived, 3);
    ASSERT_NE(box, nullptr);

    // Its packs on a shelf, priced through the shelf's label.
    ItemShelf* shelf = FirstShelf();
    ASSERT_NE(shelf, nullptr);
    ShelfCompartment* c = shelf->GetCompartments().at(0).Get();
    c->SetItemType(packs);
    c->RebuildSlotGrid();
    c->SpawnItems(box->GetItemCount(), true);
    c->SetLabelsVisible(true);
    ShelfPriceTag* tag = c->priceTags.front().Get();
    tag->OnMouseButtonUp();
    SetPriceScreen* setPrice = SetPriceScreen::Instance();
    ASSERT_TRUE(setPrice->IsShown());
    setPrice->priceInput->onEndEdit.Invoke("12,5");
    setPrice->doneBtn->onClick.Invoke();
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(GameState::GetItemPrice(packs, false), 12.5f);
    EXPECT_FLOAT_EQ(tag->GetDisplay()->price, 12.5f);

    // A new day: the market moves and the bills are booked.
    const size_t historyBefore = GameState::ItemPriceHistories.at(static_cast<size_t>(packs)).history->size();
    DayTimeManager::StartNextDay();
    RunFor(0.5f);
    EXPECT_EQ(GameState::ItemPriceHistories.at(static_cast<size_t>(packs)).history->size(), historyBefore + 1);
    EXPECT_GT(GameState::GetBill(BillType::Rent).amountToPay, 0.0f);
    EXPECT_EQ(GameState::GetBill(BillType::Rent).dayPassed, 1);

    // Electricity paid; rent left for later; tomorrow's format chosen.
    PhoneManager::OpenPhone();
    Phone().homeScreen->OpenBills();
    Phone().billsApp->PayElectricity(false);
    Phone().billsApp->CloseScreen();
    Phone().homeScreen->OpenEventApp();
    GameEventInfoScreen* info = Phone().eventInfoApp.Get();
    info->OnPressChange();
    GameState::LifetimeReport.playTableGames = 5;
    GameEventSettingScreen* setting = info->settingScreen.Get();
    setting->OnPressNext();
    setting->feeField.feeInput->onEndEdit.Invoke("4");
    setting->OnPressConfirm();
    PhoneManager::ClosePhone();
    PhoneManager::ClosePhone();
    EXPECT_EQ(GameState::PendingEventFormat, static_cast<EventFormat>(1));
    // Another order still in transit when the game is saved.
    restock->AddToCart(0, 10);
    restock->cartScreen->ConfirmCheckout();
    restock->AddToCart(0, 2);  // left in the cart
    RunFrames(2);
    ASSERT_FALSE(GameState::PendingDeliveries.empty());

    // Saved to slot 2 from the pause menu, to the title, slot 2 loaded.
    PauseMenu::TogglePauseMenu();
    PauseMenu::Instance()->saveBtn->Press();
    LobbyForm::Instance()->OnPressSaveGame(2);
    const GameInfo saved = RecordInSlot(2);
    RunFor(2.2f);
    LobbyForm::CloseScreen();
    PauseMenu::Instance()->menuBtn->Press();
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    LoadSlotFromTitle(2);

    const json before = json::parse(CSaveLoad::EncodeJson(saved));
    json now;
    {
        GameInfo::Ins->StoreGameInfo(3);
        now = json::parse(CSaveLoad::EncodeJson(RecordInSlot(3)));
    }
    for (const char* key :
         {"m_ItemPrices", "m_ItemMarketPercents", "m_ItemPriceHistories", "m_EventFees", "m_EventBaseFees",
          "m_EventFeeMarkups", "m_PendingEventFormat", "m_Bills", "m_ItemLicenseUnlocked", "m_CardMarketVelloran"}) {
        if (!before.contains(key)) {
            ADD_FAILURE() << "the record has no " << key;
            continue;
        }
        EXPECT_EQ(before.at(key), now.at(key)) << key;
    }
    EXPECT_EQ(GameState::PendingEventFormat, static_cast<EventFormat>(1));
    EXPECT_FLOAT_EQ(MarketPriceManager::GetEventFee(static_cast<EventFormat>(1)), 4.0f);
    EXPECT_FLOAT_EQ(GameState::GetItemPrice(packs, false), 12.5f);
    EXPECT_GT(GameState::GetBill(BillType::Rent).amountToPay, 0.0f);
    EXPECT_FLOAT_EQ(GameState::GetBill(BillType::Electric).amountToPay, 0.0f);
    EXPECT_TRUE(Phone().restockApp->cart.empty()) << "the cart is not saved";
    // The boxes still in transit arrived after the load: 3 + 10 in all.
    ASSERT_EQ(saved.m_PendingDeliveries.value_or(std::vector<PendingDeliveryData>{}).size(), 1u);
    RunFor(0.5f);
    int boxes = 0;
    for (const Ref<ItemPackagingBox>& ref : RestockDeliveryManager::GetItemBoxes())
        if (ItemPackagingBox* b = ref.Get(); b && b->GetItemType() == packs) ++boxes;
    EXPECT_EQ(boxes, 13);
}
