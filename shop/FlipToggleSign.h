#pragma once
// FlipToggleSign: the switch of the warehouse's own object (its lights). Its
// primary use flips the saved GameState::WarehouseSwitchOn at once (nothing
// while a flip runs), plays the flip with the low popup sound and, 0.6 s
// later, "SFX_WhipSoft" (0.4, pitch 1.2) and RefreshVisual; 0.7 s after that
// it takes clicks again. It has no gate.
//
// RefreshVisual shows onObject while the flag is set, else offObject, then
// has the room-expansion manager show the warehouse objects again (the
// switch object needs the warehouse unlocked as well). A load shows the
// saved flag (GameLoadedEvent), and so does the sign whenever it is
// enabled (it sits on the warehouse object, which a load may show only
// after the load was announced).
#include "engine/core/Object.h"
#include "shop/FlippingSign.h"

namespace engine {
class GameObject;
}  // namespace engine

class GameLoadedEvent;

class FlipToggleSign : public FlippingSign {
    ENGINE_COMPONENT(FlipToggleSign)

    engine::Ref<engine::GameObject> onObject;
    engine::Ref<engine::GameObject> offObject;

    void RefreshVisual() override;

    void OnMouseButtonUp() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameLoaded(const GameLoadedEvent& evt);

private:
    void ShowFace();
};
