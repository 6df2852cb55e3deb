#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPortal.h"
#include "engine/nav/internal/TiledNavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {

using nav_internal::Geometry;
using nav_internal::ObstacleShape;
using nav_internal::TiledNavMesh;

namespace {

NavSystem* g_nav = nullptr;

// The tile cache cuts at most this many tiles per obstacle.
constexpr int kMaxTilesPerObstacle = 8;
constexpr float kHalfPi = 1.5707963267948966f;
// A path segment must run this far (m) inside a portal's box to cross it.
constexpr float kMinCrossing = 1e-3f;

// The eight corners of a collider: exact for a box (any pose and scale), the
// corners of its world bounds for the other shapes.
void ColliderCorners(const Collider& c, Vector3 out[8]) {
    if (c.kind() == Collider::Kind::Box) {
        const auto& box = static_cast<const BoxCollider&>(c);
        const Matrix4x4& m = c.transform().localToWorldMatrix();
        const Vector3 half = box.size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
            out[i] = MultiplyPoint(m, box.center() + local);
        }
        return;
    }
    const Bounds b = c.bounds();
    const Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) out[i] = Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
}

// Twelve triangles of a (possibly skewed) box given by its corners (index
// bits: 1 x, 2 y, 4 z), each wound so that its front faces out of the box.
void AddBoxTriangles(Geometry& g, const Vector3 corners[8], bool isFloor) {
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vector3 centroid(0);
    for (int i = 0; i < 8; ++i) centroid += corners[i];
    centroid /= 8.0f;
    for (const auto& f : kFaces) {
        const Vector3 faceCenter = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) * 0.25f;
        const Vector3 outward = faceCenter - centroid;
        for (int t = 0; t < 2; ++t) {
            Vector3 a = corners[f[0]], b = corners[f[1 + t]], c = corners[f[2 + t]];
            const Vector3 n = Cross(b - a, c - a);
            // A flat box has its top and bottom in one plane: those face up.
            const bool flip = SqrMagnitude(outward) > 1e-12f ? Dot(n, outward) < 0 : n.y < 0;
            if (flip) std::swap(b, c);
            g.AddTriangle(a, b, c, isFloor);
        }
    }
}

void AddCollider(Geometry& g, const Collider& c, bool isFloor) {
    if (c.kind() == Collider::Kind::Mesh) {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        const Matrix4x4& m = c.transform().localToWorldMatrix();
        const bool mirrored = glm::determinant(Matrix4x4(m)) < 0;
        const auto& v = mesh.vertices();
        const auto& t = mesh.triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 a = MultiplyPoint(m, v[static_cast<size_t>(t[i])]);
            Vector3 b = MultiplyPoint(m, v[static_cast<size_t>(t[i + 1])]);
            Vector3 d = MultiplyPoint(m, v[static_cast<size_t>(t[i + 2])]);
            if (mirrored) std::swap(b, d);
            g.AddTriangle(a, b, d, isFloor);
        }
        return;
    }
    Vector3 corners[8];
    ColliderCorners(c, corners);
    AddBoxTriangles(g, corners, isFloor);
}

Geometry CollectGeometry(const NavMeshSettings& s) {
    Geometry g;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->inWorld() || c->isTrigger()) continue;
        const int bit = 1 << c->gameObject().layer();
        const bool isFloor = (s.walkableLayers & bit) != 0;
        if (!isFloor && (s.blockingLayers & bit) == 0) continue;
        if (c->attachedRigidbody()) continue;  // moving bodies are not part of the building
        if (NavMeshObstacle* ob = c->GetComponentInParent<NavMeshObstacle>(); ob && ob->isActiveAndEnabled()) continue;
        AddCollider(g, *c, isFloor);
    }
    return g;
}

// How far a collider reaches in an obstacle's box frame (turned by yaw about
// the vertical axis; y stays world height).
struct Extent {
    Vector3 lo{INFINITY}, hi{-INFINITY};
};

// The turn of an obstacle's box frame, from the obstacle's forward direction.
float ObstacleYaw(const NavMeshObstacle& ob) {
    if (ob.shape() == NavMeshObstacle::Shape::Cylinder) return 0;
    float yaw = 0;
    const Vector3 f = ob.transform().forward();
    if (f.x * f.x + f.z * f.z > 1e-8f) yaw = std::atan2(f.x, f.z);
    // A quarter turn gives the same box with its sides swapped, so the
    // turn is kept within +-45 degrees.
    yaw -= kHalfPi * std::nearbyint(yaw / kHalfPi);
    if (std::abs(yaw) < 1e-4f) yaw = 0;
    return yaw;
}

Extent ColliderExtent(const Collider& c, float yaw) {
    // The box's own axes: x turned by the yaw, z likewise (left-handed, y up).
    const Vector3 ax(std::cos(yaw), 0, -std::sin(yaw));
    const Vector3 az(std::sin(yaw), 0, std::cos(yaw));
    Vector3 corners[8];
    ColliderCorners(c, corners);
    Extent e;
    for (const Vector3& p : corners) {
        const Vector3 local(Dot(p, ax), p.y, Dot(p, az));
        e.lo = glm::min(e.lo, local);
        e.hi = glm::max(e.hi, local);
    }
    return e;
}

// The shape round the extents of an obstacle's colliders.
void ShapeFromExtent(const NavMeshObstacle& ob, float yaw, const Extent& all, ObstacleShape& shape) {
    const Vector3 ax(std::cos(yaw), 0, -std::sin(yaw));
    const Vector3 az(std::sin(yaw), 0, std::cos(yaw));
    const Vector3 mid = (all.lo + all.hi) * 0.5f;
    const Vector3 half = (all.hi - all.lo) * 0.5f;
    shape.cylinder = ob.shape() == NavMeshObstacle::Shape::Cylinder;
    shape.center = ax * mid.x + az * mid.z + Vector3(0, mid.y, 0);
    shape.yaw = yaw;
    if (shape.cylinder) {
        const float r = std::max(half.x, half.z);
        shape.halfExtents = Vector3(r, half.y, r);
    } else {
        shape.halfExtents = half;
    }
}

// Whether a collider of an obstacle's object or below may make its shape:
// solid, in the world, and standing (not on a rigidbody: moving things, as
// the items a shelf holds and the items flying onto it, are not part of the
// furniture, just as they are not part of the baked floor).
bool ShapesObstacles(const Collider& c) { return c.inWorld() && !c.isTrigger() && !c.attachedRigidbody(); }

// The colliders an obstacle's shape is made of: shaping ones on the
// obstacle's object or below it (active, not being destroyed).
bool CountsFor(const NavMeshObstacle& ob, const Collider& c) {
    if (c.IsDestroyRequested() || !ShapesObstacles(c) || !c.gameObject().activeInHierarchy()) return false;
    const Transform* top = &ob.transform();
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t == top) return true;
    return false;
}

// The obstacle's shape from every one of its colliders, walked afresh; false
// when it has none in the world.
bool ComputeShape(const NavMeshObstacle& ob, ObstacleShape& shape) {
    std::vector<Collider*> colliders;
    ob.gameObject().GetComponentsInChildren<Collider>(colliders, false);
    const float yaw = ObstacleYaw(ob);
    Extent all;
    bool any = false;
    for (const Collider* c : colliders) {
        if (!ShapesObstacles(*c)) continue;
        const Extent e = ColliderExtent(*c, yaw);
        all.lo = glm::min(all.lo, e.lo);
        all.hi = glm::max(all.hi, e.hi);
        any = true;
    }
    if (!any) return false;
    ShapeFromExtent(ob, yaw, all, shape);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

struct NavSystem::Impl {
    std::unique_ptr<TiledNavMesh> mesh;
    uint64_t meshOwnerId = 0;

    struct Request {
        uint64_t id;
        Ref<PathAgent> agent;
        uint64_t agentId;
        Vector3 start, end;
        PathEndModifier modifier;
        PathCallback callback;
        int64_t frame;
    };
    std::deque<Request> requests;
    uint64_t nextRequestId = 1;

    // A collider counted in an obstacle's shape and its reach in the
    // obstacle's box frame.
    struct Part {
        const Collider* collider;  // an address only: it may be gone
        Extent extent;
    };
    struct Obstacle {
        Ref<NavMeshObstacle> owner;
        uint64_t ownerId = 0;
        const Transform* transform = nullptr;  // the owner's (an address only: the owner may be gone)
        uint32_t ref = 0;                      // in the tile cache (0: not in it)
        ObstacleShape applied;
        // The colliders its shape was last made of, measured in the box frame
        // turned by partsYaw; only while partsKnown.
        std::vector<Part> parts;
        bool partsKnown = false;
        float partsYaw = 0;
        bool removed = false;
        bool rejected = false;  // the tile cache had no room for it
        bool warnedTiles = false;
    };
    std::vector<Obstacle> obstacles;
    bool warnedFull = false;

    // Change tracking: only obstacles that may have changed since they were
    // last applied are looked at. An obstacle is marked when it is added,
    // removed or edited, when a collider it was made of changes or leaves,
    // and when a collider on its object or below changes or arrives (the
    // physics world tells of every such collider). It stays marked until its
    // cut is where it should be (a full tile cache or a busy request queue
    // leave it marked, to be tried again next frame).
    //
    // A mark names what may have changed: everything about the obstacle, or
    // only some colliders. Then only those are measured again, and the shape
    // is the union of the kept measures, the same as measuring every collider
    // afresh (an item put on or taken from a shelf costs one collider, not the
    // shelf's hundreds). A turn of the obstacle's box frame measures all again.
    struct Changes {
        bool all = false;
        std::vector<const Collider*> colliders;
    };
    // More colliders than this changed at once: measuring all again is as cheap.
    static constexpr size_t kMaxNamedChanges = 64;
    std::unordered_map<uint64_t, Changes> marked;
    // Whether each collider named in a mark was last heard of in the world
    // (true: it may be read) or leaving it (false: only its address is known).
    std::unordered_map<const Collider*, bool> heard;
    std::unordered_map<const Transform*, std::vector<uint64_t>> obstaclesOn;  // obstacle ids by their transform
    std::unordered_map<const Collider*, std::vector<uint64_t>> usedBy;        // obstacle ids by counted collider
    PhysicsWorld* watchedWorld = nullptr;
    uint64_t shapeComputations = 0;

    void MarkWhole(uint64_t id) {
        Changes& ch = marked[id];
        ch.all = true;
        ch.colliders.clear();
    }
    void MarkAll() {
        for (const auto& o : obstacles) MarkWhole(o.ownerId);
    }
    void MarkCollider(uint64_t id, const Collider* c) {
        Changes& ch = marked[id];
        if (ch.all || std::find(ch.colliders.begin(), ch.colliders.end(), c) != ch.colliders.end()) return;
        if (ch.colliders.size() >= kMaxNamedChanges) {
            MarkWhole(id);
            return;
        }
        ch.colliders.push_back(c);
    }
    void ColliderChanged(const Collider& c, bool leaving) {
        if (leaving) {
            if (auto h = heard.find(&c); h != heard.end()) h->second = false;
            if (auto it = usedBy.find(&c); it != usedBy.end()) {
                for (uint64_t id : it->second) MarkCollider(id, &c);
                heard[&c] = false;
                usedBy.erase(it);
            }
            return;
        }
        bool named = false;
        if (auto it = usedBy.find(&c); it != usedBy.end()) {
            for (uint64_t id : it->second) MarkCollider(id, &c);
            named = true;
        }
        // One that makes no shape and made none (an item moved on or onto a
        // shelf) changes no obstacle: its ancestors need not be looked up.
        if (!named && !ShapesObstacles(c)) return;
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (auto it = obstaclesOn.find(t); it != obstaclesOn.end()) {
                for (uint64_t id : it->second) MarkCollider(id, &c);
                named = true;
            }
        if (named) heard[&c] = true;
    }
    void AddUser(const Collider* c, uint64_t id) {
        auto& ids = usedBy[c];
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    void RemoveUser(const Collider* c, uint64_t id) {
        if (auto it = usedBy.find(c); it != usedBy.end()) {
            std::erase(it->second, id);
            if (it->second.empty()) usedBy.erase(it);
        }
    }
    void DropParts(Obstacle& o) {
        for (const Part& p : o.parts) RemoveUser(p.collider, o.ownerId);
        o.parts.clear();
        o.partsKnown = false;
    }
    // Measures every collider of the obstacle afresh.
    void MeasureAll(Obstacle& o, const NavMeshObstacle& ob, float yaw) {
        DropParts(o);
        std::vector<Collider*> colliders;
        ob.gameObject().GetComponentsInChildren<Collider>(colliders, false);
        for (const Collider* c : colliders) {
            if (!ShapesObstacles(*c)) continue;
            o.parts.push_back({c, ColliderExtent(*c, yaw)});
            AddUser(c, o.ownerId);
        }
        o.partsKnown = true;
        o.partsYaw = yaw;
    }
    // Measures one collider again, or drops it when it no longer counts.
    void MeasureOne(Obstacle& o, const NavMeshObstacle& ob, const Collider* c) {
        auto part = std::find_if(o.parts.begin(), o.parts.end(), [c](const Part& p) { return p.collider == c; });
        const auto h = heard.find(c);
        const bool readable = h != heard.end() && h->second;
        if (readable && CountsFor(ob, *c)) {
            const Extent e = ColliderExtent(*c, o.partsYaw);
            if (part != o.parts.end()) {
                part->extent = e;
            } else {
                o.parts.push_back({c, e});
                AddUser(c, o.ownerId);
            }
        } else if (part != o.parts.end()) {
            RemoveUser(c, o.ownerId);
            *part = o.parts.back();
            o.parts.pop_back();
        }
    }
    // Whether the obstacle cuts the mesh now, and with which shape; its parts
    // are brought up to date with the changes (dropped when it cuts nothing).
    bool Refresh(Obstacle& o, const Changes& changes, ObstacleShape& shape) {
        const NavMeshObstacle* ob = o.owner.Get();
        if (o.removed || !ob || !ob->isActiveAndEnabled() || !ob->carve()) {
            DropParts(o);
            return false;
        }
        const float yaw = ObstacleYaw(*ob);
        if (!o.partsKnown || changes.all || yaw != o.partsYaw)
            MeasureAll(o, *ob, yaw);
        else
            for (const Collider* c : changes.colliders) MeasureOne(o, *ob, c);
        if (o.parts.empty()) return false;
        Extent all;
        for (const Part& p : o.parts) {
            all.lo = glm::min(all.lo, p.extent.lo);
            all.hi = glm::max(all.hi, p.extent.hi);
        }
        ShapeFromExtent(*ob, yaw, all, shape);
        return true;
    }
    // After an update: a mark that still names colliders (not taken in)
    // measures everything next time, so what was heard of them is not needed.
    void ForgetHeard() {
        for (auto& [id, ch] : marked)
            if (!ch.colliders.empty()) {
                ch.all = true;
                ch.colliders.clear();
            }
        heard.clear();
    }
    void Forget(Obstacle& o) {
        DropParts(o);
        if (auto it = obstaclesOn.find(o.transform); it != obstaclesOn.end()) {
            std::erase(it->second, o.ownerId);
            if (it->second.empty()) obstaclesOn.erase(it);
        }
        marked.erase(o.ownerId);
    }

    struct Portal {
        Ref<NavPortal> portal;
        uint64_t id;
    };
    std::vector<Portal> portals;

    void ForgetObstacleRefs() {
        for (auto& o : obstacles) o.ref = 0;
    }
};

namespace {

// Whether the obstacle cuts the mesh now, and with which shape, measured
// afresh from its colliders.
bool WantedNow(const NavSystem::Impl::Obstacle& o, ObstacleShape& shape) {
    const NavMeshObstacle* ob = o.owner.Get();
    return !o.removed && ob && ob->isActiveAndEnabled() && ob->carve() && ComputeShape(*ob, shape);
}

}  // namespace

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {}

NavSystem::~NavSystem() {
    StopWatching();
    if (g_nav == this) g_nav = nullptr;
}

void NavSystem::StopWatching() {
    if (impl_ && impl_->watchedWorld && impl_->watchedWorld == PhysicsWorld::Find())
        impl_->watchedWorld->SetColliderWatcher(nullptr);
    if (impl_) impl_->watchedWorld = nullptr;
}

void NavSystem::WatchColliders() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (world == impl_->watchedWorld) return;
    // Whatever changed before the world told this system is not known.
    impl_->watchedWorld = world;
    impl_->MarkAll();
    if (world) world->SetColliderWatcher([this](Collider& c, bool leaving) { impl_->ColliderChanged(c, leaving); });
}

NavSystem& NavSystem::Get() {
    if (g_nav) return *g_nav;
    Runtime& runtime = Runtime::Get();
    if (auto* s = runtime.GetSystem<NavSystem>()) return *(g_nav = s);
    g_nav = runtime.AddSystem(std::unique_ptr<NavSystem>(new NavSystem()));
    return *g_nav;
}

NavSystem* NavSystem::Find() { return g_nav; }

void NavSystem::Shutdown() {
    StopWatching();
    impl_ = std::make_unique<Impl>();
    if (g_nav == this) g_nav = nullptr;
}

bool NavSystem::hasNavMesh() const { return impl_->mesh != nullptr; }
bool NavSystem::FindNearestPoint(const Vector3& point, Vector3& onMesh) const {
    return impl_->mesh && impl_->mesh->FindNearest(point, onMesh);
}
size_t NavSystem::pendingRequestCount() const { return impl_->requests.size(); }
size_t NavSystem::obstacleCount() const {
    return static_cast<size_t>(std::count_if(impl_->obstacles.begin(), impl_->obstacles.end(),
                                             [](const Impl::Obstacle& o) { return !o.removed; }));
}
size_t NavSystem::portalCount() const { return impl_->portals.size(); }
uint64_t NavSystem::obstacleShapeComputations() const { return impl_->shapeComputations; }
bool NavSystem::obstaclesUpToDate() const {
    if (!impl_->mesh) return true;
    if (!impl_->mesh->upToDate()) return false;
    // Every cut is where its obstacle is now, and nothing else is cut.
    for (const auto& o : impl_->obstacles) {
        ObstacleShape shape;
        if (WantedNow(o, shape) && !o.rejected) {
            if (!o.ref || !shape.SameAs(o.applied)) return false;
        } else if (o.ref) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The mesh

bool NavSystem::Build(const NavMeshSettings& settings, const NavMeshSurface& owner) {
    Geometry geometry = CollectGeometry(settings);
    std::string error;
    std::unique_ptr<TiledNavMesh> mesh = TiledNavMesh::Build(settings, geometry, error);
    impl_->ForgetObstacleRefs();
    if (!mesh) {
        Log::Errorf("NavMeshSurface on '{}' built no navigation mesh: {}", owner.gameObject().name(), error);
        impl_->mesh.reset();
        impl_->meshOwnerId = 0;
        return false;
    }
    impl_->mesh = std::move(mesh);
    impl_->meshOwnerId = owner.GetInstanceID();
    impl_->MarkAll();
    UpdateObstacles(true);
    return true;
}

void NavSystem::ClearMesh(const NavMeshSurface& owner) {
    if (impl_->meshOwnerId != owner.GetInstanceID()) return;
    impl_->mesh.reset();
    impl_->meshOwnerId = 0;
    impl_->ForgetObstacleRefs();
}

bool NavSystem::IsMeshOwner(const NavMeshSurface& surface) const {
    return impl_->mesh && impl_->meshOwnerId == surface.GetInstanceID();
}

// ---------------------------------------------------------------------------
// Obstacles

void NavSystem::AddObstacle(NavMeshObstacle& obstacle) {
    const uint64_t id = obstacle.GetInstanceID();
    impl_->MarkWhole(id);
    for (auto& o : impl_->obstacles)
        if (o.ownerId == id) {
            o.removed = false;
            o.owner = Ref<NavMeshObstacle>(&obstacle);
            return;
        }
    Impl::Obstacle entry;
    entry.owner = Ref<NavMeshObstacle>(&obstacle);
    entry.ownerId = id;
    entry.transform = &obstacle.transform();
    impl_->obstaclesOn[entry.transform].push_back(id);
    impl_->obstacles.push_back(entry);
}

void NavSystem::RemoveObstacle(const NavMeshObstacle& obstacle) {
    const uint64_t id = obstacle.GetInstanceID();
    for (auto& o : impl_->obstacles)
        if (o.ownerId == id) {
            o.removed = true;
            impl_->MarkWhole(id);
        }
}

void NavSystem::ObstacleEdited(const NavMeshObstacle& obstacle) {
    const uint64_t id = obstacle.GetInstanceID();
    for (const auto& o : impl_->obstacles)
        if (o.ownerId == id) impl_->MarkWhole(id);
}

void NavSystem::UpdateObstacles(bool unlimited) {
    Impl& im = *impl_;
    WatchColliders();
    if (im.watchedWorld) im.watchedWorld->ReportPendingChanges();
    if (!im.mesh) {
        for (auto& o : im.obstacles)
            if (o.removed) im.Forget(o);
        std::erase_if(im.obstacles, [](const Impl::Obstacle& o) { return o.removed; });
        im.ForgetHeard();
        return;
    }
    // At a bake every obstacle goes in at once; the tile cache takes a limited
    // number of changes per update, so that takes a few rounds.
    for (int round = 0; round < (unlimited ? 10000 : 1); ++round) {
        bool waiting = false;
        for (size_t i = 0; i < im.obstacles.size() && !im.marked.empty();) {
            Impl::Obstacle& o = im.obstacles[i];
            const auto mark = im.marked.find(o.ownerId);
            if (mark == im.marked.end()) {
                ++i;
                continue;
            }
            // What the mark named is taken in now; a mark kept for the next
            // frame names nothing more.
            Impl::Changes changes;
            std::swap(changes, mark->second);
            NavMeshObstacle* ob = o.owner.Get();
            ObstacleShape shape;
            ++im.shapeComputations;
            const bool want = im.Refresh(o, changes, shape);
            if (!want && !o.removed && ob && ob->isActiveAndEnabled() && ob->carve()) {
                if (!ob->warnedNoCollider_) {
                    ob->warnedNoCollider_ = true;
                    Log::Warningf("NavMeshObstacle on '{}' has no solid collider in the world; it cuts nothing",
                                  ob->gameObject().name());
                }
            }
            if (o.ref && (!want || !shape.SameAs(o.applied))) {
                if (im.mesh->RemoveObstacle(o.ref) == TiledNavMesh::ObstacleResult::Retry) {
                    waiting = true;
                    ++i;
                    continue;
                }
                o.ref = 0;
            }
            if (!o.ref && want) {
                switch (im.mesh->AddObstacle(shape, o.ref)) {
                    case TiledNavMesh::ObstacleResult::Ok:
                        o.applied = shape;
                        o.rejected = false;
                        if (!o.warnedTiles && im.mesh->TilesTouched(shape) > kMaxTilesPerObstacle) {
                            o.warnedTiles = true;
                            Log::Warningf("NavMeshObstacle on '{}' reaches over more than {} tiles; only {} are cut",
                                          ob->gameObject().name(), kMaxTilesPerObstacle, kMaxTilesPerObstacle);
                        }
                        break;
                    case TiledNavMesh::ObstacleResult::Retry: waiting = true; break;
                    case TiledNavMesh::ObstacleResult::Full:
                        o.rejected = true;
                        if (!im.warnedFull) {
                            im.warnedFull = true;
                            Log::Warningf("The navigation mesh holds {} obstacles at most; '{}' cuts nothing",
                                          im.mesh->settings().maxObstacles, ob->gameObject().name());
                        }
                        break;
                }
            }
            if ((o.removed || !ob) && !o.ref) {
                im.Forget(o);
                im.obstacles.erase(im.obstacles.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // Settled: cut as wanted (or not at all). Otherwise it is looked
            // at again next frame.
            if (want == (o.ref != 0)) im.marked.erase(o.ownerId);
            ++i;
        }
        im.mesh->Update(unlimited ? -1 : maxTileUpdatesPerFrame_);
        if (!waiting) break;
    }
    im.ForgetHeard();
}

// ---------------------------------------------------------------------------
// Portals

void NavSystem::AddPortal(NavPortal& portal) {
    const uint64_t id = portal.GetInstanceID();
    for (auto& p : impl_->portals)
        if (p.id == id) return;
    impl_->portals.push_back({Ref<NavPortal>(&portal), id});
}

void NavSystem::RemovePortal(const NavPortal& portal) {
    const uint64_t id = portal.GetInstanceID();
    std::erase_if(impl_->portals, [id](const Impl::Portal& p) { return p.id == id; });
}

namespace {

// The mesh lies up to a cell above the floor it was baked from; the points it
// gives are put down onto the floor colliders right under them.
void PutOnFloor(std::vector<Vector3>& points, size_t from, size_t to, const NavMeshSettings& s) {
    const float reach = s.agentStepHeight + s.cellHeight;
    for (size_t i = from; i < to; ++i) {
        RaycastHit hit;
        if (Physics::Raycast(points[i] + Vector3(0, reach, 0), Vector3(0, -1, 0), hit, 2.0f * reach, s.walkableLayers,
                             QueryTriggerInteraction::Ignore))
            points[i].y = hit.point.y;
    }
}

// Adds a point on every portal a segment passes through without having an end
// in it.
void AddPortalPoints(std::vector<Vector3>& points, const std::vector<NavPortal*>& portals) {
    if (portals.empty() || points.size() < 2) return;
    std::vector<Vector3> out;
    out.reserve(points.size() + 2);
    out.push_back(points[0]);
    std::vector<std::pair<float, Vector3>> added;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 a = points[i - 1], b = points[i];
        const Vector3 d = b - a;
        const float len2 = SqrMagnitude(d);
        added.clear();
        for (const NavPortal* portal : portals) {
            float t0, t1;
            if (!portal->ClipSegment(a, b, t0, t1) || (t1 - t0) * (t1 - t0) * len2 < kMinCrossing * kMinCrossing)
                continue;
            if (portal->Contains(a) || portal->Contains(b)) continue;
            const float t = (t0 + t1) * 0.5f;
            added.emplace_back(t, a + d * t);
        }
        std::sort(added.begin(), added.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [t, p] : added) out.push_back(p);
        out.push_back(b);
    }
    points.swap(out);
}

}  // namespace

// ---------------------------------------------------------------------------
// Requests

uint64_t NavSystem::Enqueue(PathAgent& agent, const Vector3& start, const Vector3& end, PathCallback callback) {
    const uint64_t agentId = agent.GetInstanceID();
    std::erase_if(impl_->requests, [agentId](const Impl::Request& r) { return r.agentId == agentId; });
    Impl::Request r;
    r.id = impl_->nextRequestId++;
    r.agent = Ref<PathAgent>(&agent);
    r.agentId = agentId;
    r.start = start;
    r.end = end;
    r.modifier = agent.endModifier();
    r.callback = std::move(callback);
    r.frame = Time::frameCount();
    impl_->requests.push_back(std::move(r));
    return impl_->requests.back().id;
}

void NavSystem::Cancel(uint64_t requestId) {
    std::erase_if(impl_->requests, [requestId](const Impl::Request& r) { return r.id == requestId; });
}

void NavSystem::SampleInput() {
    UpdateObstacles(false);
    RunRequests();
}

void NavSystem::RunRequests() {
    const int64_t frame = Time::frameCount();
    int budget = maxPathsPerFrame_;
    std::vector<NavPortal*> portals;
    bool portalsRead = false;
    while (budget > 0 && !impl_->requests.empty() && impl_->requests.front().frame < frame) {
        Impl::Request r = std::move(impl_->requests.front());
        impl_->requests.pop_front();
        PathAgent* agent = r.agent.Get();
        if (!agent || agent->pendingId_ != r.id) continue;
        --budget;

        auto path = std::make_shared<Path>();
        if (!impl_->mesh) {
            path->error = true;
            path->errorMessage = "there is no navigation mesh";
        } else {
            nav_internal::RawPath raw = impl_->mesh->FindPath(r.start, r.end, r.modifier);
            path->error = raw.error;
            path->errorMessage = std::move(raw.message);
            path->points = std::move(raw.points);
            if (!path->error) {
                PutOnFloor(path->points, raw.exactStart ? 1 : 0, path->points.size() - (raw.exactEnd ? 1 : 0),
                           impl_->mesh->settings());
                if (!portalsRead) {
                    portalsRead = true;
                    for (const auto& p : impl_->portals)
                        if (NavPortal* portal = p.portal.Get(); portal && portal->isActiveAndEnabled())
                            portals.push_back(portal);
                }
                AddPortalPoints(path->points, portals);
            }
        }
        agent->pendingId_ = 0;
        if (!r.callback) continue;
        try {
            r.callback(path);
        } catch (const std::exception& e) {
            Log::Errorf("Exception in a path callback of PathAgent on '{}': {}", agent->gameObject().name(), e.what());
        } catch (...) {
            Log::Errorf("Exception in a path callback of PathAgent on '{}': unknown exception",
                        agent->gameObject().name());
        }
        // A callback may have moved, disabled or destroyed portals.
        portalsRead = false;
        portals.clear();
    }
}

}  // namespace engine
