#include "shop/FlipToggleSign.h"

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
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
    FlippingSign::OnEnable();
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
    StartFlip();
}
