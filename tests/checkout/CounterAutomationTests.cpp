// The checkout a hired worker runs at a counter: its pace, change handed
// piece by piece (largest first), a card charged exactly, too much change on
// the tray taken back, a bill of zero, and the pause while it talks.
#include <string>
#include <vector>

#include "CounterFixture.h"
#include "agents/Employee.h"
#include "engine/core/GameObject.h"

namespace {

class CounterAutomation : public CounterTest {
protected:
    static constexpr float kStep = 0.01f;

    void SetUp() override {
        CounterTest::SetUp();
        worker = engine::GameObject::Create("Worker")->AddComponent<Employee>();
        worker->task = WorkerTask::ManCounter;
        counter->AssignWorker(worker);
        counter->SetWorkerManning(worker);
        customer->isActive = true;
        SetCurrency(CurrencyType::USD);
    }

    // One piece handed or taken back, with the time it happened.
    struct Move {
        float value;  // negative: taken back
        float at;
    };

    // Steps the counter's automation until the payment closes (or the time is
    // up), noting every change of the tray.
    std::vector<Move> RunChange(float seconds, float* finishedAt = nullptr) {
        std::vector<Move> moves;
        std::vector<int> given;
        for (size_t i = 0; i < counter->moneySlots.size(); ++i) given.push_back(Slot(int(i))->piecesGiven);
        for (float t = kStep; t <= seconds + 1e-4f; t += kStep) {
            counter->RunWorkerAutomation(kStep);
            // The finishing step hands nothing (and clears the tray).
            if (!counter->isPaymentOpen) {
                if (finishedAt) *finishedAt = t;
                break;
            }
            for (size_t i = 0; i < given.size(); ++i) {
                const int now = Slot(int(i))->piecesGiven;
                for (; given[i] < now; ++given[i]) moves.push_back({Slot(int(i))->pieceValue, t});
                for (; given[i] > now; --given[i]) moves.push_back({-Slot(int(i))->pieceValue, t});
            }
        }
        return moves;
    }

    static std::string Values(const std::vector<Move>& moves) {
        std::string s;
        for (const Move& m : moves) s += std::to_string(m.value).substr(0, 5) + " ";
        return s;
    }

    Employee* worker = nullptr;
};

}  // namespace

TEST_F(CounterAutomation, TwentyForSevenThirtyFiveIsChangedPieceByPieceOneEveryCheckoutInterval) {
    const float c = worker->checkoutActionTime;
    ASSERT_FLOAT_EQ(c, 1.5f) << "the time before a profile is applied";
    ServeUpToPayment({7.35f}, false, 20.0f);
    float finished = -1.0f;
    const std::vector<Move> moves = RunChange(30.0f, &finished);
    const std::vector<float> expected = {10.0f, 1.0f, 1.0f, 0.5f, 0.1f, 0.05f};
    ASSERT_EQ(moves.size(), expected.size()) << Values(moves);
    // "Once the timer is above c": each step comes c (and at most one frame) after the last.
    float last = 0.0f;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(moves[i].value, expected[i], 1e-4f) << "piece " << i;
        EXPECT_NEAR(moves[i].at - last, c + 0.5f * kStep, 0.75f * kStep) << "piece " << i << " one every c";
        last = moves[i].at;
    }
    EXPECT_NEAR(finished - last, c + 0.5f * kStep, 0.75f * kStep) << "finished c after the last piece";
    EXPECT_TRUE(customer->hasPaid);
}

TEST_F(CounterAutomation, TooMuchChangeOnTheTrayIsTakenBackLargestFirstThenMadeRight) {
    ServeUpToPayment({7.35f}, false, 20.0f);
    Give({4, 2});  // 50 and 10 handed by the player before the worker took over
    const std::vector<Move> moves = RunChange(60.0f);
    ASSERT_GE(moves.size(), 2u) << Values(moves);
    EXPECT_NEAR(moves[0].value, -50.0f, 1e-4f) << Values(moves);
    float net = 60.0f;
    for (const Move& m : moves) net += m.value;
    EXPECT_NEAR(net, 12.65f, 1e-3f) << "the change ends right: " << Values(moves);
    EXPECT_FALSE(counter->isPaymentOpen) << "and the checkout finishes";
}

TEST_F(CounterAutomation, ACardIsChargedExactlyTheTotalOneIntervalAfterThePaymentIsTaken) {
    ServeUpToPayment({7.35f, 4.1f}, true, 11.45f);
    const float before = GameState::Money;
    float finished = -1.0f;
    const std::vector<Move> moves = RunChange(10.0f, &finished);
    EXPECT_TRUE(moves.empty());
    EXPECT_NEAR(finished, worker->checkoutActionTime + 0.5f * kStep, 0.75f * kStep);
    RunFrames(2);
    EXPECT_NEAR(GameState::Money - before, 11.45f, 1e-3f) << "exactly the total";
}

TEST_F(CounterAutomation, ABillOfZeroIsFinishedWithNothingHanded) {
    ServeUpToPayment({}, false, 0.0f);
    float finished = -1.0f;
    const std::vector<Move> moves = RunChange(10.0f, &finished);
    EXPECT_TRUE(moves.empty()) << Values(moves);
    EXPECT_NEAR(finished, worker->checkoutActionTime + 0.5f * kStep, 0.75f * kStep);
}

TEST_F(CounterAutomation, TheAutomationPausesWhileTalkingAndWithoutALiveCustomer) {
    ServeUpToPayment({7.35f}, false, 20.0f);
    worker->isInteracting = true;
    EXPECT_TRUE(RunChange(5.0f).empty()) << "paused while the worker talks";
    EXPECT_FLOAT_EQ(counter->workerTimer, 0.0f);
    worker->isInteracting = false;
    customer->isActive = false;  // the customer was despawned
    EXPECT_TRUE(RunChange(5.0f).empty()) << "nothing without a live customer";
    customer->isActive = true;
    EXPECT_EQ(RunChange(1.6f).size(), 1u) << "and it goes on afterwards";
}

TEST_F(CounterAutomation, AWorkerWhoseTaskChangedIsReleasedByTheCheckoutAndGetsNoHook) {
    ServeUpToPayment({7.35f}, false, 20.0f);
    RunChange(30.0f);  // the change made and the checkout finished
    ASSERT_FALSE(counter->isPaymentOpen);
    EXPECT_EQ(counter->assignedWorker.Get(), worker) << "a ManCounter worker stays";

    ServeUpToPayment({1.0f}, false, 1.0f);
    worker->task = WorkerTask::Rest;
    RunChange(5.0f);
    EXPECT_FALSE(counter->isPaymentOpen);
    EXPECT_EQ(counter->assignedWorker.Get(), nullptr) << "released at the end of its checkout";
    EXPECT_FALSE(counter->isWorkerManning);
}
