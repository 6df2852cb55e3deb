/*
 * Runs a two-tab shop in which a screen fills a pool of reusable rows and a row press travels back
 * to the screen as a purchase. RefreshRows shows either the warehouse offer or the rooms of the
 * current tab, and each row works out its own state in Fill from the room counts and shop level in
 * GameState. A press is tested in the row first, then BuyExpansion charges, opens the next room
 * and refills the rows. Both sides carry an isShopB flag, and a purchase goes ahead only while the
 * two agree.
 */
#include "phone_ui/ExpansionShopScreen.h"

#include <algorithm>

#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/ShopPurchase.h"
#include "phone_ui/AdsController.h"
#include "shop/RoomExpansionManager.h"
#include "shop/ShopObjectManager.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

// The term is translated first and the number put in afterwards, so a translation reading "Level
// XXX" becomes "Level 15" for level 15.
std::string WithLevel(const std::string& term, int level) {
    return FormatUtility::Replaced(engine::Localization::Get(term), "XXX", std::to_string(level));
}

}  // namespace

// The lower bound only matters for index 0, where 2i + 1 gives 1 and is raised to 2. The integer
// division adds a jump at every fourth room: index 3 needs 7, index 4 needs 9 + 2 = 11, and the
// last row, index 19, needs 39 + 8 = 47.
int ExpansionShopScreen::ShopRoomRequiredLevel(int index) {
    return std::max(std::min(2 * index + 1, 50), 2) + 2 * (index / 4);
}

// Index 0 needs 20 and index 3 needs 35; index 4 starts a new group of four and jumps to 20 + 10 +
// 20 = 50.
int ExpansionShopScreen::WarehouseRoomRequiredLevel(int index) { return 5 * index + 10 * (index / 4) + 20; }

void ExpansionShopScreen::Awake() {
    UIScreen::Awake();
    // Listeners are added, not replaced, so a second pass would make one click run UnlockWarehouse
    // twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<ExpansionShopScreen> self(this);
    for (size_t i = 0; i < tabToggles.size(); ++i)
        if (engine::Toggle* toggle = tabToggles[i].Get()) {
            engine::Ref<engine::Toggle> tab(toggle);
            const bool warehouseTab = i == 1;
            // The listener resolves its references at each call, so a screen or toggle that is
            // gone by then is skipped. Only the tab switched on rebuilds the rows, while a tab
            // switched off still needs its label recoloured.
            toggle->onValueChanged.AddListener([self, tab, warehouseTab](bool on) {
                ExpansionShopScreen* s = self.Get();
                if (!s) return;
                if (on) {
                    s->isShopB = warehouseTab;
                    s->RefreshRows();
                }
                if (engine::Toggle* t = tab.Get()) screen_kit::ColourTabLabel(*t, s->labelColors);
            });
        }
    for (const engine::Ref<engine::Button>& ref : {unlockBtn1, unlockBtn2})
        if (engine::Button* b = ref.Get())
            b->onClick.AddListener([self] {
                if (ExpansionShopScreen* s = self.Get()) s->UnlockWarehouse();
            });
}

void ExpansionShopScreen::ColourTabLabels() { screen_kit::ColourTabLabels(tabToggles, labelColors); }

void ExpansionShopScreen::Init() {
    RefreshRows();
    UIScreen::Init();
}

void ExpansionShopScreen::Open() {
    UIScreen::Open();
    // Init refills the rows without touching isShopB, which is why the tab shown last comes back.
    Init();
    // The listeners colour a label only when its toggle changes, so opening has to colour them all
    // itself.
    ColourTabLabels();
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void ExpansionShopScreen::SetTab(bool shopB) {
    isShopB = shopB;
    RefreshRows();
}

void ExpansionShopScreen::RefreshRows() {
    // All pooled rows go off first. The warehouse tab uses 8 rows, so rows 8 to 19 left from the
    // shop tab must not stay visible, and the warehouse offer shows none.
    for (const engine::Ref<ExpansionShopEntry>& ref : rows)
        if (ExpansionShopEntry* row = ref.Get()) row->SetActive(false);
    if (isShopB) {
        // The label starts out holding its localisation term. It is read once, before the SetText
        // below overwrites it with the finished text, and kept for later refreshes.
        if (warehouseLevelTerm.empty())
            if (const engine::Text* t = warehouseLevelText.Get()) warehouseLevelTerm = t->text();
        SetText(warehousePriceText, Money(warehousePrice));
        SetText(warehouseLevelText, WithLevel(warehouseLevelTerm, warehouseRequiredLevel));
        // GameState::ShopLevel is one below the level the player sees. With a requirement of 15, a
        // stored 13 is shown as 14 and keeps the label on; a stored 14 switches it off.
        if (engine::Text* t = warehouseLevelText.Get())
            t->set_enabled(GameState::ShopLevel + 1 < warehouseRequiredLevel);
        if (!GameState::WarehouseUnlocked) {
            SetShown(warehouseUnlockPanel, true);
            return;
        }
    }
    SetShown(warehouseUnlockPanel, false);
    const int n = isShopB ? kWarehouseRooms : kShopRooms;
    for (int i = 0; i < n; ++i) {
        // The pool grows only as far as needed and never shrinks, so changing tabs reuses rows
        // already made.
        while (rows.size() <= static_cast<size_t>(i)) {
            engine::GameObject* made = engine::Instantiate(rowTemplate, listContent.Get());
            ExpansionShopEntry* row = made ? made->GetComponentInChildren<ExpansionShopEntry>(true) : nullptr;
            if (!row) {
                engine::Log::Error("ExpansionShopScreen: its row template makes no ExpansionShopEntry");
                return;
            }
            rows.emplace_back(row);
        }
        if (ExpansionShopEntry* row = rows[static_cast<size_t>(i)].Get()) {
            row->Fill(this, i, isShopB);
            row->SetActive(true);
        }
    }
}

// Opens whichever room is next, not room index, which serves only the log. The row has to make
// sure beforehand that its index is the next one.
void ExpansionShopScreen::BuyExpansion(float totalCost, int index, bool shopB) {
    // A request from a row filled for the other tab is dropped before any money moves.
    if (shopB != isShopB) return;
    // The room is opened before anything is charged: without a next room the
    // purchase would take the money and open nothing.
    const bool hasRoom = shopB ? RoomExpansionManager::HasNextWarehouseRoom() : RoomExpansionManager::HasNextShopRoom();
    if (!hasRoom) {
        engine::Log::Warningf("ExpansionShopScreen: no {} room {} to open; nothing was charged",
                              shopB ? "warehouse" : "shop", index);
        return;
    }
    if (!GameState::TrySpend(totalCost)) {
        WarningPopup::ShowWarning(WarningType::Money);
        return;
    }
    if (shopB)
        RoomExpansionManager::UnlockNextWarehouseRoom();
    else
        RoomExpansionManager::UnlockNextShopRoom();
    RecordUpgradePurchase(totalCost);
    StartRoutine(SaveLayoutAfterPurchase());
    // One purchase changes more than the pressed row: when the count goes from 3 to 4, row 3
    // becomes bought and row 4 becomes the next one for sale.
    for (size_t i = 0; i < rows.size(); ++i)
        if (ExpansionShopEntry* row = rows[i].Get()) row->Fill(this, static_cast<int>(i), shopB);
}

void ExpansionShopScreen::UnlockWarehouse() {
    // While this flag is set the press is ignored without a warning.
    if (GameBuilder::blockWarehouseUnlock) return;
    if (GameState::WarehouseUnlocked) {
        WarningPopup::ShowWarning(WarningType::AlreadyPurchased);
        return;
    }
    if (GameState::ShopLevel + 1 < warehouseRequiredLevel) {
        WarningPopup::ShowWarning(WarningType::ShopLevelNotEnough);
        return;
    }
    // Paying comes last because TrySpend takes the money when it succeeds; the refusals above must
    // cost nothing.
    if (!GameState::TrySpend(warehousePrice)) {
        WarningPopup::ShowWarning(WarningType::Money);
        return;
    }
    RoomExpansionManager::SetWarehouseUnlocked(true);
    AchievementManager::OnShopLotBUnlocked();
    RecordUpgradePurchase(warehousePrice);
    StartRoutine(SaveLayoutAfterPurchase());
    SetShown(warehouseUnlockPanel, false);
    // The flag is set directly, without going through the toggles. RefreshRows then reads the
    // unlocked state set above and lists the rooms in place of the offer.
    isShopB = true;
    RefreshRows();
}

// --- rows ------------------------------------------------------------------------------------

void ExpansionShopEntry::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::BindClick(buyBtn, this, &ExpansionShopEntry::OnPressButton);
}

int ExpansionShopEntry::UnlockedCount() const {
    return isShopB ? GameState::WarehouseRoomCount : GameState::ShopRoomCount;
}

void ExpansionShopEntry::SetLocks(bool shown) {
    SetShown(lockObject1, shown);
    SetShown(lockObject2, shown);
}

// Safe to repeat on a pooled row: it sets every state object again, so nothing remains from the
// index or tab the row served before.
void ExpansionShopEntry::Fill(ExpansionShopScreen* expansionShopUIScreen, int index, bool shopB) {
    screen = expansionShopUIScreen;
    expansionIndex = index;
    isShopB = shopB;
    requiredLevel = shopB ? ExpansionShopScreen::WarehouseRoomRequiredLevel(index)
                          : ExpansionShopScreen::ShopRoomRequiredLevel(index);
    if (levelTextTerm.empty())
        if (const engine::Text* t = levelText.Get()) levelTextTerm = t->text();
    needsPrevious = false;
    // UnlockedCount picks its counter by isShopB, so that flag has to be set before this call.
    // With a count of 3, index 2 is bought, index 3 is for sale and index 4 waits for the room
    // before it.
    const int c = UnlockedCount();
    const bool bought = index < c;
    if (bought) {
        SetLocks(false);
        SetShown(buyableNextObject, false);
        SetShown(boughtObject, true);
    } else if (index == c) {
        SetLocks(false);
        SetShown(buyableNextObject, true);
        SetShown(boughtObject, false);
    } else {
        SetLocks(true);
        SetShown(buyableNextObject, false);
        SetShown(boughtObject, false);
        needsPrevious = true;
    }
    engine::Text* level = levelText.Get();
    // The level test comes after the order test and can put the locks back on the next room. Shop
    // room 3 needs level 7: a stored level of 6 passes, 5 shows the locks and the level label. A
    // bought room skips the test.
    if (GameState::ShopLevel + 1 >= requiredLevel || bought) {
        if (level) level->gameObject().SetActive(false);
        // A row waiting for the previous room keeps its locks even when the level is high enough;
        // only its level label goes away.
        if (!needsPrevious) SetLocks(false);
    } else {
        SetText(levelText, WithLevel(levelTextTerm, requiredLevel));
        if (level) level->gameObject().SetActive(true);
        SetLocks(true);
    }
    SetText(nameText, engine::Localization::Get("Shop Expansion") + " " + std::to_string(index + 1));
    // The price is kept so that a press charges the same amount the row displays.
    price = shopB ? GameState::GetWarehouseRoomExpansionPrice(index) : GameState::GetShopRoomExpansionPrice(index);
    SetText(priceText, Money(price));
}

// The bought test reads the live count, while needsPrevious, requiredLevel and price date from the
// last Fill. The first failing test decides the one warning shown, so a missing previous room is
// reported ahead of a low level or too little money.
void ExpansionShopEntry::OnPressButton() {
    if (expansionIndex < UnlockedCount()) {
        WarningPopup::ShowWarning(WarningType::AlreadyPurchased);
        return;
    }
    if (needsPrevious) {
        WarningPopup::ShowWarning(WarningType::UnlockPreviousRoomExpansionFirst);
        return;
    }
    if (GameState::ShopLevel + 1 < requiredLevel) {
        WarningPopup::ShowWarning(WarningType::ShopLevelNotEnough);
        return;
    }
    // The screen tests the money not yet spent this frame.
    if (GameState::GetUnspentMoney() >= price) {
        if (ExpansionShopScreen* s = screen.Get()) s->BuyExpansion(price, expansionIndex, isShopB);
        return;
    }
    WarningPopup::ShowWarning(WarningType::Money);
}
