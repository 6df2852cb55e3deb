/*
 * Passes a shelf label's state on to its display and turns clicks into calls on the compartment or
 * the set-price screen. The display and the compartment are looked up afresh in each call, and a
 * call whose target is gone does nothing to it.
 */
#include "checkout/ShelfPriceTag.h"

#include "checkout/SetPriceScreen.h"
#include "engine/core/Transform.h"
#include "player/PlayerController.h"
#include "shop/ShelfCompartment.h"

void ShelfPriceTag::SetVisible(bool isVisible) {
    gameObject().SetActive(isVisible);
    if (PriceTagDisplay* d = display.Get()) d->gameObject().SetActive(isVisible);
}

void ShelfPriceTag::SetItemType(ItemType itemType) {
    if (PriceTagDisplay* d = display.Get()) d->SetItemIcon(itemType);
}

void ShelfPriceTag::SetAmount(int amount) {
    if (PriceTagDisplay* d = display.Get()) d->SetAmount(amount);
}

void ShelfPriceTag::SetPrice(float price) {
    if (PriceTagDisplay* d = display.Get()) d->SetPrice(price);
}

void ShelfPriceTag::Refresh() {
    if (PriceTagDisplay* d = display.Get()) d->RefreshPrice();
}

void ShelfPriceTag::SetScale(float scale) {
    if (PriceTagDisplay* d = display.Get()) d->transform().set_localScale(engine::Vector3(scale));
}

// Clearing the flag does not hide the visual root again; it stays as it is.
void ShelfPriceTag::SetIgnoreCull(bool ignoreCull) {
    PriceTagDisplay* d = display.Get();
    if (!d) return;
    d->SetIgnoreCull(ignoreCull);
    if (ignoreCull)
        if (engine::Transform* root = d->visualRoot.Get()) root->gameObject().SetActive(true);
}

void ShelfPriceTag::ShowHints() {
    if (isLabelOnly) {
        PlayerController::ShowHint(GameAction::RemoveLabel);
        return;
    }
    const ShelfCompartment* c = compartment.Get();
    // A tag without a compartment counts as empty, so it still offers RemoveLabel.
    const bool holdsItems = c && c->itemCount != 0;
    for (GameAction action : hintActions)
        if (!(action == GameAction::RemoveLabel && holdsItems)) PlayerController::ShowHint(action);
}

void ShelfPriceTag::OnMouseButtonUp() {
    if (isLabelOnly) return;
    const PriceTagDisplay* d = display.Get();
    // The screen opens even without a display, then for ItemType::None.
    if (SetPriceScreen* screen = SetPriceScreen::Instance()) screen->OpenForItem(d ? d->GetItemType() : ItemType::None);
}

void ShelfPriceTag::OnRightMouseButtonUp() {
    // Label-only tags are not excluded here, unlike on a left click.
    if (ShelfCompartment* c = compartment.Get()) c->ClearItemType(true);
}
