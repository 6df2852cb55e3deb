/*
 * Sets up named views of the shop for pictures and can report where things appear in them.
 * SetUpLookShot picks a function by name; apart from the phone looks, each first calls
 * SetUpShopBench, gives up on a negative result, and hides the benchmark's own camera and HUD
 * before arranging its scene. The view's camera must carry the MainCamera tag, because the
 * reporter that two of the looks add measures through Camera::main() when the game quits. A false
 * result means that the view could not be set up.
 */
#include "app/LookShots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "app/LookShotsPhone.h"
#include "app/RenderScenes.h"
#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "cards/CardFaceView.h"
#include "checkout/CashCounter.h"
#include "checkout/PriceTagDisplay.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "scenes/CardGameScene.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ItemPackagingBox.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

namespace app {
namespace {

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

constexpr float kEyeHeight = 1.6f;
// From the shelf's front edge, where its price tags hang.
constexpr float kShelfDistance = 2.0f;

// Merges the boxes of the mesh renderers found under the object. The first box is assigned, not
// merged, since merging would keep the default box as part of the result. Without any renderer the
// default box comes back.
Bounds BoundsOf(const GameObject& g) {
    std::vector<engine::MeshRenderer*> renderers;
    g.GetComponentsInChildren<engine::MeshRenderer>(renderers, false);
    Bounds b;
    bool any = false;
    for (const engine::MeshRenderer* r : renderers) {
        if (!any)
            b = r->bounds(), any = true;
        else
            b.Encapsulate(r->bounds());
    }
    return b;
}

// A rectangle in pixels with (x0, y0) at the top left. One corner at or behind the camera plane is
// enough to clear inFront, and the coordinates then mean nothing; InView refuses such a rectangle.
struct ScreenRect {
    float x0, y0, x1, y1;
    bool inFront;
};

// The box's corners on the screen, y from the top.
ScreenRect Project(const Camera& cam, const Bounds& b) {
    // Starts inside out, so the first corner replaces all four values. The negated max() is needed
    // because min() of a float is its smallest positive normal value, not its lowest.
    ScreenRect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), true};
    const Vector3 mn = b.min(), mx = b.max();
    // Bits 0, 1 and 2 of i choose max or min for x, y and z. For example, i = 5 is the corner with
    // max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        const Vector3 s = cam.WorldToScreenPoint(p);
        if (s.z <= 0.0f) r.inFront = false;
        // Screen points count y from the bottom, the report counts from the top. In a picture 1080
        // pixels high, 1000 becomes 80.
        const float y = static_cast<float>(cam.pixelHeight()) - s.y;
        r.x0 = std::min(r.x0, s.x), r.x1 = std::max(r.x1, s.x), r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
    }
    return r;
}

// The whole rectangle must lie in the picture; an object cut by an edge does not count.
bool InView(const Camera& cam, const ScreenRect& r) {
    return r.inFront && r.x0 >= 0 && r.y0 >= 0 && r.x1 <= cam.pixelWidth() && r.y1 <= cam.pixelHeight();
}

// Left, top, right, bottom in whole pixels, written as a JSON list.
std::string Json(const ScreenRect& r) {
    return fmt::format("[{:.0f}, {:.0f}, {:.0f}, {:.0f}]", r.x0, r.y0, r.x1, r.y1);
}

// Writes the report when the game quits (the last frame's camera).
class LookReporter : public engine::Component {
public:
    ENGINE_COMPONENT(LookReporter)
    std::string path;

    void OnApplicationQuit() override {
        const Camera* cam = Camera::main();
        // Nothing can be projected without a main camera, and then no file is written at all.
        if (!cam || path.empty()) return;
        std::string shelves;
        for (ItemShelf* shelf : engine::FindObjectsOfType<ItemShelf>()) {
            const ScreenRect r = Project(*cam, BoundsOf(shelf->gameObject()));
            if (!InView(*cam, r)) continue;
            shelves += (shelves.empty() ? "" : ", ") + Json(r);
        }
        // The bare word null stays in the report when no pack qualifies; otherwise a rectangle
        // replaces it.
        std::string pack = "null";
        float nearest = std::numeric_limits<float>::max();
        for (ShopItem* item : engine::FindObjectsOfType<ShopItem>()) {
            const std::string_view type = ItemTypeName(item->GetItemType());
            // Goes by the type's name, so every item type with "CardPack" in it counts as a pack.
            if (type.find("CardPack") == std::string_view::npos) continue;
            const Bounds b = BoundsOf(item->gameObject());
            const ScreenRect r = Project(*cam, b);
            const float d = engine::Magnitude(b.center - cam->transform().position());
            // A pack less than 12 pixels wide is passed over even when it is the nearest. Of the
            // rest, the one whose centre is closest to the camera wins.
            if (InView(*cam, r) && r.x1 - r.x0 >= 12 && d < nearest) nearest = d, pack = Json(r);
        }
        // The price of the nearest shown shelf tag, for its legibility.
        std::string tag = "null";
        // Reset for the second search; otherwise a tag would have to be nearer than the chosen
        // pack to be taken.
        nearest = std::numeric_limits<float>::max();
        for (PriceTagDisplay* display : engine::FindObjectsOfType<PriceTagDisplay>()) {
            const engine::Transform* root = display->visualRoot.Get();
            const engine::Text* price = display->priceText.Get();
            // Hidden tags and tags without a price have no figure to read, so they must not win as
            // the nearest.
            if (!root || !price || !root->gameObject().activeInHierarchy() || display->hasNoPrice) continue;
            ScreenRect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), true};
            // The corners of the price text are projected directly, as Project takes an
            // axis-aligned box. That keeps the rectangle tight around the figure even on a tag
            // that is turned.
            for (const Vector3& corner : price->rectTransform().GetWorldCorners()) {
                const Vector3 p = cam->WorldToScreenPoint(corner);
                if (p.z <= 0.0f) r.inFront = false;
                const float y = static_cast<float>(cam->pixelHeight()) - p.y;
                r.x0 = std::min(r.x0, p.x), r.x1 = std::max(r.x1, p.x), r.y0 = std::min(r.y0, y),
                r.y1 = std::max(r.y1, y);
            }
            const float d = engine::Magnitude(root->position() - cam->transform().position());
            if (InView(*cam, r) && d < nearest) nearest = d, tag = Json(r);
        }
        // Doubled braces are fmt's way to print a single one. A view with one shelf and nothing
        // else gives {"shelves": [[10, 20, 200, 180]], "pack": null, "tag": null}.
        const std::string text = fmt::format("{{\"shelves\": [{}], \"pack\": {}, \"tag\": {}}}\n", shelves, pack, tag);
        if (!engine::File::WriteAtomic(path, text)) engine::Log::Errorf("Look report: cannot write {}", path);
    }
};

void AddReporter() {
    const char* path = std::getenv("CARDSHOP_LOOK_REPORT");
    // Reporting is optional: with the variable unset or empty no reporter is created, and the look
    // itself is unchanged.
    if (!path || !*path) return;
    GameObject* g = GameObject::Create("LookReporter");
    g->AddComponent<LookReporter>()->path = path;
}

// The benchmark's walking camera and its HUD line leave the picture.
void HideBenchView() {
    for (Camera* c : engine::FindObjectsOfType<Camera>())
        if (c->gameObject().name() == "Main Camera") {
            c->set_enabled(false);
            // The tag is given up as well, because each look puts it on the camera it wants
            // Camera::main() to find.
            c->gameObject().set_tag("Untagged");
        }
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        if (canvas->gameObject().name() == "BenchHud") canvas->gameObject().SetActive(false);
}

// Every stocked item type gets a selling price (its average cost or market
// price, else a little over its catalogue cost), so the tags show prices.
void PriceShelfStock() {
    for (ItemShelf* shelf : engine::FindObjectsOfType<ItemShelf>())
        for (const engine::Ref<ShelfCompartment>& ref : shelf->GetCompartments()) {
            ShelfCompartment* c = ref.Get();
            if (!c || c->itemType == ItemType::None) continue;
            float price = GameState::GetItemPrice(c->itemType, true);
            // The lower limit of 1 applies to very cheap items: a base cost of 0.40 would give
            // 0.50 and is raised to 1.
            if (price <= 0.0f) price = std::max(GameDataCatalog::GetItemData(c->itemType).baseCost * 1.25f, 1.0f);
            // Rounds to the nearest quarter. A base cost of 4.50 gives 5.625, which is stored as
            // 5.75.
            GameState::SetItemPrice(c->itemType, std::round(price * 4.0f) / 4.0f);
            c->UpdatePriceLabels();
        }
}

bool StockedShelf() {
    if (SetUpShopBench() < 0) return false;
    HideBenchView();
    std::vector<ItemShelf*> shelves = engine::FindObjectsOfType<ItemShelf>();
    if (shelves.empty()) {
        engine::Log::Error("Look stocked-shelf: no item shelf in the shop");
        return false;
    }
    PriceShelfStock();
    const Bounds b = BoundsOf(shelves.front()->gameObject());
    const Vector3 front = shelves.front()->transform().forward();
    const Vector3 target = b.center;
    // Half the shelf's size along the way it faces. The absolute values are needed because forward
    // may point along a negative axis; for a shelf facing straight along x this is just extents.x.
    const float halfDepth =
        std::abs(b.extents.x * front.x) + std::abs(b.extents.y * front.y) + std::abs(b.extents.z * front.z);
    GameObject* g = GameObject::Create("LookCamera");
    g->set_tag("MainCamera");
    // The distance counts from the front of the shelf, so half a depth of 0.3 m puts the camera
    // 2.3 m from the centre. The last term replaces the centre's height by eye height: a centre at
    // 1.0 m is raised by 0.6 m.
    g->transform().set_position(target + front * (kShelfDistance + halfDepth) + Vector3(0, kEyeHeight - target.y, 0));
    g->transform().LookAt(target);
    auto* cam = g->AddComponent<Camera>();
    cam->set_fieldOfView(60.0f);
    cam->set_nearClipPlane(0.05f);
    cam->set_depth(2.0f);
    AddReporter();
    return true;
}

// The shop's front from across the street.
bool Storefront() {
    if (SetUpShopBench() < 0) return false;
    HideBenchView();
    GameObject* g = GameObject::Create("LookCamera");
    g->set_tag("MainCamera");
    // The camera looks along negative z and slightly upwards, as the target lies 5.9 m ahead and
    // 0.6 m higher.
    g->transform().set_position({0.0f, 1.7f, 15.0f});
    g->transform().LookAt({0.0f, 2.3f, 9.1f});
    auto* cam = g->AddComponent<Camera>();
    cam->set_fieldOfView(60.0f);
    cam->set_depth(2.0f);
    return true;
}

bool CarriedBox() {
    if (SetUpShopBench() < 0) return false;
    HideBenchView();
    PlayerController* player = engine::FindObjectOfType<PlayerController>();
    if (!player || !player->playerCamera.Get()) {
        engine::Log::Error("Look carried-box: no player");
        return false;
    }
    // This look uses the player's own camera in place of a new one, since the box is held in front
    // of the player. HideBenchView has just taken the tag from the benchmark's camera, so it is
    // set again here.
    player->playerCamera->set_enabled(true);
    player->playerCamera->gameObject().set_tag("MainCamera");
    ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(ItemType::BasicCardPack, 32, false);
    // Without a box there is nothing to show, so the look fails before a reporter is added.
    if (!box) return false;
    box->PickUp(true, BoxPlayerLink::BoxHoldPoint());
    box->ToggleOpen();
    AddReporter();
    return true;
}

// Card faces of every layout, close up: two rows of pooled card visuals in
// front of a camera in the shop (the art arrives from the cache a few
// frames after the start). CARDSHOP_LOOK_FACES=N shows N faces instead, as a
// wall of 20 a row 4 m away (to see what many faces cost a frame).
bool CardFaces() {
    if (SetUpShopBench() < 0) return false;
    HideBenchView();
    GameObject* g = GameObject::Create("LookCamera");
    g->set_tag("MainCamera");
    g->transform().set_position({0.0f, kEyeHeight, 2.0f});
    auto* cam = g->AddComponent<Camera>();
    cam->set_fieldOfView(40.0f);
    cam->set_depth(2.0f);
    struct Shown {
        CardExpansion expansion;
        MonsterType monster;
        int border;
        bool foil, destiny;
    };
    const Shown cards[] = {
        {CardExpansion::Velloran, MonsterType::EvilEye, 0, false, false},
        {CardExpansion::Velloran, MonsterType::Inky, 3, true, false},
        {CardExpansion::Destiny, MonsterType::Pyro, 4, false, false},
        {CardExpansion::Cogstride, MonsterType::Alpha, 2, false, false},
        {CardExpansion::Ghost, MonsterType::Geonus, 0, true, false},
        {CardExpansion::Ghost, MonsterType::Geb, 0, false, true},
        {CardExpansion::Velloran, MonsterType::EarlyPlayer, 0, false, false},
        {CardExpansion::Pawtrade, MonsterType::EX0Teacher, 1, false, false},
    };
    Card3dUIManager* pool = Card3dUIManager::Instance();
    // Text that is not a number counts as 0, which shows no face but still succeeds. A number up
    // to 8 shows that many of the samples in the close rows.
    const size_t count =
        std::getenv("CARDSHOP_LOOK_FACES") ? size_t(std::atoi(std::getenv("CARDSHOP_LOOK_FACES"))) : std::size(cards);
    for (size_t i = 0; i < count; ++i) {
        Card3dUI* visual = pool ? pool->GetCard3dUI() : nullptr;
        // The pool may be absent or give a visual without a face. Either ends the look at once,
        // and the faces already placed stay where they are.
        if (!visual || !visual->cardFaceView.Get()) {
            engine::Log::Error("Look card-faces: no card visual from the pool");
            return false;
        }
        visual->isBusy = true;  // kept in view and in detail
        // Four columns centred on x = 0, from -0.1125 to 0.1125. The first four cards sit 5 cm
        // above eye height and the others 5 cm below, 0.42 m in front of the camera at z = 2.
        float x = (float(i % 4) - 1.5f) * 0.075f, y = kEyeHeight + (i < 4 ? 0.05f : -0.05f), z = 2.42f;
        if (count > std::size(cards)) {  // a wall of cards further away
            // Replaces the close position. Card 25 is column 5 of row 1, so x is -0.36 and y is
            // 1.6 - 0.35 = 1.25. Rows fill upwards, and ten of them (200 cards) are centred on eye
            // height.
            x = (float(i % 20) - 9.5f) * 0.08f;
            y = kEyeHeight + (float(i / 20) - 4.5f) * 0.1f;
            z = 4.0f;
        }
        visual->transform().SetPositionAndRotation({x, y, z}, engine::QuaternionIdentity());
        CardData card;
        // Past the eighth card the samples repeat: card 8 shows the first one again.
        const Shown& c = cards[i % std::size(cards)];
        card.expansionType = c.expansion;
        card.monsterType = c.monster;
        card.borderType = c.border;
        card.isFoil = c.foil;
        card.isDestiny = c.destiny;
        visual->cardFaceView->SetCard(card);
    }
    return true;
}


// Hires the two workers once the worker manager has started (it parks every
// worker when it starts): one at the counter, one restocking.
class LookHire : public engine::Component {
public:
    ENGINE_COMPONENT(LookHire)
    int frames = 0;

    void Update() override {
        // Acts exactly once, on the third update. Hiring before WorkerManager::Start has run would
        // be lost, as Start switches every worker off.
        if (++frames != 3) return;
        WorkerManager* manager = WorkerManager::Existing();
        if (!manager || manager->workers.size() < 2) return;
        const WorkerTask tasks[] = {WorkerTask::ManCounter, WorkerTask::RestockShelf};
        for (int i = 0; i < 2; ++i) {
            GameState::SetWorkerHired(i, true);
            Employee* worker = manager->workers[static_cast<size_t>(i)].Get();
            // Must be set before the activation, which is told not to reset the task and so lets
            // the worker take up this one.
            worker->keptTask = tasks[i];
            manager->ActivateWorker(i, false);
            worker->transform().set_position({i == 0 ? 1.5f : -2.0f, 0.0f, 6.0f});
        }
    }
};


// The new game's cash counter from the customers' side, 2.2 m away.
bool Counter() {
    if (SetUpShopBench() < 0) return false;
    HideBenchView();
    CashCounter* counter = engine::FindObjectOfType<CashCounter>();
    if (!counter) {
        engine::Log::Error("Look counter: the shop has no cash counter");
        return false;
    }
    const Bounds b = BoundsOf(counter->gameObject());
    const Vector3 front = counter->transform().forward();
    GameObject* g = GameObject::Create("LookCamera");
    g->set_tag("MainCamera");
    // The distance counts from the counter's centre, not from its front edge as in StockedShelf.
    // Forward is taken as the customers' side, and the last term sets the camera at eye height.
    g->transform().set_position(b.center + front * 2.2f + Vector3(0, kEyeHeight - b.center.y, 0));
    g->transform().LookAt(b.center);
    auto* cam = g->AddComponent<Camera>();
    cam->set_fieldOfView(60.0f);
    cam->set_nearClipPlane(0.05f);
    cam->set_depth(2.0f);
    return true;
}

// A day under way with hired workers: one mans the new game's counter, one
// restocks from delivered boxes, customers shop and pay; seen from above the
// shop floor, looking across the counter to the shelves.
bool Workers() {
    if (SetUpShopBench() < 0) return false;
    HideBenchView();
    WorkerManager* manager = WorkerManager::Existing();
    if (!manager || manager->workers.size() < 2) {
        engine::Log::Error("Look workers: the shop has fewer than two workers");
        return false;
    }
    // Four boxes of 16 give the restocking worker 64 packs to carry.
    for (int i = 0; i < 4; ++i) RestockDeliveryManager::SpawnDeliveryBox(ItemType::BasicCardPack, 16, false);
    // Thins every compartment down to 4 items, so that there is room to restock. Compartments with
    // 4 or fewer stay as they are, and the items taken out are merely switched off.
    for (const engine::Ref<ItemShelf>& ref : ShopObjectManager::Instance()->itemShelves)
        if (ItemShelf* shelf = ref.Get())
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (ShelfCompartment* compartment = c.Get(); compartment && compartment->itemCount > 4)
                    while (compartment->itemCount > 4)
                        if (ShopItem* item = compartment->TakeItem(true)) item->gameObject().SetActive(false);
    // Hiring is left to a component because it has to wait for a few updates, which this function
    // cannot do.
    GameObject::Create("LookHire")->AddComponent<LookHire>();
    // Lets customers come in, whatever the shop's setup left this flag at.
    if (CustomerManager* customers = CustomerManager::Existing()) customers->spawningDisabled = false;
    GameObject* g = GameObject::Create("LookCamera");
    g->set_tag("MainCamera");
    g->transform().set_position({3.7f, 2.5f, 8.7f});
    g->transform().LookAt({-0.5f, 0.7f, 4.5f});
    auto* cam = g->AddComponent<Camera>();
    cam->set_fieldOfView(70.0f);
    cam->set_depth(2.0f);
    return true;
}
}  // namespace

bool SetUpLookShot(const std::string& name) {
    if (name == "card-faces") return CardFaces();
    if (name == "stocked-shelf") return StockedShelf();
    if (name == "carried-box") return CarriedBox();
    if (name == "storefront") return Storefront();
    if (name == "workers") return Workers();
    if (name == "counter") return Counter();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The prefix has 6 characters, so "phone-home" hands "home" to PhoneLook.
    if (name.rfind("phone-", 0) == 0) return PhoneLook(name.substr(6));
    // The names in this message are written by hand and need to be kept in step with the tests
    // above.
    engine::Log::Errorf(
        "No look called '{}' (stocked-shelf, carried-box, storefront, card-faces, workers, counter, phone-NAME)", name);
    return false;
}

}  // namespace app
