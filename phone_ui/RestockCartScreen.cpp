/*
 * Turns a box count picked in a popup into a cart entry, and cart entries into a paid order. The
 * popup copies its texts and box price from a catalogue row and passes index and count to the app
 * screen, which owns the cart. The cart screen redraws its rows from the list passed to Refresh
 * and sends the items total and box count back to the app. The rows change nothing themselves:
 * their buttons and typed counts become add or remove calls on the app. Checkout works from what
 * the last Refresh stored in the rows and the total.
 */
#include "phone_ui/RestockCartScreen.h"

#include <algorithm>
#include <charconv>

#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "phone_ui/RestockAppScreen.h"
#include "phone_ui/RestockItemEntry.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"

namespace {

using screen_kit::Money;
using screen_kit::SetText;

// Routes a field's end-of-edit event to a member function. The listener holds a Ref rather than
// the raw owner pointer and looks it up at every call, so an event that arrives when the Ref no
// longer resolves does nothing. A missing field is skipped without an error.
template <class T>
void BindEndEdit(const engine::Ref<engine::InputField>& field, T* owner, void (T::*op)(const std::string&)) {
    engine::InputField* f = field.Get();
    if (!f) return;
    engine::Ref<T> self(owner);
    auto call = [self, op](const std::string& text) {
        if (T* o = self.Get()) (o->*op)(text);
    };
    f->onEndEdit.AddListener(call);
}

}  // namespace

// Trims spaces at both ends, takes one optional sign and then accepts digits only, so " +12 "
// gives 12, while "1 2", "-" and "3.5" are rejected. On false, count is left untouched, which lets
// callers keep their previous number.
bool ParseTypedBoxCount(const std::string& text, int& count) {
    size_t start = 0, end = text.size();
    while (start < end && text[start] == ' ') ++start;
    while (end > start && text[end - 1] == ' ') --end;
    if (start == end) return false;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const bool negative = *first == '-';
    if (negative || *first == '+') ++first;
    if (first == last) return false;
    for (const char* c = first; c != last; ++c)
        if (*c < '0' || *c > '9') return false;
    // Long digit strings only cap: no overflow.
    int64_t value = 0;
    // Stops once the value has passed the cap: "123456" is read as 1, 12, 123, 1234 and ends
    // there, and the min below makes it 999. The digits were all checked above, so leaving early
    // cannot let bad text through.
    for (const char* c = first; c != last && value <= RestockAppScreen::kMaxTypedBoxes; ++c)
        value = value * 10 + (*c - '0');
    // A negative number is valid input that means no boxes, so "-5" succeeds with 0 instead of
    // being rejected.
    count = negative ? 0 : static_cast<int>(std::min<int64_t>(value, RestockAppScreen::kMaxTypedBoxes));
    return true;
}

// --- the quantity popup ----------------------------------------------------------------------

void AddToCartPopup::Awake() {
    UIScreen::Awake();
    // The guard keeps a repeated Awake from adding the listeners again, which would make one click
    // count twice.
    if (bound_) return;
    bound_ = true;
    engine::BindClick(addBtn, this, &AddToCartPopup::Plus);
    engine::BindClick(minusBtn, this, &AddToCartPopup::Minus);
    engine::BindClick(checkoutBtn, this, &AddToCartPopup::ConfirmAdd);
    BindEndEdit(quantityInput, this, &AddToCartPopup::OnQuantityTyped);
}

// Fills the popup from the row that currently shows this index, so that row must already have been
// filled. Nothing is looked up in the catalogue again: the popup shows the prices the row shows.
// Without such a row the total comes out as 0.
void AddToCartPopup::ShowEntry(RestockAppScreen* screen, int index) {
    restockItemScreen = screen;
    restockIndex = index;
    RestockItemEntry* row = screen ? screen->FindEntryRow(index) : nullptr;
    sourceRow = row;
    if (row) {
        auto copyIcon = [](const engine::Ref<engine::Image>& to, const engine::Ref<engine::Image>& from) {
            engine::Image* t = to.Get();
            const engine::Image* f = from.Get();
            if (!t || !f) return;
            t->set_sprite(f->sprite());
            t->set_preserveAspect(f->preserveAspect());
            t->set_color(f->color());
            // The enabled flag is copied too, because a row switches its second icon off for items
            // that show a single picture.
            t->set_enabled(f->enabled());
        };
        copyIcon(icon, row->itemIcon);
        copyIcon(secondIcon, row->secondIcon);
        auto copyText = [](const engine::Ref<engine::Text>& to, const engine::Ref<engine::Text>& from) {
            if (const engine::Text* f = from.Get()) SetText(to, f->text());
        };
        copyText(nameText, row->nameText);
        copyText(perBoxText, row->quantityText);
        copyText(unitPriceText, row->unitPriceText);
        copyText(boxPriceText, row->boxPriceText);
    }
    quantity = 1;
    Refresh();
}

// Writes the quantity back into the field as well as the total. After unreadable typing this
// replaces the text with the last accepted number, and after "5000" it shows 999. The total is
// read from the source row each time, so 3 boxes at 20 give 60.
void AddToCartPopup::Refresh() {
    if (engine::InputField* field = quantityInput.Get()) field->set_text(std::to_string(quantity));
    const RestockItemEntry* row = sourceRow.Get();
    total = static_cast<float>(static_cast<double>(row ? row->boxPrice : 0.0f) * quantity);
    SetText(totalText, Money(total));
}

void AddToCartPopup::Plus() {
    quantity = std::min(quantity + 1, 99);
    Refresh();
}

void AddToCartPopup::Minus() {
    quantity = std::max(quantity - 1, 0);
    Refresh();
}

void AddToCartPopup::OnQuantityTyped(const std::string& val) {
    int n = 0;
    if (ParseTypedBoxCount(val, n)) quantity = n;
    Refresh();
}

void AddToCartPopup::ConfirmAdd() {
    // Zero is reachable through minus or by typing, and here it leaves the popup open without a
    // warning.
    if (quantity <= 0) return;
    RestockAppScreen* screen = restockItemScreen.Get();
    if (!screen) return;
    // Asked before the cart is touched, so a refusal leaves both the cart and the popup as they
    // were and the player can still close or change it.
    if (!screen->CanAddCartEntry()) {
        WarningPopup::ShowWarning(WarningType::CartTooManyItem);
        return;
    }
    screen->AddToCart(restockIndex, quantity);
    CloseScreen();
}

// --- the cart --------------------------------------------------------------------------------

void RestockCartScreen::Awake() {
    UIScreen::Awake();
    if (bound_) return;
    bound_ = true;
    engine::BindClick(confirmCheckoutBtn, this, &RestockCartScreen::ConfirmCheckout);
}

void RestockCartScreen::Open() {
    UIScreen::Open();
    if (engine::Transform* content = listContent.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(content)) rect->set_anchoredPosition({0.0f, 0.0f});
}

// Rebuilds the whole view from the list and keeps no cart of its own. Row objects are pooled: all
// are hidden first, then one per entry is refilled and shown. Going from three entries to one
// leaves rows 1 and 2 hidden for later use, so code that walks the rows must check IsActive.
void RestockCartScreen::Refresh(RestockAppScreen* screen, const std::vector<std::pair<int, int>>& cartItemList) {
    restockItemScreen = screen;
    for (const engine::Ref<RestockCartRow>& ref : rows)
        if (RestockCartRow* row = ref.Get()) row->SetActive(false);
    double itemsTotal = 0.0;
    int64_t boxes = 0;
    for (size_t i = 0; i < cartItemList.size(); ++i) {
        // Creates a row only when the pool is shorter than the list. The search includes inactive
        // objects, so a template that is switched off still works.
        while (rows.size() <= i) {
            engine::GameObject* made = engine::Instantiate(rowTemplate, listContent.Get());
            RestockCartRow* row = made ? made->GetComponentInChildren<RestockCartRow>(true) : nullptr;
            if (!row) {
                engine::Log::Error("RestockCartScreen: its row template makes no RestockCartRow");
                return;
            }
            rows.emplace_back(row);
        }
        RestockCartRow* row = rows[i].Get();
        if (!row) continue;
        row->restockItemScreen = screen;
        row->Fill(cartItemList[i].first, cartItemList[i].second);
        row->SetActive(true);
        // Sums the rows' unrounded double totals, not the float amounts shown in the labels.
        itemsTotal += row->rowTotal;
        boxes += cartItemList[i].second;
    }
    const double fee = static_cast<double>(RestockAppScreen::ShippingFee(boxes));
    total = static_cast<float>(fee + itemsTotal);
    SetText(itemsTotalText, Money(static_cast<float>(itemsTotal)));
    SetText(shippingFeeText, Money(static_cast<float>(fee)));
    SetText(totalText, Money(total));
    // The app receives the items total without shipping, whereas this screen's total includes the
    // fee.
    if (screen) screen->SetCartSummary(static_cast<float>(itemsTotal), static_cast<int>(boxes));
}

// Order matters here: the money is taken first, and only then are stock and order recorded, so a
// failed payment changes neither.
void RestockCartScreen::ConfirmCheckout() {
    if (total <= 0.0f) {
        WarningPopup::ShowWarning(WarningType::NothingInCart);
        return;
    }
    if (!GameState::TrySpend(total)) {
        WarningPopup::ShowWarning(WarningType::Money);
        return;
    }
    // Hidden pool rows still hold the item and count of an earlier cart, so only active rows are
    // recorded. This runs before the app takes over the order, because another Refresh would hide
    // and refill these rows. The unit cost is the one stored by Fill, the same one the total was
    // built from.
    for (const engine::Ref<RestockCartRow>& ref : rows)
        if (RestockCartRow* row = ref.Get(); row && row->IsActive())
            GameState::AddItemStockWithCost(row->itemType, static_cast<int>(row->itemCount), row->unitCost);
    if (RestockAppScreen* screen = restockItemScreen.Get()) screen->PayAndOrder(total);
    CloseScreen();
}

// --- cart rows ---------------------------------------------------------------------------------

void RestockCartRow::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::BindClick(plusBtn, this, &RestockCartRow::Plus);
    engine::BindClick(minusBtn, this, &RestockCartRow::Minus);
    engine::BindClick(clearBtn, this, &RestockCartRow::Clear);
    BindEndEdit(boxCountInput, this, &RestockCartRow::OnCountTyped);
}

// Derives everything from the restock index and the box count. With 8 items per box, 3 boxes and a
// unit cost of 2.50, itemCount is 24 and rowTotal is 60. The multiplications are done in 64-bit
// and double, so large typed counts do not overflow.
void RestockCartRow::Fill(int index, int count) {
    boxCount = count;
    restockIndex = index;
    const RestockData data = GameDataCatalog::GetRestockData(index);
    itemType = data.itemType;
    const int perBox = RestockDeliveryManager::GetItemsPerBox(itemType, data.isBigBox);
    itemCount = static_cast<int64_t>(perBox) * count;
    unitCost = GameState::GetItemUnitCost(itemType);
    rowTotal = static_cast<double>(unitCost) * static_cast<double>(itemCount);
    SetText(nameText, GameDataCatalog::GetItemData(itemType).GetLocalizedName() + " (" + std::to_string(perBox) + ")");
    if (engine::InputField* field = boxCountInput.Get()) field->set_text(std::to_string(count));
    SetText(unitCostText, Money(unitCost));
    SetText(rowTotalText, Money(static_cast<float>(rowTotal)));
}

void RestockCartRow::Plus() {
    // Plus stops at 99 boxes, while a typed count may go higher.
    if (boxCount <= 98)
        if (RestockAppScreen* s = restockItemScreen.Get()) s->AddToCart(restockIndex, 1);
}

void RestockCartRow::Minus() {
    if (RestockAppScreen* s = restockItemScreen.Get()) s->RemoveFromCart(restockIndex, 1);
}

void RestockCartRow::Clear() {
    if (RestockAppScreen* s = restockItemScreen.Get()) s->RemoveFromCart(restockIndex, boxCount);
}

// Turns the typed absolute count into a difference, since the app only adds or removes. With 5
// boxes in the row, typing 8 adds 3, typing 2 removes 3, and typing 0 removes all 5. Unreadable
// text puts the current count back in the field.
void RestockCartRow::OnCountTyped(const std::string& val) {
    int n = 0;
    if (!ParseTypedBoxCount(val, n)) {
        if (engine::InputField* field = boxCountInput.Get()) field->set_text(std::to_string(boxCount));
        return;
    }
    RestockAppScreen* s = restockItemScreen.Get();
    if (!s) return;
    if (n > boxCount)
        s->AddToCart(restockIndex, n - boxCount);
    else if (n < boxCount)
        s->RemoveFromCart(restockIndex, boxCount - n);
}
