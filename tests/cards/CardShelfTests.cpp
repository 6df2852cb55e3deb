// Card shelves: saved cards put back into their slots, the set-price screen
// opened for the displayed cards, and the player's click that opens it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../player/PlayerDispatchTestRig.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "checkout/SetPriceScreen.h"
#include "core/GameState.h"
#include "engine/core/Runtime.h"
#include "shop/GameDataCatalog.h"

using namespace engine;

namespace {

using SavedCards = std::vector<std::optional<CardData>>;

// A list of optional cards stands for a save, and its index is the slot index. Tests hand it to
// RestoreCards, then read the slots, the number of card objects in the scene and the log to see
// what was accepted. The price tests build on this: SetPrice gathers the displayed cards into the
// shelf's list and passes them to the shared screen, which therefore has to be closed between
// cases. The last fixture reaches the same screen through the player's aim and click instead of a
// direct call.
CardData CardOf(MonsterType monster, int border = 0, bool foil = false) {
    CardData c;
    c.monsterType = monster;
    c.borderType = border;
    c.isFoil = foil;
    return c;
}

std::optional<CardData> Shown(const CardShelfSlot& slot) { return slot.GetCardData(); }

// Counts card objects in the whole scene and not on one shelf, so it equals a shelf's cards only
// while no other card objects exist.
size_t CardObjectCount() { return FindObjectsOfType<Card3dObject>().size(); }

class CardShelfTest : public ShopFloorTest {
protected:
    // The tests use slots 0 to 3 by number, hence the minimum of four. The check is not fatal, so
    // a smaller shelf is still returned and SlotOf then throws on the missing index.
    CardShelf* NewShelf() {
        auto* shelf = Spawn<CardShelf>(ObjectType::CardShelf);
        EXPECT_GE(shelf->slots.size(), 4u);
        return shelf;
    }
    static CardShelfSlot& SlotOf(const CardShelf& shelf, size_t i) { return *shelf.slots.at(i).Get(); }
    static SetPriceScreen& Screen() { return *SetPriceScreen::Instance(); }
};

}  // namespace

// --- restoring saved cards -----------------------------------------------------------------------

TEST_F(CardShelfTest, RestoringPutsEachSavedCardIntoItsOwnSlotAndSkipsGapsAndEmptyCards) {
    CardShelf* shelf = NewShelf();
    const CardData evilEye = CardOf(MonsterType::EvilEye, 1);
    // Border and foil differ from the defaults, so the comparison below also notices a restore
    // that keeps only the monster.
    const CardData inky = CardOf(MonsterType::Inky, 3, true);
    CardData blank = CardOf(MonsterType::None, 2, true);  // an empty card, whatever its other fields
    // Inky stands at index 3 behind two unusable entries. Finding it in slot 3 shows that gaps are
    // kept and later cards do not move up.
    const SavedCards saved{evilEye, std::nullopt, blank, inky};

    shelf->RestoreCards(&saved);

    EXPECT_EQ(Shown(SlotOf(*shelf, 0)), evilEye);
    EXPECT_EQ(Shown(SlotOf(*shelf, 1)), std::nullopt) << "no entry: the slot stays empty";
    EXPECT_EQ(Shown(SlotOf(*shelf, 2)), std::nullopt) << "monster 0: the slot stays empty";
    EXPECT_EQ(Shown(SlotOf(*shelf, 3)), inky);
    for (size_t i = 4; i < shelf->slots.size(); ++i) EXPECT_FALSE(SlotOf(*shelf, i).CanTakeCard()) << i;
    // Four entries give two objects: neither the gap nor the blank card may leave an unused card
    // object behind.
    EXPECT_EQ(CardObjectCount(), 2u) << "one card object per restored card";

    // The card lies in its slot and carries a visual that is handed out.
    const Card3dObject* card = SlotOf(*shelf, 3).cards.front().Get();
    EXPECT_EQ(card->transform().parent(), &SlotOf(*shelf, 3).transform());
    ASSERT_NE(card->card3dUI.Get(), nullptr);
    EXPECT_TRUE(card->card3dUI->inUse);
    EXPECT_TRUE(shelf->HasCardOnDisplay());
    // Gaps and blank cards are normal in a save, so they pass silently, unlike cards outside the
    // collections, which are logged.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 0) << log().Dump();
}

TEST_F(CardShelfTest, RestoringWithoutAListOrWithALongerListThanTheSlots) {
    CardShelf* shelf = NewShelf();
    // A null list means nothing was saved and has the same result as the empty list below. Both
    // leave the shelf bare for the overlong list.
    shelf->RestoreCards(nullptr);
    EXPECT_FALSE(shelf->HasCardOnDisplay());
    EXPECT_EQ(CardObjectCount(), 0u);

    const SavedCards none;
    shelf->RestoreCards(&none);
    EXPECT_EQ(CardObjectCount(), 0u);

    const size_t slots = shelf->slots.size();
    // With twelve slots this makes fifteen entries, of which twelve become cards and three are
    // dropped.
    const SavedCards tooMany(slots + 3, CardOf(MonsterType::Raycast));
    log().Clear();
    shelf->RestoreCards(&tooMany);
    EXPECT_EQ(CardObjectCount(), slots) << "entries beyond the slots are ignored";
    // Three dropped entries still give one message, so the log does not grow with the length of a
    // bad list.
    EXPECT_EQ(log().Count("cards past the last slot are left out"), 1) << log().Dump();
    for (size_t i = 0; i < slots; ++i) EXPECT_EQ(Shown(SlotOf(*shelf, i)), CardOf(MonsterType::Raycast)) << i;
}

TEST_F(CardShelfTest, RestoringSkipsCardsOutsideTheCollectionsWithOneLogLinePerShelf) {
    auto of = [](CardExpansion expansion, MonsterType monster) {
        CardData c = CardOf(monster);
        c.expansionType = expansion;
        return c;
    };
    // The ids come from the catalogue's own lists, so the valid entries stay valid when those
    // lists change. An empty list throws here.
    const MonsterType cogstride = GameDataCatalog::GetMonsterIdList(CardExpansion::Cogstride).at(0);
    const MonsterType ghost = GameDataCatalog::GetMonsterIdList(CardExpansion::Ghost).at(0);
    struct Entry {
        CardData card;
        bool restored;
    };
    // Expansion and monster are judged as a pair: the Cogstride monster is accepted under
    // Cogstride but refused under Pawtrade, and EvilEye is accepted under Velloran but refused
    // under Cogstride.
    const Entry entries[] = {
        {of(CardExpansion::Velloran, MonsterType::EvilEye), true},
        {of(CardExpansion::Snackquest, MonsterType::EvilEye), false},      // no card collection
        {of(CardExpansion::None, MonsterType::EvilEye), false},            // no expansion
        {of(static_cast<CardExpansion>(9), MonsterType::EvilEye), false},  // past the enumeration
        {of(CardExpansion::Cogstride, MonsterType::EvilEye), false},       // not a Cogstride monster
        {of(CardExpansion::Cogstride, cogstride), true},
        {of(CardExpansion::Ghost, ghost), true},
        {of(CardExpansion::Pawtrade, cogstride), false},
        {of(CardExpansion::Destiny, MonsterType::Inky), true},
    };
    SavedCards saved;
    for (const Entry& e : entries) saved.push_back(e.card);
    CardShelf* shelf = NewShelf();
    // Entries past the last slot would be dropped for a different reason and log a second message,
    // which would spoil the counts below.
    ASSERT_GE(shelf->slots.size(), saved.size());
    log().Clear();

    shelf->RestoreCards(&saved);

    // A refused card leaves its own slot empty, and the valid cards after it keep their places.
    for (size_t i = 0; i < std::size(entries); ++i)
        EXPECT_EQ(Shown(SlotOf(*shelf, i)),
                  entries[i].restored ? std::optional<CardData>(entries[i].card) : std::nullopt)
            << i;
    EXPECT_EQ(log().Count("saved card(s) left out"), 1) << log().Dump();
    // Nine entries with four restored leave five, all reported together in one line.
    EXPECT_TRUE(log().Contains("5 saved card(s) left out"));
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1) << "nothing else complains" << log().Dump();
}

// --- set price ----------------------------------------------------------------------------------

TEST_F(CardShelfTest, SetPriceOpensTheScreenForTheDisplayedCardsInSlotOrder) {
    CardShelf* shelf = NewShelf();
    const CardData inky = CardOf(MonsterType::Inky, 2);
    const CardData evilEye = CardOf(MonsterType::EvilEye);
    const SavedCards saved{std::nullopt, inky, std::nullopt, evilEye};
    shelf->RestoreCards(&saved);
    // The price changes after the cards are already on the shelf, so the screen has to show the
    // current price and not one from the time of the restore.
    GameState::SetCardPrice(inky, 4.5f);

    shelf->SetPrice();

    SetPriceScreen& screen = Screen();
    EXPECT_TRUE(screen.IsShown());
    // Empty slots are left out: the cards in slots 1 and 3 become pages 0 and 1.
    EXPECT_EQ(shelf->priceList, (std::vector<CardData>{inky, evilEye}));
    EXPECT_EQ(screen.cardDatas, shelf->priceList);
    EXPECT_EQ(screen.cardPageIndex, 0);
    EXPECT_TRUE(screen.isCardMode);
    EXPECT_EQ(screen.cardData, inky) << "the first page is the first displayed card";
    EXPECT_FLOAT_EQ(screen.price, GameState::GetCardPrice(inky));
    EXPECT_FLOAT_EQ(screen.marketPrice, GameState::GetCardMarketPrice(inky));

    // A second press starts again from the shelf's cards, not on top of the last list.
    shelf->SetPrice();
    // Adding to the earlier list would give four entries here.
    EXPECT_EQ(shelf->priceList.size(), 2u);

    screen.CloseScreen();
    EXPECT_FALSE(screen.IsShown());
    EXPECT_TRUE(screen.cardDatas.empty()) << "closing empties the screen's list";
}

TEST_F(CardShelfTest, SetPriceLeavesTheScreenClosedForADisplayOnlyShelfAnEmptyShelfOrAnEmptyCard) {
    struct Case {
        const char* what;
        bool noPriceTags;
        SavedCards cards;
        bool cardWithoutVisual;  // a card object in slot 0 whose face shows no monster
    };
    const Case cases[] = {
        {"display-only shelf with cards", true, {CardOf(MonsterType::Inky)}, false},
        {"priced shelf without cards", false, {}, false},
        {"a first card without a monster", false, {}, true},
    };
    for (const Case& k : cases) {
        // Shelves from earlier cases stay in the scene, so the checks look only at this shelf's
        // list, the screen and the freshly cleared log.
        CardShelf* shelf = NewShelf();
        shelf->noPriceTags = k.noPriceTags;
        shelf->RestoreCards(&k.cards);
        // The card object is made by hand without a visual, so the slot is occupied but there is
        // no monster to price. RestoreCards cannot set this up, since it skips empty cards.
        if (k.cardWithoutVisual) SlotOf(*shelf, 0).PlaceCard(GameObject::Create("Card")->AddComponent<Card3dObject>());
        log().Clear();

        shelf->SetPrice();

        EXPECT_FALSE(Screen().IsShown()) << k.what;
        // This shelf does have a card on display, so its empty list shows that the flag stops the
        // cards from being gathered at all.
        if (k.noPriceTags) {
            EXPECT_TRUE(shelf->priceList.empty()) << k.what;
        }
        // The comparison works both ways: the message must appear for the card without a monster
        // and must be absent in the other two cases.
        EXPECT_EQ(log().Contains("Card type cannot be none"), k.cardWithoutVisual) << k.what;
        // Closes the screen even when it should not be open, so one failed case cannot make the
        // next ones fail too.
        Screen().CloseScreen();
    }
}

// --- the player's click -------------------------------------------------------------------------

class CardShelfClickTest : public PlayerRigTest {
protected:
    // A shelf ahead with a card in its first slot, aimed at on its body (not a slot).
    CardShelf* AimedShelf(bool noPriceTags) {
        auto* shelf = Spawn<CardShelf>(ObjectType::CardShelf, {0.0f, 0.0f, 1.2f}, 180.0f);
        shelf->noPriceTags = noPriceTags;
        const SavedCards saved{CardOf(MonsterType::Inky)};
        shelf->RestoreCards(&saved);
        Frames(1);
        // The front of the body between two columns and two rows of slots.
        const engine::Bounds body = shelf->mainCollider->bounds();
        // The half-turned shelf faces smaller z, so its front is at the lowest z of the bounds.
        // Aiming 0.2 above the centre puts the point between rows.
        LookAt({body.center.x, body.center.y + 0.2f, body.min().z});
        EXPECT_EQ(player->cardShelf.Get(), shelf);
        EXPECT_EQ(player->aimedObject.Get(), shelf);
        // If the slot layout changes and the aim meets a slot, this check names the cause before
        // the click gives a puzzling result.
        EXPECT_EQ(player->aimedCardSlot.Get(), nullptr);
        return shelf;
    }
};

TEST_F(CardShelfClickTest, ALeftClickOnAPricedShelfOpensTheSetPriceScreenAndOnADisplayOnlyShelfDoesNot) {
    for (const bool noPriceTags : {false, true}) {
        CardShelf* shelf = AimedShelf(noPriceTags);
        Click(0);
        SetPriceScreen* screen = SetPriceScreen::Instance();
        // Both passes have the same card and the same aim, so the flag alone decides whether the
        // click opens the screen.
        EXPECT_EQ(screen->IsShown(), !noPriceTags) << noPriceTags;
        if (!noPriceTags) {
            EXPECT_EQ(screen->cardDatas, (std::vector<CardData>{CardOf(MonsterType::Inky)}));
        }
        screen->CloseScreen();
        // The second pass spawns its shelf at the same spot, so this one must be gone before the
        // player aims again.
        shelf->OnDestroyed();
        Frames(1);
    }
}
