#pragma once
// RestockItemEntry: one row of the restock app: the item, items per box,
// unit and box price and the order button while its licence is owned; the
// locked panel with the licence price (and the shop level it needs) while
// not. A row for -1 is a separator and shows neither panel.
#include <string>

#include "core/PhoneListEntry.h"
#include "shop/ItemType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class RestockAppScreen;

class RestockItemEntry : public PhoneListEntry {
    ENGINE_COMPONENT(RestockItemEntry)

    engine::Ref<engine::Image> itemIcon, secondIcon;
    engine::Ref<engine::Text> nameText, quantityText, unitPriceText, boxPriceText;
    engine::Ref<engine::Button> cartBtn;
    engine::Ref<engine::Image> lockedItemIcon, lockedSecondIcon;
    engine::Ref<engine::Text> lockedTitleText, licensePriceText, requiredLevelText;
    engine::Ref<engine::Button> licenseButton;
    engine::Ref<engine::GameObject> lockedPanel;
    std::string levelTextTerm;
    engine::Ref<RestockAppScreen> restockItemScreen;
    int restockIndex = -1;
    int itemsPerBox = 0;
    int requiredLevel = 0;
    float unitCost = 0.0f;
    float boxPrice = 0.0f;
    float licensePrice = 0.0f;
    ItemType itemType = ItemType::None;

    void Awake() override;
    void Fill(RestockAppScreen* screen, int index);
    int GetIndex() const { return restockIndex; }
    void BuyLicence();
    void OnPressButton() override;

private:
    void ShowLocked(bool locked);
    bool bound_ = false;
    // The name's and the licence title's built font sizes, which a long text
    // shrinks from.
    int nameFontSize_ = 0;
    int titleFontSize_ = 0;
};
