/*
 * Sells catalogue furniture through a list of pooled rows, a details panel and a separate purchase
 * panel. Init fills one row per catalogue entry; pressing an unlocked row calls SelectEntry, which
 * stores the index and price that Checkout later hands to Buy. FurniturePurchasePanel keeps its
 * own index and price but pays through the same Buy, so charging, boxed delivery, saving and
 * recording happen in one place.
 */
#include "phone_ui/FurnitureShopUIScreen.h"

#include <algorithm>

#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/ItemIcon.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShopObjectManager.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

void ShowIcon(const engine::Ref<engine::Image>& ref, ObjectType type) {
    if (engine::Image* image = ref.Get()) ShowFurnitureIcon(*image, type);
}

}  // namespace

// --- the app ---------------------------------------------------------------------------------

void FurnitureShopUIScreen::Init() {
    // Init runs at every opening, so the checkout listener is added only the first time; a second
    // one would buy twice per click.
    if (!poolMade_) {
        poolMade_ = true;
        if (engine::Button* b = checkoutBtn.Get()) {
            engine::Ref<FurnitureShopUIScreen> self(this);
            b->onClick.AddListener([self] {
                if (FurnitureShopUIScreen* s = self.Get()) s->Checkout();
            });
        }
    }
    // Rows beyond the current catalogue count stay hidden, since only the entries found below are
    // switched on again.
    for (const engine::Ref<FurnitureShopEntry>& ref : rows)
        if (FurnitureShopEntry* row = ref.Get()) row->SetActive(false);
    const int count = GameDataCatalog::GetFurnitureEntryCount();
    for (int i = 0; i < count; ++i) {
        while (rows.size() <= static_cast<size_t>(i)) {
            engine::GameObject* made = engine::Instantiate(rowTemplate, listContent.Get());
            FurnitureShopEntry* row = made ? made->GetComponentInChildren<FurnitureShopEntry>(true) : nullptr;
            if (!row) {
                engine::Log::Error("FurnitureShopUIScreen: its row template makes no FurnitureShopEntry");
                // The base Init still has to run when the list cannot be completed.
                UIScreen::Init();
                return;
            }
            rows.emplace_back(row);
        }
        // Row position and catalogue index are the same number, and SelectEntry relies on this to
        // find the row to highlight.
        if (FurnitureShopEntry* row = rows[static_cast<size_t>(i)].Get()) {
            row->Fill(this, i);
            row->SetActive(true);
        }
    }
    // The list opens with no details showing; SelectEntry brings the panel back.
    SetShown(detailsPanel, false);
    UIScreen::Init();
}

void FurnitureShopUIScreen::Open() {
    Init();
    UIScreen::Open();
    // Puts the list back to its start position, undoing any scrolling from the last visit. Only a
    // RectTransform has an anchored position, hence the cast.
    if (engine::Transform* content = listContent.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(content)) rect->set_anchoredPosition({0.0f, 0.0f});
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void FurnitureShopUIScreen::SelectEntry(int index) {
    selectedIndex = index;
    // The old highlight goes off before the new one goes on, so pressing the same row twice leaves
    // it lit.
    if (FurnitureShopEntry* previous = selectedRow.Get()) SetShown(previous->highlight, false);
    // Cleared first so that an index without a row leaves nothing marked as selected.
    selectedRow.Reset();
    if (index >= 0 && static_cast<size_t>(index) < rows.size()) {
        selectedRow = rows[static_cast<size_t>(index)];
        if (FurnitureShopEntry* row = selectedRow.Get()) SetShown(row->highlight, true);
    }
    SetShown(detailsPanel, true);
    const FurnitureCatalogEntry entry = GameDataCatalog::GetFurnitureEntry(index);
    // Checkout charges this stored price, the same one the details panel shows.
    selectedPrice = entry.price;
    ShowIcon(detailsIcon, entry.objectType);
    SetText(detailsNameText, entry.GetLocalizedName());
    SetText(detailsDescriptionText, entry.GetLocalizedDescription());
    SetText(detailsPriceText, Money(entry.price));
}

void FurnitureShopUIScreen::Checkout() {
    // A price of zero or less stands for nothing chosen.
    if (selectedPrice <= 0.0f) {
        WarningPopup::ShowWarning(WarningType::NothingInCart);
        return;
    }
    Buy(selectedPrice, selectedIndex);
}

// The result tells whether the price was taken; Confirm closes its panel on it.
bool FurnitureShopUIScreen::Buy(float totalCost, int index) {
    // Payment comes before the spawn, so a refused purchase leaves no box behind and records
    // nothing.
    if (!GameState::TrySpend(totalCost)) {
        WarningPopup::ShowWarning(WarningType::Money);
        return false;
    }
    const FurnitureCatalogEntry entry = GameDataCatalog::GetFurnitureEntry(index);
    // These defaults are used when no delivery point is found: the box then appears at the origin,
    // unturned.
    engine::Vector3 at = engine::Vector3Zero();
    engine::Quaternion turn = engine::QuaternionIdentity();
    if (const engine::Transform* point = RestockDeliveryManager::GetRandomDeliveryPoint()) {
        at = point->position();
        turn = point->rotation();
    } else {
        engine::Log::Error("FurnitureShopUIScreen: no delivery point; the bought piece is delivered at the origin");
    }
    if (!ShopObjectManager::SpawnObjectBoxed(entry.objectType, at, turn))
        engine::Log::Errorf("FurnitureShopUIScreen: catalogue row {} could not be delivered ({})", index,
                            ObjectTypeName(entry.objectType));
    StartRoutine(SaveLayoutAfterPurchase());
    RecordUpgradePurchase(totalCost);
    return true;
}

// --- rows ------------------------------------------------------------------------------------

void FurnitureShopEntry::Awake() {
    // Keeps a repeated Awake from binding the button twice.
    if (bound_) return;
    bound_ = true;
    engine::BindClick(button, this, &FurnitureShopEntry::OnPressButton);
}

// The stored level is one below the shown one: for a requirement of 5, a stored 4 is enough and a
// stored 3 is locked.
bool FurnitureShopEntry::IsLocked() const { return GameState::ShopLevel + 1 < requiredLevel; }

void FurnitureShopEntry::Fill(FurnitureShopUIScreen* furnitureShopUIScreen, int index) {
    screen = furnitureShopUIScreen;
    catalogIndex = index;
    const FurnitureCatalogEntry entry = GameDataCatalog::GetFurnitureEntry(index);
    // The label's first text is its localisation term, so it must be saved before the level text
    // replaces it. Later fills find the term already stored and leave it alone.
    if (levelTextTerm.empty())
        if (const engine::Text* t = levelText.Get()) levelTextTerm = t->text();
    // IsLocked reads this field, so it has to be set before the call below.
    requiredLevel = entry.requiredLevel;
    const bool locked = IsLocked();
    if (locked)
        SetText(levelText, FormatUtility::Replaced(engine::Localization::Get(levelTextTerm), "XXX",
                                                   std::to_string(requiredLevel)));
    SetShown(levelText, locked);
    SetShown(lockOverlay, locked);
    SetShown(lockOverlay2, locked);
    ShowIcon(icon, entry.objectType);
    SetText(nameText, entry.GetLocalizedName());
    SetText(priceText, Money(entry.price));
    // Refilling clears the highlight, so a reopened list starts with no row lit.
    SetShown(highlight, false);
}

void FurnitureShopEntry::OnPressButton() {
    // The lock is worked out again at the press from the current shop level, not taken from the
    // overlays drawn by the last Fill. A locked row ignores the press without a warning.
    if (IsLocked()) return;
    if (FurnitureShopUIScreen* s = screen.Get()) s->SelectEntry(catalogIndex);
}

// --- the single-row checkout ---------------------------------------------------------------------

void FurniturePurchasePanel::ShowEntry(FurnitureShopUIScreen* furnitureShopUIScreen, int index) {
    furnitureShop = furnitureShopUIScreen;
    catalogIndex = index;
    const FurnitureCatalogEntry entry = GameDataCatalog::GetFurnitureEntry(index);
    // Kept for Confirm, so the amount charged is the amount displayed even though the entry itself
    // is not stored.
    price = entry.price;
    ShowIcon(icon, entry.objectType);
    SetText(nameText, entry.GetLocalizedName());
    SetText(descriptionText, entry.GetLocalizedDescription());
    SetText(priceText, Money(price));
}

void FurniturePurchasePanel::Confirm() {
    if (price <= 0.0f) {
        WarningPopup::ShowWarning(WarningType::NothingInCart);
        return;
    }
    FurnitureShopUIScreen* s = furnitureShop.Get();
    if (!s) {
        engine::Log::Error("FurniturePurchasePanel: no furniture shop to buy through");
        return;
    }
    // When the money is short, Buy has already shown the warning and the panel stays open with its
    // entry.
    if (s->Buy(price, catalogIndex)) CloseScreen();
}
