/*
 * Keeps a small stack of bulk boxes and plays the card reveal on the bench's display. Boxes are
 * stacked and taken off through AddItem, TakeItem and RemoveItem, which keep stackCount equal to
 * the list's length; the item-box transfers, SpawnBulkBox and loading build on them.
 * ShowBundleCards only prepares the display and raises isRevealing; Update then drives RevealStep,
 * which turns the cards visible one by one. Awake has to come first, since it lends the holders
 * the pooled visuals that the reveal shows and OnDestroyed gives back. OnPressEsc stops a running
 * reveal and clears its counters.
 */
#include "shop/Workbench.h"

#include <algorithm>

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "cards/WorkbenchBundleScreen.h"
#include "core/AudioLoader.h"
#include "core/WarningPopup.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"

namespace {

constexpr float kLookLerpSpeed = 3.0f;

// Lets a caller warn and return in one statement; a call that is not the player's stays silent.
void Warn(bool isPlayer, WarningType warning) {
    if (isPlayer) WarningPopup::ShowWarning(warning);
}

void SetShown(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::Animator>& animator) {
    engine::Animator* a = animator.Get();
    return a ? &a->gameObject() : nullptr;
}

// A pooled item may have been another type before, so its look and its type are set together.
void SetUpAs(ShopItem& item, ItemType type) {
    const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(type);
    item.SetupItem(visual.mesh, visual.material, type, visual.meshSecondary, visual.materialSecondary);
}

}  // namespace

// --- life cycle -----------------------------------------------------------------------------

void Workbench::Awake() {
    ShopObjectManager::AddWorkbench(this);
    SetShown(ObjectOf(benchScreen), false);
    for (const engine::Ref<engine::Animation>& ref : revealAnimations)
        if (engine::Animation* anim = ref.Get()) anim->gameObject().SetActive(false);
    Card3dUIManager* visuals = Card3dUIManager::Instance();
    for (const engine::Ref<Card3dObject>& ref : cardHolders) {
        Card3dObject* holder = ref.Get();
        // A holder left without a visual here is skipped later too, as the reveal code tests
        // card3dUI before using it.
        if (!holder || !visuals) continue;
        Card3dUI* visual = visuals->GetCard3dUI();
        if (!visual) continue;
        // Carried along with the bench when it is moved.
        visual->transform().SetParent(&holder->transform(), true);
        visual->transform().SetPositionAndRotation(holder->transform().position(), holder->transform().rotation());
        holder->SetCard3dUI(visual);
        visual->SetVisible(false);
    }
}

void Workbench::Update() {
    InteractableObject::Update();
    RevealStep(engine::Time::deltaTime());
}

void Workbench::OnDestroyed() {
    if (IsDestroyHandled()) return;
    // The bulk boxes are pooled items and the card visuals pooled visuals:
    // both go back to their pools rather than down with the bench.
    const std::vector<engine::Ref<ShopItem>> held = stackedItems;
    // The list is copied and emptied before the first ReturnToPool, so the loop walks its own copy
    // and the bench already counts as empty should anything look at it meanwhile.
    stackedItems.clear();
    stackCount = 0;
    for (const engine::Ref<ShopItem>& ref : held)
        if (ShopItem* item = ref.Get()) item->ReturnToPool();
    if (Card3dUIManager* visuals = Card3dUIManager::Instance())
        for (const engine::Ref<Card3dObject>& ref : cardHolders)
            if (Card3dObject* holder = ref.Get()) {
                visuals->ReturnToPool(holder->card3dUI.Get());
                // Cleared so that the holder no longer points at a visual that the pool may hand
                // out again.
                holder->card3dUI.Reset();
            }
    InteractableObject::OnDestroyed();
}

// --- the stack -----------------------------------------------------------------------------------

bool Workbench::AcceptsItemType(ItemType itemType) {
    return itemType == ItemType::BulkBox_VelloranBase || itemType == ItemType::BulkBox_VelloranDestiny;
}

// Refuses null, an item already in the list and a full bench before anything is changed. The
// search compares Refs, so an item can stand in the stack only once.
bool Workbench::AddItem(ShopItem* item, bool addToFront) {
    if (!item) return false;
    const engine::Ref<ShopItem> ref(item);
    if (std::find(stackedItems.begin(), stackedItems.end(), ref) != stackedItems.end()) return false;
    if (!HasFreeSlot()) {
        engine::Log::Warningf("{}: no free slot, bulk box refused", gameObject().name());
        return false;
    }
    if (addToFront)
        stackedItems.insert(stackedItems.begin(), ref);
    else
        stackedItems.push_back(ref);
    stackCount = static_cast<int>(stackedItems.size());
    // HasFreeSlot was true with the old count, so stackCount - 1 is a valid index here. With two
    // boxes stacked, the third makes stackCount 3 and flies into slot 2.
    engine::Transform* slot = boxSlots[static_cast<size_t>(stackCount - 1)].Get();
    if (slot) item->MoveIntoSlot(slot, slot, false);
    return true;
}

// The entry leaves the list even when its item no longer exists; the result is then null although
// the stack was not empty.
ShopItem* Workbench::TakeItem(bool getLastItem) {
    if (stackCount <= 0 || stackedItems.empty()) return nullptr;
    auto it = getLastItem ? stackedItems.end() - 1 : stackedItems.begin();
    ShopItem* item = it->Get();
    stackedItems.erase(it);
    stackCount = static_cast<int>(stackedItems.size());
    return item;
}

void Workbench::RemoveItem(ShopItem* item) {
    if (!item) return;
    auto it = std::find(stackedItems.begin(), stackedItems.end(), engine::Ref<ShopItem>(item));
    if (it == stackedItems.end()) return;
    stackedItems.erase(it);
    stackCount = static_cast<int>(stackedItems.size());
}

ShopItem* Workbench::GetFirstItem() const { return stackedItems.empty() ? nullptr : stackedItems.front().Get(); }

ShopItem* Workbench::GetLastItem() const { return stackedItems.empty() ? nullptr : stackedItems.back().Get(); }

// The checks run in a fixed order and the first that fails decides the outcome: a full bench is
// mentioned only for an open box that holds bulk boxes. Opening is a step of its own, so the
// player needs a second use to move an item.
void Workbench::PutItemFromBox(ItemPackagingBox* itemBox, bool isPlayer) {
    if (!itemBox) return;
    if (!itemBox->isOpen) {
        if (isPlayer) itemBox->SetOpen(true, true);
        return;
    }
    if (!AcceptsItemType(itemBox->GetItemType())) return Warn(isPlayer, WarningType::CanOnlyPutBulkBox);
    ShelfCompartment* contents = itemBox->itemCompartment.Get();
    if (!contents || itemBox->GetItemCount() <= 0) return Warn(isPlayer, WarningType::BoxNoItem);
    if (!HasFreeSlot()) return Warn(isPlayer, kFullWarning);

    // Read before AddItem raises stackCount; asked afterwards it would be false even for the first
    // box.
    const bool wasEmpty = stackCount <= 0;
    ShopItem* item = contents->GetFirstItem();
    // The item leaves the box only after the bench has accepted it, so a refusal loses nothing.
    if (!item || !AddItem(item, true)) return;
    contents->RemoveItem(item);
    if (isPlayer) {
        if (wasEmpty) BoxPlayerLink::ShowHint(GameAction::TakeItem, false, false);
        AudioLoader::PlayPopupLow(1.0f, 1.0f);
    }
}

void Workbench::TakeItemIntoBox(bool isPlayer, ItemPackagingBox* packageBox) {
    if (!packageBox) return;
    if (!packageBox->isOpen) {
        if (isPlayer) packageBox->SetOpen(true, true);
        return;
    }
    if (stackCount <= 0 || stackedItems.empty()) return WarningPopup::ShowWarning(WarningType::ShelfNoItem);
    ShopItem* item = stackedItems.front().Get();
    if (!item) {
        engine::Log::Info("No item on workbench");
        return;
    }
    ShelfCompartment* contents = packageBox->itemCompartment.Get();
    if (!contents) return;
    const ItemType type = item->GetItemType();
    if (packageBox->GetItemCount() > 0 && packageBox->GetItemType() != type) {
        WarningPopup::ShowWarning(WarningType::BoxWrongItemType);
        engine::Log::Info("Item type not match");
        return;
    }
    // Only an empty box or one already holding this type gets here, so the assignment gives an
    // empty box its type and changes nothing for a filled one.
    packageBox->itemType = type;
    contents->AssignItemType(type);
    if (!contents->HasFreeSlot()) {
        WarningPopup::ShowWarning(WarningType::BoxNoSlot);
        engine::Log::Info("Box no slot");
        return;
    }
    engine::Transform* slot = contents->GetReverseFreeSlot();
    // Into the box first: should the box refuse it, the bench keeps it.
    if (!slot || !contents->AddItem(item, true)) return;
    // TakeItem(false) removes index 0, which is the item read with front() above.
    TakeItem(false);
    item->MoveIntoSlot(slot, contents->GetItemParent(), false);
    packageBox->SetLabelsVisible(false);
    if (isPlayer) {
        AudioLoader::PlayPopupLow(1.0f, 0.9f);
        if (stackCount <= 0) BoxPlayerLink::HideHint(GameAction::TakeItem);
    }
}

// --- bundles --------------------------------------------------------------------------------------

ItemType Workbench::GetBulkBoxItemType(CardExpansion expansion) {
    // Any expansion other than Destiny maps to the base box, so the result is always a type that
    // AcceptsItemType lets in.
    return expansion == CardExpansion::Destiny ? ItemType::BulkBox_VelloranDestiny : ItemType::BulkBox_VelloranBase;
}

void Workbench::ShowBundleCards(const std::vector<CardData>& cardDataListShown, CardExpansion expansion) {
    if (engine::Animator* screen = benchScreen.Get()) {
        screen->gameObject().SetActive(true);
        screen->SetBool("IsClosing", true);
    }
    if (engine::SkinnedMeshRenderer* box = boxRenderer.Get())
        box->set_sharedMaterial(ShopTemplates::GetItemVisual(GetBulkBoxItemType(expansion)).material);
    for (size_t i = 0; i < cardDataListShown.size() && i < cardHolders.size(); ++i)
        if (Card3dObject* holder = cardHolders[i].Get())
            if (Card3dUI* visual = holder->card3dUI.Get())
                if (CardFaceView* face = visual->cardFaceView.Get()) face->SetCard(cardDataListShown[i]);
    isRevealing = true;
}

// Called once per Update and reveals at most one card per call. The timer must pass kRevealStep
// and restarts at 0 without keeping the rest: with frames of 0.04 s it reads 0.04, 0.08, 0.12, and
// the card comes on the third frame.
void Workbench::RevealStep(float deltaTime) {
    if (!isRevealing) return;
    const size_t holders = cardHolders.size();
    if (holders == 0) {
        // Nothing to reveal: the reveal is over at once.
        isRevealing = false;
        revealIndex = 0;
        return;
    }
    revealTimer += deltaTime;
    if (revealTimer <= kRevealStep) return;
    const size_t i = static_cast<size_t>(std::max(0, revealIndex));
    engine::Animation* anim = i < revealAnimations.size() ? revealAnimations[i].Get() : nullptr;
    if (anim) {
        // Off and on again, so that an object still active from an earlier reveal starts afresh
        // before Play.
        anim->gameObject().SetActive(false);
        anim->gameObject().SetActive(true);
    }
    if (i < holders)
        if (Card3dObject* holder = cardHolders[i].Get())
            if (Card3dUI* visual = holder->card3dUI.Get()) visual->SetVisible(true);
    if (anim) anim->Play();
    revealTimer = 0.0f;
    ++revealIndex;
    if (revealIndex >= static_cast<int>(holders)) {
        isRevealing = false;
        // Back to the first holder, since ShowBundleCards does not reset the index itself.
        revealIndex = 0;
    }
}

// Tries the player's hand, then the front of the stack, then leaves the box at the output point.
// That last case also returns true, because a box was made; false means only that the pool gave
// none.
bool Workbench::SpawnBulkBox(CardExpansion expansion) {
    SetShown(ObjectOf(benchScreen), false);
    const ItemType type = GetBulkBoxItemType(expansion);
    engine::Transform* output = outputPoint.Get();
    ShopItem* item = ShopItemPool::TakeItem(output);
    if (!item) {
        engine::Log::Errorf("{}: the item pool gave no bulk box", gameObject().name());
        return false;
    }
    SetUpAs(*item, type);
    const engine::Transform& at = output ? *output : transform();
    item->transform().SetPositionAndRotation(at.position(), at.rotation());
    item->gameObject().SetActive(true);
    if (PlayerController* player = BoxPlayerLink::Find())
        if (player->PutItemInHandFront(item)) return true;
    // The hand refused it (or there is no player): the box stays at the bench.
    if (AddItem(item, true)) return true;
    engine::Log::Warningf("{}: the bulk box found no place and waits at the output point", gameObject().name());
    return true;
}

// --- use and leaving ---------------------------------------------------------------------------------

void Workbench::OnMouseButtonUp() {
    PlayerController* player = BoxPlayerLink::Find();
    if (player) player->EnterWorkbench();
    OnRaycastEnded();
    if (engine::Transform* stand = standPoint.Get()) PlayerController::TeleportTo(stand->position());
    if (player) {
        player->LockForScreen();
        player->ForceLookAt(viewPoint.Get(), kLookLerpSpeed);
    }
    SetShown(benchView.Get(), true);
    WorkbenchBundleScreen::OpenScreen(this);
}

void Workbench::HideRevealDisplay() {
    if (engine::Animator* screen = benchScreen.Get()) {
        screen->SetBool("IsClosing", false);
        screen->gameObject().SetActive(false);
    }
    for (const engine::Ref<Card3dObject>& ref : cardHolders)
        if (Card3dObject* holder = ref.Get())
            if (Card3dUI* visual = holder->card3dUI.Get()) visual->SetVisible(false);
    for (const engine::Ref<engine::Animation>& ref : revealAnimations)
        if (engine::Animation* anim = ref.Get()) anim->gameObject().SetActive(false);
}

void Workbench::OnPressEsc() {
    if (PlayerController* player = BoxPlayerLink::Find()) player->LeaveWorkbench();
    SetShown(benchView.Get(), false);
    HideRevealDisplay();
    // A reveal cut short would otherwise go on showing cards on the hidden display.
    isRevealing = false;
    // Cleared as well, so that the next reveal begins with holder 0 and a full step of waiting.
    revealIndex = 0;
    revealTimer = 0.0f;
    ShowHints();
}

// --- save and load ---------------------------------------------------------------------------------

WorkbenchSaveData Workbench::CreateSaveData() const {
    WorkbenchSaveData record;
    // A stacked item that no longer exists is left out, so the record can be shorter than
    // stackCount.
    for (const engine::Ref<ShopItem>& ref : stackedItems)
        if (const ShopItem* item = ref.Get()) record.itemTypes.push_back(item->GetItemType());
    return record;
}

void Workbench::LoadFromSave(const WorkbenchSaveData& saveData) {
    std::vector<ItemType> types;
    for (ItemType type : saveData.itemTypes) {
        if (AcceptsItemType(type))
            types.push_back(type);
        else
            engine::Log::Warningf("{}: saved item type {} is no bulk box, left out", gameObject().name(),
                                  static_cast<int>(type));
    }
    // Boxes already on the bench take up room: with four slots and one box stacked, three saved
    // types fit.
    const size_t room = static_cast<size_t>(std::max(0, SlotCount() - stackCount));
    if (types.size() > room) {
        engine::Log::Warningf("{}: {} saved bulk boxes, room for {}", gameObject().name(), types.size(), room);
        // Cutting the end drops the bottom of the saved stack and keeps its top. From A, B, C with
        // room for two, A and B remain; B is added first, then A, which gives A, B again.
        types.resize(room);
    }
    // From the bottom of the saved stack up, each to the front: the first
    // saved type ends at index 0, on top, as it was saved.
    for (auto it = types.rbegin(); it != types.rend(); ++it) {
        // stackCount grows with each AddItem and types was cut to the room left, so the index
        // stays within boxSlots; it is the slot AddItem then moves the box into.
        ShopItem* item = ShopItemPool::TakeItem(boxSlots[static_cast<size_t>(stackCount)].Get());
        if (!item) break;
        SetUpAs(*item, *it);
        item->transform().SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
        item->gameObject().SetActive(true);
        if (!AddItem(item, true)) item->ReturnToPool();
    }
}
