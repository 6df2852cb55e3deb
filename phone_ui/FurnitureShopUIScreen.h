#pragma once
// The furniture shop app: the furniture catalogue with prices and level
// locks; tapping an unlocked row shows its details, checkout buys it.
//
// - FurnitureShopUIScreen: row i always shows catalogue record i. The rows
//   are rebuilt at every opening and every game load, so the locks follow
//   the shop level; the details panel hides at each rebuild while the
//   selection survives (the same piece can be bought again at once).
// - A purchase tests its price against the money not yet spent this frame
//   (two purchases in one frame cannot go below zero), then the piece arrives
//   packed in its box at a random delivery point, the layout is written into
//   the game state a second later, experience follows the price
//   (ShopPurchaseExp) and both day report records count the upgrade cost.
// - FurnitureShopEntry: a row is locked while the shown level (ShopLevel + 1)
//   is below its required level: the level text and both lock overlays show,
//   and taps do nothing.
// - FurniturePurchasePanel: a second checkout for one catalogue row; nothing
//   in the game opens it.
#include <string>
#include <vector>

#include "core/PhoneListEntry.h"
#include "core/UIScreen.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "phone_ui/ShopPurchase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class FurnitureShopEntry;


class FurnitureShopUIScreen : public UIScreen {
    ENGINE_COMPONENT(FurnitureShopUIScreen)

    engine::Ref<engine::Transform> listContent;
    engine::Template rowTemplate;  // builds one FurnitureShopEntry row
    std::vector<engine::Ref<FurnitureShopEntry>> rows;
    engine::Ref<engine::GameObject> detailsPanel;
    engine::Ref<engine::Image> detailsIcon;
    engine::Ref<engine::Text> detailsNameText, detailsDescriptionText, detailsPriceText;
    engine::Ref<engine::Button> checkoutBtn;
    engine::Ref<FurnitureShopEntry> selectedRow;
    int selectedIndex = 0;
    float selectedPrice = 0.0f;

    void Init() override;
    void Open() override;
    void SelectEntry(int index);
    void Checkout();
    // Buys catalogue record `index` for totalCost; false (warning Money, no
    // change) when the unspent money does not cover it.
    bool Buy(float totalCost, int index);

private:
    bool poolMade_ = false;
};

class FurnitureShopEntry : public PhoneListEntry {
    ENGINE_COMPONENT(FurnitureShopEntry)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText, priceText, levelText;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> lockOverlay;
    engine::Ref<engine::GameObject> extraObject;  // left as the template has it
    engine::Ref<engine::GameObject> lockOverlay2;
    engine::Ref<FurnitureShopUIScreen> screen;
    int catalogIndex = 0;
    int requiredLevel = 0;
    std::string levelTextTerm;

    void Awake() override;
    void Fill(FurnitureShopUIScreen* furnitureShopUIScreen, int index);
    void OnPressButton() override;
    bool IsLocked() const;

    engine::Ref<engine::Button> button;  // the row's own button

private:
    bool bound_ = false;
};

class FurniturePurchasePanel : public UIScreen {
    ENGINE_COMPONENT(FurniturePurchasePanel)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText, descriptionText, priceText;
    engine::Ref<FurnitureShopUIScreen> furnitureShop;
    int catalogIndex = 0;
    float price = 0.0f;

    void ShowEntry(FurnitureShopUIScreen* furnitureShopUIScreen, int index);
    void Confirm();
};
