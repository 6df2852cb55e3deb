#include "shop/FlipToggleSign.h"

#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "shop/RoomExpansionManager.h"

void FlipToggleSign::ShowFace() {
    if (engine::GameObject* on = onObject.Get()) on->SetActive(GameState::WarehouseSwitchOn);
    if (engine::GameObject* off = offObject.Get()) off->SetActive(!GameState::WarehouseSwitchOn);
}

void FlipToggleSign::RefreshVisual() {
    ShowFace();
    RoomExpansionManager::RefreshWarehouseObjects();
}

void FlipToggleSign::OnEnable() {
    // A flip routine does not outlive a deactivation; its lock-out must not either.
    isSwitching = false;
    // The sign may come into view (the warehouse unlocked by the load's own
    // scene pass) after the load was announced: it shows the flag as it is.
    ShowFace();
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &FlipToggleSign::OnGameLoaded));
}

void FlipToggleSign::OnDisable() {
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &FlipToggleSign::OnGameLoaded));
}

void FlipToggleSign::OnGameLoaded(const GameLoadedEvent&) { RefreshVisual(); }

void FlipToggleSign::OnMouseButtonUp() {
    if (isSwitching) return;
    GameState::WarehouseSwitchOn = !GameState::WarehouseSwitchOn;
    isSwitching = true;
    if (engine::Animation* flip = flipAnimation.Get()) flip->Play();
    AudioLoader::PlayPopupLow(1.0f, 1.0f);
    StartRoutine(FlipRoutine());
}

engine::Routine FlipToggleSign::FlipRoutine() {
    co_await engine::Wait(kFaceChangeDelay);
    AudioLoader::PlaySfx("SFX_WhipSoft", 0.4f, 1.2f);
    RefreshVisual();
    co_await engine::Wait(kLockOutRest);
    isSwitching = false;
}
