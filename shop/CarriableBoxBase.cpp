#include "shop/CarriableBoxBase.h"

#include <algorithm>

#include "checkout/PriceTagManager.h"
#include "core/AudioLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"

// --- the player link -----------------------------------------------------------------

PlayerController* BoxPlayerLink::Find() {
    if (PlayerController* cached = PlayerController::InstanceClone().Get()) return cached;
    if (!engine::Runtime::Exists()) return nullptr;
    PlayerController* found = engine::FindObjectOfType<PlayerController>();
    if (found) PlayerController::InstanceClone() = found;
    return found;
}

void BoxPlayerLink::PickUpBox(CarriableBoxBase* box) {
    if (PlayerController* player = Find()) player->PickUpBox(box);
}

void BoxPlayerLink::ReleaseBox() {
    if (PlayerController* player = Find()) player->ReleaseBox();
}

void BoxPlayerLink::StartMovingBox(const engine::Vector3& boxPhysicsDimension) {
    if (PlayerController* player = Find()) player->StartMovingBox(boxPhysicsDimension);
}

void BoxPlayerLink::EndMovingObject() {
    if (PlayerController* player = Find()) player->EndMovingObject();
}

engine::Transform* BoxPlayerLink::BoxHoldPoint() {
    PlayerController* player = Find();
    return player ? player->boxHoldPoint.Get() : nullptr;
}

void BoxPlayerLink::ShowHint(GameAction action, bool isHold, bool singleKeyOnly) {
    if (Find()) PlayerController::ShowHint(action, isHold, singleKeyOnly);
}

void BoxPlayerLink::HideHint(GameAction action) {
    if (Find()) PlayerController::HideHint(action);
}

PlayerState BoxPlayerLink::State() {
    const PlayerController* player = Find();
    return player ? player->state : PlayerState::DefaultState;
}

engine::Vector2 BoxPlayerLink::LookYawRoll() {
    const PlayerController* player = Find();
    const LookCameraController* camera = player ? player->lookCamera.Get() : nullptr;
    if (!camera) return {0.0f, 0.0f};
    const engine::Vector3 euler = camera->transform().eulerAngles();
    return {euler.y, euler.z};
}

// --- the box ---------------------------------------------------------------------------

void CarriableBoxBase::Awake() {
    homeParent = transform().parent();
    homeScale = transform().localScale();
}

void CarriableBoxBase::OnMouseButtonUp() { PickUp(true, BoxPlayerLink::BoxHoldPoint()); }

void CarriableBoxBase::PickUp(bool isPlayer, engine::Transform* holdItemPos) {
    if (isBusy) return;
    if (isPlayer) {
        BoxPlayerLink::PickUpBox(this);
        AudioLoader::PlaySfx("SFX_WhipSoft", 0.6f, 1.0f);
    }
    OnRaycastEnded();
    SetPhysicsEnabled(false);
    LerpToTarget(holdItemPos, holdItemPos);
    if (engine::Transform* box = placementBox.Get()) box->gameObject().SetActive(true);
    isBusy = true;
}

void CarriableBoxBase::ReleaseToWorld() {
    // A pick-up still flying onto the hold point would pull the box back.
    StopLerp();
    SetPhysicsEnabled(true);
    transform().SetParent(homeParent.Get(), true);
    transform().set_localScale(homeScale);
    isBusy = false;
}

void CarriableBoxBase::Throw(bool isPlayer) {
    if (isPlayer) {
        BoxPlayerLink::ReleaseBox();
        AudioLoader::PlaySfx("SFX_Throw", 0.6f, 1.0f);
    }
    ReleaseToWorld();
    if (engine::Rigidbody* rb = body.Get()) rb->AddForce(transform().forward() * kThrowForce);
}

void CarriableBoxBase::Drop(bool isPlayer) {
    if (isPlayer) BoxPlayerLink::ReleaseBox();
    ReleaseToWorld();
}

void CarriableBoxBase::SetPhysicsEnabled(bool isEnable) {
    if (engine::Collider* collider = physicsCollider.Get()) collider->set_enabled(isEnable);
    if (engine::Rigidbody* rb = body.Get()) rb->set_isKinematic(!isEnable);
}

void CarriableBoxBase::SetLabelsVisibleAfter(float delayTime, bool isVisible) {
    StartRoutine(LabelsVisibleAfter(delayTime, isVisible));
}

engine::Routine CarriableBoxBase::LabelsVisibleAfter(float delayTime, bool isVisible) {
    co_await engine::Wait(delayTime);
    SetLabelsVisible(isVisible);
}

void CarriableBoxBase::SetUpPriceTags() {
    if (companionObject) return;
    PriceTagManager* tags = PriceTagManager::Instance();
    engine::GameObject* holder = tags ? tags->CreateTagHolder(transform()) : nullptr;
    if (!holder) return;
    companionObject = &holder->transform();
    holderScale = holder->transform().localScale();
}

// --- moving ------------------------------------------------------------------------------

void CarriableBoxBase::StartMoving() {
    BoxPlayerLink::StartMovingBox(physicsDimension);
    OnRaycastEnded();
    isMoving = true;
    isPlacementValid = false;
    savedLayer = gameObject().layer();
    gameObject().set_layer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    if (engine::BoxCollider* main = mainCollider.Get()) main->set_enabled(false);
    if (engine::Rigidbody* rb = body.Get()) rb->set_isKinematic(true);
    OnStartMoving();
    AudioLoader::PlaySfx("SFX_WhipSoft", 0.6f, 1.0f);
    // Level, facing where the player looks.
    const engine::Vector2 yawRoll = BoxPlayerLink::LookYawRoll();
    transform().set_rotation(engine::Euler(0.0f, yawRoll.x, yawRoll.y));
}

void CarriableBoxBase::Update() {
    InteractableObject::Update();
    if (!isMoving) return;
    const float factor = std::clamp(engine::Time::deltaTime() * kMoveFollowRate, 0.0f, 1.0f);
    engine::Transform& self = transform();
    self.set_position(engine::Lerp(self.position(), moveTarget, factor));
    if (placementBox) isPlacementValid = true;
}

void CarriableBoxBase::EndMoving() {
    BoxPlayerLink::EndMovingObject();
    isMoving = false;
    gameObject().set_layer(savedLayer);
    if (engine::BoxCollider* main = mainCollider.Get()) main->set_enabled(true);
    if (engine::Rigidbody* rb = body.Get()) rb->set_isKinematic(false);
}

void CarriableBoxBase::PlayPlaceSound() { AudioLoader::PlaySfx("SFX_Throw", 0.3f, 1.0f); }

void CarriableBoxBase::LateUpdate() {
    engine::Transform* companion = companionObject.Get();
    if (!companion) return;
    const engine::Transform& self = transform();
    companion->SetPositionAndRotation(self.position(), self.rotation());
    companion->set_localScale(holderScale * self.lossyScale().x);
}
