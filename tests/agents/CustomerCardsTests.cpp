// Customers in the shop scene buying cards from a card shelf and offering
// trades at the counter: the price roll, the budget stretch, no card priced
// 0 and no buy-back of a card they sold; the trade stand, the 60 s patience
// paused while the player trades, the talk that opens the trade screen,
// Wait and resume, and the counter's one trading place freed on every way
// out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "agents/CharacterInteractProxy.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShoppingRules.h"
#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PokerTrade.h"
#include "checkout/CardPriceRecord.h"
#include "checkout/CashCounter.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "player/PlayerController.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ShopObjectManager.h"

using engine::Vector3;

namespace {

// Loads the real shop scene for each test and drives one customer by hand through it. The helpers
// put a customer straight into a state, so a test can call the arrival or take method itself
// without first simulating the walk.
class CustomerCardsTest : public engine::testing::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        EngineTest::SetUp();
        // Seeded before the scene loads, so draws made while loading and laying out the shop
        // repeat from run to run.
        engine::Random::Seed(17u);
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(1, kFrame);
        ShopObjectManager::SetUpNewGameLayout();
        RunFrames(2, kFrame);
        // Looked up only after the layout and two more frames. A fatal assertion here makes gtest
        // skip the test body, so the tests use manager and counter without checking them again.
        manager = CustomerManager::Existing();
        ASSERT_NE(manager, nullptr);
        // Leaves the tests with the customers they activate themselves; another one could take the
        // card or the single trading place.
        manager->spawningDisabled = true;
        GameState::ShopSignOpen = true;
        GameState::ShopOpenedToday = true;
        counter = ShopObjectManager::FindCounterForTrade();
        ASSERT_NE(counter, nullptr) << "the new shop has a counter that trades";
        card = GameState::MakeCardData(0, CardExpansion::Velloran, false);
    }

    // EXPECT is used because gtest's ASSERT macros return void and cannot stand in a function that
    // returns a value.
    Shopper* Customer() {
        Shopper* s = manager->ActivatePooledCustomer(false);
        EXPECT_NE(s, nullptr);
        s->isTalkative = false;
        s->isInside = true;
        return s;
    }

    // A card shelf with card 0 of the base set on its first slot, priced.
    CardShelfSlot* ShelfWithCard(float price, float market) {
        // Price and market are separate arguments because the chance of a sale depends on how they
        // compare: 10 against 10 gives the 90 that the buying test relies on.
        auto* shelf = dynamic_cast<CardShelf*>(ShopObjectManager::SpawnObject(ObjectType::CardShelf));
        EXPECT_NE(shelf, nullptr);
        shelf->transform().set_position(CustomerManager::GetRandomInsidePoint()->position());
        shelf->gameObject().SetActive(true);
        RunFrames(1, kFrame);
        // One entry fills the first slot, which is why the front slot is the one returned.
        const std::vector<std::optional<CardData>> saved{card};
        shelf->RestoreCards(&saved);
        CardPriceRecord& record = GameState::CardMarketVelloran.at(size_t(GameState::GetCardIndex(card)));
        record.basePrice = market;
        // With no percentage change the market price is the base price alone, so the ratio a test
        // asks for is the ratio it gets.
        record.percentChange = 0.0f;
        GameState::SetCardPrice(card, price);
        return shelf->slots.front().Get();
    }
    // The customer at the slot, about to take the card.
    static void AtSlot(Shopper* s, CardShelfSlot* slot) {
        // Shelf, slot and state are set together, as they would stand after a walk, so
        // TakeCardFromShelf can be called next.
        s->cardShelf = slot->GetShelf();
        s->cardSlot = slot;
        s->state = CustomerState::TakingItemFromCardShelf;
    }
    // Replaces the global random source with one that hands out the queued values, ints and floats
    // in separate queues. Ownership moves to Random, so the returned reference is good only until
    // the next source is set.
    static engine::ScriptedRandom& Script(std::vector<int> ints, std::vector<float> floats = {}) {
        auto source = std::make_unique<engine::ScriptedRandom>(5u);
        for (int v : ints) source->PushInt(v);
        for (float v : floats) source->PushFloat(v);
        engine::ScriptedRandom& ref = *source;
        engine::Random::SetSource(std::move(source));
        return ref;
    }

    // A customer holding the counter's trading place, walking to its stand.
    Shopper* TradingCustomer() {
        // Gives the customer its counter and state but starts no walk; tests call
        // OnReachedTradeStand themselves when they need the arrival.
        Shopper* s = Customer();
        s->tradeCounter = counter;
        EXPECT_NE(counter->GetTradeCardStandLoc(), nullptr);
        s->state = CustomerState::WantToTradeCard;
        return s;
    }
    // The same screen object is returned on each call, which lets a test hold the reference while
    // the trade is closed and opened again.
    PokerTrade& Trade() { return *manager->pokerTrade.Get(); }

    CardData card;  // card 0 of the base set
    CustomerManager* manager = nullptr;
    CashCounter* counter = nullptr;
};

}  // namespace

TEST_F(CustomerCardsTest, TheSceneGivesCustomersATradeScreenAndAColliderThePlayerCanTalkTo) {
    ASSERT_NE(manager->pokerTrade.Get(), nullptr);
    Shopper* s = Customer();
    engine::GameObject* interact = s->m_InteractCollider.Get();
    ASSERT_NE(interact, nullptr);
    const auto* proxy = interact->GetComponent<CharacterInteractProxy>();
    ASSERT_NE(proxy, nullptr);
    // The proxy must point back to this very customer, since the collider is what the player hits
    // and the proxy is the way from it to the shopper.
    EXPECT_EQ(proxy->shopper.Get(), s);
    EXPECT_NE(interact->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(interact->activeSelf()) << "shown only while waiting to trade";
}

// The first int is the price roll, and it passes when below the chance: 89 passes against 90, 90
// does not. The float decides the stretch for a short budget and must be above 0.7: 0.71 lifts a
// budget of 4 to the price of 10, while 0.7 leaves it at 4.
TEST_F(CustomerCardsTest, ACardIsBoughtWhenThePriceRollPassesAndTheBudgetCoversIt) {
    struct Case {
        const char* what;
        float price, budget;
        int acceptDraw;
        float stretchDraw;
        bool bought;
        float budgetAfter;
    };
    // At the market price the chance is 90.
    const Case cases[] = {
        {"accepted", 10.0f, 50.0f, 89, 0.0f, true, 50.0f},
        {"refused by the roll", 10.0f, 50.0f, 90, 0.0f, false, 50.0f},
        {"short budget stretched", 10.0f, 4.0f, 0, 0.71f, true, 10.0f},
        {"short budget not stretched", 10.0f, 4.0f, 0, 0.7f, false, 4.0f},
        {"priced 0", 0.0f, 50.0f, 0, 0.0f, false, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A card priced 0 still gets a market price of 10 and a roll of 0, so the zero price is
        // the only thing that can stop the sale.
        CardShelfSlot* slot = ShelfWithCard(c.price, c.price > 0.0f ? c.price : 10.0f);
        // Kept before the take, because a sold card leaves the slot empty. The pointer then shows
        // that the customer holds the same object and not a copy.
        Card3dObject* onShelf = slot->GetCard();
        ASSERT_NE(onShelf, nullptr);
        Shopper* s = Customer();
        s->budget = c.budget;
        s->spent = 0.0f;
        const int fails = s->failCount;
        AtSlot(s, slot);
        // Installed last, so the frame run in ShelfWithCard and the activation of the customer
        // cannot use up the queued draws. The extra 99 serves a second int draw; the last test
        // gives CommentOnCardPrice the same value and gets false back.
        Script({c.acceptDraw, 99}, {c.stretchDraw});
        s->TakeCardFromShelf();
        EXPECT_EQ(!s->cards.empty(), c.bought);
        EXPECT_EQ(slot->GetCard() == nullptr, c.bought);
        // Buying does not lower the budget: after a 10 purchase from 50 it is still 50, and only
        // spent rises to 10.
        EXPECT_FLOAT_EQ(s->budget, c.budgetAfter);
        if (c.bought) {
            EXPECT_EQ(s->cards.front().Get(), onShelf);
            EXPECT_FLOAT_EQ(onShelf->price, c.price);
            EXPECT_FLOAT_EQ(s->spent, c.price);
            EXPECT_FALSE(onShelf->IsDisplayedOnShelf());
        } else {
            EXPECT_FLOAT_EQ(s->spent, 0.0f);
        }
        // Only a failed price roll counts as a failure. Being short of money or meeting a price of
        // 0 ends the take without raising the count.
        EXPECT_EQ(s->failCount, fails + (c.acceptDraw >= 90 ? 1 : 0));
        s->Despawn();
    }
}

// Sends three arrivals to one slot: the seller of that card, another customer, and that customer
// again once the slot is empty. Only the middle one may go on to take the card.
TEST_F(CustomerCardsTest, AtTheShelfAnEmptySlotIsAFailureAndTheCardItSoldIsNeverBoughtBack) {
    CardShelfSlot* slot = ShelfWithCard(10.0f, 10.0f);
    Shopper* seller = Customer();
    seller->m_SoldCardData = card;
    seller->cardShelf = slot->GetShelf();
    seller->cardSlot = slot;
    seller->state = CustomerState::WalkToCardShelf;
    seller->OnReachedCardShelf();
    EXPECT_EQ(seller->state, CustomerState::Idle) << "its own card: no take";

    Shopper* other = Customer();
    other->cardShelf = slot->GetShelf();
    other->cardSlot = slot;
    other->state = CustomerState::WalkToCardShelf;
    other->OnReachedCardShelf();
    EXPECT_EQ(other->state, CustomerState::TakingItemFromCardShelf);

    slot->DestroyCards();
    // With the list cleared too, the slot holds no references to destroyed cards and reads as
    // empty at once, without running a frame.
    slot->cards.clear();
    // Read after the successful arrival, so the difference of one belongs to the empty slot alone.
    const int fails = other->failCount;
    // The earlier arrival moved the customer on to taking, so the walking state has to be put back
    // before arriving again.
    other->state = CustomerState::WalkToCardShelf;
    other->OnReachedCardShelf();
    EXPECT_EQ(other->state, CustomerState::Idle);
    EXPECT_EQ(other->failCount, fails + 1);
}

// With a single filled slot the random pick has one possible result. The walk target must be that
// slot's own stand point, not the shelf.
TEST_F(CustomerCardsTest, ACustomerHeadsForTheStandPointOfARandomSlotHoldingACard) {
    CardShelfSlot* slot = ShelfWithCard(10.0f, 10.0f);
    Shopper* s = Customer();
    s->GoToCardShelf();
    EXPECT_EQ(s->state, CustomerState::WalkToCardShelf);
    EXPECT_EQ(s->cardSlot.Get(), slot) << "the only slot with a card";
    ASSERT_NE(slot->customerStandPoint.Get(), nullptr);
    EXPECT_EQ(s->target.Get(), slot->customerStandPoint.Get());
}

TEST_F(CustomerCardsTest, AtTheTradeStandTheCustomerWaitsWhenTheCounterTradesElseItFreesThePlace) {
    Shopper* s = TradingCustomer();
    s->OnReachedTradeStand();
    EXPECT_EQ(s->state, CustomerState::WaitingToTradeCard);
    EXPECT_TRUE(s->m_ExclaimationMesh->activeSelf());
    EXPECT_TRUE(s->m_InteractCollider->activeSelf());
    EXPECT_FALSE(counter->HasTradeCardSpace());
    s->Despawn();
    EXPECT_TRUE(counter->HasTradeCardSpace()) << "despawning frees it";

    Shopper* late = TradingCustomer();
    // Trading is switched off after the customer has set out, so the refusal happens on arrival.
    // The first customer was despawned above because the counter has room for only one.
    counter->SetCanTradeCard(false);
    late->OnReachedTradeStand();
    EXPECT_NE(late->state, CustomerState::WaitingToTradeCard);
    EXPECT_EQ(late->tradeCounter.Get(), nullptr);
    EXPECT_TRUE(counter->HasTradeCardSpace()) << "freed before deciding again";
}

TEST_F(CustomerCardsTest, ACustomerInsideWalksToTheCountersTradeStandAndWaitsThere) {
    ASSERT_EQ(counter->m_TradeCardStandLocList.size(), 2u);
    // Each stand is walked to by name, not through the one GetTradeCardStandLoc picks, so a stand
    // that cannot be reached fails under its own trace.
    for (const engine::Ref<engine::Transform>& ref : counter->m_TradeCardStandLocList) {
        engine::Transform* stand = ref.Get();
        ASSERT_NE(stand, nullptr);
        SCOPED_TRACE(stand->gameObject().name());
        Shopper* s = Customer();
        s->transform().set_position(CustomerManager::GetRandomInsidePoint()->position());
        s->tradeCounter = counter;
        ASSERT_NE(counter->GetTradeCardStandLoc(), nullptr);
        s->WalkTo(stand);
        s->state = CustomerState::WantToTradeCard;
        // At 30 frames a second, 900 frames cap the walk at 30 s; the loop ends sooner once the
        // state changes. A customer that gets stuck fails the check below and does not hang the
        // test.
        for (int i = 0; i < 900 && s->state == CustomerState::WantToTradeCard; ++i) RunFrames(1, kFrame);
        EXPECT_EQ(s->state, CustomerState::WaitingToTradeCard) << "the stand is on the walkable floor";
        EXPECT_LT(engine::Distance(s->transform().position(), stand->position()), 0.5f);
        // Frees the trading place before the next stand is tried.
        s->Despawn();
        RunFrames(1, kFrame);
    }
}

TEST_F(CustomerCardsTest, TheSixtySecondPatienceIsPausedWhileThePlayerTrades) {
    Shopper* s = TradingCustomer();
    s->OnReachedTradeStand();
    constexpr float kLongFrame = 0.25f;  // quarter seconds: few frames, exact sums
    manager->m_IsPlayerTrading = true;   // someone else's trade screen is open
    // 280 frames of 0.25 s make 70 s, more than the whole patience, so the customer would be gone
    // if this time counted.
    RunFrames(280, kLongFrame);
    EXPECT_EQ(s->state, CustomerState::WaitingToTradeCard);
    manager->m_IsPlayerTrading = false;
    // 236 frames add 59 s of free time, just under the limit; the 8 frames after that add 2 s and
    // reach 61 s.
    RunFrames(236, kLongFrame);
    EXPECT_EQ(s->state, CustomerState::WaitingToTradeCard);
    RunFrames(8, kLongFrame);
    EXPECT_NE(s->state, CustomerState::WaitingToTradeCard) << "gave up after 60 s of the player's free time";
    // Giving up sets this flag as well, although no card changed hands, so it does not prove that
    // a trade was made.
    EXPECT_TRUE(s->m_HasTradedCard);
    EXPECT_FALSE(s->m_ExclaimationMesh->activeSelf());
    EXPECT_FALSE(s->m_InteractCollider->activeSelf());
    EXPECT_TRUE(counter->HasTradeCardSpace());
}

TEST_F(CustomerCardsTest, TalkingOpensTheTradeWaitKeepsItAndTheNextTalkResumesTheSameTrade) {
    GameState::ShopLevel = 0;  // a sale
    Shopper* s = TradingCustomer();
    s->OnReachedTradeStand();
    s->StartTradeInteraction();
    PokerTrade& trade = Trade();
    ASSERT_TRUE(trade.IsShow());
    EXPECT_TRUE(manager->m_IsPlayerTrading);
    EXPECT_FALSE(trade.isDeal);
    EXPECT_FALSE(s->m_ExclaimationMesh->activeSelf());
    EXPECT_TRUE(s->m_IsPausingAction) << "the marker was shown";
    // A copy, so the comparison after the resume is against the first offer and not against the
    // screen's current one.
    const CardData offered = trade.offerCard;
    trade.cost = 1.0f;
    // Doubling the ask makes it differ from the opening ask, so a resume that started the trade
    // afresh would show up. The expected value is read after the change.
    trade.askCost *= 2.0f;
    const float ask = trade.askCost;

    // Wait closes the screen but stores the trade on the customer and brings back the marker and
    // collider, so the player can talk again. Close, further down, drops the stored trade and
    // frees the place.
    trade.OnWaitClick();
    EXPECT_FALSE(trade.IsShow());
    EXPECT_FALSE(manager->m_IsPlayerTrading);
    EXPECT_EQ(s->state, CustomerState::WaitingToTradeCard);
    ASSERT_TRUE(s->m_CustomerTradeData.has_value());
    EXPECT_TRUE(s->m_ExclaimationMesh->activeSelf());
    EXPECT_TRUE(s->m_InteractCollider->activeSelf());
    EXPECT_FALSE(counter->HasTradeCardSpace()) << "still waiting at the counter";
    s->stateTimer = 30.0f;

    s->StartTradeInteraction();
    ASSERT_TRUE(trade.IsShow());
    EXPECT_EQ(trade.offerCard, offered);
    EXPECT_FLOAT_EQ(trade.askCost, ask) << "the ask does not reset";
    EXPECT_FLOAT_EQ(trade.cost, 1.0f);

    trade.OnCloseClick();
    // Runs about a second of frames before checking, so the result does not have to be complete at
    // the moment of the click.
    RunFrames(static_cast<int>(1.0f / kFrame), kFrame);
    EXPECT_FALSE(trade.IsShow());
    EXPECT_FALSE(manager->m_IsPlayerTrading);
    EXPECT_NE(s->state, CustomerState::WaitingToTradeCard);
    EXPECT_FALSE(s->m_CustomerTradeData.has_value());
    EXPECT_TRUE(s->m_HasTradedCard);
    EXPECT_TRUE(counter->HasTradeCardSpace());
    // The lock is checked only if the scene has a player; closing the trade must give input back.
    if (PlayerController* player = PlayerController::Existing()) EXPECT_FALSE(player->isInputLocked);
}

TEST_F(CustomerCardsTest, TheTradePlaceIsFreedOnEveryWayOutOfTrading) {
    struct Way {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each table row can carry
        // its own way of leaving.
        void (*leave)(Shopper&);
    };
    const Way ways[] = {
        {"going to pay while walking there", [](Shopper& s) { s.GoToPay(); }},
        {"leaving while waiting",
         [](Shopper& s) {
             s.OnReachedTradeStand();
             s.LeaveShop();
         }},
        {"sent idle while waiting",
         [](Shopper& s) {
             s.OnReachedTradeStand();
             // Assigns the state directly, with no leaving method called, so the place has to be
             // released from the state change itself or by the frame run afterwards.
             s.state = CustomerState::Idle;
         }},
        {"despawned while walking there", [](Shopper& s) { s.Despawn(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        Shopper* s = TradingCustomer();
        w.leave(*s);
        RunFrames(1, kFrame);
        EXPECT_TRUE(counter->HasTradeCardSpace());
        EXPECT_EQ(s->tradeCounter.Get(), nullptr);
        // Clears away customers still in the shop, so the next row starts with its own customer
        // only. The despawned one is already inactive and is skipped.
        if (s->IsActive()) s->Despawn();
    }
}

// The saved state differs from the live one on purpose of the save: a waiting customer is written
// as Idle, so the save holds no waiting state that needs a trading place behind it.
TEST_F(CustomerCardsTest, ACustomerWaitingToTradeIsSavedAsIdle) {
    Shopper* s = TradingCustomer();
    s->OnReachedTradeStand();
    EXPECT_EQ(s->CreateSaveData().state, CustomerState::Idle);
}

TEST_F(CustomerCardsTest, CardPriceCommentsFollowTheChanceBandAndWhetherTheMoneyIsThere) {
    struct Row {
        int chance;
        float price;
        bool enoughMoney;
        int value;
        bool broke;
        size_t lines;
        const char* firstLine;
    };
    // The note value falls with the chance, from 80 at 100 to -100 at 0. Each row tests a point
    // inside a band, not its borders. Missing money changes the lines and sets broke at 60, but
    // leaves the value alone: 100 gives 80 either way.
    const Row rows[] = {
        {100, 5.0f, true, 80, false, 3, "Buy buy buy!!"},
        {100, 5.0f, false, 80, true, 4, "I want this, but I am broke."},
        {75, 5.0f, true, 60, false, 3, "5 bucks for this is fair."},
        {75, 1.5f, true, 60, false, 2, "Good price!"},  // no price line below 2
        {60, 5.0f, false, 30, true, 3, "Not a bad price, but I am broke."},
        {45, 5.0f, false, -30, false, 3, "It's a little expensive, hmm..."},  // no broke lines below 50
        {1, 2.5f, true, -60, false, 3, "This cost 2 bucks!?"},                // 2.5 rounds to even
        {0, 9.0f, false, -100, false, 4, "Ridiculous. 9 bucks!?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chance);
        const shopping_rules::CardComment c = shopping_rules::CardPriceLines(r.chance, r.price, r.enoughMoney);
        EXPECT_EQ(c.noteValue, r.value);
        EXPECT_EQ(c.isBroke, r.broke);
        // Stops before front() is read if the count is wrong, so an empty list cannot be
        // dereferenced.
        ASSERT_EQ(c.lines.size(), r.lines);
        EXPECT_EQ(c.lines.front(), r.firstLine);
    }
    // The note goes with the comment: a broke customer notes the rarity.
    Shopper* s = Customer();
    // Emptied so that the size check counts only the note made by the next call.
    s->reviewNotes.clear();
    Script({99});
    // The false result does not mean nothing happened: the note is recorded all the same.
    EXPECT_FALSE(s->CommentOnCardPrice(100, 5.0f, false));
    ASSERT_EQ(s->reviewNotes.size(), 1u);
    EXPECT_EQ(s->reviewNotes.front().reviewType, ReviewType::CardRarity);
    Script({99});
    s->CommentOnCardPrice(45, 5.0f, true);
    // The list is not cleared between the calls, so the newest note is at the back. With enough
    // money the note is about the price.
    EXPECT_EQ(s->reviewNotes.back().reviewType, ReviewType::CardPrice);
}
