#pragma once
// CheckPriceScreen: the phone app that lists the market price of every item
// type and card with its change against the day before, and opens the
// 30-day chart of a row.
//
// Tabs 0..2: the three shop categories; 3: all items (and the extra list
// without None); 4: the cards of one expansion, 12 to a page. The shown tab
// is refilled on every open, so the prices are today's. A licensed item
// whose licence is not owned shows "???" and the hidden picture, with its
// market price. The card tab's expansion is chosen in the card filter popup
// (Velloran .. Pawtrade; any other answer is ignored); the screen listens for
// the answer only while it waits for it and while it is open.
#include <vector>

#include "cards/CardData.h"
#include "core/GameEvents.h"
#include "core/PhoneListEntry.h"
#include "core/UIScreen.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "shop/ItemType.h"

namespace engine {
class Image;
class ScrollRect;
class Toggle;
}  // namespace engine
class CardFaceView;
class CheckPriceScreen;
class PriceChartScreen;

class MarketPriceRow : public PhoneListEntry {
    ENGINE_COMPONENT(MarketPriceRow)

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText, marketPriceText, changeText;
    engine::Ref<engine::GameObject> upMarker, downMarker, flatMarker;
    engine::Ref<CardFaceView> cardView;
    bool isItemRow = false;
    bool isCardRow = false;
    bool isDestiny = false;
    int cardIndex = 0;
    CardExpansion expansionType = CardExpansion::Velloran;
    float marketPrice = 0.0f;
    ItemType itemType = ItemType::None;
    engine::Ref<CheckPriceScreen> screen;

    void SetItem(CheckPriceScreen* checkPriceScreen, ItemType type);
    void SetCard(CheckPriceScreen* checkPriceScreen, int index, CardExpansion expansion, bool destiny);
    void OnPressButton() override;

private:
    // The change against the price at the second-to-last history entry.
    template <class PriceAt>
    void ShowChange(const std::vector<float>* history, PriceAt priceAt);
};

class CheckPriceScreen : public UIScreen {
    ENGINE_COMPONENT(CheckPriceScreen)

    std::vector<engine::Ref<engine::Toggle>> tabToggles;
    engine::Color tabLabelColors[2] = {engine::Color(0.65f, 0.67f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Transform> rowGrid;
    engine::Template rowPrefab;
    std::vector<engine::Ref<MarketPriceRow>> rowList;
    engine::Ref<PriceChartScreen> chartScreen;
    engine::Ref<engine::GameObject> cardPager;
    engine::Ref<engine::Text> pageText, expansionText;
    // [0] rise, [1] fall, [2] no change.
    engine::Color colors[3] = {engine::Color(0.3f, 0.85f, 0.35f, 1.0f), engine::Color(0.95f, 0.3f, 0.3f, 1.0f),
                               engine::Color(0.8f, 0.8f, 0.8f, 1.0f)};
    int currentTab = -1;
    int cardPage = 0;
    int lastCardPage = 0;
    int cardsPerPage = 12;
    CardExpansion cardExpansion = CardExpansion::Velloran;
    engine::Ref<engine::Button> pagePreviousBtn, pagePrevious10Btn, pageNextBtn, pageNext10Btn, cardEditBtn;
    bool isWaitingForExpansion = false;

    void Awake() override;
    void Init() override;
    void Open() override;
    void Close() override;
    void SelectTab(int index);
    void ShowItemTab(int pageIndex);
    void ShowCardPage(int cardPageIndex);
    void PreviousPage();
    void PreviousTenPages();
    void NextPage();
    void NextTenPages();
    void ChooseExpansion();
    void OnExpansionSelected(const CardExpansionSelectedEvent& evt);
    void OpenItemChart(ItemType itemType);
    void OpenCardChart(int cardIndex, CardExpansion expansionType, bool isDestiny);

    // Item types of a tab (0..3).
    static std::vector<ItemType> TabItems(int tab);

private:
    MarketPriceRow* RowAt(size_t i);
    void HideRows();
    void ToTop();
    void StopListening();
    bool bound_ = false;
};

// The app and its chart under the phone's screen root, hidden.
CheckPriceScreen* BuildCheckPriceScreen(engine::Transform* parent);
