// The furniture, expansion, style and music apps of the phone: their panels,
// lists and row templates.
#include "phone_ui/ShopAppsBuilder.h"

#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/ExpansionShopScreen.h"
#include "phone_ui/FurnitureShopUIScreen.h"
#include "phone_ui/MusicView.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/ShopStyleView.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace screen_kit;

namespace {

// A list row of the given size, tappable as a whole: inactive, sized for the
// list's layout.
GameObject* RowRoot(const std::string& name, float width, float height, engine::Button** button) {
    GameObject* row = GameObject::Create(name);
    // The row is switched off before it gets components, so the builders below fill in the entry's
    // fields while the row is inactive. They don't switch it on again; that is left to the code
    // that puts a row in a list.
    row->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*row);
    // The lists made by BuildScrollList don't control the height of their rows, so the height set
    // here is the one that counts there. The layout element states the same number for a layout
    // that asks for a preferred height; change both together.
    rect.set_sizeDelta({width, height});
    row->AddComponent<engine::LayoutElement>()->set_preferredHeight(height);
    auto* image = row->AddComponent<engine::Image>();
    PhoneRow(*image);
    // Passing null gives a row that doesn't react as a whole, which suits a row that carries its
    // own button, such as the expansion row.
    if (button) {
        *button = row->AddComponent<engine::Button>();
        (*button)->set_targetGraphic(image);
    }
    return row;
}

// --- furniture -------------------------------------------------------------------------------

constexpr float kFurnitureRowWidth = 500.0f;

// The order of the children is their drawing order. The highlight comes first and lies behind the
// content; the lock shade follows the icon, name and price and so dims them; the badge and the
// level text come after the shade and stay bright. Positions count from the row's centre, so its
// left edge is at -250 and the icon covers -237 to -173.
GameObject* BuildFurnitureRow() {
    engine::Button* button = nullptr;
    GameObject* row = RowRoot("FurnitureRow", kFurnitureRowWidth, 84.0f, &button);
    auto* entry = row->AddComponent<FurnitureShopEntry>();
    entry->rootObject = row;
    entry->button = button;
    Transform* t = &row->transform();
    engine::Image* highlight =
        BuildImage("Highlight", t, {0.0f, 0.0f}, {kFurnitureRowWidth, 84.0f}, engine::Color(0.3f, 0.55f, 0.95f, 0.35f));
    entry->highlight = &highlight->gameObject();
    // A new row starts without the highlight. The lock shade and the badge are left switched on,
    // so their state has to be set when the row is filled.
    highlight->gameObject().SetActive(false);
    entry->icon = BuildImage("Icon", t, {-205.0f, 0.0f}, {64.0f, 64.0f}, kRowColor);
    entry->nameText = Label(t, "Name", "", 21, {-20.0f, 14.0f}, {290.0f, 34.0f});
    entry->priceText = Label(t, "Price", "", 22, {170.0f, 14.0f}, {140.0f, 34.0f});
    engine::Image* shade =
        BuildImage("Lock", t, {0.0f, 0.0f}, {kFurnitureRowWidth, 84.0f}, engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    entry->lockOverlay = &shade->gameObject();
    engine::Image* badge = BuildImage("LockBadge", t, {205.0f, -18.0f}, {34.0f, 34.0f}, kWarnColor);
    Label(&badge->transform(), "Mark", "L", 20, {0.0f, 0.0f}, {34.0f, 34.0f});
    entry->lockOverlay2 = &badge->gameObject();
    // An empty element without size or picture: it gives the entry an object to switch, and
    // nothing is drawn for it.
    GameObject* extra = BuildElement("Extra", t, {0.0f, 0.0f}, {0.0f, 0.0f});
    entry->extraObject = extra;
    // The designer text of the level label: a localisation term with "XXX".
    entry->levelText =
        Label(t, "RequiredLevel", "Requires level XXX", 19, {40.0f, -20.0f}, {300.0f, 30.0f}, kWarnColor);
    return row;
}

// Lays out two columns in a panel 900 wide, whose edges are at -450 and 450. The list covers -440
// to 80 and the details 100 to 430, which leaves a gap of 20. Both reach up to 300, below the
// title, whose box starts at 315. Widening one column means moving the other.
FurnitureShopUIScreen* BuildFurnitureShop(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("FurnitureShopUIScreen", parent, 900.0f, 760.0f);
    Transform* p = frame.panel;
    // The panel from BuildScreenFrame must carry an Image, since the result is used without a
    // test. The other screens here rely on the same thing.
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    Label(p, "Title", engine::Localization::Get("Furniture"), 32, {0.0f, 340.0f}, {600.0f, 50.0f});
    auto* screen = frame.root->AddComponent<FurnitureShopUIScreen>();
    screen->animGrp = p;
    engine::ScrollRect* list = BuildScrollList("List", p, {-180.0f, -20.0f}, {520.0f, 640.0f});
    // Rows belong under the scroll view's content, not under the view itself: the content holds
    // the vertical layout and the size fitter that stack the rows and make them scroll.
    screen->listContent = &list->content()->transform();
    // The template receives the function that builds a row, not a finished row. The lambda
    // captures nothing, so it can still run after this builder has returned.
    screen->rowTemplate = engine::Template("FurnitureRow", [] { return BuildFurnitureRow(); });
    GameObject* details = BuildElement("Details", p, {265.0f, -20.0f}, {330.0f, 640.0f});
    PhoneRow(*details->AddComponent<engine::Image>());
    screen->detailsPanel = details;
    Transform* d = &details->transform();
    screen->detailsIcon = BuildImage("Icon", d, {0.0f, 200.0f}, {160.0f, 160.0f}, kPanelColor);
    screen->detailsNameText = Label(d, "Name", "", 26, {0.0f, 80.0f}, {310.0f, 40.0f});
    screen->detailsDescriptionText = Label(d, "Description", "", 19, {0.0f, -20.0f}, {300.0f, 150.0f}, kDimTextColor);
    screen->detailsPriceText = Label(d, "Price", "", 30, {0.0f, -140.0f}, {300.0f, 44.0f});
    screen->checkoutBtn = StyledButton(d, "CheckoutButton", engine::Localization::Get("Buy"), {0.0f, -240.0f},
                                       {260.0f, 80.0f}, kRiseColor);
    screen->closeBtn = StyledButton(p, "CloseButton", "X", {410.0f, 340.0f}, {56.0f, 56.0f}, kFallColor);
    // The root is activated last, when the fields above have been filled, so code that runs as the
    // screen wakes finds its references in place. Wire a new field before this line. The other
    // screens here keep the same order.
    frame.root->SetActive(true);
    return screen;
}

// --- expansions ------------------------------------------------------------------------------

GameObject* BuildExpansionRow() {
    // No button for the row as a whole: buying goes through the row's own button further down.
    GameObject* row = RowRoot("ExpansionRow", 820.0f, 84.0f, nullptr);
    auto* entry = row->AddComponent<ExpansionShopEntry>();
    entry->rootObject = row;
    Transform* t = &row->transform();
    entry->nameText = Label(t, "Name", "", 22, {-250.0f, 14.0f}, {300.0f, 34.0f});
    entry->priceText = Label(t, "Price", "", 24, {30.0f, 0.0f}, {180.0f, 36.0f});
    entry->buyBtn =
        StyledButton(t, "BuyButton", engine::Localization::Get("Buy"), {320.0f, 0.0f}, {150.0f, 60.0f}, kRiseColor);
    // The strip, the owned mark, the shade and the badge stand for different states of a row, yet
    // they leave here switched on together. The entry has to set them when the row is filled.
    engine::Image* next = BuildImage("Next", t, {-395.0f, 0.0f}, {14.0f, 84.0f}, kRiseColor);
    entry->buyableNextObject = &next->gameObject();
    engine::Text* owned =
        Label(t, "Owned", engine::Localization::Get("Owned"), 22, {170.0f, 0.0f}, {120.0f, 36.0f}, kRiseColor);
    entry->boughtObject = &owned->gameObject();
    // The shade comes after the buy button and takes no raycasts. It dims the whole row, the
    // button included, but doesn't stop a tap, so turning down a locked purchase is not its job.
    engine::Image* shade = BuildImage("Lock", t, {0.0f, 0.0f}, {820.0f, 84.0f}, engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    entry->lockObject1 = &shade->gameObject();
    // The badge covers 163 to 197, inside the owned text's box of 110 to 230. The two would
    // overlap if they were shown at once.
    engine::Image* badge = BuildImage("LockBadge", t, {180.0f, 0.0f}, {34.0f, 34.0f}, kWarnColor);
    Label(&badge->transform(), "Mark", "L", 20, {0.0f, 0.0f}, {34.0f, 34.0f});
    entry->lockObject2 = &badge->gameObject();
    entry->levelText =
        Label(t, "RequiredLevel", "Requires level XXX", 19, {-250.0f, -20.0f}, {300.0f, 30.0f}, kWarnColor);
    return row;
}

ExpansionShopScreen* BuildExpansionShop(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("ExpansionShopScreen", parent, 900.0f, 760.0f);
    Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    Label(p, "Title", engine::Localization::Get("Expansion"), 32, {0.0f, 340.0f}, {600.0f, 50.0f});
    auto* screen = frame.root->AddComponent<ExpansionShopScreen>();
    screen->animGrp = p;
    // The captions are localisation terms, and their order is the order of tabToggles. BindTabs
    // passes a toggle's place in such a list to SelectTab as the page index, so reordering them
    // here changes which page a tab stands for.
    const char* captions[] = {"Shop", "Warehouse"};
    auto* tabs = p->gameObject().AddComponent<engine::ToggleGroup>();
    // The tabs are centred at -110 and 110. At 210 wide they leave a gap of 10 in the middle of
    // the panel.
    for (int i = 0; i < 2; ++i) {
        engine::Toggle* tab = BuildTab("Tab" + std::to_string(i), p, engine::Localization::Get(captions[i]),
                                       {-110.0f + 220.0f * static_cast<float>(i), 280.0f}, {210.0f, 50.0f});
        // The shared group makes the tabs exclusive: switching one on switches the other off.
        tab->set_group(tabs);
        screen->tabToggles.emplace_back(tab);
    }
    engine::ScrollRect* list = BuildScrollList("List", p, {0.0f, -40.0f}, {860.0f, 600.0f});
    screen->scrollView = list;
    screen->listContent = &list->content()->transform();
    screen->rowTemplate = engine::Template("ExpansionRow", [] { return BuildExpansionRow(); });
    // The unlock panel has the same place and size as the list and is built after it, so it covers
    // the list while it is active. It starts hidden, which fits the first tab being the one
    // switched on below.
    GameObject* unlock = BuildElement("WarehouseUnlock", p, {0.0f, -40.0f}, {860.0f, 600.0f});
    PhoneRow(*unlock->AddComponent<engine::Image>());
    screen->warehouseUnlockPanel = unlock;
    Transform* u = &unlock->transform();
    Label(u, "Caption", engine::Localization::Get("Warehouse"), 30, {0.0f, 160.0f}, {600.0f, 50.0f});
    screen->warehousePriceText = Label(u, "Price", "", 34, {0.0f, 80.0f}, {400.0f, 50.0f});
    screen->warehouseLevelText =
        Label(u, "RequiredLevel", "Requires level XXX", 22, {0.0f, 20.0f}, {400.0f, 36.0f}, kWarnColor);
    screen->unlockBtn1 =
        StyledButton(u, "UnlockButton", engine::Localization::Get("Buy"), {0.0f, -80.0f}, {260.0f, 80.0f}, kRiseColor);
    // Here the picture is itself a button, so it must take raycasts, unlike the other pictures in
    // this screen. It serves as a second unlock button beside the captioned one.
    engine::Image* art = BuildImage("UnlockArt", u, {0.0f, -200.0f}, {300.0f, 90.0f}, kButtonColor, true);
    auto* artButton = art->gameObject().AddComponent<engine::Button>();
    artButton->set_targetGraphic(art);
    screen->unlockBtn2 = artButton;
    unlock->SetActive(false);
    screen->closeBtn = StyledButton(p, "CloseButton", "X", {410.0f, 340.0f}, {56.0f, 56.0f}, kFallColor);
    frame.root->SetActive(true);
    // The first tab is switched on silently, so no listener selects a page from here. The loop
    // above has filled the list, so front() has an element to return.
    if (engine::Toggle* first = screen->tabToggles.front().Get()) first->SetIsOnWithoutNotify(true);
    return screen;
}

// --- music -----------------------------------------------------------------------------------

GameObject* BuildTrackItem() {
    // The item is tapped as a whole, so the mark and the title only sit on top of the row's
    // button. In a row 560 wide the mark covers -267 to -243 and the title starts at -220. The
    // mark is left switched on here.
    engine::Button* button = nullptr;
    GameObject* row = RowRoot("TrackItem", 560.0f, 64.0f, &button);
    auto* item = row->AddComponent<BGMItem>();
    item->button = button;
    Transform* t = &row->transform();
    engine::Image* chosen = BuildImage("Chosen", t, {-255.0f, 0.0f}, {24.0f, 24.0f}, kRiseColor);
    item->m_ChosenObj = &chosen->gameObject();
    item->m_TitleTxt = Label(t, "Title", "", 22, {20.0f, 0.0f}, {480.0f, 40.0f});
    return row;
}

MusicView* BuildMusicView(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("MusicView", parent, 640.0f, 760.0f);
    Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    Label(p, "Title", engine::Localization::Get("Music"), 32, {0.0f, 340.0f}, {500.0f, 50.0f});
    auto* view = frame.root->AddComponent<MusicView>();
    view->animGrp = p;
    GameObject* time = BuildElement("TimeGroup", p, {0.0f, 230.0f}, {600.0f, 140.0f});
    view->timeGrp = time;
    Transform* tg = &time->transform();
    // Carries the three parts of one time slot out of the lambda below, so that day and night are
    // built by the same code and can't drift apart in layout.
    struct SlotParts {
        engine::Button* button;
        engine::CanvasGroup* group;
        engine::Text* track;
    };
    auto slot = [&](const char* name, const char* caption, float x) {
        // The button is made without text and gets its caption below, where the label is also
        // raised by 30. That frees the lower half for the name of the slot's track, at -25.
        engine::Button* b = StyledButton(tg, name, "", {x, 0.0f}, {280.0f, 130.0f}, kRowColor);
        // A canvas group acts on the button together with its caption and track name, so a slot
        // can be faded or blocked as one.
        auto* group = b->gameObject().AddComponent<engine::CanvasGroup>();
        if (engine::Text* label = ButtonLabel(b->gameObject())) {
            label->set_text(engine::Localization::Get(caption));
            label->transform().set_localPosition({0.0f, 30.0f, 0.0f});
        }
        engine::Text* track = Label(&b->transform(), "Track", "", 22, {0.0f, -25.0f}, {260.0f, 40.0f}, kWarnColor);
        return SlotParts{b, group, track};
    };
    // Centred at -150 and 150 and 280 wide, the buttons cover -290 to -10 and 10 to 290. They fit
    // in the 600 of the time group with 20 between them.
    const SlotParts day = slot("DayButton", "Day", -150.0f);
    const SlotParts night = slot("NightButton", "Night", 150.0f);
    view->dayBtn = day.button;
    view->dayBtnGrp = day.group;
    view->dayBgmTxt = day.track;
    view->nightBtn = night.button;
    view->nightBtnGrp = night.group;
    view->nightBgmTxt = night.track;
    engine::ScrollRect* list = BuildScrollList("Tracks", p, {0.0f, -90.0f}, {600.0f, 440.0f});
    view->itemGrp = &list->content()->transform();
    view->bgmItem = engine::Template("TrackItem", [] { return BuildTrackItem(); });
    engine::Button* done =
        StyledButton(p, "DoneButton", engine::Localization::Get("Done"), {0.0f, -340.0f}, {240.0f, 64.0f}, kRiseColor);
    // The view keeps the object here, not the Button as it does for closeBtn. The button starts
    // hidden.
    view->doneBtn = &done->gameObject();
    done->gameObject().SetActive(false);
    view->closeBtn = StyledButton(p, "CloseButton", "X", {280.0f, 340.0f}, {56.0f, 56.0f}, kFallColor);
    frame.root->SetActive(true);
    return view;
}

// --- shop style --------------------------------------------------------------------------------

// An arrow button of the style screen.
engine::Button* Arrow(Transform* parent, const std::string& name, const char* glyph, Vector2 at) {
    return StyledButton(parent, name, glyph, at, {64.0f, 64.0f});
}

// A bonus text ("15%") with its caption as a child, so both hide together.
engine::Text* BonusText(Transform* parent, Vector2 at) {
    engine::Text* bonus = Label(parent, "Bonus", "", 26, at, {120.0f, 40.0f}, kRiseColor);
    // The caption's place counts from the centre of the bonus text. With the bonus at x 80 its box
    // covers 20 to 140, and the caption, centred at -90, covers -200 to 20, so the two boxes meet
    // exactly. Changing one width means changing the offset.
    Label(&bonus->transform(), "Caption", engine::Localization::Get("ShopStyle_Bonus"), 22, {-170.0f, 0.0f},
          {220.0f, 40.0f}, kDimTextColor);
    return bonus;
}

// The style screen: a panel along the bottom of the view, so the preview of
// the storefront stays in sight above it (the shade is clear).
ShopStyleView* BuildShopStyleView(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("ShopStyleView", parent, 1100.0f, 330.0f);
    if (auto* shade = frame.root->GetComponent<engine::Image>())
        shade->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    Transform* p = frame.panel;
    // Moved 360 below its usual place, the panel of height 330 covers -525 to -195 and leaves the
    // middle of the view free.
    if (auto* rect = p->gameObject().GetComponent<engine::RectTransform>()) rect->set_anchoredPosition({0.0f, -360.0f});
    p->gameObject().GetComponent<engine::Image>()->set_color(kPanelColor);
    auto* view = frame.root->AddComponent<ShopStyleView>();
    Label(p, "Title", engine::Localization::Get("ShopStyle_Title"), 30, {-400.0f, 130.0f}, {260.0f, 44.0f});
    // The group keeps the theme tab and the DIY tab exclusive, matching the two panels below,
    // which share one place.
    auto* modes = p->gameObject().AddComponent<engine::ToggleGroup>();
    engine::Toggle* bundle =
        BuildTab("ThemeTab", p, engine::Localization::Get("ShopStyle_Theme"), {-120.0f, 130.0f}, {240.0f, 48.0f});
    engine::Toggle* diy =
        BuildTab("DIYTab", p, engine::Localization::Get("ShopStyle_DIY"), {130.0f, 130.0f}, {240.0f, 48.0f});
    bundle->set_group(modes);
    diy->set_group(modes);
    view->m_BundleToggle = bundle;
    view->m_DIYToggle = diy;
    view->m_BundleLabel = TabLabel(*bundle);
    view->m_DIYLabel = TabLabel(*diy);
    // Index 0 holds the bright colour and index 1 the dim one. ColourTabLabel expects the
    // opposite, with index 1 for a tab that is on, so this array can't be passed to it unchanged.
    view->m_ToggleColors[0] = kTextColor;
    view->m_ToggleColors[1] = kDimTextColor;
    view->closeBtn = StyledButton(p, "CloseButton", "X", {515.0f, 130.0f}, {56.0f, 56.0f}, kFallColor);

    // Themes: the arrows round the name, the description and the bonus.
    GameObject* themes = BuildElement("ThemePanel", p, {0.0f, 0.0f}, {1060.0f, 190.0f});
    view->m_BundleGrp = themes;
    Transform* t = &themes->transform();
    view->m_LeftBundleBtn = Arrow(t, "Left", "<", {-320.0f, 45.0f});
    view->m_StyleTxt = Label(t, "Name", "", 32, {0.0f, 45.0f}, {520.0f, 50.0f});
    view->m_RightBundleBtn = Arrow(t, "Right", ">", {320.0f, 45.0f});
    view->m_StyleDetialTxt = Label(t, "Description", "", 22, {0.0f, -15.0f}, {960.0f, 50.0f}, kDimTextColor);
    view->m_StyleEffectTxt = BonusText(t, {80.0f, -65.0f});

    // Do it yourself: a storefront row and an interior row, and the storefront's bonus.
    GameObject* diyPanel = BuildElement("DIYPanel", p, {0.0f, 0.0f}, {1060.0f, 190.0f});
    view->m_DIYGrp = diyPanel;
    Transform* d = &diyPanel->transform();
    Label(d, "StorefrontCaption", engine::Localization::Get("ShopStyle_Storefront"), 24, {-420.0f, 55.0f},
          {200.0f, 40.0f}, kDimTextColor);
    view->m_LeftDIYBtn1 = Arrow(d, "Left1", "<", {-250.0f, 55.0f});
    view->m_StyleTxt1 = Label(d, "StorefrontName", "", 28, {0.0f, 55.0f}, {400.0f, 46.0f});
    view->m_RightDIYBtn1 = Arrow(d, "Right1", ">", {250.0f, 55.0f});
    view->m_StyleEffectDIYTxt = BonusText(d, {80.0f, -75.0f});
    Label(d, "InteriorCaption", engine::Localization::Get("ShopStyle_Interior"), 24, {-420.0f, -20.0f}, {200.0f, 40.0f},
          kDimTextColor);
    view->m_LeftDIYBtn2 = Arrow(d, "Left2", "<", {-250.0f, -20.0f});
    view->m_StyleTxt2 = Label(d, "InteriorName", "", 28, {0.0f, -20.0f}, {400.0f, 46.0f});
    view->m_RightDIYBtn2 = Arrow(d, "Right2", ">", {250.0f, -20.0f});
    diyPanel->SetActive(false);

    // The two buttons of the bottom line hang on the frame's panel and not on one of the mode
    // panels, so they stay in sight in both modes.
    view->m_ChangeNameBTn = StyledButton(p, "ChangeNameButton", engine::Localization::Get("ShopStyle_ChangeName"),
                                         {-380.0f, -125.0f}, {280.0f, 60.0f});
    view->m_DoneBtn = StyledButton(p, "DoneButton", engine::Localization::Get("Done"), {400.0f, -125.0f},
                                   {220.0f, 60.0f}, kRiseColor);
    frame.root->SetActive(true);
    // The toggles are set silently to match the panels as they were left: themes shown, DIY
    // hidden. If the starting mode changes, the panels have to change with it.
    bundle->SetIsOnWithoutNotify(true);
    diy->SetIsOnWithoutNotify(false);
    return view;
}

}  // namespace

// The builders return their screens fully wired, and the phone manager is given the screen
// components, not the frames around them. The order of the calls is the order in which the screens
// are added under apps.
void BuildShopApps(Transform* apps, PhoneManager& phone) {
    phone.furnitureShop = BuildFurnitureShop(apps);
    phone.expansionShop = BuildExpansionShop(apps);
    phone.styleView = BuildShopStyleView(apps);
    phone.musicView = BuildMusicView(apps);
}
