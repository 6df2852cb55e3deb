/*
 * Runs a machine that sprays customers from the cans in its slots, together with the world-space
 * panel that shows its state. Each update steps a timer or looks for smelly customers in range; a
 * spray draws content from one can, then reaches the active customers. Every change to the cans
 * keeps canCount equal to the list size, and losing the last can with content sets needsRefill,
 * which stops spraying until a can with content is added. The panel is one shared instance:
 * machines claim it through SetTarget while aimed at or moved, and it reads timer, switch and can
 * contents from its target.
 */
#include "shop/AutoCleanser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "core/AudioLoader.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"

namespace {

// The one test for an empty can, shared by choosing, discarding and refilling: exactly 0 is empty,
// and the smallest amount above it still counts as content.
bool HasContent(const ShopItem& can) { return can.GetContentFill() > 0.0f; }

// A saved content as a can can hold it: 0..1, anything unreadable empty.
float SavedContent(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// Insertions not made by the player fail silently; only the player gets the popup.
void ShowWarning(bool isPlayer, WarningType warning) {
    if (isPlayer) WarningPopup::ShowWarning(warning);
}

}  // namespace

// --- life cycle -----------------------------------------------------------------------------

void AutoCleanser::Awake() { ShopObjectManager::AddAutoCleanser(this); }

// The base update runs first, then the spraying logic with this frame's time.
void AutoCleanser::Update() {
    InteractableObject::Update();
    DispenseStep(engine::Time::deltaTime());
}

// Unregisters the machine before its cans are released, and leaves the base class's own teardown
// for last. The guard at the top makes a repeated call do nothing.
void AutoCleanser::OnDestroyed() {
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemoveAutoCleanser(this);
    // The cans are pooled items: they go back to the pool, never down with the machine.
    const std::vector<engine::Ref<ShopItem>> held = cans;
    // The list and its count are emptied before any can is returned, so the machine no longer
    // lists a can that is already back in the pool. The loop below works on the copy.
    cans.clear();
    canCount = 0;
    for (const engine::Ref<ShopItem>& ref : held)
        if (ShopItem* can = ref.Get()) can->ReturnToPool();
    InteractableObject::OnDestroyed();
}

// --- dispensing -------------------------------------------------------------------------------

void AutoCleanser::DispenseStep(float deltaTime) {
    // While boxed, switched off or out of content, the timer stands still too; it resumes from its
    // old value unless something else has reset it.
    if (isBoxed || !isOn || needsRefill) return;
    // Method 0 sprays at a fixed interval, whether or not a customer is near. Method 1 waits for a
    // smelly customer in range and then cools down. Other values do nothing.
    if (dispenseMethod == 0) {
        timer += deltaTime;
        // A cooldown of zero or less disables timed spraying; without the first test it would
        // spray on every update. The reset drops any overshoot: with a cooldown of 5, a timer
        // reaching 5.02 restarts at 0, not 0.02.
        if (cooldownTime > 0.0f && timer >= cooldownTime) {
            timer = 0.0f;
            Spray();
        }
    } else if (dispenseMethod == 1) {
        if (isCoolingDown) {
            timer += deltaTime;
            if (timer >= cooldownTime) {
                // The timer is held at exactly the cooldown while the machine waits for a
                // customer, so the panel's bar stays full (timer / cooldown = 1).
                timer = cooldownTime;
                isCoolingDown = false;
            }
            // The update that ends the cooldown returns as well, so the search for customers
            // starts with the next one.
            return;
        }
        CustomerManager* manager = CustomerManager::Instance();
        if (!manager) return;
        // A copy: a customer sprayed clean leaves the smelly list meanwhile.
        const std::vector<engine::Ref<Shopper>> smelly = manager->GetSmellyCustomers();
        const engine::Vector3 here = transform().position();
        for (const engine::Ref<Shopper>& ref : smelly) {
            const Shopper* customer = ref.Get();
            // Customers that are gone, inactive or still outside the shop do not trigger a spray,
            // even when they stand within range.
            if (!customer || !customer->isActive || !customer->isInside) continue;
            if (engine::Distance(customer->transform().position(), here) > cleanserRange) continue;
            // The cooldown is started before spraying, so it applies whatever the outcome of
            // Spray.
            timer = 0.0f;
            isCoolingDown = true;
            Spray();
        }
    }
}

// Content is used up first; effect and customers follow only if a can could supply it. A machine
// without customers around still spends content, since nothing here checks for them.
void AutoCleanser::Spray() {
    if (needsRefill) return;
    // No can with content was found: the machine goes into the refill state and sprays nothing.
    // AddCan lifts that state once a can with content arrives.
    if (!UseCanContent(true)) {
        isCoolingDown = true;
        needsRefill = true;
        timer = 0.0f;
        engine::Log::Info("Ran out of spray content, need refill");
        return;
    }
    if (engine::ParticleSystem* effect = sprayEffect.Get()) effect->Play();
    CustomerManager* manager = CustomerManager::Instance();
    if (!manager) return;
    const engine::Vector3 here = transform().position();
    // All active customers are told, not just the smelly ones. No distance is tested here;
    // position, range and potency are passed on with the call.
    for (const engine::Ref<Shopper>& ref : manager->GetActiveCustomers())
        if (Shopper* customer = ref.Get()) customer->ReceiveSpray(here, cleanserRange, potency);
}

// Answers whether a spray is possible and, if asked to deplete, takes the content for one. Even
// with depleteItemContent false it tidies up, dropping dead references and sending empty cans back
// to the pool.
bool AutoCleanser::UseCanContent(bool depleteItemContent) {
    // References whose item no longer exists are dropped first, so that canCount below counts real
    // cans only.
    cans.erase(std::remove_if(cans.begin(), cans.end(), [](const engine::Ref<ShopItem>& r) { return !r; }), cans.end());
    canCount = static_cast<int>(cans.size());
    if (canCount < 1) return false;
    ReturnEmptyCans();

    ShopItem* chosen = nullptr;
    for (const engine::Ref<ShopItem>& ref : cans) {
        ShopItem* can = ref.Get();
        // The can with the least content left is used first, so opened cans are finished before
        // full ones. With 0.8, 0.3 and 0.5 the second is chosen; on a tie the earlier can stays
        // chosen.
        if (can && HasContent(*can) && (!chosen || can->GetContentFill() < chosen->GetContentFill())) chosen = can;
    }
    if (!chosen) return false;
    if (!depleteItemContent) return true;

    chosen->UseContent(contentPerSpray);
    // A can emptied by this spray leaves at once. If it was the last one with content, RemoveCan
    // already sets needsRefill through AfterCanLeft, yet the result is still true because this
    // spray has been paid for.
    if (!HasContent(*chosen)) {
        chosen->ReturnToPool();
        RemoveCan(chosen);
    }
    return true;
}

// --- cans ----------------------------------------------------------------------------------------

void AutoCleanser::ReturnEmptyCans() {
    // Iterates over a copy because RemoveCan erases from the list, which would invalidate the
    // loop's iterators.
    const std::vector<engine::Ref<ShopItem>> held = cans;
    for (const engine::Ref<ShopItem>& ref : held) {
        ShopItem* can = ref.Get();
        if (can && !HasContent(*can)) {
            can->ReturnToPool();
            RemoveCan(can);
        }
    }
}

// Cans fill the slots from the front without gaps, so the count is also the index of the next free
// slot: with 2 cans held, it is slot 2, the third one.
engine::Transform* AutoCleanser::GetNextSlot() const {
    if (!HasFreeSlot()) return nullptr;
    return canSlots[static_cast<size_t>(canCount)].Get();
}

// Returns false, leaving the item untouched, when it is null, already held or without a free slot.
// The caller then still has to deal with it, as LoadFromSave does by returning it to the pool.
bool AutoCleanser::AddCan(ShopItem* item, bool addToFront) {
    if (!item) return false;
    const engine::Ref<ShopItem> ref(item);
    // A can listed twice would take two slots and be handed to the pool twice.
    if (std::find(cans.begin(), cans.end(), ref) != cans.end()) return false;
    // The slot must be looked up before the insertion, while canCount is still the number of cans
    // held before this one.
    engine::Transform* slot = GetNextSlot();
    if (!slot) {
        engine::Log::Warningf("{}: no free can slot, can refused", gameObject().name());
        return false;
    }
    // An empty can does not end the refill state, since it could not supply a spray.
    if (HasContent(*item)) needsRefill = false;
    if (addToFront)
        cans.insert(cans.begin(), ref);
    else
        cans.push_back(ref);
    canCount = static_cast<int>(cans.size());
    RefreshPanelAmount();
    item->MoveIntoSlot(slot, slot, false);
    return true;
}

// Only takes the can off the list; returning it to the pool is up to the caller. A null or
// unlisted item is ignored.
void AutoCleanser::RemoveCan(ShopItem* item) {
    if (!item) return;
    auto it = std::find(cans.begin(), cans.end(), engine::Ref<ShopItem>(item));
    if (it == cans.end()) return;
    cans.erase(it);
    canCount = static_cast<int>(cans.size());
    AfterCanLeft();
}

// Hands the last can (true) or the first (false) to the caller, who becomes responsible for it; it
// is not returned to the pool. Null means the machine was empty or the listed can no longer
// existed.
ShopItem* AutoCleanser::TakeCan(bool getLastItem) {
    if (cans.empty()) return nullptr;
    auto it = getLastItem ? cans.end() - 1 : cans.begin();
    ShopItem* can = it->Get();
    cans.erase(it);
    canCount = static_cast<int>(cans.size());
    AfterCanLeft();
    return can;
}

// Shared follow-up of RemoveCan and TakeCan, called once list and count are up to date. It checks
// for remaining content, updates the panel and moves the remaining cans up: when the can in slot 0
// leaves, the one from slot 1 takes its place.
void AutoCleanser::AfterCanLeft() {
    const bool anyContent =
        std::any_of(cans.begin(), cans.end(), [](const engine::Ref<ShopItem>& r) { return r && HasContent(*r); });
    if (!anyContent) {
        isCoolingDown = true;
        needsRefill = true;
        timer = 0.0f;
    }
    RefreshPanelAmount();
    // Can i sits in slot i again.
    for (size_t i = 0; i < cans.size() && i < canSlots.size(); ++i) {
        ShopItem* can = cans[i].Get();
        engine::Transform* slot = canSlots[i].Get();
        if (!can || !slot) continue;
        // A can still in flight only gets a new destination; placing it directly would cut its
        // flight short.
        if (can->isFlyingToTarget) {
            can->flyTarget = slot;
        } else {
            can->transform().SetParent(slot, true);
            can->transform().set_position(slot->position());
        }
    }
}

void AutoCleanser::RefreshPanelAmount() const {
    // The panel is shared, so a machine that is not highlighted must not write its count over that
    // of another one.
    if (!isHighlighted) return;
    if (AutoCleanserInfoPanel* panel = AutoCleanserInfoPanel::Instance()) panel->SetItemAmount(canCount);
}

// Moves one can from a packaging box into the machine. The checks run from wrong item type over
// empty box to full machine, and the first that fails decides the player's warning.
void AutoCleanser::InsertCanFromBox(ItemPackagingBox* itemBox, bool isPlayer) {
    if (!itemBox) return;
    ShelfCompartment* contents = itemBox->itemCompartment.Get();
    if (itemBox->GetItemType() != ItemType::Deodorant)
        return ShowWarning(isPlayer, WarningType::AutoCleanserOnlyAllowCleanser);
    if (!contents || itemBox->GetItemCount() <= 0) return ShowWarning(isPlayer, WarningType::BoxNoItem);
    if (!HasFreeSlot()) return ShowWarning(isPlayer, WarningType::AutoCleanserNoSlot);
    ShopItem* item = contents->GetFirstItem();
    // The can leaves the box only after the machine has accepted it, so a refused can stays in the
    // box instead of being lost.
    if (!item || !AddCan(item, true)) return;
    contents->RemoveItem(item);
    if (isPlayer) AudioLoader::PlayPopupLow(1.0f, 1.0f);
}

// --- save and load ----------------------------------------------------------------------------------

AutoCleanserSaveData AutoCleanser::CreateSaveData() const {
    AutoCleanserSaveData record;
    record.needsRefill = needsRefill;
    record.isOn = isOn;
    for (const engine::Ref<ShopItem>& ref : cans)
        if (const ShopItem* can = ref.Get()) record.canContents.push_back(can->GetContentFill());
    // Taken from the contents written, not from the list, so dead references cannot make the two
    // disagree.
    record.canCount = static_cast<int>(record.canContents.size());
    return record;
}

// Restores the switch and refill flags, then fills the slots with pooled cans. The cooldown
// restarts from zero, as the timer is not saved. It adds to the cans already held and does not
// clear them first.
void AutoCleanser::LoadFromSave(const AutoCleanserSaveData& saveData) {
    needsRefill = saveData.needsRefill;
    isOn = saveData.isOn;
    isCoolingDown = true;
    timer = 0.0f;
    const int wanted = std::max(0, saveData.canCount);
    // Both numbers come from the save and may disagree: a count of 4 with 3 contents loads 3 cans
    // and logs a warning, and a negative count loads none.
    const int readable = std::min(wanted, static_cast<int>(saveData.canContents.size()));
    if (readable < wanted)
        engine::Log::Warningf("{}: the save names {} cans but holds {} contents", gameObject().name(), wanted,
                              readable);
    const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(ItemType::Deodorant);
    for (int i = 0; i < readable; ++i) {
        // The first test covers the number of cans held, the second keeps i a valid index into
        // canSlots.
        if (!HasFreeSlot() || i >= SlotCount()) {
            engine::Log::Warningf("{}: {} saved cans do not fit its {} slots", gameObject().name(), wanted,
                                  SlotCount());
            break;
        }
        ShopItem* item = ShopItemPool::TakeItem(canSlots[static_cast<size_t>(i)].Get());
        if (!item) break;
        item->SetupItem(visual.mesh, visual.material, ItemType::Deodorant, visual.meshSecondary,
                        visual.materialSecondary);
        item->transform().SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
        item->SetContentFill(SavedContent(saveData.canContents[static_cast<size_t>(i)]));
        item->gameObject().SetActive(true);
        // Adding a can with content also clears a needsRefill restored above, so the flag follows
        // what is really loaded. Saved empty cans pass through here too and are discarded after
        // the loop.
        if (!AddCan(item, true)) item->ReturnToPool();
    }
    // canCount follows the cans actually inserted.
    ReturnEmptyCans();
}

// --- aiming, moving and the switch ----------------------------------------------------------------

void AutoCleanser::OnStartMoving() {
    InteractableObject::OnStartMoving();
    AutoCleanserInfoPanel::SetTarget(this, posYOffset);
}

// Letting go of the target hides the panel again.
void AutoCleanser::EndMoving() {
    InteractableObject::EndMoving();
    AutoCleanserInfoPanel::SetTarget(nullptr, posYOffset);
}

void AutoCleanser::OnRaycasted() {
    InteractableObject::OnRaycasted();
    AutoCleanserInfoPanel::SetTarget(this, posYOffset);
}

void AutoCleanser::ShowHints() {
    for (GameAction action : hintActions) {
        // Of the two switch hints only the one that changes something is shown: TurnOff while on,
        // TurnOn while off. Other actions are shown as they are.
        if ((action == GameAction::TurnOn && isOn) || (action == GameAction::TurnOff && !isOn)) continue;
        PlayerController::ShowHint(action);
    }
}

void AutoCleanser::OnRaycastEnded() {
    InteractableObject::OnRaycastEnded();
    AutoCleanserInfoPanel::SetTarget(nullptr, posYOffset);
}

// Flips the switch. Turning off resets the timer, so a timed machine waits a full interval once it
// is on again. Turning on without content is allowed but warns the player, and the machine stays
// idle until refilled.
void AutoCleanser::OnMouseButtonUp() {
    isOn = !isOn;
    if (!isOn) {
        isCoolingDown = true;
        timer = 0.0f;
    } else if (needsRefill) {
        WarningPopup::ShowWarning(WarningType::AutoCleanserRefill);
    }
    AudioLoader::PlaySfx("SFX_ButtonLightTap", kSwitchVolume, kSwitchPitch);
    if (isOn) {
        PlayerController::ShowHint(GameAction::TurnOff);
        PlayerController::HideHint(GameAction::TurnOn);
    } else {
        PlayerController::ShowHint(GameAction::TurnOn);
        PlayerController::HideHint(GameAction::TurnOff);
    }
}

// --- info panel -------------------------------------------------------------------------------------

namespace {

// Does nothing for an unset or destroyed object, so panel parts may be missing.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(shown);
}

}  // namespace

// Everything starts hidden; SetTarget shows the displays, and ShowStatus picks the icon.
void AutoCleanserInfoPanel::Awake() {
    SetShown(workingIcon, false);
    SetShown(offIcon, false);
    SetShown(refillIcon, false);
    SetShown(panelDisplay, false);
    SetShown(rangeDisplay, false);
}

// Points the shared panel at a machine, or releases it with null. The height is updated even for
// the same target, but visibility is then left as it is.
void AutoCleanserInfoPanel::SetTarget(AutoCleanser* newTarget, float posYOffset) {
    AutoCleanserInfoPanel* panel = Instance();
    if (!panel) return;
    panel->heightOffset = posYOffset;
    if (newTarget == panel->target.Get()) return;
    SetShown(panel->panelDisplay, false);
    SetShown(panel->rangeDisplay, false);
    panel->target = newTarget;
    if (!newTarget) {
        // Without a transform to follow, LateUpdate returns at once.
        panel->followTransform.Reset();
        return;
    }
    // Must be set before Configure, which redraws the slots from itemAmount.
    panel->itemAmount = newTarget->GetCanCount();
    panel->Configure(newTarget->SlotCount(), newTarget->potency, newTarget->dispenseMethod, newTarget->cleanserRange,
                     newTarget->cooldownTime);
    panel->followTransform = &newTarget->transform();
    panel->transform().set_position(newTarget->transform().position() +
                                    engine::Vector3(0.0f, 1.0f, 0.0f) * panel->heightOffset);
    SetShown(panel->panelDisplay, true);
    SetShown(panel->rangeDisplay, true);
}

void AutoCleanserInfoPanel::Configure(int maxSlot, int potency, int dispenseMethod, float cleanserRange,
                                      float cooldownTime) {
    (void)potency;
    (void)dispenseMethod;
    targetCooldown = cooldownTime;
    if (engine::Transform* range = rangeTransform.Get()) range->set_localScale(engine::Vector3(cleanserRange));
    // The panel may have been built with more slots than this machine has: with 4 built and
    // maxSlot 2, slots 0 and 1 are shown and the others hidden.
    for (size_t i = 0; i < slotObjects.size(); ++i) SetShown(slotObjects[i], static_cast<int>(i) < maxSlot);
    SetItemAmount(itemAmount);
}

void AutoCleanserInfoPanel::SetItemAmount(int amount) {
    itemAmount = amount;
    // The two lists may differ in length, so the loop runs to the longer one and checks each index
    // separately. With an amount of 2 and 4 slots, the first two show their fill and the last two
    // their empty image.
    const size_t slots = std::max(canFills.size(), emptySlotImages.size());
    for (size_t i = 0; i < slots; ++i) {
        const bool filled = static_cast<int>(i) < amount;
        if (i < canFills.size())
            if (engine::Image* fill = canFills[i].Get()) fill->gameObject().SetActive(filled);
        if (i < emptySlotImages.size()) SetShown(emptySlotImages[i], !filled);
    }
}

void AutoCleanserInfoPanel::SetPanelVisible(bool isVisible) {
    if (AutoCleanserInfoPanel* panel = Instance()) SetShown(panel->panelDisplay, isVisible);
}

void AutoCleanserInfoPanel::SetRangeVisible(bool isVisible) {
    if (AutoCleanserInfoPanel* panel = Instance()) SetShown(panel->rangeDisplay, isVisible);
}

void AutoCleanserInfoPanel::LateUpdate() {
    engine::Transform* follow = followTransform.Get();
    if (!follow) return;
    const PlayerState state = BoxPlayerLink::State();
    // In any other player state the panel itself is hidden, while the range display is left alone.
    if (state != PlayerState::DefaultState && state != PlayerState::HoldingBoxState &&
        state != PlayerState::HoldingItemState && state != PlayerState::MovingObjectState)
        SetShown(panelDisplay, false);

    engine::Transform& self = transform();
    self.set_position(follow->position() + engine::Vector3(0.0f, 1.0f, 0.0f) * heightOffset);
    engine::Transform* eye = lookAtTarget.Get();
    // Without a fixed viewer the main camera is looked up anew each time, so a change of camera is
    // followed.
    if (!eye)
        if (engine::Camera* camera = engine::Camera::main()) eye = &camera->transform();
    if (eye) {
        // Turned to the viewer, readable from the front.
        const engine::Vector3 away = self.position() - eye->position();
        // With viewer and panel at the same point there is no direction to turn to, so the old
        // rotation is kept.
        if (glm::length(away) > 1e-4f) self.set_rotation(engine::LookRotation(away));
    }
    if (const AutoCleanser* cleanser = target.Get()) ShowStatus(*cleanser);
}

void AutoCleanserInfoPanel::ShowStatus(const AutoCleanser& cleanser) {
    if (engine::Image* fill = cooldownFill.Get())
        fill->set_fillAmount(targetCooldown > 0.0f ? cleanser.GetTimer() / targetCooldown : 1.0f);
    // Exactly one of the three icons is on. Being off takes precedence, so a switched-off machine
    // without content shows the off icon, not the refill one.
    const bool working = cleanser.IsOn() && !cleanser.NeedsRefill();
    const bool refill = cleanser.IsOn() && cleanser.NeedsRefill();
    SetShown(workingIcon, working);
    SetShown(refillIcon, refill);
    SetShown(offIcon, !cleanser.IsOn());
    const std::vector<engine::Ref<ShopItem>>& cans = cleanser.GetCans();
    // Can i drives fill image i; whether that image is shown at all is decided by SetItemAmount.
    for (size_t i = 0; i < cans.size() && i < canFills.size(); ++i)
        if (engine::Image* fill = canFills[i].Get())
            if (const ShopItem* can = cans[i].Get()) fill->set_fillAmount(can->GetContentFill());
}

// --- building the panel -----------------------------------------------------------------------------

namespace {

engine::GameObject* UiChild(const std::string& name, engine::Transform& parent, const engine::Vector2& at,
                            const engine::Vector2& size) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rect = engine::EnsureRectTransform(*g);
    rect.set_anchoredPosition(at);
    rect.set_sizeDelta(size);
    return g;
}

// Images do not take pointer raycasts, so the panel cannot catch clicks meant for something else.
engine::Image* UiImage(const std::string& name, engine::Transform& parent, const engine::Vector2& at,
                       const engine::Vector2& size, const engine::Color& color) {
    auto* image = UiChild(name, parent, at, size)->AddComponent<engine::Image>();
    image->set_color(color);
    image->set_raycastTarget(false);
    return image;
}

}  // namespace

// Builds the panel for up to slotPositions cans and returns it active but with its displays
// hidden. With a null lookAt it turns to the main camera.
AutoCleanserInfoPanel* BuildAutoCleanserInfoPanel(engine::Transform* parent, engine::Transform* lookAt,
                                                  int slotPositions) {
    engine::GameObject* root = engine::GameObject::Create("AutoCleanserInfoPanel", parent);
    root->SetActive(false);

    engine::GameObject* display = engine::GameObject::Create("PanelDisplay", &root->transform());
    auto* canvas = display->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    engine::EnsureRectTransform(*display).set_sizeDelta({320.0f, 140.0f});
    // Scales the 320 by 140 canvas units down to 0.64 by 0.28 in the root's space.
    display->transform().set_localScale(engine::Vector3(0.002f));
    engine::Transform& d = display->transform();
    UiImage("Background", d, {0.0f, 0.0f}, {320.0f, 140.0f}, engine::Color(0.1f, 0.1f, 0.12f, 0.8f));
    // The three status icons share one spot, since ShowStatus shows only one at a time.
    engine::Image* working = UiImage("WorkingIcon", d, {-130.0f, 45.0f}, {36.0f, 36.0f}, engine::Color::green);
    engine::Image* off = UiImage("OffIcon", d, {-130.0f, 45.0f}, {36.0f, 36.0f}, engine::Color::grey);
    engine::Image* refill = UiImage("RefillIcon", d, {-130.0f, 45.0f}, {36.0f, 36.0f}, engine::Color::red);
    engine::Image* cooldown = UiImage("CooldownFill", d, {30.0f, 45.0f}, {220.0f, 16.0f}, engine::Color::cyan);
    cooldown->set_type(engine::Image::Type::Filled);
    cooldown->set_fillMethod(engine::Image::FillMethod::Horizontal);

    engine::GameObject* range = engine::GameObject::Create("RangeDisplay", &root->transform());
    engine::GameObject* disc = engine::GameObject::Create("Range", &range->transform());

    // Woken once its references are set, so that it starts hidden.
    auto* panel = root->AddComponent<AutoCleanserInfoPanel>();
    panel->panelDisplay = display;
    panel->rangeDisplay = range;
    panel->workingIcon = &working->gameObject();
    panel->offIcon = &off->gameObject();
    panel->refillIcon = &refill->gameObject();
    panel->cooldownFill = cooldown;
    panel->rangeTransform = &disc->transform();
    panel->lookAtTarget = lookAt;
    // The slots share a width of 300, centred on the panel. Four slots give a step of 75 with
    // centres at -112.5, -37.5, 37.5 and 112.5, each 69 wide to leave a gap of 6. The lower bound
    // of 1 prevents a division by zero.
    const float step = 300.0f / static_cast<float>(std::max(1, slotPositions));
    for (int i = 0; i < slotPositions; ++i) {
        const engine::Vector2 at{-150.0f + step * (static_cast<float>(i) + 0.5f), -25.0f};
        engine::GameObject* slot = UiChild("Slot" + std::to_string(i), d, at, {step - 6.0f, 60.0f});
        engine::Image* empty = UiImage("Empty", slot->transform(), {0.0f, 0.0f}, {step - 6.0f, 60.0f},
                                       engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        engine::Image* fill = UiImage("Content", slot->transform(), {0.0f, 0.0f}, {step - 6.0f, 60.0f},
                                      engine::Color(0.4f, 0.8f, 1.0f, 1.0f));
        fill->set_type(engine::Image::Type::Filled);
        fill->set_fillMethod(engine::Image::FillMethod::Vertical);
        // The three lists grow together, so one index means the same slot in each of them.
        panel->slotObjects.push_back(slot);
        panel->emptySlotImages.push_back(&empty->gameObject());
        panel->canFills.push_back(fill);
    }
    root->SetActive(true);
    return panel;
}
