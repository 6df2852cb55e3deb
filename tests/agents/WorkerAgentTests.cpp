// The worker agent on the real shop floor: coming in at an exit point,
// resting, manning a counter and being released from it, the talk with the
// player, firing, and the rules by which a worker goes home after 21:00.
#include <string>

#include "agents/CharacterInteractProxy.h"
#include "agents/Shopper.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "engine/anim/Animator.h"
#include "shop/ItemPackagingBox.h"
#include "WorkerFloor.h"

using engine::Vector3;

namespace {

// Adds nothing to the shared fixture; it only gives this group of tests its own suite name.
class WorkerAgent : public WorkerFloor {};

}  // namespace

TEST_F(WorkerAgent, AWorkerComesInAtAnExitPointAndWalksToItsRestPoint) {
    Employee* w = Hire(0, WorkerTask::Rest);
    EXPECT_TRUE(w->IsActive());
    EXPECT_TRUE(IsAtExitPoint(w->transform().position())) << "placed at an entrance point";
    EXPECT_EQ(w->state, WorkerState::Idle);
    EXPECT_TRUE(w->interactProxy->gameObject().activeSelf()) << "clickable while in the shop";
    // Idle is both the state before the first decision and the state after arrival. The worker
    // must be seen walking first, or the wait for Idle below would be met at once.
    RunFrames(1, kFrame);
    EXPECT_EQ(w->state, WorkerState::WalkingToRestOutside) << "the first update already decides";

    const Vector3 rest = WorkerManager::GetRestPoint(0)->position();
    ASSERT_TRUE(RunUntil([&] { return w->state == WorkerState::Idle; }, 90.0f)) << "it reaches its rest point";
    EXPECT_LT(engine::Distance(w->transform().position(), rest), 0.5f);
    EXPECT_TRUE(w->restMarker->activeSelf()) << "a worker resting without work shows its marker";
    // Stays false if the worker has no animator, so the check also requires that one is attached.
    bool walked = false;
    if (const engine::Animator* a = w->mAnimator.Get()) walked = a->GetFloat("MoveSpeed") >= 0.0f;
    EXPECT_TRUE(walked) << "the animator gets \"MoveSpeed\"";
}

TEST_F(WorkerAgent, ACounterWorkerMansAFreeCounterAndIsReleasedWhenItsTaskChanges) {
    Employee* w = Hire(0, WorkerTask::ManCounter);
    RunFrames(1, kFrame);
    EXPECT_EQ(w->state, WorkerState::WalkingToCounter);
    EXPECT_EQ(counter->assignedWorker.Get(), w) << "the counter is reserved on the way";
    // The reservation has to count while the first worker is still walking. Otherwise both would
    // head for the same counter and meet there.
    Employee* second = Hire(1, WorkerTask::ManCounter);
    RunFrames(1, kFrame);
    EXPECT_EQ(second->state, WorkerState::WalkingToRestOutside) << "no second free counter: it rests";

    ASSERT_TRUE(RunUntil([&] { return w->state == WorkerState::ManningCounter; }, 90.0f));
    EXPECT_TRUE(counter->isWorkerManning);
    EXPECT_LT(engine::Distance(w->transform().position(), counter->playerStandPoint->position()), 0.5f);

    w->SetTask(WorkerTask::Rest);
    // Asks for the decision at once instead of waiting for an update. Leaving the counter has to
    // clear its manning flag, its assigned worker and the worker's own target, or the counter
    // would look occupied to the next worker.
    w->ChooseWork();
    EXPECT_FALSE(counter->isWorkerManning);
    EXPECT_EQ(counter->assignedWorker.Get(), nullptr);
    EXPECT_EQ(w->targetCounter.Get(), nullptr) << "nothing of the counter is kept";
    EXPECT_EQ(w->state, WorkerState::WalkingToRestOutside);

    // The resting counter worker takes the freed counter at its next decision.
    ASSERT_TRUE(RunUntil([&] { return second->state == WorkerState::WalkingToCounter; }, 60.0f));
    // The second worker kept its ManCounter task while resting, so a later decision finds the
    // freed counter without the player giving the task again.
    EXPECT_EQ(counter->assignedWorker.Get(), second);
}

TEST_F(WorkerAgent, CheckoutSwitchedOffSendsTheWorkerAwayWhenTheSettingsClose) {
    Employee* w = Hire(0, WorkerTask::ManCounter);
    ASSERT_TRUE(RunUntil([&] { return w->state == WorkerState::ManningCounter; }, 90.0f));
    SetCashierCounterSettingScreen* screen = SetCashierCounterSettingScreen::Instance();
    // The screen acts on the counter it was given, so this comes before opening it and pressing
    // the toggle.
    screen->SetCashierCounter(counter);
    screen->Open();
    screen->OnPressToggleCheckout();
    EXPECT_TRUE(counter->m_CounterClosedMesh->activeSelf()) << "the closed notice shows at once";
    EXPECT_TRUE(counter->isWorkerManning) << "the worker stays until the screen closes";
    // Closing is the step that releases the worker. It then looks for work again and finds no
    // counter open for checkout.
    screen->CloseScreen();
    EXPECT_FALSE(counter->isWorkerManning);
    EXPECT_EQ(w->state, WorkerState::WalkingToRestOutside) << "no counter that can check out: it rests";
    EXPECT_EQ(w->task, WorkerTask::ManCounter) << "its task stays";
}

TEST_F(WorkerAgent, ACounterRemovedOnTheWayIsNotCalledAndAnotherIsLookedFor) {
    Employee* w = Hire(0, WorkerTask::ManCounter);
    RunFrames(1, kFrame);
    ASSERT_EQ(w->state, WorkerState::WalkingToCounter);
    // Called while the worker is still on its way, so the walk must not end in manning this
    // counter. The worker has to drop its target and choose again.
    counter->OnDestroyed();
    RunFrames(1, kFrame);
    ASSERT_TRUE(RunUntil([&] { return w->state != WorkerState::WalkingToCounter; }, 90.0f));
    EXPECT_EQ(w->state, WorkerState::WalkingToRestOutside) << "no counter left: it rests";
    EXPECT_EQ(w->targetCounter.Get(), nullptr);
}

TEST_F(WorkerAgent, WhileTalkingTheWorkerTurnsButNeitherWalksNorDecides) {
    Employee* w = Hire(0, WorkerTask::Rest);
    // Gets the worker moving first, so that the unchanged position below shows a walk being
    // stopped and not a worker that was standing anyway.
    RunFrames(20, kFrame);
    ASSERT_EQ(w->state, WorkerState::WalkingToRestOutside);
    w->interactProxy->Interact();
    ASSERT_TRUE(w->isInteracting);
    const Vector3 at = w->transform().position();
    // The new task puts the worker into a state where an update would normally decide. Only the
    // talk holds that back for the next 60 frames; once it ends, two frames are enough.
    w->SetTask(WorkerTask::RestockShelf);  // Idle with its timer at 10
    RunFrames(60, kFrame);
    EXPECT_EQ(w->transform().position(), at) << "no walking while talking";
    EXPECT_EQ(w->state, WorkerState::Idle) << "no decision while talking";
    w->EndInteraction();
    EXPECT_FALSE(w->isInteracting);
    RunFrames(2, kFrame);
    EXPECT_NE(w->state, WorkerState::Idle) << "it decides again once the talk ends";
}

TEST_F(WorkerAgent, AFiredWorkerDropsItsBoxWalksOutAndIsDeactivatedAtTheExit) {
    Employee* w = Hire(0, WorkerTask::RestockShelf);
    RunFrames(1, kFrame);
    auto* box = engine::FindObjectOfType<ItemPackagingBox>();
    // The scene may hold no box. The box checks are then skipped, and the rest of the test still
    // covers the firing.
    if (box) {
        // Carrying has two sides: the box is told who holds it, and the worker remembers the box.
        // Firing has to undo both.
        box->PickUp(false, w->boxHoldPoint.Get());
        w->heldBox = box;
    }
    w->Fire();
    // The worker stops being hired at once, but its body stays active until it reaches the exit.
    // In between it can no longer be clicked, so no talk can start with someone who is leaving.
    EXPECT_FALSE(GameState::IsWorkerHired(0));
    EXPECT_EQ(w->heldBox.Get(), nullptr);
    if (box) {
        EXPECT_FALSE(box->isBusy) << "the box fell where the worker stood";
    }
    EXPECT_EQ(w->state, WorkerState::ExitingShop);
    EXPECT_FALSE(w->interactProxy->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !w->IsActive(); }, 120.0f)) << "deactivated at the exit point";
    EXPECT_EQ(w->task, WorkerTask::Rest) << "an unhired worker forgets its task";
    // An inactive worker is moved far away from the shop floor, so its position no longer means a
    // place in the shop.
    EXPECT_GT(w->transform().position().x, 5000.0f) << "parked";
}

// --- after 21:00 -----------------------------------------------------------------------------------

TEST_F(WorkerAgent, AtDayEndWorkersStayOrGoHomeByTaskFlagCustomersAndQueue) {
    struct Row {
        WorkerTask task;
        bool leavesEarly;
        bool unpaidInside;
        int queue;
        bool hasCounter;
        bool leaves;  // given the go-home task at once
    };
    // For counter workers, a queue at their own counter comes first and keeps them. Without one,
    // an early leaver goes; any other stays only while an unpaid customer is inside. So a queue of
    // 2 holds an early leaver, while a queue of 3 at a counter that is not the worker's counts as
    // 0. For a restocker only the early flag decides.
    const Row rows[] = {
        {WorkerTask::ManCounter, false, true, 0, true, false},     // serves the last payers
        {WorkerTask::ManCounter, true, true, 0, true, true},       // leaves early
        {WorkerTask::ManCounter, false, false, 0, true, true},     // nobody left to serve
        {WorkerTask::ManCounter, true, false, 2, true, false},     // a queue keeps even an early leaver
        {WorkerTask::ManCounter, false, false, 0, false, true},    // resting without a counter: queue 0
        {WorkerTask::ManCounter, false, false, 3, false, true},    // another counter's queue is not its own
        {WorkerTask::RestockShelf, true, true, 0, false, true},    // leaves early
        {WorkerTask::RestockShelf, false, true, 0, false, false},  // works on
        {WorkerTask::Rest, false, false, 0, false, false},         // goes at its next decision
        {WorkerTask::Fired, true, false, 0, false, false},         // already leaving
    };
    EndDay();
    // One customer serves every row. Inside and unpaid it stands for someone still to be served;
    // outside it must not hold anybody back.
    Shopper* payer = customers->ActivatePooledCustomer(false);
    ASSERT_NE(payer, nullptr);
    int k = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("row " + std::to_string(k++));
        Employee* w = Worker(0);
        // The same worker is used for every row and may still have the go-home task from the row
        // before, so each input is written again.
        w->task = row.task;
        w->leavesEarly = row.leavesEarly;
        w->m_IsActive = true;
        w->gameObject().SetActive(true);
        payer->isInside = row.unpaidInside;
        payer->hasPaid = false;
        counter->queueSpotCount = row.queue;
        w->targetCounter = row.hasCounter ? counter : nullptr;
        w->OnDayEnded();
        EXPECT_EQ(w->task == WorkerTask::GoBackHome, row.leaves);
        // A counter worker sent home starts walking out in the same call. For a restocker only the
        // new task is checked here.
        if (row.leaves && row.task == WorkerTask::ManCounter) EXPECT_EQ(w->state, WorkerState::ExitingShop);
        counter->queueSpotCount = 0;
    }
}

TEST_F(WorkerAgent, AfterACheckoutAtDayEndTheWorkerGoesHomeByQueueAndUnpaidCustomers) {
    struct Row {
        bool dayEnded;
        bool unpaidInside;
        bool leavesEarly;
        int queue;  // still counting the customer just served
        bool leaves;
    };
    // The queue still includes the customer just served, so 1 means nobody else waits and 2 means
    // one more does. At 2 even an early leaver stays. At 1 an early leaver goes, and others go
    // only once no unpaid customer is inside. Before the day ends nobody is sent home.
    const Row rows[] = {
        {false, false, true, 1, false}, {true, true, true, 1, true},   {true, true, false, 1, false},
        {true, true, true, 2, false},   {true, false, false, 1, true}, {true, false, false, 2, false},
    };
    Shopper* payer = customers->ActivatePooledCustomer(false);
    ASSERT_NE(payer, nullptr);
    bool ended = false;
    int k = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("row " + std::to_string(k++));
        // The day is ended once and stays ended, so rows for an open day must come before all the
        // others.
        if (row.dayEnded && !ended) {
            EndDay();
            ended = true;
        }
        Employee* w = Worker(0);
        w->task = WorkerTask::ManCounter;
        w->leavesEarly = row.leavesEarly;
        payer->isInside = row.unpaidInside;
        payer->hasPaid = false;
        w->CheckGoHomeAfterCheckout(row.queue);
        EXPECT_EQ(w->task == WorkerTask::GoBackHome, row.leaves);
    }
}

TEST_F(WorkerAgent, AfterDayEndAWorkerThatWouldRestGoesHome) {
    Employee* w = Hire(0, WorkerTask::Rest);
    RunFrames(1, kFrame);
    EndDay();
    // The day's end alone does not send a resting worker away; it is this decision, which would
    // otherwise choose rest again, that turns into leaving.
    w->ChooseWork();
    EXPECT_EQ(w->state, WorkerState::ExitingShop) << "a Rest worker leaves at its next decision";
    Employee* r = Hire(1, WorkerTask::RestockShelf);
    (void)r;
    // Hire() activates after 21:00 here directly; with nothing to restock it would rest, so it goes home.
    RunFrames(2, kFrame);
    // The restocking task is replaced by the go-home task, so later decisions do not send the
    // worker back to the shelves.
    EXPECT_EQ(r->task, WorkerTask::GoBackHome);
    EXPECT_EQ(r->state, WorkerState::ExitingShop);
}
