// The player's start point after a load. Furniture may have been set down
// where the player appears; a body started there would be pressed into a
// shelf. The body is then put at the nearest free floor point: rings of
// growing radius around the start, the first spot where the body's box
// touches nothing the body collides with, with floor under it within a
// metre.
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

namespace {

constexpr float kRingStep = 0.25f;  // metres between rings
constexpr float kFarthest = 8.0f;   // no free point farther than this: the body stays
constexpr int kPointsPerRing = 16;
constexpr float kFloorClearance = 0.05f;  // the box starts this far above the feet
constexpr float kFloorReach = 0.3f;       // floor no higher than this above the body's lowest point

struct BodyBox {
    engine::Vector3 offset;       // box centre from the body's origin
    engine::Vector3 halfExtents;  // lifted off the floor by kFloorClearance
    float feetBelowOrigin = 0.0f;
};

bool IsOwnCollider(const engine::Collider* c, const engine::Transform& body) {
    for (const engine::Transform* t = &c->transform(); t; t = t->parent())
        if (t == &body) return true;
    return false;
}

// Only what the body collides with blocks it: placement footprints and the
// like are on layers the body passes through.
bool Blocked(const BodyBox& box, const engine::Vector3& origin, const engine::Transform& body) {
    const int mask = engine::Physics::GetLayerCollisionMask(body.gameObject().layer());
    for (engine::Collider* c :
         engine::Physics::OverlapBox(origin + box.offset, box.halfExtents, engine::QuaternionIdentity(), mask,
                                     engine::QueryTriggerInteraction::Ignore))
        if (!IsOwnCollider(c, body)) return true;
    return false;
}

bool FloorUnder(const BodyBox& box, const engine::Vector3& origin, const engine::Transform& body) {
    const float feet = origin.y - box.feetBelowOrigin;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, engine::Vector3(0.0f, -1.0f, 0.0f), box.feetBelowOrigin + 1.0f,
                                     engine::Physics::AllLayers, engine::QueryTriggerInteraction::Ignore))
        if (hit.collider && !IsOwnCollider(hit.collider, body) && hit.point.y <= feet + kFloorReach) return true;
    return false;
}

std::optional<engine::Vector3> NearestFreePoint(const BodyBox& box, const engine::Vector3& start,
                                                const engine::Transform& body) {
    for (float r = kRingStep; r <= kFarthest + 1e-4f; r += kRingStep)
        for (int i = 0; i < kPointsPerRing; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kPointsPerRing;
            const engine::Vector3 p = start + engine::Vector3(std::cos(a) * r, 0.0f, std::sin(a) * r);
            if (FloorUnder(box, p, body) && !Blocked(box, p, body)) return p;
        }
    return std::nullopt;
}

}  // namespace

void PlayerController::KeepStartPointUsable() {
    engine::Collider* collider = bodyCollider.Get();
    if (!collider) return;  // a player without a body (tests of the hand) has nowhere to stand
    engine::Transform& body = collider->transform();
    const engine::Bounds bounds = collider->bounds();
    const engine::Vector3 origin = body.position();
    BodyBox box;
    box.feetBelowOrigin = origin.y - (bounds.center.y - bounds.extents.y);
    box.halfExtents = engine::Vector3(bounds.extents.x, bounds.extents.y - kFloorClearance * 0.5f, bounds.extents.z);
    box.offset = bounds.center - origin + engine::Vector3(0.0f, kFloorClearance * 0.5f, 0.0f);
    if (!Blocked(box, origin, body)) return;
    const std::optional<engine::Vector3> free = NearestFreePoint(box, origin, body);
    if (!free) {
        engine::Log::Warningf("The player's start point ({}, {}) is covered and no free floor lies within {} m",
                              origin.x, origin.z, kFarthest);
        return;
    }
    engine::Log::Infof("The player's start point ({}, {}) is covered; the body starts at ({}, {})", origin.x, origin.z,
                       free->x, free->z);
    if (WalkerController* w = walker.Get(); w && &w->transform() == &body)
        w->PlaceBody(*free);
    else
        body.set_position(*free);
}
