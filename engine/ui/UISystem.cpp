#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImmediateGUI.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/LayoutPass.h"
#include "engine/ui/internal/ComponentCache.h"

namespace engine {
namespace {

// A canvas group on an object at some height above a graphic (0: its own).
struct GroupRef {
    CanvasGroup* group = nullptr;
    uint32_t level = 0;
};

// What drawing and pointing at a graphic need of the objects from the
// graphic up to its root canvas, found when the tree was collected (it
// changes only with the tree's version or the components): the groups and
// clipping rectangles themselves, whose live values are read each frame.
struct GraphicContext {
    Mask* mask = nullptr;      // the first Mask on the graphic's own object
    Canvas* canvas = nullptr;  // Canvas::Of the graphic
    uint32_t groupsBegin = 0, groupsEnd = 0;
    uint32_t clipsBegin = 0, clipsEnd = 0;  // nearest first
    bool selfClips = false;                 // the first clip is the graphic's own object
};

// A canvas group's values as a draw read them.
struct GroupState {
    const CanvasGroup* group = nullptr;
    float alpha = 1.0f;
    bool enabled = true;
    bool ignoreParentGroups = false;
    bool operator==(const GroupState&) const = default;
};

struct Batch {
    Canvas* canvas = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    std::vector<Graphic*> graphics;
    std::vector<GraphicContext> contexts;  // one per graphic
    std::vector<GroupRef> groups;
    std::vector<RectTransform*> clips;
    std::vector<const CanvasGroup*> distinctGroups;  // each of `groups` once
    // The batch's part of the draw list as last built: it stays in the draw
    // list (at listSlot of the list built at pass listPass) while what it was
    // built from holds. The graphics and their contexts are this batch's own
    // (a new tree version or component count makes a new batch); beside them
    // a draw reads the root canvas's layout version (texts, sprites), draw
    // version (colours, fills, ...) and world pose, the metrics every text
    // and sliced image measures by, and the canvas groups' values.
    bool kept = false;
    uint64_t keptLayout = 0, keptDraws = 0, keptWorld = 0, keptEpoch = 0;
    Matrix4x4 keptMatrix{1.0f};  // the root canvas's world matrix
    std::vector<GroupState> keptGroups;
    uint64_t listPass = 0;
    size_t listSlot = 0;
    // A box in the root canvas's space around every graphic's rectangle,
    // made at the first raycast that asks (see MayHit).
    mutable bool boundsKnown = false;
    mutable Vector3 lo{0.0f}, hi{0.0f};
    mutable std::vector<std::pair<Vector3, Vector3>> boxes;  // each graphic's padded box
    // Whether raycasts pass this batch by (RaycastSwitchOff of its canvas or
    // its root canvas), found at the first raycast. The raycasters sit on
    // objects of the tree, and adding, removing, enabling or disabling one
    // makes a new batch, so the verdict holds while the batch does.
    mutable bool offKnown = false;
    mutable bool off = false;
    // The graphics whose rectangles (and the clipping rectangles of this
    // tree above them) the last ray met, with where and how far: kept while
    // the ray and the root canvas's world pose are the same, since nothing
    // else they depend on changes without making a new batch. The rest of a
    // hit (raycastTarget, the groups, clipping rectangles above the root) is
    // asked again at every raycast.
    struct RayMeet {
        uint32_t index = 0;
        float distance = 0.0f;
        Vector2 local{0.0f};
    };
    mutable bool meetsKnown = false;
    mutable uint64_t meetsWorld = 0;  // the root's settled world stamp
    mutable Vector3 meetsOrigin{0.0f}, meetsDirection{0.0f};
    mutable std::vector<RayMeet> meets;  // by ascending index
};

// A drawing canvas of a root canvas's tree, as the frame uses it: the
// graphics list is the root's kept one.
struct BatchRef {
    Canvas* canvas = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    const std::vector<Graphic*>* graphics = nullptr;
    bool placed = false;  // every element stands where the layout put it
    Batch* batch = nullptr;
    const Canvas::SystemData* root = nullptr;
    Canvas* rootCanvas = nullptr;
};

}  // namespace

// Per root canvas: its batches as collected at a tree version and component
// count, and the tree version its elements were last placed at. Every edit
// that changes what Collect finds or where PlaceTree puts an element moves
// the tree version (Transform::treeVersion) or the component count.
struct Canvas::SystemData {
    bool collected = false;
    uint64_t collectedVersion = 0;
    uint64_t collectedComponents = 0;
    std::vector<Batch> batches;
    bool placed = false;
    uint64_t placedVersion = 0;
    uint64_t placedComponents = 0;
    uint64_t placedOuterVersion = 0;  // outer's tree version then
    // A tree with layout components: the last layout pass changed nothing,
    // with the layout inputs as these stamps say; while they and the placed
    // state hold, another pass would change nothing either.
    bool settled = false;
    uint64_t settledLayoutVersion = 0;
    uint64_t settledEpoch = 0;
    // The canvas groups and clipping rectangles above the root canvas (its
    // parent and up), found again after any hierarchy, enabled-flag or
    // component change anywhere.
    bool outsideKnown = false;
    uint64_t outsideStamp[3] = {0, 0, 0};
    std::vector<GroupRef> outsideGroups;
    std::vector<RectTransform*> outsideClips;
    // The root canvas's RectTransform and whether it sits in a rectangle of
    // its parent, found again after any hierarchy or component change. In
    // a parent's rectangle, the root's place follows the rectangles above up
    // to the outermost one of the unbroken chain (outer), which depend on
    // nothing further out: every edit of one of them moves outer's tree
    // version.
    RectTransform* rect = nullptr;
    const Transform* outer = nullptr;  // null: not in a parent's rectangle
    uint64_t rectStamp[2] = {0, 0};
    // The inverse of the root canvas's world matrix, for raycasts, as made at
    // the root's world stamp toRootStamp (kept while the matrix stands).
    bool toRootKnown = false;
    uint64_t toRootStamp = 0;
    Matrix4x4 toRoot{1.0f};
};

namespace {

uint64_t g_treesCollected = 0;

Canvas::SystemData& DataOf(Canvas& c) {
    if (!c.systemData) c.systemData = std::make_shared<Canvas::SystemData>();
    return *c.systemData;
}

void KnowRect(Canvas& c, Canvas::SystemData& d) {
    if (d.rect && d.rectStamp[0] == Transform::hierarchyChangeCount() &&
        d.rectStamp[1] == GameObject::componentChangeCount())
        return;
    d.rect = &c.rectTransform();
    d.outer = nullptr;
    for (const RectTransform* r = d.rect->parentRect(); r; r = r->parentRect()) d.outer = &r->transform();
    d.rectStamp[0] = Transform::hierarchyChangeCount();
    d.rectStamp[1] = GameObject::componentChangeCount();
}

// Nothing in the root canvas's tree, nor in the rectangles its root sits
// in, changed since its elements were placed (the rectangle known, KnowRect).
bool StillPlaced(Canvas& c) {
    const Canvas::SystemData* d = c.systemData.get();
    return d && d->placed && d->placedVersion == c.transform().treeVersion() &&
           d->placedComponents == GameObject::componentChangeCount() &&
           (!d->outer || d->placedOuterVersion == d->outer->treeVersion());
}

void NotePlaced(Canvas& c, Canvas::SystemData& d) {
    d.placed = true;
    d.placedVersion = c.transform().treeVersion();
    d.placedComponents = GameObject::componentChangeCount();
    d.placedOuterVersion = d.outer ? d.outer->treeVersion() : 0;
}

using ui_internal::EnabledCanvasOn;
using ui_internal::FindOn;
using ui_internal::FirstOn;

bool Clips(GameObject& g);

// The groups and clipping rectangles from `from` up to and including `last`
// (or to the top without one), appended nearest first.
void GatherAbove(Transform* from, const Transform* last, std::vector<GroupRef>& groups,
                 std::vector<RectTransform*>& clips) {
    uint32_t level = 0;
    for (Transform* t = from; t; t = t->parent(), ++level) {
        GameObject& o = t->gameObject();
        FindOn<CanvasGroup>(o, [&](CanvasGroup* g) {
            groups.push_back(GroupRef{g, level});
            return false;
        });
        if (Clips(o))
            if (auto* rt = FirstOn<RectTransform>(o)) clips.push_back(rt);
        if (t == last) break;
    }
}

// The objects from a root canvas down to the one being collected, each with
// what GatherAbove would find on it: its groups (a range of `groups`), its
// clipping rectangle, and the nearest enabled canvas at or above it.
struct CollectPath {
    struct Level {
        uint32_t groupsBegin = 0, groupsEnd = 0;
        RectTransform* clip = nullptr;
        Canvas* canvas = nullptr;
    };
    std::vector<Level> levels;
    std::vector<CanvasGroup*> groups;
};

// The graphic's context, as GatherAbove from the graphic's object (the
// path's last level) up to the root canvas gives it.
void AddGraphic(Batch& b, Graphic* gr, const CollectPath& path) {
    GraphicContext c;
    GameObject& o = gr->gameObject();
    c.mask = FirstOn<Mask>(o);
    c.canvas = path.levels.back().canvas;
    c.groupsBegin = static_cast<uint32_t>(b.groups.size());
    c.clipsBegin = static_cast<uint32_t>(b.clips.size());
    uint32_t level = 0;
    for (auto l = path.levels.rbegin(); l != path.levels.rend(); ++l, ++level) {
        for (uint32_t i = l->groupsBegin; i < l->groupsEnd; ++i) b.groups.push_back(GroupRef{path.groups[i], level});
        if (l->clip) b.clips.push_back(l->clip);
    }
    c.groupsEnd = static_cast<uint32_t>(b.groups.size());
    c.clipsEnd = static_cast<uint32_t>(b.clips.size());
    c.selfClips = path.levels.back().clip != nullptr;
    b.graphics.push_back(gr);
    b.contexts.push_back(c);
}

void Collect(Transform& t, size_t batch, std::vector<Batch>& batches, Canvas* root, CollectPath& path) {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy() || g.IsDestroyRequested()) return;
    Canvas* c = EnabledCanvasOn(g);
    if (c && c != root && c->overrideSorting()) {
        batches.emplace_back().canvas = c;
        batches.back().mode = root->renderMode();
        batch = batches.size() - 1;
    }
    CollectPath::Level level;
    level.canvas = c ? c : path.levels.empty() ? root : path.levels.back().canvas;
    level.groupsBegin = static_cast<uint32_t>(path.groups.size());
    FindOn<CanvasGroup>(g, [&](CanvasGroup* group) {
        path.groups.push_back(group);
        return false;
    });
    level.groupsEnd = static_cast<uint32_t>(path.groups.size());
    if (Clips(g)) level.clip = FirstOn<RectTransform>(g);
    path.levels.push_back(level);
    FindOn<Graphic>(g, [&](Graphic* gr) {
        if (gr->isActiveAndEnabled()) AddGraphic(batches[batch], gr, path);
        return false;
    });
    for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), batch, batches, root, path);
    path.levels.pop_back();
    path.groups.resize(level.groupsBegin);
}

// The part of CanvasGroup::Evaluate that a list of groups gives, nearest
// first; false when a group that ignores its parents' groups ended the walk.
bool ApplyGroups(const GroupRef* begin, const GroupRef* end, CanvasGroup::State& s) {
    bool stop = false;
    uint32_t level = 0;
    for (const GroupRef* r = begin; r != end; ++r) {
        if (stop && r->level != level) return false;
        level = r->level;
        CanvasGroup* g = r->group;
        if (!g->enabled()) continue;
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        stop = stop || g->ignoreParentGroups();
    }
    return !stop;
}

// CanvasGroup::Evaluate of a collected graphic.
CanvasGroup::State GroupsOf(const BatchRef& b, const GraphicContext& c) {
    CanvasGroup::State s;
    const GroupRef* groups = b.batch->groups.data();
    if (ApplyGroups(groups + c.groupsBegin, groups + c.groupsEnd, s) && !b.root->outsideGroups.empty())
        ApplyGroups(b.root->outsideGroups.data(), b.root->outsideGroups.data() + b.root->outsideGroups.size(), s);
    return s;
}

void FindOutside(Canvas& root, Canvas::SystemData& d) {
    const uint64_t stamp[3] = {Transform::hierarchyChangeCount(), Component::enabledChangeCount(),
                               GameObject::componentChangeCount()};
    if (d.outsideKnown && std::equal(stamp, stamp + 3, d.outsideStamp)) return;
    d.outsideGroups.clear();
    d.outsideClips.clear();
    GatherAbove(root.transform().parent(), nullptr, d.outsideGroups, d.outsideClips);
    std::copy(stamp, stamp + 3, d.outsideStamp);
    d.outsideKnown = true;
}

struct SortKey {
    int mode = 0;
    int order = 0;
    uint64_t enable = 0;
    bool operator==(const SortKey&) const = default;
};

// Every drawing canvas with its graphics, in drawing order. A root canvas
// whose tree did not change keeps what it collected last.
std::vector<BatchRef> CollectBatches() {
    std::vector<BatchRef> batches;
    const uint64_t components = GameObject::componentChangeCount();
    for (Canvas* c : Canvas::AllCanvases()) {
        if (!c->isRootCanvas()) continue;
        Canvas::SystemData& d = DataOf(*c);
        const uint64_t version = c->transform().treeVersion();
        if (!d.collected || d.collectedVersion != version || d.collectedComponents != components) {
            d.batches.clear();
            d.batches.emplace_back().canvas = c;
            d.batches.back().mode = c->renderMode();
            CollectPath path;
            Collect(c->transform(), 0, d.batches, c, path);
            for (Batch& b : d.batches) {
                for (const GroupRef& r : b.groups) b.distinctGroups.push_back(r.group);
                std::sort(b.distinctGroups.begin(), b.distinctGroups.end());
                b.distinctGroups.erase(std::unique(b.distinctGroups.begin(), b.distinctGroups.end()),
                                       b.distinctGroups.end());
            }
            ++g_treesCollected;
            d.collected = true;
            d.collectedVersion = version;
            d.collectedComponents = components;
        }
        FindOutside(*c, d);
        KnowRect(*c, d);
        const bool placed = StillPlaced(*c);
        for (Batch& b : d.batches) batches.push_back(BatchRef{b.canvas, b.mode, &b.graphics, placed, &b, &d, c});
    }
    // Drawing order: world-space canvases first, then by sorting order, then
    // by the order they were enabled (a stable sort keeps a tree's batches in
    // collection order). The same keys in the same sequence give the same
    // order as the last sort, which is then used again.
    static std::vector<SortKey> lastKeys;
    static std::vector<uint32_t> lastOrder;
    std::vector<SortKey> keys;
    keys.reserve(batches.size());
    for (const BatchRef& b : batches)
        keys.push_back(
            SortKey{b.mode == RenderMode::WorldSpace ? 0 : 1, b.canvas->sortingOrder(), b.canvas->enableOrder()});
    if (keys != lastKeys) {
        lastOrder.resize(keys.size());
        for (uint32_t i = 0; i < lastOrder.size(); ++i) lastOrder[i] = i;
        std::stable_sort(lastOrder.begin(), lastOrder.end(), [&](uint32_t a, uint32_t b) {
            const SortKey &x = keys[a], &y = keys[b];
            if (x.mode != y.mode) return x.mode < y.mode;
            if (x.order != y.order) return x.order < y.order;
            return x.enable < y.enable;
        });
        lastKeys = std::move(keys);
    }
    std::vector<BatchRef> sorted;
    sorted.reserve(batches.size());
    for (uint32_t i : lastOrder) sorted.push_back(batches[i]);
    return sorted;
}

bool RaycastSwitchOff(const Canvas* c) {
    bool any = false;
    const bool enabledOne = FindOn<GraphicRaycaster>(c->gameObject(), [&](GraphicRaycaster* r) {
                                any = true;
                                return r->enabled();
                            }) != nullptr;
    return any && !enabledOne;
}

// RaycastSwitchOff of the batch's canvas or its root (the root canvas whose
// tree it was collected from), kept with the batch.
bool PassedByRaycasts(const BatchRef& b) {
    const Batch& k = *b.batch;
    if (!k.offKnown) {
        k.off = RaycastSwitchOff(b.canvas) || RaycastSwitchOff(b.rootCanvas);
        k.offKnown = true;
    }
    return k.off;
}

// Inverse(root's world matrix), made again only when the matrix may have
// changed.
const Matrix4x4& ToRootSpace(Canvas& root) {
    Canvas::SystemData& d = DataOf(root);
    const Transform& t = root.transform();
    if (!d.toRootKnown || d.toRootStamp != t.worldStamp()) {
        d.toRoot = Inverse(t.localToWorldMatrix());
        d.toRootStamp = t.settledWorldStamp();
        d.toRootKnown = true;
    }
    return d.toRoot;
}

bool Clips(GameObject& g) {
    if (auto* m = FirstOn<Mask>(g); m && m->MaskEnabled()) return true;
    if (auto* r = FirstOn<RectMask2D>(g); r && r->isActiveAndEnabled()) return true;
    return false;
}

// The ray of one screen point through each camera, made once per raycast.
struct RayMemo {
    Camera* camera = nullptr;
    Ray ray;
    bool mainKnown = false;
    Camera* main = nullptr;
};

// Canvas::eventCamera, with Camera::main looked up once per raycast.
Camera* EventCamera(const Canvas& canvas, RayMemo& memo) {
    if (Camera* c = canvas.rootCanvas()->worldCamera()) return c;
    if (!memo.mainKnown) {
        memo.main = Camera::main();
        memo.mainKnown = true;
    }
    return memo.main;
}

// The camera's ray through the screen point, made once per raycast.
const Ray& CameraRay(Camera& camera, Vector2 screen, RayMemo& memo) {
    if (memo.camera != &camera) {
        memo.ray = camera.ScreenPointToRay(Vector3(screen, 0.0f));
        memo.camera = &camera;
    }
    return memo.ray;
}

// RectTransformUtility::ScreenPointToRay with the camera's ray made once;
// canvas: Canvas::Of the element.
bool RayFor(Canvas* canvas, Vector2 screen, RayMemo& memo, Ray& ray) {
    if (!canvas || canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
        ray = Ray(Vector3(screen, -10000.0f), Vector3(0.0f, 0.0f, 1.0f));
        return true;
    }
    Camera* camera = EventCamera(*canvas, memo);
    if (!camera) return false;
    ray = CameraRay(*camera, screen, memo);
    return true;
}

Rect BoxOf(const std::array<Vector2, 4>& pts) {
    Vector2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const Vector2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

std::array<Vector2, 4> CornersIn(const RectTransform& rt, const Matrix4x4& toBatch) {
    std::array<Vector2, 4> out;
    const auto local = rt.GetLocalCorners();
    for (int i = 0; i < 4; ++i) out[i] = uigeom::ToBatch(toBatch, Vector2(local[i].x, local[i].y));
    return out;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

uint64_t g_drawPasses = 0;

// The groups a batch's draws read, with their values now.
template <class F>
void ForGroupsOf(const BatchRef& b, F f) {
    for (const CanvasGroup* g : b.batch->distinctGroups) f(g);
    for (const GroupRef& r : b.root->outsideGroups) f(r.group);
}

GroupState StateOf(const CanvasGroup* g) { return GroupState{g, g->alpha(), g->enabled(), g->ignoreParentGroups()}; }

// Only a placed batch without clipping rectangles above its root canvas is
// kept: what it draws is then its own tree's.
bool Keepable(const BatchRef& b) { return b.placed && b.root->outsideClips.empty(); }

// Notes what the batch's draws are built from (before they are built).
void Keep(const BatchRef& b, uint64_t epoch) {
    Batch& k = *b.batch;
    k.kept = Keepable(b);
    if (!k.kept) return;
    const Transform& root = b.rootCanvas->transform();
    // The stamp moves at the first change after a read of the matrix.
    k.keptMatrix = root.localToWorldMatrix();
    k.keptWorld = root.worldStamp();
    k.keptLayout = root.layoutVersion();
    k.keptDraws = ui_internal::DrawVersion(root.gameObject());
    k.keptEpoch = epoch;
    k.keptGroups.clear();
    ForGroupsOf(b, [&](const CanvasGroup* g) { k.keptGroups.push_back(StateOf(g)); });
}

// Whether the batch's draws as last built are what a build would give now.
bool StillDrawn(const BatchRef& b, uint64_t epoch) {
    Batch& k = *b.batch;
    if (!k.kept || !Keepable(b)) return false;
    const Transform& root = b.rootCanvas->transform();
    if (k.keptLayout != root.layoutVersion() || k.keptDraws != ui_internal::DrawVersion(root.gameObject()) ||
        k.keptEpoch != epoch)
        return false;
    // A pose written again with the same values leaves every draw as it was.
    if (k.keptWorld != root.worldStamp()) {
        if (std::memcmp(&root.localToWorldMatrix(), &k.keptMatrix, sizeof(Matrix4x4)) != 0) return false;
        k.keptWorld = root.worldStamp();
    }
    size_t i = 0;
    bool same = true;
    ForGroupsOf(b, [&](const CanvasGroup* g) {
        same = same && i < k.keptGroups.size() && k.keptGroups[i] == StateOf(g);
        ++i;
    });
    return same && i == k.keptGroups.size();
}

// The batch's draws, built from the current state.
void BuildBatch(const BatchRef& b, UICanvasBatch& cb) {
    cb.canvas = b.canvas;
    cb.renderMode = b.mode;
    cb.sortingOrder = b.canvas->sortingOrder();
    Matrix4x4 base(1.0f);
    if (b.mode == RenderMode::WorldSpace) {
        Canvas* root = b.canvas->rootCanvas();
        cb.canvasToWorld = root->transform().localToWorldMatrix();
        base = Inverse(cb.canvasToWorld);
    }
    for (size_t gi = 0; gi < b.graphics->size(); ++gi) {
        Graphic* g = (*b.graphics)[gi];
        const GraphicContext& context = b.batch->contexts[gi];
        if (Mask* m = context.mask; m && m->isActiveAndEnabled() && !m->showMaskGraphic()) continue;
        const float alpha = GroupsOf(b, context).alpha * std::as_const(*g).canvasRenderer().alpha;
        if (alpha <= 0.0f) continue;
        RectTransform& rt = g->rectTransform();
        if (!b.placed) rt.UpdatePlacement();
        const Matrix4x4 toBatch = base * g->transform().localToWorldMatrix();
        UIDrawItem item;
        item.graphic = g;
        item.material = g->material();
        item.corners = CornersIn(rt, toBatch);
        item.bounds = BoxOf(item.corners);
        item.color = g->Tinted(alpha);
        g->BuildDraw(item, toBatch, alpha);
        if (item.kind == UIDrawKind::Mesh && (item.vertices.empty() || item.color.a <= 0.0f)) continue;
        if (item.kind == UIDrawKind::Text && item.runs.empty()) continue;
        auto clipTo = [&](const RectTransform& mrt) {
            const Rect clip = BoxOf(CornersIn(mrt, base * mrt.transform().localToWorldMatrix()));
            item.clipRect = item.clipped ? Intersect(item.clipRect, clip) : clip;
            item.clipped = true;
        };
        for (uint32_t i = context.clipsBegin + (context.selfClips ? 1 : 0); i < context.clipsEnd; ++i)
            clipTo(*b.batch->clips[i]);
        for (const RectTransform* mrt : b.root->outsideClips) clipTo(*mrt);
        cb.items.push_back(std::move(item));
    }
}

}  // namespace

UISystem& UISystem::Install() {
    if (UISystem* s = Get()) return *s;
    if (!InputSystem::Get()) InputSystem::Install(nullptr);
    return *Runtime::Get().AddSystem(std::make_unique<UISystem>());
}

UISystem* UISystem::Get() { return Runtime::Exists() ? Runtime::Get().GetSystem<UISystem>() : nullptr; }

void UISystem::Ensure() {
    if (!Runtime::Exists() || Get()) return;
    // Inside a frame a system hook may be running over the system list;
    // install at the start of the next frame instead.
    if (Runtime::Get().InFrame())
        Runtime::Get().Post([] { Install(); });
    else
        Install();
}

Vector2 UISystem::ScreenSize() {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void UISystem::RunLayout() {
    const Vector2 screen = ScreenSize();
    const auto& withLayout = ui_internal::TransformsAboveLayoutComponents();
    // What every text or raw image measures by, outside any tree.
    const uint64_t epoch = Text::fontMetricsChangeCount() + Texture::sizeChangeCount();
    for (Canvas* c : Canvas::AllCanvases()) {
        if (!c->isRootCanvas()) continue;
        Canvas::SystemData& d = DataOf(*c);
        KnowRect(*c, d);
        // A world-space root canvas without a screen rectangle has nothing
        // to take from the screen.
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay || d.rect->hasRootOverride()) {
            c->ApplyScreen(screen);
            KnowRect(*c, d);
        }
        Transform& t = c->transform();
        if (withLayout.count(&t)) {
            // A pass that wrote nothing leaves nothing for the next one to
            // do, until an element, a layout input or the tree changes.
            if (d.settled && StillPlaced(*c) && d.settledLayoutVersion == t.layoutVersion() && d.settledEpoch == epoch)
                continue;
            const uint64_t version = t.treeVersion(), layout = t.layoutVersion();
            const uint64_t components = GameObject::componentChangeCount();
            LayoutRebuilder::Rebuild(*d.rect);
            ++treesPlaced_;
            NotePlaced(*c, d);
            d.settled = d.placedVersion == version && d.placedComponents == components && t.layoutVersion() == layout;
            d.settledLayoutVersion = t.layoutVersion();
            d.settledEpoch = epoch;
            continue;
        }
        // A tree placed before and not changed since, in rectangles that
        // did not change either, stands where it was placed (placing it
        // again would write nothing).
        if (StillPlaced(*c)) continue;
        ui_internal::PlaceTree(*d.rect);
        ++treesPlaced_;
        NotePlaced(*c, d);
    }
}

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The ray in a root canvas's space, for box tests.
struct RootRay {
    bool known = false;
    Vector3 o{0.0f}, d{0.0f};
};

Vector3 Pad(const Vector3& lo, const Vector3& hi) { return (hi - lo) * 0.01f + Vector3(0.5f); }

bool Meets(const RootRay& r, const Vector3& lo, const Vector3& hi) {
    if (!Finite(lo) || !Finite(hi)) return true;
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(r.d[i]) < 1e-12f) {
            if (r.o[i] < lo[i] || r.o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - r.o[i]) / r.d[i], c = (hi[i] - r.o[i]) / r.d[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Whether the ray meets the graphic's rectangle and every clipping rectangle
// of its tree above it; where and how far. The clipping rectangles of the
// graphic's tree are under the same root canvas, so the graphic's ray is
// theirs. In a tree not placed since it changed, each is placed as it is
// asked.
bool MeetsRect(const BatchRef& b, uint32_t index, Vector2 screen, RayMemo& memo, Batch::RayMeet& meet) {
    Graphic& g = *(*b.graphics)[index];
    const GraphicContext& c = b.batch->contexts[index];
    const RectTransform& rt = g.rectTransform();
    Ray ray;
    if (!RayFor(c.canvas, screen, memo, ray) ||
        !ui_internal::LocalPointOnRay(rt, ray, meet.local, &meet.distance, !b.placed))
        return false;
    if (!rt.rect().Contains(meet.local)) return false;
    for (uint32_t i = c.clipsBegin; i < c.clipsEnd; ++i) {
        const RectTransform& mrt = *b.batch->clips[i];
        Vector2 p;
        if (!ui_internal::LocalPointOnRay(mrt, ray, p, nullptr, !b.placed) || !mrt.rect().Contains(p)) return false;
    }
    meet.index = index;
    return true;
}

// The graphics of a batch that stands placed whose rectangles the screen
// point's ray meets (MeetsRect), found again only when the ray or the root
// canvas's world pose changed: every other change of what they depend on
// makes a new batch. Null when the batch has no ray (a world-space canvas
// without a camera). The padded boxes around the graphics' rectangles in
// the root canvas's space (a hit lies inside its graphic's rectangle) pass
// by most graphics without the full test.
const std::vector<Batch::RayMeet>* MeetsOf(const BatchRef& b, Vector2 screen, RayMemo& memo) {
    Canvas* root = b.canvas->rootCanvas();
    const bool world = b.mode == RenderMode::WorldSpace;
    Ray ray;
    if (world) {
        Camera* camera = EventCamera(*root, memo);
        if (!camera) return nullptr;
        ray = CameraRay(*camera, screen, memo);
    } else {
        RayFor(nullptr, screen, memo, ray);
    }
    const Batch& batch = *b.batch;
    const Transform& rootTransform = root->transform();
    if (batch.meetsKnown && batch.meetsWorld == rootTransform.worldStamp() && SameBits(batch.meetsOrigin, ray.origin) &&
        SameBits(batch.meetsDirection, ray.direction))
        return &batch.meets;
    batch.meets.clear();
    const Matrix4x4& toRoot = ToRootSpace(*root);
    if (!batch.boundsKnown) {
        Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        batch.boxes.clear();
        batch.boxes.reserve(batch.graphics.size());
        for (Graphic* g : batch.graphics) {
            const Matrix4x4 m = toRoot * g->transform().localToWorldMatrix();
            Vector3 glo(std::numeric_limits<float>::infinity()), ghi(-std::numeric_limits<float>::infinity());
            for (const Vector3& c : g->rectTransform().GetLocalCorners()) {
                const Vector3 p = MultiplyPoint(m, c);
                glo = glm::min(glo, p);
                ghi = glm::max(ghi, p);
            }
            const Vector3 gpad = Pad(glo, ghi);
            batch.boxes.emplace_back(glo - gpad, ghi + gpad);
            lo = glm::min(lo, glo);
            hi = glm::max(hi, ghi);
        }
        const Vector3 pad = Pad(lo, hi);
        batch.lo = lo - pad;
        batch.hi = hi + pad;
        batch.boundsKnown = true;
    }
    RootRay r;
    r.o = MultiplyPoint(toRoot, ray.origin);
    r.d = MultiplyVector(toRoot, ray.direction);
    r.known = Finite(r.o) && Finite(r.d);
    if (!r.known || Meets(r, batch.lo, batch.hi)) {
        const uint32_t count = static_cast<uint32_t>(batch.graphics.size());
        for (uint32_t gi = 0; gi < count; ++gi) {
            if (r.known && !Meets(r, batch.boxes[gi].first, batch.boxes[gi].second)) continue;
            Batch::RayMeet meet;
            if (MeetsRect(b, gi, screen, memo, meet)) batch.meets.push_back(meet);
        }
    }
    batch.meetsWorld = rootTransform.settledWorldStamp();
    batch.meetsOrigin = ray.origin;
    batch.meetsDirection = ray.direction;
    batch.meetsKnown = true;
    return &batch.meets;
}

// The part of a hit that may change without a new batch or a new ray: what
// the graphic and the groups say, and the clipping rectangles above the
// root canvas.
bool StillHits(const BatchRef& b, const Batch::RayMeet& meet, Vector2 screen) {
    Graphic& g = *(*b.graphics)[meet.index];
    if (!g.raycastTarget() || !g.IsRaycastLocationValid(meet.local)) return false;
    if (!GroupsOf(b, b.batch->contexts[meet.index]).blocksRaycasts) return false;
    for (RectTransform* mrt : b.root->outsideClips)
        if (!RectTransformUtility::RectangleContainsScreenPoint(*mrt, screen)) return false;
    return true;
}

// Whether the graphic is hit, asked whole (a tree not placed since it
// changed keeps nothing); the clipping rectangles above the root canvas are
// asked as any element.
bool Hit(const BatchRef& b, uint32_t index, Vector2 screen, float& distance, RayMemo& memo) {
    if (!(*b.graphics)[index]->raycastTarget()) return false;
    Batch::RayMeet meet;
    if (!MeetsRect(b, index, screen, memo, meet) || !StillHits(b, meet, screen)) return false;
    distance = meet.distance;
    return true;
}

RaycastResult ResultOf(const BatchRef& b, size_t index, Vector2 screen, float distance, int order) {
    Graphic* graphic = (*b.graphics)[index];
    RaycastResult r;
    r.gameObject = &graphic->gameObject();
    r.graphic = graphic;
    r.canvas = b.canvas;
    r.screenPosition = screen;
    r.distance = distance;
    r.order = order;
    return r;
}

}  // namespace

std::vector<RaycastResult> UISystem::Raycast(Vector2 screenPosition) const {
    const auto batches = CollectBatches();
    int total = 0;
    for (const BatchRef& b : batches) total += static_cast<int>(b.graphics->size());
    std::vector<RaycastResult> out;
    RayMemo memo;
    int order = total;
    for (auto bi = batches.rbegin(); bi != batches.rend(); ++bi) {
        // Graphics are numbered in drawing order over all batches.
        const size_t count = bi->graphics->size();
        order -= static_cast<int>(count);
        if (count == 0 || PassedByRaycasts(*bi)) continue;
        if (bi->placed) {
            const std::vector<Batch::RayMeet>* meets = MeetsOf(*bi, screenPosition, memo);
            if (!meets) continue;
            for (auto m = meets->rbegin(); m != meets->rend(); ++m)
                if (StillHits(*bi, *m, screenPosition))
                    out.push_back(
                        ResultOf(*bi, m->index, screenPosition, m->distance, order + static_cast<int>(m->index)));
            continue;
        }
        // A tree not placed since it changed: each graphic is placed as it
        // is asked.
        bi->batch->meetsKnown = false;
        for (uint32_t gi = static_cast<uint32_t>(count); gi-- > 0;) {
            float distance = 0.0f;
            if (Hit(*bi, gi, screenPosition, distance, memo))
                out.push_back(ResultOf(*bi, gi, screenPosition, distance, order + static_cast<int>(gi)));
        }
    }
    return out;
}

void UISystem::BuildDrawList() {
    drawList_.frameIndex = Time::frameCount();
    drawList_.screenSize = ScreenSize();
    // Last frame's batches: those whose canvas did not change move over.
    std::vector<UICanvasBatch> last = std::move(drawList_.batches);
    drawList_.batches.clear();
    const uint64_t pass = ++g_drawPasses;
    const uint64_t epoch = Text::fontMetricsChangeCount() + Texture::sizeChangeCount();
    const auto refs = CollectBatches();
    for (const BatchRef& b : refs) {
        Batch& k = *b.batch;
        if (k.listPass + 1 == pass && k.listSlot < last.size() && last[k.listSlot].canvas == b.canvas &&
            StillDrawn(b, epoch)) {
            drawList_.batches.push_back(std::move(last[k.listSlot]));
            drawList_.batches.back().sortingOrder = b.canvas->sortingOrder();
        } else {
            Keep(b, epoch);
            BuildBatch(b, drawList_.batches.emplace_back());
            ++batchesBuilt_;
        }
        k.listPass = pass;
        k.listSlot = drawList_.batches.size() - 1;
    }
    // This frame's immediate-mode labels, as one overlay batch above the rest.
    GUI::RunFrame();
    if (!GUI::labels().empty()) {
        UICanvasBatch cb;
        cb.renderMode = RenderMode::ScreenSpaceOverlay;
        cb.sortingOrder = std::numeric_limits<int>::max();
        const float screenH = drawList_.screenSize.y;
        for (const GUILabel& label : GUI::labels()) {
            UIDrawItem item;
            item.kind = UIDrawKind::Text;
            const float top = screenH - label.rect.y, bottom = top - label.rect.height;
            item.corners = {Vector2(label.rect.x, bottom), Vector2(label.rect.x, top),
                            Vector2(label.rect.x + label.rect.width, top),
                            Vector2(label.rect.x + label.rect.width, bottom)};
            item.bounds = BoxOf(item.corners);
            item.color = label.style.textColor;
            const float size = static_cast<float>(std::max(1, label.style.fontSize));
            UITextRunDraw run;
            run.text = label.text;
            run.fontSize = size;
            run.color = label.style.textColor;
            run.origin = Vector2(label.rect.x, top - Text::fontMetrics().Ascent(size));
            item.runs.push_back(std::move(run));
            cb.items.push_back(std::move(item));
        }
        drawList_.batches.push_back(std::move(cb));
    }
}

uint64_t UISystem::treesCollected() const { return g_treesCollected; }

void UISystem::SampleInput() {
    RunLayout();
    if (EventSystem* es = EventSystem::current()) es->Process();
}

void UISystem::Render() {
    RunLayout();
    BuildDrawList();
}

void UISystem::Shutdown() { drawList_ = UIDrawList{}; }

}  // namespace engine
