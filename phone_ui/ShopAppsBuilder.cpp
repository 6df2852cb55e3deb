// The furniture and expansion apps of the phone: their panels, lists and row
// templates.
#include "phone_ui/ShopAppsBuilder.h"

#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "phone_ui/FurnitureShopUIScreen.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/ScreenKit.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace screen_kit;

namespace {

engine::Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Vector2 at,
                    Vector2 box, const engine::Color& color = kTextColor) {
    engine::Text* t = BuildLabel(name, parent, text, size, at, box);
    t->set_color(color);
    return t;
}

engine::Button* Button(Transform* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 box,
                       const engine::Color& color = kButtonColor) {
    engine::Button* b = BuildButton(name, parent, text, at, box);
    StyleButton(b->gameObject(), color);
    return b;
}

// A list row of the given size, tappable as a whole: inactive, sized for the
// list's layout.
GameObject* RowRoot(const std::string& name, float width, float height, engine::Button** button) {
    GameObject* row = GameObject::Create(name);
    row->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*row);
    rect.set_sizeDelta({width, height});
    row->AddComponent<engine::LayoutElement>()->set_preferredHeight(height);
    auto* image = row->AddComponent<engine::Image>();
    image->set_color(kRowColor);
    if (button) {
        *button = row->AddComponent<engine::Button>();
        (*button)->set_targetGraphic(image);
    }
    return row;
}

// --- furniture -------------------------------------------------------------------------------

constexpr float kFurnitureRowWidth = 500.0f;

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
    GameObject* extra = BuildElement("Extra", t, {0.0f, 0.0f}, {0.0f, 0.0f});
    entry->extraObject = extra;
    // The designer text of the level label: a localisation term with "XXX".
    entry->levelText =
        Label(t, "RequiredLevel", "Requires level XXX", 19, {40.0f, -20.0f}, {300.0f, 30.0f}, kWarnColor);
    return row;
}

FurnitureShopUIScreen* BuildFurnitureShop(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("FurnitureShopUIScreen", parent, 900.0f, 760.0f);
    Transform* p = frame.panel;
    p->gameObject().GetComponent<engine::Image>()->set_color(kPanelColor);
    Label(p, "Title", engine::Localization::Get("Furniture"), 32, {0.0f, 340.0f}, {600.0f, 50.0f});
    auto* screen = frame.root->AddComponent<FurnitureShopUIScreen>();
    screen->animGrp = p;
    engine::ScrollRect* list = BuildScrollList("List", p, {-180.0f, -20.0f}, {520.0f, 640.0f});
    screen->listContent = &list->content()->transform();
    screen->rowTemplate = engine::Template("FurnitureRow", [] { return BuildFurnitureRow(); });
    GameObject* details = BuildElement("Details", p, {265.0f, -20.0f}, {330.0f, 640.0f});
    details->AddComponent<engine::Image>()->set_color(kRowColor);
    screen->detailsPanel = details;
    Transform* d = &details->transform();
    screen->detailsIcon = BuildImage("Icon", d, {0.0f, 200.0f}, {160.0f, 160.0f}, kPanelColor);
    screen->detailsNameText = Label(d, "Name", "", 26, {0.0f, 80.0f}, {310.0f, 40.0f});
    screen->detailsDescriptionText = Label(d, "Description", "", 19, {0.0f, -20.0f}, {300.0f, 150.0f}, kDimTextColor);
    screen->detailsPriceText = Label(d, "Price", "", 30, {0.0f, -140.0f}, {300.0f, 44.0f});
    screen->checkoutBtn =
        Button(d, "CheckoutButton", engine::Localization::Get("Buy"), {0.0f, -240.0f}, {260.0f, 80.0f}, kRiseColor);
    screen->closeBtn = Button(p, "CloseButton", "X", {410.0f, 340.0f}, {56.0f, 56.0f}, kFallColor);
    frame.root->SetActive(true);
    return screen;
}

}  // namespace

void BuildShopApps(Transform* apps, PhoneManager& phone) { phone.furnitureShop = BuildFurnitureShop(apps); }
