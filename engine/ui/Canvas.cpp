/*
 * Decides which canvas an object belongs to, fits overlay root canvases to the screen and maps
 * screen points onto elements. Enabled canvases are kept in a registry that OnEnable and OnDisable
 * maintain. Root lookups are cached against run-wide change counters, and ApplyScreen relies on
 * them to tell a root from a nested canvas. The pointer functions build a ray from the element's
 * canvas and intersect it with the element's plane.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/internal/ComponentCache.h"

namespace engine {
namespace {

struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;
    // Starts at 1, so an enableOrder of 0 marks a canvas that was not enabled yet.
    uint64_t nextOrder = 1;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
CanvasRegistry& Registry() {
    static CanvasRegistry r;
    return r;
}

const bool g_registered = StaticReset::Register([] { Registry() = CanvasRegistry{}; });

}  // namespace

namespace ui_internal {
// Tests the enabled flag of the component, not whether its object is active.
Canvas* EnabledCanvasOn(const GameObject& g) {
    return FindOn<Canvas>(g, [](Canvas* c) { return c->enabled(); });
}
}  // namespace ui_internal

using ui_internal::EnabledCanvasOn;

Canvas* Canvas::Of(const GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}

// The outermost enabled canvas above depends only on the parent chain, the
// canvases on it and their enabled flags; it is found again after any change
// of one of those anywhere.
void Canvas::FindRoot() const {
    const uint64_t stamp[3] = {Transform::hierarchyChangeCount(), Component::enabledChangeCount(),
                               GameObject::componentChangeCount()};
    if (rootKnown_ && std::equal(stamp, stamp + 3, rootStamp_)) return;
    Canvas* root = const_cast<Canvas*>(this);
    // Each hit overwrites the last, so the outermost one remains. With none above, the canvas is
    // its own root, even while disabled.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
    root_ = root;
    std::copy(stamp, stamp + 3, rootStamp_);
    rootKnown_ = true;
}

bool Canvas::isRootCanvas() const {
    FindRoot();
    return root_ == this;
}

Canvas* Canvas::rootCanvas() const {
    FindRoot();
    return root_;
}

// With A above B above C, C gives A when neither B nor C overrides sorting, and B when B does.
// Disabled canvases are passed over; the fallback serves a disabled canvas with no enabled one
// above.
Canvas* Canvas::sortingCanvas() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        Canvas* c = EnabledCanvasOn(t->gameObject());
        if (c && (c->overrideSorting_ || c->isRootCanvas())) return c;
    }
    return const_cast<Canvas*>(this);
}

Camera* Canvas::eventCamera() const {
    // The root's camera counts; a worldCamera set on a nested canvas is not consulted.
    if (Camera* c = rootCanvas()->worldCamera()) return c;
    return Camera::main();
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Get()) ui->RunLayout();
}

std::vector<Canvas*> Canvas::AllCanvases() {
    auto& list = Registry().canvases;
    // Dead references go first because the loop below dereferences each entry.
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (auto& r : list)
        if (r->isActiveAndEnabled()) out.push_back(r.Get());
    return out;
}

void Canvas::Awake() {
    (void)g_registered;
    rectTransform();
    UISystem::Ensure();
}

void Canvas::OnEnable() {
    // Taken anew at each enabling, so a canvas switched off and on again moves behind the others.
    enableOrder_ = Registry().nextOrder++;
    Registry().canvases.push_back(this);
    ApplyScreen(UISystem::ScreenSize());
}

void Canvas::set_renderMode(RenderMode mode) {
    if (renderMode_ != mode) transform().TouchTree();
    renderMode_ = mode;
    if (isActiveAndEnabled()) ApplyScreen(UISystem::ScreenSize());
}

void Canvas::set_overrideSorting(bool value) {
    if (overrideSorting_ == value) return;
    overrideSorting_ = value;
    transform().TouchTree();
}

void Canvas::set_scaleFactor(float value) {
    // Zero and negative values are ignored because ApplyScreen divides by the factor. On an
    // overlay root with an enabled CanvasScaler, ApplyScreen replaces the value at once.
    if (value > 0.0f) scaleFactor_ = value;
    if (isActiveAndEnabled()) ApplyScreen(UISystem::ScreenSize());
}

void Canvas::OnDisable() {
    std::erase_if(Registry().canvases, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
    rectTransform().SetRootOverride(false, Vector2(0.0f));
}

void Canvas::ApplyScreen(Vector2 screenSize) {
    RectTransform& rt = rectTransform();
    // A nested or world-space canvas keeps its own placement, so an override left from an earlier
    // state is cleared.
    if (!isRootCanvas() || renderMode_ != RenderMode::ScreenSpaceOverlay) {
        rt.SetRootOverride(false, Vector2(0.0f));
        return;
    }
    if (auto* scaler = ui_internal::FirstOn<CanvasScaler>(gameObject()); scaler && scaler->enabled())
        scaleFactor_ = scaler->ScaleFor(screenSize);
    // Read after the scaler has run. A 1920 x 1080 screen with s = 2 gives a 960 x 540 rectangle,
    // scaled by 2 and centred at (960, 540).
    const float s = scaleFactor_;
    rt.SetRootOverride(true, screenSize / s);
    // The position set below is the screen centre, so the pivot must be the middle of the
    // rectangle for it to cover the screen.
    if (rt.pivot() != Vector2(0.5f)) rt.set_pivot(Vector2(0.5f));
    // Only write what changed: a write re-dirties every matrix of the tree.
    Transform& t = transform();
    const Vector3 centre(screenSize * 0.5f, 0.0f);
    if (t.position() != centre) {
        // Under a parent the local position differs from the world position, so the world setter
        // is needed.
        if (t.parent())
            t.set_position(centre);
        else
            t.set_localPosition(centre);
    }
    if (t.rotation() != QuaternionIdentity()) t.set_rotation(QuaternionIdentity());
    if (t.localScale() != Vector3(s, s, 1.0f)) t.set_localScale(Vector3(s, s, 1.0f));
    rt.UpdatePlacement();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    // The logarithms need positive ratios; an unusable size leaves the canvas unscaled.
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    // Blending logarithms lets doubling and halving cancel: 1600 x 300 against 800 x 600 gives 1
    // and -1, so match 0.5 yields 2^0 = 1.
    const float logW = std::log2(screenSize.x / reference_.x);
    const float logH = std::log2(screenSize.y / reference_.y);
    return std::exp2(LerpUnclamped(logW, logH, match_));
}

bool RectTransformUtility::ScreenPointToRay(const RectTransform& element, Vector2 screenPoint, Ray& ray) {
    Canvas* canvas = Canvas::Of(element.gameObject());
    // An element without a canvas is treated like an overlay one: world units are pixels and the
    // ray runs along +z from far in front.
    if (!canvas || canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
        ray = Ray(Vector3(screenPoint, -10000.0f), Vector3(0.0f, 0.0f, 1.0f));
        return true;
    }
    Camera* camera = canvas->eventCamera();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& element, Vector2 screenPoint,
                                                              Vector2& local, float* distance) {
    Ray ray;
    if (!ScreenPointToRay(element, screenPoint, ray)) return false;
    return ui_internal::LocalPointOnRay(element, ray, local, distance);
}

// Writes local and distance on success only. An overlay element at z = 0 facing +z has denom 1 and
// d = 10000.
bool ui_internal::LocalPointOnRay(const RectTransform& element, const Ray& ray, Vector2& local, float* distance,
                                  bool place) {
    if (place) element.UpdatePlacement();
    const Transform& t = element.transform();
    const Vector3 normal = t.rotation() * Vector3(0.0f, 0.0f, 1.0f);
    const float denom = Dot(normal, ray.direction);
    // The ray runs along the plane, so dividing would give a huge or infinite distance.
    if (std::fabs(denom) < 1e-6f) return false;
    const float d = Dot(t.position() - ray.origin, normal) / denom;
    if (d < 0.0f) return false;
    const Vector3 p = t.InverseTransformPoint(ray.GetPoint(d));
    // Catches the non-finite result that inverting a zero scale can give.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = Vector2(p.x, p.y);
    if (distance) *distance = d;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& element, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(element, screenPoint, local) && element.rect().Contains(local);
}

CanvasGroup::State CanvasGroup::Evaluate(const GameObject& object) {
    State s;
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        // The lambda accepts no group, so the search serves as a loop over them. Alphas of 0.5 on
        // the object and 0.5 on its parent give 0.25.
        ui_internal::FindOn<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            if (!g->enabled()) return false;
            s.alpha *= g->alpha_;
            s.interactable = s.interactable && g->interactable_;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
            return false;
        });
        // Tested after the object's groups have been combined, so those beside the stopping group
        // still count.
        if (stop) break;
    }
    return s;
}

}  // namespace engine
