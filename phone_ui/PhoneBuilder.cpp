// The phone's objects: the 3D model under the player's camera, the home
// screen and the restock apps (rows, popup and cart built from templates).
#include <functional>

#include "cards/CardFilterPopup.h"
#include "checkout/BillsScreen.h"
#include "checkout/CheckPriceScreen.h"
#include "checkout/GameEventInfoScreen.h"
#include "core/GameLook.h"
#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/HireWorkerScreen.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/RestockAppScreen.h"
#include "phone_ui/RestockCartScreen.h"
#include "phone_ui/RestockItemEntry.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/ShopAppsBuilder.h"
#include "phone_ui/ShopReviewScreen.h"
#include "player/PlayerController.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace screen_kit;

namespace {

// Adds the action to those the button already has, so calling this twice for one button makes a
// click run both.
void OnClick(engine::Button* button, std::function<void()> action) { button->onClick.AddListener(std::move(action)); }

// A list row of the given height: inactive, sized for the list's layout.
GameObject* RowRoot(const std::string& name, float height) {
    GameObject* row = GameObject::Create(name);
    // Switched off before any component is added. The row builders return it that way, so a row
    // made from a template stays out of sight until the code that fills it switches it on.
    row->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*row);
    // The width is left to the anchors and the list. The height is given twice, as the rect's size
    // and as the layout's preferred height, so both agree: 96 for a restock row, 80 for a cart
    // row.
    rect.set_sizeDelta({0.0f, height});
    row->AddComponent<engine::LayoutElement>()->set_preferredHeight(height);
    PhoneRow(*row->AddComponent<engine::Image>());
    return row;
}

// --- restock rows -------------------------------------------------------------------------------

GameObject* BuildRestockRow() {
    // Builds both faces of a row, Content for an item that can be ordered and Locked for one that
    // needs a licence, as siblings of the same size. RestockItemEntry gets a reference to each
    // panel and to its parts, so one row can serve either case without being rebuilt.
    GameObject* row = RowRoot("RestockRow", 96.0f);
    auto* entry = row->AddComponent<RestockItemEntry>();
    entry->rootObject = row;
    Transform* t = &row->transform();
    GameObject* content = BuildElement("Content", t, {0.0f, 0.0f}, {820.0f, 96.0f});
    entry->contentObject = content;
    Transform* c = &content->transform();
    entry->itemIcon = BuildImage("Icon", c, {-370.0f, 0.0f}, {64.0f, 64.0f}, kRowColor);
    // Overlaps the lower right of the main icon: that one spans x -402 to -338, this one -370 to
    // -330. It is made later, so it is drawn on top.
    entry->secondIcon = BuildImage("SecondIcon", c, {-350.0f, -20.0f}, {40.0f, 40.0f}, kRowColor);
    // The name and the licence title end before the prices beside them; a
    // long one shrinks to fit its box (RestockItemEntry::Fill).
    entry->nameText = Label(c, "Name", "", 21, {-160.0f, 20.0f}, {340.0f, 36.0f});
    entry->quantityText = Label(c, "Quantity", "", 20, {-160.0f, -20.0f}, {340.0f, 30.0f}, kDimTextColor);
    entry->unitPriceText = Label(c, "UnitPrice", "", 22, {90.0f, 20.0f}, {140.0f, 36.0f}, kDimTextColor);
    entry->boxPriceText = Label(c, "BoxPrice", "", 26, {90.0f, -18.0f}, {140.0f, 36.0f});
    entry->cartBtn =
        StyledButton(c, "OrderButton", engine::Localization::Get("Order"), {300.0f, 0.0f}, {160.0f, 64.0f});
    GameObject* locked = BuildElement("Locked", t, {0.0f, 0.0f}, {820.0f, 96.0f});
    entry->lockedPanel = locked;
    Transform* l = &locked->transform();
    // Made first in the panel so that it lies under the icon, the texts and the button that
    // follow; later siblings are drawn over earlier ones.
    BuildImage("Shade", l, {0.0f, 0.0f}, {820.0f, 96.0f}, engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
    entry->lockedItemIcon = BuildImage("Icon", l, {-370.0f, 0.0f}, {64.0f, 64.0f}, kRowColor);
    entry->lockedSecondIcon = BuildImage("SecondIcon", l, {-350.0f, -20.0f}, {40.0f, 40.0f}, kRowColor);
    entry->lockedTitleText = Label(l, "Title", "", 21, {-145.0f, 18.0f}, {370.0f, 36.0f});
    entry->requiredLevelText =
        Label(l, "RequiredLevel", "Requires level XXX", 20, {-145.0f, -22.0f}, {370.0f, 30.0f}, kWarnColor);
    entry->licensePriceText = Label(l, "LicencePrice", "", 24, {120.0f, 0.0f}, {150.0f, 36.0f});
    entry->licenseButton =
        StyledButton(l, "LicenceButton", engine::Localization::Get("Buy"), {300.0f, 0.0f}, {160.0f, 64.0f}, kRiseColor);
    return row;
}

GameObject* BuildCartRow() {
    // The parts stand side by side in fixed boxes across a width of about 800: the name ends at x
    // -100, the minus button spans -75 to -25, the count field -20 to 60 and the plus button 65 to
    // 115. Widening one means moving its neighbours.
    GameObject* row = RowRoot("CartRow", 80.0f);
    auto* entry = row->AddComponent<RestockCartRow>();
    entry->rootObject = row;
    Transform* t = &row->transform();
    entry->nameText = Label(t, "Name", "", 22, {-250.0f, 0.0f}, {300.0f, 36.0f});
    entry->minusBtn = StyledButton(t, "MinusButton", "-", {-50.0f, 0.0f}, {50.0f, 50.0f});
    entry->boxCountInput = BuildInputField("BoxCount", t, {20.0f, 0.0f}, {80.0f, 50.0f},
                                           engine::InputField::ContentType::IntegerNumber, "0");
    entry->plusBtn = StyledButton(t, "PlusButton", "+", {90.0f, 0.0f}, {50.0f, 50.0f});
    entry->unitCostText = Label(t, "UnitCost", "", 20, {180.0f, 0.0f}, {110.0f, 36.0f}, kDimTextColor);
    entry->rowTotalText = Label(t, "RowTotal", "", 22, {290.0f, 0.0f}, {110.0f, 36.0f});
    entry->clearBtn = StyledButton(t, "ClearButton", "X", {375.0f, 0.0f}, {50.0f, 50.0f}, kFallColor);
    return row;
}

AddToCartPopup* BuildAddToCartPopup(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("AddToCartPopup", parent, 640.0f, 460.0f);
    Transform* p = frame.panel;
    // Relies on the frame's panel carrying an Image, as the result is used without a check; the
    // other screens built here do the same.
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    auto* popup = frame.root->AddComponent<AddToCartPopup>();
    popup->animGrp = p;
    popup->icon = BuildImage("Icon", p, {-230.0f, 130.0f}, {96.0f, 96.0f}, kRowColor);
    popup->secondIcon = BuildImage("SecondIcon", p, {-200.0f, 100.0f}, {56.0f, 56.0f}, kRowColor);
    popup->nameText = Label(p, "Name", "", 26, {60.0f, 170.0f}, {460.0f, 40.0f});
    popup->perBoxText = Label(p, "PerBox", "", 22, {60.0f, 125.0f}, {460.0f, 34.0f}, kDimTextColor);
    popup->unitPriceText = Label(p, "UnitPrice", "", 22, {60.0f, 85.0f}, {460.0f, 34.0f}, kDimTextColor);
    popup->boxPriceText = Label(p, "BoxPrice", "", 24, {60.0f, 45.0f}, {460.0f, 34.0f});
    popup->minusBtn = StyledButton(p, "MinusButton", "-", {-130.0f, -40.0f}, {80.0f, 70.0f});
    popup->quantityInput = BuildInputField("Quantity", p, {0.0f, -40.0f}, {140.0f, 70.0f},
                                           engine::InputField::ContentType::IntegerNumber, "1");
    // Mind the names: addBtn is the "+" that stands opposite the minus button, while checkoutBtn
    // below is the button captioned "Add to cart".
    popup->addBtn = StyledButton(p, "PlusButton", "+", {130.0f, -40.0f}, {80.0f, 70.0f});
    popup->totalText = Label(p, "Total", "", 28, {-120.0f, -140.0f}, {300.0f, 50.0f});
    popup->checkoutBtn = StyledButton(p, "AddButton", engine::Localization::Get("Add to cart"), {150.0f, -140.0f},
                                      {240.0f, 70.0f}, kRiseColor);
    popup->closeBtn = StyledButton(p, "CloseButton", "X", {280.0f, 190.0f}, {56.0f, 56.0f}, kFallColor);
    // Comes after the component's references are filled in, so code that runs on activation finds
    // them set.
    frame.root->SetActive(true);
    return popup;
}

RestockCartScreen* BuildCartScreen(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("RestockCartScreen", parent, 900.0f, 700.0f);
    Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    Label(p, "Title", engine::Localization::Get("Cart"), 32, {0.0f, 310.0f}, {600.0f, 50.0f});
    auto* cart = frame.root->AddComponent<RestockCartScreen>();
    cart->animGrp = p;
    // The list covers y -190 to 270, which leaves room for the title above it and the sums below
    // it; the topmost sum line reaches up to -198.
    engine::ScrollRect* list = BuildScrollList("List", p, {0.0f, 40.0f}, {860.0f, 460.0f});
    cart->listContent = &list->content()->transform();
    // The template holds a function, not a finished row: each use builds a fresh, inactive one.
    // The lambda captures nothing, so it stays valid after this builder has returned.
    cart->rowTemplate = engine::Template("CartRow", [] { return BuildCartRow(); });
    Label(p, "ItemsCaption", engine::Localization::Get("Items"), 22, {-330.0f, -215.0f}, {160.0f, 34.0f},
          kDimTextColor);
    cart->itemsTotalText = Label(p, "ItemsTotal", "", 24, {-160.0f, -215.0f}, {180.0f, 34.0f});
    Label(p, "ShippingCaption", engine::Localization::Get("Shipping"), 22, {-330.0f, -255.0f}, {160.0f, 34.0f},
          kDimTextColor);
    cart->shippingFeeText = Label(p, "ShippingFee", "", 24, {-160.0f, -255.0f}, {180.0f, 34.0f});
    Label(p, "TotalCaption", engine::Localization::Get("Total"), 26, {-330.0f, -300.0f}, {160.0f, 40.0f});
    cart->totalText = Label(p, "Total", "", 30, {-160.0f, -300.0f}, {180.0f, 40.0f});
    // This button asks for the payment; the checkoutBtn of the restock screen is the one captioned
    // "Cart".
    cart->confirmCheckoutBtn =
        StyledButton(p, "PayButton", engine::Localization::Get("Pay"), {250.0f, -270.0f}, {260.0f, 80.0f}, kRiseColor);
    cart->closeBtn = StyledButton(p, "CloseButton", "X", {410.0f, 310.0f}, {56.0f, 56.0f}, kFallColor);
    frame.root->SetActive(true);
    return cart;
}

// Builds the shared layout of both restock apps. Screen needs every member used here, tabToggles
// included, even for the app without tabs: withTabs is tested at run time, so that branch is
// compiled for both types.
template <class Screen>
Screen* BuildRestockScreen(const std::string& name, Transform* parent, bool withTabs) {
    ScreenFrame frame = BuildScreenFrame(name, parent, 900.0f, 760.0f);
    Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    Label(p, "Title", engine::Localization::Get("Restock"), 32, {0.0f, 340.0f}, {600.0f, 50.0f});
    auto* screen = frame.root->AddComponent<Screen>();
    screen->animGrp = p;
    if (withTabs) {
        // One group, so a click on the tab that is on keeps it on and a click
        // on another turns the old one off.
        auto* tabs = p->gameObject().AddComponent<engine::ToggleGroup>();
        // The order matters: tab i gets caption i and lands at index i of tabToggles. The captions
        // also serve as localization keys, so changing one changes which text is looked up.
        const char* captions[] = {"Cards", "Accessories", "Figurines", "Others"};
        for (int i = 0; i < 4; ++i) {
            // Centres fall at x -330, -110, 110 and 330; with a width of 210 that leaves gaps of
            // 10 and ends at 435, inside the panel's half width of 450.
            engine::Toggle* tab = BuildTab("Tab" + std::to_string(i), p, engine::Localization::Get(captions[i]),
                                           {-330.0f + 220.0f * static_cast<float>(i), 280.0f}, {210.0f, 50.0f});
            tab->set_group(tabs);
            screen->tabToggles.emplace_back(tab);
        }
    }
    // Both variants end at y -270, above the cart bar. With tabs the list reaches up to 250, just
    // under the tabs, whose lower edge is 255; without them it takes their space and reaches 310.
    engine::ScrollRect* list =
        BuildScrollList("List", p, {0.0f, withTabs ? -10.0f : 20.0f}, {860.0f, withTabs ? 520.0f : 580.0f});
    screen->scrollView = list;
    screen->listContent = &list->content()->transform();
    screen->rowTemplate = engine::Template("RestockRow", [] { return BuildRestockRow(); });
    screen->cartTotalText = Label(p, "CartTotal", "", 26, {-200.0f, -320.0f}, {260.0f, 50.0f});
    screen->checkoutBtn = StyledButton(p, "CartButton", engine::Localization::Get("Cart"), {200.0f, -320.0f},
                                       {240.0f, 70.0f}, kRiseColor);
    // Sits on the upper right corner of the cart button, which ends at x 320 and y -285, and is
    // made after it so that it is drawn on top. The count label is a child of the badge and so is
    // hidden along with it.
    engine::Image* badgeImage = BuildImage("CartBadge", p, {310.0f, -295.0f}, {44.0f, 44.0f}, kFallColor);
    screen->cartBadge = &badgeImage->gameObject();
    screen->cartCountText = Label(&badgeImage->transform(), "Count", "0", 20, {0.0f, 0.0f}, {44.0f, 44.0f});
    screen->closeBtn = StyledButton(p, "CloseButton", "X", {410.0f, 340.0f}, {56.0f, 56.0f}, kFallColor);
    // The popup and the cart are children of the root, not of the panel. They come after the
    // panel, so they cover it, and they are placed relative to the whole screen. Each restock app
    // gets a pair of its own.
    screen->addToCartPopup = BuildAddToCartPopup(&frame.root->transform());
    screen->cartScreen = BuildCartScreen(&frame.root->transform());
    frame.root->SetActive(true);
    return screen;
}

// --- the phone model ------------------------------------------------------------------------------

// The phone's face as the player sees it: its wallpaper, drawn unlit like a
// glowing screen (the plain lit blue while the picture is missing).
std::shared_ptr<engine::Material> ScreenFaceMaterial() {
    const std::string& wallpaper = GameLook::Theme().phoneWallpaper;
    // An empty name is not looked up at all; it leads to the blue material just as a picture that
    // cannot be found does.
    if (std::shared_ptr<engine::Texture2D> picture =
            wallpaper.empty() ? nullptr : engine::TextureLibrary::Get(wallpaper)) {
        auto material = std::make_shared<engine::Material>("Unlit/Texture");
        material->set_name("PhoneScreen");
        material->set_mainTexture(std::move(picture));
        return material;
    }
    auto material = std::make_shared<engine::Material>("Standard");
    material->set_name("PhoneScreen");
    material->set_color(engine::Color(0.35f, 0.6f, 0.95f, 1.0f));
    return material;
}

// A dark slab held below and in front of the eye, its screen face showing
// the wallpaper inside a thin bezel, with the camera dot and the speaker
// slot above it; the two points are where it rests down and up.
void BuildPhoneModel(PhoneManager& phone) {
    // Needs the player and its camera to exist already. Without them the phone's model and both of
    // its points stay unset, while the screens still work on the canvas.
    PlayerController* player = PlayerController::Existing();
    engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
    if (!camera) {
        engine::Log::Warning("BuildPhone: no player camera; the phone has no model");
        return;
    }
    Transform* eye = &camera->transform();
    // Both points and the model are children of the camera, so they follow the view and their
    // local positions can be compared directly. From hidden to shown the phone moves 0.08
    // sideways, 0.4 up and 0.07 further out.
    GameObject* hidden = GameObject::Create("PhoneHiddenPoint", eye);
    hidden->transform().set_localPosition({0.12f, -0.55f, 0.35f});
    GameObject* shown = GameObject::Create("PhoneShownPoint", eye);
    shown->transform().set_localPosition({0.2f, -0.15f, 0.42f});
    GameObject* model = GameObject::Create("PhoneModel", eye);
    // Starts at the hidden point, so the phone is out of sight until it is raised.
    model->transform().set_localPosition(hidden->transform().localPosition());
    model->transform().set_localRotation(engine::Euler(-12.0f, 0.0f, 0.0f));
    // The face looks along -z, at the eye.
    engine::MeshBuilder mesh;
    // The layers are stacked towards the eye in tiny steps of z. The slab's front lies at -0.004,
    // the bezel's at -0.0044 and the camera dot's at -0.00465. Surfaces at the same depth would
    // flicker, so keep the steps when changing a thickness.
    mesh.AddBox({0.0f, 0.0f, 0.0f}, {0.075f, 0.15f, 0.008f}, engine::Color(0.08f, 0.08f, 0.1f, 1.0f));
    mesh.AddBox({0.0f, 0.0f, -0.0042f}, {0.069f, 0.142f, 0.0004f}, engine::Color(0.02f, 0.02f, 0.03f, 1.0f));
    mesh.AddBox({0.014f, 0.067f, -0.0045f}, {0.0035f, 0.0035f, 0.0003f}, engine::Color(0.18f, 0.2f, 0.26f, 1.0f));
    mesh.AddBox({0.0f, 0.067f, -0.0045f}, {0.014f, 0.0015f, 0.0003f}, engine::Color(0.25f, 0.26f, 0.3f, 1.0f));
    model->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh.Build("PhoneModel"));
    auto material = std::make_shared<engine::Material>("Standard");
    material->set_name("PhoneModel");
    model->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    // The face is an object of its own because it needs another material than the slab; as a child
    // of the model it moves and tilts with it.
    GameObject* screen = GameObject::Create("Screen", &model->transform());
    engine::MeshBuilder face;
    // Centred slightly low: it spans y -0.067 to 0.063, which leaves the strip above it to the
    // camera dot and the speaker slot at 0.067.
    face.AddBox({0.0f, -0.002f, -0.0045f}, {0.066f, 0.13f, 0.0002f});
    screen->AddComponent<engine::MeshFilter>()->set_sharedMesh(face.Build("PhoneScreen"));
    screen->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(ScreenFaceMaterial());
    phone.phoneModel = &model->transform();
    phone.hiddenPoint = &hidden->transform();
    phone.shownPoint = &shown->transform();
}

// --- the home screen ------------------------------------------------------------------------------

struct AppButton {
    // Used three ways: as the localization key, as the label's text through that key, and as the
    // start of the button's object name.
    const char* caption;
    void (PhoneHomeScreen::*open)();
    // Only tested for null, to decide whether the button is made; the click goes through the home
    // screen's method instead.
    UIScreen* app;
};

// The phone's app references must be filled in before this runs, because the buttons are decided
// here once and an app set later gets none.
PhoneHomeScreen* BuildHomeScreen(Transform* canvas, PhoneManager& phone) {
    ScreenFrame frame = BuildScreenFrame("PhoneHomeScreen", canvas, 520.0f, 860.0f);
    if (auto* shade = frame.root->GetComponent<engine::Image>())
        shade->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.2f));
    Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    // The wallpaper inside the panel's rounded rim, under everything else.
    engine::Image* wallpaper = BuildImage("Wallpaper", p, {0.0f, 0.0f}, {500.0f, 840.0f}, engine::Color::white);
    const std::string& wallpaperName = GameLook::Theme().phoneWallpaper;
    // Without a picture the image is hidden, as a plain white rectangle would otherwise cover the
    // panel. With one, the panel shows as a rim of 10 units on each side.
    if (std::shared_ptr<engine::Sprite> picture =
            wallpaperName.empty() ? nullptr : engine::TextureLibrary::GetSprite(wallpaperName))
        wallpaper->set_sprite(std::move(picture));
    else
        wallpaper->gameObject().SetActive(false);
    auto* home = frame.root->AddComponent<PhoneHomeScreen>();
    home->animGrp = p;
    home->clockText = Label(p, "Clock", "", 64, {-30.0f, 350.0f}, {400.0f, 90.0f});
    // The clock's "<size=1.5>" tag is in pixels here, so the AM/PM shows
    // beside it as a label of its own.
    home->amPmText = Label(p, "AmPm", "", 30, {150.0f, 338.0f}, {80.0f, 50.0f});
    home->dayText = Label(p, "Day", "", 26, {0.0f, 290.0f}, {400.0f, 40.0f}, kDimTextColor);
    BuildImage("DayBarBack", p, {0.0f, 255.0f}, {400.0f, 14.0f}, kRowColor);
    // Has the same box as the bar behind it, so the part that is not filled shows the darker back.
    // The Filled type is what lets a fill amount cut the image; the horizontal method makes it
    // grow sideways.
    engine::Image* bar = BuildImage("DayBar", p, {0.0f, 255.0f}, {400.0f, 14.0f}, kWarnColor);
    bar->set_type(engine::Image::Type::Filled);
    bar->set_fillMethod(engine::Image::FillMethod::Horizontal);
    home->dayProgressImage = bar;
    engine::Ref<PhoneHomeScreen> self(home);
    const AppButton apps[] = {
        {"Restock", &PhoneHomeScreen::OpenRestockApp, phone.restockApp.Get()},
        {"Restock List", &PhoneHomeScreen::OpenRestockAltApp, phone.restockAltApp.Get()},
        {"Market", &PhoneHomeScreen::OpenCheckPrice, phone.checkPriceApp.Get()},
        {"Bills", &PhoneHomeScreen::OpenBills, phone.billsApp.Get()},
        {"Event", &PhoneHomeScreen::OpenEventApp, phone.eventInfoApp.Get()},
        {"Furniture", &PhoneHomeScreen::OpenFurnitureShop, phone.furnitureShop.Get()},
        {"Expansion", &PhoneHomeScreen::OpenExpansionShop, phone.expansionShop.Get()},
        {"Hire", &PhoneHomeScreen::OpenHireWorker, phone.hiringApp.Get()},
        {"Reviews", &PhoneHomeScreen::OpenShopReviews, phone.reviewsApp.Get()},
        {"Style", &PhoneHomeScreen::ShopStyleViewOpen, phone.styleView.Get()},
        {"Music", &PhoneHomeScreen::MusicViewOpen, phone.musicView.Get()},
    };
    int shownCount = 0;
    for (const AppButton& app : apps) {
        // An app of another part of the game that is not built has no button.
        if (!app.app) continue;
        // Counts only the buttons that are made, so a skipped app leaves no hole. The eleventh
        // button, with ten before it, gets column 1 and row 3, which is x 0 and y -270. Twelve
        // fit; a thirteenth would land at y -410, on top of Settings and Close.
        const int col = shownCount % 3, row = shownCount / 3;
        ++shownCount;
        engine::Button* b = StyledButton(
            p, std::string(app.caption) + "Button", engine::Localization::Get(app.caption),
            {-150.0f + 150.0f * static_cast<float>(col), 150.0f - 140.0f * static_cast<float>(row)}, {130.0f, 120.0f});
        // The method pointer is copied out of the table, since the table is a local that is gone
        // by the time of a click. The home screen is held through a Ref and looked up at each
        // click for the same reason.
        OnClick(b, [self, open = app.open] {
            if (PhoneHomeScreen* h = self.Get()) (h->*open)();
        });
        home->appButtons.emplace_back(b);
        // The method identifies the entry, so the badge keeps its place when the table is
        // reordered. Without a bills app billDueBadge stays unset. The badge starts hidden and
        // sticks out a little over the button's upper right corner.
        if (app.open == &PhoneHomeScreen::OpenBills) {
            engine::Image* badge = BuildImage("BillBadge", &b->transform(), {52.0f, 48.0f}, {30.0f, 30.0f}, kFallColor);
            Label(&badge->transform(), "Mark", "!", 22, {0.0f, 0.0f}, {30.0f, 30.0f});
            home->billDueBadge = &badge->gameObject();
            badge->gameObject().SetActive(false);
        }
    }
    engine::Button* settings = StyledButton(p, "SettingsButton", engine::Localization::Get("Settings"),
                                            {-120.0f, -370.0f}, {200.0f, 64.0f}, kRowColor);
    OnClick(settings, [self] {
        if (PhoneHomeScreen* h = self.Get()) h->OpenSettings();
    });
    engine::Button* close = StyledButton(p, "CloseButton", engine::Localization::Get("Close"), {120.0f, -370.0f},
                                         {200.0f, 64.0f}, kFallColor);
    OnClick(close, [self] {
        if (PhoneHomeScreen* h = self.Get()) h->CloseButton();
    });
    frame.root->SetActive(true);
    return home;
}

}  // namespace

PhoneManager* BuildPhone(Transform* canvas) {
    GameObject* root = GameObject::Create("PhoneManager");
    // Kept off while its references are filled in and switched on at the very end, so PhoneManager
    // does not become active with half of them missing.
    root->SetActive(false);
    auto* phone = root->AddComponent<PhoneManager>();
    // The apps sit on a canvas layer of their own, above the home screen.
    GameObject* apps = BuildElement("PhoneApps", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform& rect = engine::EnsureRectTransform(*apps);
    // Anchored to opposite corners with no size delta, the layer takes the size of the canvas,
    // whatever that is; the zero size passed above is only a start value.
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    auto [restock, restockAlt] = BuildRestockApps(&apps->transform());
    phone->restockApp = restock;
    phone->restockAltApp = restockAlt;
    phone->billsApp = BuildBillsScreen(&apps->transform());
    phone->checkPriceApp = BuildCheckPriceScreen(&apps->transform());
    phone->eventInfoApp = BuildGameEventInfoScreen(&apps->transform());
    phone->hiringApp = BuildHireWorkerScreen(&apps->transform());
    phone->reviewsApp = BuildShopReviewScreen(&apps->transform());
    // Gets the phone itself, unlike the builders above, which return their screen. It has to run
    // before the home screen is built, which reads the furniture, expansion, style and music
    // references.
    BuildShopApps(&apps->transform(), *phone);
    phone->homeScreen = BuildHomeScreen(canvas, *phone);
    // The home screen was added to the canvas after the apps layer and would cover it, so the
    // layer is moved to the end. The filter popup is built after this move to end up above both.
    apps->transform().SetAsLastSibling();
    // The card filter popup answers the check-price app above everything.
    BuildCardFilterPopup(canvas);
    BuildPhoneModel(*phone);
    root->SetActive(true);
    return phone;
}

std::pair<RestockAppScreen*, RestockAltScreen*> BuildRestockApps(Transform* parent) {
    // Braces evaluate their parts from left to right, so the tabbed screen is always made first
    // and lies below the other one under the same parent.
    return {BuildRestockScreen<RestockAppScreen>("RestockAppScreen", parent, true),
            BuildRestockScreen<RestockAltScreen>("RestockAltScreen", parent, false)};
}
