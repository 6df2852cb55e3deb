// The workbench bundle screen in the shop: the player at a bench sets the
// four settings (kept in the game state), starts a bundle of exactly 100
// surplus copies and gets the bulk box 5 s later; the copies leave the album
// only then, so a save while the bar fills keeps them and makes no box.
#include <gtest/gtest.h>

#include <vector>

#include "CardPlayFlowFixture.h"
#include "cards/CardFilterPopup.h"
#include "cards/WorkbenchBundleScreen.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/PlayerController.h"
#include "shop/ShopItem.h"
#include "shop/Workbench.h"

using namespace engine;

namespace {

// Adds the bundle screen's helpers to the card play fixture. AtABench starts a new game and opens
// the screen, OwnTenCards fills the album, and the tests then press the screen's own buttons and
// let time run.
class BundleFlowTest : public CardPlayFlowTest {
protected:
    // Looked up at each call and not kept, because one test leaves the shop for the title and
    // loads it again, after which a stored reference would point to the old object.
    static PlayerController& Player() { return *PlayerController::Existing(); }
    static WorkbenchBundleScreen& Screen() { return *WorkbenchBundleScreen::Instance(); }
    // The screen is judged by its group's alpha, not by whether its object is active; without a
    // group it counts as not shown.
    static bool Shown() { return Screen().grp && Screen().grp->alpha() > 0.0f; }

    // A new shop with a bench the player stands at.
    Workbench* AtABench() {
        NewGame();
        auto* bench = Place<Workbench>(ObjectType::Workbench, {0.5f, 0.0f, 4.0f}, 180.0f);
        EXPECT_NE(bench, nullptr);
        if (!bench) return nullptr;
        RunFor(0.5f);
        bench->OnMouseButtonUp();
        RunFor(0.5f);
        EXPECT_TRUE(Shown());
        return bench;
    }

    // Ten Velloran cards owned 14 times each: with the keep amount of 4,
    // exactly 100 surplus copies.
    static std::vector<int> OwnTenCards(int copies = 14) {
        std::vector<int> indexes;
        for (int i = 0; i < 10; ++i) {
            // Gives ten different cards, 1, 14, 27 up to 118, so no two calls add to the same
            // card.
            const int index = 13 * i + 1;
            GameState::AddCardToAlbum(Card(index), copies);
            // 0.2 lies under the default price limit of 0.50, so price does not keep these cards
            // out of a bundle.
            GameState::SetCardMarketBasePrice(index, CardExpansion::Velloran, false, 0.2f);
            indexes.push_back(index);
        }
        return indexes;
    }
    static int Owned(int index) { return GameState::GetCardAlbumCountAt(index, CardExpansion::Velloran, false); }

    // Reading also clears the warning; otherwise a second check in the same test could pass on the
    // one left from the first.
    static WarningType TakeWarning() {
        WarningPopup* popup = WarningPopup::Instance();
        const WarningType seen = popup->currentWarning;
        popup->currentWarning = WarningType::None;
        return seen;
    }
};

}  // namespace

TEST_F(BundleFlowTest, TheCardsLeaveTheAlbumOnlyWhenTheBoxArrivesFiveSecondsLater) {
    Workbench* bench = AtABench();
    ASSERT_NE(bench, nullptr);
    // The sum of 10 x (14 - 4) = 100 copies holds only with this keep amount, so the test stops
    // here if the default differs.
    ASSERT_EQ(GameState::BundleKeepAmount, 4);
    const std::vector<int> cards = OwnTenCards();
    const int copies = AlbumCopies();

    Screen().bundleBtn->Press();
    ASSERT_TRUE(Screen().isBundling);
    EXPECT_EQ(TakeWarning(), WarningType::None);
    EXPECT_EQ(AlbumCopies(), copies) << "nothing leaves the album while the bar fills";
    EXPECT_TRUE(Screen().progressObj->activeSelf());
    EXPECT_FALSE(Screen().maxPriceSlider->interactable());
    EXPECT_FALSE(Screen().keepSlider->interactable());
    EXPECT_TRUE(bench->benchScreen->gameObject().activeSelf()) << "the bench shows the cards";

    // Closing and the buttons are refused while bundling.
    Screen().backBtn->Press();
    Screen().bundleBtn->Press();
    Screen().rarityBtn->Press();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(CardFilterPopup::Instance()->isShown);
    // Half of the 5 s, so the bar stands at 0.5. The presses above must not have restarted it.
    RunFor(2.5f);
    EXPECT_NEAR(Screen().progressFill->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(AlbumCopies(), copies);
    EXPECT_EQ(Player().GetHeldItemCount(), 0);

    // Brings the total to 5.2 s, just past the end of the bundle.
    RunFor(2.7f);
    EXPECT_FALSE(Screen().isBundling);
    EXPECT_FALSE(Shown()) << "the screen closes by itself";
    EXPECT_FALSE(Screen().progressObj->activeSelf());
    EXPECT_TRUE(Screen().maxPriceSlider->interactable());
    ASSERT_EQ(Player().GetHeldItemCount(), 1);
    EXPECT_EQ(Player().itemsInHand[0]->GetItemType(), ItemType::BulkBox_VelloranBase);
    EXPECT_EQ(AlbumCopies(), copies - 100);
    // The total alone would not show which cards were taken; 4 left of each proves that 10 went
    // from every one.
    for (int index : cards) EXPECT_EQ(Owned(index), 4) << "every surplus copy went, the kept four stay";
    RunFor(0.2f);
    EXPECT_FALSE(Player().isInputLocked) << "the bench let the player go";
}

TEST_F(BundleFlowTest, TooFewSurplusCopiesWarnAndTakeNothing) {
    ASSERT_NE(AtABench(), nullptr);
    const std::vector<int> cards = OwnTenCards();
    // One copy fewer: 99 surplus.
    GameState::RemoveCardFromAlbumAt(cards[0], CardExpansion::Velloran, false, 1);
    const int copies = AlbumCopies();
    Screen().bundleBtn->Press();
    EXPECT_EQ(TakeWarning(), WarningType::NotEnoughCardForBundle);
    EXPECT_FALSE(Screen().isBundling);
    EXPECT_TRUE(Shown());
    // Longer than the 5 s of a bundle, so one that had started in spite of the warning would have
    // finished by now.
    RunFor(6.0f);
    EXPECT_EQ(AlbumCopies(), copies);
    EXPECT_EQ(Player().GetHeldItemCount(), 0);

    // A price limit at the cards' price leaves them out too.
    GameState::AddCardToAlbum(Card(cards[0]), 1);
    // The slider counts in hundredths: 20 stands for 0.20. A price equal to the limit is already
    // too high, so a card has to be cheaper than the limit to be bundled.
    Screen().maxPriceSlider->set_value(20.0f);
    ASSERT_FLOAT_EQ(GameState::BundleMaxPrice, 0.2f);
    Screen().bundleBtn->Press();
    EXPECT_EQ(TakeWarning(), WarningType::NotEnoughCardForBundle);
    EXPECT_FALSE(Screen().isBundling);
}

TEST_F(BundleFlowTest, TheSettingsAreStoredAndTheAnyRarityChoiceKeepsTheLastRarity) {
    ASSERT_NE(AtABench(), nullptr);
    CardFilterPopup* popup = CardFilterPopup::Instance();
    EXPECT_EQ(Screen().rarityTxt->text(), "Any Rarity");
    EXPECT_EQ(Screen().expansionTxt->text(), "Velloran");
    EXPECT_FLOAT_EQ(Screen().maxPriceSlider->value(), 50.0f);
    EXPECT_FLOAT_EQ(Screen().keepSlider->value(), 4.0f);
    EXPECT_EQ(Screen().sliderMinTxt->text(), FormatUtility::FormatMoney(0.01f));
    EXPECT_EQ(Screen().sliderMaxTxt->text(), FormatUtility::FormatMoney(1.0f));

    Screen().maxPriceSlider->set_value(37.0f);
    Screen().keepSlider->set_value(6.0f);
    EXPECT_FLOAT_EQ(GameState::BundleMaxPrice, 0.37f);
    EXPECT_EQ(Screen().maxPriceTxt->text(), FormatUtility::FormatMoney(0.37f));
    EXPECT_EQ(GameState::BundleKeepAmount, 6);
    EXPECT_EQ(Screen().keepTxt->text(), "6");

    Screen().rarityBtn->Press();
    ASSERT_TRUE(popup->isShown);
    // Toggle 0 means any rarity and the specific ones follow, so the popup's index does not name a
    // rarity by itself.
    EXPECT_TRUE(popup->rarityToggles[0]->isOn()) << "the popup marks what the screen shows";
    popup->rarityToggles[3]->set_isOn(true);  // Epic
    RunFrames(2);
    EXPECT_TRUE(Screen().hasRarityFilter);
    EXPECT_EQ(GameState::BundleRarity, MonsterRarity::Epic);
    EXPECT_EQ(Screen().rarityTxt->text(), "Epic");

    Screen().rarityBtn->Press();
    EXPECT_TRUE(popup->rarityToggles[3]->isOn());
    popup->rarityToggles[0]->set_isOn(true);  // any rarity
    RunFrames(2);
    EXPECT_FALSE(Screen().hasRarityFilter);
    // The choice is held in two parts, the filter flag and the rarity. Picking any rarity clears
    // only the flag, so code that reads the stored rarity must look at the flag as well.
    EXPECT_EQ(GameState::BundleRarity, MonsterRarity::Epic) << "the last specific rarity stays stored";
    EXPECT_EQ(Screen().rarityTxt->text(), "Any Rarity");

    Screen().expansionBtn->Press();
    EXPECT_TRUE(popup->expansionToggles[0]->isOn());
    popup->expansionToggles[2]->set_isOn(true);  // Ghost
    RunFrames(2);
    EXPECT_EQ(GameState::BundleExpansion, CardExpansion::Ghost);
    EXPECT_EQ(Screen().expansionTxt->text(), "Ghost");

    // Back, and at the bench again: the screen opens with what is stored.
    Screen().backBtn->Press();
    EXPECT_FALSE(Shown());
    RunFor(0.5f);
    // Closing the screen does not clear its bench, which lets the test click the same one again.
    Workbench* bench = Screen().workbench.Get();
    ASSERT_NE(bench, nullptr);
    bench->OnMouseButtonUp();
    EXPECT_FLOAT_EQ(Screen().maxPriceSlider->value(), 37.0f);
    EXPECT_FLOAT_EQ(Screen().keepSlider->value(), 6.0f);
    EXPECT_FLOAT_EQ(Screen().maxPrice, 0.37f);
    EXPECT_EQ(Screen().keepAmount, 6);
    EXPECT_EQ(Screen().expansion, CardExpansion::Ghost);
    EXPECT_EQ(Screen().rarity, MonsterRarity::Epic);
    // Epic comes back from the game state, but the flag starts out cleared, so the reopened screen
    // shows any rarity until the player picks one again.
    EXPECT_EQ(Screen().rarityTxt->text(), "Any Rarity") << "the filter flag is not stored";
}

TEST_F(BundleFlowTest, ASaveWhileTheBarFillsKeepsTheCardsAndMakesNoBox) {
    ASSERT_NE(AtABench(), nullptr);
    const std::vector<int> cards = OwnTenCards();
    const int copies = AlbumCopies();
    Screen().bundleBtn->Press();
    ASSERT_TRUE(Screen().isBundling);
    RunFor(1.0f);
    // Sent 1 s into the 5, while the copies are still in the album, and before the title scene
    // replaces the shop.
    Runtime::Get().SendApplicationPause(true);
    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    RunFor(3.5f);
    ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    LoadFromTheSlotList(0);

    EXPECT_EQ(AlbumCopies(), copies);
    // With no copy taken at the start of the bundle, the loaded game needs nothing given back: all
    // 14 are there.
    for (int index : cards) EXPECT_EQ(Owned(index), 14);
    EXPECT_TRUE(GameState::HandItems.empty()) << "no bulk box";
    EXPECT_EQ(Player().GetHeldItemCount(), 0);
    // A bundle in progress is not resumed after loading; the player has to start it again.
    EXPECT_FALSE(Screen().isBundling);
}
