// Cards in the player's hand: the fan of up to eight cards, putting them on
// card shelf slots and taking them back (with GenericNoSlot and HandFull),
// returning the hand to the collection, and the album: opening and closing
// with its transition lock, the sort panel, hovering, inspecting and taking
// album cards, and choosing a card for an empty display slot.
#include <cmath>
#include <memory>
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/input/TouchPad.h"
#include "engine/ui/Image.h"
#include "player/Crosshair.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/InputManager.h"
#include "player/WalkerController.h"

using namespace engine;
using A = GameAction;

namespace {

// Equal indices give equal card data, so the tests can build a card and later recognise it by
// comparing with the same index.
CardData Card(int index) { return GameState::MakeCardData(index, CardExpansion::Velloran, false); }

// The z angle (degrees) the fan pivot is turning toward.
float FanAngle(const PlayerController& p) {
    // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice the arctangent gives a
    // back. For 15 degrees, z is about 0.1305 and w about 0.9914, which is 7.5 degrees, doubled to
    // 15. This holds only while the fan turns about z alone.
    const Quaternion& q = p.cardFanTarget;
    return 2.0f * std::atan2(q.z, q.w) * 57.29578f;
}

}  // namespace

// Cards reach the hand either by direct calls, as a quick setup, or by aiming and clicking, as a
// player would. The checks then compare the hand, the saved hand in the game state and the shelf
// slots, which have to agree.
class PlayerCardHandTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        // The shelf stands 1.2 in front of the origin and is turned by 180 degrees so that its
        // slots face the player.
        shelf = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
        Frames(1);
    }

    // A physical card with a pooled visual showing the card, as the album
    // and the shelves hand them over; its visual has a hand-look object.
    static Card3dObject* NewCard(const CardData& data) {
        Card3dUI* visual = Card3dUIManager::Instance()->GetCard3dUI();
        // Visuals come from a pool and may have been used before, so the object is added only when
        // it is missing. It starts inactive, so finding it active later proves that joining the
        // hand switched it on.
        if (!visual->handLook) {
            GameObject* look = GameObject::Create("HandLook", &visual->transform());
            look->SetActive(false);
            visual->handLook = look;
        }
        visual->cardFaceView->SetCard(data);
        auto* card = dynamic_cast<Card3dObject*>(ShopObjectManager::SpawnObject(ObjectType::Card3d));
        card->SetCard3dUI(visual);
        return card;
    }

    // n cards in hand, card i showing Card(i), holding them.
    void HoldCards(int n) {
        // Adding a card only puts it into the hand; the player starts holding when the state is
        // entered afterwards. Since a ninth card is refused, n above 8 would still give eight
        // cards.
        for (int i = 0; i < n; ++i) PlayerController::AddCardToHand(NewCard(Card(i)));
        player->EnterHoldingCardState();
        Frames(1);
    }

    std::vector<CardData> HandData() const {
        std::vector<CardData> out;
        // The copy keeps the order of the hand. A reference whose card is gone becomes empty card
        // data instead of being skipped, so the size and the positions still match the hand.
        for (const auto& ref : player->cardsInHand) out.push_back(ref ? ref->GetCardData() : CardData{});
        return out;
    }

    CardShelfSlot* Slot(size_t i) const { return shelf->slots.at(i).Get(); }
    // A card already on display in the slot.
    Card3dObject* Display(size_t i, const CardData& data) {
        // The card is placed straight on the slot, without a click, so the player's hand, state
        // and warnings aren't touched by the setup.
        Card3dObject* card = NewCard(data);
        Slot(i)->PlaceCard(card);
        return card;
    }

    CardShelf* shelf = nullptr;
};

// --- the hand ------------------------------------------------------------------------------------------

TEST_F(PlayerCardHandTest, EightCardsFanOutInTheirSlotsAndTheNinthIsRefused) {
    // The two foil sets of a card face, in their normal and in-hand forms.
    Card3dUIManager* visuals = Card3dUIManager::Instance();
    auto material = [](const char* name) { return std::make_shared<Material>(name); };
    // The four sets hold different materials, so the checks can tell the normal form from the
    // in-hand form and the first set from the second.
    visuals->worldFoilMaterials = {material("FoilA")};
    visuals->worldFoilMaterials2 = {material("FoilB")};
    visuals->handFoilMaterials = {material("HandFoilA")};
    visuals->handFoilMaterials2 = {material("HandFoilB"), material("HandFoilC")};
    for (int n = 0; n < 8; ++n) {
        ASSERT_TRUE(PlayerController::CanHoldMoreCards()) << n;
        Card3dObject* card = NewCard(Card(n));
        PlayerController::AddCardToHand(card);
        // Eight cards have seven gaps, so each card after the first opens the fan by 15 / 7
        // degrees: the first gives 0, the second about 2.14 and the eighth the full 15.
        EXPECT_NEAR(FanAngle(*player), std::min(n / 7.0f, 1.0f) * 15.0f, 1e-3f) << n;
        EXPECT_EQ(card->lerpTarget.Get(), player->cardHandSlots[static_cast<size_t>(n)].Get()) << n;
        EXPECT_TRUE(card->card3dUI->isBusy);
        EXPECT_TRUE(card->card3dUI->handLook->activeSelf()) << "the in-hand look";
        EXPECT_EQ(card->card3dUI->cardFaceView->foilMaterialsPrimary, visuals->handFoilMaterials);
        EXPECT_EQ(card->card3dUI->cardFaceView->foilMaterialsSecondary, visuals->handFoilMaterials2);
    }
    EXPECT_NEAR(FanAngle(*player), 15.0f, 1e-3f);
    EXPECT_FALSE(PlayerController::CanHoldMoreCards());
    // The limit is enforced by the add itself and not just by asking first: neither the hand nor
    // the saved hand grows, and the card's visual isn't marked as busy.
    Card3dObject* ninth = NewCard(Card(8));
    PlayerController::AddCardToHand(ninth);
    EXPECT_EQ(player->cardsInHand.size(), 8u);
    EXPECT_EQ(GameState::HandCards.size(), 8u);
    EXPECT_FALSE(ninth->card3dUI->isBusy);

    // Taking the first card off: the rest move up a slot, the fan closes by a step.
    player->EnterHoldingCardState();
    // The pointer is fetched before the removal, because afterwards the hand's first card is
    // another one. Removing takes the card out of the hand without destroying it, so its visual
    // can still be checked.
    Card3dObject* first = PlayerController::GetFirstCardInHand();
    PlayerController::RemoveFirstCardFromHand();
    // Seven cards are left with six gaps: 6 / 7 * 15 = 12.857.
    EXPECT_NEAR(FanAngle(*player), 12.857f, 1e-3f);
    EXPECT_FALSE(first->card3dUI->isBusy);
    EXPECT_FALSE(first->card3dUI->handLook->activeSelf());
    // Leaving the hand undoes what joining it did: the visual is free again, the in-hand look is
    // off and both foil sets are back in their normal form.
    EXPECT_EQ(first->card3dUI->cardFaceView->foilMaterialsPrimary, visuals->worldFoilMaterials);
    EXPECT_EQ(first->card3dUI->cardFaceView->foilMaterialsSecondary, visuals->worldFoilMaterials2);
    ASSERT_EQ(player->cardsInHand.size(), 7u);
    // The removed card was index 0, so position i now shows card i + 1 and flies to slot i. The
    // saved hand has to shift in the same way, or a loaded game would bring back the wrong cards.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(player->cardsInHand[i]->lerpTarget.Get(), player->cardHandSlots[i].Get()) << i;
        EXPECT_EQ(GameState::HandCards[i], Card(static_cast<int>(i) + 1)) << "the saved hand follows the hand";
    }
    // Seven removals empty the hand, and the last one also ends the holding state, without a
    // separate call.
    for (int left = 6; left >= 0; --left) PlayerController::RemoveFirstCardFromHand();
    EXPECT_TRUE(player->cardsInHand.empty());
    EXPECT_TRUE(GameState::HandCards.empty());
    // The angle must stop at 0 for an empty hand. Counting gaps as cards minus one would give -1
    // here and turn the fan about 2.14 degrees the wrong way.
    EXPECT_NEAR(FanAngle(*player), 0.0f, 1e-4f);
    EXPECT_FALSE(player->isHoldingCard);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_EQ(PlayerController::GetFirstCardInHand(), nullptr);
}

TEST_F(PlayerCardHandTest, PuttingOnSlotsAndTakingBackWithTheirRefusals) {
    HoldCards(2);
    // The card on display has an index that isn't in the hand, so after the take it can be told
    // apart from the player's own cards.
    Display(1, Card(9));

    // An empty slot offers only the put, an occupied one the take as well.
    LookAt(CentreOf(*Slot(0)));
    ASSERT_EQ(player->aimedCardSlot.Get(), Slot(0));
    EXPECT_TRUE(Slot(0)->isRaycasted);
    EXPECT_TRUE(UsesButton("LeftMouseClick", A::PutCard));
    EXPECT_FALSE(UsesButton("RightMouseClick", A::TakeCard));
    EXPECT_EQ(Crosshair::InstanceClone()->crosshairImage->color(), Crosshair::InstanceClone()->colors[5]);

    // The card is remembered before the click, since the click moves it out of the hand and the
    // slot must receive this very object and not just one with equal data.
    Card3dObject* first = PlayerController::GetFirstCardInHand();
    Click(0);
    ASSERT_EQ(Slot(0)->cards.size(), 1u);
    EXPECT_EQ(Slot(0)->cards[0].Get(), first);
    EXPECT_EQ(first->lerpTarget.Get(), Slot(0)->cardPoint.Get()) << "the card flies into the slot";
    EXPECT_TRUE(first->IsDisplayedOnShelf());
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(1)}));
    EXPECT_EQ(GameState::HandCards, HandData());

    LookAt(CentreOf(*Slot(1)));
    EXPECT_FALSE(Slot(0)->isRaycasted) << "the slot left behind ends its highlight";
    EXPECT_TRUE(UsesButton("RightMouseClick", A::TakeCard));
    // Any warning left from earlier steps is dropped here, so the one read after the click can
    // only come from that click.
    TakeWarning();
    Click(0);
    EXPECT_EQ(TakeWarning(), WarningType::GenericNoSlot);
    // A refused put changes nothing: the slot keeps its one card and the player keeps theirs.
    EXPECT_EQ(Slot(1)->cards.size(), 1u);
    EXPECT_EQ(player->cardsInHand.size(), 1u);

    Click(1);
    EXPECT_TRUE(Slot(1)->cards.empty());
    // A taken card joins at the end of the hand, so the card that was already there remains the
    // next one to be put down.
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(1), Card(9)}));
    EXPECT_EQ(player->state, PlayerState::HoldingCardState);

    // A full hand keeps its cards and the slot its card.
    Display(2, Card(10));
    // The hand holds two cards at this point, and the six added here fill it to eight, so the next
    // take must fail for lack of room.
    for (int i = 2; i < 8; ++i) PlayerController::AddCardToHand(NewCard(Card(i)));
    LookAt(CentreOf(*Slot(2)));
    Click(1);
    EXPECT_EQ(TakeWarning(), WarningType::HandFull);
    EXPECT_EQ(Slot(2)->cards.size(), 1u);
    EXPECT_EQ(player->cardsInHand.size(), 8u);
}

TEST_F(PlayerCardHandTest, TheShelfAsAWholeTakesAndGivesAndTheLastCardEndsTheHand) {
    HoldCards(1);
    // Slot 5 is the only gap, so a card put on the shelf as a whole has to pass over the occupied
    // slots 0 to 4 to get there.
    for (size_t i = 0; i < shelf->slots.size(); ++i)
        if (i != 5) Display(i, Card(20));
    // The shelf's top edge, above every slot.
    LookAt(shelf->transform().position() + Vector3(0.0f, 1.58f, -0.19f));
    ASSERT_EQ(player->cardShelf.Get(), shelf);
    // No slot may be aimed at here, otherwise the click would act on that slot and the shelf's own
    // choice wouldn't be tested.
    ASSERT_EQ(player->aimedCardSlot.Get(), nullptr);
    EXPECT_TRUE(UsesButton("RightMouseClick", A::TakeCard)) << "some slot holds a card";

    Click(0);
    EXPECT_EQ(Slot(5)->cards.size(), 1u) << "the first empty slot takes the card";
    EXPECT_TRUE(player->cardsInHand.empty());
    EXPECT_FALSE(player->isHoldingCard);
    EXPECT_EQ(player->state, PlayerState::DefaultState);

    // In the default interaction the right click takes the first slot's card.
    Frames(1);
    // The player's hands are empty now, so this take has to start a new hand: the card is added
    // and the holding flag is set by the same click.
    LookAt(CentreOf(*Slot(0)));
    Click(1);
    EXPECT_TRUE(Slot(0)->cards.empty());
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(20)}));
    EXPECT_TRUE(player->isHoldingCard);
}

TEST_F(PlayerCardHandTest, ReturningTheHandPutsEveryCardBackIntoTheCollection) {
    // Two copies of the first card are in the collection beforehand, which shows that returning
    // adds to the count: 2 + 1 = 3, while the other two cards go from 0 to 1.
    GameState::AddCardToAlbum(Card(0), 2);
    HoldCards(3);
    std::vector<Ref<Card3dUI>> visuals;
    // The visuals are collected first because returning empties the hand, and with it the way to
    // reach them. As Refs they also show whether a visual was destroyed; a pooled one has to
    // survive.
    for (const auto& ref : player->cardsInHand) visuals.emplace_back(ref->card3dUI);
    PlayerController::ReturnAllCardsToCollection();
    Frames(1);
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(0)), 3);
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(1)), 1);
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(2)), 1);
    EXPECT_TRUE(player->cardsInHand.empty());
    EXPECT_TRUE(GameState::HandCards.empty());
    EXPECT_FALSE(player->isHoldingCard);
    for (const auto& v : visuals) {
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->inUse) << "back in the pool";
        EXPECT_FALSE(v->handLook->activeSelf()) << "without the in-hand look";
    }
}

// --- the album -------------------------------------------------------------------------------------------

class PlayerAlbumTest : public PlayerCardHandTest {
protected:
    // The album card is put on no shelf and in no hand. It stays where it was spawned until a test
    // moves it in front of the view.
    void SetUp() override {
        PlayerCardHandTest::SetUp();
        album = GameObject::Create("Album")->AddComponent<CardAlbum>();
        player->album = album;
        // One album card in front of the view, on the album's layer.
        GameState::AddCardToAlbum(Card(30), 2);
        albumCard = NewCard(Card(30));
        albumCard->gameObject().set_layer(LayerMask::NameToLayer("UI"));
    }
    // While the album opens or closes, the open and close requests are ignored, so tests wait here
    // before the next one.
    void WaitTransition() { Frames(20); }  // 0.6 s and a little
    void Open() {
        TapKey(KeyCode::R);
        WaitTransition();
    }
    // Unlike opening, this doesn't wait, so a test can check what changes right at the key press.
    // A test that opens the album again afterwards has to wait out the transition first.
    void Close() { TapKey(KeyCode::R); }
    // The album card stands upright 0.8 m straight ahead, where the album
    // shows it (the view itself stays in the album's window).
    void HoverAlbumCard() {
        // The pose is computed once from the current view and the card doesn't follow it
        // afterwards, so this has to be called again whenever the view or the card may have moved.
        const Transform& cam = player->playerCamera->transform();
        albumCard->transform().SetPositionAndRotation(Eye() + cam.forward() * 0.8f,
                                                      cam.rotation() * Euler(90.0f, 0.0f, 0.0f));
        // The frame lets the player's aim find the card at its new place.
        Frames(1);
    }
    // The view turned a little away from the album card.
    void LookAside() {
        // The card stays where it is and only the view turns. At a distance of 0.8, 15 degrees
        // take the view centre about 0.8 * sin(15°) = 0.21 away from the middle of the card.
        player->lookCamera->SetAngles(player->lookCamera->GetPitch(), player->lookCamera->GetYaw() + 15.0f);
        Frames(1);
    }

    // Fading out, or already out.
    static bool HudFadingOut() {
        const GameHud* hud = GameHud::Instance();
        // The fade-in is ruled out first, because right after closing the alpha can still be 0
        // although the HUD is already on its way back.
        return !hud->isFadingIn && (hud->isFadingOut || hud->hudAlpha <= 0.0f);
    }
    static bool TaskPanelFadingOut() {
        const TutorialManager* tutorial = TutorialManager::Instance();
        // The task panel follows the same rule, with its own flags and alpha.
        return !tutorial->isFadingIn && (tutorial->isFadingOut || tutorial->panelAlpha <= 0.0f);
    }

    CardAlbum* album = nullptr;
    Card3dObject* albumCard = nullptr;
};

TEST_F(PlayerAlbumTest, OpeningAndClosingLockTheViewForTheTransitionAndRestoreEverything) {
    TapKey(KeyCode::R);
    ASSERT_TRUE(player->isAlbumOpen);
    EXPECT_EQ(player->state, PlayerState::ViewAlbumState);
    EXPECT_TRUE(album->isOpen);
    // The album is told to follow the player's hold point, so it is carried along with the view
    // instead of staying at a fixed place.
    EXPECT_EQ(album->followPoint.Get(), player->albumHoldPoint.Get());
    EXPECT_TRUE(player->walker->isMovementLocked);
    EXPECT_TRUE(player->lookCamera->isViewLocked);
    EXPECT_TRUE(HudFadingOut()) << "the HUD fades out";
    EXPECT_TRUE(TaskPanelFadingOut()) << "the task panel fades out";
    EXPECT_FALSE(InputManager::Current()->moveTouchPad->enabled()) << "touch movement hidden";
    EXPECT_TRUE(player->IsBusy());

    // Within the opening 0.6 s the close key does nothing.
    TapKey(KeyCode::R);
    EXPECT_TRUE(player->isAlbumOpen);
    WaitTransition();

    Close();
    // Everything is given back in the same step as the key: movement, view, HUD, task panel and
    // touch control. Only a new opening still has to wait for the transition.
    EXPECT_FALSE(player->isAlbumOpen);
    EXPECT_FALSE(album->isOpen);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    EXPECT_FALSE(player->walker->isMovementLocked);
    EXPECT_FALSE(player->lookCamera->isViewLocked);
    EXPECT_FALSE(HudFadingOut()) << "the HUD fades back in";
    EXPECT_FALSE(TaskPanelFadingOut()) << "the task panel fades back in";
    EXPECT_TRUE(InputManager::Current()->moveTouchPad->enabled());

    // Nor does the open key during the closing 0.6 s.
    player->OpenAlbum();
    // The call goes straight to the player here, so the refusal lies in the opening itself and not
    // just in the handling of the key.
    EXPECT_FALSE(player->isAlbumOpen);
    WaitTransition();
    player->OpenAlbum();
    EXPECT_TRUE(player->isAlbumOpen);
}

TEST_F(PlayerAlbumTest, OpeningTheAlbumWithCardsInHandPutsThemBackAndRunsTheAlbumsOwnControls) {
    HoldCards(2);
    ASSERT_EQ(player->state, PlayerState::HoldingCardState);
    TapKey(KeyCode::R);  // OpenCardAlbum, on release while holding cards
    ASSERT_TRUE(player->isAlbumOpen);
    EXPECT_EQ(player->state, PlayerState::ViewAlbumState);
    EXPECT_TRUE(player->cardsInHand.empty()) << "the hand went back into the collection";
    // Neither card was in the collection before, so a count of 1 means that each came back exactly
    // once.
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(0)), 1);
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(1)), 1);
    WaitTransition();
    HoverAlbumCard();
    Click(1);
    // The hand was emptied on opening, so the single card in it now is the one taken from the
    // album.
    EXPECT_EQ(player->cardsInHand.size(), 1u) << "the album's take, not the card hand's";
    Close();
    EXPECT_FALSE(player->isAlbumOpen);
    // Closing with a card in the hand goes straight into holding it, where closing with an empty
    // hand leads back to the default state.
    EXPECT_TRUE(player->isHoldingCard);
    EXPECT_EQ(player->state, PlayerState::HoldingCardState);
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(30)}));
}

TEST_F(PlayerAlbumTest, TheCloseKeyClosesAnOpenSortPanelFirstAndPagesTurnOnRelease) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<CardAlbumOverlay>();
    overlay->sortPanel = GameObject::Create("SortPanel");
    overlay->sortPanel->SetActive(false);
    // The overlay and the album refer to each other, and both links are set by hand because the
    // test builds the two objects separately.
    overlay->album = album;
    album->overlay = overlay;
    Open();
    // Opening has already waited for the player's transition; the album becomes ready for its own
    // controls later, so more frames are needed before the sort key counts.
    Frames(15);  // ready 0.3 s after the opening
    ASSERT_TRUE(album->isReady) << album->isOpen;
    TapKey(KeyCode::E);
    ASSERT_TRUE(album->IsSortPanelOpen());
    // The close key is handled in layers: with the sort panel open it closes the panel and stops
    // there, and only the next press reaches the album.
    Close();
    EXPECT_FALSE(album->IsSortPanelOpen());
    EXPECT_TRUE(player->isAlbumOpen) << "only the panel closed";

    TapKey(KeyCode::RightArrow);
    EXPECT_EQ(album->currentPage, 2);
    TapKey(KeyCode::RightArrow);
    EXPECT_EQ(album->currentPage, 2) << "a flip during the last one's 0.55 s is dropped";
    // Twenty frames let the running flip end; without them the next page key would be dropped like
    // the one before.
    Frames(20);
    // Press and release are split here, unlike in a tap, to show at which of the two the page
    // turns.
    in->PressKey(KeyCode::UpArrow);
    Frames(1);
    EXPECT_EQ(album->currentPage, 2) << "a page turns when its key comes up";
    in->ReleaseKey(KeyCode::UpArrow);
    Frames(1);
    // The up arrow jumps ten pages at once, 2 + 10 = 12, while the right arrow moves on by one.
    EXPECT_EQ(album->currentPage, 12);
    Close();
    EXPECT_FALSE(player->isAlbumOpen);
}

TEST_F(PlayerAlbumTest, TakenAlbumCardsJoinTheHandAtOnceAndAreHeldWhenTheAlbumCloses) {
    Open();
    HoverAlbumCard();
    ASSERT_EQ(player->hoveredAlbumCard.Get(), albumCard);
    EXPECT_TRUE(albumCard->isHighlighted);
    EXPECT_TRUE(UsesButton("RightMouseClick", A::TakeCard));

    // A take links three places: the card joins the hand, one copy leaves the collection, and the
    // holding flag stays off while the album is open.
    Click(1);
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(30)}));
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(30)), 1) << "one copy left the collection";
    EXPECT_FALSE(player->isHoldingCard) << "holding begins when the album closes";
    Click(1);
    // The collection started with two copies. The first click took one and the second takes the
    // other, so this third click finds none and the hand stays at two.
    Click(1);
    EXPECT_EQ(player->cardsInHand.size(), 2u) << "no copy is left to take";

    // Losing the aim has to clear both the player's reference and the card's highlight, or the
    // card would stay lit with nothing pointing at it.
    LookAside();
    EXPECT_EQ(player->hoveredAlbumCard.Get(), nullptr);
    EXPECT_FALSE(albumCard->isHighlighted);
    Close();
    EXPECT_TRUE(player->isHoldingCard);
    EXPECT_EQ(player->state, PlayerState::HoldingCardState);
}

TEST_F(PlayerAlbumTest, AnInspectedCardComesIntoTheHandOnCloseAndAFullHandRefusesTakes) {
    Open();
    HoverAlbumCard();
    // The left button inspects the hovered card and the right one takes it. Inspecting drops the
    // hover, which is why the right click that follows has nothing to take.
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    EXPECT_EQ(player->hoveredAlbumCard.Get(), nullptr) << "nothing is hovered while inspecting";
    Click(1);
    EXPECT_TRUE(player->cardsInHand.empty()) << "no take while inspecting";
    // The close key first only ends the inspection.
    Close();
    EXPECT_TRUE(player->isAlbumOpen);
    // The card needs some time to go back before the inspection counts as ended, so the flag is
    // checked only after these frames.
    Frames(20);
    EXPECT_FALSE(album->isInspectingCard);
    // The card was moved by the inspection, so it is put in front of the view again before the
    // second one.
    HoverAlbumCard();
    Click(0);
    ASSERT_TRUE(album->isInspectingCard);
    // The album's own close hands the inspected card over.
    player->CloseAlbum();
    EXPECT_FALSE(player->isAlbumOpen);
    EXPECT_EQ(HandData(), (std::vector<CardData>{Card(30)}));
    // Handing over the inspected card costs one copy, like a take: 2 - 1 = 1.
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(30)), 1);
    EXPECT_EQ(player->state, PlayerState::HoldingCardState);
    WaitTransition();

    // Taking with a full hand is refused (opening puts the hand back first).
    GameState::AddCardToAlbum(Card(30), 20);
    Open();
    HoverAlbumCard();
    // There are enough copies for this: 1 left, 20 added and 1 returned from the hand make 22, so
    // 14 remain after eight takes. The refusal below must therefore come from the full hand and
    // not from a lack of copies.
    for (int i = 0; i < 8; ++i) Click(1);
    ASSERT_EQ(player->cardsInHand.size(), 8u);
    TakeWarning();
    Click(1);
    EXPECT_EQ(TakeWarning(), WarningType::HandFull);
    EXPECT_EQ(player->cardsInHand.size(), 8u);
}

TEST_F(PlayerAlbumTest, ClickingAnEmptySlotChoosesTheCardThatClosesTheAlbumForIt) {
    struct Case {
        const char* what;
        bool inspect;
        size_t onSlot;
    };
    // Both rounds use the same slot. The one without a card has to come first, since it leaves the
    // slot empty for the other; a filled slot wouldn't open the album for choosing.
    for (const Case& c : {Case{"closed without a card", false, 0}, Case{"an inspected card", true, 1}}) {
        LookAt(CentreOf(*Slot(3)));
        Click(0);
        ASSERT_TRUE(player->isAlbumOpen) << c.what;
        EXPECT_TRUE(player->isChoosingDisplayCard);
        // The player remembers the slot while the album is open, so closing knows where the chosen
        // card belongs.
        EXPECT_EQ(player->displayTargetSlot.Get(), Slot(3));
        WaitTransition();
        if (c.inspect) {
            HoverAlbumCard();
            Click(0);
        }
        // Closing decides by whether a card is being inspected: with one, it goes onto the
        // remembered slot; without one, the slot stays empty. Either way the choice is over and
        // the slot is forgotten.
        player->CloseAlbum();
        EXPECT_EQ(Slot(3)->cards.size(), c.onSlot) << c.what;
        EXPECT_FALSE(player->isChoosingDisplayCard);
        EXPECT_EQ(player->displayTargetSlot.Get(), nullptr);
        // The chosen card goes to the slot and not to the hand, so the player ends in the default
        // state, unlike after an ordinary close with an inspected card.
        EXPECT_TRUE(player->cardsInHand.empty()) << c.what;
        EXPECT_EQ(player->state, PlayerState::DefaultState);
        // The closing transition has to pass before the next round, because its click on the slot
        // couldn't open the album until then.
        WaitTransition();
    }
    EXPECT_EQ(Slot(3)->cards[0]->GetCardData(), Card(30));
}
