// Items in the player's hand: the hand rules, taking and putting with their
// warnings, the put under the hold-and-repeat rule, throwing an item away,
// packs and card boxes, and spraying.
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "cards/PackOpeningManager.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "player/HandRules.h"
#include "shop/TrashBin.h"

using namespace engine;

namespace hr = hand_rules;

// The size in the hand matters once something is held. Seven of size 1 accept an eighth and eight
// refuse a ninth, while one of size 4 refuses even its own size. Three of size 1 refuse a 0.5,
// since smaller is still a different size, yet an empty hand takes that 0.5.
TEST(HandRulesTest, SmallItemsUpToEightAnyOtherSizeAloneAndNeverMixed) {
    struct Case {
        int held;
        float heldSize, candidate;
        bool fits;
    };
    const Case cases[] = {
        {0, 0.0f, 1.0f, true},  {7, 1.0f, 1.0f, true},  {8, 1.0f, 1.0f, false},
        {0, 0.0f, 4.0f, true},  {1, 4.0f, 4.0f, false}, {0, 0.0f, 0.5f, true},
        {1, 1.0f, 4.0f, false}, {1, 4.0f, 1.0f, false}, {3, 1.0f, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hr::CanAddItem(c.held, c.heldSize, c.candidate), c.fits)
            << c.held << " of size " << c.heldSize << " + " << c.candidate;
}

// The type alone decides, not the word in its name: SnackquestPack does not count as a card pack
// here, nor DeckBox1 as a card box. A type that is no card box must give None as its pack.
TEST(HandRulesTest, WhatTheFirstItemMakesOfTheHand) {
    struct Case {
        ItemType type;
        bool pack, box, spray;
        ItemType packInBox;
    };
    const Case cases[] = {
        {ItemType::BasicCardPack, true, false, false, ItemType::None},
        {ItemType::PawtradePack, true, false, false, ItemType::None},
        {ItemType::SnackquestPack, false, false, false, ItemType::None},
        {ItemType::BasicCardBox, false, true, false, ItemType::BasicCardPack},
        {ItemType::DestinyLegendaryCardBox, false, true, false, ItemType::DestinyLegendaryCardPack},
        {ItemType::Deodorant, false, false, true, ItemType::None},
        {ItemType::DeckBox1, false, false, false, ItemType::None},
    };
    for (const Case& c : cases) {
        const int t = static_cast<int>(c.type);
        EXPECT_EQ(hr::IsCardPack(c.type), c.pack) << t;
        EXPECT_EQ(hr::IsCardBox(c.type), c.box) << t;
        EXPECT_EQ(hr::IsSprayCan(c.type), c.spray) << t;
        EXPECT_EQ(hr::PackInCardBox(c.type), c.packInBox) << t;
    }
}

class PlayerHandTest : public PlayerRigTest {
protected:
    // Puts an unfilled shelf in front of the player. The tests use its first two compartments and
    // fill them as needed.
    void SetUp() override {
        PlayerRigTest::SetUp();
        shelf = ShelfAhead();
        left = CompartmentAt(*shelf, 0);
        right = CompartmentAt(*shelf, 1);
    }
    // The hand as a saved game would bring it back.
    void HandOf(std::vector<ItemType> types) {
        // The hand is built from the saved list, so the list is replaced first and an empty one
        // clears the hand. The second call switches the look camera on again, which the load had
        // turned off. The load also turns the view, so a test has to aim again afterwards.
        GameState::HandItems = std::move(types);
        player->OnGameLoaded(GameLoadedEvent());
        player->OnLoadingFinished(LoadingFinishedEvent());
        Frames(1);
    }
    // A new shelf in place of the old one; its first compartment.
    ShelfCompartment* FreshCompartment() {
        // The old shelf goes and a frame passes before the new one is put in the same place, so
        // the aim cannot find compartments of both. Pointers to the old compartments are dead
        // after this; left and right are set anew.
        shelf->OnDestroyed();
        Frames(1);
        shelf = ShelfAhead();
        left = CompartmentAt(*shelf, 0);
        right = CompartmentAt(*shelf, 1);
        return left;
    }
    // A loose box of packs on the floor to the left. It is held still: the
    // colliders of its own items would push an opened loose box away.
    ItemPackagingBox* BoxOnTheFloor(int amount) {
        ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, amount);
        box->transform().set_position(Eye() + Vector3(-1.0f, -1.4f, 0.3f));
        // The box has to settle before it is made kinematic, or it would stay where it was placed
        // instead of resting on the floor.
        Frames(20);
        box->body->set_isKinematic(true);
        return box;
    }
    bool UsesTakeItem() const { return UsesButton("RightMouseClick", GameAction::TakeItem); }
    std::vector<ItemType> HandTypes() const {
        std::vector<ItemType> out;
        // A reference that is gone is listed as None and not skipped, so the positions stay right
        // and a lost item shows up in the comparison.
        for (const auto& ref : player->itemsInHand) out.push_back(ref ? ref->GetItemType() : ItemType::None);
        return out;
    }
    ItemShelf* shelf = nullptr;
    ShelfCompartment* left = nullptr;
    ShelfCompartment* right = nullptr;
};

TEST_F(PlayerHandTest, TheHandStopsAtItsLimitAndAtAnotherSizeWithHandFull) {
    struct Case {
        const char* what;
        std::vector<ItemType> hand;
        ItemType onShelf;
        int takes;
        int handAfter;
    };
    const Case cases[] = {
        {"nine small takes: the ninth is refused", {}, ItemType::BasicCardPack, 9, 8},
        {"a second big item", {}, ItemType::BasicCardBox, 2, 1},
        {"a small item next to a big one", {ItemType::BasicCardBox}, ItemType::BasicCardPack, 1, 1},
        {"a big item next to small ones", {ItemType::BasicCardPack}, ItemType::BasicCardBox, 1, 1},
    };
    for (const Case& c : cases) {
        HandOf(c.hand);
        // A new shelf for each row, so that the item type of the row before cannot decide what
        // this one accepts.
        ShelfCompartment* source = FreshCompartment();
        Fill(*source, c.onShelf, 12);
        // Read back instead of assuming 12, so the sum below holds whatever number the compartment
        // really took.
        const int stocked = source->itemCount;
        LookAt(FrontOf(*source));
        TakeWarning();
        for (int i = 0; i < c.takes; ++i) {
            Click(1);
            Frames(1);
        }
        EXPECT_EQ(HandCount(), c.handAfter) << c.what;
        EXPECT_EQ(static_cast<int>(GameState::HandItems.size()), c.handAfter) << c.what;
        EXPECT_EQ(TakeWarning(), WarningType::HandFull) << c.what;
        // The shelf may lose just what the hand gained. In the first row that is 8 - 0 = 8 items
        // in nine takes; in the third it is 1 - 1 = 0, so the refused item stays on the shelf.
        EXPECT_EQ(source->itemCount, stocked - (c.handAfter - static_cast<int>(c.hand.size()))) << c.what;
        HandOf({});
    }
}

TEST_F(PlayerHandTest, PuttingAtTheFrontRespectsTheLimitAndTheSizeRule) {
    struct Case {
        const char* what;
        std::vector<ItemType> hand;
        ItemType item;
        bool accepted;
    };
    const Case cases[] = {
        {"into an empty hand", {}, ItemType::BasicCardBox, true},
        {"a pack before seven packs", std::vector<ItemType>(7, ItemType::BasicCardPack), ItemType::RareCardPack, true},
        {"a pack before eight packs", std::vector<ItemType>(8, ItemType::BasicCardPack), ItemType::RareCardPack, false},
        {"a big box before a pack", {ItemType::BasicCardPack}, ItemType::BasicCardBox, false},
        {"a pack before a big box", {ItemType::BasicCardBox}, ItemType::BasicCardPack, false},
    };
    for (const Case& c : cases) {
        HandOf(c.hand);
        ShopItem* item = LooseItem(c.item);
        TakeWarning();
        EXPECT_EQ(player->PutItemInHandFront(item), c.accepted) << c.what;
        std::vector<ItemType> expected = c.hand;
        // An accepted item goes to index 0 and the others move back by one: a rare pack put before
        // seven packs gives the rare one followed by the seven.
        if (c.accepted) expected.insert(expected.begin(), c.item);
        EXPECT_EQ(HandTypes(), expected) << c.what;
        EXPECT_EQ(GameState::HandItems, expected) << c.what;
        EXPECT_EQ(TakeWarning(), c.accepted ? WarningType::None : WarningType::HandFull) << c.what;
        if (c.accepted) {
            EXPECT_EQ(player->state, PlayerState::HoldingItemState) << c.what;
        } else {
            // A refused item still belongs to the caller, so the test gives it back to the pool.
            // An accepted one belongs to the hand and must not be returned here.
            ShopItemPool::ReturnItem(item);
        }
        HandOf({});
    }
}

TEST_F(PlayerHandTest, AnEmptyCompartmentTakesTheFirstTypePutAndRefusesAnother) {
    // Two packs, so that one put leaves the player still holding something and the hints of the
    // holding state can be read.
    HandOf({ItemType::BasicCardPack, ItemType::BasicCardPack});
    LookAt(FrontOf(*left));
    EXPECT_FALSE(UsesTakeItem());
    Click(0);
    EXPECT_EQ(left->itemType, ItemType::BasicCardPack);
    EXPECT_EQ(left->itemCount, 1);
    EXPECT_EQ(HandCount(), 1);
    EXPECT_TRUE(UsesTakeItem()) << "the compartment now offers the item back";

    // A hand of another type meets the compartment that now holds one basic pack. The refusal must
    // change neither side.
    HandOf({ItemType::RareCardPack});
    LookAt(FrontOf(*left));
    TakeWarning();
    Click(0);
    EXPECT_EQ(TakeWarning(), WarningType::ShelfWrongItemType);
    EXPECT_EQ(left->itemCount, 1);
    EXPECT_EQ(HandTypes(), std::vector<ItemType>{ItemType::RareCardPack});
}

TEST_F(PlayerHandTest, TheLeftActionPutsOnReleaseOfATapAndEveryIntervalWhileHeld) {
    struct Case {
        int heldFrames;
        std::vector<int> putAt;  // frame indices; the release frame is heldFrames
    };
    // With 1/32 s frames the fifth frame, index 4, is the first past 0.15 s, and every fifth after
    // it puts again. A tap puts in its release frame, index 1, unlike the take with the right
    // button, which comes a frame later.
    const Case cases[] = {{1, {1}}, {16, {4, 9, 14, 16}}};
    for (const Case& k : cases) {
        HandOf(std::vector<ItemType>(8, ItemType::BasicCardPack));
        FreshCompartment();
        LookAt(FrontOf(*left));
        std::vector<int> put;
        int before = left->itemCount;
        in->PressMouseButton(0);
        for (int f = 0; f <= k.heldFrames + 1; ++f) {
            if (f == k.heldFrames) in->ReleaseMouseButton(0);
            Frames(1);
            if (left->itemCount != before) put.push_back(f);
            before = left->itemCount;
        }
        EXPECT_EQ(put, k.putAt) << k.heldFrames;
        // Catches an item that is lost or doubled on the way: the hand starts with eight, and hand
        // and compartment must still add up to eight.
        EXPECT_EQ(HandCount() + left->itemCount, 8);
    }
}

TEST_F(PlayerHandTest, ALastItemPutIntoABoxEndsTheHandAndTheHeldButtonMustBeReleased) {
    ItemPackagingBox* box = BoxOnTheFloor(3);
    HandOf({ItemType::BasicCardPack});
    LookAt(box->transform().position() + Vector3(0.0f, 0.1f, 0.0f));
    ASSERT_EQ(player->aimedItemBox.Get(), box);

    Click(0);  // a closed box is only opened
    EXPECT_EQ(HandCount(), 1);
    Frames(30);  // the lid has opened
    ASSERT_TRUE(box->IsOpen());

    in->PressMouseButton(0);
    // Six frames are 0.1875 s: past the first repeat at 0.15 s but short of the second, so exactly
    // one put falls into this hold.
    Frames(6);  // the first repeat puts the last item
    EXPECT_EQ(HandCount(), 0);
    EXPECT_EQ(box->GetItemCount(), 4);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    // The hand ends while the button is still down. Without this flag the release would reach the
    // default handler as a click on the box under the aim, and the player would pick it up.
    EXPECT_TRUE(player->leftNeedsRelease);
    Release(0);
    Frames(2);
    EXPECT_FALSE(player->isHoldingBox) << "the release of that hold does not pick the box up";
}

TEST_F(PlayerHandTest, TakingFromAClosedBoxOnlyOpensIt) {
    ItemPackagingBox* box = BoxOnTheFloor(5);
    HandOf({ItemType::BasicCardPack});
    LookAt(box->transform().position() + Vector3(0.0f, 0.1f, 0.0f));
    Click(1);
    Frames(1);
    EXPECT_EQ(HandCount(), 1);
    EXPECT_EQ(box->GetItemCount(), 5);
    Frames(30);
    EXPECT_TRUE(box->IsOpen());
    // The same click as before, now on an open box, moves one item: the hand goes from 1 to 2 and
    // the box from 5 to 4.
    Click(1);
    Frames(1);
    EXPECT_EQ(HandCount(), 2);
    EXPECT_EQ(box->GetItemCount(), 4);
}

TEST_F(PlayerHandTest, AnItemThrownIntoABinLeavesTheRestOfTheHandAndItsState) {
    auto* bin = Spawn<TrashBin>(ObjectType::Trashbin, {1.2f, 0.0f, 1.0f});
    // Two different packs, so the rest of the hand shows which one was thrown: the front one goes
    // and the rare one moves up to index 0.
    HandOf({ItemType::BasicCardPack, ItemType::RareCardPack});
    // Kept before the throw because the hand drops its reference at once, while the item itself is
    // still in flight.
    ShopItem* first = player->itemsInHand[0].Get();
    LookAt(CentreOf(*bin));
    ASSERT_EQ(player->aimedTrashBin.Get(), bin);
    Click(0);
    EXPECT_EQ(HandTypes(), std::vector<ItemType>{ItemType::RareCardPack});
    EXPECT_EQ(GameState::HandItems, std::vector<ItemType>{ItemType::RareCardPack});
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
    EXPECT_TRUE(player->isHoldingItem);
    // 25 frames are about 0.78 s, enough for the flight to finish and the item to go back.
    Frames(25);  // the throw takes 0.6 s
    EXPECT_FALSE(first->gameObject().activeSelf()) << "back in the pool";
}

TEST_F(PlayerHandTest, APackGoesToThePackOpener) {
    HandOf({ItemType::BasicCardPack, ItemType::BasicCardPack});
    TapKey(KeyCode::E);
    EXPECT_TRUE(PackOpeningManager::Instance()->isOpening);
    // Hand and saved list differ here on purpose: the opened pack has left the hand but still
    // counts as held for a save, so 1 stands against 2.
    EXPECT_EQ(HandCount(), 1);
    EXPECT_EQ(GameState::HandItems.size(), 2u) << "the saved hand keeps the pack until it is rolled";
}

TEST_F(PlayerHandTest, ACardBoxBecomesPacksOfItsTierWhileOnlyTheBoxLeavesTheHand) {
    HandOf({ItemType::RareCardBox, ItemType::Deodorant});
    ShopItem* boxItem = player->itemsInHand[0].Get();
    TapKey(KeyCode::E);
    EXPECT_TRUE(player->isOpeningCardBox);
    // The hand has eight places. Once the box has left, the deodorant moves up to index 0 and
    // seven places are free for packs.
    std::vector<ItemType> expected(8, ItemType::RareCardPack);
    expected[0] = ItemType::Deodorant;
    EXPECT_EQ(HandTypes(), expected) << "the other item stays; seven packs fill the hand";
    EXPECT_EQ(GameState::HandItems, expected);

    // Until the last pack lands (1.25 s + 0.05 s per pack) the hand takes nothing.
    Fill(*left, ItemType::Deodorant, 4);  // the deodorant first in hand would go in
    LookAt(FrontOf(*left));
    // With seven packs the last one lands at about 1.25 + 7 * 0.05 = 1.6 s. The click comes at
    // roughly 1.5 s and must still be refused; the 0.3 s after it go past the end.
    RunFor(1.4f, kDt);
    Click(0);
    EXPECT_EQ(left->itemCount, 4);
    EXPECT_TRUE(player->isOpeningCardBox);
    RunFor(0.3f, kDt);
    EXPECT_FALSE(player->isOpeningCardBox);
    EXPECT_FALSE(boxItem->gameObject().activeSelf()) << "the box item is back in the pool";
    Frames(30);
    // Starts at 1 because index 0 is the deodorant, which was not among the packs that flew in.
    for (size_t i = 1; i < 8; ++i)
        EXPECT_LT(Distance(player->itemsInHand[i]->transform().position(), player->itemHandSlots[i]->position()), 0.01f)
            << "pack " << i;
}

TEST_F(PlayerHandTest, SprayingUsesTheCanOnlyAfterItsWarmUpAndCancellingPutsItLast) {
    HandOf({ItemType::Deodorant, ItemType::BasicCardPack, ItemType::BasicCardPack});
    // Kept by pointer because the can leaves the hand list when spraying starts, and its content
    // is read afterwards.
    ShopItem* can = player->itemsInHand[0].Get();
    TapKey(KeyCode::E);
    ASSERT_EQ(player->state, PlayerState::HoldSprayState);
    EXPECT_EQ(HandCount(), 2);
    // A save while spraying keeps the can in the saved hand.
    EXPECT_EQ(GameState::HandItems,
              (std::vector<ItemType>{ItemType::Deodorant, ItemType::BasicCardPack, ItemType::BasicCardPack}));

    in->PressMouseButton(0);
    // Three frames end before the first tick at 0.15 s, so a short press leaves the can full.
    Frames(3);  // about 0.1 s
    Release(0);
    EXPECT_FLOAT_EQ(can->GetContentFill(), 1.0f);

    // Ticks every 0.15 s (frames 5 and 10 of a hold); content is used only
    // once the spray has been held for more than 0.2 s: at the second tick.
    in->PressMouseButton(0);
    // Nine frames cover the first tick, at frame 5 or 0.156 s, which is still below 0.2 s and uses
    // nothing. The tenth frame, at 0.3125 s, brings the second tick and the first use.
    Frames(9);
    EXPECT_FLOAT_EQ(can->GetContentFill(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(can->GetContentFill(), 1.0f - Time::fixedDeltaTime() / 2.5f);
    EXPECT_TRUE(player->sprayParticles->isPlaying());
    Release(0);
    EXPECT_FALSE(player->sprayParticles->isPlaying());

    TapKey(KeyCode::E);
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
    // The can was first in the hand before spraying and comes back behind the two packs. The saved
    // list has to take over the new order, since until now it still had the can at the front.
    EXPECT_EQ(HandTypes(),
              (std::vector<ItemType>{ItemType::BasicCardPack, ItemType::BasicCardPack, ItemType::Deodorant}));
    EXPECT_EQ(GameState::HandItems, HandTypes());
    // The can is in the hand again, so the spray reference has to be cleared; otherwise the same
    // item would be held in two places.
    EXPECT_EQ(player->sprayCan.Get(), nullptr);
}
