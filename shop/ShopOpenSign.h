#pragma once
// ShopOpenSign: the open/closed sign of the shop. Customers come in only
// while GameState::ShopSignOpen is set; the first opening of a day also sets
// GameState::ShopOpenedToday, which starts the day clock, and counts once
// for the tutorial's OpenShop task.
//
// Primary use:
//   1. Refused with CannotOpenShopYet (and the log line "<tutorial step>
//      <shop level>") while the tutorial is at step 4 or below in a shop of
//      level 0; this is tested before the lock-out.
//   2. Nothing while a flip runs (1.3 s after the last accepted click).
//   3. The open state flips at once; the first opening of the day sets
//      ShopOpenedToday and adds 1 to OpenShop.
//   4. The flip plays with the low popup sound; 0.6 s later "SFX_WhipSoft"
//      (0.4, pitch 1.2) and the face shown changes; 0.7 s after that the
//      sign takes clicks again.
// Every new day starts closed (NewDayStartedEvent clears both flags); a
// load shows the saved state (GameLoadedEvent). A flip cut short by the
// sign's object going inactive leaves the sign usable when it comes back.
#include "engine/core/Object.h"
#include "shop/FlippingSign.h"

namespace engine {
class GameObject;
}  // namespace engine

class GameLoadedEvent;
class NewDayStartedEvent;

class ShopOpenSign : public FlippingSign {
    ENGINE_COMPONENT(ShopOpenSign)

    // The gate: both at or below these, the shop cannot open yet.
    static constexpr int kLastTutorialStepBeforeOpening = 4;
    static constexpr int kLowestShopLevel = 0;

    engine::Ref<engine::GameObject> openObject;
    engine::Ref<engine::GameObject> closedObject;

    // openObject when GameState::ShopSignOpen is set, else closedObject.
    void RefreshVisual() override;

    void OnMouseButtonUp() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnNewDayStarted(const NewDayStartedEvent& evt);
};
