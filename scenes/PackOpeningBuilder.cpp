/*
 * Builds the objects of the pack opening under the player's camera and hands them to one
 * PackOpeningManager through its fields. BuildPackOpening is the entry: it reads the clips,
 * creates the manager inactive, builds the pack, card slots, fan points and glows, then adds the
 * veil and the panel on the shop canvas, and activates the manager last. The player's camera must
 * exist before the call, and "ShopCanvas" too if the value panel and the prompt are wanted.
 */
#include "scenes/PackOpeningBuilder.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/PackOpeningManager.h"
#include "cards/PackValuePanel.h"
#include "core/ImageFader.h"
#include "core/UIScreen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "shop/ShopLook.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;

namespace {

// Taken from the manager so that the card, animation and fan point lists filled below have the
// length it works with.
constexpr int kCards = PackOpeningManager::kCards;
// Where the pack is looked at: this far in front of the camera.
constexpr float kViewDistance = 0.3f;
const Color kPanelColor(0.08f, 0.09f, 0.12f, 0.85f);
const Color kTextColor(0.96f, 0.96f, 0.94f, 1.0f);

// The position is local to the parent, so a point under the camera or under PackView moves with
// the player's view.
GameObject* Point(const std::string& name, Transform& parent, const Vector3& at) {
    GameObject* point = GameObject::Create(name, &parent);
    point->transform().set_localPosition(at);
    return point;
}

std::shared_ptr<engine::Material> Plain(const std::string& name, const Color& color) {
    auto material = std::make_shared<engine::Material>();
    material->set_name(name);
    material->set_color(color);
    return material;
}

// Size comes from the local scale of a shared mesh, so anything parented to a shape would be
// stretched with it. That is why the pack's parts hang side by side under an unscaled "Body".
GameObject* Shape(const std::string& name, Transform& parent, std::shared_ptr<engine::Mesh> mesh, const Vector3& at,
                  const Vector3& scale, std::shared_ptr<engine::Material> material) {
    GameObject* shape = Point(name, parent, at);
    shape->transform().set_localScale(scale);
    shape->AddComponent<engine::MeshFilter>()->set_sharedMesh(std::move(mesh));
    shape->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    return shape;
}

// The clips of data/pack_opening.json; what is missing or wrong is logged
// once and left out (the opening then runs without that motion).
struct PackClips {
    std::shared_ptr<engine::AnimatorController> packAnimator;
    std::vector<std::shared_ptr<engine::AnimationClip>> flap;
    std::vector<std::shared_ptr<engine::AnimationClip>> card;
};

// Failures come in two strengths. An unreadable file or one that is not a JSON object returns
// empty clips at once, while a bad animator or a missing list drops just that part and the rest is
// still read.
PackClips LoadClips() {
    PackClips clips;
    const std::string path = std::string(CARDSHOP_CONTENT_DIR) + "/pack_opening.json";
    std::string error;
    const std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("{}: cannot be read ({}); the pack opens without its animations", path, error);
        return clips;
    }
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw,
    // which the next test catches together with valid JSON of another kind, such as an array.
    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Errorf("{}: not JSON; the pack opens without its animations", path);
        return clips;
    }
    // The contains test has to come first: operator[] on a const json object must not be used with
    // a missing key.
    if (doc.contains("packAnimator"))
        clips.packAnimator = engine::AnimatorController::FromJson(doc["packAnimator"].dump());
    // A controller without the kPackOpenAnim state is dropped as a whole, so a non-null
    // packAnimator from here does have the state that the opening plays.
    if (!clips.packAnimator || clips.packAnimator->FindState(PackOpeningManager::kPackOpenAnim) < 0) {
        engine::Log::Errorf("{}: no usable \"packAnimator\" with the state \"{}\"; the pack does not tear open", path,
                            PackOpeningManager::kPackOpenAnim);
        clips.packAnimator.reset();
    }
    // Both lists go through the same loop. An entry that FromJson turns into null is skipped, so a
    // clip's place in the result can differ from its place in the file.
    for (const char* list : {"flapClips", "cardClips"}) {
        if (!doc.contains(list) || !doc[list].is_array()) {
            engine::Log::Errorf("{}: no \"{}\" list", path, list);
            continue;
        }
        for (const json& entry : doc[list])
            if (auto clip = engine::AnimationClip::FromJson(entry.dump()))
                (std::string(list) == "flapClips" ? clips.flap : clips.card).push_back(clip);
    }
    return clips;
}

// Looks at root objects and not at their children, and returns the first match. Null tells the
// caller to go on without the canvas parts.
Transform* FindShopCanvas(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") return &root->transform();
    return nullptr;
}

// Both anchors and the pivot get the same point, so the position is the offset from that point of
// the parent to the same point of the element. With {0.5, 0} and position {0, 0} the element's
// bottom edge sits on the parent's bottom edge, centred.
GameObject* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* obj = BuildElement(name, parent, position, size);
    engine::RectTransform& rect = engine::EnsureRectTransform(*obj);
    rect.set_anchorMin(anchor);
    rect.set_anchorMax(anchor);
    rect.set_pivot(anchor);
    rect.set_anchoredPosition(position);
    return obj;
}

// The term is a localization key, looked up once here. An empty term skips the lookup and gives a
// blank text for values that are filled in later.
engine::Text* Label(const std::string& name, Transform* parent, const std::string& term, int size, Vector2 at,
                    Vector2 box) {
    engine::Text* label = BuildLabel(name, parent, term.empty() ? "" : engine::Localization::Get(term), size, at, box);
    label->set_color(kTextColor);
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    return label;
}

void Backdrop(GameObject* obj) {
    auto* image = obj->AddComponent<engine::Image>();
    image->set_color(kPanelColor);
    // The panel is decoration: with raycasts off it does not catch clicks meant for what lies
    // beneath it.
    image->set_raycastTarget(false);
}

// The value panel at the bottom of the screen: the card's price, the
// counted-up total with the foil mark, the continue button and the hint.
PackValuePanel* BuildValuePanel(Transform* canvas, PackOpeningManager& opener) {
    GameObject* root = Anchored("PackValuePanel", canvas, {0.5f, 0.0f}, {0.0f, 0.0f}, {720.0f, 330.0f});
    root->transform().SetAsFirstSibling();  // under every screen of the canvas
    auto* panel = root->AddComponent<PackValuePanel>();
    panel->root = root;
    Transform* r = &root->transform();

    // This box and "TotalBox" below share the centre {0, 60}, so they cover one another if both
    // are active.
    GameObject* card = BuildElement("CardValueBox", r, {0.0f, 60.0f}, {320.0f, 76.0f});
    Backdrop(card);
    panel->cardValueBox = card;
    panel->cardValueText = Label("CardValueText", &card->transform(), "", 44, {0.0f, 0.0f}, {300.0f, 70.0f});

    GameObject* total = BuildElement("TotalBox", r, {0.0f, 60.0f}, {420.0f, 120.0f});
    Backdrop(total);
    panel->totalBox = total;
    Label("TotalTitle", &total->transform(), "PackOpen_Total", 28, {0.0f, 34.0f}, {400.0f, 40.0f});
    panel->totalText = Label("TotalText", &total->transform(), "", 52, {0.0f, -16.0f}, {400.0f, 64.0f});
    engine::Text* foil =
        Label("FoilIndicator", &total->transform(), "PackOpen_Foil", 30, {170.0f, 34.0f}, {120.0f, 40.0f});
    foil->set_color(Color(1.0f, 0.82f, 0.25f, 1.0f));
    // The panel keeps the object rather than the text, as with the continue button and the hint,
    // so the whole label can be switched on and off.
    panel->foilIndicator = &foil->gameObject();

    engine::Button* next = BuildButton("ContinueButton", r, engine::Localization::Get("PackOpen_Continue"),
                                       {0.0f, -50.0f}, {280.0f, 68.0f});
    // The listener holds a Ref and tests it at click time, so a click that finds no opener does
    // nothing.
    const engine::Ref<PackOpeningManager> target = &opener;
    next->onClick.AddListener([target] {
        if (PackOpeningManager* manager = target.Get()) manager->FinishReveal();
    });
    panel->continueButton = &next->gameObject();

    panel->hintObject = &Label("Hint", r, "PackOpen_Hint", 26, {0.0f, -120.0f}, {700.0f, 40.0f})->gameObject();
    return panel;
}

// A dark veil behind the pack (a world canvas farther from the camera than
// the cards): the shop dims while the cards stay bright.
ImageFader* BuildFader(Transform& camera) {
    GameObject* veil = Point("PackScreenFader", camera, {0.0f, 0.0f, 0.8f});
    // Switched off while canvas, image and fader are put together and back on at the end, so the
    // fader has its image before the object becomes active.
    veil->SetActive(false);
    auto* canvas = veil->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform& rect = engine::EnsureRectTransform(*veil);
    // 4000 units at a scale of 0.001 make a square of 4 by 4. At 0.8 from the eye it reaches about
    // 68 degrees to either side of the view's centre, enough to fill the screen.
    rect.set_sizeDelta({4000.0f, 4000.0f});
    veil->transform().set_localScale(Vector3(0.001f));
    auto* image = veil->AddComponent<engine::Image>();
    image->set_color(Color(0.0f, 0.0f, 0.0f, 0.65f));
    image->set_raycastTarget(false);
    auto* fader = veil->AddComponent<ImageFader>();
    fader->image = image;
    veil->SetActive(true);
    return fader;
}

}  // namespace

// Leaves before creating anything when there is no player camera, since the whole view hangs on
// it. A missing canvas is milder: the pack and cards are still built, and the value panel and
// prompt stay unset.
void BuildPackOpening(engine::Scene& scene) {
    PlayerController* player = PlayerController::Existing();
    engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
    if (!camera) {
        engine::Log::Error("BuildPackOpening: the shop scene has no player camera; packs open without their view");
        return;
    }
    Transform& eye = camera->transform();
    const PackClips clips = LoadClips();

    GameObject* managerObject = GameObject::Create("PackOpeningManager");
    // The manager stays inactive until the last line of this function, so its fields are filled
    // before it starts to run.
    managerObject->SetActive(false);
    auto* opener = managerObject->AddComponent<PackOpeningManager>();
    // Set by hand here, so the opener can be reached through InstanceClone while its object is
    // still inactive.
    PackOpeningManager::InstanceClone() = opener;

    // Being a child of the camera, the view keeps its place on screen as the player looks around.
    // Depths below add to kViewDistance: the hold point at 0.24 ends up 0.54 in front of the eye.
    GameObject* view = Point("PackView", eye, {0.0f, -0.005f, kViewDistance});
    // The pack starts where held items stand (lower right, smaller).
    GameObject* hold = Point("PackHoldPoint", view->transform(), {0.2f, -0.26f, 0.24f});
    hold->transform().set_localRotation(engine::Euler(10.0f, -20.0f, 0.0f));
    hold->transform().set_localScale(Vector3(0.6f));
    opener->holdPoint = &hold->transform();

    GameObject* model = Point("PackModel", view->transform(), Vector3(0.0f));
    auto* animator = model->AddComponent<engine::Animator>();
    // The Animator is added either way, so opener->packAnimator is set even when no usable
    // controller was read; it then has nothing to play.
    if (clips.packAnimator) animator->set_controller(clips.packAnimator);
    opener->packModel = &model->transform();
    opener->packAnimator = animator;
    const auto foil = Plain("PackFoil", Color(0.78f, 0.2f, 0.24f, 1.0f));
    const auto seam = Plain("PackSeam", Color(0.92f, 0.86f, 0.7f, 1.0f));
    GameObject* body = Point("Body", model->transform(), Vector3(0.0f));
    // Mapped as a printed package (front on the z faces, side strip elsewhere),
    // so a held pack's material shows on it as on the pack in the hand.
    auto wrapMesh = std::make_shared<engine::Mesh>(*engine::PrimitiveMesh::Cube());
    wrapMesh->set_name("PackWrap");
    // Works on the copy made above because it changes the mesh it is given, while the seam and the
    // flap below use the plain cube.
    shop_look::MapPackageFaces(*wrapMesh);
    GameObject* wrap = Shape("Wrap", body->transform(), wrapMesh, Vector3(0.0f), {0.074f, 0.115f, 0.012f}, foil);
    opener->packRenderer = wrap->GetComponent<engine::MeshRenderer>();
    // The seam stands exactly on the wrap: the wrap's top edge is at 0.115 / 2 = 0.0575, and the
    // seam reaches from 0.0635 - 0.006 = 0.0575 up to 0.0695.
    Shape("Top", body->transform(), engine::PrimitiveMesh::Cube(), {0.0f, 0.0635f, 0.0f}, {0.074f, 0.012f, 0.013f},
          seam);
    // The flap starts at z 0.0065, a little off the wrap's face at 0.006, so the two surfaces do
    // not flicker through each other.
    GameObject* flap = Shape("Flap", body->transform(), engine::PrimitiveMesh::Cube(), {0.0f, 0.05f, 0.0075f},
                             {0.07f, 0.02f, 0.002f}, seam);
    auto* flapAnimation = flap->AddComponent<engine::Animation>();
    // Clips are added here but wait for the opener to start them; the cards' animations below are
    // set up in the same way.
    flapAnimation->playAutomatically = false;
    for (const auto& clip : clips.flap) flapAnimation->AddClip(clip);
    opener->flapAnimation = flapAnimation;

    auto* burst = Point("TearBurst", view->transform(), {0.0f, 0.065f, -0.01f})->AddComponent<engine::ParticleSystem>();
    // No play on awake, no loop and the emission module off: the system stays quiet when the scene
    // starts and is left to the opener, which gets it as tearBurst.
    burst->main().playOnAwake = false;
    burst->main().loop = false;
    burst->main().startLifetime = 0.45f;
    burst->main().startSpeed = 0.35f;
    burst->main().startSize = 0.004f;
    burst->main().startColor = Color(1.0f, 0.9f, 0.55f, 1.0f);
    burst->emission().enabled = false;
    opener->tearBurst = burst;

    // The cards wait stacked behind the pack's wrap, the first in front.
    GameObject* packRoot = Point("PackRoot", view->transform(), Vector3(0.0f));
    // The cards, fan points and glows hang under this one object, so the opener can show or hide
    // them together without touching the pack model.
    opener->packRoot = packRoot;
    for (int i = 0; i < kCards; ++i) {
        GameObject* slot = Point("CardSlot_" + std::to_string(i), packRoot->transform(),
                                 {0.0f, 0.0f, 0.012f + 0.0015f * static_cast<float>(i)});
        // These rigs are built for the opener itself and not borrowed from the visual pool.
        GameObject* rig = Card3dUIManager::BuildVisualRig(slot->transform());
        rig->set_name("PackCard_" + std::to_string(i));
        Card3dUI* visual = rig->GetComponent<Card3dUI>();
        auto* animation = rig->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        for (const auto& clip : clips.card) animation->AddClip(clip);
        // cardVisuals, cardAnimations and fanPoints are parallel lists: index i means the same
        // card in each, so they must be filled in the same turn of the loop.
        opener->cardVisuals.push_back(visual);
        opener->cardAnimations.push_back(animation);
        // The fan: an arc across the view, the middle card highest.
        const float k = static_cast<float>(i - kCards / 2);
        // k counts from the middle card. With seven cards, i = 0 gives k = -3: x -0.141, y -0.026
        // and a tilt of 12 degrees; i = 3 gives k = 0: x 0, y 0.01, no tilt. The small step in z
        // keeps overlapping cards at different depths.
        GameObject* fan = Point("FanPoint_" + std::to_string(i), packRoot->transform(),
                                {0.047f * k, -0.004f * k * k + 0.01f, 0.06f + 0.0005f * static_cast<float>(i)});
        fan->transform().set_localRotation(engine::Euler(0.0f, 0.0f, -4.0f * k));
        opener->fanPoints.push_back(&fan->transform());
    }
    // Larger than a card of 0.063 by 0.088, so a rim shows around it. The glows sit at 0.024 and
    // 0.0245, behind the last of seven stacked cards at 0.012 + 6 * 0.0015 = 0.021, and apart from
    // each other so they do not share a plane.
    const Vector3 glowSize(0.078f, 0.104f, 1.0f);
    opener->newCardGlow = Shape("NewCardGlow", packRoot->transform(), engine::PrimitiveMesh::Quad(),
                                {0.0f, 0.0f, 0.024f}, glowSize, Plain("NewCardGlow", Color(0.35f, 0.85f, 1.0f, 1.0f)));
    opener->valuableGlow =
        Shape("ValuableGlow", packRoot->transform(), engine::PrimitiveMesh::Quad(), {0.0f, 0.0f, 0.0245f}, glowSize,
              Plain("ValuableGlow", Color(1.0f, 0.78f, 0.2f, 1.0f)));

    // A fader the player already has is kept, and no second veil is made.
    if (!player->screenFader.Get()) player->screenFader = BuildFader(eye);

    Transform* canvas = FindShopCanvas(scene);
    if (canvas) {
        opener->valuePanel = BuildValuePanel(canvas, *opener);
        opener->holdPrompt =
            &Label("HoldToOpenPrompt", canvas, "PackOpen_HoldToOpen", 34, {0.0f, -320.0f}, {600.0f, 50.0f})
                 ->gameObject();
    } else {
        engine::Log::Error(
            "BuildPackOpening: the shop scene has no \"ShopCanvas\"; packs open without the value panel");
    }
    // Must stay last: from here on the opener runs with the references set above.
    managerObject->SetActive(true);
}
