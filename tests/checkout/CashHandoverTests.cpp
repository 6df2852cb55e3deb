// What a customer hands over: card or cash by the bill, the cash drawn from
// the step table and rounded to what a person would hand over, and the
// exact-cash chance shared by all customers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CounterFixture.h"
#include "agents/CustomerManager.h"
#include "engine/platform/Random.h"

using namespace engine;

namespace {

class CashHandover : public CounterTest {
protected:
    void SetUp() override {
        CounterTest::SetUp();
        manager = CustomerManager::Instance();
        manager->ResetExactCashChance();
    }
    static void Script(const std::vector<int>& ints) {
        auto scripted = std::make_unique<ScriptedRandom>();
        for (int v : ints) scripted->PushInt(v);
        Random::SetSource(std::move(scripted));
    }
    CustomerManager* manager = nullptr;
};

}  // namespace

TEST_F(CashHandover, TheStepTableAndTheRoundingGiveWhatACustomerHandsOver) {
    // Ints: step-table indexes, then the exact-cash roll (0..99), then the
    // chance's rise (5..14) when not exact.
    struct Case {
        const char* name;
        float bill;
        std::vector<int> draws;
        float handed;
        int chanceAfter;
    };
    const Case cases[] = {
        {"5 then 10 for 7.35: the next multiple of 5", 7.35f, {1, 2, 99, 7}, 10.0f, 7},
        {"120 for 37.50: 50, then the next multiple of 20", 37.5f, {3, 5, 99, 5}, 40.0f, 5},
        {"the bill itself", 12.34f, {17, 99}, 12.34f, 0},
        {"the bill rounded up to 5", 12.34f, {11, 99, 14}, 15.0f, 14},
        {"a single 1 on 0.99: below 2 it stays", 0.99f, {0, 99, 6}, 1.0f, 6},
        {"20 on 19.99: the next multiple of 10", 19.99f, {3, 99, 9}, 20.0f, 9},
        {"a bill of 0 hands over 0 and is exact", 0.0f, {99}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ResetExactCashChance();
        Script(c.draws);
        EXPECT_FLOAT_EQ(customer->ChooseCashHandedOver(c.bill), c.handed);
        EXPECT_EQ(manager->exactCashChance, c.chanceAfter);
    }
}

TEST_F(CashHandover, TheExactCashChanceGrowsWithEveryInexactPaymentAndAnExactOneResetsIt) {
    Script({1, 2, 99, 5, 1, 2, 99, 14, 1, 2, 99, 9});
    for (int i = 0; i < 3; ++i) customer->ChooseCashHandedOver(7.35f);
    EXPECT_EQ(manager->exactCashChance, 28);
    EXPECT_GE(manager->exactCashChance, 15);
    EXPECT_LE(manager->exactCashChance, 42);
    // The roll below the chance: the bill exactly, and the chance is gone.
    Script({1, 2, 27});
    EXPECT_FLOAT_EQ(customer->ChooseCashHandedOver(7.35f), 7.35f);
    EXPECT_EQ(manager->exactCashChance, 0);
}

TEST_F(CashHandover, CardFrom500AlwaysBelow5NeverAndBetweenWithThirtyPercent) {
    struct Case {
        float bill;
        int roll;
        bool card;
    };
    const Case cases[] = {{500.0f, 99, true}, {4.99f, 0, false}, {5.0f, 29, true}, {5.0f, 30, false}};
    for (const Case& c : cases) {
        counter->ResetForNewDay();
        customer->payCounter = counter;
        counter->SetCurrentCustomer(customer);
        customer->billTotal = c.bill;
        customer->scannedCount = 0;  // nothing carried: everything is scanned
        Script({c.roll, 17, 99});
        customer->OfferPaymentWhenScanned();
        EXPECT_EQ(counter->isCardPayment, c.card) << c.bill << " roll " << c.roll;
        EXPECT_EQ(counter->checkoutState, CashierState::TakingCash);
        EXPECT_FLOAT_EQ(counter->paidAmount, c.bill) << "the amount is drawn for a card too";
    }
}
