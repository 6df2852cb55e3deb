/*
 * Builds the card album and ties it to the shop. BuildShopAlbum finds the shop canvas, has
 * BuildCardAlbum put together the binder, its three pages, the pickable card objects, the price
 * popup and the overlay, then links the pack opening's value panel and hands the album to the
 * player. The card visual pool, the pack opening and the player must therefore exist first. Page
 * motion comes from a JSON file read once; without it, fixed anchors place the pages.
 */
#include "scenes/ShopAlbumBuilder.h"

#include <memory>
#include <optional>
#include <string>

#include "cards/AlbumSortMethod.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "cards/FloatingPricePopup.h"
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
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/io/File.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Runtime.h"
#include "phone_ui/ScreenKit.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"

#include <nlohmann/json.hpp>

using engine::Color;
using engine::GameObject;
using engine::Localization;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Binder geometry in the album's own space: the open binder faces the camera
// (-z), the current page on the right half, the previous page on the left.
constexpr float kCardWidth = 0.063f;  // the pool's card rig
constexpr float kCardHeight = 0.088f;
constexpr float kCardGapX = 0.068f;
constexpr float kCardGapY = 0.1f;
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr float kPageWidth = 0.29f;
constexpr float kPageHeight = 0.33f;
constexpr float kPageCentreX = 0.155f;
constexpr float kCanvasScale = 0.0005f;  // metres per canvas unit of the page's count texts
constexpr float kBinderScale = 0.6f;

std::shared_ptr<engine::Material> Flat(const std::string& name, const Color& color) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->set_name(name);
    m->set_color(color);
    return m;
}

// The unit cube gets its size through the local scale, so children of a box would be stretched;
// things that need children are made with Point. The layer is copied from the parent, which keeps
// the binder's parts on one layer.
GameObject* Box(const std::string& name, Transform& parent, const Vector3& position, const Vector3& size,
                const std::shared_ptr<engine::Material>& material) {
    GameObject* g = GameObject::Create(name, &parent);
    g->set_layer(parent.gameObject().layer());
    g->transform().set_localPosition(position);
    g->transform().set_localScale(size);
    g->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
    g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return g;
}

GameObject* Point(const std::string& name, Transform& parent, const Vector3& position) {
    GameObject* g = GameObject::Create(name, &parent);
    g->set_layer(parent.gameObject().layer());
    g->transform().set_localPosition(position);
    return g;
}

// Slots run left to right, then down, centred on the page. For k = 0 the result is x -0.102, y
// 0.1; k = 5 is column 1, row 1: x -0.034, y 0; k = 11 is x 0.102, y -0.1. The 1.5 and 1.0 are the
// middles of four columns and three rows and must change with the grid. Negative z lifts the card
// off the paper toward the camera.
Vector3 SlotPosition(int k) {
    const int column = k % kColumns;
    const int row = k / kColumns;
    return {(static_cast<float>(column) - 1.5f) * kCardGapX, (1.0f - static_cast<float>(row)) * kCardGapY, -0.004f};
}

// A page's card visual: one of the pool's visuals, kept by the page for good
// (busy, so the pool's culling leaves it alone), with a sleeve behind it and
// its count text on the page's canvas below the card.
Card3dUI* MakeSlotVisual(Transform& page, int k, const std::shared_ptr<engine::Material>& sleeve,
                         Transform& countCanvas) {
    GameObject* g = Point("Slot" + std::to_string(k), page, SlotPosition(k));
    Box("Sleeve", g->transform(), Vector3(0.0f, 0.0f, 0.002f), {kCardWidth + 0.004f, kCardHeight + 0.004f, 0.001f},
        sleeve);
    // Without a pool or a free visual the slot keeps its empty sleeve and null is returned.
    // MakePage stores that null too, so later slots keep their index.
    Card3dUIManager* pool = Card3dUIManager::Instance();
    Card3dUI* visual = pool ? pool->GetCard3dUI() : nullptr;
    if (!visual) {
        engine::Log::Error("BuildCardAlbum: the card visual pool gave no visual for page slot " + std::to_string(k));
        return nullptr;
    }
    visual->isBusy = true;
    engine::Transform& t = visual->transform();
    t.SetParent(&g->transform(), false);
    // A pooled visual may come from anywhere, so its pose is cleared after the new parent is set
    // and it lies exactly on the slot.
    t.SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    const Vector3 at = SlotPosition(k);
    // Turns page metres into canvas units; the canvas and the slots share the page's centre. For k
    // = 0, x is -0.102 / 0.0005 = -204 and y is (0.1 - 0.044 - 0.005) / 0.0005 = 102, just below
    // the card. The box is one column step wide, 136 units, so neighbouring counts do not overlap.
    engine::Text* count = BuildLabel("Count" + std::to_string(k), &countCanvas, "", 16,
                                     {at.x / kCanvasScale, (at.y - kCardHeight * 0.5f - 0.005f) / kCanvasScale},
                                     {kCardGapX / kCanvasScale, 20.0f});
    count->set_color(Color(0.1f, 0.1f, 0.12f, 1.0f));
    // Blank and hidden at first; the visual gets the text as its countText and can switch it on
    // when there is a count to show.
    count->gameObject().SetActive(false);
    visual->countText = count;
    return visual;
}

// The paper, the slots and the count texts are listed in displayObjects, so the page can hide what
// is seen while its own object, with the page component and its animator, stays active.
CardAlbumPage* MakePage(const std::string& name, Transform& parent, const std::shared_ptr<engine::Material>& paper,
                        const std::shared_ptr<engine::Material>& sleeve) {
    GameObject* g = Point(name, parent, engine::Vector3Zero());
    auto* page = g->AddComponent<CardAlbumPage>();
    page->displayObjects.emplace_back(
        Box("Paper", g->transform(), {0.0f, 0.0f, 0.003f}, {kPageWidth, kPageHeight, 0.002f}, paper));
    GameObject* slots = Point("Slots", g->transform(), engine::Vector3Zero());
    page->displayObjects.emplace_back(slots);
    // The count texts: a world canvas over the page, in canvas units.
    GameObject* texts = Point("Counts", g->transform(), {0.0f, 0.0f, -0.001f});
    auto* canvas = texts->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    // The canvas covers the page: 0.29 / 0.0005 = 580 by 0.33 / 0.0005 = 660 units, brought back
    // to metres by the scale set next.
    engine::EnsureRectTransform(*texts).set_sizeDelta({kPageWidth / kCanvasScale, kPageHeight / kCanvasScale});
    texts->transform().set_localScale(Vector3(kCanvasScale));
    page->displayObjects.emplace_back(texts);
    for (int k = 0; k < CardAlbumPage::kSlotCount; ++k)
        page->slots.emplace_back(MakeSlotVisual(slots->transform(), k, sleeve, texts->transform()));
    return page;
}

// The pickable card objects over the current page: trigger boxes on "UI",
// the layer of the player's album ray.
Card3dObject* MakeCardObject(Transform& parent, int k) {
    GameObject* g = Point("AlbumCard" + std::to_string(k), parent, engine::Vector3Zero());
    // Replaces the layer that Point copied from the binder; on the binder's layer the album ray
    // would miss the card.
    g->set_layer(engine::LayerMask::NameToLayer("UI"));
    auto* card = g->AddComponent<Card3dObject>();
    auto* box = g->AddComponent<engine::BoxCollider>();
    // Sized like a card in the binder's space, so the binder's scale of 0.6 shrinks it in the
    // world together with the visual it covers.
    box->set_size({kCardWidth, kCardHeight, 0.004f});
    box->set_isTrigger(true);
    card->mainCollider = box;
    card->isMovable = false;
    card->needsShopArea = false;
    // Made at the binder's centre and inactive, so an object that has not been placed over a slot
    // yet cannot be picked.
    g->SetActive(false);
    return card;
}

engine::Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Vector2 at,
                    Vector2 box) {
    engine::Text* t = BuildLabel(name, parent, text, size, at, box);
    t->set_color(screen_kit::kTextColor);
    return t;
}

// The number indexes the table directly, so it must lie in 0 to 6 and the terms must stay in the
// order of the sort methods. A new method needs its term here as well, because BuildOverlay asks
// for a name for each number below kAlbumSortMethodCount.
std::string SortName(int method) {
    static const char* kTerms[] = {"AlbumSort_Default",   "AlbumSort_Amount", "AlbumSort_Price",
                                   "AlbumSort_Type",      "AlbumSort_Rarity", "AlbumSort_DuplicatePrice",
                                   "AlbumSort_TotalValue"};
    return Localization::Get(kTerms[method]);
}

// Fills the overlay's fields while creating its parts. The page texts hang under overlay.root, but
// the sort and info panels are children of the canvas, so hiding the root does not hide them.
void BuildOverlay(CardAlbumOverlay& overlay, Transform* canvas) {
    using namespace screen_kit;
    GameObject* root = BuildElement("CardAlbumOverlay", canvas, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    overlay.root = root;
    Transform* r = &root->transform();
    BuildImage("TopBar", r, {0.0f, 500.0f}, {1920.0f, 80.0f}, Color(0.05f, 0.05f, 0.07f, 0.6f));
    overlay.pageTxt = Label("PageText", r, "1 / 1", 34, {0.0f, 500.0f}, {400.0f, 60.0f});
    overlay.collectedTxt = Label("CollectedText", r, "0 / 0", 30, {-650.0f, 500.0f}, {420.0f, 60.0f});
    overlay.totalValueTxt = Label("TotalValueText", r, "", 30, {650.0f, 500.0f}, {420.0f, 60.0f});
    Label("SortHint", r, Localization::Get("Album_SortHint"), 24, {0.0f, -500.0f}, {1200.0f, 50.0f});

    // Name and edition of an inspected card: beside the overlay's root, so
    // they show while the overlay itself is hidden.
    overlay.cardNameTxt = Label("CardNameText", canvas, "", 44, {0.0f, 420.0f}, {1200.0f, 70.0f});
    overlay.cardEditionTxt = Label("CardEditionText", canvas, "", 30, {0.0f, 360.0f}, {1200.0f, 50.0f});

    ScreenFrame sort = BuildScreenFrame("AlbumSortPanel", canvas, 760.0f, 640.0f);
    sort.panel->gameObject().GetComponent<engine::Image>()->set_color(kPanelColor);
    overlay.sortPanel = sort.root;
    Label("SortTitle", sort.panel, Localization::Get("Album_SortTitle"), 32, {-180.0f, 280.0f}, {340.0f, 50.0f});
    Label("ExpansionTitle", sort.panel, Localization::Get("Album_ExpansionTitle"), 32, {180.0f, 280.0f},
          {340.0f, 50.0f});
    // A toggle's index in the list is its sort method number, so the order matters. Rows step down
    // by 70 with a height of 58: method 0 is at y 200 and method 6 at -220, inside the panel's
    // half height of 320.
    for (int m = 0; m < kAlbumSortMethodCount; ++m)
        overlay.sortToggles.emplace_back(BuildTab("Sort" + std::to_string(m), sort.panel, SortName(m),
                                                  {-180.0f, 200.0f - 70.0f * static_cast<float>(m)}, {320.0f, 58.0f}));
    for (int e = 0; e < CardAlbum::kCollectionExpansionCount; ++e) {
        engine::Toggle* tab = BuildTab("Expansion" + std::to_string(e), sort.panel,
                                       GameDataCatalog::GetExpansionName(static_cast<CardExpansion>(e)),
                                       {180.0f, 200.0f - 70.0f * static_cast<float>(e)}, {320.0f, 58.0f});
        // The logo is an extra: without a catalog the tab keeps its name and still goes into the
        // list, so the index goes on matching the expansion number.
        if (GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get())
            AddTabPicture(*tab, catalog->monsterData.GetExpansionLogoSprite(static_cast<CardExpansion>(e)));
        overlay.expansionToggles.emplace_back(tab);
    }

    ScreenFrame info = BuildScreenFrame("AlbumGhostInfoPanel", canvas, 760.0f, 420.0f);
    info.panel->gameObject().GetComponent<engine::Image>()->set_color(kPanelColor);
    overlay.infoPanel = info.root;
    Label("InfoTitle", info.panel, Localization::Get("Album_GhostInfoTitle"), 34, {0.0f, 160.0f}, {700.0f, 50.0f});
    Label("InfoText", info.panel, Localization::Get("Album_GhostInfoText"), 26, {0.0f, 20.0f}, {680.0f, 200.0f});
    engine::Button* ok =
        BuildButton("InfoCloseButton", info.panel, Localization::Get("Album_OK"), {0.0f, -160.0f}, {200.0f, 60.0f});
    StyleButton(ok->gameObject(), kButtonColor);
    // The button's listener holds a Ref and tests it on click, so a click after the overlay is
    // gone does nothing.
    engine::Ref<CardAlbumOverlay> self(&overlay);
    ok->onClick.AddListener([self] {
        if (CardAlbumOverlay* o = self.Get()) o->CloseInfoPanel();
    });
    // Hidden once their contents are built; the album starts with neither panel open.
    sort.root->SetActive(false);
    info.root->SetActive(false);
}

// The binder's moves, from "album_animator.json": the covers' controller
// ("binder"), the spine's ("spine"), the pages' ("page") and the root's
// opening and closing clips ("rootClips"). Read once; a file that cannot be
// used leaves every part without moves (one error line): pages then stay at
// their role anchors.
struct AlbumMoves {
    std::shared_ptr<const engine::AnimatorController> binder, spine, page;
    std::vector<std::shared_ptr<const engine::AnimationClip>> rootClips;
    bool ok = false;
};

// All or nothing: the binder, spine and page controllers and both root clips must load, or an
// empty set with ok = false comes back. Half a set would leave some parts moving and others
// standing still.
AlbumMoves ReadAlbumMoves() {
    AlbumMoves moves;
    const std::string path = std::string(CARDSHOP_CONTENT_DIR) + "/album_animator.json";
    std::string error;
    const std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("{}: cannot be read ({}); the album does not move", path, error);
        return moves;
    }
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    // Gives null for a missing key and also when the text did not parse, since a discarded value
    // is not an object. Broken JSON therefore needs no test of its own and ends in the one error
    // below.
    auto controller = [&](const char* key) -> std::shared_ptr<const engine::AnimatorController> {
        if (!data.is_object() || !data.contains(key)) return nullptr;
        return engine::AnimatorController::FromJson(data.at(key).dump());
    };
    moves.binder = controller("binder");
    moves.spine = controller("spine");
    moves.page = controller("page");
    if (data.is_object() && data.contains("rootClips") && data.at("rootClips").is_array())
        for (const nlohmann::json& clip : data.at("rootClips"))
            if (auto made = engine::AnimationClip::FromJson(clip.dump())) moves.rootClips.push_back(made);
    // The count is taken after loading, so a root clip that FromJson rejects leaves one in the
    // list and fails the whole set.
    moves.ok = moves.binder && moves.spine && moves.page && moves.rootClips.size() == 2;
    if (!moves.ok) {
        engine::Log::Errorf("{}: needs \"binder\", \"spine\", \"page\" and two \"rootClips\"; the album does not move",
                            path);
        // Throws away the parts that did load, so no caller can pick up a controller from an
        // incomplete set.
        moves = AlbumMoves{};
    }
    return moves;
}

// The static is filled on the first call and kept until the program ends. Building the album again
// reads no file and logs no second error, and a changed file takes effect at the next start.
const AlbumMoves& Moves() {
    static const AlbumMoves moves = ReadAlbumMoves();
    return moves;
}

engine::Animator* AddMoves(GameObject& g, const std::shared_ptr<const engine::AnimatorController>& controller) {
    auto* animator = g.AddComponent<engine::Animator>();
    animator->set_controller(controller);
    return animator;
}

// The hovered card's price: a small world canvas, hidden until shown.
FloatingPricePopup* BuildPricePopup() {
    // Created without a parent, so the popup is not carried along or scaled by the binder. Its
    // label is what gets hidden, while the object with the component stays active.
    GameObject* g = GameObject::Create("AlbumPricePopup");
    auto* popup = g->AddComponent<FloatingPricePopup>();
    GameObject* label = Point("Label", g->transform(), engine::Vector3Zero());
    auto* canvas = label->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    // In world size the label is 160 * 0.0005 = 0.08 by 48 * 0.0005 = 0.024.
    engine::EnsureRectTransform(*label).set_sizeDelta({160.0f, 48.0f});
    label->transform().set_localScale(Vector3(kCanvasScale));
    screen_kit::BuildImage("Back", &label->transform(), {0.0f, 0.0f}, {160.0f, 48.0f}, Color(0.0f, 0.0f, 0.0f, 0.75f));
    popup->text = Label("Price", &label->transform(), "", 34, {0.0f, 0.0f}, {156.0f, 46.0f});
    popup->label = &label->transform();
    label->SetActive(false);
    return popup;
}

}  // namespace

// Works with a null canvas: the binder is complete, but overlay and backgroundFader stay unset.
// The album object is inactive during the build and is switched on as the last step, when its
// references are in place.
CardAlbum* BuildCardAlbum(Transform* canvas) {
    GameObject* g = GameObject::Create("CardAlbum");
    g->SetActive(false);
    GameObject* root = Point("Binder", g->transform(), engine::Vector3Zero());
    // Held 0.45 m in front of the eye: the open binder at this scale fills
    // about two thirds of the view's width.
    root->transform().set_localScale(Vector3(kBinderScale));
    auto paper = Flat("AlbumPaper", Color(0.93f, 0.92f, 0.88f, 1.0f));
    auto cover = Flat("AlbumCover", Color(0.16f, 0.2f, 0.36f, 1.0f));
    auto sleeve = Flat("AlbumSleeve", Color(0.82f, 0.84f, 0.9f, 1.0f));
    Box("CoverRight", root->transform(), {kPageCentreX, 0.0f, 0.006f},
        {kPageWidth + 0.02f, kPageHeight + 0.02f, 0.008f}, cover);
    // The left cover folds over the pages about the spine; its pivot lies in
    // front of the pages so the closed cover clears the cards.
    GameObject* leftHalf = Point("LeftHalf", root->transform(), {0.0f, 0.0f, -0.008f});
    // The offset 0.014 cancels the pivot's -0.008, so the open left cover lies at 0.006, level
    // with the right one. Turned by 180 degrees about the pivot it comes to -0.008 - 0.014 =
    // -0.022 over the right half, with its inner face at -0.018, clear of the cards at -0.004.
    Box("CoverLeft", leftHalf->transform(), {-kPageCentreX, 0.0f, 0.014f},
        {kPageWidth + 0.02f, kPageHeight + 0.02f, 0.008f}, cover);
    GameObject* spine =
        Box("Spine", root->transform(), {0.0f, 0.0f, 0.006f}, {0.02f, kPageHeight + 0.02f, 0.012f}, cover);

    auto* album = g->AddComponent<CardAlbum>();
    album->rootObject = root;
    // Exactly one of the two placements is set up below: animators if the moves loaded, anchors if
    // not. The album can tell which by what it was given.
    const AlbumMoves& moves = Moves();
    const char* names[] = {"PageA", "PageB", "PageC"};
    // Each page takes kSlotCount visuals out of the pool for good, so the pool has to be large
    // enough for three full pages besides its other uses.
    for (const char* name : names) album->pages.emplace_back(MakePage(name, root->transform(), paper, sleeve));
    if (moves.ok) {
        album->binderAnimator1 = AddMoves(*leftHalf, moves.binder);
        album->binderAnimator2 = AddMoves(*spine, moves.spine);
        for (const engine::Ref<CardAlbumPage>& page : album->pages)
            page->animator = AddMoves(page->gameObject(), moves.page);
        // The root clips sit on the album's own object, one level above the binder, and wait to be
        // started.
        auto* clips = g->AddComponent<engine::Animation>();
        clips->playAutomatically = false;
        for (const auto& clip : moves.rootClips) clips->AddClip(clip);
        album->rootAnimation = clips;
    } else {
        // Without moves each page stands at the anchor of its role: current on
        // the right, next beneath it, previous on the left.
        album->pageAnchors.emplace_back(
            &Point("CurrentPageAnchor", root->transform(), {kPageCentreX, 0.0f, 0.0f})->transform());
        album->pageAnchors.emplace_back(
            &Point("NextPageAnchor", root->transform(), {kPageCentreX, 0.0f, 0.002f})->transform());
        album->pageAnchors.emplace_back(
            &Point("PreviousPageAnchor", root->transform(), {-kPageCentreX, 0.0f, 0.0f})->transform());
    }
    // Children of the binder and not of a page, one per slot: a single set serves whichever page
    // is current and does not swing along when a page turns.
    for (int k = 0; k < CardAlbumPage::kSlotCount; ++k)
        album->cardObjects.emplace_back(MakeCardObject(root->transform(), k));
    album->returnPoint = &Point("ReturnPoint", root->transform(), engine::Vector3Zero())->transform();
    album->pricePopup = BuildPricePopup();

    if (canvas) {
        // The holder carries just the overlay component; its visible parts go on the canvas. It is
        // inactive until the overlay has its album and its parts.
        GameObject* holder = GameObject::Create("CardAlbumOverlayHolder", canvas);
        holder->SetActive(false);
        auto* overlay = holder->AddComponent<CardAlbumOverlay>();
        overlay->album = album;
        BuildOverlay(*overlay, canvas);
        album->overlay = overlay;
        // Made last but moved to the front of the child list, so it is drawn under what the canvas
        // already holds, including the value panel that BuildPackOpening put first.
        engine::Image* shade = screen_kit::BuildImage("AlbumBackground", canvas, {0.0f, 0.0f}, {1920.0f, 1080.0f},
                                                      Color(0.0f, 0.0f, 0.0f, 0.7f));
        // Behind the overlay's texts: first among the canvas children.
        shade->transform().SetSiblingIndex(0);
        auto* fader = shade->gameObject().AddComponent<ImageFader>();
        fader->image = shade;
        album->backgroundFader = fader;
        holder->SetActive(true);
    }
    // Comes after the pages and their animators or anchors, which it needs to place them, and
    // before the album is activated, so the pages stand in their roles from the start.
    album->LayoutPages();
    g->SetActive(true);
    return album;
}

// Runs after BuildPackOpening and after the player is built, because it looks both up in the
// scene. A missing canvas or value panel is logged and the album goes on without it.
void BuildShopAlbum(engine::Scene& scene) {
    Transform* canvas = nullptr;
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") canvas = &root->transform();
    if (!canvas) engine::Log::Error("BuildShopAlbum: the shop scene has no \"ShopCanvas\"; the album has no overlay");
    CardAlbum* album = BuildCardAlbum(canvas);
    // The pack opening's value panel shows the inspected card's price.
    if (const PackOpeningManager* opener = engine::FindObjectOfType<PackOpeningManager>())
        album->valuePanel = opener->valuePanel;
    // Catches two cases: no opener in the scene, and an opener that was built without "ShopCanvas"
    // and so has no panel to share.
    if (!album->valuePanel)
        engine::Log::Error("BuildShopAlbum: the shop has no pack value panel; the inspected card shows no price");
    PlayerController* player = engine::FindObjectOfType<PlayerController>();
    // The album exists at this point but nobody holds it; the links made above stay in place.
    if (!player) {
        engine::Log::Error("BuildShopAlbum: the shop scene has no player to hold the album");
        return;
    }
    // The last link: from here the player can reach the album, which is by now fully wired.
    player->album = album;
}
