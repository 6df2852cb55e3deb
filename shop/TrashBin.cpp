/*
 * Turns each throw into a routine that advances one step a frame. The dispose calls drop null
 * arguments and start the routine, except that a worker's box skips it. A routine notes its start,
 * end and scale once, then computes each step from those and its own timer, so concurrent throws
 * share nothing but the lid.
 */
#include "shop/TrashBin.h"

#include <algorithm>
#include <cmath>

#include "core/AudioLoader.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

namespace {

// Spherical interpolation of two vectors: the direction turns along the arc
// between them and the length goes linearly; t clamped to 0..1.
engine::Vector3 SlerpVector(const engine::Vector3& a, const engine::Vector3& b, float t) {
    // For example, a = (2,0,0), b = (0,0,4) and t = 0.5 give an angle of 45 degrees and a length
    // of 3, so about (2.12, 0, 2.12).
    t = engine::Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A zero vector has no direction to divide out. Shrinking to zero scale takes this branch, so
    // it runs in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(a, b, t);
    const engine::Vector3 da = a / la;
    const engine::Vector3 db = b / lb;
    const float cosine = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * t;
    // What is left of db without its share along da is perpendicular to da; once normalized, the
    // two span the plane of the turn.
    engine::Vector3 across = db - da * cosine;
    const float acrossLength = glm::length(across);
    engine::Vector3 direction;
    if (acrossLength < 1e-6f) {
        if (cosine > 0.0f) {
            direction = da;
        } else {
            // Opposite directions: turn about any axis perpendicular to a.
            engine::Vector3 axis = glm::cross(da, engine::Vector3(0.0f, 1.0f, 0.0f));
            // The first cross product vanishes when da is vertical; the x axis cannot be parallel
            // to it then.
            if (glm::length(axis) < 1e-6f) axis = glm::cross(da, engine::Vector3(1.0f, 0.0f, 0.0f));
            across = glm::normalize(axis);
            direction = da * std::cos(angle) + across * std::sin(angle);
        }
    } else {
        across /= acrossLength;
        direction = da * std::cos(angle) + across * std::sin(angle);
    }
    return direction * engine::Lerp(la, lb, t);
}

}  // namespace

void TrashBin::Awake() { ShopObjectManager::AddTrashBin(this); }

void TrashBin::OnDestroyed() {
    // Leaving the list and the base teardown are both skipped once the destruction has been
    // handled.
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemoveTrashBin(this);
    InteractableObject::OnDestroyed();
}

void TrashBin::ShowHints() {
    const PlayerState state = BoxPlayerLink::State();
    if (state == PlayerState::HoldingBoxState || state == PlayerState::HoldingCardState ||
        state == PlayerState::HoldingItemState) {
        for (GameAction action : hintActions) BoxPlayerLink::ShowHint(action, false, false);
    } else if (isMovable) {
        BoxPlayerLink::ShowHint(GameAction::StartMoveObject, false, false);
    }
}

engine::Vector3 TrashBin::LidPosition() const {
    const engine::Animation* lid = m_DumpsterCap.Get();
    // Without a lid, things fly to the bin's own position.
    return lid ? lid->transform().position() : transform().position();
}

void TrashBin::DisposeBox(CarriableBoxBase* packagingBox, bool isPlayer) {
    if (!packagingBox) return;
    if (isPlayer)
        StartRoutine(DumpsterCapDoneIE(engine::Ref<CarriableBoxBase>(packagingBox)));
    else
        packagingBox->OnDestroyed();
}

void TrashBin::DisposeItem(ShopItem* item) {
    if (item) StartRoutine(DumpsterCapDoneIE(engine::Ref<ShopItem>(item)));
}

engine::Routine TrashBin::DumpsterCapDoneIE(engine::Ref<CarriableBoxBase> box) {
    BoxPlayerLink::ReleaseBox();
    if (engine::Animation* lid = m_DumpsterCap.Get()) lid->Play("DumpsterCapDone");
    const engine::Vector3 start = box->transform().position();
    // Taken once, so a bin moved during the flight does not bend the path.
    const engine::Vector3 end = LidPosition();
    const engine::Vector3 startScale = box->transform().localScale();
    float timer = 0.0f;
    while (timer < kThrowSeconds) {
        timer += engine::Time::deltaTime();
        engine::Transform& t = box->transform();
        // The doubled factor reaches 1 at 0.3 s, when the scale factor is only 0.5: the box
        // finishes shrinking at the lid.
        t.set_position(engine::Lerp(start, end, 2.0f * timer / kThrowSeconds));
        t.set_localScale(engine::Lerp(startScale, engine::Vector3Zero(), timer / kThrowSeconds));
        co_await engine::NextFrame();
        // Other code may destroy the box during the wait. The reference is tested here because the
        // next step and the ending both use it unchecked.
        if (!box) co_return;
    }
    AudioLoader::PlaySfx("SFX_Dispose", 0.6f, 1.0f);
    box->transform().set_localScale(engine::Vector3One());
    box->OnDestroyed();
}

engine::Routine TrashBin::DumpsterCapDoneIE(engine::Ref<ShopItem> item) {
    if (engine::Animation* lid = m_DumpsterCap.Get()) lid->Play("DumpsterCapDone");
    // The hand no longer steers it.
    item->isFollowingTarget = false;
    item->isFlyingToTarget = false;
    item->flyTarget.Reset();
    const engine::Vector3 start = item->transform().position();
    const engine::Vector3 end = LidPosition();
    const engine::Vector3 startScale = item->transform().localScale();
    float timer = 0.0f;
    while (timer < kThrowSeconds) {
        timer += engine::Time::deltaTime();
        engine::Transform& t = item->transform();
        // Positions count as vectors from the world origin, so the arc bends around that point.
        // The factor may pass 1, as with 2 * 0.45 / 0.6 = 1.5; SlerpVector clamps it and the item
        // stays at the lid.
        t.set_position(SlerpVector(start, end, 2.0f * timer / kThrowSeconds));
        t.set_localScale(SlerpVector(startScale, engine::Vector3Zero(), timer / kThrowSeconds));
        co_await engine::NextFrame();
        if (!item) co_return;
    }
    AudioLoader::PlaySfx("SFX_Dispose", 0.6f, 1.0f);
    // The flight ends at zero scale, so the size is set back before the pool gets the item.
    item->transform().set_localScale(engine::Vector3One());
    item->ReturnToPool();
}
