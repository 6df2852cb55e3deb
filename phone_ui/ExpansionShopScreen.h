#pragma once
// The expansion shop app: tab 0 sells the 20 shop-room expansions, tab 1
// first the warehouse itself and, once it is owned, its 8 rooms. Rooms are
// bought in order; price and required shown level grow with the position:
//   shop room i:      level max(min(2i + 1, 50), 2) + 2 (i / 4),
//                     price (i / 4 x 50 + 100) i + 300;
//   warehouse room i: level 5i + 10 (i / 4) + 20,
//                     price (i / 2 x 200 + 500) i + 1000.
// A purchase tests its price against the money not yet spent this frame, is
// charged only when the room expansion manager has a next room to open (else
// nothing is charged, no experience, a log line), earns ShopPurchaseExp,
// writes the layout a second later and counts as an upgrade cost in both day
// report records. The rows are rebuilt at every opening, game load, tab
// change and purchase; the shown tab survives closing the app.
#include <string>
#include <vector>

#include "core/PhoneListEntry.h"
#include "core/UIScreen.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine
class ExpansionShopEntry;

class ExpansionShopScreen : public UIScreen {
    ENGINE_COMPONENT(ExpansionShopScreen)

    std::vector<engine::Ref<engine::Toggle>> tabToggles;  // 0 shop rooms, 1 warehouse
    engine::Color labelColors[2] = {engine::Color(0.65f, 0.67f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Transform> listContent;
    engine::Template rowTemplate;  // builds one ExpansionShopEntry row
    std::vector<engine::Ref<ExpansionShopEntry>> rows;
    int warehouseRequiredLevel = 15;
    float warehousePrice = 5000.0f;
    engine::Ref<engine::Text> warehousePriceText, warehouseLevelText;
    engine::Ref<engine::GameObject> warehouseUnlockPanel;
    engine::Ref<engine::Button> unlockBtn1, unlockBtn2;
    bool isShopB = false;
    std::string warehouseLevelTerm;

    static constexpr int kShopRooms = 20;
    static constexpr int kWarehouseRooms = 8;

    void Awake() override;
    void Init() override;
    void Open() override;
    void RefreshRows();
    void SetTab(bool shopB);
    void BuyExpansion(float totalCost, int index, bool shopB);
    void UnlockWarehouse();

    static int ShopRoomRequiredLevel(int index);
    static int WarehouseRoomRequiredLevel(int index);

private:
    void ColourTabLabels();
    bool bound_ = false;
};

class ExpansionShopEntry : public PhoneListEntry {
    ENGINE_COMPONENT(ExpansionShopEntry)

    engine::Ref<engine::Text> nameText, priceText, levelText;
    engine::Ref<engine::GameObject> lockObject1, lockObject2;  // always switched together
    engine::Ref<engine::GameObject> buyableNextObject, boughtObject;
    engine::Ref<ExpansionShopScreen> screen;
    bool needsPrevious = false;
    bool isShopB = false;
    int expansionIndex = 0;
    int requiredLevel = 0;
    float price = 0.0f;
    std::string levelTextTerm;
    engine::Ref<engine::Button> buyBtn;

    void Awake() override;
    void Fill(ExpansionShopScreen* expansionShopUIScreen, int index, bool shopB);
    void OnPressButton() override;
    // Rooms of this row's kind already bought.
    int UnlockedCount() const;

private:
    void SetLocks(bool shown);
    bool bound_ = false;
};
