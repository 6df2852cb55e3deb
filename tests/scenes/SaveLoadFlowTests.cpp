// A played shop saved and loaded again through the game's own scenes and
// menus, with the real layout rebuild: new game, stock, furniture of every
// kind the layout keeps, boxes loose, stored and holding furniture, items in
// hand; saved to slot 2 from the pause menu, back to the title, slot 2
// loaded from the slot list. The shop that comes back is the shop that was
// left, object by object, and the store is the store that was saved.
//
// Also: the autosaves when the application is paused or quits write the shop
// as it is at that moment (stock sold since the last menu visit stays sold,
// items in hand are not counted twice), and a rebuild that stalls sends the
// player back to the title.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFlowFixture.h"
#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "core/CSaveLoad.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "core/TitleScreen.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "player/PlayerController.h"
#include "shop/AutoCleanser.h"
#include "shop/InteractableObject.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/LayoutSaveOperations.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseShelf.h"
#include "shop/Workbench.h"

using namespace engine;
using json = nlohmann::json;

namespace {

bool IsPoseField(const std::string& key) {
    return key == "position" || key == "rotation" || key == "boxPosition" || key == "boxRotation";
}

// The first place where two records (as JSON) differ, "" when they agree.
// Numbers inside poses may differ by `poseTolerance` (boxes lying on the
// floor come to rest a little differently each time); everything else must
// be equal.
std::string FirstDifference(const json& a, const json& b, const std::string& path, float poseTolerance,
                            bool inPose = false) {
    if (inPose && a.is_number() && b.is_number())
        return std::fabs(a.get<double>() - b.get<double>()) <= poseTolerance ? "" : path;
    if (a.type() != b.type() || a.size() != b.size()) return path;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return path + "." + it.key();
            std::string d = FirstDifference(it.value(), b.at(it.key()), path + "." + it.key(), poseTolerance,
                                            inPose || IsPoseField(it.key()));
            if (!d.empty()) return d;
        }
        return "";
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            std::string d = FirstDifference(a[i], b[i], path + "[" + std::to_string(i) + "]", poseTolerance, inPose);
            if (!d.empty()) return d;
        }
        return "";
    }
    return a == b ? "" : path;
}

class SaveLoadFlowTest : public GameFlowTest {
protected:
    static ShopObjectManager& Registry() { return *ShopObjectManager::Instance(); }

    void NewGame() { StartNewGameFromTitle(); }
    // Leaves the shop without saving anything.
    void LeaveWithoutSaving() {
        builder->LoadGameScene(GameBuilder::kTitleScene, -1);
        RunFor(3.5f);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    }

    template <class T>
    static std::vector<T*> Live(const std::vector<Ref<T>>& list) {
        std::vector<T*> live;
        for (const Ref<T>& ref : list)
            if (T* obj = ref.Get()) live.push_back(obj);
        return live;
    }
    static ItemShelf& ShelfNo(size_t n) { return *Live(Registry().itemShelves).at(n); }
    static ShelfCompartment& CompartmentOf(ItemShelf& shelf, size_t n) { return *shelf.GetCompartments().at(n); }
    static void Stock(ShelfCompartment& c, ItemType type, int amount) {
        c.SetItemType(type);
        c.RebuildSlotGrid();
        c.SpawnItems(amount, true);
    }
    // Every item of the type on the item shelves and in the hand.
    static int StockOf(ItemType type) {
        int count = 0;
        for (ItemShelf* shelf : Live(Registry().itemShelves))
            for (const Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (c && c->GetItemType() == type) count += c->GetItemCount();
        for (ItemType held : GameState::HandItems) count += held == type ? 1 : 0;
        return count;
    }
    static void TakeIntoHand(ShelfCompartment& c, int count) {
        PlayerController* player = PlayerController::Existing();
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < count; ++i) ASSERT_TRUE(player->PutItemInHandFront(c.TakeItem(true)));
    }
    // Customers took the items off the shelf and paid for them.
    static void Sell(ShelfCompartment& c, int count) {
        for (int i = 0; i < count; ++i) {
            ShopItem* item = c.TakeItem(true);
            ASSERT_NE(item, nullptr);
            item->ReturnToPool();
        }
    }

    // The shop changes after the layout was last written into the store
    // (when the pause menu opened): of 8 packs on the first shelf, 3 are
    // sold and 2 are in the player's hand.
    static void SellAndHoldSinceTheMenu() {
        Stock(CompartmentOf(ShelfNo(0), 0), ItemType::BasicCardPack, 8);
        PauseMenu::TogglePauseMenu();
        PauseMenu::TogglePauseMenu();
        Sell(CompartmentOf(ShelfNo(0), 0), 3);
        TakeIntoHand(CompartmentOf(ShelfNo(0), 0), 2);
    }

    // A new shop after a day of work: stock on two shelves, furniture of
    // every kind bought and placed (a small shelf still in its box),
    // deliveries stored in the warehouse, stacked on the bench or left on
    // the floor, a can in the cleanser and two packs in the player's hand.
    void PlayADay() {
        Stock(CompartmentOf(ShelfNo(0), 0), ItemType::BasicCardPack, 6);
        Stock(CompartmentOf(ShelfNo(0), 1), ItemType::Deodorant, 4);
        Stock(CompartmentOf(ShelfNo(1), 2), ItemType::RareCardPack, 3);

        auto* cards = Place<CardShelf>(ObjectType::CardShelf, {0.5f, 0.0f, 4.0f}, 180.0f);
        CardData evilEye;
        evilEye.monsterType = MonsterType::EvilEye;
        evilEye.borderType = 1;
        CardData inky;
        inky.monsterType = MonsterType::Inky;
        inky.isFoil = true;
        const std::vector<std::optional<CardData>> savedCards{evilEye, std::nullopt, inky};
        cards->RestoreCards(&savedCards);
        Place<PlayTable>(ObjectType::PlayTable, {0.5f, 0.0f, 6.5f}, 90.0f);
        auto* bench = Place<Workbench>(ObjectType::Workbench, {3.4f, 0.0f, 3.0f}, 270.0f);
        auto* cleanser = Place<AutoCleanser>(ObjectType::AutoCleanser2, {-1.5f, 0.0f, 8.6f}, 180.0f);
        ASSERT_NE(
            ShopObjectManager::SpawnObjectBoxed(ObjectType::ShelfSmall, {-3.3f, 0.5f, 7.6f}, Euler(0.0f, 30.0f, 0.0f)),
            nullptr);

        ItemPackagingBox* bulk = RestockDeliveryManager::SpawnDeliveryBox(ItemType::BulkBox_VelloranBase, 3, false);
        bulk->SetOpen(true, false);
        bench->PutItemFromBox(bulk, false);
        bench->PutItemFromBox(bulk, false);
        ItemPackagingBox* stored = RestockDeliveryManager::SpawnDeliveryBox(ItemType::Deodorant, 10, false);
        stored->SetPhysicsEnabled(false);  // as when the player carries it there
        stored->PutIntoCompartment(false, Live(Registry().warehouseShelves).at(0)->GetCompartment(1));
        RestockDeliveryManager::SpawnDeliveryBox(ItemType::BasicCardPack, 17, true);

        ASSERT_TRUE(cleanser->AddCan(CompartmentOf(ShelfNo(0), 1).TakeItem(true), true));
        cleanser->isOn = true;
        Live(Registry().cashCounters).at(0)->SetCanTradeCard(false);
        TakeIntoHand(CompartmentOf(ShelfNo(0), 0), 2);
        GameState::SetShopName(std::string("Corner Cards"));
        GameState::TutorialStep = 1;  // named
        RunFor(2.0f);                 // boxes land and come to rest
    }
};

}  // namespace

TEST_F(SaveLoadFlowTest, AShopSavedIntoSlotTwoComesBackFromTheTitleAsItWasLeft) {
    NewGame();
    PlayADay();

    // Saved from the pause menu's slot screen, then back to the title.
    PauseMenu::TogglePauseMenu();
    PauseMenu::Instance()->saveBtn->Press();
    LobbyForm::Instance()->OnPressSaveGame(2);
    const GameInfo saved = RecordInSlot(2);
    EXPECT_EQ(saved.m_ShopName.value_or(""), "Corner Cards");
    RunFor(2.2f);  // the slot screen holds still after a save
    LobbyForm::CloseScreen();
    // Leaving through the menu autosaves: slot 0 then holds another name.
    GameState::SetShopName(std::string("Renamed Since"));
    PauseMenu::Instance()->menuBtn->Press();
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);

    // Loaded from the title's slot list (it asks first: there is an autosave).
    LoadSlotFromTitle(2);
    ASSERT_TRUE(FormatUtility::canSave);
    EXPECT_EQ(log().Count("LoadData m_CurrentSaveLoadSlotSelectedIndex 2"), 1);
    EXPECT_FALSE(log().Contains("not loaded properly"));

    // The store, layout included, is what was saved: copied into a record
    // of its own and compared field by field. Only the save counter moved.
    ShopObjectManager::SaveLayout(false);
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(3));
    const json before = json::parse(CSaveLoad::EncodeJson(saved));
    const json after = json::parse(CSaveLoad::EncodeJson(RecordInSlot(3)));
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() == "m_SaveIndex") continue;
        EXPECT_EQ(FirstDifference(it.value(), after.at(it.key()), it.key(), 0.01f), "");
    }

    // And the objects themselves: every kind once, in its place and state.
    EXPECT_EQ(Live(Registry().itemShelves).size(), 4u);
    EXPECT_EQ(Live(Registry().cardShelves).size(), 1u);
    EXPECT_EQ(Live(Registry().playTables).size(), 1u);
    EXPECT_EQ(Live(Registry().warehouseShelves).size(), 1u);
    EXPECT_EQ(Live(Registry().trashBins).size(), 1u);
    EXPECT_EQ(Live(Registry().cashCounters).size(), 1u);
    EXPECT_EQ(Live(RestockDeliveryManager::GetItemBoxes()).size(), 3u);
    EXPECT_EQ(Live(RestockDeliveryManager::GetFurnitureBoxes()).size(), 1u) << "the boxed shelf's, nothing else";

    const ItemShelf& boxed = ShelfNo(3);
    EXPECT_EQ(boxed.objectType, ObjectType::ShelfSmall);
    EXPECT_TRUE(boxed.IsBoxed());
    EXPECT_FALSE(boxed.gameObject().activeSelf()) << "packed away";

    WarehouseShelf* warehouse = Live(Registry().warehouseShelves).at(0);
    ItemPackagingBox* stored = nullptr;
    for (ItemPackagingBox* box : Live(RestockDeliveryManager::GetItemBoxes()))
        if (box->GetItemType() == ItemType::Deodorant) stored = box;
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->isStoredOnShelf);
    EXPECT_EQ(stored->GetStoredCompartment(), warehouse->GetCompartment(1));
    EXPECT_TRUE(stored->body->isKinematic());

    EXPECT_EQ(CompartmentOf(ShelfNo(0), 0).GetItemCount(), 4);
    EXPECT_EQ(CompartmentOf(ShelfNo(0), 1).GetItemCount(), 3);
    EXPECT_EQ(PlayerController::Existing()->GetHeldItemCount(), 2);
    EXPECT_EQ(GameState::HandItems, (std::vector<ItemType>{ItemType::BasicCardPack, ItemType::BasicCardPack}));
    EXPECT_EQ(StockOf(ItemType::BasicCardPack), 6) << "the packs in hand are not on the shelf as well";
    EXPECT_EQ(Live(Registry().workbenches).at(0)->GetStackCount(), 2);
    EXPECT_EQ(Live(Registry().autoCleansers).at(0)->canCount, 1);
    EXPECT_TRUE(Live(Registry().autoCleansers).at(0)->isOn);
    EXPECT_FALSE(Live(Registry().cashCounters).at(0)->CanTradeCard());
    EXPECT_EQ(GameState::ShopName().value_or(""), "Corner Cards");
}

TEST_F(SaveLoadFlowTest, ThePausedApplicationSavesTheShopAsItIsSoSoldStockStaysSoldAndHeldItemsComeBackOnce) {
    NewGame();
    SellAndHoldSinceTheMenu();

    Runtime::Get().SendApplicationPause(true);
    LeaveWithoutSaving();
    Title()->OnPressLoadGame();
    PlayUntilShop();

    EXPECT_EQ(CompartmentOf(ShelfNo(0), 0).GetItemCount(), 3) << "sold stock stays sold";
    EXPECT_EQ(PlayerController::Existing()->GetHeldItemCount(), 2);
    EXPECT_EQ(StockOf(ItemType::BasicCardPack), 5) << "the held packs count once";
}

TEST_F(SaveLoadFlowTest, TheQuittingApplicationSavesTheShopAsItIs) {
    NewGame();
    SellAndHoldSinceTheMenu();
    GameState::SetShopName(std::string("Closing Time"));

    Application::Quit();
    RunFrames(1);
    ASSERT_TRUE(Runtime::Get().QuitRequested());
    const GameInfo saved = RecordInSlot(0);
    EXPECT_EQ(saved.m_ShopName.value_or(""), "Closing Time");
    ASSERT_TRUE(saved.m_ItemShelves.has_value());
    ASSERT_FALSE(saved.m_ItemShelves->empty());
    const CompartmentSaveData& packs = saved.m_ItemShelves->at(0).compartments.at(0);
    EXPECT_EQ(packs.itemType, ItemType::BasicCardPack);
    EXPECT_EQ(packs.amount, 3) << "sold stock stays sold, held packs are not on the shelf";
    EXPECT_EQ(saved.m_HandItems, (std::vector<ItemType>{ItemType::BasicCardPack, ItemType::BasicCardPack}));
}

TEST_F(SaveLoadFlowTest, ARebuildThatStallsSendsThePlayerBackToTheTitleAndNothingIsSaved) {
    NewGame();
    Stock(CompartmentOf(ShelfNo(0), 0), ItemType::BasicCardPack, 8);
    GameState::SetShopName(std::string("Stalled"));
    PauseMenu::TogglePauseMenu();
    PauseMenu::Instance()->menuBtn->Press();
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    const std::string autosave = File::ReadAll(CSaveLoad::MainPath(0)).value_or("");

    Title()->OnPressLoadGame();
    for (int frame = 0; frame < 600 && !(Scene() == GameBuilder::kShopScene && Registry().stagedRestoreRoutine);
         ++frame)
        RunFrames(1);
    ASSERT_TRUE(Registry().stagedRestoreRoutine) << "the rebuild has begun";
    Registry().StopRoutine(Registry().stagedRestoreRoutine);
    RunFor(6.8f);
    EXPECT_FALSE(log().Contains("Shelf data not loaded properly")) << "seven seconds of game time first";
    RunFor(0.3f);
    EXPECT_EQ(log().Count("Shelf data not loaded properly"), 1);
    EXPECT_EQ(WarningPopup::Instance()->currentWarning, WarningType::ShelfDataNotLoadedCorrectly);
    EXPECT_TRUE(FormatUtility::hasLoadError);
    EXPECT_FALSE(ShopObjectManager::IsLayoutLoaded()) << "the stalled rebuild announced nothing";
    Runtime::Get().SendApplicationPause(true);
    EXPECT_TRUE(log().Contains("Cant save due to loading error"));

    RunFor(3.5f);
    EXPECT_EQ(Scene(), GameBuilder::kTitleScene);
    EXPECT_EQ(File::ReadAll(CSaveLoad::MainPath(0)).value_or(""), autosave) << "the autosave is untouched";
}
