#pragma once
// The player as the shop scene builds it (BuildPlayer), standing on the shop
// floor of the box tests, driven by scripted input. The camera is aimed by
// setting the look camera's angles; the tutorial has begun, so the
// controller reads its actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../shop/BoxTestFloor.h"
#include "core/DayCycleSaveData.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "tests/player/PlayerAim.h"
#include "player/PlayerTemplate.h"
#include "player/TouchActionButtons.h"
#include "shop/ItemShelf.h"

class PlayerRigTest : public BoxFloorTest {
protected:
    // Frames of 1/32 s sum exactly in binary, so hold timings are exact.
    static constexpr float kDt = 1.0f / 32.0f;

    void SetUp() override {
        BoxFloorTest::SetUp();
        GameState::TutorialStep = 1;
        in = &engine::ScriptedInput::Install();
        // The pointer rests in the middle of the view, as with a locked cursor.
        in->MoveMouseTo({engine::Screen::width() * 0.5f + 1.0f, engine::Screen::height() * 0.5f});
        player = BuildPlayer(engine::Vector3(0.0f), 0.0f);
        Frames(40);  // the body settles on the floor and the camera root on the body
    }

    void Frames(int n) { RunFrames(n, kDt); }

    engine::Vector3 Eye() const { return player->playerCamera->transform().position(); }

    // Turns the view onto a world point (positive pitch looks down).
    void AimAt(const engine::Vector3& point) { player_test::AimViewAt(*player, point); }
    // Aims at the point and runs a frame so the controller's ray sees it.
    void LookAt(const engine::Vector3& point) {
        AimAt(point);
        Frames(1);
    }

    // Mouse buttons: 0 left (InteractLeft), 1 right (InteractRight).
    void Press(int button) {
        in->PressMouseButton(button);
        Frames(1);
    }
    void Release(int button) {
        in->ReleaseMouseButton(button);
        Frames(1);
    }
    void Click(int button) {
        Press(button);
        Release(button);
    }
    void TapKey(engine::KeyCode key) {
        in->PressKey(key);
        Frames(1);
        in->ReleaseKey(key);
        Frames(1);
    }

    // Whether the on-screen button of that name is shown.
    static bool Shown(const std::string& name) {
        const engine::TouchButton* b = engine::TouchControls::FindButton(name);
        return b && b->visible();
    }

    // The middle of the object's first collider (a compartment's trigger box).
    static engine::Vector3 CentreOf(const engine::Component& c) {
        const engine::Collider* col = c.gameObject().GetComponent<engine::Collider>();
        return col ? col->bounds().center : c.transform().position();
    }
    // Just behind the middle of a compartment's front face (its forward side),
    // so a ray toward it enters no other compartment first.
    static engine::Vector3 FrontOf(const ShelfCompartment& c) {
        const engine::Collider* col = c.gameObject().GetComponent<engine::Collider>();
        if (!col) return c.transform().position();
        const engine::Bounds b = col->bounds();
        const engine::Vector3 f = c.transform().forward();
        const float reach = std::abs(f.x) * b.extents.x + std::abs(f.z) * b.extents.z;
        return b.center + f * (reach * 0.8f);
    }

    ItemShelf* ShelfAhead(float distance = 1.6f) {
        auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, distance}, 180.0f);
        return shelf;
    }

    int HandCount() const { return player->GetHeldItemCount(); }

    // A delivered box of `amount` items of that type, put on the floor to the
    // left, picked up by a click and flown onto the hold point.
    ItemPackagingBox* PickUpNewBox(ItemType type, int amount) {
        ItemPackagingBox* box = NewBox(type, amount);
        box->transform().set_position(Eye() + engine::Vector3(-1.0f, -1.4f, 0.3f));
        Frames(20);
        LookAt(box->transform().position() + engine::Vector3(0.0f, 0.1f, 0.0f));
        EXPECT_EQ(player->aimedObject.Get(), box);
        Click(0);
        Frames(12);
        EXPECT_TRUE(player->isHoldingBox);
        return box;
    }

    // Whether the action is among the users of that on-screen button.
    bool UsesButton(const char* button, GameAction action) const {
        const auto& users = player->actionButtons->buttonUsers;
        auto it = users.find(button);
        return it != users.end() && std::find(it->second.begin(), it->second.end(), action) != it->second.end();
    }

    // The day clock comes back from a saved state after 21:00 and the
    // loading screen has gone.
    void RestoreEndedDay() {
        engine::GameObject::Create("EventBus")->AddComponent<EventBus>();
        DayCycleSaveData ended;
        ended.isDayEnded = true;
        ended.clockHour = 21;
        GameState::DayCycleState = ended;
        DayTimeManager::Instance();
        EventBus::Raise<GameLoadedEvent>();
        Frames(2);
        player->OnLoadingFinished(LoadingFinishedEvent());
    }

    engine::ScriptedInput* in = nullptr;
    PlayerController* player = nullptr;
};
