// Card shelves through the game's own save and load: a new game with a card
// shelf filled by the player, cards left in the hand or a pack being lifted
// for opening, saved (to a slot from the pause menu, or by the autosave when
// the application pauses), back to the title and loaded from the title's
// slot list. The shelf's cards, the hand and the collection come back
// exactly; neither the scene change nor the rebuild adds a copy to the
// collection.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "CardPlayFlowFixture.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PackOpeningManager.h"
#include "checkout/CardPriceTag.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "player/PlayerController.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"

using namespace engine;

namespace {

using SavedCards = std::vector<std::optional<CardData>>;

class CardShelfSaveLoadTest : public CardPlayFlowTest {
protected:
    static ShopObjectManager& Registry() { return *ShopObjectManager::Instance(); }
    static PlayerController& Player() { return *PlayerController::Existing(); }

    // A card taken from the album into the hand.
    static void TakeIntoHand(const CardData& data) {
        Card3dUI* visual = Card3dUIManager::Instance()->GetCard3dUI();
        visual->cardFaceView->SetCard(data);
        auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
        ASSERT_NE(card, nullptr);
        card->SetCard3dUI(visual);
        card->SetColliderEnabled(false);
        GameState::RemoveCardFromAlbum(data, 1);
        PlayerController::AddCardToHand(card);
        Player().EnterHoldingCardState();
    }

    static CardShelf* OnlyCardShelf() {
        CardShelf* found = nullptr;
        int live = 0;
        for (const Ref<CardShelf>& ref : Registry().cardShelves)
            if (ref) {
                found = ref.Get();
                ++live;
            }
        EXPECT_EQ(live, 1);
        return found;
    }
    static SavedCards ShelfCards(const CardShelf& shelf) {
        SavedCards out;
        for (const Ref<CardShelfSlot>& slot : shelf.slots) out.push_back(slot->GetCardData());
        return out;
    }
    static std::vector<CardData> HandCards() {
        std::vector<CardData> out;
        for (const Ref<Card3dObject>& card : Player().cardsInHand) out.push_back(card->GetCardData());
        return out;
    }
    // Every slot: a card there is displayed and its tag shows; an empty slot's tag is hidden.
    static void ExpectShelfShowsItsCards(const CardShelf& shelf) {
        for (size_t i = 0; i < shelf.slots.size(); ++i) {
            const CardShelfSlot& slot = *shelf.slots[i].Get();
            const Card3dObject* card = slot.GetCard();
            if (card) EXPECT_TRUE(card->IsDisplayedOnShelf()) << i;
            for (const Ref<CardPriceTag>& tag : slot.priceTags)
                EXPECT_EQ(tag->gameObject().activeSelf(), card != nullptr) << i;
        }
    }

    // A new shop with a card shelf the player filled: the cards of the
    // collection go to the hand, then onto the shelf (the first three by
    // the shelf-wide put, one into the last slot), two stay in the hand.
    CardShelf* FillAShelf() {
        auto* shelf = Place<CardShelf>(ObjectType::CardShelf, {0.5f, 0.0f, 4.0f}, 180.0f);
        const std::vector<CardData> cards{Card(0),  Card(13), Card(30, CardExpansion::Destiny),
                                          Card(47), Card(2),  Card(8, CardExpansion::Cogstride)};
        for (const CardData& c : cards) GameState::AddCardToAlbum(c, 2);
        for (size_t i = 0; i < 3; ++i) TakeIntoHand(cards[i]);
        shelf->OnMouseButtonUp();
        for (size_t i = 3; i < cards.size(); ++i) TakeIntoHand(cards[i]);
        shelf->slots.back()->PutHeldCard();
        RunFor(1.0f);
        return shelf;
    }
};

}  // namespace

TEST_F(CardShelfSaveLoadTest, ShelfCardsAndTheHandComeBackExactlyFromASlotAndNothingIsCopied) {
    NewGame();
    // A second shelf, boxed up with its card on it.
    auto* boxed = Place<CardShelf>(ObjectType::DisplayCardShelfA, {-3.0f, 0.0f, 7.0f}, 90.0f);
    GameState::AddCardToAlbum(Card(60), 1);
    TakeIntoHand(Card(60));
    boxed->slots[3]->PutHeldCard();
    RunFor(0.5f);
    boxed->BoxUp(false);
    CardShelf* shelf = FillAShelf();
    const SavedCards onShelf = ShelfCards(*shelf);
    const std::vector<CardData> inHand = HandCards();
    ASSERT_EQ(std::count_if(onShelf.begin(), onShelf.end(), [](const auto& c) { return c.has_value(); }), 4);
    ASSERT_EQ(inHand.size(), 2u);
    ASSERT_EQ(GameState::HandCards, inHand);
    const int copies = AlbumCopies();

    SaveToSlotTwoAndLeave();
    EXPECT_EQ(AlbumCopies(), copies) << "leaving the shop gives nothing back";
    LoadFromTheSlotList(2);

    CardShelf* loaded = nullptr;
    CardShelf* loadedBoxed = nullptr;
    for (const Ref<CardShelf>& ref : Registry().cardShelves)
        if (ref) (ref->IsBoxed() ? loadedBoxed : loaded) = ref.Get();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loadedBoxed, nullptr);
    EXPECT_EQ(ShelfCards(*loaded), onShelf);
    ExpectShelfShowsItsCards(*loaded);
    SavedCards boxedCards(loadedBoxed->slots.size());
    boxedCards[3] = Card(60);
    EXPECT_EQ(ShelfCards(*loadedBoxed), boxedCards) << "the boxed shelf keeps its card";
    const Card3dObject* packed = loadedBoxed->slots[3]->GetCard();
    ASSERT_NE(packed, nullptr);
    EXPECT_FALSE(packed->card3dUI->gameObject().activeSelf()) << "hidden while boxed";
    EXPECT_EQ(HandCards(), inHand);
    EXPECT_EQ(GameState::HandCards, inHand);
    EXPECT_TRUE(Player().isHoldingCard);
    EXPECT_EQ(AlbumCopies(), copies) << "the rebuild gives nothing back";
    EXPECT_FALSE(log().Contains("could not be put back"));
    EXPECT_FALSE(log().Contains("saved card(s) left out"));

    // The loaded shelf works: a card taken back, the shelf saved again.
    loaded->OnRightMouseButtonUp();
    EXPECT_EQ(HandCards().size(), 3u);
    ShopObjectManager::SaveLayout(false);
    ASSERT_EQ(GameState::SavedCardShelves.size(), 2u);
    EXPECT_EQ(GameState::SavedCardShelves[static_cast<size_t>(loaded->GetRegistryIndex())].cards, ShelfCards(*loaded));
}

TEST_F(CardShelfSaveLoadTest, APackAutosavedWhileItIsLiftedComesBackInTheHandWithTheShelfCards) {
    NewGame();
    CardShelf* shelf = FillAShelf();
    const SavedCards onShelf = ShelfCards(*shelf);
    // The hand's cards onto the shelf too, then two packs from the stock into the hand.
    shelf->OnMouseButtonUp();
    ASSERT_TRUE(Player().cardsInHand.empty());
    const SavedCards allOnShelf = ShelfCards(*shelf);
    ItemShelf* stock = nullptr;
    for (const Ref<ItemShelf>& ref : Registry().itemShelves)
        if (ref && !stock) stock = ref.Get();
    ASSERT_NE(stock, nullptr);
    ShelfCompartment& c = *stock->GetCompartments().at(0).Get();
    c.SetItemType(ItemType::BasicCardPack);
    c.RebuildSlotGrid();
    c.SpawnItems(4, true);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Player().PutItemInHandFront(c.TakeItem(true)));
    RunFor(0.5f);
    const int copies = AlbumCopies();

    Player().OpenHeldPackOrBox();
    PackOpeningManager* opener = PackOpeningManager::Instance();
    ASSERT_TRUE(opener->isOpening);
    RunFrames(3);
    ASSERT_TRUE(opener->isLifting) << "saved mid-lift";
    ASSERT_FALSE(opener->isReady);
    Runtime::Get().SendApplicationPause(true);
    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    LoadFromTheSlotList(0);

    EXPECT_EQ(GameState::HandItems, (std::vector<ItemType>{ItemType::BasicCardPack, ItemType::BasicCardPack}));
    EXPECT_EQ(Player().GetHeldItemCount(), 2) << "the lifted pack is back in the hand, once";
    EXPECT_EQ(AlbumCopies(), copies) << "the pack was not rolled";
    CardShelf* loaded = OnlyCardShelf();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ShelfCards(*loaded), allOnShelf);
    EXPECT_NE(allOnShelf, onShelf);
    ExpectShelfShowsItsCards(*loaded);
}
