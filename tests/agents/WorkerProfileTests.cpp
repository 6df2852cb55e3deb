// Worker profiles: ratings, icons, the designer file's rules, the speed-up,
// the start-of-day rush and the salary sum.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "agents/WorkerProfile.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/GameDataCatalog.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// A profile where only the two times matter; the fields not set here keep their defaults.
WorkerProfile Timed(float restock, float checkout) {
    WorkerProfile p;
    p.workerName = "W";
    p.restockTime = restock;
    p.checkoutTime = checkout;
    return p;
}

// Offers two ways in: MakeManager builds a small manager from given profiles, and ValidFile writes
// a designer file as text that a test can damage.
class WorkerProfiles : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
    }

    // A manager with `profiles.size()` workers under its root, started.
    WorkerManager* MakeManager(std::vector<WorkerProfile> profiles) {
        GameObject* go = GameObject::Create("WorkerManager");
        // The manager stays inactive until its root, rest points, profiles and names are assigned,
        // so it does not start half filled.
        go->SetActive(false);
        auto* manager = go->AddComponent<WorkerManager>();
        GameObject* root = GameObject::Create("Workers");
        manager->workersRoot = &root->transform();
        for (size_t i = 0; i < profiles.size(); ++i) {
            GameObject* w = GameObject::Create("Worker" + std::to_string(i), &root->transform());
            w->AddComponent<Employee>()->workerIndex = static_cast<int>(i);
            // One rest point per profile, the same match the file rules demand.
            manager->restPoints.emplace_back(&GameObject::Create("Rest", &root->transform())->transform());
        }
        // The rest points are children too: keep only the workers under the root.
        for (auto& rp : manager->restPoints) rp->SetParent(nullptr);
        // Moved only after the loop, which still needs the size of the list.
        manager->profiles = std::move(profiles);
        manager->taskNameTerms = {"Task_Rest", "Task_ManCounter", "Task_RestockShelf"};
        go->SetActive(true);
        // The worker list is not filled here, yet tests index it right afterwards: the manager
        // collects the workers under the root during start-up. That is why the rest points had to
        // leave the root.
        RunFrames(1);
        return manager;
    }

    // Gives a document the loader accepts for up to 100 workers.
    std::string ValidFile(int workers) {
        Json profiles = Json::array(), rests = Json::array();
        for (int i = 0; i < workers; ++i) {
            // The values stay inside the rules for any count: levels run from 1 to 20 and start
            // over, and the rush range is 0.2 + 1 = 1.2 to -3 + 5 = 2, so it is not empty.
            profiles.push_back({{"workerName", fmt::format("Worker {}", i)},
                                {"portrait", ""},
                                {"restockTime", 2.0},
                                {"checkoutTime", 1.5},
                                {"speedBonus", 0.1},
                                {"salaryPerDay", 50},
                                {"hireFee", 200},
                                {"rushMin", 0.2},
                                {"rushMax", -3.0},
                                {"requiredLevel", 1 + i % 20},
                                {"descriptionTerm", "WorkerDesc"},
                                {"leavesEarly", false}});
            // Four numbers for each rest point, and as many points as profiles.
            rests.push_back({1.0 * i, 0.0, 10.0, 180.0});
        }
        return Json{{"profiles", profiles}, {"restPoints", rests}, {"taskNameTerms", {"A", "B", "C"}}}.dump();
    }
};

}  // namespace

// Bands of the texts and the icon counts, edges included.
TEST_F(WorkerProfiles, RatingsAndIconsByTime) {
    // Each edge belongs to the slower band: 0.999 s is "Very Fast" with three icons, while 1.0 s
    // is "Fast" with two. The same holds at 1.75 s, 2.5 s and 3.0 s. "Slow" and "Very Slow" both
    // earn no icon, so the icon count alone cannot tell them apart.
    struct Case {
        float seconds;
        const char* rating;
        int icons;
    } cases[] = {{0.5f, "Very Fast", 3}, {0.999f, "Very Fast", 3}, {1.0f, "Fast", 2}, {1.749f, "Fast", 2},
                 {1.75f, "Normal", 1},   {2.49f, "Normal", 1},     {2.5f, "Slow", 0}, {2.99f, "Slow", 0},
                 {3.0f, "Very Slow", 0}, {9.0f, "Very Slow", 0}};
    for (const Case& c : cases) {
        const WorkerProfile p = Timed(c.seconds, c.seconds);
        EXPECT_EQ(p.GetRestockSpeedText(), c.rating) << c.seconds;
        EXPECT_EQ(p.GetCheckoutSpeedText(), c.rating) << c.seconds;
        EXPECT_EQ(p.Star(), c.icons) << c.seconds;
        EXPECT_EQ(p.Plus(), c.icons) << c.seconds;
    }
    // Star follows the restock time, Plus the checkout time.
    const WorkerProfile mixed = Timed(0.8f, 2.0f);
    // The two times lie in different bands, so mixing up the methods would give 1 and 3 instead.
    EXPECT_EQ(mixed.Star(), 3);
    EXPECT_EQ(mixed.Plus(), 1);
}

// A 2.6 s restock profile after the speed-up: it acts every 2 s and its text
// rates 2 s, while its stars rate the 2.6 s it was made with.
TEST_F(WorkerProfiles, SpeedUpRatesTextsByCurrentTimeAndIconsByOwnTime) {
    // Divided by 1.3, the times become 2.0 s and about 0.69 s. The first crosses from "Slow" into
    // "Normal", which is what sets the text and the star apart below.
    WorkerManager* manager = MakeManager({Timed(2.6f, 0.9f)});
    // Set to true so that the speed-up has something to clear.
    manager->profiles[0].leavesEarly = true;
    GameState::SetWorkerHired(0, true);
    // The worker has to be active before the speed-up, since the test also checks that a working
    // employee receives the new times.
    manager->ActivateWorker(0, true);
    Employee* worker = manager->workers[0].Get();
    ASSERT_TRUE(worker->IsActive());

    manager->ApplyWorkerSpeedBoost();
    const WorkerProfile p = WorkerManager::GetWorkerProfile(0);
    EXPECT_FLOAT_EQ(p.restockTime, 2.0f);
    EXPECT_EQ(p.GetRestockSpeedText(), "Normal");
    // The current 2.0 s would earn one star, so 0 shows that the original time is rated.
    EXPECT_EQ(p.Star(), 0) << "2.6 s earns no star";
    EXPECT_EQ(p.GetCheckoutSpeedText(), "Very Fast") << "0.9 / 1.3";
    // Three either way, as 0.9 s and 0.69 s are both below 1 s.
    EXPECT_EQ(p.Plus(), 3);
    EXPECT_FALSE(p.leavesEarly);
    EXPECT_FLOAT_EQ(WorkerManager::GetSpeedFactor(), 1.3f);
    EXPECT_FLOAT_EQ(worker->restockActionTime, 2.0f) << "an active worker takes the new profile";
    EXPECT_FALSE(worker->leavesEarly);

    // A second division would bring the restock time to about 1.54 s.
    manager->ApplyWorkerSpeedBoost();
    EXPECT_FLOAT_EQ(WorkerManager::GetWorkerProfile(0).restockTime, 2.0f) << "never divided twice";
}

// The shop scene entered twice: each time its manager's profiles are the
// designer's divided once by 1.3, and the designer data stays as loaded.
TEST_F(WorkerProfiles, SpeedUpOverTwoSceneLoadsLeavesTheDesignerDataAlone) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    // A copy taken before any scene is loaded; both passes are measured against it.
    const std::vector<WorkerProfile> loaded = GameDataCatalog::GetWorkerData().profiles;
    ASSERT_FALSE(loaded.empty());
    scenes::RegisterAll();
    // The second pass matters most: if the speed-up had written into the designer data, the times
    // would now be divided by 1.69 instead of 1.3.
    for (int scene = 0; scene < 2; ++scene) {
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(2);
        // Fetched anew in each pass, because a pointer from the scene before would no longer be
        // good.
        WorkerManager* manager = WorkerManager::Existing();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->profiles.size(), loaded.size());
        for (size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_FLOAT_EQ(manager->profiles[i].restockTime, loaded[i].restockTime / 1.3f) << scene << " " << i;
            EXPECT_FLOAT_EQ(manager->profiles[i].checkoutTime, loaded[i].checkoutTime / 1.3f) << scene << " " << i;
            EXPECT_FALSE(manager->profiles[i].leavesEarly);
        }
        EXPECT_FLOAT_EQ(WorkerManager::GetSpeedFactor(), 1.3f);
        // Compares the whole list, so a change to any field that the profile comparison covers
        // shows up, not only to the times.
        EXPECT_EQ(GameDataCatalog::GetWorkerData().profiles, loaded) << "scene " << scene;
    }
}

// The rush draws from [rushMin + 1, rushMax + 5] and ends after 1.65 s.
TEST_F(WorkerProfiles, StartOfDayRushStaysInRangeAndEnds) {
    WorkerProfile fixed = Timed(2.0f, 2.0f);
    fixed.rushMin = 1.0f;  // 2 .. 2: exactly 2
    fixed.rushMax = -3.0f;
    // The speed after the rush: 0.25 + 1 = 1.25. The two copies below inherit it.
    fixed.speedBonus = 0.25f;
    WorkerProfile wide = fixed;
    wide.rushMin = 0.2f;  // 1.2 .. 2.5
    wide.rushMax = -2.5f;
    // Same numbers as the first worker but never hired, so only the hired flag can keep it
    // inactive.
    WorkerProfile idle = fixed;
    WorkerManager* manager = MakeManager({fixed, wide, idle});
    GameState::SetWorkerHired(0, true);
    GameState::SetWorkerHired(1, true);
    // Seeded after the manager is built, so the draws below do not depend on what the set-up used.
    Random::Seed(7);

    // Five days give the wide range several draws and show that the rush starts again from the
    // normal speed each morning.
    for (int day = 0; day < 5; ++day) {
        // The handler is called directly, so no event has to be sent.
        manager->OnNewDayStarted(NewDayStartedEvent());
        EXPECT_FLOAT_EQ(manager->workers[0]->speedMultiplier, 2.0f);
        const float r = manager->workers[1]->speedMultiplier;
        EXPECT_GE(r, 1.2f);
        EXPECT_LE(r, 2.5f);
        EXPECT_FALSE(manager->workers[2]->IsActive()) << "not hired";
        EXPECT_EQ(WorkerManager::GetActiveWorkerCount(), 2);
        // Just past the 1.65 s of the rush, so both workers must be back to normal.
        RunFor(1.7f);
        EXPECT_FLOAT_EQ(manager->workers[0]->speedMultiplier, 1.25f) << "back to speedBonus + 1";
        EXPECT_FLOAT_EQ(manager->workers[1]->speedMultiplier, 1.25f);
    }
}

TEST_F(WorkerProfiles, SalarySumCountsHiredWorkersOnly) {
    // Each worker gets a different salary, so a wrong choice of workers changes the sum.
    std::vector<WorkerProfile> profiles(4, Timed(2.0f, 2.0f));
    const float salaries[] = {40.0f, 55.5f, 80.0f, 120.25f};
    for (int i = 0; i < 4; ++i) profiles[i].salaryPerDay = salaries[i];
    WorkerManager* manager = MakeManager(profiles);
    EXPECT_FLOAT_EQ(WorkerManager::GetTotalSalary(), 0.0f);
    GameState::SetWorkerHired(1, true);
    GameState::SetWorkerHired(3, true);
    // 55.5 + 120.25 = 175.75, the salaries of workers 1 and 3.
    EXPECT_FLOAT_EQ(WorkerManager::GetTotalSalary(), 175.75f);
    // The call also leaves the sum in the manager's field.
    EXPECT_FLOAT_EQ(manager->totalSalary, 175.75f);
    // The sum is worked out anew from the hired flags on each call, so the fired worker drops out
    // at once.
    GameState::SetWorkerHired(1, false);  // fired
    EXPECT_FLOAT_EQ(WorkerManager::GetTotalSalary(), 120.25f);
}

TEST_F(WorkerProfiles, TaskNamesAndSalaryText) {
    MakeManager({Timed(2.0f, 2.0f)});
    EXPECT_EQ(WorkerManager::GetTaskName(WorkerTask::ManCounter), "Task_ManCounter");
    // Only three tasks have a term in the list; going home and being fired show a dash instead.
    EXPECT_EQ(WorkerManager::GetTaskName(WorkerTask::GoBackHome), "-");
    EXPECT_EQ(WorkerManager::GetTaskName(WorkerTask::Fired), "-");
    WorkerProfile p = Timed(2.0f, 2.0f);
    p.salaryPerDay = 75.0f;
    EXPECT_NE(p.GetSalaryText().find("75.00/"), std::string::npos) << p.GetSalaryText();
}

// The shipped file loads and covers what the hire app shows.
TEST_F(WorkerProfiles, ShippedFileSpansEveryBandAndLevel) {
    std::optional<WorkerDataAsset> data = WorkerDataAsset::LoadFile(GameDataCatalog::DefaultFolder() + "/workers.json");
    ASSERT_TRUE(data) << log().Dump();
    std::set<std::string> restock, checkout;
    // Both start outside the expected levels, so the first profile replaces them. With no
    // profiles, the check for level 1 would fail.
    int minLevel = 1000, maxLevel = 0;
    for (const WorkerProfile& p : data->profiles) {
        restock.insert(WorkerProfile::RatingTerm(p.restockTime));
        checkout.insert(WorkerProfile::RatingTerm(p.checkoutTime));
        minLevel = std::min(minLevel, p.requiredLevel);
        maxLevel = std::max(maxLevel, p.requiredLevel);
    }
    // There are five rating terms, so five different ones mean that each band occurs. Restocking
    // and checkout are counted apart.
    EXPECT_EQ(restock.size(), 5u);
    EXPECT_EQ(checkout.size(), 5u);
    EXPECT_EQ(minLevel, 1);
    // Keeps at least one worker back for players of level 15 or more.
    EXPECT_GE(maxLevel, 15);
    EXPECT_EQ(data->restPoints.size(), data->profiles.size());
}

// Bad files are refused with one error line naming the file and the entry.
TEST_F(WorkerProfiles, BadFilesAreRefusedNamingTheEntry) {
    // Each case makes one change to a valid document and names the path the error has to give. The
    // rest points are tried one short and one over, because the count must match the profiles
    // exactly.
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        const char* entry;
    } cases[] = {
        {"zero time", [](Json& d) { d["profiles"][1]["restockTime"] = 0; }, "profiles[1].restockTime"},
        {"negative time", [](Json& d) { d["profiles"][2]["checkoutTime"] = -1.5; }, "profiles[2].checkoutTime"},
        {"rest points short", [](Json& d) { d["restPoints"].erase(0); }, "restPoints"},
        {"rest points long",
         [](Json& d) {
             d["restPoints"].push_back({0, 0, 0, 0});
         },
         "restPoints"},
        {"two task terms", [](Json& d) { d["taskNameTerms"].erase(2); }, "taskNameTerms"},
        {"missing field", [](Json& d) { d["profiles"][0].erase("hireFee"); }, "profiles[0].hireFee"},
        {"unknown field", [](Json& d) { d["profiles"][0]["mood"] = 1; }, "profiles[0].mood"},
        {"level 0", [](Json& d) { d["profiles"][3]["requiredLevel"] = 0; }, "profiles[3].requiredLevel"},
        {"bad rest point",
         [](Json& d) {
             // Two numbers where four are needed.
             d["restPoints"][1] = {1, 2};
         },
         "restPoints[1]"},
        {"empty rush range", [](Json& d) { d["profiles"][0]["rushMax"] = -5.0; }, "profiles[0].rushMax"},
    };
    // The empty rush range sets rushMax to -5: the upper end becomes -5 + 5 = 0, below the lower
    // end of 0.2 + 1 = 1.2.
    for (const Case& c : cases) {
        // Parsed anew for each case, so the damage does not add up. Four workers are needed
        // because one case changes profiles[3].
        Json doc = Json::parse(ValidFile(4));
        c.damage(doc);
        // Without this, errors of the case before would be counted too.
        log().Clear();
        EXPECT_FALSE(WorkerDataAsset::LoadFromString(doc.dump(), "workers.json")) << c.name;
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << c.name << "\n" << log().Dump();
        EXPECT_EQ(log().Count(std::string("workers.json: cannot load: entry '") + c.entry + "'"), 1) << c.name << "\n"
                                                                                                     << log().Dump();
    }
    // 100 workers is the most a file may list: 100 loads, 101 is refused with the count in the
    // message.
    EXPECT_TRUE(WorkerDataAsset::LoadFromString(ValidFile(100), "workers.json")) << log().Dump();
    log().Clear();
    EXPECT_FALSE(WorkerDataAsset::LoadFromString(ValidFile(101), "workers.json"));
    EXPECT_TRUE(log().Contains("entry 'profiles' lists 101 workers")) << log().Dump();
}
