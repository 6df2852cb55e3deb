// Tutorial progress records, the ad pacing timer and object toggle groups.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/ObjectToggle.h"
#include "phone_ui/TutorialManager.h"

using namespace engine;

using PhoneServiceTest = engine::testing::EngineTest;

// Progress is summed in one record per condition, kept in the order of first use: 1 + 1 - 1 = 1
// for the shelf and 3 for the restock. A negative amount takes progress away again.
TEST_F(PhoneServiceTest, TaskProgressAccumulatesPerConditionUntilTheTutorialEnds) {
    TutorialManager::AddTaskProgress(TutorialTaskCondition::PutCardOnShelf, 1.0f);
    TutorialManager::AddTaskProgress(TutorialTaskCondition::RestockItem, 3.0f);
    TutorialManager::AddTaskProgress(TutorialTaskCondition::PutCardOnShelf, 1.0f);
    TutorialManager::AddTaskProgress(TutorialTaskCondition::PutCardOnShelf, -1.0f);
    EXPECT_EQ(GameState::TutorialProgress,
              (std::vector<TutorialTaskProgress>{{TutorialTaskCondition::PutCardOnShelf, 1.0f},
                                                 {TutorialTaskCondition::RestockItem, 3.0f}}));
    // From here on neither an existing record may grow nor a new one be added, so one call is made
    // for each: RestockItem is already recorded, OpenShop is not.
    TutorialManager::Instance()->isTutorialEnded = true;
    TutorialManager::AddTaskProgress(TutorialTaskCondition::RestockItem, 3.0f);
    TutorialManager::AddTaskProgress(TutorialTaskCondition::OpenShop, 1.0f);
    EXPECT_EQ(GameState::TutorialProgress.size(), 2u);
    EXPECT_EQ(GameState::TutorialProgress[1].value, 3.0f);
}

TEST_F(PhoneServiceTest, SwitchingOneToggleOnHidesTheOthersOfItsGroup) {
    auto* group = GameObject::Create("group")->AddComponent<ObjectToggleGroup>();
    std::vector<ObjectToggle*> members;
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::Create("member")->AddComponent<ObjectToggle>();
        // The link is made in both directions: the toggle knows its group, and the group lists the
        // toggle.
        t->toggleGroup = group;
        group->objectToggles.push_back(t);
        members.push_back(t);
    }
    // Member 1 starts hidden, so SetOn has to show it as well as hide the other two.
    members[1]->SetActive(false);
    members[1]->SetOn();
    EXPECT_FALSE(members[0]->gameObject().activeSelf());
    EXPECT_TRUE(members[1]->gameObject().activeSelf());
    EXPECT_FALSE(members[2]->gameObject().activeSelf());
}
