#pragma once
// Workbench: the bench on which the player stacks empty bulk card boxes and
// where the bundle screen turns surplus cards into a filled bulk box.
//
// - The stack: at most one bulk box (BulkBox_VelloranBase or
//   BulkBox_VelloranDestiny) per slot of boxSlots. A new box goes to the
//   front of stackedItems and flies into slot stackCount - 1, so index 0 is
//   the box placed last, in the highest used slot, and both the take into a
//   box and the player's take use it: the last placed leaves first.
//   stackCount always equals the length of the list; nothing is added past
//   the last slot.
// - From an item box (PutItemFromBox): a closed box is only opened (for the
//   player); then another item type gives CanOnlyPutBulkBox, an empty box
//   BoxNoItem and a full bench AutoCleanserNoSlot, the warning of a full
//   machine, which the player's hand also gives at a full bench (warnings
//   for the player only).
//   The first box on an empty bench shows the TakeItem hint.
// - Into an item box (TakeItemIntoBox): a closed box is only opened (for the
//   player); an empty bench gives ShelfNoItem, a box holding other items
//   BoxWrongItemType ("Item type not match"), a full box BoxNoSlot ("Box no
//   slot"); otherwise the front box flies into the box's far free slot.
//   These warnings are shown for any caller.
// - Primary use puts the player at the bench (standPoint, the camera turned
//   to viewPoint) and opens the bundle screen; OnPressEsc lets the player go
//   and hides the bench display and every revealed card.
// - The reveal (ShowBundleCards): the display opens with the bulk box of the
//   expansion and shows one card holder every 0.1 s (at most one per
//   frame) until every holder is shown.
// - Saved per bench: the item types of the stack in list order
//   (CreateSaveData); LoadFromSave builds the same stack again, top first
//   (the first saved type ends on top), skipping types a bench never holds
//   and what does not fit its slots.
// - Destroyed, the bench gives its boxes back to the item pool and its card
//   visuals back to their pool. It stays in the registry's list (benches are
//   never removed; walks skip the dead entry).
#include <vector>

#include "cards/CardData.h"
#include "core/WarningType.h"
#include "engine/core/Object.h"
#include "shop/InteractableObject.h"
#include "shop/ItemType.h"
#include "shop/LayoutSaveData.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class Card3dObject;
class ItemPackagingBox;
class ShopItem;

class Workbench : public InteractableObject {
    ENGINE_COMPONENT(Workbench)

    // The warning of a full bench: the one of a full machine.
    static constexpr WarningType kFullWarning = WarningType::AutoCleanserNoSlot;
    // Seconds between two revealed cards.
    static constexpr float kRevealStep = 0.1f;

    // --- scene values --------------------------------------------------------------
    engine::Ref<engine::Transform> standPoint;
    engine::Ref<engine::Transform> viewPoint;
    engine::Ref<engine::Transform> outputPoint;
    std::vector<engine::Ref<engine::Transform>> boxSlots;  // the slot count is its length
    engine::Ref<engine::GameObject> benchView;
    engine::Ref<engine::Animator> benchScreen;  // bool parameter "IsClosing"
    engine::Ref<engine::SkinnedMeshRenderer> boxRenderer;
    std::vector<engine::Ref<engine::Animation>> revealAnimations;  // one per card holder
    std::vector<engine::Ref<Card3dObject>> cardHolders;

    // --- state -----------------------------------------------------------------------
    bool isRevealing = false;
    int revealIndex = 0;
    float revealTimer = 0.0f;
    int stackCount = 0;
    std::vector<engine::Ref<ShopItem>> stackedItems;  // index 0: placed last, highest used slot

    // --- operations ------------------------------------------------------------------
    static bool AcceptsItemType(ItemType itemType);
    bool HasFreeSlot() const { return stackCount < SlotCount(); }
    // False (nothing changes) for a full bench or an item already stacked.
    bool AddItem(ShopItem* item, bool addToFront);
    // The item at the last index (or index 0), taken off; null when empty.
    ShopItem* TakeItem(bool getLastItem);
    void RemoveItem(ShopItem* item);
    void PutItemFromBox(ItemPackagingBox* itemBox, bool isPlayer);
    void TakeItemIntoBox(bool isPlayer, ItemPackagingBox* packageBox);
    static ItemType GetBulkBoxItemType(CardExpansion expansion);
    void ShowBundleCards(const std::vector<CardData>& cardDataListShown, CardExpansion expansion);
    // Hides the display and hands the player a new bulk box of the expansion
    // (a hand that refuses it leaves it on the bench or at the output point).
    // False when no box could be made (the item pool gave none).
    bool SpawnBulkBox(CardExpansion expansion);

    // The bench's part of its layout record (the pose group is the registry's).
    WorkbenchSaveData CreateSaveData() const;
    void LoadFromSave(const WorkbenchSaveData& saveData);

    int SlotCount() const { return static_cast<int>(boxSlots.size()); }
    int GetStackCount() const { return stackCount; }
    ShopItem* GetFirstItem() const;
    ShopItem* GetLastItem() const;

    // --- overrides ----------------------------------------------------------------------
    void Awake() override;
    void Update() override;
    void OnDestroyed() override;
    void OnMouseButtonUp() override;
    void OnPressEsc() override;

private:
    void RevealStep(float deltaTime);
    void HideRevealDisplay();
};
