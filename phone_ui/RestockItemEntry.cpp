/*
 * Shows one catalogue entry as either an orderable item or a locked licence, and sells that
 * licence. Fill loads the data for an index, writes the texts and prices, and then picks the panel
 * by whether the licence is owned. The stored prices, level and index are what the two buttons act
 * on later, so Fill has to run before either is useful. Rows can be refilled with another index,
 * which is why built font sizes and the level text's term are remembered on first use. The
 * quantity popup also reads this row's labels and box price.
 */
#include "phone_ui/RestockItemEntry.h"

#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/ItemIcon.h"
#include "phone_ui/RestockAppScreen.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/TutorialManager.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"

namespace {

using screen_kit::Money;
using screen_kit::SetText;

// The item's icon picture (its colour tile while the picture is missing).
void SetIcon(const engine::Ref<engine::Image>& ref, ItemType itemType, bool enabled) {
    if (engine::Image* image = ref.Get()) {
        // The enabled flag is set last, so the caller's choice decides whether the picture shows.
        ShowItemIcon(*image, itemType);
        image->set_enabled(enabled);
    }
}

// The label's text on one line in its box: from the built size down, a
// step at a time, until it fits (a long item name or licence title).
void FitOneLine(const engine::Ref<engine::Text>& ref, int builtSize) {
    constexpr int kSmallest = 12;
    if (engine::Text* text = ref.Get(); text && builtSize > 0)
        engine::ShrinkFontToFitWidth(*text, builtSize, kSmallest);
}

// Returns 0 for a missing label, which FitOneLine takes as a reason to do nothing.
int FontSizeOf(const engine::Ref<engine::Text>& ref) { return ref.Get() ? ref.Get()->fontSize() : 0; }

}  // namespace

void RestockItemEntry::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::BindClick(cartBtn, this, &RestockItemEntry::OnPressButton);
    engine::BindClick(licenseButton, this, &RestockItemEntry::BuyLicence);
}

// Switches the two panels in opposition, so exactly one is visible. A separator needs both hidden
// and therefore does not go through here.
void RestockItemEntry::ShowLocked(bool locked) {
    if (engine::GameObject* panel = lockedPanel.Get()) panel->SetActive(locked);
    if (engine::GameObject* content = contentObject.Get()) content->SetActive(!locked);
}

void RestockItemEntry::Fill(RestockAppScreen* screen, int index) {
    // A separator returns before any data is read. The index is reset to -1 so that GetIndex no
    // longer reports the item the row showed before; prices and item type keep their old values.
    if (index < 0) {
        if (engine::GameObject* panel = lockedPanel.Get()) panel->SetActive(false);
        if (engine::GameObject* content = contentObject.Get()) content->SetActive(false);
        restockIndex = -1;
        return;
    }
    restockItemScreen = screen;
    restockIndex = index;
    const RestockData data = GameDataCatalog::GetRestockData(index);
    itemType = data.itemType;
    const PartInfo info = GameDataCatalog::GetItemData(itemType);
    // The second picture appears only for a big box whose data does not ask for a single icon. The
    // same flag drives the locked panel's pair.
    const bool second = data.isBigBox && !data.singleIcon();
    SetIcon(itemIcon, itemType, true);
    SetIcon(secondIcon, itemType, second);
    SetIcon(lockedItemIcon, itemType, true);
    SetIcon(lockedSecondIcon, itemType, second);
    itemsPerBox = RestockDeliveryManager::GetItemsPerBox(itemType, data.isBigBox);
    unitCost = GameState::GetItemUnitCost(itemType);
    // Price of a full box: a unit cost of 2.50 with 8 items gives 20. The quantity popup
    // multiplies this value by the number of boxes.
    boxPrice = unitCost * static_cast<float>(itemsPerBox);
    licensePrice = data.licensePrice();
    requiredLevel = data.requiredLevel;
    const std::string name = info.GetLocalizedName() + " (" + std::to_string(itemsPerBox) + ")";
    // Read once, before the first shrink. Reading it at every Fill would start from the already
    // reduced size, and a short name following a long one would stay small.
    if (nameFontSize_ == 0) nameFontSize_ = FontSizeOf(nameText);
    if (titleFontSize_ == 0) titleFontSize_ = FontSizeOf(lockedTitleText);
    SetText(nameText, name);
    FitOneLine(nameText, nameFontSize_);
    SetText(quantityText, "Qty : " + std::to_string(itemsPerBox));
    SetText(unitPriceText, Money(unitCost));
    SetText(boxPriceText, Money(boxPrice));
    // Everything above is written whether or not the licence is owned, so BuyLicence can later
    // reveal the content panel without another Fill.
    if (GameState::IsItemLicenseUnlocked(index)) {
        ShowLocked(false);
        return;
    }
    SetText(lockedTitleText, name + " " + engine::Localization::Get("License"));
    FitOneLine(lockedTitleText, titleFontSize_);
    SetText(licensePriceText, Money(licensePrice));
    engine::Text* level = requiredLevelText.Get();
    // The label's initial text is the localization term. It must be saved before the label is
    // overwritten below, or the next Fill would look up a finished sentence instead of the term.
    if (levelTextTerm.empty() && level) levelTextTerm = level->text();
    if (level) {
        // ShopLevel counts one lower than the required level does. A stored 4 meets a requirement
        // of 5 (4 + 1 < 5 is false) but not one of 6. BuyLicence uses the same test, so the label
        // and the purchase agree.
        const bool tooLow = GameState::ShopLevel + 1 < requiredLevel;
        if (tooLow) {
            std::string text = engine::Localization::Get(levelTextTerm);
            // Only the first XXX is replaced by the level; a translation without it is shown as it
            // is.
            if (const size_t at = text.find("XXX"); at != std::string::npos)
                text.replace(at, 3, std::to_string(requiredLevel));
            level->set_text(text);
        }
        level->gameObject().SetActive(tooLow);
    }
    if (data.excludedFromCustomers()) {
        SetText(lockedTitleText, "??? " + engine::Localization::Get("License"));
        FitOneLine(lockedTitleText, titleFontSize_);
        if (engine::Image* image = lockedItemIcon.Get()) {
            ShowHiddenItemIcon(*image);
            image->set_enabled(true);
        }
        SetIcon(lockedSecondIcon, itemType, false);
    }
    ShowLocked(true);
}

// Checks the level first, so a shop that is too low is never charged, and unlocks only after
// TrySpend succeeds. The cost goes into the day report as a negative amount: a licence of 500 adds
// -500.
void RestockItemEntry::BuyLicence() {
    if (GameState::ShopLevel + 1 < requiredLevel) {
        WarningPopup::ShowWarning(WarningType::ShopLevelNotEnough);
        return;
    }
    if (!GameState::TrySpend(licensePrice)) {
        WarningPopup::ShowWarning(WarningType::Money);
        return;
    }
    GameState::UnlockItemLicense(restockIndex);
    ShowLocked(false);
    DayReportRecord::Add(&DayReportData::upgradeCosts, -licensePrice);
    AchievementManager::OnLicenseUnlocked(itemType);
    AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
    if (itemType == ItemType::BasicCardBox)
        TutorialManager::AddTaskProgress(TutorialTaskCondition::UnlockBasicCardBox, 1.0f);
}

void RestockItemEntry::OnPressButton() {
    if (RestockAppScreen* screen = restockItemScreen.Get()) screen->OpenAddToCartPopup(restockIndex);
}
