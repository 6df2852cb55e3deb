// The album built as the shop builds it, over the shipped monster data: page
// counts, the four flips and their limits, flips dropped while the album is
// not ready, the stored sort method (a value outside the seven opens in
// Price and is written back), what the pages show, and the refused choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/ShopAlbumBuilder.h"
#include "shop/GameDataCatalog.h"

namespace {

// Builds the album under a canvas with a fresh game state and keeps plain pointers to what the
// tests drive. Tests set cards and stored sort methods first and then call Open, since the album
// reads them while opening.
class AlbumPagesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        // GameState is static, so cards and sort methods stored by one test would otherwise reach
        // the next.
        GameState::NewGameReset(false);
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        album = BuildCardAlbum(&canvas->transform());
        ASSERT_NE(album, nullptr);
        overlay = album->overlay.Get();
        ASSERT_NE(overlay, nullptr);
        point = engine::GameObject::Create("HoldPoint");
    }
    // An ASSERT in this helper returns from the helper, not from the calling test; the failure is
    // still recorded.
    void Open() {
        album->OpenAlbum(&point->transform());
        RunFor(1.1f);  // opening, then ready 0.9 s later and the card objects relinked
        ASSERT_TRUE(album->isOpen);
        ASSERT_TRUE(album->isReady);
    }
    // Outlasts the 0.55 s of a flip, so the next request is taken instead of dropped.
    void WaitReady() { RunFor(0.7f); }
    // Expansion cards by album index.
    static CardData Card(int index, CardExpansion e = CardExpansion::Velloran, bool dimension = false) {
        return GameState::MakeCardData(index, e, dimension);
    }
    // Index 0 of pages is the current page by role, not a fixed object: a flip moves the page
    // objects between roles, so this looks it up anew each time.
    const Card3dUI* Slot(int k) const { return album->pages[0]->slots[static_cast<size_t>(k)].Get(); }
    // Gives "(hidden)" for a missing or inactive text, so a test can tell a count that isn't shown
    // from one that shows the wrong number.
    std::string CountText(int k) const {
        const engine::Text* t = Slot(k)->countText.Get();
        return t && t->gameObject().activeSelf() ? t->text() : "(hidden)";
    }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t->text() : "(none)"; }

    CardAlbum* album = nullptr;
    CardAlbumOverlay* overlay = nullptr;
    engine::GameObject* point = nullptr;
};

}  // namespace

TEST_F(AlbumPagesTest, PageCountsCoverTheExpansionAndGhostItsDimensionHalf) {
    Open();
    const int velloran = static_cast<int>(GameDataCatalog::GetMonsterIdList(CardExpansion::Velloran).size());
    // Each monster has 12 cards and a page holds 12, and adding 11 before dividing rounds up. With
    // 100 monsters that is (1200 + 11) / 12 = 100 pages.
    EXPECT_EQ(album->pageCount, (velloran * 12 + 11) / 12);
    EXPECT_EQ(Text(overlay->pageTxt), "1 / " + std::to_string(album->pageCount));
    EXPECT_EQ(Text(overlay->collectedTxt), "0 / " + std::to_string(velloran * 12));

    album->SetExpansion(static_cast<int>(CardExpansion::Ghost));
    RunFor(1.8f);  // the re-sort closes and opens again
    const int ghost = static_cast<int>(GameDataCatalog::GetMonsterIdList(CardExpansion::Ghost).size());
    // Each Ghost monster counts four cards, two in each dimension half. With 10 monsters there are
    // 40 cards, which fill (40 + 11) / 12 = 4 pages, the last one partly.
    EXPECT_EQ(album->CardTotal(), ghost * 2 * 2);
    EXPECT_EQ(album->pageCount, (ghost * 4 + 11) / 12);
    EXPECT_EQ(album->sortedIndexes.size(), static_cast<size_t>(ghost * 4)) << "both halves are listed";
}

TEST_F(AlbumPagesTest, FlipsStopAtTheEndsAndTenPageFlipsLandOnTheLimits) {
    Open();
    const int last = album->pageCount;
    // Keeps the cases below apart: with more than 12 pages, last - 5 is at least page 8, well away
    // from the first page.
    ASSERT_GT(last, 12);
    struct Case {
        const char* name;
        int from;
        void (CardAlbum::*request)();
        int to;
    };
    // A ten-page flip that would overshoot lands on the limit: with 100 pages, 95 + 10 becomes
    // 100, and 4 - 10 becomes 1. From 15 there is room, so it lands on exactly 5.
    const Case cases[] = {
        {"next from the first", 1, &CardAlbum::RequestNextPage, 2},
        {"previous from the first", 1, &CardAlbum::RequestPreviousPage, 1},
        {"next ten five before the end", last - 5, &CardAlbum::RequestNextTenPages, last},
        {"next from the last", last, &CardAlbum::RequestNextPage, last},
        {"previous ten from page 4", 4, &CardAlbum::RequestPreviousTenPages, 1},
        {"previous ten from page 15", 15, &CardAlbum::RequestPreviousTenPages, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing currentPage directly skips the flips needed to get there. The page objects don't
        // follow, so this test looks at the number and the page text, not at the cards.
        album->currentPage = c.from;
        (album->*c.request)();
        RunFrames(1);
        EXPECT_EQ(album->currentPage, c.to);
        // The text is compared only after a real move, because the page number was set by hand and
        // a flip refused at a limit need not rewrite the text.
        if (c.to != c.from) EXPECT_EQ(Text(overlay->pageTxt), std::to_string(c.to) + " / " + std::to_string(last));
        // Without this wait the next row's request would fall into the running flip and be
        // dropped.
        WaitReady();
    }
}

TEST_F(AlbumPagesTest, FlipsAskedForWhileNotReadyAreDroppedNotQueued) {
    album->OpenAlbum(&point->transform());
    // Two frames are far less than the opening takes, so the request below meets an album that
    // isn't ready.
    RunFrames(2);
    album->RequestNextPage();
    RunFrames(1);
    EXPECT_EQ(album->currentPage, 1) << "still opening";
    // Runs past the moment the album gets ready, when a queued request would show up as page 2.
    RunFor(1.1f);
    EXPECT_EQ(album->currentPage, 1) << "the early request did not wait for the ready album";

    album->RequestNextPage();
    RunFrames(1);
    ASSERT_EQ(album->currentPage, 2);
    // Sent one frame after a successful flip, so it arrives while that flip is still running.
    album->RequestNextPage();
    RunFrames(1);
    WaitReady();
    EXPECT_EQ(album->currentPage, 2) << "the flip during the last one's 0.55 s was dropped";

    // While a card is inspected the requests are not even taken.
    album->isInspectingCard = true;
    album->RequestNextPage();
    // The flag is cleared before the next frame. Had the request been stored and checked later,
    // that frame would turn the page; staying on page 2 shows the call itself refused it.
    album->isInspectingCard = false;
    RunFrames(1);
    EXPECT_EQ(album->currentPage, 2);
}

TEST_F(AlbumPagesTest, AStoredSortMethodOutsideTheSevenOpensInPriceAndIsWrittenBack) {
    // Just past the last of the seven (0 to 6), just below the first, and far outside.
    for (int stored : {7, -1, 1000}) {
        SCOPED_TRACE(stored);
        // Entry 0 belongs to the expansion the album opens on here; each expansion has its own
        // entry.
        GameState::AlbumSortMethods[0] = stored;
        // Cleared each round so the message found below can't come from an earlier value.
        log().Clear();
        Open();
        EXPECT_EQ(album->sortMethod, AlbumSortMethod::Price);
        EXPECT_EQ(GameState::AlbumSortMethods[0], static_cast<int>(AlbumSortMethod::Price));
        EXPECT_TRUE(log().Contains("stored sort method " + std::to_string(stored))) << log().Dump();
        album->CloseAlbum();
        // Lets the closing finish, so the next Open starts from a closed album and reads the
        // stored method again.
        RunFor(1.0f);
    }
    GameState::AlbumSortMethods[0] = static_cast<int>(AlbumSortMethod::Amount);
    Open();
    EXPECT_EQ(album->sortMethod, AlbumSortMethod::Amount) << "a stored order is used as it is";
}

TEST_F(AlbumPagesTest, PagesShowOwnedCardsWithTheirCountsAndDuplicatesLeaveOneBehind) {
    // Amount and price disagree on purpose: card 7 has three copies at 4.00, card 30 one copy at
    // 9.00. Card 7 coming first therefore shows that Amount was used, as Price would put card 30
    // ahead.
    GameState::AddCardToAlbum(Card(7), 3);
    GameState::AddCardToAlbum(Card(30), 1);
    GameState::SetCardMarketBasePrice(7, CardExpansion::Velloran, false, 4.0f);
    GameState::SetCardMarketBasePrice(30, CardExpansion::Velloran, false, 9.0f);
    GameState::AlbumSortMethods[0] = static_cast<int>(AlbumSortMethod::Amount);
    Open();
    ASSERT_EQ(album->sortedIndexes[0], 7);
    ASSERT_EQ(album->sortedIndexes[1], 30);
    EXPECT_TRUE(Slot(0)->gameObject().activeSelf());
    EXPECT_EQ(Slot(0)->cardFaceView->cardData, Card(7));
    EXPECT_EQ(CountText(0), "X 3");
    EXPECT_EQ(CountText(1), "X 1");
    EXPECT_FALSE(Slot(2)->gameObject().activeSelf()) << "an unowned card leaves its slot empty";
    // The card objects take the visuals of the current page, empty slots none.
    EXPECT_TRUE(album->cardObjects[0]->gameObject().activeSelf());
    // Slot 2 has no owned card behind it, so its card object has to be off as well as the slot.
    EXPECT_FALSE(album->cardObjects[2]->gameObject().activeSelf());

    album->SetSortMethod(static_cast<int>(AlbumSortMethod::DuplicatePrice));
    // The new order appears after the album has closed and opened again, so the checks must wait
    // for the whole re-sort.
    RunFor(1.8f);
    EXPECT_EQ(GameState::AlbumSortMethods[0], static_cast<int>(AlbumSortMethod::DuplicatePrice));
    ASSERT_EQ(album->sortedIndexes[0], 7) << "4.00 x 100000 for the duplicates beats 9 for the single copy";
    // Three copies owned, one stays behind: 2 duplicates, with the full count in brackets.
    EXPECT_EQ(CountText(0), "X 2 (3)");
    EXPECT_FALSE(Slot(1)->gameObject().activeSelf()) << "a card owned once shows no duplicate";
    // The text isn't a child of the slot, so hiding the slot doesn't hide it and it needs a check
    // of its own.
    EXPECT_EQ(CountText(1), "(hidden)") << "its count text, on the page's canvas, goes with it";
    EXPECT_EQ(CountText(2), "(hidden)");
}

TEST_F(AlbumPagesTest, TheSidePageBeforeTheFirstPageShowsNoCardAfterThePagesTurnBack) {
    // 36 cards at 12 to a page fill pages 1 to 3, so the page objects really carry cards before
    // they are turned back; an empty album would pass this test without proving anything.
    for (int i = 0; i < 36; ++i) GameState::AddCardToAlbum(Card(i), 2);  // pages 1..3 full
    GameState::AlbumSortMethods[0] = static_cast<int>(AlbumSortMethod::Default);
    Open();
    struct Turn {
        const char* name;
        void (CardAlbum::*forward)();
        void (CardAlbum::*back)();
    };
    // Both ways return to page 1: by 1 to 2 and back, and by 1 to 11 and back.
    const Turn turns[] = {{"one page", &CardAlbum::RequestNextPage, &CardAlbum::RequestPreviousPage},
                          {"ten pages", &CardAlbum::RequestNextTenPages, &CardAlbum::RequestPreviousTenPages}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        (album->*turn.forward)();
        WaitReady();
        // Makes sure the forward turn happened; had it been dropped, page 1 would still be current
        // and the check after turning back would mean nothing.
        ASSERT_GT(album->currentPage, 1);
        (album->*turn.back)();
        WaitReady();
        ASSERT_EQ(album->currentPage, 1);
        // Index 2 is the page before the current one. With page 1 current there is no such page,
        // so cards left on the object from an earlier turn must be gone.
        const CardAlbumPage* previous = album->pages[2].Get();
        ASSERT_NE(previous, nullptr);
        for (size_t k = 0; k < previous->slots.size(); ++k) {
            const Card3dUI* slot = previous->slots[k].Get();
            EXPECT_FALSE(slot->gameObject().activeSelf()) << "slot " << k << " of the page before page 1";
            EXPECT_FALSE(slot->countText->gameObject().activeSelf()) << "slot " << k;
        }
        EXPECT_EQ(album->pages[0]->slots[0]->cardFaceView->cardData, Card(0)) << "page 1 itself is shown";
    }
}

TEST_F(AlbumPagesTest, ChoosingAnExpansionStoresTheOrderInUseAndBadChoicesAreRefused) {
    // Entry 0 is the expansion the album opens on and entry 3 is Cogstride. They start out
    // different so the test can see which one wins: Rarity, the order in use, replaces Cogstride's
    // stored Amount.
    GameState::AlbumSortMethods[0] = static_cast<int>(AlbumSortMethod::Rarity);
    GameState::AlbumSortMethods[3] = static_cast<int>(AlbumSortMethod::Amount);
    Open();
    album->SetExpansion(static_cast<int>(CardExpansion::Cogstride));
    RunFor(1.8f);
    EXPECT_EQ(album->expansion, CardExpansion::Cogstride);
    EXPECT_EQ(GameState::AlbumSortMethods[3], static_cast<int>(AlbumSortMethod::Rarity));
    EXPECT_EQ(album->sortMethod, AlbumSortMethod::Rarity);
    EXPECT_EQ(album->currentPage, 1);

    // A copy taken after the switch, so the comparison at the end shows that a refused choice
    // changes no entry, not just the one in use.
    const std::vector<int> before = GameState::AlbumSortMethods;
    // Cleared so that the count of four warnings matches the four refused calls, one each.
    log().Clear();
    album->SetSortMethod(7);
    album->SetSortMethod(-1);
    album->SetExpansion(6);  // Snackquest has no collection
    album->SetExpansion(-1);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 4) << log().Dump();
    // No frame has run since the calls, so a refusal must happen at once and not start a re-sort
    // that is abandoned later.
    EXPECT_FALSE(album->isResorting);
    EXPECT_EQ(album->expansion, CardExpansion::Cogstride);
    EXPECT_EQ(album->sortMethod, AlbumSortMethod::Rarity);
    EXPECT_EQ(GameState::AlbumSortMethods, before);
}

TEST_F(AlbumPagesTest, TheBinderOpensAndClosesAndEachFlipMovesThePagesToTheirNewPlaces) {
    // The animators and the root animation may be null when no moves were loaded, so they are
    // checked before use.
    engine::Animator* cover = album->binderAnimator1.Get();
    engine::Animator* spine = album->binderAnimator2.Get();
    engine::Animation* root = album->rootAnimation.Get();
    ASSERT_NE(cover, nullptr) << "the moves come from the designer data";
    ASSERT_NE(spine, nullptr);
    ASSERT_NE(root, nullptr);
    for (const auto& page : album->pages) ASSERT_NE(page->animator.Get(), nullptr);
    // The three page objects, by their place now: current, next, previous.
    auto states = [&] {
        std::vector<std::string> out;
        for (const auto& page : album->pages) out.push_back(page->animator->currentStateName());
        return out;
    };
    // Horizontal place of the page now holding a role: 0 current, 1 next, 2 previous.
    auto x = [&](int role) { return album->pages[static_cast<size_t>(role)]->transform().localPosition().x; };
    // The state of each role when no flip is running, in the same order as pages; the test comes
    // back to it after each flip.
    const std::vector<std::string> resting{"CurrentIdle", "NextIdle", "PreviousIdle"};

    album->OpenAlbum(&point->transform());
    // Checked before a frame has run: OpenAlbum itself has to start the clip.
    EXPECT_TRUE(root->IsPlaying("AlbumOpen"));
    RunFor(1.1f);
    EXPECT_EQ(cover->currentStateName(), "CollectionBookOpen");
    EXPECT_EQ(spine->currentStateName(), "CollectionBookOpen");
    EXPECT_EQ(states(), resting);
    EXPECT_GT(x(0), 0.1f) << "the current page on the right";
    EXPECT_LT(x(2), -0.1f) << "the previous page on the left";

    // Remembers the object, not the role. After a flip forward the same page must be found at
    // index 2, which shows the objects change roles instead of just swapping their cards.
    const CardAlbumPage* wasCurrent = album->pages[0].Get();
    album->RequestNextPage();
    // 0.1 s lies inside the 0.55 s flip, so the moving states can still be seen.
    RunFor(0.1f);
    EXPECT_EQ(album->pages[2].Get(), wasCurrent);
    // The old next page moves in as current and the old current page turns to the left. The old
    // previous page becomes the next one and is already in NextIdle, with no turn of its own.
    EXPECT_EQ(states(), (std::vector<std::string>{"NextToCurrent", "NextIdle", "FlipToLeft"}));
    // Together with the 0.1 s above this makes 0.7 s, past the end of the flip.
    RunFor(0.6f);
    EXPECT_EQ(states(), resting) << "the turned page rests on the left";
    EXPECT_LT(x(2), -0.1f);
    EXPECT_GT(x(0), 0.1f);
    album->RequestPreviousPage();
    RunFor(0.1f);
    // The mirror image of the forward flip: the page on the left turns back to be current, the
    // current one goes to next, and the old next page takes the previous place without a turn.
    EXPECT_EQ(states(), (std::vector<std::string>{"FlipToRight", "CurrentToNext", "PreviousIdle"}));
    EXPECT_EQ(album->pages[0].Get(), wasCurrent);
    RunFor(0.6f);
    EXPECT_EQ(states(), resting);

    album->CloseAlbum();
    EXPECT_TRUE(root->IsPlaying("AlbumClose"));
    RunFor(0.1f);
    EXPECT_EQ(cover->currentStateName(), "CollectionBookClose");
    EXPECT_EQ(album->pages[0]->animator->currentStateName(), "BinderClose");
    // Lets the close finish before the album is opened again below.
    RunFor(1.0f);

    // Opened again (a trigger sent to a page already in its place is not
    // kept for later): a flip still ends with every page in its place.
    Open();
    EXPECT_EQ(states(), resting);
    album->RequestNextPage();
    RunFor(0.7f);
    EXPECT_EQ(states(), resting);
    // The flip back had returned the album to page 1, so a single flip after reopening ends on
    // page 2.
    EXPECT_EQ(album->currentPage, 2);
}
