#pragma once
// PriceTagManager: makes the price-tag holders and displays of shelves,
// boxes and card shelves, dims every display with the shop's light and
// hides the displays the player cannot read.
//
// - The first manager registers itself and survives scene changes; a later
//   one destroys its own object. Holders are made under a holder root of
//   the active scene, so the holders and displays of a shop scene go with
//   it while the manager stays.
// - Cull, every frame: from cullCursor on, up to tagsPerFrame tags (or the
//   whole list) are tested, the cursor wrapping to 0 past the end. A dead
//   entry or a display that ignores the cull is passed over (it counts). A
//   display's visual root is active exactly when its distance to the
//   player's body is <= 6, the angle between its forward axis and the
//   camera's is <= 110 degrees, and it is within 1 m or in view:
//   dot(direction from the camera, camera forward) >= viewThreshold. Dead
//   entries leave the list each time the cursor wraps (order kept). No
//   player, no cull.
// - viewThreshold = 0.75 - 0.4 x the field-of-view setting (clamped to
//   0..1) once settings are applied; 0.65 until then.
// - A new display takes the current brightness.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Template.h"

class PriceTagDisplay;
class SettingsAppliedEvent;

class PriceTagManager : public NewSingleton<PriceTagManager> {
    ENGINE_COMPONENT(PriceTagManager)

    // A holder at the transform's world pose, added to the holder list.
    engine::GameObject* CreateTagHolder(engine::Transform& transform);
    // A display of the matching template at the location's world pose under
    // the parent, added to the display list.
    PriceTagDisplay* SpawnItemShelfPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnItemBoxPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnFurnitureBoxPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnWarehouseShelfPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnCardShelfPriceTag(engine::Transform& parent, engine::Transform& location);
    // brightness 0..1: every display still present gets the shade alpha
    // (1 - brightness) x 0.975; later displays start with it.
    static void SetBrightness(float brightness);

    // One cull frame (see above); Update runs it.
    void CullTags();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnSettingsApplied(const SettingsAppliedEvent& evt);

    engine::Template holderTemplate;
    engine::Template itemShelfTagTemplate;
    engine::Template itemBoxTagTemplate;
    engine::Template furnitureBoxTagTemplate;
    engine::Template warehouseShelfTagTemplate;
    engine::Template cardShelfTagTemplate;

    std::vector<engine::Ref<engine::GameObject>> holders;
    std::vector<engine::Ref<PriceTagDisplay>> tags;
    int cullCursor = 0;
    int tagsPerFrame = 100;
    int testedThisFrame = 0;
    float viewThreshold = 0.65f;
    float brightness = 1.0f;

    static constexpr float kShowDistance = 6.0f;
    static constexpr float kNearDistance = 1.0f;
    static constexpr float kMaxFacingAngle = 110.0f;
    // cos(kMaxFacingAngle): the facing test compares unit forward axes.
    static constexpr float kMinFacingDot = -0.34202014f;

private:
    PriceTagDisplay* SpawnDisplay(const engine::Template& tagTemplate, engine::Transform& parent,
                                  engine::Transform& location);
    engine::Transform* HolderRoot();
    engine::Ref<engine::GameObject> holderRoot_;
};
