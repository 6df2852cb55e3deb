/*
 * Fills one pool of rows with either the items of a tab or a page of cards, and passes a pressed
 * row on to the price chart. SelectTab chooses between ShowItemTab and ShowCardPage; both hide the
 * whole pool, then fetch rows by index through RowAt and let SetItem or SetCard show them again.
 * Each row remembers what it displays, so a press can call back into the screen with the right
 * item or card. The expansion picker answers through the event bus, and the screen listens for a
 * single answer at a time. The builders at the end create the objects and fill the references the
 * methods rely on.
 */
#include "checkout/CheckPriceScreen.h"

#include <cmath>

#include "cards/CardFaceView.h"
#include "cards/CardFilterPopup.h"
#include "cards/MonsterData.h"
#include "checkout/PriceChartScreen.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/ItemIcon.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

// Number of list entries for an expansion: monsters times variants. Ghost counts twice, because
// its list holds the plain cards first and the destiny cards after them. With 50 monsters and 6
// variants that is 300 entries, or 600 for Ghost.
int CardTotal(CardExpansion expansion) {
    const int total = static_cast<int>(GameDataCatalog::GetMonsterIdList(expansion).size()) *
                      GameState::GetCardVariantCount(expansion, true);
    return expansion == CardExpansion::Ghost ? 2 * total : total;
}

}  // namespace

// --- rows -------------------------------------------------------------------------------------

template <class PriceAt>
void MarketPriceRow::ShowChange(const std::vector<float>* history, PriceAt priceAt) {
    // Reads marketPrice, so SetItem and SetCard must store the price before calling this. The
    // history holds percentages, which priceAt turns into a price for the item or card in
    // question.
    const CheckPriceScreen* s = screen.Get();
    float d = 0.0f;
    // With a history ending in 10, 12 the comparison is against the price at 10. A missing history
    // or one with a single entry leaves d at 0 and shows as no change.
    if (history && history->size() >= 2) d = marketPrice - priceAt((*history)[history->size() - 2]);
    // Differences up to 0.005 either way count as none, which also absorbs float noise. The result
    // doubles as the index into the screen's colors: 0 rise, 1 fall, 2 flat.
    const int kind = std::fabs(d) <= 0.005f ? 2 : d > 0.0f ? 0 : 1;
    SetShown(upMarker, kind == 0);
    SetShown(downMarker, kind == 1);
    SetShown(flatMarker, kind == 2);
    if (engine::Text* t = changeText.Get()) {
        // Only the plus sign is added by hand; a fall hands the negative difference to Money.
        t->set_text(kind == 2 ? "+" + Money(0.0f) : kind == 0 ? "+" + Money(d) : Money(d));
        if (s) t->set_color(s->colors[kind]);
    }
}

void MarketPriceRow::SetItem(CheckPriceScreen* checkPriceScreen, ItemType type) {
    SetActive(true);
    // Both flags are written on each fill, because the same row object may have shown a card
    // before.
    isItemRow = true;
    isCardRow = false;
    screen = checkPriceScreen;
    itemType = type;
    const PartInfo info = GameDataCatalog::GetItemData(type);
    marketPrice = GameState::GetItemMarketPrice(type);
    const int restockIndex = GameDataCatalog::GetRestockIndexOfItem(type);
    // An item that needs a licence but has no restock index of 1 or more counts as locked, without
    // asking for the licence state.
    const bool locked = info.requiresLicence() && (restockIndex < 1 || !GameState::IsItemLicenseUnlocked(restockIndex));
    SetText(nameText, locked ? "???" : info.GetLocalizedName());
    SetText(marketPriceText, Money(marketPrice));
    if (engine::Image* icon = iconImage.Get()) {
        if (locked)
            ShowHiddenItemIcon(*icon);
        else
            ShowItemIcon(*icon, type);
        icon->gameObject().SetActive(true);
    }
    // The card face sits on the same spot as the icon, so a reused row has to hide it.
    if (CardFaceView* view = cardView.Get()) view->gameObject().SetActive(false);
    const size_t i = static_cast<size_t>(type);
    const std::vector<float>* history = nullptr;
    // The enum value is the index. A negative value would wrap to a huge size_t and fail the
    // bounds check, leaving the history null. The pointer refers to GameState's own data, so
    // nothing is copied.
    if (i < GameState::ItemPriceHistories.size() && GameState::ItemPriceHistories[i].history)
        history = &*GameState::ItemPriceHistories[i].history;
    ShowChange(history, [type](float p) { return GameState::GetItemMarketPriceAtPercent(type, p); });
}

// The index counts cards within one half of the expansion's list; destiny tells the halves of
// Ghost apart. The caller has already taken the offset of the second half away.
void MarketPriceRow::SetCard(CheckPriceScreen* checkPriceScreen, int index, CardExpansion expansion, bool destiny) {
    const CardData card = GameState::MakeCardData(index, expansion, destiny);
    SetActive(true);
    isItemRow = false;
    isCardRow = true;
    screen = checkPriceScreen;
    cardIndex = index;
    expansionType = expansion;
    isDestiny = destiny;
    if (CardFaceView* view = cardView.Get()) {
        view->SetCard(card);
        view->gameObject().SetActive(true);
    }
    marketPrice = GameState::GetCardMarketPrice(card);
    std::string monster;
    // An unknown monster leaves the name empty, and the row then starts with the separator.
    if (const MonsterData* m = GameDataCatalog::GetMonsterData(card.monsterType)) monster = m->GetName();
    SetText(nameText, monster + " - " + GameState::GetCardDisplayName(card, false));
    SetText(marketPriceText, Money(marketPrice));
    if (engine::Image* icon = iconImage.Get()) icon->gameObject().SetActive(false);
    ShowChange(GameState::GetCardPriceHistory(index, expansion, destiny), [index, expansion, destiny](float p) {
        return GameState::GetCardMarketPriceAtPercent(index, expansion, destiny, p);
    });
}

// The confirm sound comes first and plays even when the row has no screen or has not been filled
// yet.
void MarketPriceRow::OnPressButton() {
    AudioLoader::PlayConfirmSound();
    CheckPriceScreen* s = screen.Get();
    if (!s) return;
    if (isItemRow)
        s->OpenItemChart(itemType);
    else if (isCardRow)
        s->OpenCardChart(cardIndex, expansionType, isDestiny);
}

// --- the screen -------------------------------------------------------------------------------

void CheckPriceScreen::Awake() {
    UIScreen::Awake();
    // Binding twice would run each handler twice per click, so a repeated Awake stops here.
    if (bound_) return;
    bound_ = true;
    screen_kit::BindTabs(this, tabToggles);
    auto bind = [this](const engine::Ref<engine::Button>& button, void (CheckPriceScreen::*op)()) {
        engine::BindClick(button, this, op);
    };
    bind(pagePreviousBtn, &CheckPriceScreen::PreviousPage);
    bind(pagePrevious10Btn, &CheckPriceScreen::PreviousTenPages);
    bind(pageNextBtn, &CheckPriceScreen::NextPage);
    bind(pageNext10Btn, &CheckPriceScreen::NextTenPages);
    bind(cardEditBtn, &CheckPriceScreen::ChooseExpansion);
}

// The first run fills tab 0 directly and calls the base Init; later runs go through SelectTab. The
// chosen expansion and card page are not reset, so the card tab comes back where it was left.
void CheckPriceScreen::Init() {
    if (!isInit) {
        SetShown(cardPager, false);
        ShowItemTab(0);
        currentTab = 0;
        UIScreen::Init();
    } else {
        // Back on tab 0 at the top, refilled so the prices are today's.
        currentTab = -1;
        for (size_t i = 0; i < tabToggles.size(); ++i)
            if (engine::Toggle* t = tabToggles[i].Get()) t->SetIsOnWithoutNotify(i == 0);
        SelectTab(0);
    }
    if (!tabToggles.empty())
        if (engine::Toggle* first = tabToggles.front().Get()) first->SetIsOnWithoutNotify(true);
    ToTop();
}

void CheckPriceScreen::Open() {
    UIScreen::Open();
    Init();
    // Follows Init, which may have switched the toggles without notifying anyone.
    screen_kit::ColourTabLabels(tabToggles, tabLabelColors);
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void CheckPriceScreen::Close() {
    // The player may close the screen with the picker unanswered; a later choice must not refill a
    // closed screen.
    StopListening();
    UIScreen::Close();
}

// Picking the shown tab again does nothing, which also keeps its scroll position. An index outside
// 0 to 4 is remembered but leaves the rows alone.
void CheckPriceScreen::SelectTab(int index) {
    if (index == currentTab) return;
    currentTab = index;
    if (index >= 0 && index <= 3)
        ShowItemTab(index);
    else if (index == 4)
        ShowCardPage(cardPage);
}

std::vector<ItemType> CheckPriceScreen::TabItems(int tab) {
    std::vector<ItemType> list;
    const GameDataCatalog* catalog = GameDataCatalog::Instance();
    if (!catalog) return list;
    const StockItemDataAsset& data = catalog->stockItemData;
    // Pointers to the catalog's lists, in tab order; a copy is made only for the result.
    const std::vector<ItemType>* lists[] = {&data.categoryItemTypesA(), &data.categoryItemTypesB(),
                                            &data.categoryItemTypesC()};
    if (tab >= 0 && tab <= 2) return *lists[tab];
    if (tab != 3) return list;
    // Tab 3 joins the categories in order and then the extra types. Duplicates are not removed, so
    // a type found in two lists gets two rows.
    for (const auto* l : lists) list.insert(list.end(), l->begin(), l->end());
    for (ItemType t : data.extraItemTypes())
        if (t != ItemType::None) list.push_back(t);
    return list;
}

// Returns row i, building rows until the pool reaches it. Callers ask in rising order, so normally
// at most one is built per call. A failed build adds nothing to the pool, and the next request
// tries again.
MarketPriceRow* CheckPriceScreen::RowAt(size_t i) {
    while (rowList.size() <= i) {
        engine::GameObject* made = engine::Instantiate(rowPrefab, rowGrid.Get());
        // The argument true includes inactive objects, which is needed because BuildMarketRow
        // hands rows over switched off.
        MarketPriceRow* row = made ? made->GetComponentInChildren<MarketPriceRow>(true) : nullptr;
        if (!row) {
            engine::Log::Error("CheckPriceScreen: its row template makes no MarketPriceRow");
            return nullptr;
        }
        rowList.emplace_back(row);
    }
    return rowList[i].Get();
}

// Run before each refill: when the new list is shorter than the old one, the rows past its end
// would otherwise keep showing old entries.
void CheckPriceScreen::HideRows() {
    for (const auto& ref : rowList)
        if (MarketPriceRow* row = ref.Get()) row->SetActive(false);
}

void CheckPriceScreen::ToTop() {
    if (engine::Transform* grid = rowGrid.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(grid)) rect->set_anchoredPosition({0.0f, 0.0f});
}

void CheckPriceScreen::ShowItemTab(int pageIndex) {
    HideRows();
    const std::vector<ItemType> items = TabItems(pageIndex);
    for (size_t i = 0; i < items.size(); ++i)
        if (MarketPriceRow* row = RowAt(i)) row->SetItem(this, items[i]);
    SetShown(cardPager, false);
    ToTop();
}

void CheckPriceScreen::ShowCardPage(int cardPageIndex) {
    HideRows();
    SetText(expansionText, GameDataCatalog::GetExpansionName(cardExpansion));
    const int total = CardTotal(cardExpansion);
    // Rounds up to whole pages, then makes the result zero-based: 100 cards at 12 a page give 111
    // / 12 - 1 = 8. An empty expansion would give -1 and is raised to 0, which keeps the clamp
    // below valid.
    lastCardPage = std::max((total + cardsPerPage - 1) / cardsPerPage - 1, 0);
    cardPage = std::clamp(cardPageIndex, 0, lastCardPage);
    const int half = total / 2;
    for (int r = 0; r < cardsPerPage; ++r) {
        const int n = cardPage * cardsPerPage + r;
        // On the last page the numbers run past the end: page 8 of 100 cards spans 96 to 107, and
        // only four rows are filled.
        if (n >= total) continue;
        MarketPriceRow* row = RowAt(static_cast<size_t>(r));
        if (!row) continue;
        // Shifts the second half of Ghost back to card indexes from 0. With a total of 100, page 4
        // spans 48 to 59: entries 48 and 49 are plain cards, while 50 to 59 become destiny cards 0
        // to 9.
        if (cardExpansion == CardExpansion::Ghost && n >= half)
            row->SetCard(this, n - half, cardExpansion, true);
        else
            row->SetCard(this, n, cardExpansion, false);
    }
    SetText(pageText, std::to_string(cardPage + 1) + " / " + std::to_string(lastCardPage + 1));
    SetShown(cardPager, true);
    ToTop();
}

void CheckPriceScreen::NextPage() {
    // ShowCardPage clamps anyway; the check here avoids a refill and a jump to the top when
    // already on the last page.
    if (cardPage < lastCardPage) ShowCardPage(cardPage + 1);
}

void CheckPriceScreen::PreviousPage() {
    if (cardPage > 0) ShowCardPage(cardPage - 1);
}

void CheckPriceScreen::NextTenPages() {
    // Stops at the last page: from page 3 of 0 to 8 it goes to 8.
    if (cardPage < lastCardPage) ShowCardPage(std::min(cardPage + 10, lastCardPage));
}

void CheckPriceScreen::PreviousTenPages() {
    // From page 23 this goes to 13, from page 7 to 0.
    if (cardPage > 0) ShowCardPage(cardPage < 10 ? 0 : cardPage - 10);
}

void CheckPriceScreen::ChooseExpansion() {
    AudioLoader::PlayOpenScreenSound();
    // Pressing the button again while an answer is pending must not add a second listener. The
    // listener is in place before the popup opens, so no answer is missed.
    if (!isWaitingForExpansion) {
        EventBus::AddListener(EventDelegate<CardExpansionSelectedEvent>(this, &CheckPriceScreen::OnExpansionSelected));
        isWaitingForExpansion = true;
    }
    CardFilterPopup::OpenExpansionPicker(cardExpansion);
}

void CheckPriceScreen::StopListening() {
    if (!isWaitingForExpansion) return;
    isWaitingForExpansion = false;
    // Without a bus instance there is nothing to unsubscribe from; the flag is cleared either way,
    // so the next ChooseExpansion subscribes afresh.
    if (EventBus::InstanceClone().Get())
        EventBus::RemoveListener(
            EventDelegate<CardExpansionSelectedEvent>(this, &CheckPriceScreen::OnExpansionSelected));
}

void CheckPriceScreen::OnExpansionSelected(const CardExpansionSelectedEvent& evt) {
    // One answer ends the wait, even one that is rejected below.
    StopListening();
    const int index = evt.cardExpansionTypeIndex();
    // The check is made on the plain number, before the cast, so cardExpansion never holds a value
    // outside this range.
    if (index < static_cast<int>(CardExpansion::Velloran) || index > static_cast<int>(CardExpansion::Pawtrade)) {
        engine::Log::Warningf("CheckPriceScreen: expansion {} has no market prices; the card list stays", index);
        return;
    }
    cardExpansion = static_cast<CardExpansion>(index);
    SetText(expansionText, GameDataCatalog::GetExpansionName(cardExpansion));
    // Starts at the first page, because a page number from the previous expansion means nothing in
    // the new one.
    ShowCardPage(0);
}

void CheckPriceScreen::OpenItemChart(ItemType itemType) {
    PriceChartScreen* chart = chartScreen.Get();
    if (!chart) return;
    // The chart gets its data before it is opened; without a chart screen the press has no effect.
    chart->ShowItemPriceHistory(itemType);
    OpenChild(chart);
}

void CheckPriceScreen::OpenCardChart(int cardIndex, CardExpansion expansionType, bool isDestiny) {
    PriceChartScreen* chart = chartScreen.Get();
    if (!chart) return;
    chart->ShowCardPriceHistory(cardIndex, expansionType, isDestiny);
    OpenChild(chart);
}

// --- the screen's objects ---------------------------------------------------------------------

namespace {

engine::GameObject* BuildMarketRow() {
    using namespace screen_kit;
    engine::GameObject* row = engine::GameObject::Create("MarketPriceRow");
    // Rows are built switched off and become visible only when SetItem or SetCard fills them.
    row->SetActive(false);
    engine::EnsureRectTransform(*row).set_sizeDelta({0.0f, 70.0f});
    row->AddComponent<engine::LayoutElement>()->set_preferredHeight(70.0f);
    auto* background = row->AddComponent<engine::Image>();
    PhoneRow(*background);
    auto* button = row->AddComponent<engine::Button>();
    button->set_targetGraphic(background);
    auto* r = row->AddComponent<MarketPriceRow>();
    r->rootObject = row;
    engine::Transform* t = &row->transform();
    r->iconImage = BuildImage("Icon", t, {-370.0f, 0.0f}, {54.0f, 54.0f}, kRowColor);
    // Shares its centre with the icon at x -370, since a row shows one or the other.
    engine::GameObject* face = BuildElement("CardView", t, {-370.0f, 0.0f}, {42.0f, 60.0f});
    face->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.8f, 0.55f, 1.0f));
    r->cardView = face->AddComponent<CardFaceView>();
    r->nameText = BuildLabel("Name", t, "", 22, {-90.0f, 0.0f}, {480.0f, 60.0f});
    r->nameText->set_color(kTextColor);
    r->marketPriceText = BuildLabel("MarketPrice", t, "", 24, {210.0f, 0.0f}, {150.0f, 60.0f});
    r->marketPriceText->set_color(kTextColor);
    r->changeText = BuildLabel("Change", t, "", 22, {340.0f, 0.0f}, {120.0f, 60.0f});
    // The three markers overlap at x 395; ShowChange leaves exactly one of them on.
    r->upMarker = &BuildLabel("Up", t, "^", 26, {395.0f, 0.0f}, {24.0f, 40.0f})->gameObject();
    r->downMarker = &BuildLabel("Down", t, "v", 26, {395.0f, 0.0f}, {24.0f, 40.0f})->gameObject();
    r->flatMarker = &BuildLabel("Flat", t, "=", 26, {395.0f, 0.0f}, {24.0f, 40.0f})->gameObject();
    engine::BindClick(button, r, &MarketPriceRow::OnPressButton);
    return row;
}

}  // namespace

// Builds the panel, tabs, list, pager and chart and stores them in the screen's fields. The code
// writes to the panel's Image without a check, so the frame has to come with one.
CheckPriceScreen* BuildCheckPriceScreen(engine::Transform* parent) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("CheckPriceScreen", parent, 900.0f, 760.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    BuildLabel("Title", p, engine::Localization::Get("Market Prices"), 32, {0.0f, 340.0f}, {600.0f, 50.0f})
        ->set_color(kTextColor);
    auto* screen = frame.root->AddComponent<CheckPriceScreen>();
    screen->animGrp = p;
    // The order has to match the indexes SelectTab uses: 0 to 3 are item tabs and 4 is the card
    // list. The captions are looked up as localization keys.
    const char* captions[] = {"Cards", "Accessories", "Figurines", "All", "Card List"};
    // One group: the tab that is on stays on when clicked again.
    auto* tabs = p->gameObject().AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 5; ++i) {
        engine::Toggle* tab = BuildTab("Tab" + std::to_string(i), p, engine::Localization::Get(captions[i]),
                                       {-352.0f + 176.0f * static_cast<float>(i), 280.0f}, {168.0f, 50.0f});
        tab->set_group(tabs);
        screen->tabToggles.emplace_back(tab);
    }
    engine::ScrollRect* list = BuildScrollList("List", p, {0.0f, -20.0f}, {860.0f, 520.0f});
    screen->scrollView = list;
    // Rows are placed in the scroll content itself, which is why ToTop can scroll back by
    // resetting this object's position.
    screen->rowGrid = &list->content()->transform();
    // Only the recipe is stored here; RowAt builds rows from it when they are first needed.
    screen->rowPrefab = engine::Template("MarketPriceRow", [] { return BuildMarketRow(); });
    engine::GameObject* pager = BuildElement("CardPager", p, {0.0f, -320.0f}, {860.0f, 70.0f});
    screen->cardPager = pager;
    engine::Transform* g = &pager->transform();
    auto button = [g](const std::string& name, const std::string& text, float x, float w) {
        engine::Button* b = BuildButton(name, g, text, {x, 0.0f}, {w, 60.0f});
        StyleButton(b->gameObject(), kButtonColor);
        return b;
    };
    screen->pagePrevious10Btn = button("Previous10", "<<", -390.0f, 70.0f);
    screen->pagePreviousBtn = button("Previous", "<", -310.0f, 70.0f);
    screen->pageText = BuildLabel("Page", g, "", 24, {-190.0f, 0.0f}, {150.0f, 50.0f});
    screen->pageText->set_color(kTextColor);
    screen->pageNextBtn = button("Next", ">", -70.0f, 70.0f);
    screen->pageNext10Btn = button("Next10", ">>", 10.0f, 70.0f);
    screen->expansionText = BuildLabel("Expansion", g, "", 24, {170.0f, 0.0f}, {220.0f, 50.0f});
    screen->expansionText->set_color(kTextColor);
    screen->cardEditBtn = button("Expansion", engine::Localization::Get("Change"), 360.0f, 130.0f);
    screen->closeBtn = BuildButton("CloseButton", p, "X", {410.0f, 340.0f}, {56.0f, 56.0f});
    StyleButton(screen->closeBtn->gameObject(), kFallColor);
    screen->chartScreen = BuildPriceChartScreen(&frame.root->transform());
    // Stays after the assignments above: Awake binds the tabs and page buttons from these fields,
    // so they must be filled by the time it runs.
    frame.root->SetActive(true);
    return screen;
}
