/*
 * Turns a click on the sign into a change of the shop's open state and shows the matching face.
 * The state lives in GameState, not in the sign, so RefreshVisual only reads it and can run after
 * a load, a new day or a flip. Listeners are added in OnEnable and removed in OnDisable, so an
 * inactive sign does not react to either event.
 */
#include "shop/ShopOpenSign.h"

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "phone_ui/TutorialManager.h"

void ShopOpenSign::RefreshVisual() {
    // Either face may be unset; the other is still switched.
    if (engine::GameObject* open = openObject.Get()) open->SetActive(GameState::ShopSignOpen);
    if (engine::GameObject* closed = closedObject.Get()) closed->SetActive(!GameState::ShopSignOpen);
}

void ShopOpenSign::OnEnable() {
    FlippingSign::OnEnable();
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &ShopOpenSign::OnGameLoaded));
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &ShopOpenSign::OnNewDayStarted));
}

void ShopOpenSign::OnDisable() {
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &ShopOpenSign::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &ShopOpenSign::OnNewDayStarted));
}

void ShopOpenSign::OnGameLoaded(const GameLoadedEvent&) { RefreshVisual(); }

void ShopOpenSign::OnNewDayStarted(const NewDayStartedEvent&) {
    // Both flags are cleared before the refresh, which reads ShopSignOpen.
    GameState::ShopSignOpen = false;
    GameState::ShopOpenedToday = false;
    RefreshVisual();
}

void ShopOpenSign::OnMouseButtonUp() {
    // Both conditions must hold to refuse: at tutorial step 2 a shop of level 1 may already open.
    if (GameState::TutorialStep <= kLastTutorialStepBeforeOpening && GameState::ShopLevel <= kLowestShopLevel) {
        engine::Log::Infof("{} {}", GameState::TutorialStep, GameState::ShopLevel);
        WarningPopup::ShowWarning(WarningType::CannotOpenShopYet);
        return;
    }
    if (isSwitching) return;
    GameState::ShopSignOpen = !GameState::ShopSignOpen;
    // Closing and reopening on the same day skips this block, so the task advances once a day at
    // most.
    if (GameState::ShopSignOpen && !GameState::ShopOpenedToday) {
        GameState::ShopOpenedToday = true;
        TutorialManager::AddTaskProgress(TutorialTaskCondition::OpenShop, 1.0f);
    }
    StartFlip();
}
