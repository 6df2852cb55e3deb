// Opening a held pack with the shop's designer data: the lift-in, the cancel,
// taps, the held button, the all-at-once mode, the frame-rate-free tear, a
// pack that cannot be rolled, the next held pack, and what a save written at
// any moment of an opening holds.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "../player/PlayerDispatchTestRig.h"
#include "cards/PackOpeningManager.h"
#include "core/GameBuilder.h"
#include "shop/GameDataCatalog.h"

using namespace engine;

namespace {

using T = ItemType;

// Adds up the copies in all seven album lists, each sum starting from the one before. Tests
// compare the total before and after an opening, so a list left out here would make cards rolled
// into it look lost.
int AlbumCopies() {
    int n = 0;
    for (const std::vector<int>* list :
         {&GameState::CardCountsVelloran, &GameState::CardCountsDestiny, &GameState::CardCountsGhost,
          &GameState::CardCountsGhostDimension, &GameState::CardCountsCogstride, &GameState::CardCountsMythwander,
          &GameState::CardCountsPawtrade})
        n = std::accumulate(list->begin(), list->end(), n);
    return n;
}

// Drives the opener through key presses and frames, as a player would. Two hands matter
// throughout: GameState::HandItems is what a save would hold, and player->itemsInHand is what the
// player carries. They differ while the opener holds a pack, and most checks here compare one or
// both with the growth of the album.
class PackOpeningTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        opener = PackOpeningManager::Instance();
        // These options are static and outlive a test, so they are cleared before and after each
        // one.
        GameBuilder::quickPackOpen = GameBuilder::autoOpenPack = GameBuilder::stopAtNewCards = false;
        GameBuilder::packOpenSpeed = 0.0f;
    }
    void TearDown() override {
        GameBuilder::quickPackOpen = GameBuilder::autoOpenPack = GameBuilder::stopAtNewCards = false;
        PlayerRigTest::TearDown();
    }
    // Writes the saved hand, then replays the two loading events in their order so that the player
    // builds the live items from it. The first entry is the front of the hand, the pack that E
    // opens.
    void HandOf(std::vector<ItemType> types) {
        GameState::HandItems = std::move(types);
        player->OnGameLoaded(GameLoadedEvent());
        player->OnLoadingFinished(LoadingFinishedEvent());
        Frames(1);
    }
    // Reads the live hand, which lacks the pack the opener is holding.
    std::vector<ItemType> Hand() const {
        std::vector<ItemType> held;
        for (const auto& ref : player->itemsInHand) held.push_back(ref->GetItemType());
        return held;
    }
    // Presses E and waits out the 1/3 s lift-in.
    void StartAndLift() {
        // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
        TapKey(KeyCode::E);
        ASSERT_TRUE(opener->isOpening);
        // Eleven frames of 1/32 s make 0.34 s, just past the lift-in; ten would make 0.31 s and
        // fall short.
        Frames(11);
        ASSERT_TRUE(opener->isReady);
    }
    // Runs frames until the opener is idle or the limit passes.
    int UntilIdle(int limit, float dt = kDt) {
        // The limit counts frames, not seconds, so a shorter dt needs a larger one. Reaching it
        // ends the loop without a failure, and callers that care check isOpening themselves.
        int n = 0;
        while (opener->isOpening && n < limit) {
            RunFrames(1, dt);
            ++n;
        }
        return n;
    }

    PackOpeningManager* opener = nullptr;
};

TEST_F(PackOpeningTest, TheOpeningStatesKeepTheHandAndTheAlbumInStep) {
    enum class Do { Nothing, CancelEarly, Cancel, Tap, Hold, HoldAllAtOnce };
    struct Case {
        const char* name;
        Do action;
        bool opening;  // an opening still runs after the action
        bool rolled;   // the seven cards are in the album and the pack out of the saved hand
        // What the player carries after the action, without the pack in the opener. After "held to
        // the end" it is empty because the opener has already taken the second pack, while the
        // saved hand still lists that one.
        std::vector<ItemType> liveHand;
    };
    const Case cases[] = {
        {"started, lifting", Do::Nothing, true, false, {T::BasicCardPack}},
        {"cancel while lifting is ignored", Do::CancelEarly, true, false, {T::BasicCardPack}},
        {"cancel when ready", Do::Cancel, false, false, {T::RareCardPack, T::BasicCardPack}},
        {"one tap rolls", Do::Tap, true, true, {T::BasicCardPack}},
        {"held to the end", Do::Hold, true, true, {}},
        {"all at once, held", Do::HoldAllAtOnce, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandOf({T::RareCardPack, T::BasicCardPack});
        // Taken anew for each case, since the album keeps the cards of the cases before.
        const int copies = AlbumCopies();
        GameBuilder::quickPackOpen = c.action == Do::HoldAllAtOnce;
        TapKey(KeyCode::E);
        ASSERT_TRUE(opener->isOpening);
        EXPECT_EQ(Hand(), std::vector<ItemType>{T::BasicCardPack}) << "the opener holds the pack";
        // The saved hand keeps the pack until its cards are rolled, so a save made now loses
        // nothing.
        EXPECT_EQ(GameState::HandItems, (std::vector<ItemType>{T::RareCardPack, T::BasicCardPack}));
        switch (c.action) {
            // Five frames are 0.16 s, so the lift-in is still running.
            case Do::Nothing: Frames(5); break;
            case Do::CancelEarly:
                TapKey(KeyCode::Backspace);
                // Runs past the end of the lift-in, so a cancel that was merely put off until then
                // would show as well.
                Frames(12);
                break;
            case Do::Cancel:
                Frames(11);
                ASSERT_TRUE(opener->isReady);
                TapKey(KeyCode::Backspace);
                EXPECT_TRUE(opener->isCancelling);
                // The pack needs time to travel back; twelve frames, 0.375 s, are enough for the
                // opening to end.
                Frames(12);
                break;
            case Do::Tap:
                Frames(11);
                TapKey(KeyCode::Space);
                break;
            case Do::Hold:
            case Do::HoldAllAtOnce: {
                Frames(11);
                in->PressKey(KeyCode::Space);
                // Stop as the first pack ends: the next one starts at once.
                int n = 0;
                // The two packs differ in type, which is how the loop sees that the first one is
                // done. It also ends on an empty opener, which the check for the next pack then
                // reports, and after 800 frames at the latest.
                while (opener->currentItem.Get() && opener->currentItem->GetItemType() == T::RareCardPack && n++ < 800)
                    Frames(1);
                in->ReleaseKey(KeyCode::Space);
                break;
            }
        }
        EXPECT_EQ(opener->isOpening, c.opening);
        // A held button still gives seven cards, not fourteen: the second pack has been started
        // but not rolled.
        EXPECT_EQ(AlbumCopies(), copies + (c.rolled ? 7 : 0));
        const std::vector<ItemType> saved = c.rolled ? std::vector<ItemType>{T::BasicCardPack}
                                                     : std::vector<ItemType>{T::RareCardPack, T::BasicCardPack};
        EXPECT_EQ(GameState::HandItems, saved) << "one entry per pack, never two";
        EXPECT_EQ(Hand(), c.liveHand);
        if (c.action == Do::Hold || c.action == Do::HoldAllAtOnce) {
            ASSERT_NE(opener->currentItem.Get(), nullptr) << "the next held pack opens at once";
            EXPECT_EQ(opener->currentItem->GetItemType(), T::BasicCardPack);
            EXPECT_EQ(GameState::LifetimeReport.packsOpened, 1);
            const float sum = std::accumulate(opener->rolledPrices.begin(), opener->rolledPrices.end(), 0.0f);
            EXPECT_NEAR(opener->totalValue, sum, 1e-3f) << "every price counted once";
        }
        // Back to an idle opener for the next case.
        if (opener->isOpening) {
            // Packs left over from this case are opened in the normal mode. The twelve frames
            // finish a lift-in that may be running, and holding the button then works through the
            // rest of the hand.
            GameBuilder::quickPackOpen = false;
            Frames(12);
            in->PressKey(KeyCode::Space);
            UntilIdle(2000);
            in->ReleaseKey(KeyCode::Space);
            // Gives the release a frame of its own before the next case presses keys.
            Frames(1);
        }
        ASSERT_FALSE(opener->isOpening) << "a held button opens the packs one after another";
        // The count is expected to be 1 in both held cases, so openings from this case or its
        // clean-up must not carry over.
        GameState::LifetimeReport.packsOpened = 0;
    }
}

TEST_F(PackOpeningTest, ASaveWrittenAtAnyMomentHoldsThePackOrItsSevenCards) {
    HandOf({T::BasicCardPack});
    const int copies = AlbumCopies();
    TapKey(KeyCode::E);
    in->PressKey(KeyCode::Space);  // held from the lift-in on: torn as soon as it is ready
    int frames = 0, withPack = 0, withCards = 0;
    while (opener->isOpening && frames++ < 800) {
        // What an autosave copies now: the saved hand and the album.
        const auto& hand = GameState::HandItems;
        const bool pack = hand == std::vector<ItemType>{T::BasicCardPack};
        const bool none = hand.empty();
        const bool cards = AlbumCopies() == copies + 7;
        // Exactly one of the two must hold. Pack and cards together would mean duplicated cards
        // after a reload, neither would mean a lost pack, and any other content of the hand fails
        // too.
        ASSERT_TRUE(pack != cards && (pack || none))
            << "frame " << frames << " hand " << hand.size() << " copies " << AlbumCopies() - copies;
        (pack ? withPack : withCards) += 1;
        // The frame runs after the check, so the state right after the key press is covered as
        // well.
        Frames(1);
    }
    in->ReleaseKey(KeyCode::Space);
    EXPECT_FALSE(opener->isOpening);
    // Both phases must have been seen; otherwise the check in the loop would have covered only one
    // side of the switch.
    EXPECT_GT(withPack, 0);
    EXPECT_GT(withCards, 0);
    EXPECT_TRUE(GameState::HandItems.empty());
}

TEST_F(PackOpeningTest, AClickTapsAndTheTearTakesTheSameTimeAtAnyFrameRate) {
    // A press and release within one frame still taps.
    HandOf({T::BasicCardPack});
    StartAndLift();
    TapKey(KeyCode::Space);
    EXPECT_FALSE(opener->isLifting) << "rolled";
    EXPECT_EQ(opener->state, 1);
    // The single tap only started the opening, so the button is held to bring it to its end before
    // the next hand is set up.
    in->PressKey(KeyCode::Space);
    UntilIdle(2000);
    in->ReleaseKey(KeyCode::Space);
    Frames(1);

    // Held: the tear reaches 0.3 after 0.3 / (0.0065 x 60) s, at 30 and 120 fps.
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
        SCOPED_TRACE(dt);
        HandOf({T::BasicCardPack});
        StartAndLift();
        in->PressKey(KeyCode::Space);
        while (opener->isLifting) RunFrames(1, dt);
        // Counting starts once the lift flag has dropped, so only the tear is timed. The expected
        // 0.77 s are about 23 frames at 30 fps and 92 at 120 fps, and the tolerance of two frames
        // shrinks with dt. The 5 s cap stops a tear that does not advance.
        float torn = 0.0f;
        while (opener->state <= 1 && torn < 5.0f) {
            RunFrames(1, dt);
            torn += dt;
        }
        EXPECT_NEAR(torn, 0.3f / (0.0065f * 60.0f), 2.0f * dt);
        UntilIdle(4000, dt);
        in->ReleaseKey(KeyCode::Space);
        RunFrames(1, dt);
    }
}

TEST_F(PackOpeningTest, AutomaticRevealStopsOnlyOnValuableCards) {
    GameBuilder::autoOpenPack = true;
    HandOf({T::BasicCardPack});
    StartAndLift();
    TapKey(KeyCode::Space);
    int waitsOnValuable = 0, frames = 0;
    while (opener->isOpening && frames++ < 2000) {
        // State 5 is the wait before the next card. Without a pending highlight the automatic mode
        // leaves it by itself, so only valuable cards are held here.
        if (opener->state == 5 && opener->highlightPending) {
            // No input: it stays until a tap.
            const int at = opener->cardIndex;
            // Two seconds without input, far longer than an automatic step would need.
            Frames(64);
            EXPECT_EQ(opener->state, 5);
            EXPECT_EQ(opener->cardIndex, at);
            ++waitsOnValuable;
            TapKey(KeyCode::Space);
            continue;
        }
        if (opener->state == 10) TapKey(KeyCode::Space);  // the last wait takes a tap
        Frames(1);
    }
    EXPECT_FALSE(opener->isOpening);
    int valuable = 0;
    // A price equal to the threshold counts as valuable. Each comparison adds 0 or 1.
    for (float p : opener->rolledPrices) valuable += p >= opener->valuableThreshold;
    EXPECT_EQ(waitsOnValuable, valuable);
}

TEST_F(PackOpeningTest, AHeldButtonAnswersEveryWaitForATapWithinATwentiethOfASecond) {
    HandOf({T::BasicCardPack});
    StartAndLift();
    in->PressKey(KeyCode::Space);
    // A wait is a frame run in state 5 (next card) or 10 (end of the pack).
    int waitState = -2, longest = 0, run = 0, waits = 0;
    int frames = 0;
    while (opener->isOpening && frames++ < 2000) {
        Frames(1);
        const bool waiting = opener->state == 5 || opener->state == 10;
        // A run goes on only while the state stays the same. Going from 5 straight to 10 counts as
        // a new wait, but two cards' waits in state 5 need another state between them to be
        // counted apart.
        if (waiting && opener->state == waitState) {
            longest = std::max(longest, ++run);
        } else if (waiting) {
            ++waits;
            run = 1;
        }
        waitState = waiting ? opener->state : -2;
    }
    in->ReleaseKey(KeyCode::Space);
    EXPECT_FALSE(opener->isOpening);
    EXPECT_EQ(waits, 8) << "seven cards and the end";
    // Frames of 1/32 s: a tap every 0.05 s answers within two frames.
    EXPECT_LE(longest, 2);
}

TEST_F(PackOpeningTest, AutomaticRevealPausesOnNewCardsAndGoesOnByItself) {
    GameBuilder::autoOpenPack = GameBuilder::stopAtNewCards = true;
    HandOf({T::BasicCardPack});
    StartAndLift();
    TapKey(KeyCode::Space);
    int frames = 0, pauses = 0;
    float pauseTime = 0.0f;
    bool inPause = false;
    int pausedCard = -1;
    while (opener->isOpening && frames++ < 2000) {
        if (opener->state == 10) TapKey(KeyCode::Space);                             // the last wait takes a tap
        if (opener->state == 5 && opener->highlightPending) TapKey(KeyCode::Space);  // valuable: waits for a tap
        Frames(1);
        // A pause for a new card is state -1 without a pending highlight; valuable cards are left
        // out because they wait for a tap instead.
        const bool paused = opener->state == -1 && !opener->highlightPending;
        if (paused && !inPause) {
            ++pauses;
            pauseTime = 0.0f;
            // Remembered at the start of the pause, since the opener may have moved on to another
            // card by the time the end is noticed.
            pausedCard = opener->cardIndex;
        }
        if (paused) pauseTime += kDt;
        if (!paused && inPause) {
            // The 0.9 s are 28.8 frames of 1/32 s, so the pause is measured in whole frames and
            // may be off by one.
            EXPECT_NEAR(pauseTime, 0.9f, kDt + 1e-4f) << "card " << pausedCard;
            EXPECT_TRUE(opener->stopAtCard[static_cast<size_t>(pausedCard)]);
        }
        inPause = paused;
    }
    EXPECT_FALSE(opener->isOpening);
    int newStops = 0;
    // A card that is both new and valuable waits for a tap and makes no timed pause, so it is left
    // out of the expected number.
    for (size_t i = 0; i < opener->rolledPrices.size(); ++i)
        newStops += opener->stopAtCard[i] && opener->rolledPrices[i] < opener->valuableThreshold;
    EXPECT_GT(newStops, 0) << "a fresh album makes new cards";
    EXPECT_EQ(pauses, newStops);
}

TEST_F(PackOpeningTest, APackThatCannotBeRolledStaysAtTheFrontOfTheHand) {
    // Without base monsters there is nothing to roll cards from, so the tap has to fail.
    GameDataCatalog::Instance()->monsterData.baseMonsterIds.clear();
    HandOf({T::BasicCardPack, T::RareCardPack});
    const int copies = AlbumCopies();
    StartAndLift();
    // Drops what was logged up to here, so that the single expected message must come from the
    // failed roll.
    log().Clear();
    TapKey(KeyCode::Space);
    EXPECT_FALSE(opener->isOpening);
    // The two types differ so that the order shows: a pack put back at the end would read Rare,
    // Basic.
    EXPECT_EQ(Hand(), (std::vector<ItemType>{T::BasicCardPack, T::RareCardPack}));
    EXPECT_EQ(GameState::HandItems, (std::vector<ItemType>{T::BasicCardPack, T::RareCardPack}));
    EXPECT_EQ(AlbumCopies(), copies);
    EXPECT_EQ(log().Count("PackOpeningManager"), 1) << log().Dump();
    // The player must get control back as well: still holding the packs, with the input lock
    // released.
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
    EXPECT_FALSE(player->isInputLocked);
}

TEST(PackExperienceTest, BordersFoilAndGhost) {
    struct Case {
        CardExpansion expansion;
        int border;
        bool foil;
        int exp;
    };
    // The border sets the base value, and Ghost gives 6 even without a border. Foil multiplies by
    // eight: 6 becomes 48 for Ghost, and 18 becomes 144 for border 5.
    const Case cases[] = {
        {CardExpansion::Velloran, 0, false, 1},  {CardExpansion::Velloran, 1, false, 2},
        {CardExpansion::Velloran, 2, false, 6},  {CardExpansion::Velloran, 3, false, 8},
        {CardExpansion::Velloran, 4, false, 15}, {CardExpansion::Velloran, 5, false, 18},
        {CardExpansion::Ghost, 0, false, 6},     {CardExpansion::Ghost, 0, true, 48},
        {CardExpansion::Velloran, 5, true, 144},
    };
    for (const Case& c : cases) {
        CardData card;
        card.expansionType = c.expansion;
        card.borderType = c.border;
        card.isFoil = c.foil;
        EXPECT_EQ(PackOpeningManager::PackExperience({card}), c.exp) << c.border << " " << c.foil;
    }
    // The cards of a pack are added up: seven default cards at 1 each give 7, and an empty pack
    // gives 0.
    EXPECT_EQ(PackOpeningManager::PackExperience(std::vector<CardData>(7)), 7);
    EXPECT_EQ(PackOpeningManager::PackExperience({}), 0);
}

}  // namespace
