// The card side through the game's own save and load: the album's sort
// methods, the Ghost panel flag, the bundle settings, a play table with two
// seated players mid-game and changes to the collection, saved into a slot
// from the pause menu, out to the title and loaded from its slot list.
#include <gtest/gtest.h>

#include <vector>

#include "CardPlayFlowFixture.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/AlbumSortMethod.h"
#include "cards/CardAlbum.h"
#include "cards/PlayTable.h"
#include "cards/WorkbenchBundleScreen.h"
#include "core/GameState.h"
#include "engine/core/Runtime.h"
#include "player/PlayerController.h"
#include "shop/Workbench.h"

using namespace engine;

namespace {

class CardPlaySaveLoadTest : public CardPlayFlowTest {
protected:
    static ShopObjectManager& Registry() { return *ShopObjectManager::Instance(); }

    static PlayTable* OnlyTable() {
        PlayTable* found = nullptr;
        int live = 0;
        for (const Ref<PlayTable>& ref : Registry().playTables)
            if (ref) {
                found = ref.Get();
                ++live;
            }
        EXPECT_EQ(live, 1);
        return found;
    }

    // A table with two customers seated and a game running.
    PlayTable* ATableInPlay() {
        CustomerManager* manager = CustomerManager::Existing();
        EXPECT_NE(manager, nullptr);
        if (!manager) return nullptr;
        manager->spawningDisabled = true;
        auto* table =
            Place<PlayTable>(ObjectType::PlayTable, CustomerManager::GetRandomInsidePoint()->position(), 0.0f);
        EXPECT_NE(table, nullptr);
        if (!table) return nullptr;
        RunFor(0.2f);
        const float fees[] = {20.0f, 12.5f};
        for (int seat = 0; seat < 2; ++seat) {
            Shopper* s = manager->ActivatePooledCustomer(false);
            EXPECT_NE(s, nullptr);
            if (!s) return nullptr;
            s->playTable = table;
            s->seatIndex = seat;
            s->tableFee = fees[seat];
            EXPECT_TRUE(s->TrySitAtPlayTable());
        }
        EXPECT_TRUE(table->IsGameRunning());
        // Long enough to outlast the save and the load.
        table->gameLength = 170.0f;
        table->playTime = 20.0f;
        return table;
    }
};

}  // namespace

TEST_F(CardPlaySaveLoadTest, SortMethodsGhostFlagBundleSettingsATableInPlayAndTheCollectionComeBack) {
    NewGame();
    // The album's choices and the Ghost panel seen.
    GameState::AlbumSortMethods = {
        static_cast<int>(AlbumSortMethod::Amount),  static_cast<int>(AlbumSortMethod::Price),
        static_cast<int>(AlbumSortMethod::Rarity),  static_cast<int>(AlbumSortMethod::TotalValue),
        static_cast<int>(AlbumSortMethod::Default), static_cast<int>(AlbumSortMethod::DuplicatePrice)};
    GameState::GhostInfoSeen = true;
    // The bundle screen's settings, as its controls store them.
    GameState::BundleExpansion = CardExpansion::Cogstride;
    GameState::BundleRarity = MonsterRarity::Legendary;
    GameState::BundleMaxPrice = 0.37f;
    GameState::BundleKeepAmount = 7;
    // The collection: cards added in several families, some taken out again.
    GameState::AddCardToAlbum(Card(5), 3);
    GameState::AddCardToAlbum(Card(40, CardExpansion::Destiny), 2);
    GameState::AddCardToAlbum(Card(17, CardExpansion::Mythwander), 1);
    GameState::AddCardToAlbum(GameState::MakeCardData(1, CardExpansion::Ghost, true), 4);
    GameState::RemoveCardFromAlbum(Card(5), 1);
    const std::vector<int> velloran = GameState::CardCountsVelloran;
    const std::vector<int> destiny = GameState::CardCountsDestiny;
    const std::vector<int> mythwander = GameState::CardCountsMythwander;
    const std::vector<int> dimension = GameState::CardCountsGhostDimension;
    const int copies = AlbumCopies();
    ASSERT_EQ(copies, 2 + 2 + 1 + 4);

    PlayTable* table = ATableInPlay();
    ASSERT_NE(table, nullptr);
    const std::vector<float> fees = table->GetSeatFees();

    SaveToSlotTwoAndLeave();
    // A new game between: the slot must bring every value back, not the store keep it.
    NewGame();
    ASSERT_EQ(AlbumCopies(), 0);
    ASSERT_EQ(GameState::BundleKeepAmount, 4);
    LeaveToTitle();
    LoadFromTheSlotList(2);

    EXPECT_EQ(GameState::AlbumSortMethods, (std::vector<int>{1, 2, 4, 6, 0, 5}));
    EXPECT_TRUE(GameState::GhostInfoSeen);
    EXPECT_EQ(GameState::BundleExpansion, CardExpansion::Cogstride);
    EXPECT_EQ(GameState::BundleRarity, MonsterRarity::Legendary);
    EXPECT_FLOAT_EQ(GameState::BundleMaxPrice, 0.37f);
    EXPECT_EQ(GameState::BundleKeepAmount, 7);
    EXPECT_EQ(GameState::CardCountsVelloran, velloran);
    EXPECT_EQ(GameState::CardCountsDestiny, destiny);
    EXPECT_EQ(GameState::CardCountsMythwander, mythwander);
    EXPECT_EQ(GameState::CardCountsGhostDimension, dimension);
    EXPECT_EQ(AlbumCopies(), copies);

    PlayTable* loaded = OnlyTable();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsGameRunning()) << "the game goes on";
    EXPECT_EQ(loaded->GetTakenCount(), 2);
    EXPECT_EQ(loaded->GetSeatFees(), fees);
    EXPECT_GE(loaded->GetPlayTime(), 20.0f);
    for (size_t seat = 0; seat < 2; ++seat) {
        const Shopper* player = loaded->seatedCustomers[seat].Get();
        ASSERT_NE(player, nullptr) << seat;
        EXPECT_EQ(player->state, CustomerState::PlayingAtTable) << seat;
        EXPECT_EQ(player->playTable.Get(), loaded);
        EXPECT_FLOAT_EQ(player->GetPlayTableFee(), fees[seat]);
    }

    // The loaded screen and album take the stored values.
    auto* bench = Place<Workbench>(ObjectType::Workbench, {0.5f, 0.0f, 4.0f}, 180.0f);
    ASSERT_NE(bench, nullptr);
    RunFor(0.3f);
    bench->OnMouseButtonUp();
    WorkbenchBundleScreen* screen = WorkbenchBundleScreen::Instance();
    EXPECT_EQ(screen->expansion, CardExpansion::Cogstride);
    EXPECT_EQ(screen->keepAmount, 7);
    EXPECT_FLOAT_EQ(screen->maxPrice, 0.37f);
    WorkbenchBundleScreen::CloseScreen(false);
    RunFor(0.5f);
    PlayerController* player = PlayerController::Existing();
    player->OpenAlbum();
    RunFor(1.5f);
    EXPECT_EQ(player->album->sortMethod, AlbumSortMethod::Amount) << "Velloran's stored order";

    // The loaded table still pays at its end.
    loaded->EndGameNow();
    RunFor(0.5f);
    EXPECT_FALSE(loaded->IsGameRunning());
    EXPECT_EQ(loaded->GetTakenCount(), 0);
}
