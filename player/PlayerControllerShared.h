// Small helpers the player controller's files share: the crosshair colours,
// refreshing an input hint, whether a box holds items, and the rotation
// easing of the look and the card fan.
#pragma once

#include <cmath>

#include "engine/math/Math.h"
#include "player/Crosshair.h"
#include "player/GameAction.h"
#include "player/PlayerController.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"

namespace player_shared {

// Crosshair colour indexes: idle, and aiming at something usable.
inline constexpr int kIdleColor = 0;
inline constexpr int kActiveColor = 5;

inline void SetCrosshairColor(int index) {
    if (Crosshair* c = Crosshair::InstanceClone().Get()) c->SetColorIndex(index);
}

// Hides, then shows: the button is refreshed even when it was up already.
inline void RefreshHint(GameAction action, bool isHold = false) {
    PlayerController::HideHint(action);
    PlayerController::ShowHint(action, isHold, false);
}

inline bool BoxHoldsItems(const ItemPackagingBox& box) {
    const ShelfCompartment* c = box.itemCompartment.Get();
    return c && c->itemCount > 0;
}

// Normalised linear interpolation along the shorter way, t clamped to [0, 1].
inline engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    t = engine::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    const engine::Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t);
    const float len = std::sqrt(glm::dot(q, q));
    return len > 0.0f ? engine::Quaternion(q.w / len, q.x / len, q.y / len, q.z / len) : b;
}

}  // namespace player_shared
