#pragma once
// The restock app's quantity popup and cart.
//
// AddToCartPopup: the boxes of one catalogue row to add (1 at opening, plus
// stops at 99, typed whole numbers up to 999, negatives 0); adding is
// refused with CartTooManyItem once the cart holds 20 entries.
// RestockCartScreen: one row per cart entry, the items total, the shipping
// fee and the total; paying tests the total against the money not yet spent
// this frame, records the ordered items at today's unit cost and hands the
// order to the app. RestockCartRow: an entry's boxes, typed or by +, - and
// clear.
#include <string>

#include "core/PhoneListEntry.h"
#include "core/UIScreen.h"
#include "engine/core/Template.h"
#include "shop/ItemType.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine
class RestockAppScreen;
class RestockItemEntry;
class RestockCartRow;

class AddToCartPopup : public UIScreen {
    ENGINE_COMPONENT(AddToCartPopup)

    engine::Ref<engine::Image> icon, secondIcon;
    engine::Ref<engine::Text> nameText, perBoxText, unitPriceText, boxPriceText;
    engine::Ref<engine::InputField> quantityInput;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Button> addBtn, minusBtn, checkoutBtn;
    engine::Ref<RestockAppScreen> restockItemScreen;
    engine::Ref<RestockItemEntry> sourceRow;
    int restockIndex = -1;
    int quantity = 1;
    float total = 0.0f;

    void Awake() override;
    void ShowEntry(RestockAppScreen* screen, int index);
    void Refresh();
    void Plus();
    void Minus();
    void OnQuantityTyped(const std::string& val);
    void ConfirmAdd();

private:
    bool bound_ = false;
};

class RestockCartScreen : public UIScreen {
    ENGINE_COMPONENT(RestockCartScreen)

    engine::Ref<engine::Transform> listContent;
    engine::Template rowTemplate;
    std::vector<engine::Ref<RestockCartRow>> rows;
    engine::Ref<engine::Text> itemsTotalText, shippingFeeText, totalText;
    engine::Ref<engine::Button> confirmCheckoutBtn;
    engine::Ref<RestockAppScreen> restockItemScreen;
    float total = 0.0f;
    static constexpr int MaxCount = 20;

    void Awake() override;
    void Open() override;
    void Refresh(RestockAppScreen* screen, const std::vector<std::pair<int, int>>& cartItemList);
    void ConfirmCheckout();

private:
    bool bound_ = false;
};

class RestockCartRow : public PhoneListEntry {
    ENGINE_COMPONENT(RestockCartRow)

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::InputField> boxCountInput;
    engine::Ref<engine::Text> unitCostText, rowTotalText;
    engine::Ref<engine::Button> plusBtn, minusBtn, clearBtn;
    int restockIndex = -1;
    int boxCount = 0;
    int64_t itemCount = 0;
    float unitCost = 0.0f;
    double rowTotal = 0.0;
    ItemType itemType = ItemType::None;
    engine::Ref<RestockAppScreen> restockItemScreen;

    void Awake() override;
    void Fill(int index, int count);
    void Plus();
    void Minus();
    void Clear();
    void OnCountTyped(const std::string& val);

private:
    bool bound_ = false;
};

// A typed whole number of boxes: false for text that is no whole number;
// negatives read 0, more than 999 reads 999.
bool ParseTypedBoxCount(const std::string& text, int& count);
