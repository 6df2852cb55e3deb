/*
 * Runs the restocking app: choosing goods by tab, collecting them in a cart and ordering them. A
 * tab yields item types, which become indices into the restock catalogue and then pooled rows. The
 * same index identifies an item in the rows, the popup and the cart, so it is only meaningful
 * against the catalogue it came from. Cart changes are passed to the cart screen through Refresh,
 * and PayAndOrder turns the cart into deliveries and empties it. RestockAltScreen replaces only
 * the choice of rows and shares BuildRows.
 */
#include "phone_ui/RestockAppScreen.h"

#include <algorithm>

#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/RestockCartScreen.h"
#include "phone_ui/RestockItemEntry.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/ShopPurchase.h"
#include "phone_ui/TutorialManager.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShopObjectManager.h"

namespace {

using screen_kit::Money;

// Hands out a reference, so the fallback has to be static: a local empty list would be gone by the
// time the caller reads it.
const std::vector<RestockData>& Catalogue() {
    static const std::vector<RestockData> empty;
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    return catalog ? catalog->stockItemData.restockDataList : empty;
}

}  // namespace

void RestockAppScreen::Awake() {
    UIScreen::Awake();
    if (engine::GameObject* badge = cartBadge.Get()) badge->SetActive(false);
    // Binding the tabs a second time would attach their handlers twice, so a repeated Awake stops
    // here.
    if (tabsBound_) return;
    tabsBound_ = true;
    screen_kit::BindTabs(this, tabToggles);
}

void RestockAppScreen::Init() {
    if (engine::Text* t = cartTotalText.Get()) t->set_text(Money(cartItemsTotal));
    if (!isInit) {
        UIScreen::Init();
        // No page has the number -1, so the call for page 0 below gets past its same-page check
        // and builds the first list.
        currentTab = -1;
        engine::BindClick(checkoutBtn, this, &RestockAppScreen::OpenCart);
        EvaluateRestockItemPanelUI(0);
        // Page 0 has just been built, so the toggle is only made to look selected, without running
        // its handler.
        if (!tabToggles.empty())
            if (engine::Toggle* first = tabToggles.front().Get()) first->SetIsOnWithoutNotify(true);
        return;
    }
    // Returning to the first tab does not refresh anything when page 0 is already current, because
    // EvaluateRestockItemPanelUI returns early. The refill below covers that case.
    if (!tabToggles.empty())
        if (engine::Toggle* first = tabToggles.front().Get()) first->set_isOn(true);
    // The rows shown keep the figures of when they were filled; today's unit
    // cost may differ since (a new day, the new game's first market move), and
    // the popup and the cart must quote what paying charges. Refilled in place.
    for (size_t i = 0; i < shownIndices.size() && i < rows.size(); ++i)
        if (RestockItemEntry* row = rows[i].Get()) row->Fill(this, shownIndices[i]);
    MoveListToTop();
}

void RestockAppScreen::Open() {
    UIScreen::Open();
    Init();
    screen_kit::ColourTabLabels(tabToggles, tabLabelColors);
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void RestockAppScreen::SelectTab(int index) { EvaluateRestockItemPanelUI(index); }

void RestockAppScreen::EvaluateRestockItemPanelUI(int pageIndex) {
    // Choosing the current tab again keeps its rows and scroll position. A page outside 0 to 3
    // leaves the list empty and hides the rows.
    if (pageIndex == currentTab) return;
    currentTab = pageIndex;
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    static const std::vector<ItemType> none;
    const std::vector<ItemType>* list = &none;
    if (catalog) {
        const StockItemDataAsset& data = catalog->stockItemData;
        switch (pageIndex) {
            case 0: list = &data.categoryItemTypesA(); break;
            case 1: list = &data.categoryItemTypesB(); break;
            case 2: list = &data.categoryItemTypesC(); break;
            case 3: list = &data.extraItemTypes(); break;
            default: break;
        }
    }
    shownIndices.clear();
    const std::vector<RestockData>& rowsData = Catalogue();
    // Rows follow the order of the type list, and within one type the order of the catalogue. With
    // types B, A and a catalogue of A, B, B the indices are 1, 2, 0. A type without a catalogue
    // entry gets no row.
    for (ItemType type : *list)
        for (size_t i = 0; i < rowsData.size(); ++i)
            if (rowsData[i].itemType == type) shownIndices.push_back(static_cast<int>(i));
    BuildRows();
}

// Grows the pool until it holds row i, so earlier rows are reused. The result is null when the
// template gives no entry or the pooled row has been destroyed, and callers must test for it.
RestockItemEntry* RestockAppScreen::RowAt(size_t i) {
    while (rows.size() <= i) {
        engine::GameObject* made = engine::Instantiate(rowTemplate, listContent.Get());
        RestockItemEntry* row = made ? made->GetComponentInChildren<RestockItemEntry>(true) : nullptr;
        if (!row) {
            engine::Log::Error("RestockAppScreen: its row template makes no RestockItemEntry");
            return nullptr;
        }
        rows.emplace_back(row);
    }
    return rows[i].Get();
}

void RestockAppScreen::BuildRows() {
    // Rows stay in the pool when a list gets shorter, so all are hidden first: going from 12 items
    // to 5 leaves 7 hidden. Each row is filled before it is shown, so it does not appear with its
    // former item.
    for (const engine::Ref<RestockItemEntry>& ref : rows)
        if (RestockItemEntry* row = ref.Get()) row->SetActive(false);
    for (size_t i = 0; i < shownIndices.size(); ++i)
        if (RestockItemEntry* row = RowAt(i)) {
            row->Fill(this, shownIndices[i]);
            row->SetActive(true);
        }
    MoveListToTop();
}

void RestockAppScreen::MoveListToTop() {
    if (engine::Transform* content = listContent.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(content)) rect->set_anchoredPosition({0.0f, 0.0f});
}

// This screen has a single page, so the argument is ignored. There is no same-page check, so each
// call rebuilds the list.
void RestockAltScreen::EvaluateRestockItemPanelUI(int) {
    currentTab = 0;
    shownIndices.clear();
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    const std::vector<RestockData>& rowsData = Catalogue();
    if (catalog)
        for (ItemType type : catalog->stockItemData.orderedItemTypes()) {
            if (type == ItemType::None) {
                // A None type takes up a row of its own with index -1, which is passed on to Fill.
                // An order of A, None, B over a catalogue of A, B gives 0, -1, 1.
                shownIndices.push_back(-1);
                continue;
            }
            for (size_t i = 0; i < rowsData.size(); ++i)
                if (rowsData[i].itemType == type) shownIndices.push_back(static_cast<int>(i));
        }
    BuildRows();
}

// --- cart ------------------------------------------------------------------------------------

void RestockAppScreen::OpenAddToCartPopup(int index) {
    AddToCartPopup* popup = addToCartPopup.Get();
    if (!popup) return;
    popup->ShowEntry(this, index);
    OpenChild(popup);
}

// The limit counts different items, not boxes: ten boxes of one item use one place. AddToCart does
// not apply it.
bool RestockAppScreen::CanAddCartEntry() const { return static_cast<int>(cart.size()) < RestockCartScreen::MaxCount; }

int RestockAppScreen::CartBoxes(int index) const {
    for (const auto& [i, boxes] : cart)
        if (i == index) return boxes;
    return 0;
}

void RestockAppScreen::AddToCart(int index, int boxCount) {
    auto it = std::find_if(cart.begin(), cart.end(), [index](const auto& e) { return e.first == index; });
    if (it == cart.end())
        cart.emplace_back(index, std::min(boxCount, kMaxTypedBoxes));
    else
        it->second = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(it->second) + boxCount, kMaxTypedBoxes));
    if (RestockCartScreen* c = cartScreen.Get()) c->Refresh(this, cart);
}

void RestockAppScreen::RemoveFromCart(int index, int boxCount) {
    auto it = std::find_if(cart.begin(), cart.end(), [index](const auto& e) { return e.first == index; });
    if (it != cart.end()) {
        it->second -= boxCount;
        // Taking away as many boxes as there are, or more, removes the entry, so no line with zero
        // or negative boxes stays and its place becomes free for another item.
        if (it->second <= 0) cart.erase(it);
    }
    if (RestockCartScreen* c = cartScreen.Get()) c->Refresh(this, cart);
}

void RestockAppScreen::OpenCart() {
    RestockCartScreen* c = cartScreen.Get();
    if (!c) return;
    // The cart screen is brought up to date before it opens, so it shows the current entries from
    // the start.
    c->Refresh(this, cart);
    OpenChild(c);
}

void RestockAppScreen::SetCartSummary(float cost, int count) {
    // Kept as well as displayed, because Init writes the total again on each Open.
    cartItemsTotal = cost;
    if (engine::Text* t = cartTotalText.Get()) t->set_text(Money(cost));
    if (engine::Text* t = cartCountText.Get()) t->set_text(std::to_string(count));
    if (engine::GameObject* badge = cartBadge.Get()) badge->SetActive(count > 0);
}

// Falls back to the first pooled row when none matches, so a non-null result may belong to another
// item. Hidden rows are searched too.
RestockItemEntry* RestockAppScreen::FindEntryRow(int index) {
    for (const engine::Ref<RestockItemEntry>& ref : rows)
        if (RestockItemEntry* row = ref.Get(); row && row->restockIndex == index) return row;
    return rows.empty() ? nullptr : rows.front().Get();
}

int64_t RestockAppScreen::ShippingFee(int64_t boxes) {
    if (boxes <= 0) return 0;
    // The fee comes to 2 per box, at least 5 and at most 1000. One box gives 2 and two give 4,
    // both raised to 5; three give 6, and the cap is reached at 500 boxes.
    const int64_t fee = std::min<int64_t>(boxes * 10 / 5, 1000);
    return fee < 6 ? 5 : fee;
}

void RestockAppScreen::PayAndOrder(float totalCost) {
    // The balance was tested (and the spending raised) by the cart.
    DayReportRecord::Add(&DayReportData::purchaseCosts, -totalCost);
    // Works on a copy, so the loop is not disturbed if the cart changes while deliveries are being
    // queued.
    const std::vector<std::pair<int, int>> ordered = cart;
    int64_t boxes = 0;
    const std::vector<RestockData>& rowsData = Catalogue();
    for (const auto& [index, count] : ordered) {
        // The negative test comes first because the cast would turn -1 into a huge number. A
        // skipped entry adds nothing to the box count used for the rewards below.
        if (index < 0 || static_cast<size_t>(index) >= rowsData.size()) {
            engine::Log::Warningf("RestockAppScreen: cart entry {} is outside the restock catalogue; skipped", index);
            continue;
        }
        RestockDeliveryManager::QueueDelivery(rowsData[static_cast<size_t>(index)], count);
        boxes += count;
    }
    // Emptied before Refresh, so the cart screen is given the empty cart.
    cart.clear();
    if (RestockCartScreen* c = cartScreen.Get()) c->Refresh(this, cart);
    StartRoutine(SaveLayoutAfterPurchase());
    // Experience is 5 per box, not per item: two items of 3 and 1 boxes give 20.
    EventBus::Raise<AddShopExpEvent>(static_cast<int>(5 * boxes), false);
    TutorialManager::AddTaskProgress(TutorialTaskCondition::RestockItem, static_cast<float>(boxes));
    AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
}
