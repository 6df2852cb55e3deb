/*
 * Creates price tags from templates, keeps them in one list and switches their visual roots on and
 * off as the player moves. The Spawn methods all go through SpawnDisplay, which adds the tag to
 * the list that SetBrightness and CullTags walk. Culling is spread over frames: cullCursor keeps
 * its place in the list between calls. The list holds references that turn null when a tag is
 * destroyed, and those entries are dropped when the cursor wraps.
 */
#include "checkout/PriceTagManager.h"

#include <algorithm>
#include <cmath>

#include "checkout/PriceTagDisplay.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

void PriceTagManager::Awake() {
    PriceTagManager* first = InstanceClone().Get();
    if (first && first != this) {
        // The return leaves the first manager registered and keeps the duplicate from being marked
        // as persistent.
        engine::Destroy(&gameObject());
        return;
    }
    InstanceClone() = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void PriceTagManager::OnEnable() {
    EventBus::AddListener(EventDelegate<SettingsAppliedEvent>(this, &PriceTagManager::OnSettingsApplied));
}

void PriceTagManager::OnDisable() {
    if (!EventBus::InstanceClone().Get()) return;
    EventBus::RemoveListener(EventDelegate<SettingsAppliedEvent>(this, &PriceTagManager::OnSettingsApplied));
}

void PriceTagManager::OnSettingsApplied(const SettingsAppliedEvent&) {
    // A higher setting lowers the threshold and so widens the cone in which tags stay visible: 0
    // gives 0.75, 0.5 gives 0.55 and 1 gives 0.35.
    viewThreshold = 0.75f - 0.4f * std::clamp(GameBuilder::fovSetting, 0.0f, 1.0f);
}

// --- holders and displays ------------------------------------------------------------------

engine::Transform* PriceTagManager::HolderRoot() {
    // The root goes with its scene while the manager stays, so it is looked up on each use and
    // made again once the reference is dead.
    if (!holderRoot_.Get()) holderRoot_ = engine::GameObject::Create("PriceTagHolders");
    return &holderRoot_.Get()->transform();
}

engine::GameObject* PriceTagManager::CreateTagHolder(engine::Transform& transform) {
    engine::GameObject* holder =
        engine::Instantiate(holderTemplate, transform.position(), transform.rotation(), HolderRoot());
    if (holder) holders.push_back(holder);
    return holder;
}

PriceTagDisplay* PriceTagManager::SpawnDisplay(const engine::Template& tagTemplate, engine::Transform& parent,
                                               engine::Transform& location) {
    engine::GameObject* made = engine::Instantiate(tagTemplate, location.position(), location.rotation(), &parent);
    if (!made) return nullptr;
    // The search includes inactive children, so a display that starts hidden in its template is
    // still found.
    PriceTagDisplay* display = made->GetComponentInChildren<PriceTagDisplay>(true);
    if (display) {
        // SetBrightness reaches only tags already listed, so a new one must be given the current
        // value here.
        display->SetBrightness(brightness);
        tags.push_back(display);
    }
    return display;
}

PriceTagDisplay* PriceTagManager::SpawnItemShelfPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(itemShelfTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnItemBoxPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(itemBoxTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnFurnitureBoxPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(furnitureBoxTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnWarehouseShelfPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(warehouseShelfTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnCardShelfPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(cardShelfTagTemplate, parent, location);
}

void PriceTagManager::SetBrightness(float brightness) {
    PriceTagManager* manager = Instance();
    if (!manager) return;
    manager->brightness = brightness;
    for (const engine::Ref<PriceTagDisplay>& ref : manager->tags)
        if (PriceTagDisplay* display = ref.Get()) display->SetBrightness(brightness);
}

// --- cull ----------------------------------------------------------------------------------

void PriceTagManager::Update() { CullTags(); }

void PriceTagManager::CullTags() {
    testedThisFrame = 0;
    if (tags.empty()) return;
    const PlayerController* player = PlayerController::Existing();
    const engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
    if (!camera) return;
    const WalkerController* walker = player->walker.Get();
    // Range is measured from the walker's body when there is one, while the view test below uses
    // the camera's position.
    const engine::Vector3 body = walker ? walker->transform().position() : player->transform().position();
    const engine::Transform& eye = camera->transform();
    const engine::Vector3 eyePosition = eye.position();
    const engine::Vector3 eyeForward = eye.forward();

    int count = static_cast<int>(tags.size());
    // With 250 tags and a budget of 100, a full round takes three frames, so a tag may react that
    // much later.
    const int budget = std::min(tagsPerFrame, count);
    if (cullCursor >= count) cullCursor = 0;
    for (int n = 0; n < budget; ++n) {
        PriceTagDisplay* display = tags[static_cast<size_t>(cullCursor)].Get();
        ++cullCursor;
        ++testedThisFrame;
        if (display && !display->ignoreCull)
            if (engine::Transform* root = display->visualRoot.Get()) {
                const engine::Vector3 at = root->position();
                const engine::Vector3 fromBody = at - body;
                const float distanceSq = engine::Dot(fromBody, fromBody);
                // Squared distances are compared, which avoids a square root for tags that are out
                // of range.
                bool shown = distanceSq <= kShowDistance * kShowDistance &&
                             engine::Dot(root->forward(), eyeForward) >= kMinFacingDot;
                // Tags within 1 m skip the view cone, since at that range a tag's root can lie
                // well off the view axis while the tag is still on screen.
                if (shown && distanceSq > kNearDistance * kNearDistance) {
                    const engine::Vector3 toTag = at - eyePosition;
                    const float length = std::sqrt(engine::Dot(toTag, toTag));
                    // Within 0.00001 of the eye the direction is zero.
                    shown = length >= 0.00001f && engine::Dot(toTag, eyeForward) >= viewThreshold * length;
                }
                // The object is touched only when its state really changes.
                if (root->gameObject().activeSelf() != shown) root->gameObject().SetActive(shown);
            }
        if (cullCursor >= count) {
            // Past the end: the dead entries go (their order kept) and the
            // walk goes on from the start.
            std::erase_if(tags, [](const engine::Ref<PriceTagDisplay>& ref) { return !ref.Get(); });
            cullCursor = 0;
            // The count must follow the shortened list or the index would run past its end. The
            // budget stays as it was, so after a large removal a tag may be tested twice in one
            // frame, with the same result.
            count = static_cast<int>(tags.size());
            // An emptied list has no entry 0 for the next pass to read.
            if (count == 0) break;
        }
    }
}
