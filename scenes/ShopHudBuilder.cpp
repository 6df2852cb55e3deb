/*
 * Builds the shop's interface in code: the HUD, the tutorial panel, the shop naming with its
 * trigger and storefront sign, the day report, and the floating texts in the world. BuildShopHud
 * runs these steps in order and stops early without the "ShopCanvas" root. Naming follows the
 * tutorial because it hands its prompt to the tutorial manager. Each step keeps the object of its
 * main component switched off until the fields are filled, then switches it on, so that the
 * component starts complete. The player has to exist already, as the floating texts use its
 * camera.
 */
#include "scenes/ShopHudBuilder.h"

#include <memory>
#include <string>

#include "checkout/AchievementManager.h"
#include "checkout/DayReportScreen.h"
#include "core/ThemeLook.h"
#include "core/CountUpNumberText.h"
#include "core/AutoDisableTimer.h"
#include "core/UIScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "phone_ui/FloatingPriceText.h"
#include "phone_ui/FloatingTextManager.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/ShopNamePrompt.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"

using engine::Color;
using engine::GameObject;
using engine::Localization;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The shop's street front: the door point lies on the floor in the middle of
// the front wall, the street beyond it (+z).
constexpr float kSignHeight = 3.0f;                 // level with the printed storefront board
constexpr float kSignOut = 0.18f;                   // just in front of that board
constexpr float kViewpointOut = 4.6f;               // where the player is put to read the sign
constexpr float kViewpointPitch = -12.0f;           // looking up at it
const Vector3 kNamingVolumeSize{2.6f, 2.4f, 4.4f};  // the entrance and the new game's start point
// With its centre 1.6 m inside the door and a depth of 4.4 m, the volume reaches from 3.8 m inside
// the shop to 0.6 m out on the street.
constexpr float kNamingVolumeInward = 1.6f;         // centre inside the door
constexpr int kFloatingTextCount = 8;
constexpr float kFloatingTextSeconds = 2.0f;
// A floating text hangs at a height above the speaker's feet that reaches
// into our characters' heads (the top of a hat is about 2 m up), so its lines
// stand on a base line a little higher and stack upward from it: a long line
// wraps onto up to four lines instead of losing its end, and no line is
// hidden behind the speaker's head. Canvas units, 0.004 m each.
constexpr float kFloatingTextScale = 0.004f;
constexpr float kFloatingTextWidth = 600.0f;
constexpr float kFloatingTextLift = 90.0f;     // the base line, 0.36 m above the followed point
// Four lines of 70 units each, which is the 56-point face with its line spacing.
constexpr float kFloatingTextHeight = 280.0f;  // four lines of the 56-point face

const Color kPanelColor(0.08f, 0.09f, 0.12f, 0.82f);
const Color kTextColor(0.96f, 0.96f, 0.94f, 1.0f);

// Looks at the scene's root objects only and returns the first match, or null.
GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

// Null both when there is no "Points" root and when that root lacks the name, so callers have one
// case to check.
GameObject* FindUnderPoints(engine::Scene& scene, const char* name) {
    GameObject* points = FindRoot(scene, "Points");
    Transform* t = points ? points->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// An element anchored (and pivoted) at a point of its parent: (0,1) the top
// left corner, (0.5,0) the middle of the bottom edge.
GameObject* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* obj = BuildElement(name, parent, position, size);
    engine::RectTransform& rect = engine::EnsureRectTransform(*obj);
    rect.set_anchorMin(anchor);
    rect.set_anchorMax(anchor);
    rect.set_pivot(anchor);
    // The position is measured from the anchor to the pivot, so it is set again after both have
    // moved. With the anchor (1, 1), a position of (-24, -24) keeps the element's top right corner
    // 24 units in from both edges.
    rect.set_anchoredPosition(position);
    return obj;
}

engine::Image* Panel(GameObject* obj, const Color& color) {
    auto* image = obj->AddComponent<engine::Image>();
    image->set_color(color);
    // Off by default, so a picture does not take clicks meant for what lies behind it. Callers
    // that want to stop clicks switch it on again through the returned image.
    image->set_raycastTarget(false);
    return image;
}

// A box of the HUD: the theme's HUD panel picture (kPanelColor without it).
engine::Image* Panel(GameObject* obj) {
    auto* image = obj->AddComponent<engine::Image>();
    theme_look::StyleDark(*image, theme_look::DarkLook::HudPanel, kPanelColor);
    image->set_raycastTarget(false);
    return image;
}

engine::Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Vector2 at,
                    Vector2 box, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* label = BuildLabel(name, parent, text, size, at, box);
    // Sets the HUD's common text colour; callers that want another colour have to set it after
    // this returns.
    label->set_color(kTextColor);
    label->set_alignment(align);
    return label;
}

void Stretch(GameObject* obj) {
    engine::RectTransform& rect = engine::EnsureRectTransform(*obj);
    // With the anchors in opposite corners the element follows the parent's size. sizeDelta is
    // then the difference from that size, so zero means exactly as large as the parent.
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    rect.set_anchoredPosition({0.0f, 0.0f});
}

// --- HUD -------------------------------------------------------------------------------

void BuildHud(Transform* canvas) {
    GameObject* root = GameObject::Create("GameHud", canvas);
    root->SetActive(false);
    Stretch(root);
    // Under every screen of the canvas (the pause menu and dialogs cover it).
    root->transform().SetAsFirstSibling();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The HUD only shows things, so the whole group lets the pointer through to whatever is under
    // it.
    group->set_blocksRaycasts(false);
    group->set_interactable(false);
    auto* hud = root->AddComponent<GameHud>();
    hud->hudGroup = group;

    // The panels hang on a child of their own, so they can be switched off while the object with
    // the GameHud component stays on.
    GameObject* content = GameObject::Create("HudContent", &root->transform());
    Stretch(content);
    hud->hudContent = content;
    Transform* c = &content->transform();

    // Balance, top left, with its popup below.
    GameObject* money = Anchored("MoneyPanel", c, {0.0f, 1.0f}, {24.0f, -24.0f}, {360.0f, 72.0f});
    Panel(money);
    hud->moneyText = Label("MoneyText", &money->transform(), "", 40, {0.0f, 0.0f}, {340.0f, 64.0f});
    hud->moneyPopupText = Label("MoneyPopup", c, "", 32, {0.0f, 0.0f}, {360.0f, 48.0f});
    {
        engine::RectTransform& r = engine::EnsureRectTransform(hud->moneyPopupText->gameObject());
        r.set_anchorMin({0.0f, 1.0f});
        r.set_anchorMax({0.0f, 1.0f});
        r.set_pivot({0.0f, 1.0f});
        // The popup hangs on the content and not on the money panel, so its place is worked out by
        // hand: the panel's offset of 24, its height of 72 and a gap of 8 make 104.
        r.set_anchoredPosition({24.0f, -104.0f});
    }

    // Clock and day, top middle.
    GameObject* clock = Anchored("ClockPanel", c, {0.5f, 1.0f}, {0.0f, -24.0f}, {340.0f, 112.0f});
    Panel(clock);
    Transform* k = &clock->transform();
    // The time is aligned right and ends at x = -30 + 100 = 70; the text beside it is aligned left
    // and starts at 110 - 40 = 70. The two therefore meet at one line, however wide the digits
    // are.
    hud->clockText = Label("ClockText", k, "", 44, {-30.0f, 22.0f}, {200.0f, 56.0f}, engine::TextAnchor::MiddleRight);
    hud->amPmText = Label("AmPmText", k, "", 28, {110.0f, 18.0f}, {80.0f, 48.0f}, engine::TextAnchor::MiddleLeft);
    hud->dayText = Label("DayText", k, "", 30, {0.0f, -30.0f}, {320.0f, 44.0f});

    // Level and experience bar, top right, with the experience popup below.
    GameObject* level = Anchored("LevelPanel", c, {1.0f, 1.0f}, {-24.0f, -24.0f}, {400.0f, 112.0f});
    Panel(level);
    Transform* l = &level->transform();
    hud->levelText = Label("LevelText", l, "", 32, {0.0f, 26.0f}, {380.0f, 48.0f});
    GameObject* bar = BuildElement("XpBar", l, {0.0f, -12.0f}, {360.0f, 18.0f});
    Panel(bar, Color(0.2f, 0.22f, 0.28f, 1.0f));
    GameObject* fill = BuildElement("Fill", &bar->transform(), {0.0f, 0.0f}, {360.0f, 18.0f});
    engine::Image* fillImage = Panel(fill, Color(0.35f, 0.75f, 1.0f, 1.0f));
    // A filled image is cut off by its fill amount and not resized, so the rectangle keeps the
    // bar's full width: an amount of 0.25 shows a quarter of it.
    fillImage->set_type(engine::Image::Type::Filled);
    fillImage->set_fillMethod(engine::Image::FillMethod::Horizontal);
    fillImage->set_fillAmount(0.0f);
    hud->xpBarFill = fillImage;
    hud->xpText = Label("XpText", l, "", 22, {0.0f, -40.0f}, {380.0f, 30.0f});
    hud->xpPopupText = Label("XpPopup", c, "", 30, {0.0f, 0.0f}, {400.0f, 44.0f});
    {
        engine::RectTransform& r = engine::EnsureRectTransform(hud->xpPopupText->gameObject());
        r.set_anchorMin({1.0f, 1.0f});
        r.set_anchorMax({1.0f, 1.0f});
        r.set_pivot({1.0f, 1.0f});
        // Placed like the money popup: 24 from the top, the level panel's 112 and a gap of 8 make
        // 144.
        r.set_anchoredPosition({-24.0f, -144.0f});
        hud->xpPopupText->set_color(Color(0.55f, 0.85f, 1.0f, 1.0f));
    }

    // The spray gauge, above the bottom middle.
    GameObject* gauge = Anchored("SprayGauge", c, {0.5f, 0.0f}, {0.0f, 200.0f}, {320.0f, 24.0f});
    Panel(gauge, Color(0.2f, 0.22f, 0.28f, 0.9f));
    // At 316 by 20 inside 320 by 24, the fill leaves a border of 2 units all round.
    GameObject* gaugeFill = BuildElement("Fill", &gauge->transform(), {0.0f, 0.0f}, {316.0f, 20.0f});
    engine::Image* gaugeImage = Panel(gaugeFill, Color(0.5f, 0.95f, 0.6f, 1.0f));
    gaugeImage->set_type(engine::Image::Type::Filled);
    gaugeImage->set_fillMethod(engine::Image::FillMethod::Horizontal);
    hud->sprayGaugeGroup = gauge;
    hud->sprayGaugeFill = gaugeImage;

    // The day-over prompt, bottom middle.
    GameObject* dayOver = Anchored("DayOverPrompt", c, {0.5f, 0.0f}, {0.0f, 120.0f}, {760.0f, 64.0f});
    // Pivoted on its bottom edge, the prompt covers the heights 120 to 184 and so stays below the
    // spray gauge, which starts at 200.
    hud->dayOverPromptRoot = dayOver;
    // The visible prompt is a child of the day-over root, and GameHud gets both, so the inner part
    // can be hidden while the root stays on.
    GameObject* prompt = BuildElement("NextDayPrompt", &dayOver->transform(), {0.0f, 0.0f}, {760.0f, 64.0f});
    Panel(prompt);
    hud->nextDayPromptGroup = prompt;
    hud->nextDayPromptText = Label("PromptText", &prompt->transform(), "", 32, {0.0f, 0.0f}, {740.0f, 56.0f});

    root->SetActive(true);
    // Called once the object is on and every field is set, so the prompt starts in the right state
    // and not as it was built.
    hud->RefreshNextDayPrompt();
}

// --- tutorial panel and start tab ----------------------------------------------------------

TutorialManager* BuildTutorial(Transform* canvas) {
    GameObject* root = GameObject::Create("TutorialManager", canvas);
    root->SetActive(false);
    Stretch(root);
    // BuildHud has made the HUD the canvas's first child, so index 1 puts the tutorial just above
    // it and below the other screens. Running this before BuildHud would upset that order.
    root->transform().SetSiblingIndex(1);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->set_blocksRaycasts(false);
    group->set_interactable(false);
    auto* tutorial = root->AddComponent<TutorialManager>();
    tutorial->panelGroup = group;
    // Without a catalog the task list is not filled, and the check that follows reports it.
    if (const GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get())
        tutorial->tutorialGrps = catalog->tutorialTasks;
    if (tutorial->tutorialGrps.empty())
        engine::Log::Error("The shop scene has no tutorial tasks: a new game cannot get past its first step");

    // The task panel, left of the middle, popping in for each new task.
    GameObject* panel = Anchored("TaskPanel", &root->transform(), {0.0f, 0.5f}, {24.0f, 140.0f}, {440.0f, 130.0f});
    Panel(panel);
    Label("Header", &panel->transform(), "Task", 22, {0.0f, 42.0f}, {400.0f, 30.0f}, engine::TextAnchor::MiddleLeft)
        ->set_color(Color(1.0f, 0.82f, 0.35f, 1.0f));
    tutorial->tutorDesTxt = Label("TaskText", &panel->transform(), "", 28, {-40.0f, -8.0f}, {320.0f, 70.0f},
                                  engine::TextAnchor::MiddleLeft);
    tutorial->numberText = Label("TaskCounter", &panel->transform(), "", 30, {160.0f, -8.0f}, {100.0f, 60.0f},
                                 engine::TextAnchor::MiddleRight);
    auto clip = std::make_shared<engine::AnimationClip>("TaskEntry");
    // The panel grows from 0.85 to 1.06 of its size within 0.12 s and settles at 0.22 s. The last
    // key has to be 1, or the panel would keep a wrong size afterwards.
    clip->AddLocalScale("", {{0.0f, Vector3(0.85f)}, {0.12f, Vector3(1.06f)}, {0.22f, Vector3(1.0f)}});
    auto* anim = panel->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    anim->playAutomatically = true;
    tutorial->tutorAnim = anim;
    // Switched off after its clip is attached; the panel appears only when there is a task to
    // show.
    panel->SetActive(false);

    GameObject* tab = Anchored("StartTab", &root->transform(), {0.5f, 1.0f}, {0.0f, -160.0f}, {820.0f, 70.0f});
    Panel(tab);
    Label("Text", &tab->transform(), Localization::Get("Tutorial_StartTab"), 30, {0.0f, 0.0f}, {800.0f, 64.0f});
    tab->SetActive(false);
    tutorial->startTab = tab;

    root->SetActive(true);
    return tutorial;
}

// --- shop naming --------------------------------------------------------------------------

engine::Button* WideButton(const std::string& name, Transform* parent, const char* term, Vector2 at) {
    engine::Button* button = BuildButton(name, parent, Localization::Get(term), at, {300.0f, 80.0f});
    // The button's text is found by the child name "Label". If there is none, the button keeps the
    // font size it was built with and still works.
    if (engine::Transform* label = button->transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->set_fontSize(30);
    return button;
}

GameObject* NamingPanel(const std::string& name, Transform* parent) {
    GameObject* panel = Anchored(name, parent, {0.5f, 0.0f}, {0.0f, 90.0f}, {860.0f, 300.0f});
    // The panel takes clicks itself, so that they do not fall through to the blocker or the shop
    // behind it.
    Panel(panel)->set_raycastTarget(true);
    // The naming panels share one size and place and all start hidden, so one can replace another
    // without anything moving.
    panel->SetActive(false);
    return panel;
}

engine::Text* StorefrontSign(const Vector3& door) {
    GameObject* sign = GameObject::Create("StorefrontSign");
    // The sign is placed from the door point, with its centre at the fixed height and 0.18 m out
    // on the street side.
    sign->transform().set_position({door.x, kSignHeight, door.z + kSignOut});
    // Its face looks out onto the street.
    sign->transform().set_eulerAngles({0.0f, 180.0f, 0.0f});
    auto* canvas = sign->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    engine::EnsureRectTransform(*sign).set_sizeDelta({1400.0f, 240.0f});
    // At 0.0025 m a unit, the canvas of 1400 by 240 units becomes a sign 3.5 m wide and 0.6 m
    // high. Changing the scale alone therefore resizes the text with the board.
    sign->transform().set_localScale(Vector3(0.0025f));
    GameObject* board = BuildElement("Board", &sign->transform(), {0.0f, 0.0f}, {1400.0f, 240.0f});
    Panel(board, Color(0.12f, 0.16f, 0.3f, 1.0f));
    engine::Text* text = Label("ShopName", &sign->transform(), "", 150, {0.0f, 0.0f}, {1360.0f, 220.0f});
    text->set_color(Color(1.0f, 0.9f, 0.55f, 1.0f));
    // The player types this name, so anything in it that looks like a tag is shown as plain
    // characters.
    text->set_supportRichText(false);
    // Shown once there is a name on it (ShopNamePrompt); until then the
    // printed storefront board shows.
    sign->SetActive(false);
    return text;
}

void BuildShopNaming(engine::Scene& scene, Transform* canvas, TutorialManager* tutorial) {
    const GameObject* doorPoint = FindUnderPoints(scene, "ShopDoorPoint");
    // The viewpoint, trigger and sign are all placed relative to this point. Without it the
    // function returns early and the tutorial's shopNamePrompt is not set.
    if (!doorPoint) {
        engine::Log::Error("The shop scene has no door point: the shop-naming trigger and sign are not built");
        return;
    }
    const Vector3 door = doorPoint->transform().position();

    // The viewpoint on the street, facing the storefront.
    GameObject* viewpoint = GameObject::Create("ShopNameViewpoint");
    viewpoint->transform().set_position({door.x, 0.0f, door.z + kViewpointOut});
    // Standing out on the +z side, the viewpoint has to be turned by 180 degrees to look back at
    // the shop.
    viewpoint->transform().set_eulerAngles({kViewpointPitch, 180.0f, 0.0f});

    // Panels over the bottom of the screen, so the sign stays in view.
    GameObject* panels = GameObject::Create("ShopNamePanels", canvas);
    Stretch(panels);
    // Created before the panels, so it lies under them: it dims and blocks the rest of the screen
    // while the panels' own buttons can still be clicked.
    GameObject* blocker = GameObject::Create("Blocker", &panels->transform());
    Stretch(blocker);
    Panel(blocker, Color(0.0f, 0.0f, 0.0f, 0.35f))->set_raycastTarget(true);
    blocker->SetActive(false);

    GameObject* intro = NamingPanel("IntroPanel", &panels->transform());
    Label("Title", &intro->transform(), Localization::Get("ShopName_IntroTitle"), 40, {0.0f, 95.0f}, {820.0f, 60.0f});
    Label("Body", &intro->transform(), Localization::Get("ShopName_IntroBody"), 28, {0.0f, 25.0f}, {820.0f, 70.0f});
    engine::Button* begin = WideButton("BeginBtn", &intro->transform(), "ShopName_Begin", {0.0f, -90.0f});

    GameObject* input = NamingPanel("InputPanel", &panels->transform());
    Label("Title", &input->transform(), Localization::Get("ShopName_InputTitle"), 36, {0.0f, 105.0f}, {820.0f, 50.0f});
    GameObject* fieldObject = BuildElement("NameField", &input->transform(), {0.0f, 20.0f}, {700.0f, 90.0f});
    // The field has to take clicks, or the player could not select it for typing.
    Panel(fieldObject, Color(0.95f, 0.95f, 0.92f, 1.0f))->set_raycastTarget(true);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    engine::Text* fieldText = BuildLabel("Text", &fieldObject->transform(), "", 40, {0.0f, 0.0f}, {660.0f, 80.0f});
    fieldText->set_color(Color(0.0f, 0.0f, 0.0f, 0.0f));  // the typed label shows the text
    field->set_textComponent(fieldText);
    engine::Text* placeholder =
        BuildLabel("Placeholder", &fieldObject->transform(), Localization::Get("ShopName_Placeholder"), 32,
                   {0.0f, 0.0f}, {660.0f, 80.0f});
    placeholder->set_color(Color(0.45f, 0.45f, 0.45f, 1.0f));
    field->set_placeholder(placeholder);
    // The typed text and the preview text have the same place, size and colour, so the name looks
    // the same whichever of them shows it.
    engine::Text* typed = BuildLabel("TypedText", &fieldObject->transform(), "", 40, {0.0f, 0.0f}, {660.0f, 80.0f});
    typed->set_color(Color(0.05f, 0.05f, 0.08f, 1.0f));
    engine::Text* preview = BuildLabel("PreviewText", &fieldObject->transform(), "", 40, {0.0f, 0.0f}, {660.0f, 80.0f});
    preview->set_color(Color(0.05f, 0.05f, 0.08f, 1.0f));
    engine::Button* submit = WideButton("SubmitBtn", &input->transform(), "ShopName_Submit", {0.0f, -95.0f});

    GameObject* confirm = NamingPanel("ConfirmPanel", &panels->transform());
    Label("Title", &confirm->transform(), Localization::Get("ShopName_ConfirmTitle"), 34, {0.0f, 95.0f},
          {820.0f, 50.0f});
    engine::Button* back = WideButton("BackBtn", &confirm->transform(), "ShopName_Back", {-170.0f, -90.0f});
    engine::Button* ok = WideButton("ConfirmBtn", &confirm->transform(), "ShopName_Confirm", {170.0f, -90.0f});

    // The trigger: switched on by Arm on a new game only.
    GameObject* trigger = GameObject::Create("ShopNameTrigger");
    trigger->SetActive(false);
    // An unknown layer name gives a negative number, which is no valid layer, so the trigger then
    // goes on layer 0.
    trigger->set_layer(
        engine::LayerMask::NameToLayer("Ignore Raycast") >= 0 ? engine::LayerMask::NameToLayer("Ignore Raycast") : 0);
    // Raising the centre by half the height, 1.2 m, stands the box on the floor, from 0 to 2.4 m.
    trigger->transform().set_position({door.x, kNamingVolumeSize.y * 0.5f, door.z - kNamingVolumeInward});
    auto* volume = trigger->AddComponent<engine::BoxCollider>();
    volume->set_size(kNamingVolumeSize);
    volume->set_isTrigger(true);
    // Separate from the object's own switch: the object is switched on at the end of this
    // function, but the volume notices nobody until it is enabled.
    volume->set_enabled(false);

    auto* prompt = trigger->AddComponent<ShopNamePrompt>();
    prompt->viewpoint = &viewpoint->transform();
    prompt->blocker = blocker;
    prompt->introPanel = intro;
    prompt->inputPanel = input;
    prompt->confirmPanel = confirm;
    prompt->nameField = field;
    prompt->typedText = typed;
    prompt->previewText = preview;
    // The prompt gets the sign's text and not the sign object; the sign itself is still hidden at
    // this point.
    prompt->signText = StorefrontSign(door);
    // The listeners hold a plain pointer to the prompt, so the trigger object has to live as long
    // as these buttons can be pressed.
    begin->onClick.AddListener([prompt] { prompt->BeginNaming(); });
    submit->onClick.AddListener([prompt] { prompt->SubmitName(); });
    back->onClick.AddListener([prompt] { prompt->EditAgain(); });
    ok->onClick.AddListener([prompt] { prompt->ConfirmName(); });
    // The confirm panel repeats the name under its title.
    engine::Text* confirmName = Label("Name", &confirm->transform(), "", 48, {0.0f, 20.0f}, {820.0f, 70.0f});
    // Typed by the player like the sign's text, so tags are switched off here too.
    confirmName->set_supportRichText(false);
    // A second listener on the same button. It copies the name from the sign, so it counts on
    // SubmitName, added before it, having put the new name there first.
    submit->onClick.AddListener([prompt, confirmName] {
        if (const engine::Text* sign = prompt->signText.Get()) confirmName->set_text(sign->text());
    });
    // Handed over before the trigger is switched on, so the tutorial knows the prompt by the time
    // it starts.
    tutorial->shopNamePrompt = prompt;
    trigger->SetActive(true);
}

// --- day report ------------------------------------------------------------------------------

// The caption term, and the number form, of each of the 20 rows.
struct ReportRow {
    const char* term;
    // No row sets both `money` and `duration`. A row with neither shows a whole number, which
    // BuildDayReport works out from the two.
    bool money, duration, plus;
};
// The order is also the order on screen: entry i becomes rows[i], with 0 to 9 in the left column
// and 10 to 19 in the right. A new row needs kRowCount raised with it, and too few entries would
// still compile, leaving null terms at the end.
constexpr ReportRow kReportRows[DayReportScreen::kRowCount] = {
    {"DayReport_CustomersVisited", false, false, false},
    {"DayReport_CustomersBought", false, false, false},
    {"DayReport_CustomersLeftEmpty", false, false, false},
    {"DayReport_ItemCustomers", false, false, false},
    {"DayReport_CardCustomers", false, false, false},
    {"DayReport_PlayTableGames", false, false, false},
    {"DayReport_ShopExpGained", false, false, true},
    {"DayReport_ItemsSold", false, false, false},
    {"DayReport_CardsSold", false, false, false},
    {"DayReport_PlayTime", false, true, false},
    {"DayReport_LevelsGained", false, false, true},
    {"DayReport_ItemSales", true, false, true},
    {"DayReport_CardSales", true, false, true},
    {"DayReport_PlayTableFees", true, false, true},
    {"DayReport_Income", true, false, true},
    {"DayReport_PurchaseCosts", true, false, false},
    {"DayReport_UpgradeCosts", true, false, false},
    {"DayReport_WorkerCosts", true, false, false},
    {"DayReport_Bills", true, false, false},
    {"DayReport_Profit", true, false, true},
};

void BuildDayReport(Transform* canvas) {
    GameObject* root = GameObject::Create("DayReportScreen", canvas);
    root->SetActive(false);
    Stretch(root);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The dark backdrop fills the screen and takes clicks, so nothing under the report can be
    // pressed while it is open.
    Panel(root, Color(0.0f, 0.0f, 0.0f, 0.55f))->set_raycastTarget(true);
    auto* screen = root->AddComponent<DayReportScreen>();
    screen->reportGroup = group;

    GameObject* panel = BuildElement("Panel", &root->transform(), {0.0f, 0.0f}, {1240.0f, 900.0f});
    Panel(panel, Color(0.1f, 0.11f, 0.15f, 0.97f));
    screen->animGrp = &panel->transform();
    Transform* p = &panel->transform();
    screen->titleText = Label("Title", p, "", 56, {0.0f, 395.0f}, {800.0f, 80.0f});
    Label("Subtitle", p, Localization::Get("DayReport_Title"), 28, {0.0f, 345.0f}, {800.0f, 40.0f})
        ->set_color(Color(1.0f, 0.82f, 0.35f, 1.0f));
    // Two columns of ten rows: the visitors and sales on the left, money on the right.
    for (int i = 0; i < DayReportScreen::kRowCount; ++i) {
        // Row 0 sits at (-310, 280) and row 9 at (-310, -260); row 10 starts again at the top of
        // the right column. Rows 52 high at a step of 60 leave 8 units between them.
        const float x = i < 10 ? -310.0f : 310.0f;
        const float y = 280.0f - 60.0f * static_cast<float>(i % 10);
        // The object names count from 1 while the list counts from 0, so rows[0] belongs to
        // "Row1".
        GameObject* rowObject = BuildElement("Row" + std::to_string(i + 1), p, {x, y}, {580.0f, 52.0f});
        Label("Caption", &rowObject->transform(), Localization::Get(kReportRows[i].term), 26, {-90.0f, 0.0f},
              {380.0f, 50.0f}, engine::TextAnchor::MiddleLeft);
        GameObject* valueObject = BuildElement("Value", &rowObject->transform(), {190.0f, 0.0f}, {200.0f, 50.0f});
        auto* value = valueObject->AddComponent<engine::Text>();
        value->set_fontSize(28);
        value->set_alignment(engine::TextAnchor::MiddleRight);
        value->set_raycastTarget(false);
        auto* row = valueObject->AddComponent<CountUpNumberText>();
        row->text = value;
        row->isMoney = kReportRows[i].money;
        row->isDuration = kReportRows[i].duration;
        row->isInteger = !kReportRows[i].money && !kReportRows[i].duration;
        row->showPlus = kReportRows[i].plus;
        // Only the value starts hidden; the caption is on a sibling object and stays visible, so
        // values can appear one after another beside it.
        valueObject->SetActive(false);
        screen->rows.emplace_back(row);
    }
    engine::Button* next = WideButton("ContinueBtn", p, "DayReport_Continue", {0.0f, -390.0f});
    next->onClick.AddListener([screen] { screen->OnPressContinue(); });
    screen->continueButton = &next->gameObject();

    // The curtain of the move to the next day, over everything.
    GameObject* curtain = GameObject::Create("TransitionCurtain", &root->transform());
    Stretch(curtain);
    // It also takes the clicks, so the continue button cannot be pressed a second time while the
    // curtain is up.
    Panel(curtain, Color(0.02f, 0.02f, 0.04f, 1.0f))->set_raycastTarget(true);
    screen->fromDayText = Label("FromDay", &curtain->transform(), "", 64, {-260.0f, 0.0f}, {420.0f, 100.0f});
    Label("Arrow", &curtain->transform(), "->", 64, {0.0f, 0.0f}, {120.0f, 100.0f});
    screen->toDayText = Label("ToDay", &curtain->transform(), "", 64, {260.0f, 0.0f}, {420.0f, 100.0f});
    screen->transitionCurtain = curtain;
    root->SetActive(true);
}

// --- floating texts ------------------------------------------------------------------------

void BuildFloatingTexts(Transform* eye) {
    GameObject* root = GameObject::Create("FloatingTextManager");
    root->SetActive(false);
    auto* manager = root->AddComponent<FloatingTextManager>();
    // `eye` is null when there was no player or no camera; the texts are built all the same.
    manager->lookAtPoint = eye;
    // A fixed set of texts, each with a canvas of its own, so that several can hang at different
    // places in the world at once.
    for (int i = 0; i < kFloatingTextCount; ++i) {
        GameObject* g = GameObject::Create("FloatingText" + std::to_string(i), &root->transform());
        auto* canvas = g->AddComponent<engine::Canvas>();
        canvas->set_renderMode(engine::RenderMode::WorldSpace);
        // The canvas reaches as far down as the lines reach up, so its
        // rectangle (centred on the followed point) holds every line.
        engine::EnsureRectTransform(*g).set_sizeDelta(
            {kFloatingTextWidth, 2.0f * (kFloatingTextLift + kFloatingTextHeight)});
        // The canvas is 600 units wide and 2 * (90 + 280) = 740 high, which this scale turns into
        // 2.4 m by 2.96 m.
        g->transform().set_localScale(Vector3(kFloatingTextScale));
        // The label is placed by its centre: 90 + 280 / 2 = 230. Its lower edge then lies on the
        // base line at 90 and its upper edge at 370, which is the top of the canvas.
        engine::Text* label =
            BuildLabel("Label", &g->transform(), "", 56, {0.0f, kFloatingTextLift + kFloatingTextHeight * 0.5f},
                       {kFloatingTextWidth, kFloatingTextHeight});
        label->set_supportRichText(false);
        // Aligned to the lower edge, a single line stands on the base line and further lines push
        // the text upward, away from the speaker's head.
        label->set_alignment(engine::TextAnchor::LowerCenter);
        auto* floating = g->AddComponent<FloatingPriceText>();
        floating->label = label;
        g->AddComponent<AutoDisableTimer>()->delay = kFloatingTextSeconds;
        manager->texts.emplace_back(floating);
    }
    root->SetActive(true);
}

}  // namespace

void BuildShopHud(engine::Scene& scene) {
    // Outlives the scene: the first one stays, a later one removes itself.
    GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();

    GameObject* canvasObject = FindRoot(scene, "ShopCanvas");
    if (!canvasObject) {
        engine::Log::Error("The shop scene has no canvas \"ShopCanvas\": no HUD, tutorial or shop naming");
        return;
    }
    Transform* canvas = &canvasObject->transform();
    // The order sets what covers what: the HUD goes to the bottom, the tutorial just above it, and
    // the day report, added after the naming panels, is drawn over them.
    BuildHud(canvas);
    TutorialManager* tutorial = BuildTutorial(canvas);
    BuildShopNaming(scene, canvas, tutorial);
    BuildDayReport(canvas);

    // Stays null unless a player with a camera already exists, so the player has to be built
    // before the HUD.
    Transform* eye = nullptr;
    if (PlayerController* player = PlayerController::Existing())
        if (engine::Camera* camera = player->playerCamera.Get()) eye = &camera->transform();
    BuildFloatingTexts(eye);
}
