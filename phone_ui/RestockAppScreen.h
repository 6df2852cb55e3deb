#pragma once
// RestockAppScreen: the phone app that buys item licences and orders stock.
// It lists the restock catalogue by tab (RestockAltScreen: one designer-
// ordered list with separators), collects boxes in a cart and pays it:
// items at today's unit cost plus shipping (2 per box, at least 5, at most
// 1000), then each entry is queued for delivery, 5 experience per box, the
// tutorial's restock task advances and the layout is written a second later.
//
// The cart (restock index -> boxes, in insertion order) lives only in memory:
// it survives closing the app and the phone, not a reload. At most 20
// distinct entries (the popup refuses more; a cart row's plus still adds).
// Typed box counts are capped at 999; totals are summed in double so no
// typed number makes a total negative.
#include <utility>
#include <vector>

#include "core/UIScreen.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace engine {
class ScrollRect;
class Toggle;
}  // namespace engine
class RestockItemEntry;
class AddToCartPopup;
class RestockCartScreen;

class RestockAppScreen : public UIScreen {
    ENGINE_COMPONENT(RestockAppScreen)

    std::vector<engine::Ref<engine::Toggle>> tabToggles;
    engine::Color tabLabelColors[2] = {engine::Color(0.65f, 0.67f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Transform> listContent;
    engine::Template rowTemplate;  // builds one row
    std::vector<engine::Ref<RestockItemEntry>> rows;
    engine::Ref<engine::Button> checkoutBtn;
    engine::Ref<engine::Text> cartTotalText;
    engine::Ref<engine::Text> cartCountText;
    engine::Ref<engine::GameObject> cartBadge;
    engine::Ref<AddToCartPopup> addToCartPopup;
    engine::Ref<RestockCartScreen> cartScreen;
    int currentTab = -1;
    float cartItemsTotal = 0.0f;
    std::vector<std::pair<int, int>> cart;  // restock index -> boxes, insertion order
    std::vector<int> shownIndices;

    static constexpr int kMaxTypedBoxes = 999;

    void Awake() override;
    void Init() override;
    void Open() override;
    virtual void EvaluateRestockItemPanelUI(int pageIndex);

    void SelectTab(int index);
    void OpenAddToCartPopup(int index);
    bool CanAddCartEntry() const;
    void AddToCart(int index, int boxCount);
    void RemoveFromCart(int index, int boxCount);
    int CartBoxes(int index) const;  // 0 when absent
    void OpenCart();
    void SetCartSummary(float cost, int count);
    RestockItemEntry* FindEntryRow(int index);
    void PayAndOrder(float totalCost);

    // The shipping fee of B boxes.
    static int64_t ShippingFee(int64_t boxes);

protected:
    // Hides every row, then fills and shows one row per shown index.
    void BuildRows();
    void MoveListToTop();

private:
    RestockItemEntry* RowAt(size_t i);
    bool tabsBound_ = false;
};

class RestockAltScreen : public RestockAppScreen {
    ENGINE_COMPONENT(RestockAltScreen)

    // pageIndex is ignored: the ordered list, rebuilt on every call.
    void EvaluateRestockItemPanelUI(int pageIndex) override;
};

// The restock app and its list variant under the phone's screen root,
// hidden; {tabs app, list app}.
std::pair<RestockAppScreen*, RestockAltScreen*> BuildRestockApps(engine::Transform* parent);
