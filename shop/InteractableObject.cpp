/*
 * Runs the life of an interactable object outside move mode: set-up, aim feedback, the flight to a
 * target, and teardown. Init prepares the outline and registers the object, and OnDestroyed undoes
 * that registration. Update gives each frame to one job, with a running lerp ahead of a move, so a
 * move waits until the flight ends. LerpToTarget records the start pose and LerpStep blends from
 * it towards the target's current pose. Aiming and lerping each keep a flag that makes repeated
 * calls harmless or tells Update what to do.
 */
#include "shop/InteractableObject.h"

#include "player/PlayerController.h"

#include "core/AudioLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

namespace {

// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
engine::Quaternion NormalizedLerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    t = engine::Clamp01(t);
    // A quaternion and its negative are the same rotation, so flipping b when the dot product is
    // negative only picks the shorter way round.
    engine::Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
    engine::Quaternion mixed = a * (1.0f - t) + to * t;
    const float length = glm::length(mixed);
    // After the flip, unit inputs never mix to less than about 0.71 long (dot 0, t 0.5), so the
    // fallback only serves degenerate input such as zero quaternions.
    return length > 1e-6f ? mixed / length : to;
}

}  // namespace

void InteractableObject::Start() { Init(); }

void InteractableObject::Init() {
    // A second run during a move would store the "Ignore Raycast" layer as savedLayer, and the
    // object would register twice.
    if (isInitialised) return;
    isInitialised = true;
    if (engine::MeshRenderer* renderer = outlineRenderer.Get()) {
        outlineMaterial = renderer->material();
    } else if (engine::SkinnedMeshRenderer* skinned = outlineSkinnedRenderer.Get()) {
        outlineMaterial = skinned->material();
    } else if (engine::GameObject* highlight = highlightObject.Get()) {
        highlight->SetActive(false);
    }
    SetOutline(0.0f);
    savedLayer = gameObject().layer();
    moveTarget = transform().position();
    if (saveAsObject && objectType != ObjectType::None) ShopObjectManager::RegisterObject(this);
}

void InteractableObject::Update() {
    if (isLerping)
        LerpStep(engine::Time::deltaTime());
    else if (isMoving)
        MoveStep(engine::Time::deltaTime());
    else if (RestsWhenStill())
        PauseUpdates();
}

// --- aiming -------------------------------------------------------------------------

void InteractableObject::SetOutline(float width) {
    if (outlineMaterial) outlineMaterial->SetFloat("_Outline", width);
}

void InteractableObject::OnRaycasted() {
    if (isInteractionBlocked || isHighlighted) return;
    SetOutline(outlineWidth);
    if (engine::GameObject* highlight = highlightObject.Get()) highlight->SetActive(true);
    isHighlighted = true;
    ShowHints();
}

// The player controller owns the on-screen action buttons; the buttons of
// hintActions are shown and hidden through it, in list order.
void InteractableObject::ShowHints() {
    for (GameAction action : hintActions) PlayerController::ShowHint(action);
}

void InteractableObject::HideHints() {
    for (GameAction action : hintActions) PlayerController::HideHint(action);
}

void InteractableObject::OnRaycastEnded() {
    if (isHighlighted) {
        SetOutline(0.0f);
        if (engine::GameObject* highlight = highlightObject.Get()) highlight->SetActive(false);
        isHighlighted = false;
    }
    // Outside the test because ShowInputHints can show hints without any highlight.
    HideHints();
}

// --- lerp ---------------------------------------------------------------------------

void InteractableObject::LerpToTarget(engine::Transform* targetTransform, engine::Transform* targetParent) {
    if (!targetTransform) {
        engine::Log::Warningf("{}: lerp without a target ignored", gameObject().name());
        return;
    }
    engine::Transform& self = transform();
    self.SetParent(targetParent, true);
    // Read after SetParent: the local scale depends on the parent, so an earlier reading would
    // make the scale jump on the first step.
    lerpStartPosition = self.position();
    lerpStartRotation = self.rotation();
    lerpStartScale = self.localScale();
    lerpTarget = targetTransform;
    lerpProgress = 0.0f;
    isLerping = true;
    // A new flight drops an older request, so SetDeactivateAfterLerp has to be called after
    // LerpToTarget.
    deactivateAfterLerp = false;
    ResumeUpdates();
}

void InteractableObject::StopLerp() {
    lerpProgress = 0.0f;
    isLerping = false;
    deactivateAfterLerp = false;
}

void InteractableObject::LerpStep(float deltaTime) {
    engine::Transform* target = lerpTarget.Get();
    if (!target) {
        StopLerp();
        return;
    }
    // At speed 3, frames of 0.1 s add 0.3 each; the fourth reaches 1.2, which clamps to t = 1 and
    // lands exactly on the target.
    lerpProgress += deltaTime * lerpSpeed;
    const float t = engine::Clamp01(lerpProgress);
    engine::Transform& self = transform();
    self.set_position(engine::Lerp(lerpStartPosition, target->position(), t));
    self.set_rotation(NormalizedLerp(lerpStartRotation, target->rotation(), t));
    self.set_localScale(engine::Lerp(lerpStartScale, target->localScale(), t));
    if (lerpProgress >= 1.0f) {
        // The lerp state is cleared before OnLerpFinished so that an override can start the next
        // flight; that also resets deactivateAfterLerp, and the object stays active.
        lerpProgress = 0.0f;
        isLerping = false;
        OnLerpFinished();
        if (deactivateAfterLerp) {
            deactivateAfterLerp = false;
            gameObject().SetActive(false);
        }
    }
}

// The move mode (StartMoving, EndMoving, BoxUp, the move step) is in
// InteractableObjectMove.cpp.

// --- destruction and use ---------------------------------------------------------------

void InteractableObject::OnDestroyed() {
    if (destroyHandled_) return;
    destroyHandled_ = true;
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (ShelfCompartment* compartment = ref.Get()) compartment->ReturnItemsToPool();
    // Same condition as in Init, so saveAsObject and objectType must not change in between or the
    // registry entry would stay behind.
    if (saveAsObject && objectType != ObjectType::None) ShopObjectManager::UnregisterObject(this);
    if (engine::Transform* companion = companionObject.Get()) engine::Destroy(&companion->gameObject());
    engine::Destroy(&gameObject());
}

bool InteractableObject::IsUsable() const { return !isMoving && !isBoxed && !isBusy; }
