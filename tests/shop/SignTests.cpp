// The shop's fixtures: the open/closed sign (its gate, its lock-out, the
// business day it starts and the day end that closes it), the light switch
// on the day clock, the warehouse flip sign and its saved flag, and the
// proximity door.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoxTestFloor.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "shop/FlipToggleSign.h"
#include "shop/LightSwitch.h"
#include "shop/ProximityDoor.h"
#include "shop/RoomExpansionManager.h"
#include "shop/ShopOpenSign.h"

namespace {

// Powers of two: the sign's waits end on exact frames.
constexpr float kFrame = 1.0f / 32.0f;

// One full turn in 1.2 s, so the sign is edge-on or reversed midway and has turned 180 degrees at
// 0.6 s, the moment the tests expect the face to change.
std::shared_ptr<engine::AnimationClip> FlipClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Flip");
    clip->AddLocalEulerAngles("", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.2f, {0.0f, 360.0f, 0.0f}}});
    return clip;
}

// Automatic play is off so that a click, not the object's creation, starts the flip the tests look
// for.
engine::Animation* FlipAnimation(engine::GameObject& g) {
    auto* anim = g.AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(FlipClip());
    return anim;
}

// Builds each fixture by hand from bare objects and wires its fields. GameState is static and
// shared by the objects under test, so each test sets the flags it depends on before clicking.
class SignTest : public BoxFloorTest {
protected:
    void SetUp() override {
        BoxFloorTest::SetUp();
        EnableSounds({"SFX_Popup_Low", "SFX_WhipSoft", "SFX_ButtonLightTap"});
    }

    // RefreshVisual comes last because it needs both face objects assigned. It makes the faces
    // match the current GameState, so a test must set ShopSignOpen before calling this if it wants
    // a particular start.
    ShopOpenSign* MakeSign() {
        engine::GameObject* g = engine::GameObject::Create("ShopOpenSign");
        engine::GameObject* open = engine::GameObject::Create("Open", &g->transform());
        engine::GameObject* closed = engine::GameObject::Create("Closed", &g->transform());
        auto* sign = g->AddComponent<ShopOpenSign>();
        sign->flipAnimation = FlipAnimation(*g);
        sign->openObject = open;
        sign->closedObject = closed;
        sign->RefreshVisual();
        return sign;
    }

    // Both faces are checked, here and in ShowsClosed. A sign showing both faces or neither fails
    // both tests, so ShowsClosed is stricter than the negation of ShowsOpen.
    static bool ShowsOpen(const ShopOpenSign& sign) {
        return sign.openObject->activeSelf() && !sign.closedObject->activeSelf();
    }
    static bool ShowsClosed(const ShopOpenSign& sign) {
        return !sign.openObject->activeSelf() && sign.closedObject->activeSelf();
    }

    // Adds up all entries for the OpenShop condition, so it does not matter whether progress is
    // kept in one entry or several. Without an entry the result is 0.
    static float OpenShopProgress() {
        float total = 0.0f;
        for (const TutorialTaskProgress& p : GameState::TutorialProgress)
            if (p.condition == TutorialTaskCondition::OpenShop) total += p.value;
        return total;
    }

    // The day clock on a tiny rig: daylight on, shop lights off.
    DayTimeManager* MakeClock() {
        engine::GameObject* rig = engine::GameObject::Create("DayCycle");
        // The rig stays inactive while it is wired, so the clock becomes active at the end with
        // its lights and materials already assigned.
        rig->SetActive(false);
        daylight = engine::GameObject::Create("Daylight", &rig->transform());
        shopLights = engine::GameObject::Create("ShopLights", &rig->transform());
        shopLights->SetActive(false);
        // The test keeps its own share of the material so it can read the emission keyword that
        // the clock sets on it.
        lamp = std::make_shared<engine::Material>();
        auto* clock = rig->AddComponent<DayTimeManager>();
        clock->daylightObject = daylight;
        clock->shopLightObject = shopLights;
        clock->lightMaterials = {lamp};
        rig->SetActive(true);
        return clock;
    }

    engine::GameObject* daylight = nullptr;
    engine::GameObject* shopLights = nullptr;
    std::shared_ptr<engine::Material> lamp;
};

}  // namespace

// The gate opens for a tutorial step above 4 or a shop level of at least 1. Step 4 at level 0 is
// refused, step 5 at level 0 passes, and step 0 at level 1 passes on the level alone.
TEST_F(SignTest, TheShopOpensOnlyPastTheTutorialsFourthStepOrAtShopLevelOne) {
    struct Case {
        int tutorialStep;
        int shopLevel;
        bool opens;
    };
    const std::vector<Case> cases = {
        {0, 0, false}, {4, 0, false}, {5, 0, true}, {0, 1, true}, {4, 3, true}, {12, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tutorialStep) + " / " + std::to_string(c.shopLevel));
        // These flags are static and survive from case to case. If the sign were still open from
        // the previous case, the click would close it instead of testing the gate.
        GameState::ShopSignOpen = false;
        GameState::ShopOpenedToday = false;
        GameState::TutorialStep = c.tutorialStep;
        GameState::ShopLevel = c.shopLevel;
        // Cleared so that the numbers searched for below can come only from this case's refusal.
        log().Clear();
        ShopOpenSign* sign = MakeSign();
        sign->OnMouseButtonUp();
        EXPECT_EQ(GameState::ShopSignOpen, c.opens);
        EXPECT_EQ(GameState::ShopOpenedToday, c.opens);
        EXPECT_EQ(sign->isSwitching, c.opens);
        EXPECT_EQ(TakeWarning(), c.opens ? WarningType::None : WarningType::CannotOpenShopYet);
        if (!c.opens) {
            // A refusal logs the step and the level separated by a space, for example "4 0".
            EXPECT_TRUE(log().Contains(std::to_string(c.tutorialStep) + " " + std::to_string(c.shopLevel)));
            // The gate answers before the lock-out does.
            sign->isSwitching = true;
            sign->OnMouseButtonUp();
            EXPECT_EQ(TakeWarning(), WarningType::CannotOpenShopYet);
        }
        // The old sign is destroyed and a frame is run so the next case starts with a single sign.
        engine::Destroy(&sign->gameObject());
        RunFrames(1, kFrame);
    }
}

TEST_F(SignTest, TheOpenStateFlipsAtTheClickTheFaceSixTenthsLaterAndClicksWaitOutTheFlip) {
    GameState::TutorialStep = 5;
    ShopOpenSign* sign = MakeSign();
    ASSERT_TRUE(ShowsClosed(*sign));
    sign->OnMouseButtonUp();
    EXPECT_TRUE(GameState::ShopSignOpen) << "customers see an open shop at once";
    EXPECT_TRUE(sign->flipAnimation->IsPlaying("Flip"));
    EXPECT_EQ(PlayedCount("SFX_Popup_Low"), 1);

    RunFor(0.5f, kFrame);
    // If this click were accepted it would close the shop again, so the state staying open proves
    // that it was dropped.
    sign->OnMouseButtonUp();
    EXPECT_TRUE(GameState::ShopSignOpen) << "the second click within the flip is ignored";
    EXPECT_TRUE(ShowsClosed(*sign));
    RunFor(0.0625f, kFrame);  // 0.5625 s
    EXPECT_TRUE(ShowsClosed(*sign));
    EXPECT_EQ(PlayedCount("SFX_WhipSoft"), 0);
    RunFor(0.0625f, kFrame);  // 0.625 s
    EXPECT_TRUE(ShowsOpen(*sign));
    EXPECT_EQ(PlayedCount("SFX_WhipSoft"), 1);
    // The face has already changed by now, yet the sign still refuses clicks: the lock-out
    // outlasts the face change.
    RunFor(0.625f, kFrame);  // 1.25 s
    EXPECT_TRUE(sign->isSwitching);
    RunFor(0.125f, kFrame);  // 1.375 s
    EXPECT_FALSE(sign->isSwitching);

    sign->OnMouseButtonUp();
    EXPECT_FALSE(GameState::ShopSignOpen);
    EXPECT_TRUE(GameState::ShopOpenedToday) << "closing leaves the day opened";
    // Longer than the whole lock-out, so the reopening click below is accepted rather than
    // ignored.
    RunFor(1.5f, kFrame);
    EXPECT_TRUE(ShowsClosed(*sign));
    sign->OnMouseButtonUp();
    EXPECT_TRUE(GameState::ShopSignOpen);
    // The reopening finds ShopOpenedToday still set from the first click, so the tutorial task
    // gains nothing more.
    EXPECT_FLOAT_EQ(OpenShopProgress(), 1.0f) << "opening twice on one day counts once";
}

// The clock runs one game minute per real second and only moves once the shop has been opened. The
// test takes it from 8:00 through the day end at 21:00 and into the next morning.
TEST_F(SignTest, OpeningStartsTheBusinessDayAndEveryNewDayStartsClosedWithTheClockStill) {
    GameState::TutorialStep = 5;
    ShopOpenSign* sign = MakeSign();
    MakeClock();
    // Raised after the sign and the clock both exist, so each can react to the load.
    EventBus::Raise<GameLoadedEvent>();  // a new game: the clock starts a fresh day
    RunFor(1.0f, kFrame);
    ASSERT_EQ(DayTimeManager::GetHour(), 8);

    RunFor(30.0f, 0.25f);
    EXPECT_EQ(DayTimeManager::GetHour(), 8) << "a closed shop's clock stands still";
    EXPECT_EQ(DayTimeManager::GetMinute(), 0);
    sign->OnMouseButtonUp();
    // Sixty seconds are one game hour; the extra half second keeps the check clear of the exact
    // turn of the hour.
    RunFor(60.5f, 0.25f);
    EXPECT_EQ(DayTimeManager::GetHour(), 9);

    // With the 60.5 s before, 780.5 s have passed since opening. That is 13 game hours and takes
    // 8:00 to 21:00, where the day ends.
    RunFor(12.0f * 60.0f, 0.25f);
    ASSERT_TRUE(DayTimeManager::IsDayEnded());
    EXPECT_EQ(DayTimeManager::GetHour(), 21);
    EXPECT_TRUE(ShowsOpen(*sign)) << "the day end itself leaves the sign alone";

    DayTimeManager::StartNextDay();
    // The new day is given a second to take effect before its flags are read.
    RunFor(1.0f, kFrame);
    EXPECT_FALSE(DayTimeManager::IsDayEnded());
    EXPECT_FALSE(GameState::ShopSignOpen);
    EXPECT_FALSE(GameState::ShopOpenedToday);
    EXPECT_TRUE(ShowsClosed(*sign));
    // The sign is closed again, so twenty seconds must not move the clock, just as before the
    // first opening.
    RunFor(20.0f, 0.25f);
    EXPECT_EQ(DayTimeManager::GetHour(), 8);
    EXPECT_EQ(DayTimeManager::GetMinute(), 0);

    // A load shows the saved state.
    GameState::ShopSignOpen = true;
    // Setting the flag directly does not tell the sign; the load event makes it read the flag
    // again.
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(1, kFrame);
    EXPECT_TRUE(ShowsOpen(*sign));
}

// The switch is given no reference to the clock and must find it by itself. No frame runs between
// the two clicks: unlike the signs, it has no lock-out and acts at once.
TEST_F(SignTest, TheLightSwitchTogglesTheShopLightsOnTheDayClock) {
    DayTimeManager* clock = MakeClock();
    auto* light = engine::GameObject::Create("LightSwitch")->AddComponent<LightSwitch>();

    light->OnMouseButtonUp();
    EXPECT_TRUE(shopLights->activeSelf());
    EXPECT_TRUE(lamp->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 1.0f) << "daylight and the lamps";
    EXPECT_EQ(PlayedCount("SFX_ButtonLightTap"), 1);

    light->OnMouseButtonUp();
    EXPECT_FALSE(shopLights->activeSelf());
    EXPECT_FALSE(lamp->IsKeywordEnabled("_EMISSION"));
    // With daylight on in both cases, switching the lamps off takes the brightness from 1.0 to
    // 0.95.
    EXPECT_NEAR(clock->GetBrightness(), 0.95f, 1e-6f) << "daylight alone";
    EXPECT_EQ(PlayedCount("SFX_ButtonLightTap"), 2);
}

// The click flips the saved flag at once, while the faces and the warehouse lights follow during
// the flip. Later the same flag is changed behind the sign's back, to check that loading and
// showing the warehouse again both read it afresh.
TEST_F(SignTest, TheFlipSignFlipsTheSavedWarehouseSwitchAndShowsItAgainAfterALoad) {
    auto* manager = engine::GameObject::Create("RoomExpansionManager")->AddComponent<RoomExpansionManager>();
    engine::GameObject* warehouseObject = engine::GameObject::Create("WarehouseObject");
    engine::GameObject* warehouseLights = engine::GameObject::Create("WarehouseLights");
    manager->warehouseObject = warehouseObject;
    manager->warehouseSwitchObject = warehouseLights;
    GameState::WarehouseUnlocked = true;
    GameState::WarehouseSwitchOn = false;

    // The switch hangs below the warehouse object, so it is hidden and shown with it. The lights
    // are a separate object and have to be controlled on their own.
    engine::GameObject* plate = engine::GameObject::Create("Switch", &warehouseObject->transform());
    engine::GameObject* on = engine::GameObject::Create("On", &plate->transform());
    engine::GameObject* off = engine::GameObject::Create("Off", &plate->transform());
    auto* sign = plate->AddComponent<FlipToggleSign>();
    sign->flipAnimation = FlipAnimation(*plate);
    sign->onObject = on;
    sign->offObject = off;
    sign->RefreshVisual();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_FALSE(warehouseLights->activeSelf());

    sign->OnMouseButtonUp();
    EXPECT_TRUE(GameState::WarehouseSwitchOn) << "the flag flips at the click";
    RunFor(0.5f, kFrame);
    sign->OnMouseButtonUp();
    EXPECT_TRUE(GameState::WarehouseSwitchOn) << "ignored during the flip";
    EXPECT_FALSE(on->activeSelf());
    // 0.625 s after the click, just past the face change at 0.6 s.
    RunFor(0.125f, kFrame);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(warehouseLights->activeSelf());
    // 1.625 s after the click, beyond the end of the lock-out.
    RunFor(1.0f, kFrame);
    EXPECT_FALSE(sign->isSwitching);

    // A load: the saved flag decides, and the lights need the warehouse too.
    struct Case {
        bool switchOn;
        bool unlocked;
        bool lights;
    };
    // The lights need both flags: on but locked leaves them dark, on and unlocked lights them. The
    // faces follow the switch flag alone.
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.switchOn) + std::to_string(c.unlocked));
        GameState::WarehouseSwitchOn = c.switchOn;
        GameState::WarehouseUnlocked = c.unlocked;
        EventBus::Raise<GameLoadedEvent>();
        RunFrames(1, kFrame);
        // activeSelf reads the object's own flag, so the face can be checked even in the locked
        // case, where its parent is hidden.
        EXPECT_EQ(on->activeSelf(), c.switchOn);
        EXPECT_EQ(off->activeSelf(), !c.switchOn);
        EXPECT_EQ(warehouseLights->activeSelf(), c.lights);
        EXPECT_EQ(warehouseObject->activeSelf(), c.unlocked);
    }

    // Shown again later (the warehouse opened by the load's scene pass): the saved flag shows.
    GameState::WarehouseUnlocked = false;
    RoomExpansionManager::RefreshWarehouseObjects();
    ASSERT_FALSE(warehouseObject->activeSelf());
    // The last case left the "on" face showing. The flag is turned off while the warehouse is
    // hidden and no load event is raised, so the "off" face below can only come from showing the
    // warehouse again.
    GameState::WarehouseSwitchOn = false;
    GameState::WarehouseUnlocked = true;
    RoomExpansionManager::RefreshWarehouseObjects();
    ASSERT_TRUE(warehouseObject->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
}

// The trigger callbacks are called directly, so no physics contact is needed. The key acts only
// between the player's enter and exit.
TEST_F(SignTest, TheDoorSwingsOpenAndClosedWithEOnlyWhileThePlayerIsInside) {
    engine::ScriptedInput& in = engine::ScriptedInput::Install();
    engine::GameObject* g = engine::GameObject::Create("Door");
    // Starting at 300 degrees makes the 90 degree swing cross 360, so the open angle is 390 rather
    // than 30.
    g->transform().set_eulerAngles({0.0f, 300.0f, 0.0f});
    auto* prompt = engine::GameObject::Create("Prompt")->AddComponent<engine::Text>();
    auto* door = g->AddComponent<ProximityDoor>();
    door->promptText = prompt;
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->set_tag("Player");
    auto* bodyCollider = body->AddComponent<engine::BoxCollider>();
    auto* crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    RunFrames(1, kFrame);
    // Read after the first frame, when the door has worked out its open angle from the pose it was
    // placed in.
    EXPECT_EQ(door->openEulerAngles.y, 390.0f);

    in.TapKey(engine::KeyCode::E);
    RunFrames(2, kFrame);
    EXPECT_FALSE(door->isOpen) << "nobody inside";
    // The crate carries no Player tag, so its entering must not arm the key.
    door->OnTriggerEnter(*crate);
    in.TapKey(engine::KeyCode::E);
    RunFrames(2, kFrame);
    EXPECT_FALSE(door->isOpen) << "only the player counts";

    door->OnTriggerEnter(*bodyCollider);
    RunFrames(1, kFrame);
    EXPECT_EQ(prompt->text(), "Open E");
    in.TapKey(engine::KeyCode::E);
    RunFrames(2, kFrame);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(prompt->text(), "Close E");
    RunFor(3.0f, kFrame);
    // Rotations are compared by the angle between them, because 390 and 30 degrees are the same
    // pose but differ as Euler numbers.
    EXPECT_LT(engine::Angle(g->transform().rotation(), engine::Euler(0.0f, 30.0f, 0.0f)), 0.5f)
        << "swung 90 degrees past 360";

    door->OnTriggerExit(*bodyCollider);
    // The prompt is blanked to a single space within the exit call, with no frame in between.
    EXPECT_EQ(prompt->text(), " ");
    in.TapKey(engine::KeyCode::E);
    RunFrames(2, kFrame);
    // Leaving neither closes the door nor lets the key do so; the open state waits for the player
    // to return.
    EXPECT_TRUE(door->isOpen);

    door->OnTriggerEnter(*bodyCollider);
    in.TapKey(engine::KeyCode::E);
    RunFrames(2, kFrame);
    EXPECT_FALSE(door->isOpen);
    RunFor(3.0f, kFrame);
    EXPECT_LT(engine::Angle(g->transform().rotation(), engine::Euler(0.0f, 300.0f, 0.0f)), 0.5f);
}
