// The card filter popup and the album overlay: what opening a picker or the
// sort panel marks (by code, so nothing answers or re-sorts), the answers of
// the player's choices and of the return button, the counters' texts and
// the Ghost information panel shown once.
#include <gtest/gtest.h>

#include <vector>

#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardFilterPopup.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/ShopAlbumBuilder.h"
#include "shop/GameDataCatalog.h"

namespace {

// The colour of a toggle's label (its "Label" child).
engine::Color LabelColor(const engine::Toggle& toggle) {
    // A toggle without the child or its text gives a default colour instead of a crash, so a
    // missing label shows up as a colour that does not match.
    const engine::Transform* label = toggle.transform().Find("Label");
    const auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->color() : engine::Color();
}

}  // namespace

namespace {

// One answer of the popup, from either event; the flag tells them apart because both carry a plain
// index. The defaulted comparison lets whole lists be compared at once.
struct Answer {
    bool isExpansion;
    int index;
    bool operator==(const Answer&) const = default;
};

class AnswerListener : public engine::Component {
    ENGINE_COMPONENT(AnswerListener)
public:
    // Subscribes to both events, so an answer sent as the wrong kind is recorded as well and fails
    // the comparison instead of going unseen.
    void Listen() {
        EventBus::AddListener(EventDelegate<CardExpansionSelectedEvent>(this, &AnswerListener::OnExpansion));
        EventBus::AddListener(EventDelegate<CardRaritySelectedEvent>(this, &AnswerListener::OnRarity));
    }
    void OnExpansion(const CardExpansionSelectedEvent& e) { answers.push_back({true, e.cardExpansionTypeIndex()}); }
    void OnRarity(const CardRaritySelectedEvent& e) { answers.push_back({false, e.cardRarityIndex()}); }
    std::vector<Answer> answers;
};

class CardFilterPopupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        popup = BuildCardFilterPopup(&canvas->transform());
        ASSERT_NE(popup, nullptr);
        // The tests use positions as meanings: an expansion's toggle stands at its own number,
        // while a rarity's toggle stands one further on, because position 0 means any rarity.
        // Rarity 2 is therefore toggle 3.
        ASSERT_EQ(popup->expansionToggles.size(), 6u);
        ASSERT_EQ(popup->rarityToggles.size(), 6u) << "any rarity, then Common .. SuperLegend";
        listener = engine::GameObject::Create("Listener")->AddComponent<AnswerListener>();
        listener->Listen();
    }
    // Runs a frame so that raised events arrive, then hands over the answers and empties the
    // record. Each call thus reports just what came since the previous one.
    std::vector<Answer> Answers() {
        RunFrames(1);
        std::vector<Answer> out = listener->answers;
        listener->answers.clear();
        return out;
    }
    // The popup is shown and hidden through the alpha of its group, so the active state of its
    // objects would not tell.
    bool Shown() const { return popup->grp->alpha() > 0.0f; }

    engine::Canvas* canvas = nullptr;
    CardFilterPopup* popup = nullptr;
    AnswerListener* listener = nullptr;
};

}  // namespace

TEST_F(CardFilterPopupTest, OpeningMarksTheCurrentChoiceWithoutAnswering) {
    CardFilterPopup::OpenRarityPicker(MonsterRarity::None);
    EXPECT_TRUE(popup->rarityToggles[0]->isOn()) << "None opens on the any-rarity toggle";
    for (size_t i = 1; i < popup->rarityToggles.size(); ++i) EXPECT_FALSE(popup->rarityToggles[i]->isOn());
    // Entry 1 of the label colours is for the marked choice and entry 0 for the rest. With None
    // open, toggle 0 takes entry 1 and the other five take entry 0.
    for (size_t i = 0; i < popup->rarityToggles.size(); ++i)
        EXPECT_EQ(LabelColor(*popup->rarityToggles[i]), popup->labelColors[i == 0 ? 1 : 0])
            << "the marked choice stands out by its label, toggle " << i;
    EXPECT_TRUE(Answers().empty()) << "marking by code fires nothing";
    EXPECT_TRUE(Shown());

    // Opened while the rarity page is still up, so this also checks that the pages change places
    // and do not lie over each other.
    CardFilterPopup::OpenExpansionPicker(CardExpansion::Ghost);
    EXPECT_TRUE(popup->expansionToggles[2]->isOn());
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(popup->expansionGrp->activeSelf());
    EXPECT_FALSE(popup->rarityGrp->activeSelf());
    EXPECT_TRUE(Shown());
}

TEST_F(CardFilterPopupTest, ChoicesAndTheReturnButtonAnswerOnceAndClose) {
    struct Case {
        const char* name;
        bool rarityPage;
        int initial;  // expansion, or rarity (-1 any)
        int toggle;   // toggle the player switches on; -1 presses return
        Answer answer;
    };
    // Return answers with the choice the popup was opened with, so whoever asked gets a reply
    // either way. Toggle 3 on the rarity page answers 2 and toggle 0 answers -1, the shift by one
    // for any rarity.
    const Case cases[] = {
        {"an expansion chosen", false, 0, 3, {true, 3}},
        {"return from the expansion page", false, 4, -1, {true, 4}},
        {"a rarity chosen", true, -1, 3, {false, 2}},
        {"any rarity chosen", true, 1, 0, {false, -1}},
        {"return from the rarity page on any rarity", true, -1, -1, {false, -1}},
        {"return from the rarity page on Epic", true, 2, -1, {false, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rarityPage)
            CardFilterPopup::OpenRarityPicker(static_cast<MonsterRarity>(c.initial));
        else
            CardFilterPopup::OpenExpansionPicker(static_cast<CardExpansion>(c.initial));
        // Proves that opening fired nothing and empties the record, so the answer compared below
        // can come from the choice alone.
        ASSERT_TRUE(Answers().empty());
        if (c.toggle < 0) {
            popup->returnBtn->onClick.Invoke();
        } else {
            auto& toggles = c.rarityPage ? popup->rarityToggles : popup->expansionToggles;
            // Unlike the marking done on opening, this setter does notify, which makes it stand in
            // for the player's click. The rows with a toggle pick one that is not yet marked, so
            // switching it on is a real change.
            toggles[static_cast<size_t>(c.toggle)]->set_isOn(true);
        }
        // Compares the whole list, so a second answer fails too, for instance one fired by closing
        // the popup after a choice.
        EXPECT_EQ(Answers(), std::vector<Answer>{c.answer});
        EXPECT_FALSE(Shown());
    }
}

// --- the album overlay -----------------------------------------------------------------

namespace {

class AlbumOverlayTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        // GameState is static and outlives a single test, so a new game is set up before the album
        // is built and any test changes its values.
        GameState::NewGameReset(false);
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        album = BuildCardAlbum(&canvas->transform());
        overlay = album->overlay.Get();
        ASSERT_NE(overlay, nullptr);
        point = engine::GameObject::Create("HoldPoint");
    }
    // Runs past the opening animation, since the tests work on an album that is ready. A failed
    // ASSERT in here leaves this helper but not the calling test, which goes on with its next
    // line.
    void Open() {
        album->OpenAlbum(&point->transform());
        RunFor(1.1f);
        ASSERT_TRUE(album->isReady);
    }

    CardAlbum* album = nullptr;
    CardAlbumOverlay* overlay = nullptr;
    engine::GameObject* point = nullptr;
};

}  // namespace

TEST_F(AlbumOverlayTest, TheSortPanelMarksTheCurrentChoiceWithoutReSortingAndAChoiceReSorts) {
    // Set before opening, as the album takes its order from here. Slot 0 goes with expansion 0,
    // whose toggle is expected to be marked below.
    GameState::AlbumSortMethods[0] = static_cast<int>(AlbumSortMethod::Type);
    Open();
    album->ToggleSortPanel();
    ASSERT_TRUE(overlay->IsSortPanelOpen());
    EXPECT_TRUE(overlay->sortToggles[3]->isOn());
    EXPECT_TRUE(overlay->expansionToggles[0]->isOn());
    // Gives a wrongly fired choice time to arrive; it would close the panel and start a re-sort.
    RunFrames(2);
    EXPECT_TRUE(overlay->IsSortPanelOpen()) << "marking by code did not apply the choice again";
    EXPECT_FALSE(album->isResorting);

    // The player's choice closes the panel, starts the re-sort and stores the new order at once.
    // The album's own sortMethod is checked after the wait, when the album has closed and opened
    // again.
    overlay->sortToggles[1]->set_isOn(true);
    EXPECT_FALSE(overlay->IsSortPanelOpen());
    EXPECT_TRUE(album->isResorting);
    EXPECT_EQ(GameState::AlbumSortMethods[0], static_cast<int>(AlbumSortMethod::Amount));
    RunFor(1.8f);
    EXPECT_FALSE(album->isResorting);
    EXPECT_TRUE(album->isOpen) << "the re-sort opens the album again";
    EXPECT_EQ(album->sortMethod, AlbumSortMethod::Amount);

    // The panel opens again with the new choice marked.
    album->ToggleSortPanel();
    EXPECT_TRUE(overlay->sortToggles[1]->isOn());
    EXPECT_FALSE(overlay->sortToggles[3]->isOn());
    for (size_t i = 0; i < overlay->sortToggles.size(); ++i)
        EXPECT_EQ(LabelColor(*overlay->sortToggles[i]), overlay->sortLabelColors[i == 1 ? 1 : 0])
            << "only the order in use stands out, toggle " << i;
    EXPECT_EQ(LabelColor(*overlay->expansionToggles[0]), overlay->expansionLabelColors[1]);
    EXPECT_EQ(LabelColor(*overlay->expansionToggles[2]), overlay->expansionLabelColors[0]);
    album->ToggleSortPanel();
    EXPECT_FALSE(overlay->IsSortPanelOpen());
}

TEST_F(AlbumOverlayTest, CountersReadPageOfPagesAndCollectedOfTotal) {
    // The totals are set by hand and the album stays closed, so the texts depend on nothing but
    // these numbers. The second argument of SetCollected, 0 here, does not appear in the text.
    overlay->pageCount = 80;
    overlay->cardTotal = 960;
    overlay->SetPage(3);
    overlay->SetCollected(120, 0);
    EXPECT_EQ(overlay->pageTxt->text(), "3 / 80");
    EXPECT_EQ(overlay->collectedTxt->text(), "120 / 960");
}

TEST_F(AlbumOverlayTest, TheGhostPanelShowsOnceAGhostCardIsOwnedUntilItIsClosed) {
    Open();
    EXPECT_FALSE(overlay->IsInfoPanelOpen()) << "no Ghost card owned";
    album->CloseAlbum();
    // Lets the closing finish before the next opening, so that the album starts from rest.
    RunFor(1.0f);

    // The card is added while the album is closed, so the next opening has to find it in the owned
    // cards.
    GameState::AddCardToAlbum(GameState::MakeCardData(1, CardExpansion::Ghost, true), 1);
    Open();
    ASSERT_TRUE(overlay->IsInfoPanelOpen()) << "a dimension card counts";
    // Closing the panel is what sets GhostInfoSeen. The third opening below still finds the Ghost
    // card owned, and this flag alone keeps the panel shut.
    overlay->CloseInfoPanel();
    EXPECT_TRUE(GameState::GhostInfoSeen);
    album->CloseAlbum();
    RunFor(1.0f);
    Open();
    EXPECT_FALSE(overlay->IsInfoPanelOpen());
}

// Each expansion's tab shows the expansion's generated logo beside its name,
// and the name keeps to the room the logo leaves.
TEST_F(CardFilterPopupTest, ExpansionTabsShowTheExpansionsLogo) {
    GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get();
    ASSERT_NE(catalog, nullptr);
    // A tab's position is also its expansion number, which is how the expected logo is looked up
    // in the catalog.
    for (size_t e = 0; e < popup->expansionToggles.size(); ++e) {
        engine::Toggle* tab = popup->expansionToggles[e].Get();
        engine::Transform* picture = tab->transform().Find("Picture");
        ASSERT_NE(picture, nullptr) << e;
        const auto* image = picture->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image->sprite(), nullptr) << e;
        EXPECT_EQ(image->sprite()->name(), catalog->monsterData.GetExpansionLogoSprite(static_cast<CardExpansion>(e)));
        const auto* logoRect = picture->gameObject().GetComponent<engine::RectTransform>();
        const auto* labelRect = tab->transform().Find("Label")->gameObject().GetComponent<engine::RectTransform>();
        // The edges are worked out from centre and width: a logo centred at -50 with width 40 ends
        // at -30, and a label centred at 20 with width 100 starts at -30. Those two just touch,
        // which still passes. This holds for pivots in the middle and for anchors that both
        // rectangles share.
        const float logoRight = logoRect->anchoredPosition().x + logoRect->sizeDelta().x * 0.5f;
        const float labelLeft = labelRect->anchoredPosition().x - labelRect->sizeDelta().x * 0.5f;
        EXPECT_LE(logoRight, labelLeft) << e << ": the name does not run over the logo";
    }
}
