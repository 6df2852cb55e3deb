// Hovering, inspecting and taking cards on the album as the shop builds it,
// held by the player of the shop: the only copy leaves its slot while
// inspected, closing while inspecting hands the card over, taken copies
// update the page, DuplicatePrice keeps the last copy, an empty display slot
// takes the inspected card, and inspecting then taking leaves no visual
// without an owner.
#include <gtest/gtest.h>

#include <vector>

#include "PlayerDispatchTestRig.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/FloatingPricePopup.h"
#include "cards/PackValuePanel.h"
#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/ShopAlbumBuilder.h"

using engine::GameObject;

namespace {

// The last flag is false for each card made here. Equal indexes give cards that compare equal, so
// a test can build Card(5) again wherever it needs one and still find the same card on the page or
// in the hand.
CardData Card(int index) { return GameState::MakeCardData(index, CardExpansion::Velloran, false); }

class AlbumCardHandlingTest : public PlayerRigTest {
protected:
    // The rig's SetUp goes first because it provides the player that receives the album. Sort
    // entry 0 is static game state, and one test below writes DuplicatePrice into it, so each test
    // starts by putting it back to Default.
    void SetUp() override {
        PlayerRigTest::SetUp();
        auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        album = BuildCardAlbum(&canvas->transform());
        player->album = album;
        GameState::AlbumSortMethods[0] = static_cast<int>(AlbumSortMethod::Default);
    }
    // A failed ASSERT_ inside a void helper returns from the helper, not from the test that called
    // it. The same holds for Hover.
    void Open() {
        player->OpenAlbum();
        Frames(40);  // 1.25 s: open, ready and the card objects relinked
        ASSERT_TRUE(album->isReady);
    }
    // The album's card object now showing the card, or null.
    Card3dObject* CardObjectOf(const CardData& card) const {
        // Inactive objects are skipped, so a card whose object has been switched off counts as not
        // found. Hover then fails on the null instead of aiming at something the player can't see.
        for (const auto& ref : album->cardObjects)
            if (Card3dObject* c = ref.Get(); c && c->gameObject().activeSelf() && c->GetCardData() == card) return c;
        return nullptr;
    }
    // The current page's visual showing the card (shown or not).
    Card3dUI* PageVisualOf(const CardData& card) const {
        // Hidden visuals are returned too, unlike in CardObjectOf: an emptied slot keeps its card
        // data, and the tests need that visual to check that it is switched off. Page 0 alone is
        // searched, so test cards must land there.
        for (const auto& ref : album->pages[0]->slots)
            if (Card3dUI* v = ref.Get(); v && v->cardFaceView->cardData == card) return v;
        return nullptr;
    }
    // The object is looked up afresh on each call, because the album may link a card to another
    // object after a take or a reopening. Aiming goes through the player's view, so this also
    // tests the path from aim to hoveredCard.
    void Hover(const CardData& card) {
        Card3dObject* object = CardObjectOf(card);
        ASSERT_NE(object, nullptr);
        LookAt(object->transform().position());
        ASSERT_EQ(album->hoveredCard.Get(), object) << "the player's aim reached the album";
    }
    // 40 frames are 1.25 s, enough for an inspected card to travel back; the callers check
    // isInspectingCard only after this wait.
    void WaitReturn() { Frames(40); }
    // Counts the pool's live visuals that are marked in use. Tests compare it with a count taken
    // earlier rather than with a fixed number, as the page itself uses some of them.
    static int VisualsInUse() {
        int n = 0;
        for (const auto& ref : Card3dUIManager::Instance()->pool)
            if (const Card3dUI* v = ref.Get(); v && v->inUse) ++n;
        return n;
    }
    // A missing visual and a hidden one both give "(no card)", so one expected string covers every
    // way a slot can look empty.
    std::string CountText(const CardData& card) const {
        const Card3dUI* v = PageVisualOf(card);
        if (!v || !v->gameObject().activeSelf()) return "(no card)";
        return v->countText->text();
    }

    CardAlbum* album = nullptr;
};

}  // namespace

TEST_F(AlbumCardHandlingTest, InspectingTheOnlyCopyEmptiesItsSlotUntilItIsPutBackOrTaken) {
    // One card with a single copy and one with two: inspecting takes one copy out of the page,
    // which empties the first slot and leaves the second one showing.
    GameState::AddCardToAlbum(Card(1), 1);
    GameState::AddCardToAlbum(Card(2), 2);
    Open();
    Hover(Card(2));
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    EXPECT_TRUE(PageVisualOf(Card(2))->gameObject().activeSelf()) << "one of several copies: the slot stays";
    EXPECT_EQ(album->hoveredCard.Get(), nullptr);
    EXPECT_EQ(album->heldCard->GetCardData(), Card(2));
    // No album foil pair given: the inspected face has the world pair.
    EXPECT_EQ(album->heldCard->card3dUI->cardFaceView->foilMaterialsPrimary,
              Card3dUIManager::Instance()->worldFoilMaterials);
    TapKey(engine::KeyCode::R);  // the close key puts the card back
    WaitReturn();
    EXPECT_FALSE(album->isInspectingCard);

    // The album foils are set only now, so the inspection above has run without them and shows the
    // fallback to the world foils. The next inspection must pick up the new pair although the
    // album has stayed open.
    Card3dUIManager* pool = Card3dUIManager::Instance();
    pool->albumFoilMaterials = {std::make_shared<engine::Material>("AlbumFoilA")};
    pool->albumFoilMaterials2 = {std::make_shared<engine::Material>("AlbumFoilB")};
    Hover(Card(1));
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    EXPECT_EQ(album->heldCard->card3dUI->cardFaceView->foilMaterialsPrimary, pool->albumFoilMaterials);
    EXPECT_EQ(album->heldCard->card3dUI->cardFaceView->foilMaterialsSecondary, pool->albumFoilMaterials2);
    EXPECT_FALSE(PageVisualOf(Card(1))->gameObject().activeSelf()) << "the only copy is out of the page";
    TapKey(engine::KeyCode::R);
    WaitReturn();
    EXPECT_FALSE(album->isInspectingCard);
    EXPECT_TRUE(PageVisualOf(Card(1))->gameObject().activeSelf()) << "back in its slot";

    Hover(Card(1));
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    // Closing in the middle of an inspection is a take: the single copy leaves the collection, 1
    // to 0, and the inspected object itself moves to the hand, so heldCard has to be empty
    // afterwards.
    player->CloseAlbum();
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(1)), 0);
    ASSERT_EQ(player->cardsInHand.size(), 1u);
    EXPECT_EQ(player->cardsInHand[0]->GetCardData(), Card(1));
    EXPECT_EQ(album->heldCard.Get(), nullptr) << "the inspected object went into the hand";
    EXPECT_EQ(player->state, PlayerState::HoldingCardState);
}

TEST_F(AlbumCardHandlingTest, TakenCopiesUpdateThePageAndDuplicatePriceKeepsTheLastCopy) {
    struct Case {
        AlbumSortMethod order;
        int owned;
        std::vector<std::string> textsAfterEachTake;  // before the first take, then after each
        int takeable;
    };
    // With two copies, Amount lets both go: "X 2", "X 1", then an empty slot. DuplicatePrice holds
    // one back, so the label counts one spare of two owned, "X 1 (2)", and the slot empties after
    // a single take.
    const Case cases[] = {
        {AlbumSortMethod::Amount, 2, {"X 2", "X 1", "(no card)"}, 2},
        {AlbumSortMethod::DuplicatePrice, 2, {"X 1 (2)", "(no card)"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // The hand left by the previous case is cleared before the counts are zeroed. In the other
        // order, copies coming back from the hand could end up on top of the zeroes and spoil the
        // owned count.
        PlayerController::ReturnAllCardsToCollection();
        GameState::CardCountsVelloran.assign(GameState::CardCountsVelloran.size(), 0);
        GameState::AlbumSortMethods[0] = static_cast<int>(c.order);
        GameState::SetCardMarketBasePrice(5, CardExpansion::Velloran, false, 3.0f);
        GameState::AddCardToAlbum(Card(5), c.owned);
        Open();
        EXPECT_EQ(CountText(Card(5)), c.textsAfterEachTake[0]);
        Hover(Card(5));
        // Clicks once per owned copy, not per takeable one, so under DuplicatePrice the second
        // click finds nothing left to take and must change nothing.
        for (int take = 1; take <= c.owned; ++take) {
            Click(1);
            // The index stops at the last text: for DuplicatePrice take 2 gives min(2, 1) = 1, so
            // "(no card)" is expected again. size_t is spelled out because take is an int and
            // std::min needs both arguments of one type.
            EXPECT_EQ(CountText(Card(5)), c.textsAfterEachTake[std::min<size_t>(take, c.textsAfterEachTake.size() - 1)])
                << "after take " << take;
        }
        EXPECT_EQ(player->cardsInHand.size(), static_cast<size_t>(c.takeable));
        EXPECT_EQ(GameState::GetCardAlbumCount(Card(5)), c.owned - c.takeable) << "never below the owned copies";
        EXPECT_EQ(album->hoveredCard.Get(), nullptr) << "the emptied slot is no longer hovered";
        player->CloseAlbum();
        Frames(30);
    }
}

TEST_F(AlbumCardHandlingTest, InspectingThenTakingLeavesNoVisualWithoutAnOwner) {
    GameState::AddCardToAlbum(Card(3), 4);
    Open();
    // Taken after opening and before any inspection, so it holds the page's own visuals and later
    // differences show just what inspecting and taking add.
    const int pageVisuals = VisualsInUse();
    Hover(Card(3));
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    // Kept to compare identity: the same object has to serve the later inspection.
    const Card3dObject* held = album->heldCard.Get();
    ASSERT_NE(held, nullptr);
    TapKey(engine::KeyCode::R);
    WaitReturn();
    Hover(Card(3));
    Click(1);
    ASSERT_EQ(player->cardsInHand.size(), 1u);
    EXPECT_NE(player->cardsInHand[0].Get(), held) << "the taken card has an object of its own";
    EXPECT_EQ(album->heldCard.Get(), held);
    // Putting the card back doesn't free the inspection object's visual; it stays in use for next
    // time. The taken card needs a second one, hence two more than the page.
    EXPECT_EQ(VisualsInUse(), pageVisuals + 2) << "the page visuals, the inspection object's and the taken card's";

    Hover(Card(3));
    Click(0);
    EXPECT_FALSE(album->isInspectingCard) << "no inspection with a card in hand";

    // What R does depends on the state: during an inspection it puts the card back, with the album
    // open it closes it, and with the album closed it opens it. The first tap here closes, the
    // second opens.
    TapKey(engine::KeyCode::R);
    Frames(30);
    // Opening again puts the hand back and gives its visual back to the pool.
    TapKey(engine::KeyCode::R);
    Frames(40);
    // Opening returned the taken card, so the count is 4 again and its visual is free. The one
    // extra visual left belongs to the inspection object.
    EXPECT_TRUE(player->cardsInHand.empty());
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(3)), 4);
    EXPECT_EQ(VisualsInUse(), pageVisuals + 1);
    Hover(Card(3));
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    EXPECT_EQ(album->heldCard.Get(), held) << "the one inspection object is used again";
    EXPECT_EQ(VisualsInUse(), pageVisuals + 1);
}

TEST_F(AlbumCardHandlingTest, AnEmptyDisplaySlotTakesTheInspectedCardAndATakenCardStaysInHand) {
    CardShelf* shelf = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
    // The shelf gets a frame to start up before its slots are read.
    Frames(1);
    ASSERT_FALSE(shelf->slots.empty());
    CardShelfSlot* slot = shelf->slots[0].Get();
    GameState::AddCardToAlbum(Card(4), 2);

    // Target slot and choosing flag are set before the album opens. With the flag on, the click
    // that would otherwise start an inspection puts the card straight into the slot.
    player->displayTargetSlot = slot;
    player->SetChoosingDisplayCard(true);
    Open();
    Hover(Card(4));
    Click(0);
    EXPECT_FALSE(player->isAlbumOpen) << "the choice closes the album at once";
    ASSERT_EQ(slot->cards.size(), 1u);
    EXPECT_EQ(slot->cards[0]->GetCardData(), Card(4));
    EXPECT_TRUE(player->cardsInHand.empty());
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(4)), 1);
    Frames(30);

    // The same album without the choosing flag: the second copy is now taken by hand, which brings
    // the count from 1 to 0, and closing must leave it in the hand.
    player->SetChoosingDisplayCard(false);
    Open();
    Hover(Card(4));
    Click(1);
    player->CloseAlbum();
    EXPECT_EQ(player->cardsInHand.size(), 1u) << "taking with the take action leaves the card in hand";
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(4)), 0);
}

TEST_F(AlbumCardHandlingTest, TheHoveredCardShowsItsMarketPriceAndTheInspectedOneItsValue) {
    // The value panel the shop takes from the pack opening.
    GameObject* panelRoot = GameObject::Create("ValuePanel");
    auto* panel = panelRoot->AddComponent<PackValuePanel>();
    panel->root = panelRoot;
    panel->cardValueBox = GameObject::Create("CardValueBox", &panelRoot->transform());
    panel->cardValueText = GameObject::Create("CardValueText", &panelRoot->transform())->AddComponent<engine::Text>();
    panel->continueButton = GameObject::Create("Continue", &panelRoot->transform());
    album->valuePanel = panel;
    FloatingPricePopup* popup = album->pricePopup.Get();
    ASSERT_NE(popup, nullptr);
    // Two different prices, so a popup that kept the first card's text would fail on the second.
    // Expected texts come from GetCardMarketPrice, not from these base prices, so the test doesn't
    // depend on how one follows from the other.
    GameState::SetCardMarketBasePrice(6, CardExpansion::Velloran, false, 2.5f);
    GameState::SetCardMarketBasePrice(7, CardExpansion::Velloran, false, 0.75f);
    GameState::AddCardToAlbum(Card(6), 2);
    GameState::AddCardToAlbum(Card(7), 1);
    Open();
    EXPECT_FALSE(popup->isShown);

    Hover(Card(6));
    EXPECT_TRUE(popup->isShown);
    EXPECT_TRUE(popup->label->gameObject().activeSelf());
    EXPECT_EQ(popup->text->text(), FormatUtility::FormatMoney(GameState::GetCardMarketPrice(Card(6))));
    EXPECT_LT(engine::Distance(popup->label->position(), CardObjectOf(Card(6))->transform().position()), 0.06f)
        << "over the hovered card";
    Hover(Card(7));
    EXPECT_EQ(popup->text->text(), FormatUtility::FormatMoney(GameState::GetCardMarketPrice(Card(7))));
    // Looking straight up from the player leaves no card under the aim, which ends the hover
    // without touching the album.
    LookAt(player->transform().position() + engine::Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_FALSE(popup->isShown) << "the hover ended";

    Hover(Card(6));
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    EXPECT_FALSE(popup->isShown) << "no hover while inspecting";
    EXPECT_TRUE(panel->cardValueBox->activeSelf());
    EXPECT_EQ(panel->cardValueText->text(), FormatUtility::FormatMoney(GameState::GetCardMarketPrice(Card(6))));
    EXPECT_FALSE(panel->continueButton->activeSelf()) << "the album's value has no continue button";
    TapKey(engine::KeyCode::R);
    WaitReturn();
    EXPECT_FALSE(panel->cardValueBox->activeSelf());
    EXPECT_FALSE(panelRoot->activeSelf());

    // The value is hidden on two paths: putting the card back, checked above, and closing the
    // album in the middle of an inspection, checked here.
    Hover(Card(6));
    Click(0);
    ASSERT_TRUE(panelRoot->activeSelf());
    player->CloseAlbum();
    EXPECT_FALSE(panelRoot->activeSelf()) << "closing hides the value";
    EXPECT_FALSE(popup->isShown);
}
