// The tutorial's task list (progress, current step, load replay, the panel's
// counter) and naming the shop at the entrance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/ShopNamePrompt.h"
#include "phone_ui/TutorialGrp.h"
#include "phone_ui/TutorialManager.h"
#include "phone_ui/TutorialTaskRow.h"
#include "player/PlayerController.h"
#include "player/PlayerTemplate.h"
#include "player/WalkerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopOpenSign.h"

using namespace engine;
using C = TutorialTaskCondition;

namespace {

// The ID is built from the condition's name, so entries with different conditions can be told
// apart by the text the panel shows.
TutorialGrp Task(C condition, float target, bool whole = true, bool shown = true) {
    TutorialGrp task;
    task.ID = std::string("Tutorial_") + std::string(TutorialTaskConditionName(condition));
    task.Data.condition = condition;
    task.MaxVal = target;
    task.IsIntVal = whole;
    task.IsDisplayVal = shown;
    return task;
}

// Sets up a manager with five tasks and no naming prompt. Steps count from 1 in list order, so
// step 3 is PutItemOnShelf and step 5 is OpenShop, while step 0 means that no task is current yet.
class TutorialTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Tutorial");
        // Kept inactive until the list and the texts are in place, so the manager does not wake up
        // with empty fields.
        root->SetActive(false);
        tutorial = root->AddComponent<TutorialManager>();
        tutorial->tutorialGrps = {Task(C::RestockItem, 1), Task(C::PickupBox, 1), Task(C::PutItemOnShelf, 4),
                                  Task(C::PutCardOnShelf, 3), Task(C::OpenShop, 1)};
        tutorial->startTab = GameObject::Create("StartTab", &root->transform());
        tutorial->tutorDesTxt = GameObject::Create("Text", &root->transform())->AddComponent<Text>();
        tutorial->numberText = GameObject::Create("Counter", &root->transform())->AddComponent<Text>();
        root->SetActive(true);
    }

    // The call is static and takes no manager, so progress reaches the fixture's manager the same
    // way as it would from game code.
    void Add(C condition, float amount) { TutorialManager::AddTaskProgress(condition, amount); }
    // Reads the saved records and not the task list. The -1 tells a condition without a record
    // from one recorded as 0.
    float Record(C condition) const {
        for (const TutorialTaskProgress& r : GameState::TutorialProgress)
            if (r.condition == condition) return r.value;
        return -1.0f;
    }
    // The extra frame lets anything the load handlers leave for the next update finish before the
    // checks.
    void Load() {
        EventBus::Raise<GameLoadedEvent>();
        RunFrames(1);
    }

    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTest, ProgressAdvancesTheStepThroughTheListAndEndsIt) {
    struct Step {
        const char* what;
        C condition;
        float amount;
        int stepAfter;  // 0: ended
        const char* counter;
    };
    // Step 1 is the state after the shop has been named. At 0 the same progress would be recorded
    // without moving the list on.
    GameState::TutorialStep = 1;
    // The rows build on each other and cannot be reordered. PutItemOnShelf reaches 4 of 4 while
    // step 2 is current, so finishing step 2 goes straight to 4. The cards then count 2, 1 and 3,
    // and the last card taken off leaves step 5 alone.
    const Step steps[] = {
        {"an unrelated condition", C::SellCard, 2.0f, 1, "0/1"},
        {"the first task", C::RestockItem, 1.0f, 2, "0/1"},
        {"a later task done early", C::PutItemOnShelf, 4.0f, 2, "0/1"},
        {"the second task skips the done third", C::PickupBox, 1.0f, 4, "0/3"},
        {"a card on a shelf", C::PutCardOnShelf, 2.0f, 4, "2/3"},
        {"and taken off again", C::PutCardOnShelf, -1.0f, 4, "1/3"},
        {"two more reach it", C::PutCardOnShelf, 2.0f, 5, "0/1"},
        {"taking one off does not reopen it", C::PutCardOnShelf, -1.0f, 5, "0/1"},
        {"the last task", C::OpenShop, 1.0f, 0, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Add(s.condition, s.amount);
        // The end is told by the flag alone. The step is not moved past the list, so a saved step
        // always names an existing task here.
        if (s.stepAfter == 0) {
            EXPECT_TRUE(tutorial->isTutorialEnded);
            EXPECT_EQ(GameState::TutorialStep, 5) << "the step stays at the last task";
        } else {
            EXPECT_FALSE(tutorial->isTutorialEnded);
            EXPECT_EQ(GameState::TutorialStep, s.stepAfter);
            EXPECT_EQ(tutorial->numberText->text(), s.counter);
            // Steps count from 1 and the vector from 0.
            EXPECT_EQ(tutorial->tutorDesTxt->text(), tutorial->tutorialGrps[size_t(s.stepAfter - 1)].ID);
        }
    }
    // The record goes on following the count after its task is done: 2 - 1 + 2 - 1 = 2, below the
    // target of 3, and the task still stays finished.
    EXPECT_EQ(Record(C::PutCardOnShelf), 2.0f);
    // A condition that no task in the list asks for is recorded all the same.
    EXPECT_EQ(Record(C::SellCard), 2.0f);
    Add(C::OpenShop, 5.0f);
    EXPECT_EQ(Record(C::OpenShop), 1.0f) << "nothing is recorded once the tutorial has ended";
}

TEST_F(TutorialTest, ProgressBeforeTheShopIsNamedIsRecordedButEndsNothing) {
    ASSERT_EQ(GameState::TutorialStep, 0);
    // Together with the two calls below, this brings all five tasks to their targets while the
    // step is still 0.
    for (C c : {C::RestockItem, C::PickupBox, C::OpenShop}) Add(c, 1.0f);
    Add(C::PutItemOnShelf, 4.0f);
    Add(C::PutCardOnShelf, 3.0f);
    EXPECT_FALSE(tutorial->isTutorialEnded);
    EXPECT_EQ(GameState::TutorialStep, 0) << "no task is current before the name";

    GameState::TutorialStep = 1;  // as the confirmed name sets it
    // Writing the step does not itself re-evaluate the list. The refresh looks for the first open
    // task from there, finds none and ends the tutorial.
    tutorial->RefreshCurrentTask();
    EXPECT_TRUE(tutorial->isTutorialEnded) << "every task was already reached";
}

TEST_F(TutorialTest, TheCounterShowsWholeNumbersRoundedHalfToEvenOrPlainFloats) {
    struct Case {
        float current, target;
        bool whole, shown;
        const char* text;
    };
    // Ties go to the even number, so 2.5 shows as 2 and 3.5 as 4, where plain rounding up would
    // give 3. Without whole numbers 2.5 stays and 0 has no trailing decimals. A task that hides
    // its value gives an empty string.
    const Case cases[] = {
        {2.5f, 5.0f, true, true, "2/5"},  {3.5f, 5.0f, true, true, "4/5"}, {2.5f, 5.0f, false, true, "2.5/5"},
        {0.0f, 1.0f, false, true, "0/1"}, {2.5f, 5.0f, true, false, ""},
    };
    for (const Case& c : cases) {
        TutorialGrp task = Task(C::PickupBox, c.target, c.whole, c.shown);
        task.SetValue(c.current, C::PickupBox);
        EXPECT_EQ(task.ToProgressString(), c.text) << c.current << "/" << c.target;
    }
}

TEST_F(TutorialTest, LoadingReplaysTheSavedRecordsOnceHoweverOftenItRuns) {
    GameState::TutorialStep = 3;
    // The records are out of list order, as they are saved by condition and not by step. The value
    // 42 matches no known condition, so it must be skipped with a single log line and not stop the
    // rest from loading.
    GameState::TutorialProgress = {
        {C::RestockItem, 1.0f}, {C::PutItemOnShelf, 2.0f}, {C::PickupBox, 1.0f}, {static_cast<C>(42), 7.0f}};
    Load();
    EXPECT_EQ(GameState::TutorialStep, 3);
    EXPECT_EQ(tutorial->tutorialGrps[2].curVal, 2.0f);
    EXPECT_FALSE(tutorial->startTab->activeSelf());
    EXPECT_EQ(log().Count("unknown task conditions is ignored"), 1);
    // Replaying has to set the values from the records and not add to them. Added twice,
    // PutItemOnShelf would stand at 2 + 2 = 4, which is its target, and the step would wrongly
    // move on from 3.
    Load();
    EXPECT_EQ(tutorial->tutorialGrps[2].curVal, 2.0f) << "the second load counts nothing twice";
    EXPECT_EQ(tutorial->tutorialGrps[0].Data.value, 1.0f);
    EXPECT_EQ(GameState::TutorialStep, 3);
}

TEST_F(TutorialTest, ASavedStepPastTheListIsRecomputedFromTheRecords) {
    // Far past the five tasks, so it cannot be used as an index. The only record finishes task 1,
    // which makes 2 the first open step.
    GameState::TutorialStep = 99;
    GameState::TutorialProgress = {{C::RestockItem, 1.0f}};
    Load();
    EXPECT_EQ(GameState::TutorialStep, 2);
    EXPECT_EQ(log().Count("lies past the 5 tasks"), 1);
}

TEST_F(TutorialTest, AnUnnamedShopShowsTheStartTabAndArmsTheNamingPrompt) {
    GameObject* trigger = GameObject::Create("Trigger");
    auto* prompt = trigger->AddComponent<ShopNamePrompt>();
    // No step is set in this test, so the load finds step 0, the state of a shop without a
    // confirmed name.
    tutorial->shopNamePrompt = prompt;
    Load();
    EXPECT_TRUE(tutorial->startTab->activeSelf());
    EXPECT_TRUE(prompt->armed);
    EXPECT_EQ(GameState::ShopName().value_or(""), "Quorvale") << "the default name before anything is typed";
}

TEST_F(TutorialTest, OwningTheBoxLicenceCountsAsTheBoxTaskOnLoad) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    // The reset comes before the step, the records and the licence are set, because it would wipe
    // them.
    GameState::NewGameReset(false);
    tutorial->tutorialGrps = {Task(C::RestockItem, 1), Task(C::UnlockBasicCardBox, 1), Task(C::OpenShop, 1)};
    const int boxRow = GameDataCatalog::GetRestockIndexOfItem(ItemType::BasicCardBox);
    // The row is used as the licence index below, so the test stops here if the item has no row.
    ASSERT_GE(boxRow, 0);
    GameState::TutorialStep = 2;
    GameState::TutorialProgress = {{C::RestockItem, 1.0f}};
    // Owned licence, no matching record: the load has to work out the task's progress from the
    // licence itself.
    GameState::UnlockItemLicense(boxRow);
    Load();
    EXPECT_EQ(Record(C::UnlockBasicCardBox), 1.0f) << "appended when missing";
    EXPECT_EQ(GameState::TutorialStep, 3);

    // A partial record tells setting from adding: adding the licence's 1 would give 1.25.
    GameState::TutorialProgress = {{C::RestockItem, 1.0f}, {C::UnlockBasicCardBox, 0.25f}};
    Load();
    EXPECT_EQ(Record(C::UnlockBasicCardBox), 1.0f) << "set, not added to";
}

// The shipped list: the sign opens the shop only past step 4 at level 0, so
// the first four tasks are what can be done before; the first pack of the
// game falls under the foil rule of steps up to 9.
TEST_F(TutorialTest, TheShippedListCanBePlayedThroughFromTheFirstTask) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    const std::vector<TutorialGrp>& tasks = GameDataCatalog::Instance()->tutorialTasks;
    ASSERT_EQ(tasks.size(), 15u);
    // Positions are counted from 1 to compare with steps, and 0 means the condition was not found.
    int openShop = 0, openPack = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].Data.condition == C::OpenShop) openShop = int(i) + 1;
        if (tasks[i].Data.condition == C::OpenPack) openPack = int(i) + 1;
    }
    EXPECT_EQ(openShop, ShopOpenSign::kLastTutorialStepBeforeOpening + 1);
    // Without this check a missing OpenPack task would pass the upper bound below, since it would
    // be left at 0.
    EXPECT_GT(openPack, 0);
    EXPECT_LE(openPack, 9);

    tutorial->tutorialGrps = tasks;
    GameState::TutorialStep = 1;
    // Each task gets exactly its target and the step must move by one. The assertion fails if an
    // amount meant for one task also finishes a later one, or if a task cannot be finished by its
    // own condition.
    for (size_t i = 0; i < tasks.size(); ++i) {
        ASSERT_EQ(GameState::TutorialStep, int(i) + 1);
        Add(tasks[i].Data.condition, tasks[i].MaxVal);
    }
    EXPECT_TRUE(tutorial->isTutorialEnded);
}

TEST_F(TutorialTest, ATaskRowShowsItsProgressAndFinishesAtItsTarget) {
    auto* row = GameObject::Create("Row")->AddComponent<TutorialTaskRow>();
    row->progressText = GameObject::Create("Label", &row->transform())->AddComponent<Text>();
    row->progressRecord.condition = C::CheckoutCustomer;
    row->targetValue = 3.0f;
    row->isIntValue = true;
    // Progress for another condition must leave the row untouched.
    row->AddProgress(2.0f, C::SellCard);
    EXPECT_EQ(row->currentValue, 0.0f);
    // The label rounds 2.5 to 2 but the row keeps the exact value, so the 0.5 added next reaches
    // 3. Had the rounded value been stored, the row would stop at 2.5.
    row->AddProgress(2.5f, C::CheckoutCustomer);
    EXPECT_EQ(row->progressText->text(), "2/3");
    EXPECT_FALSE(row->IsFinished());
    row->AddProgress(0.5f, C::CheckoutCustomer);
    EXPECT_TRUE(row->IsFinished());
    // The flag takes effect on Show and hides only the label, while Hide switches off the whole
    // row.
    row->showValue = false;
    row->Show();
    EXPECT_FALSE(row->progressText->gameObject().activeSelf());
    row->Hide();
    EXPECT_FALSE(row->gameObject().activeSelf());
}

// --- shop naming -------------------------------------------------------------------------------

class ShopNamingTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = BuildPlayer({0.0f, 0.0f, 0.0f});
        GameObject* floor = GameObject::Create("Floor");
        // One unit thick and centred at -0.5, so its top is at y = 0, where the player stands.
        floor->transform().set_position({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->set_size({40.0f, 1.0f, 40.0f});

        GameObject* t = GameObject::Create("Trigger");
        t->SetActive(false);
        t->transform().set_position({0.0f, 1.0f, 0.0f});
        auto* volume = t->AddComponent<BoxCollider>();
        // Centred on (0, 1, 0), the volume reaches from -1.5 to 1.5 in x and from -2 to 2 in z.
        // The player at the origin therefore starts inside it, and the small steps of the tests do
        // not leave it.
        volume->set_size({3.0f, 2.0f, 4.0f});
        volume->set_isTrigger(true);
        volume->set_enabled(false);
        prompt = t->AddComponent<ShopNamePrompt>();
        viewpoint = &GameObject::Create("Viewpoint")->transform();
        viewpoint->set_position({0.0f, 0.0f, 8.0f});
        // Loops over the addresses of the prompt's own fields, so each new panel is stored in the
        // prompt and starts hidden.
        for (auto* panel : {&prompt->blocker, &prompt->introPanel, &prompt->inputPanel, &prompt->confirmPanel}) {
            *panel = GameObject::Create("Panel");
            (*panel)->SetActive(false);
        }
        prompt->viewpoint = viewpoint;
        GameObject* fieldObject = GameObject::Create("Field");
        field = fieldObject->AddComponent<InputField>();
        field->set_textComponent(GameObject::Create("FieldText", &fieldObject->transform())->AddComponent<Text>());
        prompt->nameField = field;
        prompt->typedText = GameObject::Create("Typed")->AddComponent<Text>();
        prompt->previewText = GameObject::Create("Preview")->AddComponent<Text>();
        signBoard = GameObject::Create("SignBoard");
        // The prompt is given only the text, so it has to reach the board through the text's
        // parent in order to show or hide it.
        prompt->signText = GameObject::Create("Sign", &signBoard->transform())->AddComponent<Text>();
        // Activated once its fields are filled, and before the manager that refers to it.
        t->SetActive(true);
        GameObject* tutorialObject = GameObject::Create("Tutorial");
        tutorialObject->SetActive(false);
        // The manager's counter and description texts are left unset in this fixture, so it has to
        // work without them.
        tutorial = tutorialObject->AddComponent<TutorialManager>();
        tutorial->tutorialGrps = {Task(C::RestockItem, 1), Task(C::OpenShop, 1)};
        tutorial->shopNamePrompt = prompt;
        tutorial->startTab = GameObject::Create("StartTab");
        tutorialObject->SetActive(true);
        RunFrames(2);
    }

    // Step 0 at load is what arms the prompt. Without this call the player could walk in the
    // volume and nothing would happen.
    void NewGame() {
        GameState::TutorialStep = 0;
        EventBus::Raise<GameLoadedEvent>();
        RunFrames(3);
    }
    // The move is relative to where the walker is now, and the frames after it give the prompt
    // time to notice that the player has moved.
    void Step(float dz) {
        PlayerController::TeleportTo(player->walker->transform().position() + Vector3(0.0f, 0.0f, dz));
        RunFrames(3);
    }
    // Raises the change event only and does not touch the field's own text. Tests that need both
    // set the text as well.
    void Type(const std::string& text) { field->onValueChanged.Invoke(text); }
    bool Shown(const engine::Ref<GameObject>& g) const { return g->activeSelf(); }
    // Expects NewGame to have run, because the step must set off an armed prompt. The calls keep
    // the order a player goes through: open the input, type, end the edit, submit, confirm.
    void NameShop(const std::string& name) {
        Step(0.3f);
        prompt->BeginNaming();
        Type(name);
        field->onEndEdit.Invoke(name);
        prompt->SubmitName();
        prompt->ConfirmName();
    }

    PlayerController* player = nullptr;
    GameObject* signBoard = nullptr;  // the name board over the printed storefront
    ShopNamePrompt* prompt = nullptr;
    TutorialManager* tutorial = nullptr;
    Transform* viewpoint = nullptr;
    InputField* field = nullptr;
};

// The name board hangs over the printed storefront: it shows only while it
// has a name to show.
TEST_F(ShopNamingTest, TheNameBoardShowsOnlyWhileThereIsANameOnIt) {
    NewGame();
    EXPECT_FALSE(signBoard->activeSelf()) << "before naming, the printed storefront shows";
    Step(0.2f);
    prompt->BeginNaming();
    Type("Card Corner");
    EXPECT_TRUE(signBoard->activeSelf());
    // The whole board is switched off and not just its text, as an empty board would still cover
    // the storefront.
    Type("");
    EXPECT_FALSE(signBoard->activeSelf()) << "an emptied field leaves no blank board";
    Type("Corner");
    field->onEndEdit.Invoke("Corner");
    prompt->SubmitName();
    prompt->ConfirmName();
    EXPECT_TRUE(signBoard->activeSelf());
    EXPECT_EQ(prompt->signText->text(), "Corner");
}

TEST_F(ShopNamingTest, TheFirstStepStopsThePlayerAndConfirmingTheNameStartsTheTutorial) {
    NewGame();
    EXPECT_EQ(GameState::ShopName().value_or(""), "Quorvale");
    EXPECT_FALSE(prompt->triggered) << "standing in the volume, not yet stepped";
    // The player was inside from the start, so entering the volume cannot be the signal. A move of
    // 0.2 within it is enough.
    Step(0.2f);
    ASSERT_TRUE(prompt->triggered);
    EXPECT_TRUE(player->isInputLocked);
    EXPECT_TRUE(player->isForcedLook);
    EXPECT_TRUE(Shown(prompt->introPanel));
    EXPECT_FALSE(tutorial->startTab->activeSelf());
    // The player is brought to the viewpoint over some frames, at z = 8 and well outside the
    // volume.
    RunFrames(3);
    EXPECT_NEAR(player->walker->transform().position().z, 8.0f, 0.05f) << "moved to the viewpoint";

    prompt->BeginNaming();
    EXPECT_TRUE(Shown(prompt->inputPanel));
    EXPECT_EQ(prompt->previewText->text(), "Quorvale");
    Type("Card Corner");
    EXPECT_EQ(prompt->signText->text(), "Card Corner") << "the sign follows the field live";
    // The name goes into the game state while it is being typed, before it is submitted or
    // confirmed.
    EXPECT_EQ(GameState::ShopName().value_or(""), "Card Corner");
    prompt->SubmitName();
    EXPECT_TRUE(Shown(prompt->confirmPanel));
    // Going back must leave the prompt able to submit again, so the second round goes through the
    // same calls.
    prompt->EditAgain();
    EXPECT_TRUE(Shown(prompt->inputPanel));
    prompt->SubmitName();
    prompt->ConfirmName();

    // Confirming is what moves the step from 0 to 1. Until then no task is current.
    EXPECT_EQ(GameState::TutorialStep, 1);
    EXPECT_FALSE(prompt->gameObject().activeSelf()) << "the trigger is switched off";
    EXPECT_FALSE(Shown(prompt->confirmPanel));
    EXPECT_FALSE(player->walker->isMovementLocked);
    EXPECT_EQ(tutorial->curTaskIdx, 1) << "the first task is shown";
}

TEST_F(ShopNamingTest, BlankNamesCannotBeSubmittedAndTheUntouchedDefaultCan) {
    NewGame();
    Step(0.2f);
    prompt->BeginNaming();
    // The last string ends in U+3000, the ideographic space, which a check for ASCII blanks alone
    // would let through as a name.
    for (const char* blank : {"", "   ", "\t \u3000"}) {
        SCOPED_TRACE(::testing::Message() << "'" << blank << "'");
        // Text and event are both set, as in a real edit, so the blank is seen whichever of the
        // two the prompt reads.
        field->set_text(blank);
        Type(blank);
        prompt->SubmitName();
        EXPECT_TRUE(Shown(prompt->inputPanel));
        EXPECT_FALSE(Shown(prompt->confirmPanel));
        EXPECT_EQ(GameState::ShopName().value_or(""), "Quorvale") << "a save now stores the last confirmed name";
    }
    field->set_text("Quorvale");
    Type("Quorvale");
    prompt->SubmitName();
    EXPECT_TRUE(Shown(prompt->confirmPanel)) << "the default name unchanged is allowed";
}

TEST_F(ShopNamingTest, ACustomerOrABoxInTheVolumeStopsNobody) {
    NewGame();
    GameObject* customer = GameObject::Create("Customer");
    // Starts outside: the box covers z from 2.75 to 3.25 and the volume ends at 2. The later
    // position, with z from 1.25 to 1.75, lies inside it, so the customer truly crosses the edge.
    customer->transform().set_position({0.5f, 1.0f, 3.0f});
    customer->AddComponent<BoxCollider>()->set_size({0.5f, 1.8f, 0.5f});
    customer->AddComponent<Rigidbody>()->set_isKinematic(true);
    RunFrames(2);
    customer->transform().set_position({1.1f, 1.0f, 1.5f});
    // Both the transform and the body are moved, so the scene and the physics agree on the place
    // in the next step.
    customer->GetComponent<Rigidbody>()->set_position({1.1f, 1.0f, 1.5f});
    RunFrames(5);
    EXPECT_FALSE(prompt->triggered);
    EXPECT_FALSE(player->isInputLocked);
}

TEST_F(ShopNamingTest, ASecondWalkThroughAndALoadedGameNeverStopThePlayer) {
    NewGame();
    NameShop("Mine");
    Step(-0.5f);
    Step(0.5f);
    EXPECT_FALSE(player->isInputLocked) << "the trigger is off after naming";

    // A loaded, named shop: the sign shows the name, the trigger stays off.
    prompt->gameObject().SetActive(true);
    // Undoes by hand what naming left behind, so the checks below can only pass if the load itself
    // switches the trigger off again.
    prompt->triggered = false;
    GameState::TutorialStep = 2;
    GameState::SetShopName(std::string("Loaded Shop"));
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(2);
    EXPECT_EQ(prompt->signText->text(), "Loaded Shop");
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_FALSE(prompt->armed);
}

TEST_F(ShopNamingTest, RenamingKeepsTheTutorialStep) {
    NewGame();
    NameShop("First");
    // Makes the list agree with step 2, since no progress was added to finish the first task.
    tutorial->tutorialGrps[0].inFinish = true;
    GameState::TutorialStep = 2;
    // Opens the naming again without a walk through the volume, and fills the field with the
    // current name.
    prompt->ResetShopName();
    EXPECT_TRUE(Shown(prompt->blocker));
    EXPECT_EQ(field->text(), "First");
    Type("Second");
    prompt->SubmitName();
    prompt->ConfirmName();
    EXPECT_FALSE(Shown(prompt->blocker));
    // The first naming sets the step to 1. Doing that here would throw the player back to a task
    // already done.
    EXPECT_EQ(GameState::TutorialStep, 2);
    EXPECT_EQ(prompt->signText->text(), "Second");
}

TEST_F(ShopNamingTest, NamesStayPlainTextCutTo24CharactersWithoutControlCharacters) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The string with \x7f is split in two because a hex escape takes in every hex digit after it,
    // and the d and e of "del" are such digits. The 26 letters are cut after X, the 24th. The
    // accented letters and the star take several bytes each and must come through whole.
    const Case cases[] = {
        {"<b>Bold</b> Cards", "<b>Bold</b> Cards"},
        {"Two\nLines", "TwoLines"},
        {"Tab\tand\x7f"
         "del",
         "Tabanddel"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x98\x85", "\xC3\xA9t\xC3\xA9 \xE2\x98\x85"},
    };
    NewGame();
    Step(0.2f);
    prompt->BeginNaming();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(prompt->signText->text(), c.shown);
        EXPECT_FALSE(prompt->signText->supportRichText()) << "markup is shown literally";
        EXPECT_EQ(GameState::ShopName().value_or(""), c.shown);
    }

    // A saved name with markup, newlines and too many characters comes back cut and literal.
    prompt->gameObject().SetActive(true);
    // Any step above 0 counts as a named shop, so the load shows the saved name and does not ask
    // for one.
    GameState::TutorialStep = 1;
    GameState::SetShopName(std::string("<color=red>Red</color>\nShop Of Many Letters"));
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(2);
    // The tags and "Red" take 11 + 3 + 8 = 22 characters, which leaves room for "Sh". The newline
    // has to be removed before the cut, or it would use up one of the 24.
    EXPECT_EQ(prompt->signText->text(), "<color=red>Red</color>Sh");
    EXPECT_EQ(log().Count("saved shop name held control characters"), 1);
}

}  // namespace
