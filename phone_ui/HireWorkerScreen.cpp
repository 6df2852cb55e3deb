/*
 * Builds the hire app's page in code and refills its list of worker cards. BuildHireWorkerScreen
 * assembles the frame, scroll list, card template and close button, and hands them to the screen
 * component. At each opening Init asks for one card per worker profile, and the callback passes
 * every card its index, which is also the worker's index in WorkerManager. BuildCard supplies the
 * objects that HireWorkerCard later fills and switches on or off.
 */
#include "phone_ui/HireWorkerScreen.h"

#include "agents/WorkerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/HireWorkerCard.h"
#include "phone_ui/PooledRows.h"
#include "phone_ui/ScreenKit.h"

void HireWorkerScreen::Init() {
    UIScreen::Init();
    const WorkerManager* manager = WorkerManager::Existing();
    // Without a worker manager the list is filled with zero rows.
    const int count = manager ? static_cast<int>(manager->profiles.size()) : 0;
    FillPooledRows(cards, count, cardTemplate, content.Get(), "HireWorkerScreen",
                   [this](HireWorkerCard& card, int index) { card.Fill(this, index); });
}

void HireWorkerScreen::Open() {
    // The cards are refilled before the page opens, so locks and hired marks match the current
    // shop level and hires.
    Init();
    UIScreen::Open();
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

// --- building -------------------------------------------------------------------------

namespace {

using namespace screen_kit;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The row takes its height from here, and the lock shade uses both measures to cover the card.
constexpr float kCardHeight = 200.0f;
constexpr float kCardWidth = 840.0f;

// A row of three icons (hidden, as in the template), left to right.
Transform* IconRow(Transform* parent, const std::string& name, Vector2 at, const engine::Color& color,
                   const char* mark) {
    // The centres lie at -32, 0 and 32. Icons 26 wide leave gaps of 6 and span -45 to 45, which
    // fits the row's width of 96.
    GameObject* row = BuildElement(name, parent, at, {96.0f, 28.0f});
    for (int i = 0; i < 3; ++i) {
        engine::Image* icon = BuildImage(name + "Icon" + std::to_string(i), &row->transform(),
                                         {-32.0f + 32.0f * i, 0.0f}, {26.0f, 26.0f}, color);
        // The mark hangs under its icon, not under the row, because ShowIcons counts the row's
        // direct children. It also disappears together with its icon.
        Label(&icon->transform(), "Mark", mark, 20, {0.0f, 0.0f}, {26.0f, 26.0f}, kPanelColor);
        icon->gameObject().SetActive(false);
    }
    return &row->transform();
}

// Names and figures stay empty until Fill writes them, while the fixed captions are translated
// here. The lock label is the exception: it keeps its untranslated text, because Fill takes that
// as the localisation term.
GameObject* BuildCard() {
    GameObject* row = GameObject::Create("HireWorkerCard");
    // HireWorkerCard::Awake looks for the hire button only once, so hireButton must be assigned
    // before it runs. The row is therefore inactive while its parts are put together.
    row->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*row);
    rect.set_sizeDelta({0.0f, kCardHeight});
    row->AddComponent<engine::LayoutElement>()->set_preferredHeight(kCardHeight);
    PhoneRow(*row->AddComponent<engine::Image>());
    auto* card = row->AddComponent<HireWorkerCard>();
    card->rootObject = row;
    Transform* t = &row->transform();
    card->portraitImage = BuildImage("Portrait", t, {-345.0f, 10.0f}, {130.0f, 150.0f}, kDimTextColor);
    // A child of the portrait, so the initials lie on the coloured tile and move with it.
    card->portraitInitials =
        Label(&card->portraitImage->transform(), "Initials", "", 44, {0.0f, 0.0f}, {130.0f, 150.0f}, kPanelColor);
    card->nameText = Label(t, "Name", "", 26, {-110.0f, 70.0f}, {300.0f, 40.0f});
    card->descriptionText = Label(t, "Description", "", 17, {-110.0f, -70.0f}, {300.0f, 50.0f}, kDimTextColor);
    Label(t, "RestockCaption", engine::Localization::Get("Restock"), 19, {-190.0f, 28.0f}, {140.0f, 30.0f},
          kDimTextColor);
    card->restockSpeedText = Label(t, "RestockSpeed", "", 20, {-60.0f, 28.0f}, {130.0f, 30.0f});
    card->starGrp = IconRow(t, "Stars", {60.0f, 28.0f}, kWarnColor, "*");
    Label(t, "CheckoutCaption", engine::Localization::Get("Checkout"), 19, {-190.0f, -12.0f}, {140.0f, 30.0f},
          kDimTextColor);
    card->checkoutSpeedText = Label(t, "CheckoutSpeed", "", 20, {-60.0f, -12.0f}, {130.0f, 30.0f});
    card->plusGrp = IconRow(t, "Pluses", {60.0f, -12.0f}, kRiseColor, "+");
    card->salaryText = Label(t, "Salary", "", 22, {250.0f, 70.0f}, {260.0f, 36.0f});
    card->hireFeeText = Label(t, "HireFee", "", 26, {250.0f, 22.0f}, {260.0f, 40.0f}, kWarnColor);
    engine::Button* hire =
        BuildButton("HireButton", t, engine::Localization::Get("Hire"), {250.0f, -50.0f}, {200.0f, 64.0f});
    StyleButton(hire->gameObject(), kRiseColor);
    card->hireButton = hire;
    card->hireButtonObject = &hire->gameObject();
    // The hired mark, the hire button and the lock message overlap in the right-hand column. Fill
    // and RefreshHiredState leave exactly one of them on, and a new state for the card has to keep
    // to that.
    card->hiredObject =
        &Label(t, "Hired", engine::Localization::Get("Hired"), 28, {250.0f, -40.0f}, {220.0f, 50.0f}, kRiseColor)
             ->gameObject();
    engine::Image* shade = BuildImage("Locked", t, {0.0f, 0.0f}, {kCardWidth, kCardHeight}, {0.0f, 0.0f, 0.0f, 0.45f});
    card->lockedObject = &shade->gameObject();
    // Above the shade: the lock message with the level.
    card->levelLockText =
        Label(t, "LevelLock", "Requires shop level XXX", 24, {250.0f, -20.0f}, {300.0f, 60.0f}, kWarnColor);
    // Handed over still inactive; this function does not switch the row on.
    return row;
}

}  // namespace

HireWorkerScreen* BuildHireWorkerScreen(Transform* parent) {
    ScreenFrame frame = BuildScreenFrame("HireWorkerScreen", parent, 900.0f, 760.0f);
    Transform* p = frame.panel;
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) PhonePanel(*back);
    Label(p, "Title", engine::Localization::Get("Hire Workers"), 32, {0.0f, 340.0f}, {600.0f, 50.0f});
    auto* screen = frame.root->AddComponent<HireWorkerScreen>();
    screen->animGrp = p;
    engine::ScrollRect* list = BuildScrollList("List", p, {0.0f, -20.0f}, {860.0f, 660.0f});
    // The cards go under the list's content object, not under the list itself, so that they
    // scroll.
    screen->content = &list->content()->transform();
    // The template holds a function, so BuildCard can make a fresh row whenever one is needed.
    screen->cardTemplate = engine::Template("HireWorkerCard", [] { return BuildCard(); });
    screen->closeBtn = BuildButton("CloseButton", p, "X", {410.0f, 340.0f}, {56.0f, 56.0f});
    StyleButton(screen->closeBtn->gameObject(), kFallColor);
    // Comes last, when the content, template and close button that the screen works with are all
    // assigned.
    frame.root->SetActive(true);
    return screen;
}
