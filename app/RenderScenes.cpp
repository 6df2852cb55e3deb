/*
 * Sets up what the renderer is tested and measured with. One part builds a self-contained test
 * scene from primitives, lights, a render texture, particles and UI, and is registered for the
 * scene manager to build. The other part, SetUpShopBench, refits the shop scene that is already
 * active: it resets the game, fills the shelves, starts customers and puts a circling camera and a
 * changing HUD line in place. SetUpLookShop does the same and then announces a loaded game.
 * ShowOnlySkyAndHud finds the benchmark camera by its OrbitAround component, so it has an effect
 * on the view only after SetUpShopBench.
 */
#include "app/RenderScenes.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cards/CardShelf.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "scenes/CardGameScene.h"
#include "scenes/ShopCustomerBuilder.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

using namespace engine;

namespace app {
namespace {

// Walks the object round a centre, looking at it.
class OrbitAround : public Component {
public:
    ENGINE_COMPONENT(OrbitAround)
    OrbitAround(Vector3 center, float radius, float height, float degreesPerSecond)
        : center_(center), radius_(radius), height_(height), speed_(degreesPerSecond) {}
    // The angle grows with elapsed time, so the walking speed does not depend on the frame rate.
    // Angle 0 stands on the centre's -z side and 90 degrees on its +x side: with centre (-0.4, 0,
    // 5) and radius 2 that is (-0.4, 1.65, 3) and then (1.6, 1.65, 5). The aim is 0.8 above the
    // centre, so from a height of 1.65 the view tilts slightly down.
    void Update() override {
        angle_ += speed_ * Time::deltaTime();
        const float a = angle_ * Deg2Rad;
        transform().set_position(center_ + Vector3(std::sin(a) * radius_, height_, -std::cos(a) * radius_));
        transform().LookAt(center_ + Vector3(0.0f, 0.8f, 0.0f));
    }

private:
    Vector3 center_;
    float radius_, height_, speed_;
    float angle_ = 0.0f;
};

// Keeps a text showing the frame count and the game-clock time.
class FrameLabel : public Component {
public:
    ENGINE_COMPONENT(FrameLabel)
    explicit FrameLabel(Text* text) : text_(text) {}
    // The frame number makes the string differ on every frame, which forces new text each time.
    // The amount is derived from it too: frame 100 gives 1234.5 + 25 = 1259.50.
    void Update() override {
        if (Text* t = text_.Get())
            t->set_text(fmt::format("<b>Frame</b> {}   <color=#ffd24a>$ {:.2f}</color>   {:.1f} s", Time::frameCount(),
                                    1234.5 + static_cast<double>(Time::frameCount()) * 0.25, Time::time()));
    }

private:
    Ref<Text> text_;
};

// Every call makes a new material, so a caller can change the texture, outline or emission of one
// object without touching the others.
std::shared_ptr<Material> MakeMaterial(const Color& color, const char* shader = "Standard") {
    auto m = std::make_shared<Material>(shader);
    m->set_color(color);
    return m;
}

// Colours follow the parity of the cell indices, so the cell at (0, 0) gets b and its neighbours
// get a. With size 256 and 8 cells a cell is 32 pixels wide. The lower limit of 1 keeps the
// divisions in the loop valid when there are more cells than pixels; cells itself must not be 0.
std::shared_ptr<Texture2D> Checker(int size, int cells, Color32 a, Color32 b) {
    auto t = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    const int cell = std::max(1, size / cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) px[static_cast<size_t>(y * size + x)] = ((x / cell + y / cell) % 2) ? a : b;
    t->SetPixels32(px);
    t->Apply();
    return t;
}

// Position and scale are local to the parent, and equal world values when there is none. The
// renderer is returned so that the caller can go on to turn the object.
MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                           const Vector3& position, const Vector3& scale, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().set_localPosition(position);
    g->transform().set_localScale(scale);
    g->AddComponent<MeshFilter>()->set_sharedMesh(std::move(mesh));
    auto* r = g->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(std::move(material));
    return r;
}

// Only the rotation is set, since a directional light shines the same way everywhere and its
// position has no effect.
GameObject* MakeSun(float intensity, const Vector3& euler) {
    GameObject* g = GameObject::Create("Sun");
    g->transform().set_eulerAngles(euler);
    auto* l = g->AddComponent<Light>();
    l->set_type(LightType::Directional);
    l->set_color(Color(1.0f, 0.96f, 0.88f));
    l->set_intensity(intensity);
    l->set_shadows(LightShadows::Soft);
    l->set_shadowStrength(0.8f);
    return g;
}

// The position has to be set before LookAt, which works out the rotation from where the object
// stands. PhoneLook searches for the object name "Main Camera" to switch this camera off, so the
// two must stay the same.
Camera* MakeMainCamera(const Vector3& position, const Vector3& lookAt) {
    GameObject* g = GameObject::Create("Main Camera");
    g->set_tag("MainCamera");
    g->transform().set_position(position);
    g->transform().LookAt(lookAt);
    auto* cam = g->AddComponent<Camera>();
    cam->set_fieldOfView(60.0f);
    cam->set_nearClipPlane(0.1f);
    cam->set_farClipPlane(200.0f);
    return cam;
}

std::shared_ptr<Material> MakeSky() {
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_SkyColor", Color(0.32f, 0.52f, 0.85f));
    sky->SetColor("_HorizonColor", Color(0.82f, 0.86f, 0.9f));
    sky->SetColor("_GroundColor", Color(0.35f, 0.33f, 0.3f));
    return sky;
}

Canvas* MakeOverlayCanvas(const std::string& name) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->set_renderMode(RenderMode::ScreenSpaceOverlay);
    return c;
}

// An element anchored to a corner of its parent: anchor and pivot at
// (ax, ay), offset by (x, y), of size (w, h).
RectTransform& Place(GameObject& g, Vector2 anchor, Vector2 offset, Vector2 size) {
    RectTransform& rt = EnsureRectTransform(g);
    rt.set_anchorMin(anchor);
    // Both anchors are the same point, so the element does not stretch with its parent and
    // sizeDelta is its full size. Because the pivot is that point too, offsets run from the
    // matching corner: anchor (1, 1) with offset (-16, -16) leaves a margin of 16 at the top and
    // right.
    rt.set_anchorMax(anchor);
    rt.set_pivot(anchor);
    rt.set_anchoredPosition(offset);
    rt.set_sizeDelta(size);
    return rt;
}

// The parent may be any component, as only its transform is used. That lets a text hang under a
// canvas or under a panel, as the clipped list does.
Text* MakeText(const std::string& name, Component& parent, const std::string& text, int size, Vector2 anchor,
               Vector2 offset, Vector2 box, const Color& color) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    Place(*g, anchor, offset, box);
    auto* t = g->AddComponent<Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_color(color);
    return t;
}

Image* MakePanel(const std::string& name, Component& parent, Vector2 anchor, Vector2 offset, Vector2 size,
                 const Color& color) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    Place(*g, anchor, offset, size);
    auto* img = g->AddComponent<Image>();
    img->set_color(color);
    return img;
}

// --- RenderTest ----------------------------------------------------------------

void BuildRenderTest(Scene&) {
    // Each object below exercises a different part of the renderer, so a fault in the picture can
    // be traced to one feature.
    RenderSettings::set_ambientLight(Color(0.32f, 0.34f, 0.38f));
    RenderSettings::set_skybox(MakeSky());
    MakeSun(1.0f, Vector3(40.0f, -35.0f, 0.0f));

    auto floorTex = Checker(256, 8, Color32(200, 200, 200), Color32(150, 150, 160));
    auto floorMat = MakeMaterial(Color::white);
    floorMat->set_mainTexture(floorTex);
    // Repeats the 8-cell pattern twice each way, giving 16 cells across the floor.
    floorMat->set_mainTextureScale(Vector2(2.0f, 2.0f));
    MakeRenderer("Floor", PrimitiveMesh::Plane(), floorMat, Vector3(0, 0, 0), Vector3(1, 1, 1));

    MakeRenderer("Red Cube", PrimitiveMesh::Cube(), MakeMaterial(Color(0.85f, 0.2f, 0.2f)), Vector3(-2.5f, 0.5f, 0),
                 Vector3(1, 1, 1));
    // White as the tint leaves the texture's own colours unchanged.
    auto crate = MakeMaterial(Color::white);
    crate->set_mainTexture(Checker(64, 4, Color32(230, 170, 80), Color32(120, 70, 30)));
    MakeRenderer("Textured Cube", PrimitiveMesh::Cube(), crate, Vector3(0, 0.5f, 0), Vector3(1, 1, 1))
        ->transform()
        .set_eulerAngles(Vector3(0, 30, 0));
    auto outlined = MakeMaterial(Color(0.2f, 0.45f, 0.9f));
    outlined->SetFloat("_Outline", 5.0f);
    MakeRenderer("Outlined Cube", PrimitiveMesh::Cube(), outlined, Vector3(2.5f, 0.5f, 0), Vector3(1, 1, 1));
    auto glow = MakeMaterial(Color(0.9f, 0.9f, 0.5f));
    glow->EnableKeyword("_EMISSION");
    glow->SetColor("_EmissionColor", Color(0.6f, 0.5f, 0.1f));
    MakeRenderer("Lamp", PrimitiveMesh::Sphere(), glow, Vector3(-1.2f, 0.4f, -1.6f), Vector3(0.8f, 0.8f, 0.8f));
    MakeRenderer("Pillar", PrimitiveMesh::Cylinder(), MakeMaterial(Color(0.3f, 0.75f, 0.4f)), Vector3(1.3f, 0.5f, 1.8f),
                 Vector3(0.6f, 0.5f, 0.6f));
    // The alpha of 0.45 is all that sets this cube's material apart from the plain opaque ones.
    auto ghost = MakeMaterial(Color(0.3f, 1.0f, 0.4f, 0.45f));
    MakeRenderer("Ghost Cube", PrimitiveMesh::Cube(), ghost, Vector3(1.2f, 0.5f, -1.6f), Vector3(1, 1, 1));

    GameObject* lamp = GameObject::Create("Point Light");
    // Straight above the glowing sphere, so the light seems to come from it.
    lamp->transform().set_position(Vector3(-1.2f, 1.5f, -1.6f));
    auto* pl = lamp->AddComponent<Light>();
    pl->set_type(LightType::Point);
    pl->set_color(Color(1.0f, 0.7f, 0.3f));
    pl->set_intensity(1.2f);
    pl->set_range(4.0f);

    // A camera looking down at the scene into a texture, shown on a screen.
    auto rt = std::make_shared<RenderTexture>(256, 256, 24);
    GameObject* rtCam = GameObject::Create("Monitor Camera");
    // The tiny z offset matters: from exactly above, the view direction would be parallel to the
    // up axis and LookAt would have no defined heading.
    rtCam->transform().set_position(Vector3(0, 6, -0.01f));
    rtCam->transform().LookAt(Vector3(0, 0, 0));
    auto* cam2 = rtCam->AddComponent<Camera>();
    // The texture is shared: this camera draws into it and the Monitor quad's material reads from
    // it.
    cam2->set_targetTexture(rt);
    cam2->set_clearFlags(CameraClearFlags::SolidColor);
    cam2->set_backgroundColor(Color(0.1f, 0.1f, 0.15f, 1.0f));
    // Cameras draw in order of depth, so the low value gets the texture filled before the main
    // camera shows it.
    cam2->set_depth(-1.0f);
    // Unlit, so the scene's lights do not tint the camera's picture a second time.
    auto screen = MakeMaterial(Color::white, "Unlit/Texture");
    screen->set_mainTexture(rt);
    MakeRenderer("Monitor", PrimitiveMesh::Quad(), screen, Vector3(-3.2f, 1.6f, 2.5f), Vector3(1.6f, 1.6f, 1.0f));

    GameObject* lineObj = GameObject::Create("Line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    // Raised 0.05 above the floor, so the line does not lie in the same plane and flicker against
    // it.
    line->SetPositions({Vector3(-3, 0.05f, -2.5f), Vector3(0, 0.05f, -3), Vector3(3, 0.05f, -2.5f)});
    line->set_startWidth(0.08f);
    line->set_endWidth(0.02f);
    line->set_startColor(Color(1, 0.3f, 0.3f));
    line->set_endColor(Color(0.3f, 0.3f, 1));

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().set_position(Vector3(2.5f, 1.2f, 0));
    // Turns the object's forward axis upwards, so the sparks rise.
    sparks->transform().set_eulerAngles(Vector3(-90, 0, 0));
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->main().startSpeed = 1.0f;
    ps->main().startLifetime = 1.5f;
    ps->main().startSize = 0.12f;
    ps->main().startColor = Color(1.0f, 0.8f, 0.3f, 0.9f);
    // At 20 particles a second, each living 1.5 seconds, about 30 are alive once the flow is
    // steady.
    ps->emission().rateOverTime = 20.0f;

    // A label floating over the textured cube.
    GameObject* label = GameObject::Create("World Label");
    label->transform().set_position(Vector3(0, 1.6f, 0));
    // Canvas units become hundredths of a world unit: 240 by 60 gives a label 2.4 wide and 0.6
    // high. Centred at 1.6, it spans 1.3 to 1.9 and clears the cube, whose top is at 1.0.
    label->transform().set_localScale(Vector3(0.01f, 0.01f, 0.01f));
    auto* worldCanvas = label->AddComponent<Canvas>();
    worldCanvas->set_renderMode(RenderMode::WorldSpace);
    EnsureRectTransform(*label).set_sizeDelta(Vector2(240, 60));
    MakePanel("Label Back", *worldCanvas, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(240, 60), Color(0, 0, 0, 0.55f));
    Text* lt = MakeText("Label Text", *worldCanvas, "Crate  $ 4.99", 28, Vector2(0.5f, 0.5f), Vector2(0, 0),
                        Vector2(230, 50), Color::white);
    lt->set_alignment(TextAnchor::MiddleCenter);

    MakeMainCamera(Vector3(0, 3.2f, -7.0f), Vector3(0, 0.6f, 0));

    Canvas* hud = MakeOverlayCanvas("HUD");
    MakePanel("Top Bar", *hud, Vector2(0, 1), Vector2(16, -16), Vector2(680, 64), Color(0.05f, 0.07f, 0.1f, 0.7f));
    Text* title = MakeText("Title", *hud, "<b>Card Shop</b> render test  <color=#7fd0ff>UI text</color> <i>italic</i>",
                           30, Vector2(0, 1), Vector2(32, -28), Vector2(660, 44), Color::white);
    title->set_alignment(TextAnchor::MiddleLeft);
    // A clipped list: the mask cuts the text at the panel's edges.
    Image* list = MakePanel("List", *hud, Vector2(1, 1), Vector2(-16, -16), Vector2(220, 90), Color(1, 1, 1, 0.85f));
    list->gameObject().AddComponent<RectMask2D>();
    // The text box is larger than the 220 by 90 panel and starts 30 to the left of it and 10
    // above. It therefore also reaches 50 past the right edge and 40 below the bottom, giving the
    // mask something to cut on all four sides.
    Text* rows =
        MakeText("Rows", *list, "Dragon pack  $ 3.50\nBooster box  $ 42.00\nCard sleeves  $ 1.25\nPlay mat  $ 9.99", 22,
                 Vector2(0, 1), Vector2(-30, 10), Vector2(300, 140), Color(0.1f, 0.1f, 0.1f));
    // Overflow in both directions stops the text from wrapping or truncating itself, which leaves
    // the cutting to the mask.
    rows->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    rows->set_verticalOverflow(VerticalWrapMode::Overflow);
    auto* ring = MakePanel("Progress", *hud, Vector2(1, 0), Vector2(-24, 24), Vector2(96, 96), Color(1, 0.8f, 0.2f, 1));
    ring->set_type(Image::Type::Filled);
    ring->set_fillMethod(Image::FillMethod::Radial360);
    // 0.7 of a full turn, or 252 degrees.
    ring->set_fillAmount(0.7f);
    // Starts empty; the FrameLabel added to the canvas below writes it.
    Text* frame = MakeText("Frame", *hud, "", 20, Vector2(0, 0), Vector2(24, 24), Vector2(600, 30), Color::white);
    hud->gameObject().AddComponent<FrameLabel>(frame);
}

// --- the shop benchmark ------------------------------------------------------------

// The base shop's floor (x -4.85 .. 4.0, z 1.0 .. 9.0): the benchmark camera
// walks a circle round its middle at eye height, clear of the new game's
// counter and shelves.
const Vector3 kShopFloorMiddle(-0.4f, 0.0f, 5.0f);
// Keeps the walk within x -2.4 .. 1.6 and z 3 .. 7, well inside the floor.
constexpr float kWalkRadius = 2.0f;
constexpr float kEyeHeight = 1.65f;
// One lap takes 360 / 12 = 30 seconds.
constexpr float kWalkDegreesPerSecond = 12.0f;
// Customers walking about the shop while it is drawn.
constexpr int kBenchCustomers = 28;

// Six card displays along the walls, clear of the doorways and the counter's
// queue, every slot holding a card.
struct BenchCardShelf {
    ObjectType type;
    Vector3 position;
    // Degrees about the vertical axis.
    float yaw;
};
// The yaw points each shelf's local +z into the room: 0 at the low z wall, 180 at the high z wall,
// 90 at the low x wall and 270 at the high x wall.
const BenchCardShelf kBenchCardShelves[] = {
    {ObjectType::CardShelf, {0.4f, 0.0f, 1.25f}, 0.0f},   {ObjectType::DisplayCardShelfA, {-3.75f, 0.0f, 1.25f}, 0.0f},
    {ObjectType::CardShelf, {3.75f, 0.0f, 3.2f}, 270.0f}, {ObjectType::DisplayCardShelfA, {3.75f, 0.0f, 5.0f}, 270.0f},
    {ObjectType::CardShelf, {-4.7f, 0.0f, 7.5f}, 90.0f},  {ObjectType::DisplayCardShelfA, {-2.4f, 0.0f, 8.85f}, 180.0f},
};

// Places the card shelves and fills them with cards of the base set in
// turn; returns the number of cards shown.
int PlaceBenchCardShelves() {
    const std::vector<MonsterType>& monsters = GameDataCatalog::GetMonsterIdList(CardExpansion::Velloran);
    int cards = 0;
    // Runs on from shelf to shelf, so a new shelf continues the card sequence where the previous
    // one stopped.
    size_t next = 0;
    for (const BenchCardShelf& placed : kBenchCardShelves) {
        // A spawn that yields nothing, or an object of another class, gives null and is skipped,
        // so fewer displays may be filled.
        auto* shelf = dynamic_cast<CardShelf*>(ShopObjectManager::SpawnObject(placed.type));
        if (!shelf) continue;
        shelf->transform().SetPositionAndRotation(placed.position, Euler(0.0f, placed.yaw, 0.0f));
        shelf->Init();
        std::vector<std::optional<CardData>> list;
        // One entry per slot, in slot order. The test for an empty monster list also guards the
        // modulo below against dividing by zero; the list then stays empty.
        for (size_t i = 0; i < shelf->slots.size() && !monsters.empty(); ++i, ++next) {
            CardData card;
            card.monsterType = monsters[next % monsters.size()];
            // Borders repeat every 6 cards and foils every 5, so the pairing repeats every 30.
            // Card 7 has border 1 and is no foil; card 10 has border 4 and is one.
            card.borderType = static_cast<int>(next % 6);
            card.isFoil = next % 5 == 0;
            list.push_back(card);
        }
        shelf->RestoreCards(&list);
        // Counts from the slots after the restore rather than from the list, so an entry that did
        // not end up in a slot is not counted.
        for (const Ref<CardShelfSlot>& slot : shelf->slots) cards += slot && slot->CanTakeCard() ? 1 : 0;
    }
    return cards;
}

}  // namespace

// Only hands over the builder function; no object is created here.
void RegisterRenderScenes() { SceneManager::RegisterScene(kRenderTestScene, BuildRenderTest); }

// The event is raised last, so its listeners find the floor already stocked. A refused set-up
// returns its negative result with no event raised.
int SetUpLookShop() {
    const int items = SetUpShopBench();
    if (items >= 0) EventBus::Raise<GameLoadedEvent>();
    return items;
}

// Returns the number of items on the item shelves, or -1 if the shop is not ready. On -1 the game
// has not been touched and displayedCards is not written; the pointer may be null when the caller
// does not need the card count.
int SetUpShopBench(int* displayedCards) {
    if (SceneManager::GetActiveScene().name() != cardgame::kSceneName || !FindObjectOfType<ShopObjectManager>()) {
        Log::Errorf("The render benchmark needs the shop scene '{}'; the active scene is '{}'", cardgame::kSceneName,
                    SceneManager::GetActiveScene().name());
        return -1;
    }
    // A new game's floor, as the title's new game lays it out.
    GameState::NewGameReset(false);
    // Has to come before the stocking loop, which works on the shelves it finds in the scene at
    // that moment.
    ShopObjectManager::SetUpNewGameLayout();

    // Every compartment of every item shelf filled, the item types taken in
    // turn from the restock catalogue.
    const std::vector<ItemType> stock = GameDataCatalog::GetItemTypesForLevel(std::numeric_limits<int>::max());
    int items = 0;
    // Shared by all shelves, so the types keep rotating: with 3 types, four compartments in a row
    // get 0, 1, 2 and 0 again.
    size_t next = 0;
    for (ItemShelf* shelf : FindObjectsOfType<ItemShelf>())
        for (const Ref<ShelfCompartment>& ref : shelf->GetCompartments()) {
            ShelfCompartment* c = ref.Get();
            // The order of the tests matters. A null compartment uses up no type, and the modulo
            // is not reached with an empty catalogue. A type the compartment refuses is used up,
            // so the next compartment tries the following one.
            if (!c || stock.empty() || !c->SetItemType(stock[next++ % stock.size()])) continue;
            // The grid is rebuilt once the type is known and before the capacity is read, so that
            // the fill below goes by the grid for this type.
            c->RebuildSlotGrid();
            c->SpawnItems(c->GetCapacity(), true);
            // Adds what the compartment reports, not the capacity that was asked for.
            items += c->GetItemCount();
        }

    const int cards = PlaceBenchCardShelves();
    if (displayedCards) *displayedCards = cards;

    // Customers shopping all over the floor while the camera walks round.
    StartShopCustomersInside(kBenchCustomers);

    // The walking camera takes over from the player's own.
    if (PlayerController* player = FindObjectOfType<PlayerController>())
        if (Camera* own = player->playerCamera.Get()) {
            // Disabled and untagged before the new camera takes the "MainCamera" tag, so the two
            // do not carry it together. PhoneLook reverses both steps.
            own->set_enabled(false);
            own->gameObject().set_tag("Untagged");
        }
    // The start is the point OrbitAround computes for angle 0, (-0.4, 1.65, 3), so the first
    // Update causes no jump in position.
    Camera* cam = MakeMainCamera(kShopFloorMiddle + Vector3(0.0f, kEyeHeight, -kWalkRadius), kShopFloorMiddle);
    // Closer than MakeMainCamera's 0.1, so that customers passing right by the camera are cut open
    // less.
    cam->set_nearClipPlane(0.05f);
    // Drawn after cameras of lower depth, so this view ends up on top.
    cam->set_depth(1.0f);
    cam->gameObject().AddComponent<OrbitAround>(kShopFloorMiddle, kWalkRadius, kEyeHeight, kWalkDegreesPerSecond);

    // A HUD line whose text changes every frame, over the shop's own HUD.
    Canvas* hud = MakeOverlayCanvas("BenchHud");
    hud->set_sortingOrder(20);
    MakePanel("Bench Panel", *hud, Vector2(0, 0), Vector2(16, 16), Vector2(620, 44), Color(0.05f, 0.07f, 0.1f, 0.7f));
    Text* line = MakeText("Bench Line", *hud, "", 24, Vector2(0, 0), Vector2(30, 22), Vector2(600, 34), Color::white);
    line->set_alignment(TextAnchor::MiddleLeft);
    hud->gameObject().AddComponent<FrameLabel>(line);
    return items;
}

// A culling mask of 0 selects no layer, so the camera draws no scene objects, while the sky and
// the overlay canvases do not depend on the mask. Without a circling camera the loop does nothing,
// but shadows are still turned off, and for the whole program rather than for one camera.
void ShowOnlySkyAndHud() {
    for (OrbitAround* walker : FindObjectsOfType<OrbitAround>())
        if (Camera* cam = walker->GetComponent<Camera>()) cam->set_cullingMask(0);
    QualitySettings::set_shadows(ShadowQuality::Disable);
}

}  // namespace app
