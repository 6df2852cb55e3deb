/*
 * Hands out card visuals from a growing list and limits how much of them is drawn. Awake fills the
 * list, GetCard3dUI and ReturnToPool switch a visual between taken and resting, and Update walks
 * the same list with a cursor kept between frames, setting detail and visibility from distance and
 * view angle. The game settings steer that check through detailDistance and viewThreshold. Day
 * brightness takes a separate path: visuals register in a second list, and SetBrightness passes a
 * shade to the faces found there. Awake has to run before the other callbacks, because they rely
 * on its duplicate flag.
 */
#include "cards/Card3dUIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/Card3dUI.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"

namespace {

// Size of a trading card in metres.
constexpr float kCardWidth = 0.063f;
constexpr float kCardHeight = 0.088f;

std::shared_ptr<engine::Material> PlainMaterial(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>();
    material->set_name(name);
    material->set_color(color);
    return material;
}

engine::GameObject* Quad(const char* name, engine::Transform& parent, const std::shared_ptr<engine::Material>& material,
                         const engine::Vector3& position, const engine::Vector3& scale, bool flipped) {
    engine::GameObject* quad = engine::GameObject::Create(name, &parent);
    quad->transform().set_localPosition(position);
    if (flipped) quad->transform().set_localRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    quad->transform().set_localScale(scale);
    quad->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Quad());
    quad->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return quad;
}

}  // namespace

// The built-in rig: the visual, its face rig, and under it the render group
// with the card's front (where the face draws), its back and the "new"
// badge in a top corner. The front is seen looking along the face's +z.
engine::GameObject* Card3dUIManager::BuildVisualRig(engine::Transform& parent) {
    // The three materials are made on the first call and shared by later rigs, so a colour changed
    // on one of them is not limited to a single card.
    static std::shared_ptr<engine::Material> front, back, badge;
    if (!front) {
        front = PlainMaterial("CardFront", engine::Color(0.93f, 0.92f, 0.88f, 1.0f));
        back = PlainMaterial("CardBack", engine::Color(0.16f, 0.22f, 0.48f, 1.0f));
        badge = PlainMaterial("CardNewBadge", engine::Color(1.0f, 0.78f, 0.1f, 1.0f));
    }
    engine::GameObject* root = engine::GameObject::Create("Card3dUI", &parent);
    // Switched off before Card3dUI is added, so the component's references are filled in before
    // the visual can first become active.
    root->SetActive(false);
    engine::GameObject* rig = engine::GameObject::Create("Face", &root->transform());
    engine::GameObject* group = engine::GameObject::Create("RenderGroup", &rig->transform());
    const engine::Vector3 size(kCardWidth, kCardHeight, 1.0f);
    engine::GameObject* frontQuad = Quad("Front", group->transform(), front, engine::Vector3(0.0f), size, false);
    // The back sits 0.5 mm behind the front and is turned half round; in one shared plane the two
    // quads would compete for the same depth.
    Quad("Back", group->transform(), back, engine::Vector3(0.0f, 0.0f, 0.0005f), size, true);
    // The badge floats 0.8 mm in front of the card. Its centre is at x = 0.063 x 0.35 = 0.022, and
    // with half its width (0.009) it ends at 0.031, just inside the card's edge at 0.0315.
    engine::GameObject* newBadge =
        Quad("NewBadge", group->transform(), badge, engine::Vector3(kCardWidth * 0.35f, kCardHeight * 0.42f, -0.0008f),
             engine::Vector3(0.018f, 0.01f, 1.0f), false);
    newBadge->SetActive(false);
    Card3dUI* visual = root->AddComponent<Card3dUI>();
    visual->face = &rig->transform();
    visual->renderGroup = &group->transform();
    visual->newBadge = newBadge;
    visual->cardFaceView = frontQuad->AddComponent<CardFaceView>();
    return root;
}

void Card3dUIManager::Awake() {
    Card3dUIManager* first = InstanceClone().Get();
    if (first && first != this) {
        // The flag is set before the destroy call, so callbacks that still reach this object leave
        // the event bus and the pool alone.
        isDuplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    InstanceClone() = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Stays true until the loop below has switched the visuals off, so one that is active for a
    // moment during creation can tell it is not really in use.
    building_ = true;
    std::vector<Card3dUI*> children;
    gameObject().GetComponentsInChildren<Card3dUI>(children, true);
    for (Card3dUI* child : children) pool.push_back(child);
    for (int i = 0; i < kStartCount; ++i) CreateVisual();
    for (const engine::Ref<Card3dUI>& ref : pool)
        if (Card3dUI* visual = ref.Get()) visual->gameObject().SetActive(false);
    building_ = false;
    // Applied here as well because the settings event may not come until the player changes
    // something; viewThreshold keeps its default until then.
    ApplyQualityDistance(GameBuilder::shadowQuality);
}

void Card3dUIManager::OnEnable() {
    if (isDuplicate_) return;
    EventBus::AddListener(EventDelegate<SettingsAppliedEvent>(this, &Card3dUIManager::OnSettingsApplied));
}

void Card3dUIManager::OnDisable() {
    // The bus may be gone before this object when the game shuts down, and then there is nothing
    // to unsubscribe from.
    if (isDuplicate_ || !EventBus::InstanceClone().Get()) return;
    EventBus::RemoveListener(EventDelegate<SettingsAppliedEvent>(this, &Card3dUIManager::OnSettingsApplied));
}

void Card3dUIManager::OnSettingsApplied(const SettingsAppliedEvent&) {
    // A wider field of view lowers the cosine and so widens the cone: setting 0 gives 0.75 (about
    // 41 degrees off centre), 0.25 gives 0.65, and 1 gives 0.35 (about 70 degrees).
    viewThreshold = 0.75f - 0.4f * engine::Clamp01(GameBuilder::fovSetting);
    ApplyQualityDistance(GameBuilder::shadowQuality);
}

void Card3dUIManager::ApplyQualityDistance(int quality) {
    switch (quality) {
        case 0: detailDistance = 2.3f; break;
        case 1: detailDistance = 1.5f; break;
        case 2: detailDistance = 0.0f; break;
        default: break;
    }
}

// Adds to the pool without marking the visual as taken; that is left to GetCard3dUI. Returns null
// when nothing was made or the made object carries no Card3dUI, so callers must check.
Card3dUI* Card3dUIManager::CreateVisual() {
    engine::GameObject* made = nullptr;
    if (visualTemplate.valid())
        made = engine::Instantiate(visualTemplate, engine::Vector3Zero(), engine::QuaternionIdentity(), &transform());
    else
        made = BuildVisualRig(transform());
    if (!made) return nullptr;
    made->transform().set_localRotation(engine::QuaternionIdentity());
    made->set_name("Card3dUIGrp_" + std::to_string(createdCount++));
    Card3dUI* visual = made->GetComponentInChildren<Card3dUI>(true);
    if (visual) pool.push_back(visual);
    return visual;
}

// Searches from the front, so low entries are reused first, and entries whose visual was destroyed
// are passed over. The result can be null when creation fails.
Card3dUI* Card3dUIManager::GetCard3dUI() {
    Card3dUI* visual = nullptr;
    for (const engine::Ref<Card3dUI>& ref : pool) {
        Card3dUI* candidate = ref.Get();
        if (candidate && !candidate->inUse) {
            visual = candidate;
            break;
        }
    }
    if (!visual) visual = CreateVisual();
    if (!visual) return nullptr;
    // Marked before activation, so code that runs on activation already sees the visual as taken.
    visual->inUse = true;
    visual->gameObject().SetActive(true);
    return visual;
}

void Card3dUIManager::ReturnToPool(Card3dUI* card3dUI) {
    if (!card3dUI) return;
    card3dUI->inUse = false;
    // The reset also clears isBusy, without which the visibility check would go on skipping this
    // visual after its next use.
    card3dUI->ResetState();
    engine::Transform& t = card3dUI->transform();
    // The holder may have moved the visual under another parent. It comes back here first, and
    // then its local pose is cleared, so the zero position is relative to the manager.
    t.SetParent(&transform(), false);
    t.SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    card3dUI->gameObject().SetActive(false);
}

void Card3dUIManager::RegisterShaded(Card3dUI* card3dUI) {
    if (!card3dUI) return;
    // A visual listed twice would have its shade set twice on each brightness change.
    for (const engine::Ref<Card3dUI>& ref : shaded)
        if (ref.Get() == card3dUI) return;
    shaded.push_back(card3dUI);
}

void Card3dUIManager::SetHandLook(Card3dUI& visual, bool inHand) {
    CardFaceView* face = visual.cardFaceView.Get();
    Card3dUIManager* manager = InstanceClone().Get();
    if (!face || !manager) return;
    face->SetFoilMaterialsPrimary(inHand ? manager->handFoilMaterials : manager->worldFoilMaterials);
    face->SetFoilMaterialsSecondary(inHand ? manager->handFoilMaterials2 : manager->worldFoilMaterials2);
}

void Card3dUIManager::SetAlbumLook(Card3dUI& visual) {
    CardFaceView* face = visual.cardFaceView.Get();
    Card3dUIManager* manager = InstanceClone().Get();
    if (!face || !manager) return;
    // One filled album list is enough to choose the album pair for both slots, so album and world
    // materials are not mixed on one card.
    const bool given = !manager->albumFoilMaterials.empty() || !manager->albumFoilMaterials2.empty();
    face->SetFoilMaterialsPrimary(given ? manager->albumFoilMaterials : manager->worldFoilMaterials);
    face->SetFoilMaterialsSecondary(given ? manager->albumFoilMaterials2 : manager->worldFoilMaterials2);
}

void Card3dUIManager::SetBrightness(float brightness) {
    Card3dUIManager* manager = Instance();
    if (!manager) return;
    // Kept for CurrentBrightness, which falls back on it when there is no day clock.
    manager->brightness_ = brightness;
    // Full brightness gives alpha 0, brightness 0.4 gives 0.6 x 0.95 = 0.57, and darkness stops at
    // 0.95, so a card does not turn fully black.
    const float alpha = (1.0f - brightness) * 0.95f;
    for (const engine::Ref<Card3dUI>& ref : manager->shaded) {
        Card3dUI* visual = ref.Get();
        if (!visual) continue;
        if (CardFaceView* face = visual->cardFaceView.Get()) face->SetShade(alpha);
    }
}

float Card3dUIManager::CurrentBrightness() {
    if (const DayTimeManager* day = DayTimeManager::InstanceClone().Get()) return day->GetBrightness();
    const Card3dUIManager* manager = InstanceClone().Get();
    return manager ? manager->brightness_ : 1.0f;
}

// --- the per-frame check ---------------------------------------------------------------------------

bool Card3dUIManager::FindView(engine::Vector3& cameraPosition, engine::Vector3& cameraForward,
                               engine::Vector3& bodyPosition) const {
    const engine::Transform* eye = viewCamera.Get();
    const engine::Transform* body = playerBody.Get();
    if (!eye) {
        // The player's view while the player's camera draws; another camera
        // that took over (a cut-away, the render benchmark's walk) is seen
        // from where it stands.
        const PlayerController* player = PlayerController::Existing();
        const engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
        if (camera && camera->isActiveAndEnabled()) {
            eye = &camera->transform();
            if (!body) body = &player->transform();
        }
    } else if (!body) {
        if (const PlayerController* player = PlayerController::Existing()) body = &player->transform();
    }
    if (!eye)
        if (const engine::Camera* camera = engine::Camera::main()) eye = &camera->transform();
    if (!eye) return false;
    cameraPosition = eye->position();
    cameraForward = eye->forward();
    // Without a known body, distances are measured from the camera. That is the case when another
    // camera has taken over and playerBody is unset.
    bodyPosition = body ? body->position() : cameraPosition;
    return true;
}

void Card3dUIManager::Update() {
    if (isDuplicate_ || pool.empty()) return;
    engine::Vector3 cameraPosition, cameraForward, bodyPosition;
    // With no camera the frame is skipped whole: the cursor stays put and the visuals keep their
    // last state.
    if (!FindView(cameraPosition, cameraForward, bodyPosition)) return;
    CheckVisibility(cameraPosition, cameraForward, bodyPosition);
}

void Card3dUIManager::CheckVisibility(const engine::Vector3& cameraPosition, const engine::Vector3& cameraForward,
                                      const engine::Vector3& bodyPosition) {
    checksThisFrame = 0;
    const int count = static_cast<int>(pool.size());
    if (count == 0) return;
    // The pool can be shorter than when the cursor was last stored, so an index out of range
    // starts over.
    if (cursor >= count || cursor < 0) cursor = 0;
    const float forwardSquared = engine::SqrMagnitude(cameraForward);
    // A <= 110 degrees, tested on the cosine: cos(110) = -0.34202.
    const float maxAngleCosine = std::cos(kMaxFaceAngle * 3.14159265358979f / 180.0f);
    // Bounded by the pool size too, so with 30 visuals and a budget of 50 no visual is checked
    // twice in a frame.
    for (int examined = 0; examined < count && checksThisFrame < checksPerFrame; ++examined) {
        Card3dUI* visual = pool[static_cast<size_t>(cursor)].Get();
        cursor = cursor + 1 >= count ? 0 : cursor + 1;
        // Counted before the skip below, so busy and destroyed entries use up the budget as well.
        ++checksThisFrame;
        if (!visual || visual->isBusy) continue;
        const engine::Transform& faceRig = visual->FaceTransform();
        const engine::Vector3 facePosition = faceRig.position();
        const engine::Vector3 toFace = facePosition - cameraPosition;
        const float toFaceSquared = engine::SqrMagnitude(toFace);
        // A face exactly at the camera has no direction. The zero vector avoids a division by zero
        // and fails the cone test, leaving the near distance to decide.
        const engine::Vector3 direction =
            toFaceSquared > 1e-10f ? toFace / std::sqrt(toFaceSquared) : engine::Vector3(0.0f);
        const engine::Vector3 faceForward = faceRig.forward();
        // The angle counts as 0 when the two lengths multiply to less than 1e-15.
        const float lengths = std::sqrt(engine::SqrMagnitude(faceForward) * forwardSquared);
        // Both sides are scaled by the lengths instead of dividing by them. The front is seen
        // along the face's +z, so a card squarely facing the viewer has an angle of 0.
        const bool facing = lengths < 1e-15f || engine::Dot(faceForward, cameraForward) >= maxAngleCosine * lengths;
        const float distance = engine::Distance(facePosition, bodyPosition);
        visual->ApplyDetail(distance <= detailDistance);
        // A facing card 0.8 m from the body stays shown even behind the camera, while one at 5 m
        // with a cosine of 0.6 is hidden at a threshold of 0.65.
        const bool visible = distance <= kVisibleDistance && facing &&
                             (distance <= kNearDistance || engine::Dot(direction, cameraForward) >= viewThreshold);
        visual->ApplyVisibility(visible);
    }
}
