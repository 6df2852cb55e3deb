// Card shelf slots with the player: the shelf-wide put and take, the price
// tags shown exactly while a slot holds a card, display-only shelves, cards
// standing upright inside the shelf, moving and boxing with the cards on,
// and a sold shelf giving its cards back to the collection (a layout rebuild
// giving nothing back).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "../player/PlayerDispatchTestRig.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "checkout/CardPriceTag.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/SetPriceScreen.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "phone_ui/TutorialTaskProgress.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/ShopObjectManager.h"

using namespace engine;

namespace {

// The tests drive a shelf through real calls (a shelf-wide click, a slot put or take, a move, a
// box-up, a sale) and then compare three views of the result: the slots' cards, the player's hand
// and the tags on the slots. Helpers build physical cards, fill the hand and take snapshots, while
// the fixture keeps one current shelf that the slot helpers read. Tutorial values and warnings are
// shared state that outlives a single call, so tests reset them just before the action they
// measure. Frames are run where a card has to fly or a destroyed object has to disappear.
CardData Card(int index) { return GameState::MakeCardData(index, CardExpansion::Velloran, false); }

// Returns the first matching record, or 0 when there is none. After the list is cleared, a reading
// is therefore the change made since: two cards put give 2, one card taken gives -1.
float TutorialValue(TutorialTaskCondition c) {
    for (const TutorialTaskProgress& r : GameState::TutorialProgress)
        if (r.condition == c) return r.value;
    return 0.0f;
}

// Shown: the tag object and its display are both active.
bool TagShown(const CardPriceTag& tag) {
    // A tag without a display counts as not shown, so the null check gives false here instead of a
    // failed dereference.
    const PriceTagDisplay* display = tag.GetDisplay();
    return tag.gameObject().activeSelf() && display && display->gameObject().activeSelf();
}

class CardShelfSlotTest : public PlayerRigTest {
protected:
    // The base set-up comes first because spawning and the player rely on it. The half turn makes
    // the shelf at z 1.2 face back towards smaller z.
    void SetUp() override {
        PlayerRigTest::SetUp();
        shelf = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
        Frames(1);
    }

    // A physical card with a pooled visual showing the card, as the album
    // hands them over.
    static Card3dObject* NewCard(const CardData& data) {
        // The face gets its data before the visual is attached, so SetCard3dUI receives a visual
        // that already shows the right card.
        Card3dUI* visual = Card3dUIManager::Instance()->GetCard3dUI();
        visual->cardFaceView->SetCard(data);
        auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
        card->SetCard3dUI(visual);
        return card;
    }
    // Adds to whatever is already in the hand instead of replacing it. An empty list leaves the
    // holding state alone, which the case with no card needs.
    void HoldCards(const std::vector<CardData>& cards) {
        for (const CardData& c : cards) PlayerController::AddCardToHand(NewCard(c));
        if (!cards.empty()) player->EnterHoldingCardState();
    }
    // A dead reference becomes a default card, so the result keeps the hand's length and order and
    // a comparison shows which position is wrong.
    std::vector<CardData> HandData() const {
        std::vector<CardData> out;
        for (const auto& ref : player->cardsInHand) out.push_back(ref ? ref->GetCardData() : CardData{});
        return out;
    }
    // Reads the shelf member at call time, so it follows a test that replaces the shelf. An index
    // past the end throws instead of reading beyond the list.
    CardShelfSlot& Slot(size_t i) const { return *shelf->slots.at(i).Get(); }
    // Every slot's card, none for an empty slot.
    std::vector<std::optional<CardData>> Shown() const {
        std::vector<std::optional<CardData>> out;
        for (const auto& ref : shelf->slots) out.push_back(ref->GetCardData());
        return out;
    }
    // Slot i holds a card exactly when its tags are shown.
    void ExpectTagsFollowTheCards(const char* when) const {
        // Comparing two booleans checks both directions: a tag shown on an empty slot fails just
        // like a hidden tag on a full one. A slot with no tags adds no check.
        for (size_t i = 0; i < shelf->slots.size(); ++i)
            for (const Ref<CardPriceTag>& tag : Slot(i).priceTags)
                EXPECT_EQ(TagShown(*tag), Slot(i).CanTakeCard()) << when << ", slot " << i;
    }

    CardShelf* shelf = nullptr;
};

}  // namespace

// --- shelf-wide put and take -----------------------------------------------------------------

TEST_F(CardShelfSlotTest, TheShelfWidePutFillsTheEmptySlotsInOrderWithTheFirstCardsAndWarnsAboutTheRest) {
    // The filled list must not be longer than held, because the number left in hand is found by an
    // unsigned subtraction that would wrap around.
    struct Case {
        const char* what;
        std::vector<size_t> full;  // slots already holding a card
        int held;
        std::vector<size_t> filled;  // slots that get the held cards, in hand order
        bool warns;
    };
    const size_t n = 12;
    // Ten of the twelve slots are filled and the two gaps lie apart, so a put that looks only at
    // the first slot or at neighbouring slots would fail.
    std::vector<size_t> allBut2And7;
    for (size_t i = 0; i < n; ++i)
        if (i != 2 && i != 7) allBut2And7.push_back(i);
    const Case cases[] = {
        {"three cards, two empty slots", allBut2And7, 3, {2, 7}, true},
        {"two cards, an empty shelf", {}, 2, {0, 1}, false},
        {"two cards, two empty slots", allBut2And7, 2, {2, 7}, false},
        {"no card in hand", {}, 0, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets a new shelf so that cards from the previous case cannot occupy its slots.
        // The member itself is replaced because Slot and the tag check read it.
        shelf->OnDestroyed();
        shelf = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
        ASSERT_EQ(shelf->slots.size(), n);
        // The filler card, index 100, differs from the held cards 0, 12 and 24, so it cannot be
        // mistaken for a card that came from the hand.
        for (size_t i : k.full) Slot(i).PlaceCard(NewCard(Card(100)));
        std::vector<CardData> hand;
        for (int c = 0; c < k.held; ++c) hand.push_back(Card(c * 12));
        HoldCards(hand);
        GameState::TutorialProgress.clear();
        // Reading a warning also uses it up, so this call drops one left by an earlier case. With
        // the tutorial list empty as well, the readings below come from this click alone.
        TakeWarning();

        shelf->OnMouseButtonUp();

        for (size_t f = 0; f < k.filled.size(); ++f) {
            // In the first case slot 2 must hold card 0 and slot 7 card 12, while card 24 finds no
            // slot and stays in the hand.
            EXPECT_EQ(Slot(k.filled[f]).GetCardData(), Card(static_cast<int>(f) * 12)) << "slot " << k.filled[f];
            EXPECT_TRUE(Slot(k.filled[f]).GetCard()->IsDisplayedOnShelf());
        }
        // Three held and two placed leave one. The player's own list and the game state's list
        // must both shrink to that number, or they would disagree about the hand.
        const size_t left = static_cast<size_t>(k.held) - k.filled.size();
        EXPECT_EQ(player->cardsInHand.size(), left);
        EXPECT_EQ(GameState::HandCards.size(), left);
        EXPECT_EQ(TakeWarning(), k.warns ? WarningType::GenericNoSlot : WarningType::None);
        // The task counts cards and not clicks: one click that places two cards gives 2. With an
        // empty hand no record is needed, since a missing one reads as 0.
        EXPECT_FLOAT_EQ(TutorialValue(TutorialTaskCondition::PutCardOnShelf), static_cast<float>(k.filled.size()));
        ExpectTagsFollowTheCards(k.what);
        // Puts leftovers such as card 24 away, so the next case starts with exactly the cards it
        // asks for.
        PlayerController::ReturnAllCardsToCollection();
    }
}

TEST_F(CardShelfSlotTest, TheShelfWideTakeGivesOnlyTheFirstDisplayedCardAndAFullHandKeepsItsCards) {
    Slot(3).PlaceCard(NewCard(Card(36)));
    Slot(8).PlaceCard(NewCard(Card(96)));
    GameState::TutorialProgress.clear();

    shelf->OnRightMouseButtonUp();

    // Both slots 3 and 8 hold a card, and the lower slot index wins.
    EXPECT_FALSE(Slot(3).CanTakeCard());
    EXPECT_EQ(Slot(8).GetCardData(), Card(96)) << "one card per press";
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(36)}));
    EXPECT_EQ(GameState::HandCards, HandData());
    EXPECT_TRUE(player->isHoldingCard);
    // Leaving the shelf clears the displayed flag and gives the card a new flight target. That is
    // hand slot 0, because the hand was empty before.
    EXPECT_FALSE(player->cardsInHand[0]->IsDisplayedOnShelf());
    EXPECT_EQ(player->cardsInHand[0]->lerpTarget.Get(), player->cardHandSlots[0].Get()) << "it flies to the hand";
    // The list was cleared after the two direct placements, so only the take is counted. It lowers
    // the same value that a put raises.
    EXPECT_FLOAT_EQ(TutorialValue(TutorialTaskCondition::PutCardOnShelf), -1.0f);
    ExpectTagsFollowTheCards("after the take");

    // Seven more in hand: the hand is full and the shelf keeps its card.
    HoldCards({Card(1), Card(2), Card(3), Card(4), Card(5), Card(6), Card(7)});
    TakeWarning();
    shelf->OnRightMouseButtonUp();
    EXPECT_EQ(TakeWarning(), WarningType::HandFull);
    EXPECT_EQ(Slot(8).GetCardData(), Card(96));
    // One card taken plus seven added makes eight. The refused take must neither add a ninth nor
    // drop one.
    EXPECT_EQ(player->cardsInHand.size(), 8u);

    // An empty shelf gives nothing and says nothing.
    PlayerController::ReturnAllCardsToCollection();
    // Releasing without targets empties the slot and puts nothing in the hand, which leaves the
    // shelf bare for the last take.
    Slot(8).ReleaseCard(nullptr, nullptr);
    shelf->OnRightMouseButtonUp();
    EXPECT_TRUE(player->cardsInHand.empty());
    EXPECT_EQ(TakeWarning(), WarningType::None);
}

// --- tags --------------------------------------------------------------------------------------

TEST_F(CardShelfSlotTest, TagsShowTheSellingPriceExactlyWhileTheSlotHoldsACard) {
    const CardData card = Card(25);
    // The price is set before the card goes in, so both the slot's shown price and the display
    // must pick it up during the put.
    GameState::SetCardPrice(card, 7.5f);
    ASSERT_EQ(shelf->tagDisplays.size(), shelf->slots.size()) << "one display per slot tag";
    ExpectTagsFollowTheCards("a new shelf");

    HoldCards({card});
    // This is the put on one chosen slot. It skips slots 0 to 3, which the shelf-wide put would
    // have filled first.
    Slot(4).PutHeldCard();
    ExpectTagsFollowTheCards("put from the hand");
    const PriceTagDisplay* display = Slot(4).priceTags[0]->GetDisplay();
    EXPECT_FLOAT_EQ(Slot(4).shownPrice, 7.5f);
    EXPECT_FLOAT_EQ(display->price, 7.5f);
    EXPECT_EQ(display->GetCardData(), card);

    // The set-price screen pages through the cards whose tags are shown.
    shelf->SetPrice();
    EXPECT_EQ(shelf->priceList, (std::vector<CardData>{card}));
    // Closed here so that the later SetPrice call does not start with the screen still open from
    // this one.
    SetPriceScreen::Instance()->CloseScreen();

    // A customer takes it to its carrying point: tags off, the card flies there.
    GameObject* carry = GameObject::Create("CarryPoint");
    // The pointer is fetched before the release, because afterwards the slot no longer leads to
    // the card.
    Card3dObject* taken = Slot(4).GetCard();
    Slot(4).ReleaseCard(&carry->transform(), &carry->transform());
    EXPECT_FALSE(taken->IsDisplayedOnShelf());
    EXPECT_EQ(taken->lerpTarget.Get(), &carry->transform());
    ExpectTagsFollowTheCards("taken by a customer");
    shelf->SetPrice();
    // The list held one card from the earlier call, so an empty list proves that SetPrice rebuilds
    // it even when nothing is on display.
    EXPECT_TRUE(shelf->priceList.empty());

    // Restored and taken back into the hand.
    const std::vector<std::optional<CardData>> saved{std::nullopt, card, card};
    shelf->RestoreCards(&saved);
    ExpectTagsFollowTheCards("restored");
    Slot(1).TakeCardToHand();
    ExpectTagsFollowTheCards("taken into the hand");
}

// --- display-only shelves ----------------------------------------------------------------------

TEST_F(CardShelfSlotTest, ADisplayOnlyShelfFromTheDesignerDataShowsNoTagsButTakesAndGivesCards) {
    // The flag is followed from the design data to the spawned shelf and then to its slots, so a
    // failure shows at which step it was lost.
    ASSERT_TRUE(GameDataCatalog::GetFurnitureDesign(ObjectType::VintageCardTable)->cardShelf.noPriceTags)
        << "the vintage table is the display-only type";
    // The fixture's priced shelf stays in the shop beside the table. The customer draws further
    // down need both to choose between.
    auto* table = Spawn<CardShelf>(ObjectType::VintageCardTable, {1.5f, 0.0f, 1.5f}, 180.0f);
    ASSERT_TRUE(table->noPriceTags);
    EXPECT_TRUE(table->tagDisplays.empty());
    ASSERT_FALSE(table->slots.empty());
    for (const auto& slot : table->slots) {
        EXPECT_TRUE(slot->noPriceTags);
        EXPECT_EQ(slot->GetShelf(), table);
        // The slots may still own tag objects although the shelf has no displays, so these must be
        // inactive, not merely missing from the list.
        for (const auto& tag : slot->priceTags) EXPECT_FALSE(tag->gameObject().activeSelf());
    }
    for (ObjectType priced : {ObjectType::CardShelf, ObjectType::DisplayCardTableA, ObjectType::DisplayCardShelfA,
                              ObjectType::DisplayCardShelfB})
        EXPECT_FALSE(GameDataCatalog::GetFurnitureDesign(priced)->cardShelf.noPriceTags) << ObjectTypeName(priced);

    HoldCards({Card(12), Card(24)});
    table->OnMouseButtonUp();
    CardShelfSlot& first = *table->slots[0].Get();
    EXPECT_EQ(first.GetCardData(), Card(12));
    EXPECT_EQ(table->slots[1]->GetCardData(), Card(24));
    for (const auto& slot : table->slots)
        for (const auto& tag : slot->priceTags) EXPECT_FALSE(tag->gameObject().activeSelf()) << "never shown";

    // The table holds two cards at this point, so the screen stays closed because of the flag and
    // not for want of cards.
    table->SetPrice();
    EXPECT_FALSE(SetPriceScreen::Instance()->IsShown());
    // Customers are sent to the priced shelf only, even when it is empty.
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(ShopObjectManager::PickCardShelfForCustomer(), shelf);

    first.TakeCardToHand();
    // The put had emptied the hand, so the card just taken is the only one in it.
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(12)}));
    EXPECT_FALSE(first.CanTakeCard());
}

// --- where the cards stand -------------------------------------------------------------------

TEST_F(CardShelfSlotTest, CardsStandInsideTheShelfLeaningBackWithTheirFacesOutForEveryCardDisplayType) {
    for (ObjectType type : {ObjectType::CardShelf, ObjectType::VintageCardTable, ObjectType::DisplayCardTableA,
                            ObjectType::DisplayCardShelfA, ObjectType::DisplayCardShelfB}) {
        SCOPED_TRACE(ObjectTypeName(type));
        // With a quarter turn the shelf no longer faces along z, so the outward direction has to
        // come from its transform. Axis-aligned bounds still fit a box turned by 90 degrees.
        auto* display = Spawn<CardShelf>(type, {-1.0f, 0.0f, 3.0f}, 90.0f);
        const Bounds body = display->mainCollider->bounds();
        const Vector3 out = display->transform().forward();
        std::vector<Card3dObject*> cards;
        for (const auto& slot : display->slots) {
            // Cards are added in slot order, so cards[i] stands in slots[i]. The parent check
            // below depends on that.
            cards.push_back(NewCard(Card(0)));
            slot->PlaceCard(cards.back());
        }
        Frames(16);  // half a second: every card has arrived
        for (size_t i = 0; i < cards.size(); ++i) {
            const Card3dObject& card = *cards[i];
            EXPECT_TRUE(card.IsLerpFinished()) << i;
            // The face (drawn on the visual, which follows the card) and the
            // card's own model stay inside the shelf.
            const Card3dUI& visual = *card.card3dUI.Get();
            // For boxes aligned to the axes, both extreme corners inside the body mean that the
            // whole box is inside.
            for (const Bounds seen : {visual.GetComponentInChildren<MeshRenderer>(true)->bounds(),
                                      card.GetComponentInChildren<MeshRenderer>()->bounds()})
                EXPECT_TRUE(body.Contains(seen.min()) && body.Contains(seen.max()))
                    << "card " << i << " sticks out of the shelf";
            // The front is seen looking along the card's +z: it looks out of
            // the shelf and a little up.
            const Vector3 face = -visual.transform().forward();
            // Rounding can push the dot product just past 1, where acos gives no number, hence the
            // clamp. The factor turns radians into degrees: a dot of about 0.966 becomes 15.
            const float lean = std::acos(std::clamp(Dot(face, out), -1.0f, 1.0f)) * 57.29578f;
            EXPECT_NEAR(lean, 15.0f, 0.5f) << i;
            // The angle above has no sign, so a card tipped forward by 15 degrees would pass it.
            // Leaning back gives y of about sin 15 = 0.259, tipping forward gives -0.259.
            EXPECT_GT(face.y, 0.2f) << i;
            // Tells apart cards that face the right way but are rolled: upright gives about 0.966,
            // upside down about -0.966 and lying on its side about 0.
            EXPECT_NEAR(Dot(visual.transform().up(), Vector3(0.0f, 1.0f, 0.0f)), std::cos(15.0f / 57.29578f), 1e-3f)
                << "upright, top edge up";
            EXPECT_EQ(card.transform().parent(), display->slots[i]->cardParent.Get()) << "moves with the shelf";
            // The card's own model lies in the plane of its face (a plate
            // across the face showed through it, found in the window).
            const Bounds front = visual.GetComponentInChildren<MeshRenderer>(true)->bounds();
            const Bounds model = card.GetComponentInChildren<MeshRenderer>()->bounds();
            // All three axes are compared, since a plate standing across the face would stick out
            // on the axis where the face is thin. The small allowance lets the model be slightly
            // thicker than the face.
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(model.min()[k], front.min()[k] - 0.0015f) << "card " << i << " axis " << k;
                EXPECT_LE(model.max()[k], front.max()[k] + 0.0015f) << "card " << i << " axis " << k;
            }
        }
        // The next type spawns at the same spot, so this one has to go first, with a frame for the
        // removal to take effect.
        display->OnDestroyed();
        Frames(1);
    }
}

// --- moving, boxing, selling -------------------------------------------------------------------

TEST_F(CardShelfSlotTest, MovingShowsTheCardsBoxingHidesThemAndTheyStayInTheirSlots) {
    Slot(0).PlaceCard(NewCard(Card(12)));
    Slot(5).PlaceCard(NewCard(Card(60)));
    Card3dUI& visual = *Slot(5).GetCard()->card3dUI.Get();
    // Starting hidden matters: the check after StartMoving can then pass only if the move itself
    // switched the visual on.
    visual.SetVisible(false);  // hidden by the pool's view check
    GameState::TutorialProgress.clear();

    PlayerController::SetAimedObject(shelf);
    shelf->StartMoving();
    EXPECT_TRUE(visual.gameObject().activeSelf()) << "forced visible while moved";
    shelf->SetMoveTarget({1.0f, 0.0f, 2.0f});
    Frames(30);
    shelf->EndMoving();  // set down
    // Setting the shelf down counts once. The box-up below adds one more to the same record, which
    // gives 2.
    EXPECT_FLOAT_EQ(TutorialValue(TutorialTaskCondition::BuyCardShelf), 1.0f);

    shelf->BoxUp(false);
    EXPECT_TRUE(shelf->IsBoxed());
    EXPECT_FALSE(visual.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(TutorialValue(TutorialTaskCondition::BuyCardShelf), 2.0f) << "the box-up ends a move too";
    // Only the visuals are switched off by boxing. The slots must still report their cards, or
    // unpacking would find the shelf empty.
    EXPECT_EQ(Shown()[0], Card(12));
    EXPECT_EQ(Shown()[5], Card(60));

    // The other card-display types leave the tutorial alone.
    auto* wall = Spawn<CardShelf>(ObjectType::DisplayCardShelfA, {2.0f, 0.0f, 3.0f}, 180.0f);
    // A wall shelf that counted would raise the value to 3.
    wall->EndMoving();
    EXPECT_FLOAT_EQ(TutorialValue(TutorialTaskCondition::BuyCardShelf), 2.0f);
}

TEST_F(CardShelfSlotTest, ASoldShelfGivesEveryDisplayedCardBackButALayoutRebuildGivesNothing) {
    const CardData a = Card(12), b = Card(37);
    // Two copies of the first card and none of the second make the returns visible as 3 and 1,
    // covering both an existing album entry and a new one.
    GameState::AddCardToAlbum(a, 2);
    Slot(1).PlaceCard(NewCard(a));
    Slot(6).PlaceCard(NewCard(b));
    // The visuals are remembered through references of their own, because the cards that lead to
    // them are destroyed with the shelf while the pooled visuals live on.
    std::vector<Ref<Card3dUI>> visuals{Slot(1).GetCard()->card3dUI, Slot(6).GetCard()->card3dUI};
    Frames(1);

    PlayerController::SetAimedObject(shelf);
    shelf->StartMoving();
    // Passing true leaves the box in the player's hands, which the sale needs. The moving test
    // passes false.
    shelf->BoxUp(true);
    ASSERT_NE(player->carriedFurnitureBox.Get(), nullptr);
    // The reference can still be asked whether the shelf is alive after the sale. The raw shelf
    // member is stale from then on, so the slot helpers must not be used below.
    const Ref<CardShelf> sold = shelf;
    player->SellCarriedFurnitureBox();
    Frames(2);

    EXPECT_FALSE(sold.IsAlive());
    EXPECT_EQ(GameState::GetCardAlbumCount(a), 3);
    EXPECT_EQ(GameState::GetCardAlbumCount(b), 1);
    EXPECT_TRUE(FindObjectsOfType<Card3dObject>().empty()) << "the card objects went with the shelf";
    for (const Ref<Card3dUI>& v : visuals) EXPECT_FALSE(v->inUse) << "visuals back in the pool";

    // Clearing the layout for a load gives nothing back.
    auto* other = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
    // The album already counts 3 of this card, so a wrong return during the rebuild would show up
    // as 4.
    other->slots[0]->PlaceCard(NewCard(a));
    ShopObjectManager::DestroyAllObjects();
    Frames(1);
    EXPECT_EQ(GameState::GetCardAlbumCount(a), 3);
    EXPECT_TRUE(FindObjectsOfType<Card3dObject>().empty());
}

// --- customers' slot choice ------------------------------------------------------------------

TEST_F(CardShelfSlotTest, ACustomerIsSentToASlotWithACardAndToSomeSlotOfAnEmptyShelf) {
    std::vector<int> picked(shelf->slots.size(), 0);
    // With twelve slots and an even choice each slot is drawn about 20 times, and the chance that
    // a given slot is never drawn is about one in a billion.
    for (int draw = 0; draw < 240; ++draw) {
        CardShelfSlot* slot = shelf->PickRandomSlotForCustomer();
        ASSERT_NE(slot, nullptr);
        for (size_t i = 0; i < shelf->slots.size(); ++i) picked[i] += shelf->slots[i].Get() == slot ? 1 : 0;
    }
    for (size_t i = 0; i < picked.size(); ++i) EXPECT_GT(picked[i], 0) << "every slot of an empty shelf, slot " << i;

    Slot(2).PlaceCard(NewCard(Card(1)));
    Slot(9).PlaceCard(NewCard(Card(2)));
    int second = 0;
    for (int draw = 0; draw < 100; ++draw) {
        CardShelfSlot* slot = shelf->PickRandomSlotForCustomer();
        ASSERT_TRUE(slot == &Slot(2) || slot == &Slot(9));
        second += slot == &Slot(9) ? 1 : 0;
    }
    // An even choice between two slots gives about 50 of 100, with a spread of 5. The limits lie
    // six spreads away, so they catch a lopsided choice without failing by chance.
    EXPECT_GT(second, 20);
    EXPECT_LT(second, 80);
}
