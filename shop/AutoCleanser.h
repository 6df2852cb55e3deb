#pragma once
// AutoCleanser: a placeable machine that holds deodorant cans in a row of
// slots and, while switched on, sprays smelly customers with them.
//
// - Dispensing (each frame, after the base step, only while not boxed, on
//   and not needing a refill): method 0 sprays every cooldownTime seconds;
//   method 1 waits out its cooldown (timer held at cooldownTime) and then,
//   in a later frame, sprays once for every smelly customer that is active,
//   inside the shop and within cleanserRange (3-D distance) of the machine,
//   each spray restarting the cooldown; any other method never sprays.
// - A spray takes contentPerSpray from the can with the least content above
//   0 (the first on ties), plays the effect and hands every active customer
//   the spray (each customer tests the range itself). Cans that are empty go
//   back to the item pool. Without content the machine asks for a refill
//   (needsRefill, cooling down, timer 0, "Ran out of spray content, need
//   refill").
// - Cans: can i of `cans` is the i-th of the list; a new can goes to the
//   front (or the back) of the list and flies into slot canCount - 1. A can
//   with content clears needsRefill; once no can with content is left the
//   machine needs a refill again. canCount always equals the length of cans;
//   a can is never added past the last slot.
// - The primary use switches it on and off (off: cooling down, timer 0; on
//   while it needs a refill: the warning AutoCleanserRefill, still on), plays
//   "SFX_ButtonLightTap" (0.6, pitch 0.5) and swaps the TurnOn / TurnOff
//   hints. While aimed at, the hint list shows only the one of TurnOn and
//   TurnOff that fits the switch.
// - Saved per machine: needsRefill, isOn, the number of cans and each can's
//   content in list order (CreateSaveData); LoadFromSave puts the cans back
//   (each at the front, so a load reverses their order), clamping saved
//   contents to 0..1 and never past the slots or the saved contents.
// - Destroyed, the machine leaves the registry and gives its cans back to
//   the item pool.
//
// AutoCleanserInfoPanel: the world-space panel over the cleanser the player
// looks at or moves: its slots, cans, cooldown and status. It hides its panel
// display while the player is in a state other than default, holding a box,
// holding items or moving an object, until the target changes.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "shop/InteractableObject.h"
#include "shop/LayoutSaveData.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine

class ItemPackagingBox;
class ShopItem;

class AutoCleanser : public InteractableObject {
    ENGINE_COMPONENT(AutoCleanser)

    // --- per model (scene values) ----------------------------------------------------
    std::vector<engine::Ref<engine::Transform>> canSlots;  // the slot count is its length
    engine::Ref<engine::ParticleSystem> sprayEffect;
    int potency = 5;
    int dispenseMethod = 0;  // 0: every cooldownTime; 1: on a smelly customer in range
    float contentPerSpray = 0.05f;
    float cleanserRange = 2.5f;
    float cooldownTime = 3.0f;
    float posYOffset = 1.0f;  // height of the info panel above the cleanser

    // --- state -------------------------------------------------------------------------
    bool isOn = false;
    bool isCoolingDown = true;
    bool needsRefill = true;
    int canCount = 0;
    float timer = 0.0f;
    std::vector<engine::Ref<ShopItem>> cans;

    static constexpr float kSwitchVolume = 0.6f;
    static constexpr float kSwitchPitch = 0.5f;

    // --- operations ----------------------------------------------------------------------
    // A deodorant can from the box; warnings (only for the player): another
    // item type AutoCleanserOnlyAllowCleanser, an empty box BoxNoItem, no
    // free slot AutoCleanserNoSlot.
    void InsertCanFromBox(ItemPackagingBox* itemBox, bool isPlayer);
    bool HasFreeSlot() const { return canCount < SlotCount(); }
    // False (nothing changes) when the machine has no free slot or already
    // holds the can.
    bool AddCan(ShopItem* item, bool addToFront);
    void RemoveCan(ShopItem* item);
    bool UseCanContent(bool depleteItemContent);
    void Spray();
    // The last (or first) can, taken out; null when there is none.
    ShopItem* TakeCan(bool getLastItem);

    // The machine's part of its layout record (the pose group is the registry's).
    AutoCleanserSaveData CreateSaveData() const;
    void LoadFromSave(const AutoCleanserSaveData& saveData);

    int SlotCount() const { return static_cast<int>(canSlots.size()); }
    int GetCanCount() const { return canCount; }
    const std::vector<engine::Ref<ShopItem>>& GetCans() const { return cans; }
    bool IsOn() const { return isOn; }
    bool NeedsRefill() const { return needsRefill; }
    float GetTimer() const { return timer; }
    // The slot the next can goes into; null when full.
    engine::Transform* GetNextSlot() const;

    // --- overrides ------------------------------------------------------------------------
    void Awake() override;
    void Update() override;
    void OnStartMoving() override;
    void EndMoving() override;
    void OnRaycasted() override;
    void ShowHints() override;
    void OnRaycastEnded() override;
    void OnDestroyed() override;
    void OnMouseButtonUp() override;

private:
    void DispenseStep(float deltaTime);
    void AfterCanLeft();
    // Every can without content goes back to the item pool.
    void ReturnEmptyCans();
    void RefreshPanelAmount() const;
};

class AutoCleanserInfoPanel : public NewSingleton<AutoCleanserInfoPanel> {
    ENGINE_COMPONENT(AutoCleanserInfoPanel)

    // --- scene values ----------------------------------------------------------------------
    engine::Ref<engine::GameObject> panelDisplay;
    engine::Ref<engine::GameObject> rangeDisplay;
    engine::Ref<engine::GameObject> workingIcon;
    engine::Ref<engine::GameObject> offIcon;
    engine::Ref<engine::GameObject> refillIcon;
    engine::Ref<engine::Image> cooldownFill;
    std::vector<engine::Ref<engine::Image>> canFills;              // per slot position
    std::vector<engine::Ref<engine::GameObject>> emptySlotImages;  // per slot position
    std::vector<engine::Ref<engine::GameObject>> slotObjects;      // per slot position
    engine::Ref<engine::Transform> rangeTransform;                 // scaled to the range
    engine::Ref<engine::Transform> lookAtTarget;                   // the player's camera

    // --- state ---------------------------------------------------------------------------------
    engine::Ref<AutoCleanser> target;
    engine::Ref<engine::Transform> followTransform;
    float heightOffset = 0.0f;
    int itemAmount = 0;
    float targetCooldown = 0.0f;

    static void SetTarget(AutoCleanser* newTarget, float posYOffset);
    void Configure(int maxSlot, int potency, int dispenseMethod, float cleanserRange, float cooldownTime);
    void SetItemAmount(int amount);
    static void SetPanelVisible(bool isVisible);
    static void SetRangeVisible(bool isVisible);

    void Awake() override;
    void LateUpdate() override;

private:
    void ShowStatus(const AutoCleanser& cleanser);
};

// Builds the info panel (a world-space canvas with the two displays, the
// status icons, the cooldown fill and `slotPositions` slot images) under
// `parent`, facing `lookAt`.
AutoCleanserInfoPanel* BuildAutoCleanserInfoPanel(engine::Transform* parent, engine::Transform* lookAt,
                                                  int slotPositions = 8);
