// The worker popups: what the command popup shows and what each command does
// to the worker, and the stand-alone question refusing a number that is no
// task.
#include <gtest/gtest.h>

#include "agents/Employee.h"
#include "agents/WorkerCommandPopup.h"
#include "agents/WorkerManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds both popups under one canvas with a single hand-made worker, without loading the shop
// scene.
class WorkerPopups : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GameState is reached through static calls, so it is reset here to keep hires of an
        // earlier test out of this one.
        GameState::NewGameReset(false);
        GameObject* canvas = GameObject::Create("ShopCanvas");
        canvas->AddComponent<Canvas>();
        popup = BuildWorkerCommandPopup(&canvas->transform());
        question = BuildWorkerTaskConfirmPopup(&canvas->transform());
        auto* manager = GameObject::Create("WorkerManager")->AddComponent<WorkerManager>();
        // The names stand in task order: RestockShelf has to show the third one.
        manager->taskNameTerms = {"Task_Rest", "Task_ManCounter", "Task_RestockShelf"};
        worker = GameObject::Create("Worker")->AddComponent<Employee>();
        // The times are picked for their ratings: 0.8 s lies below 1 s and reads "Very Fast", 2.0
        // s lies between 1.75 s and 2.5 s and reads "Normal".
        worker->profile.checkoutTime = 0.8f;
        worker->profile.restockTime = 2.0f;
        worker->profile.salaryPerDay = 60.0f;
        // Starting on RestockShelf makes ManCounter a real change in the first command.
        worker->task = worker->keptTask = WorkerTask::RestockShelf;
        worker->state = WorkerState::WalkToShelf;
        // The worker's own index is left at its default; the firing check at the end expects that
        // to be worker 0.
        GameState::SetWorkerHired(0, true);
        RunFrames(1);
    }
    // Needed before each command, because a command closes the popup and clears isInteracting. The
    // flag is set by hand here, so that its clearing can be seen.
    void Talk() {
        worker->isInteracting = true;
        WorkerCommandPopup::Open(worker);
        ASSERT_TRUE(popup->IsShown());
    }

    WorkerCommandPopup* popup = nullptr;
    WorkerTaskConfirmPopup* question = nullptr;
    Employee* worker = nullptr;
};

}  // namespace

TEST_F(WorkerPopups, OpenShowsTheTaskRatingsAndSalary) {
    Talk();
    EXPECT_EQ(popup->taskNameText->text(), "Task_RestockShelf");
    EXPECT_EQ(popup->checkoutSpeedText->text(), "Very Fast");
    EXPECT_EQ(popup->restockSpeedText->text(), "Normal");
    // Only the amount and the slash are matched, which leaves the text around them free.
    EXPECT_NE(popup->salaryText->text().find("60.00/"), std::string::npos);
    EXPECT_TRUE(popup->animGrp->gameObject().activeSelf());
    EXPECT_FALSE(popup->animGrp2->gameObject().activeSelf());
}

// Every command ends the talk and closes the popup; the current task again
// changes nothing on the worker.
TEST_F(WorkerPopups, CommandsSetTheTaskAndEndTheTalk) {
    Talk();
    popup->GiveTask(WorkerTask::ManCounter);
    EXPECT_EQ(worker->task, WorkerTask::ManCounter);
    EXPECT_EQ(worker->keptTask, WorkerTask::ManCounter);
    EXPECT_FALSE(worker->isInteracting);
    EXPECT_FALSE(popup->IsShown());

    // A state set by hand shows whether the task is started over: a restart would move the worker
    // out of ManningCounter.
    worker->state = WorkerState::ManningCounter;
    Talk();
    popup->GiveTask(WorkerTask::ManCounter);
    EXPECT_EQ(worker->state, WorkerState::ManningCounter) << "the same task again changes nothing";
    EXPECT_FALSE(worker->isInteracting);

    Talk();
    // A switch to restocking is held back. The second group replaces the first, and the task
    // changes only once ConfirmRestock brings the answer.
    popup->GiveTask(WorkerTask::RestockShelf);
    EXPECT_EQ(worker->task, WorkerTask::ManCounter) << "restocking asks first";
    EXPECT_TRUE(popup->animGrp2->gameObject().activeSelf());
    EXPECT_FALSE(popup->animGrp->gameObject().activeSelf());
    popup->ConfirmRestock(true);
    EXPECT_EQ(worker->task, WorkerTask::RestockShelf);
    EXPECT_TRUE(worker->fillWithoutLabel);

    Talk();
    // The worker already restocks, so the question is opened directly. The flag was left true by
    // the answer before, so false here proves that the new answer is stored.
    popup->AskFillWithoutLabel();
    popup->ConfirmRestock(false);
    EXPECT_FALSE(worker->fillWithoutLabel) << "the answer counts even when the task stays";

    Talk();
    // Back keeps the task but still has to end the talk, or the worker would stay in
    // isInteracting.
    popup->Back();
    EXPECT_EQ(worker->task, WorkerTask::RestockShelf);
    EXPECT_FALSE(worker->isInteracting);

    Talk();
    // Firing clears the hired flag and leaves the worker on a task without a name, which is shown
    // as "-".
    popup->FireWorker();
    EXPECT_FALSE(GameState::IsWorkerHired(0));
    EXPECT_EQ(WorkerManager::GetTaskName(worker->task), "-");
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(WorkerPopups, TheStandAloneQuestionRefusesANumberThatIsNoTask) {
    // Open takes a plain number, so it has to check the range itself: 7 leaves the question closed
    // and writes a log line.
    question->Open(worker, 7);
    EXPECT_FALSE(question->root->activeSelf());
    EXPECT_TRUE(log().Contains("7 is no worker task")) << log().Dump();
    worker->isInteracting = true;
    question->Open(worker, static_cast<int>(WorkerTask::Rest));
    EXPECT_TRUE(question->root->activeSelf());
    // One answer sets both tasks and the fill flag, even for Rest, then ends the talk and hides
    // the question.
    question->Confirm(true);
    EXPECT_EQ(worker->task, WorkerTask::Rest);
    EXPECT_EQ(worker->keptTask, WorkerTask::Rest);
    EXPECT_TRUE(worker->fillWithoutLabel);
    EXPECT_FALSE(worker->isInteracting);
    EXPECT_FALSE(question->root->activeSelf());
}
