#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/ChangeCounts.h"
#include "engine/physics/internal/Settings.h"
#include "engine/physics/internal/World.h"
#include "engine/platform/Log.h"

namespace engine {

using namespace physics_internal;

namespace {

PhysicsWorld* g_world = nullptr;
// The world the transform watch hook reports to.
physics_internal::WorldImpl* g_watching = nullptr;

void WatchedTransformChanged(Transform& t) {
    if (g_watching) g_watching->TransformChanged(t);
}

// Pairs closer than this are in contact.
constexpr float kContactDistance = 0.005f;
// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// The time over which a body's velocity is averaged for the sleeping rule.
constexpr float kCalmSeconds = 0.4f;
// Smallest extent handed to Bullet (the exact queries keep the true size).
constexpr float kMinBulletExtent = 1e-4f;

struct ObjectInfo {
    bool isBody = false;
    bool dynamic = false;
    bool hasSolid = false;
    bool hasTrigger = false;
    uint32_t layerBits = 0;
};

ObjectInfo InfoOf(const btCollisionObject* o) {
    ObjectInfo info;
    if (o->getUserIndex() == kStaticObject) {
        auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
        info.hasSolid = !r->isTrigger;
        info.hasTrigger = r->isTrigger;
        info.layerBits = 1u << r->layer;
    } else if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        info.isBody = true;
        info.dynamic = !b->rigidbody->isKinematic();
        info.hasSolid = b->hasSolid;
        info.hasTrigger = b->hasTrigger;
        info.layerBits = b->layerBits;
    }
    return info;
}

bool LayersMeet(uint32_t a, uint32_t b) {
    for (int l = 0; l < 32 && a; ++l, a >>= 1)
        if ((a & 1u) && (static_cast<uint32_t>(Physics::GetLayerCollisionMask(l)) & b)) return true;
    return false;
}

// Which object pairs the broadphase keeps: contacts need a dynamic body and
// two solids, trigger tests need a body and a trigger; layers must meet.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        ObjectInfo a = InfoOf(o0), b = InfoOf(o1);
        bool contacts = (a.dynamic || b.dynamic) && a.hasSolid && b.hasSolid;
        bool triggers = (a.isBody || b.isBody) && (a.hasTrigger || b.hasTrigger);
        if (!contacts && !triggers) return false;
        return LayersMeet(a.layerBits, b.layerBits);
    }
};

// Narrow phase only where contacts can come out.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        ObjectInfo ia = InfoOf(a), ib = InfoOf(b);
        return (ia.dynamic || ib.dynamic) && ia.hasSolid && ib.hasSolid;
    }
    // A pair of two inactive objects needs no narrow phase, and every object
    // that can be active is in the step's list (parked ones sleep), so only
    // the pairs of the active objects in that list are looked at, in the
    // order of the pair array, as the walk over every pair would.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher*) override {
        pairs_.clear();
        for (int i = 0; i < stepped_->size(); ++i) {
            const btCollisionObject* o = (*stepped_)[i];
            if (!o->isActive()) continue;
            const std::vector<btBroadphaseProxy*>* partners = PartnersOf(o);
            if (!partners) continue;
            for (btBroadphaseProxy* partner : *partners)
                if (btBroadphasePair* pair =
                        cache->findPair(const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle()), partner))
                    pairs_.push_back(pair);
        }
        std::sort(pairs_.begin(), pairs_.end());
        pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
        for (btBroadphasePair* pair : pairs_) (*getNearCallback())(*pair, *this, info);
    }
    void SetSteppedObjects(const btCollisionObjectArray* objects) { stepped_ = objects; }

private:
    const btCollisionObjectArray* stepped_ = nullptr;
    std::vector<btBroadphasePair*> pairs_;
};

// A collider turned with its body (within float noise) sits in it unturned.
bool TurnedWithBody(const Quaternion& q) {
    return std::fabs(q.x) <= 1e-6f && std::fabs(q.y) <= 1e-6f && std::fabs(q.z) <= 1e-6f;
}

bool HoldsCompound(const btCollisionObject* o) { return o->getCollisionShape()->isCompound(); }

bool DirectBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject && static_cast<const BodyRecord*>(o->getUserPointer())->direct;
}

// The narrow phase of one broadphase pair. A pair with a body that holds its
// collider's shape itself and no compound on either side starts making
// contacts only once the two shapes' exact bounds meet, as a compound child
// would; once it has contact points it goes on while Bullet keeps them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(o0, o1)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if ((DirectBody(o0) || DirectBody(o1)) && !HoldsCompound(o0) && !HoldsCompound(o1)) {
        bool touching = false;
        if (pair.m_algorithm) {
            static btManifoldArray manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size() && !touching; ++i) touching = manifolds[i]->getNumContacts() > 0;
        }
        if (!touching) {
            btVector3 mn0, mx0, mn1, mx1;
            o0->getCollisionShape()->getAabb(o0->getWorldTransform(), mn0, mx0);
            o1->getCollisionShape()->getAabb(o1->getWorldTransform(), mn1, mx1);
            if (!TestAabbAgainstAabb2(mn0, mx0, mn1, mx1)) return;
        }
    }
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

// Per compound child: no contacts for triggers or ignored layer pairs.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* r0 = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* r1 = static_cast<const ColliderRecord*>(s1->getUserPointer());
    if ((r0 && r0->isTrigger) || (r1 && r1->isTrigger)) return false;
    if (r0 && r1 && Physics::GetIgnoreLayerCollision(r0->layer, r1->layer)) return false;
    return true;
}

btTransform PoseOf(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

void AddPartner(std::vector<btBroadphaseProxy*>* list, btBroadphaseProxy* other) {
    if (list) list->push_back(other);
}

void RemovePartner(std::vector<btBroadphaseProxy*>* list, btBroadphaseProxy* other) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), other);
    if (it == list->end()) return;
    *it = list->back();
    list->pop_back();
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject);
}

// The pair can make trigger pairs (what CollectTriggerPairsOf asks first).
bool TriggerCapable(const btCollisionObject* o0, const btCollisionObject* o1) {
    ObjectInfo a = InfoOf(o0), b = InfoOf(o1);
    return (a.hasTrigger || b.hasTrigger) && (a.isBody || b.isBody);
}

float Volume(const ShapeGeom& g) {
    switch (g.kind) {
        case ShapeGeom::Box: return 8.0f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
        case ShapeGeom::Sphere: return 4.18879f * g.radius * g.radius * g.radius;
        case ShapeGeom::Capsule:
            return 4.18879f * g.radius * g.radius * g.radius + 3.14159265f * g.radius * g.radius * 2.0f * g.halfHeight;
        default: return 0;
    }
}

bool SameDims(const ShapeGeom& a, const ShapeGeom& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfHeight == b.halfHeight &&
           a.capsuleAxis == b.capsuleAxis && a.scale == b.scale && a.mesh == b.mesh;
}

bool Near(const Vector3& a, const Vector3& b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

bool Near(const Quaternion& a, const Quaternion& b, float eps) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return d >= 1.0f - eps;
}

}  // namespace

// ===========================================================================
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (g_world) return *g_world;
    Runtime& runtime = Runtime::Get();
    if (auto* w = runtime.GetSystem<PhysicsWorld>()) return *(g_world = w);
    g_world = runtime.AddSystem(std::unique_ptr<PhysicsWorld>(new PhysicsWorld()));
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Find() { return g_world; }

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

void PhysicsWorld::Shutdown() {
    impl_->Clear();
    if (g_world == this) g_world = nullptr;
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
uint64_t PhysicsWorld::triggerShapeTests() const { return impl_->triggerShapeTests(); }
size_t PhysicsWorld::awakeBodyCount() const { return impl_->awakeBodyCount(); }
size_t PhysicsWorld::steppedObjectCount() const { return impl_->steppedObjectCount(); }
uint64_t PhysicsWorld::triggerPairVisits() const { return impl_->triggerPairVisits(); }

void PhysicsWorld::SetColliderWatcher(ColliderWatcher watcher) { impl_->SetColliderWatcher(std::move(watcher)); }

void PhysicsWorld::ReportPendingChanges() { impl_->ReportQueued(); }

// ===========================================================================
// WorldImpl: setup

namespace physics_internal {

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The world owns its island manager and frees it as Bullet allocated it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(StepIslands), 16)) StepIslands();
}

void StepWorld::updateActivationState(btScalar timeStep) {
    const float weight = 1.0f - std::exp(-timeStep / kCalmSeconds);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        const int state = body.getActivationState();
        if (body.isStaticOrKinematicObject() || body.getUserIndex() != kBodyObject || state == ISLAND_SLEEPING ||
            state == DISABLE_DEACTIVATION) {
            body.updateDeactivation(timeStep);
        } else {
            auto& record = *static_cast<BodyRecord*>(body.getUserPointer());
            const Vector3 v = FromBt(body.getLinearVelocity());
            const Vector3 w = FromBt(body.getAngularVelocity());
            record.calmLinear += (v - record.calmLinear) * weight;
            record.calmAngular += (w - record.calmAngular) * weight;
            auto below = [&](const Vector3& linear, const Vector3& angular) {
                const float l = body.getLinearSleepingThreshold(), a = body.getAngularSleepingThreshold();
                return glm::dot(linear, linear) < l * l && glm::dot(angular, angular) < a * a;
            };
            if (below(v, w) || below(record.calmLinear, record.calmAngular)) {
                body.setDeactivationTime(body.getDeactivationTime() + timeStep);
            } else {
                body.setDeactivationTime(0);
                body.setActivationState(0);
            }
        }
        if (!body.wantsSleeping()) {
            if (body.getActivationState() != DISABLE_DEACTIVATION) body.setActivationState(ACTIVE_TAG);
        } else if (body.isStaticOrKinematicObject()) {
            body.setActivationState(ISLAND_SLEEPING);
        } else {
            if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
            if (body.getActivationState() == ISLAND_SLEEPING) {
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setLinearVelocity(btVector3(0, 0, 0));
                if (body.getUserIndex() == kBodyObject) {
                    auto& record = *static_cast<BodyRecord*>(body.getUserPointer());
                    record.calmLinear = record.calmAngular = Vector3(0);
                }
            }
        }
    }
}

void StepIslands::updateActivationState(btCollisionWorld* world, btDispatcher*) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    pairs_.clear();
    btOverlappingPairCache* cache = world->getPairCache();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        const std::vector<btBroadphaseProxy*>* partners = PartnersOf(o);
        if (!o->mergesSimulationIslands() || !partners) continue;
        btBroadphaseProxy* self = o->getBroadphaseHandle();
        for (btBroadphaseProxy* p : *partners)
            if (self->m_uniqueId < p->m_uniqueId &&
                static_cast<btCollisionObject*>(p->m_clientObject)->mergesSimulationIslands())
                if (btBroadphasePair* pair = cache->findPair(self, p)) pairs_.push_back(pair);
    }
    std::sort(pairs_.begin(), pairs_.end());
    for (btBroadphasePair* pair : pairs_)
        getUnionFind().unite(static_cast<btCollisionObject*>(pair->m_pProxy0->m_clientObject)->getIslandTag(),
                             static_cast<btCollisionObject*>(pair->m_pProxy1->m_clientObject)->getIslandTag());
}

std::vector<btBroadphaseProxy*>* PartnersOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kStaticObject) return &static_cast<ColliderRecord*>(o->getUserPointer())->partners;
    if (o->getUserIndex() == kBodyObject) return &static_cast<BodyRecord*>(o->getUserPointer())->partners;
    return nullptr;
}

std::vector<btBroadphaseProxy*>* TriggerPartnersOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kStaticObject) return &static_cast<ColliderRecord*>(o->getUserPointer())->triggerPartners;
    if (o->getUserIndex() == kBodyObject) return &static_cast<BodyRecord*>(o->getUserPointer())->triggerPartners;
    return nullptr;
}

btBroadphasePair* PairIndex::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    const btCollisionObject* o0 = ObjectOf(p0);
    const btCollisionObject* o1 = ObjectOf(p1);
    AddPartner(PartnersOf(o0), p1);
    AddPartner(PartnersOf(o1), p0);
    if (TriggerCapable(o0, o1)) {
        AddPartner(TriggerPartnersOf(o0), p1);
        AddPartner(TriggerPartnersOf(o1), p0);
    }
    return nullptr;
}

void* PairIndex::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) {
    const btCollisionObject* o0 = ObjectOf(p0);
    const btCollisionObject* o1 = ObjectOf(p1);
    RemovePartner(PartnersOf(o0), p1);
    RemovePartner(PartnersOf(o1), p0);
    RemovePartner(TriggerPartnersOf(o0), p1);
    RemovePartner(TriggerPartnersOf(o1), p0);
    return nullptr;
}

WorldImpl::WorldImpl() {
    // Bullet fills its contact and pair-algorithm pools up front (4,096 entries
    // each by default, 4.2 MiB, every page written when the free list is
    // threaded through it). A shop keeps a few hundred contacts at most, and
    // past the pool Bullet takes each further one from the heap, so smaller
    // pools change nothing but the memory held.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::kContactPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(&pairIndex_);
    world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    static_cast<FilteringDispatcher*>(dispatcher_.get())->SetSteppedObjects(&world_->getCollisionObjectArray());
    world_->setGravity(btVector3(0, 0, 0));  // applied per body, see Step
    world_->setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    matrixVersion_ = MatrixVersion();
    gravityVersion_ = GravityVersion();
    layerStamp_ = LayerChangeCount();
    g_watching = this;
    Transform::SetWatchHook(&WatchedTransformChanged);
}

WorldImpl::~WorldImpl() {
    Clear();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    if (g_watching == this) {
        g_watching = nullptr;
        Transform::SetWatchHook(nullptr);
    }
}

void WorldImpl::Clear() {
    retired_.clear();
    triggerFullScan_ = true;
    triggers_.clear();
    triggerOrder_.clear();
    newTriggerPairs_.clear();
    touched_.clear();
    endedPairs_.clear();
    leftPairs_.clear();
    loud_.clear();
    due_.clear();
    changedColliders_.clear();
    changedBodies_.clear();
    collisions_ = ContactPairs();
    oldCollisions_ = ContactPairs();
    watched_.Clear();
    queuedColliders_.clear();
    queuedBodies_.clear();
    for (auto& b : bodies_) {
        RemoveFromWorld(*b);
        b->rigidbody->record_ = nullptr;
    }
    active_.clear();
    resting_.clear();
    sleepers_.clear();
    for (auto& r : colliders_) {
        RemoveStaticObject(*r);
        r->collider->record_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

void WorldImpl::CollidersOf(const btCollisionObject* o, ColliderRecord* const*& begin, size_t& count,
                            ColliderRecord*& single) {
    if (o->getUserIndex() == kStaticObject) {
        single = static_cast<ColliderRecord*>(o->getUserPointer());
        begin = &single;
        count = 1;
    } else if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        begin = b->colliders.data();
        count = b->colliders.size();
    } else {
        begin = nullptr;
        count = 0;
    }
}

// ===========================================================================
// Watched transforms and the sync queue

void WorldImpl::Watch(Transform& t, ColliderRecord* r, BodyRecord* b) {
    Watched& w = watched_.Get(&t);
    if (r) w.colliders.push_back(r);
    if (b) w.bodies.push_back(b);
    t.set_watched(true);
}

// Only the address of t is used: the transform may be on its way out.
void WorldImpl::Unwatch(const Transform* t, const ColliderRecord* r, const BodyRecord* b) {
    Watched* w = watched_.Find(t);
    if (!w) return;
    std::erase(w->colliders, r);
    std::erase(w->bodies, b);
    if (w->colliders.empty() && w->bodies.empty()) watched_.Erase(t);
}

namespace {

// A record waits in its queue at most once; it knows its place there.
template <class Record>
void Enqueue(std::vector<Record*>& queue, Record& r) {
    if (r.queued) return;
    r.queued = true;
    r.queueIndex = queue.size();
    queue.push_back(&r);
}

template <class Record>
void Unqueue(std::vector<Record*>& queue, Record& r) {
    if (!r.queued) return;
    r.queued = false;
    const size_t i = r.queueIndex;
    if (i + 1 != queue.size()) {
        queue[i] = queue.back();
        queue[i]->queueIndex = i;
    }
    queue.pop_back();
}

}  // namespace

void WorldImpl::Queue(ColliderRecord& r) {
    ++editCount_;
    Enqueue(queuedColliders_, r);
}

void WorldImpl::Queue(BodyRecord& b) {
    ++editCount_;
    Enqueue(queuedBodies_, b);
}

void WorldImpl::TransformChanged(const Transform& t) {
    Watched* w = watched_.Find(&t);
    if (!w) return;
    for (ColliderRecord* r : w->colliders) Queue(*r);
    for (BodyRecord* b : w->bodies) Queue(*b);
}

void WorldImpl::ReportQueued() {
    for (size_t i = 0; i < queuedColliders_.size(); ++i) Tell(*queuedColliders_[i], false);
}

void WorldImpl::Tell(ColliderRecord& r, bool leaving) {
    if (watcher_) watcher_(*r.collider, leaving);
}

// ===========================================================================
// Components entering and leaving

void WorldImpl::AddCollider(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->transform = &c.transform();
    rec->gameObject = &c.gameObject();
    rec->serial = c.creationSerial();
    rec->index = colliders_.size();
    rec->parent = rec->transform->parent();
    rec->layer = rec->gameObject->layer();
    rec->isTrigger = c.isTrigger();
    c.record_ = rec.get();
    Watch(*rec->transform, rec.get(), nullptr);
    Queue(*rec);
    colliders_.push_back(std::move(rec));
}

void WorldImpl::RemoveCollider(Collider& c) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    ++editCount_;
    // Its trigger pairs end in the next collection unless a collider made
    // for the same component meets the same partner again by then (as a
    // collection over every pair would find). A pair already ended goes at
    // the end of the delivery under way.
    for (PairState* pair : r->triggerPairs) {
        for (ColliderRecord*& side : pair->records)
            if (side == r) side = nullptr;
        if (!pair->ended) leftPairs_.push_back(pair);
    }
    Tell(*r, true);
    if (r->matrixValid) WakeAround(r->geom.aabbMin, r->geom.aabbMax);
    Detach(*r);
    if (r->changeStep == triggerStep_ + 1) std::erase(changedColliders_, r);
    Unqueue(queuedColliders_, *r);
    Unwatch(r->transform, r, nullptr);
    c.record_ = nullptr;
    size_t i = r->index;
    if (i + 1 != colliders_.size()) {
        std::swap(colliders_[i], colliders_.back());
        colliders_[i]->index = i;
    }
    colliders_.pop_back();
}

void WorldImpl::ColliderShapeChanged(Collider& c) {
    if (!c.record_) return;
    c.record_->shapeDirty = true;
    Queue(*c.record_);
}

void WorldImpl::ColliderTriggerChanged(Collider& c) {
    ColliderRecord* r = c.record_;
    if (!r || r->isTrigger == c.isTrigger()) return;
    r->isTrigger = c.isTrigger();
    MarkChanged(*r);
    Queue(*r);
    if (r->body) {
        r->body->rebuild = true;  // solid set, centre of mass and filter change
        Queue(*r->body);
    } else if (r->object) {
        r->object->setCollisionFlags(r->isTrigger
                                         ? r->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                         : r->object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        r->refilter = true;
    }
}

void WorldImpl::AddBody(Rigidbody& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = &rb;
    rec->transform = &rb.transform();
    rec->gameObject = &rb.gameObject();
    rec->serial = rb.creationSerial();
    rec->index = bodies_.size();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &emptyShape_, btVector3(0, 0, 0));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(kBodyObject);
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rec->body->setGravity(btVector3(0, 0, 0));
    rec->body->setLinearVelocity(ToBt(rb.velocity_ * LinearFactor(rb.constraints())));
    rec->body->setAngularVelocity(ToBt(rb.angularVelocity_ * AngularFactor(rb.constraints())));
    rb.record_ = rec.get();
    Watch(*rec->transform, nullptr, rec.get());
    Queue(*rec);
    bodies_.push_back(std::move(rec));
    // Only the colliders on the body's object and below may move with it now.
    std::vector<Transform*> stack{&rb.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (Watched* w = watched_.Find(t))
            for (ColliderRecord* r : w->colliders) {
                r->needsAttach = true;
                Queue(*r);
            }
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    ++editCount_;
    if (b->changeStep == triggerStep_ + 1) std::erase(changedBodies_, b);
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    if (b->inWorld) {
        btVector3 mn, mx;
        b->body->getAabb(mn, mx);
        RemoveFromWorld(*b);
        WakeAround(FromBt(mn), FromBt(mx));
    }
    std::erase(resting_, b);
    RemoveSleeper(*b);
    // Its colliders stay, each placed again in the next sync and its pairs
    // looked at again in the next collection.
    for (ColliderRecord* r : b->colliders) {
        r->body = nullptr;
        r->needsAttach = true;
        MarkChanged(*r);
        Queue(*r);
    }
    b->colliders.clear();
    Unqueue(queuedBodies_, *b);
    Unwatch(b->transform, nullptr, b);
    rb.record_ = nullptr;
    size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        bodies_[i]->index = i;
        activeUnsorted_ = activeUnsorted_ || bodies_[i]->active;
    }
    bodies_.pop_back();
}

void WorldImpl::BodyNeedsRebuild(Rigidbody& rb) {
    if (!rb.record_) return;
    rb.record_->rebuild = true;
    Queue(*rb.record_);
}

void WorldImpl::ApplyConstraints(BodyRecord& b) {
    int c = b.rigidbody->constraints();
    b.body->setLinearFactor(ToBt(LinearFactor(c)));
    b.body->setAngularFactor(ToBt(AngularFactor(c)));
    b.body->setLinearVelocity(b.body->getLinearVelocity() * ToBt(LinearFactor(c)));
    b.body->setAngularVelocity(b.body->getAngularVelocity() * ToBt(AngularFactor(c)));
}

Rigidbody* WorldImpl::AttachedBody(const Collider& c) const {
    const ColliderRecord* r = c.record_;
    if (!r) return nullptr;
    if (!r->needsAttach && r->parent == r->transform->parent()) return r->body ? r->body->rigidbody : nullptr;
    BodyRecord* b = FindBodyFor(*r);
    return b ? b->rigidbody : nullptr;
}

BodyRecord* WorldImpl::FindBodyFor(const ColliderRecord& r) const {
    if (r.collider->kind() == Collider::Kind::Mesh) return nullptr;  // always static
    for (Transform* t = r.transform; t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->record_) return rb->record_;
    return nullptr;
}

void WorldImpl::WarnMeshOnBody(ColliderRecord& r) {
    if (r.collider->kind() != Collider::Kind::Mesh || r.warnedMeshOnBody) return;
    for (Transform* p = r.transform; p; p = p->parent())
        if (p->gameObject().GetComponent<Rigidbody>()) {
            r.warnedMeshOnBody = true;
            Log::Warningf("MeshCollider on '{}' is always static; its Rigidbody does not move it",
                          r.gameObject->name());
            return;
        }
}

void WorldImpl::Detach(ColliderRecord& r) {
    MarkChanged(r);
    if (r.body) {
        auto& list = r.body->colliders;
        list.erase(std::remove(list.begin(), list.end(), &r), list.end());
        // The compound still holds the shape: rebuild the body at once, so no
        // Bullet shape outlives its record.
        RebuildBody(*r.body);
        r.body = nullptr;
    }
    RemoveStaticObject(r);
}

void WorldImpl::RemoveStaticObject(ColliderRecord& r) {
    if (!r.object) return;
    if (StepWorld::IsParked(*r.object))
        world_->RemoveParked(*r.object);
    else
        world_->removeCollisionObject(r.object.get());
    r.object.reset();
}

// ===========================================================================
// Shapes

ShapeGeom WorldImpl::GeomAt(const Collider& c, const Vector3& position, const Quaternion& rotation,
                            const Vector3& lossyScale) {
    Vector3 s = glm::abs(lossyScale);
    ShapeGeom g;
    Vector3 center = position + rotation * (c.center_ * lossyScale);
    switch (c.kind()) {
        case Collider::Kind::Box:
            g.kind = ShapeGeom::Box;
            g.halfExtents = glm::max(c.size_, Vector3(0)) * s * 0.5f;
            g.SetPose(center, rotation);
            break;
        case Collider::Kind::Sphere:
            g.kind = ShapeGeom::Sphere;
            g.radius = std::max(c.radius_, 0.0f) * std::max({s.x, s.y, s.z});
            g.SetPose(center, rotation);
            break;
        case Collider::Kind::Capsule: {
            int a = c.direction_;
            g.kind = ShapeGeom::Capsule;
            g.capsuleAxis = a;
            g.radius = std::max(c.radius_, 0.0f) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            g.halfHeight = std::max(0.0f, std::max(c.height_, 0.0f) * s[a] * 0.5f - g.radius);
            g.SetPose(center, rotation);
            break;
        }
        case Collider::Kind::Mesh:
            g.kind = ShapeGeom::Mesh;
            g.mesh = c.mesh_.get();
            g.scale = lossyScale;
            g.SetPose(position, rotation);
            break;
    }
    g.UpdateAabb();
    return g;
}

void WorldImpl::UpdateGeom(ColliderRecord& r) {
    const Transform& t = *r.transform;
    r.geom = GeomAt(*r.collider, t.position(), t.rotation(), t.lossyScale());
    r.geomVersion = ++geomCounter_;
    MarkChanged(r);
}

void WorldImpl::BuildShape(ColliderRecord& r) {
    const ShapeGeom& g = r.geom;
    std::unique_ptr<btCollisionShape> shape;
    switch (g.kind) {
        case ShapeGeom::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(glm::max(g.halfExtents, Vector3(kMinBulletExtent))));
            shape = std::move(box);
            break;
        }
        case ShapeGeom::Sphere: shape = std::make_unique<btSphereShape>(std::max(g.radius, kMinBulletExtent)); break;
        case ShapeGeom::Capsule: {
            float radius = std::max(g.radius, kMinBulletExtent);
            float height = 2.0f * g.halfHeight;
            if (height <= 0)
                shape = std::make_unique<btSphereShape>(radius);
            else if (g.capsuleAxis == 0)
                shape = std::make_unique<btCapsuleShapeX>(radius, height);
            else if (g.capsuleAxis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(radius, height);
            else
                shape = std::make_unique<btCapsuleShape>(radius, height);
            break;
        }
        case ShapeGeom::Mesh:
            r.mesh = r.collider->mesh_;
            if (r.mesh && !r.mesh->empty()) {
                Vector3 sc = g.scale;
                for (int k = 0; k < 3; ++k)
                    if (std::fabs(sc[k]) < kMinBulletExtent) sc[k] = kMinBulletExtent;
                shape = std::make_unique<btScaledBvhTriangleMeshShape>(r.mesh->shape.get(), ToBt(sc));
            }
            break;
    }
    if (shape) shape->setUserPointer(&r);
    // A body's compound may still point at the old shape until the body is
    // rebuilt later in this sync.
    if (r.shape) retired_.push_back(std::move(r.shape));
    r.shape = std::move(shape);
    r.builtGeom = g;
}

void WorldImpl::MakeStaticObject(ColliderRecord& r) {
    if (!r.shape) return;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    obj->setWorldTransform(PoseOf(r.geom.center, r.geom.rotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setUserPointer(&r);
    obj->setUserIndex(kStaticObject);
    obj->setActivationState(ISLAND_SLEEPING);  // statics need no AABB update per step
    world_->addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world_->Park(*obj);
    r.object = std::move(obj);
    MarkChanged(r);
    WakeAround(r.geom.aabbMin, r.geom.aabbMax);
}

// ===========================================================================
// Bodies

void WorldImpl::RefreshBodyFlags(BodyRecord& b) {
    b.hasSolid = b.hasTrigger = false;
    b.layerBits = 0;
    for (ColliderRecord* r : b.colliders) {
        (r->isTrigger ? b.hasTrigger : b.hasSolid) = true;
        b.layerBits |= 1u << r->layer;
    }
}

void WorldImpl::RebuildBody(BodyRecord& b) {
    btRigidBody& body = *b.body;
    RemoveFromWorld(b);
    Rigidbody& rb = *b.rigidbody;
    std::sort(b.colliders.begin(), b.colliders.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; });

    // Pose of every shape in the body's frame; centre of mass of the solids.
    Vector3 bodyPos = b.transform->position();
    Quaternion bodyRot = b.transform->rotation();
    Quaternion inv = Inverse(bodyRot);
    Vector3 weighted(0);
    float volume = 0;
    for (ColliderRecord* r : b.colliders) {
        r->relRotation = glm::normalize(inv * r->geom.rotation);
        r->relPosition = inv * (r->geom.center - bodyPos);
        if (!r->isTrigger) {
            float v = std::max(Volume(r->geom), 1e-9f);
            weighted += r->relPosition * v;
            volume += v;
        }
    }
    b.com = volume > 0 ? weighted / volume : Vector3(0);

    std::unique_ptr<btCollisionShape> shape;
    btVector3 inertia(0, 0, 0);
    b.direct = false;
    if (!b.colliders.empty()) {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
        btVector3 mn(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), mx = -mn;
        for (ColliderRecord* r : b.colliders) {
            if (!r->shape) BuildShape(*r);
            btTransform child = PoseOf(r->relPosition - b.com, r->relRotation);
            if (b.colliders.size() == 1 && !r->isTrigger && r->shape && TurnedWithBody(r->relRotation))
                b.direct = true;
            else
                compound->addChildShape(child, r->shape.get());
            if (!r->isTrigger) {
                btVector3 cmn, cmx;
                r->shape->getAabb(child, cmn, cmx);
                mn.setMin(cmn);
                mx.setMax(cmx);
            }
        }
        if (volume > 0) {
            btVector3 e = mx - mn;
            float m = rb.mass();
            inertia =
                btVector3(m / 12.0f * (e.y() * e.y() + e.z() * e.z()), m / 12.0f * (e.x() * e.x() + e.z() * e.z()),
                          m / 12.0f * (e.x() * e.x() + e.y() * e.y()));
        }
        if (!b.direct) shape = std::move(compound);
    }
    RefreshBodyFlags(b);
    if (!b.hasSolid) inertia = btVector3(0.1f, 0.1f, 0.1f) * rb.mass();  // a unit ball's, roughly
    inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    body.setCollisionShape(b.direct ? b.colliders[0]->shape.get()
                           : shape  ? shape.get()
                                    : static_cast<btCollisionShape*>(&emptyShape_));
    b.shape = std::move(shape);

    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Awake for the step after the build; a kinematic body that then
        // stands still goes to rest (see RestStillKinematics).
        body.forceActivationState(ACTIVE_TAG);
    } else {
        body.setCollisionFlags(flags);
        body.setMassProps(rb.mass(), inertia);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        // A first build keeps a Sleep() asked for before it; later ones wake.
        if (b.built) body.activate(true);
    }
    body.updateInertiaTensor();
    ApplyConstraints(b);
    btTransform pose = PoseOf(bodyPos, bodyRot) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setGravity(btVector3(0, 0, 0));
    AddToWorld(b);
    body.setGravity(btVector3(0, 0, 0));
    b.built = true;
    b.rebuild = false;
    b.refilter = false;
    b.matrix = b.transform->localToWorldMatrix();
    b.matrixValid = true;
    MarkChanged(b);
}

void WorldImpl::TeleportBody(BodyRecord& b) {
    btTransform pose = PoseOf(b.transform->position(), b.transform->rotation()) *
                       btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    btVector3 mn, mx;
    b.body->getAabb(mn, mx);
    Wake(b);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    UpdateBodyAabb(b);
    MarkChanged(b);
    WakeAround(FromBt(mn), FromBt(mx));
}

// Bullet's broadphase, when a leaf leaves its box, searches both of its
// trees for the leaves that now meet it (btDbvt::collideTTpersistentStack
// with the leaf as the second root) and offers each such pair to the pair
// cache. That generic tree-against-tree walk costs most of a teleport; the
// same search is made here as a walk down one tree against one box, meeting
// the same leaves in the same order (a node's second child before its
// first), so the pair array comes out as it did.
void WorldImpl::UpdateBodyAabb(BodyRecord& b) {
    auto* bp = static_cast<btDbvtBroadphase*>(broadphase_.get());
    auto* proxy = static_cast<btDbvtProxy*>(b.body->getBroadphaseHandle());
    if (!proxy || bp->m_deferedcollide) {
        world_->updateSingleAabb(b.body.get());
        return;
    }
    // Bullet would have searched when the leaf came from the fixed tree or
    // its update was done (the leaf left its box: such updates are counted).
    const int stage = proxy->stage;
    const unsigned updates = bp->m_updates_done;
    bp->m_deferedcollide = true;
    world_->updateSingleAabb(b.body.get());
    bp->m_deferedcollide = false;
    const bool searched =
        (stage == btDbvtBroadphase::STAGECOUNT && proxy->stage != stage) || bp->m_updates_done != updates;
    if (!searched) return;
    btOverlappingPairCache* cache = bp->m_paircache;
    const btDbvtNode* leaf = proxy->leaf;
    const btDbvtVolume& box = leaf->volume;
    // Nodes are tested before they go on the stack (nothing in the walk
    // changes a tree, so that visits what testing them when taken would).
    auto meets = [&](const btDbvtNode* n) { return n != leaf && Intersect(n->volume, box); };
    for (const btDbvt* tree : {&bp->m_sets[1], &bp->m_sets[0]}) {
        if (!tree->m_root || !meets(tree->m_root)) continue;
        if (searchStack_.size() < 64) searchStack_.resize(64);
        const btDbvtNode** stack = searchStack_.data();
        size_t top = 0;
        stack[top++] = tree->m_root;
        while (top > 0) {
            const btDbvtNode* n = stack[--top];
            if (n->isinternal()) {
                if (top + 2 > searchStack_.size()) {
                    searchStack_.resize(searchStack_.size() * 2);
                    stack = searchStack_.data();
                }
                if (meets(n->childs[0])) stack[top++] = n->childs[0];
                if (meets(n->childs[1])) stack[top++] = n->childs[1];
            } else {
                cache->addOverlappingPair(static_cast<btBroadphaseProxy*>(n->data), proxy);
                ++bp->m_newpairs;
            }
        }
    }
}

// Wakes every sleeping dynamic body with a collider whose broadphase box
// meets the given box grown by 5 cm (the boxes the broadphase's box test
// would find).
void WorldImpl::WakeAround(const Vector3& mn, const Vector3& mx) {
    if (sleepers_.empty()) return;
    const Vector3 pad(0.05f);
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(mn - pad), ToBt(mx + pad));
    if (!sleepersBoundsValid_) {
        // The union of the listed bodies' leaf boxes. Only a sleeping body
        // can be woken, and a listed body whose box moved or grew (a
        // teleport, a rebuild, a step) was awake since: it sleeps again only
        // through AddSleeper (the step lists its sleepers through it too),
        // which drops this union, as does a new proxy. The broadphase moving
        // a leaf to its fixed tree gives it the body's exact bounds, never
        // more than it had.
        bool any = false;
        for (const BodyRecord* b : sleepers_) {
            auto* proxy = b->inWorld ? static_cast<const btDbvtProxy*>(b->body->getBroadphaseHandle()) : nullptr;
            if (!proxy || !proxy->leaf) continue;
            if (any)
                Merge(btDbvtVolume(sleepersBounds_), proxy->leaf->volume, sleepersBounds_);
            else
                sleepersBounds_ = proxy->leaf->volume;
            any = true;
        }
        if (!any) sleepersBounds_ = btDbvtVolume::FromMM(btVector3(1, 1, 1), btVector3(-1, -1, -1));
        sleepersBoundsValid_ = true;
    }
    if (!Intersect(sleepersBounds_, box)) return;
    for (BodyRecord* b : sleepers_) {
        if (!b->inWorld || b->colliders.empty() || b->rigidbody->isKinematic() ||
            b->body->getActivationState() != ISLAND_SLEEPING)
            continue;
        auto* proxy = static_cast<const btDbvtProxy*>(b->body->getBroadphaseHandle());
        if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, box)) b->body->activate(true);
    }
}

void WorldImpl::AddSleeper(BodyRecord& b) {
    sleepersBoundsValid_ = false;
    if (b.listedAsleep) return;
    b.listedAsleep = true;
    sleepers_.push_back(&b);
}

void WorldImpl::RemoveSleeper(BodyRecord& b) {
    if (!b.listedAsleep) return;
    b.listedAsleep = false;
    std::erase(sleepers_, &b);
}

void WorldImpl::RefilterAll() {
    triggerFullScan_ = true;
    sleepersBoundsValid_ = false;
    for (auto& r : colliders_)
        if (r->object) world_->refreshBroadphaseProxy(r->object.get());
    for (auto& b : bodies_)
        if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
}

// ===========================================================================
// Sync

namespace {

// Runs sync on every queued record in the order of the record list (or on
// every record), taking the queue first. The queue goes on in the spare's
// buffer, and the taken one becomes the next spare, so a queue keeps its
// room from sync to sync.
template <class Record, class F>
void SyncList(std::vector<Record*>& queue, std::vector<Record*>& spare, const std::vector<std::unique_ptr<Record>>& all,
              bool everything, F sync) {
    std::vector<Record*> queued;
    queued.swap(queue);
    queue.swap(spare);
    if (everything) {
        for (size_t i = 0; i < all.size(); ++i) sync(*all[i]);
    } else {
        std::sort(queued.begin(), queued.end(), [](const Record* a, const Record* b) { return a->index < b->index; });
        for (Record* r : queued) sync(*r);
    }
    queued.clear();
    spare.swap(queued);
}

}  // namespace

void WorldImpl::Sync() {
    const uint64_t layerStamp = LayerChangeCount();
    const bool everything = layerStamp != layerStamp_;
    const bool refilterAll = matrixVersion_ != MatrixVersion();
    if (!everything && !refilterAll && queuedColliders_.empty() && queuedBodies_.empty()) return;
    layerStamp_ = layerStamp;
    matrixVersion_ = MatrixVersion();

    // Colliders first (they may mark their bodies for a rebuild), then
    // bodies, each in the order of its record list. What gets queued while
    // this runs waits for the next sync.
    SyncList(queuedColliders_, spareColliders_, colliders_, everything, [this](ColliderRecord& r) { SyncCollider(r); });
    SyncList(queuedBodies_, spareBodies_, bodies_, everything, [this](BodyRecord& b) { SyncBody(b); });
    if (refilterAll) RefilterAll();
    retired_.clear();
}

void WorldImpl::SyncCollider(ColliderRecord& r) {
    if (r.queued) Tell(r, false);
    r.queued = false;
    Transform* t = r.transform;
    if (t->parent() != r.parent) {
        r.parent = t->parent();
        r.needsAttach = true;
    }
    int layer = r.gameObject->layer();
    if (layer != r.layer) {
        // Only a change of the rows of the matrix changes which pairs exist.
        if (Physics::GetLayerCollisionMask(layer) != Physics::GetLayerCollisionMask(r.layer)) r.refilter = true;
        r.layer = layer;
        MarkChanged(r);
        if (r.body) RefreshBodyFlags(*r.body);
    }
    const Matrix4x4& m = t->localToWorldMatrix();
    bool moved = !r.matrixValid || m != r.matrix;
    bool hadPose = r.matrixValid;
    Vector3 oldMin = r.geom.aabbMin, oldMax = r.geom.aabbMax;
    bool shapeChanged = false;
    if (moved || r.shapeDirty) {
        r.matrix = m;
        r.matrixValid = true;
        UpdateGeom(r);
        shapeChanged = r.shapeDirty || !SameDims(r.geom, r.builtGeom) ||
                       (r.geom.kind == ShapeGeom::Mesh && r.mesh != r.collider->mesh_);
        r.shapeDirty = false;
    }
    if (r.needsAttach) {
        r.needsAttach = false;
        WarnMeshOnBody(r);
        BodyRecord* nb = FindBodyFor(r);
        bool placed = nb ? r.body == nb : r.object != nullptr;
        if (!placed) {
            Detach(r);
            if (shapeChanged || !r.shape) BuildShape(r);
            if (nb) {
                r.body = nb;
                nb->colliders.push_back(&r);
                nb->rebuild = true;
                Queue(*nb);
            } else {
                MakeStaticObject(r);
            }
            r.refilter = false;
            return;
        }
    }
    if (r.body) {
        if (shapeChanged) {
            BuildShape(r);
            r.body->rebuild = true;
        } else if (moved && !r.body->rebuild) {
            Quaternion inv = Inverse(r.body->transform->rotation());
            Vector3 relPos = inv * (r.geom.center - r.body->transform->position());
            Quaternion relRot = inv * r.geom.rotation;
            if (!Near(relPos, r.relPosition, 1e-5f) || !Near(relRot, r.relRotation, 1e-7f)) r.body->rebuild = true;
        }
        if (r.refilter) r.body->refilter = true;
        if (r.body->rebuild || r.body->refilter) Queue(*r.body);
    } else if (r.object) {
        if (shapeChanged) {
            if (hadPose) WakeAround(oldMin, oldMax);
            RemoveStaticObject(r);
            BuildShape(r);
            MakeStaticObject(r);
        } else if (moved) {
            if (hadPose) WakeAround(oldMin, oldMax);
            r.object->setWorldTransform(PoseOf(r.geom.center, r.geom.rotation));
            world_->updateSingleAabb(r.object.get());
            WakeAround(r.geom.aabbMin, r.geom.aabbMax);
            if (r.refilter) world_->refreshBroadphaseProxy(r.object.get());
        } else if (r.refilter) {
            world_->refreshBroadphaseProxy(r.object.get());
            MarkChanged(r);
        }
    } else if (shapeChanged) {
        // A static collider Bullet could not take yet (an empty mesh).
        BuildShape(r);
        MakeStaticObject(r);
    }
    r.refilter = false;
}

void WorldImpl::SyncBody(BodyRecord& b) {
    b.queued = false;
    const Matrix4x4& m = b.transform->localToWorldMatrix();
    bool moved = !b.matrixValid || m != b.matrix;
    if (b.rebuild) {
        RebuildBody(b);
    } else {
        if (moved) {
            TeleportBody(b);
            b.matrix = m;
            b.matrixValid = true;
        }
        if (b.refilter) {
            world_->refreshBroadphaseProxy(b.body.get());
            if (b.listedAsleep) sleepersBoundsValid_ = false;
            MarkChanged(b);
        }
    }
    b.refilter = false;
}

// ===========================================================================
// Step

void WorldImpl::Step(float dt) {
    Sync();
    if (gravityVersion_ != GravityVersion()) {
        gravityVersion_ = GravityVersion();
        for (auto& b : bodies_)
            if (b->inWorld && !b->rigidbody->isKinematic()) b->body->activate(true);
    }
    const Vector3 g = Physics::gravity();

    if (activeUnsorted_) {
        std::sort(active_.begin(), active_.end(),
                  [](const BodyRecord* x, const BodyRecord* y) { return x->index < y->index; });
        for (size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex = i;
        activeUnsorted_ = false;
    }
    // Only the bodies that take part in the step: a parked body neither
    // moved nor was pushed (moving one wakes it) and keeps a zero velocity.
    freeBodies_.clear();
    for (BodyRecord* bp : active_) {
        BodyRecord& b = *bp;
        b.movedThisStep = false;
        btRigidBody& body = *b.body;
        const Rigidbody& rb = *b.rigidbody;
        if (b.hasMovePosition || b.hasMoveRotation) {
            Vector3 p = b.hasMovePosition ? b.movePosition : b.transform->position();
            Quaternion q = b.hasMoveRotation ? b.moveRotation : b.transform->rotation();
            btTransform pose = PoseOf(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
            body.setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose: Bullet derives
            // its velocity over the step from the two and pushes what is in the way.
            if (!rb.isKinematic()) body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b.hasMovePosition = b.hasMoveRotation = false;
            b.movedThisStep = true;
        }
        if (rb.isKinematic()) {
            b.stepVelocity =
                b.movedThisStep
                    ? FromBt(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) /
                          dt
                    : Vector3(0);
            b.pendingForce = b.pendingAcceleration = Vector3(0);
            continue;
        }
        freeBodies_.push_back(&b);
        Vector3 dv = (b.pendingForce / rb.mass() + b.pendingAcceleration) * dt;
        bool pushed = dv != Vector3(0);
        b.pendingForce = b.pendingAcceleration = Vector3(0);
        if (pushed) body.activate(true);
        if (body.getActivationState() == ISLAND_SLEEPING) {
            b.stepVelocity = Vector3(0);
            continue;
        }
        Vector3 v = FromBt(body.getLinearVelocity()) + dv;
        if (rb.useGravity()) v += g * dt;
        Vector3 w = FromBt(body.getAngularVelocity());
        if (rb.drag() > 0) v /= 1.0f + rb.drag() * dt;
        if (rb.angularDrag() > 0) w /= 1.0f + rb.angularDrag() * dt;
        v *= LinearFactor(rb.constraints());
        w *= AngularFactor(rb.constraints());
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(ToBt(w));
        b.stepVelocity = v;
    }

    world_->stepSimulation(dt, 0);
    world_->updateAabbs();
    KeepFreeBodiesAwake();
    for (BodyRecord* b : sleepers_) b->listedAsleep = false;
    sleepers_.clear();
    for (BodyRecord* b : freeBodies_)
        if (b->body->getActivationState() == ISLAND_SLEEPING) AddSleeper(*b);

    for (BodyRecord* bp : active_) {
        BodyRecord& b = *bp;
        bool kinematic = b.rigidbody->isKinematic();
        const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
        if (kinematic ? b.movedThisStep : !asleep) WriteBack(b);
        // What the trigger pairs read of a body: its velocity over the step,
        // whether it sleeps, and (for one Bullet kept awake) its bounds.
        const bool sleeping = !kinematic && asleep;
        if (!asleep || b.stepVelocity != b.collectedVelocity || sleeping != b.collectedAsleep) {
            b.collectedVelocity = b.stepVelocity;
            b.collectedAsleep = sleeping;
            MarkChanged(b);
        }
        if (kinematic && !b.movedThisStep) RestKinematic(b);
    }
    // Resting kinematic bodies leave the step's lists (after the loop over them).
    if (!resting_.empty()) {
        parking_.clear();
        for (BodyRecord* b : resting_) {
            parking_.push_back(b->body.get());
            Deactivate(*b);
        }
        world_->Park(parking_.data(), parking_.size());
        resting_.clear();
    }
    broadphase_->calculateOverlappingPairs(dispatcher_.get());

    CollectTriggers();
    std::swap(oldCollisions_, collisions_);
    CollectContacts(collisions_);
    DeliverTriggers();
    Deliver(oldCollisions_, collisions_);
}

void WorldImpl::KeepFreeBodiesAwake() {
    // Bullet lets any slow body fall asleep; only bodies that rest on
    // something may, so a slow body in free flight keeps moving.
    for (BodyRecord* b : freeBodies_) b->touching = false;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
            if (o->getUserIndex() == kBodyObject) static_cast<BodyRecord*>(o->getUserPointer())->touching = true;
    }
    for (BodyRecord* b : freeBodies_) {
        if (b->touching) continue;
        btRigidBody& body = *b->body;
        if (body.getActivationState() == WANTS_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        if (body.getActivationState() == ACTIVE_TAG) body.setDeactivationTime(0);
    }
}

// A kinematic body that did not move in a step rests: Bullet neither saves
// its kinematic state nor refreshes its bounding box until it is moved again
// (MovePosition, a teleport or a rebuild wake it). Its velocity over such a
// step is zero, as Bullet would have derived.
void WorldImpl::RestKinematic(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (body.getActivationState() != ISLAND_SLEEPING) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.setActivationState(ISLAND_SLEEPING);
    }
    resting_.push_back(&b);
}

void WorldImpl::Activate(BodyRecord& b) {
    if (b.active) return;
    b.active = true;
    b.activeIndex = active_.size();
    if (!active_.empty() && active_.back()->index > b.index) activeUnsorted_ = true;
    active_.push_back(&b);
}

void WorldImpl::Deactivate(BodyRecord& b) {
    if (!b.active) return;
    b.active = false;
    const size_t i = b.activeIndex;
    if (i + 1 != active_.size()) {
        active_[i] = active_.back();
        active_[i]->activeIndex = i;
        activeUnsorted_ = true;
    }
    active_.pop_back();
}

void WorldImpl::AddToWorld(BodyRecord& b) {
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    Activate(b);
    if (b.body->getActivationState() == ISLAND_SLEEPING) AddSleeper(b);
}

void WorldImpl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world_->Unpark(*b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    Deactivate(b);
}

void WorldImpl::Wake(BodyRecord& b) {
    if (!b.inWorld || b.active) return;
    world_->Unpark(*b.body);
    Activate(b);
}

void WorldImpl::WriteBack(BodyRecord& b) {
    const btTransform& w = b.body->getWorldTransform();
    btTransform pose = w * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
    b.transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.matrix = b.transform->localToWorldMatrix();
    b.matrixValid = true;
    for (ColliderRecord* r : b.colliders) {
        r->matrix = r->transform->localToWorldMatrix();
        r->matrixValid = true;
        UpdateGeom(*r);
    }
}

// ===========================================================================
// Contacts and triggers

namespace {

ColliderRecord* RecordOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kStaticObject) return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyRecord*>(o->getUserPointer());
    if (b->colliders.size() == 1) return b->colliders[0];
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->colliders.size()) return nullptr;
    return b->colliders[static_cast<size_t>(childIndex)];
}

bool DynamicBody(const ColliderRecord& r) { return r.body && !r.body->rigidbody->isKinematic(); }
bool Sleeping(const ColliderRecord& r) {
    return DynamicBody(r) && r.body->body->getActivationState() == ISLAND_SLEEPING;
}
// A pair sleeps when a sleeping body is in it and nothing in it moves.
bool PairAsleep(const ColliderRecord& a, const ColliderRecord& b) {
    bool moving = (a.body && !Sleeping(a)) || (b.body && !Sleeping(b));
    return !moving && (Sleeping(a) || Sleeping(b));
}

Vector3 VelocityOf(const ColliderRecord& r) { return r.body ? r.body->stepVelocity : Vector3(0); }

}  // namespace

void WorldImpl::CollectContacts(ContactPairs& out) {
    contactRuns_.clear();
    contactPoints_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactDistance) continue;
            ColliderRecord* r0 = RecordOf(o0, pt.m_index0);
            ColliderRecord* r1 = RecordOf(o1, pt.m_index1);
            if (!r0 || !r1 || r0 == r1 || r0->isTrigger || r1->isTrigger) continue;
            if (r0->collider->IsDestroyRequested() || r1->collider->IsDestroyRequested()) continue;
            if (Physics::GetIgnoreLayerCollision(r0->layer, r1->layer)) continue;
            const bool swapped = r1->serial < r0->serial;
            ColliderRecord& first = swapped ? *r1 : *r0;
            ColliderRecord& second = swapped ? *r0 : *r1;
            const PairKey key(first.serial, second.serial);
            if (contactRuns_.empty() || contactRuns_.back().key != key) {
                ContactRun run;
                run.key = key;
                run.order = static_cast<uint32_t>(contactRuns_.size());
                run.first = &first;
                run.second = &second;
                run.begin = run.end = static_cast<uint32_t>(contactPoints_.size());
                contactRuns_.push_back(run);
            }
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (swapped) normal = -normal;
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            contactPoints_.push_back({point, normal, pt.getDistance()});
            ++contactRuns_.back().end;
        }
    }
    // Key order; the runs of one pair keep the order their points came in.
    auto before = [](const ContactRun& a, const ContactRun& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    };
    if (!std::is_sorted(contactRuns_.begin(), contactRuns_.end(), before))
        std::sort(contactRuns_.begin(), contactRuns_.end(), before);
    out.count = 0;
    for (size_t i = 0; i < contactRuns_.size(); ++i) {
        const ContactRun& run = contactRuns_[i];
        if (i == 0 || contactRuns_[i - 1].key != run.key) {
            if (out.count == out.states.size()) out.states.emplace_back();
            PairState& s = out.states[out.count++];
            std::vector<PairState::Contact> room = std::move(s.contacts);
            room.clear();
            s = PairState();
            s.contacts = std::move(room);
            s.key = run.key;
            s.first = run.first->collider;
            s.second = run.second->collider;
            s.relativeVelocity = VelocityOf(*run.second) - VelocityOf(*run.first);
            s.asleep = PairAsleep(*run.first, *run.second);
        }
        PairState& s = out.states[out.count - 1];
        s.contacts.insert(s.contacts.end(), contactPoints_.begin() + run.begin, contactPoints_.begin() + run.end);
    }
}

void WorldImpl::MarkChanged(ColliderRecord& r) {
    const uint64_t next = triggerStep_ + 1;
    if (r.changeStep != next) {
        r.changeStep = next;
        changedColliders_.push_back(&r);
    }
    if (r.body && r.body->changeStep != next) {
        r.body->changeStep = next;
        changedBodies_.push_back(r.body);
    }
}

void WorldImpl::MarkChanged(BodyRecord& b) {
    const uint64_t next = triggerStep_ + 1;
    if (b.changeStep != next) {
        b.changeStep = next;
        changedBodies_.push_back(&b);
    }
    for (ColliderRecord* r : b.colliders)
        if (r->changeStep != next) {
            r->changeStep = next;
            changedColliders_.push_back(r);
        }
}

namespace {

uint64_t ChangeStepOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kStaticObject) return static_cast<const ColliderRecord*>(o->getUserPointer())->changeStep;
    if (o->getUserIndex() == kBodyObject) return static_cast<const BodyRecord*>(o->getUserPointer())->changeStep;
    return 0;
}

}  // namespace

void WorldImpl::CollectTriggers() {
    const uint64_t step = ++triggerStep_;
    // A pair none of whose colliders changed since the last step gives what
    // it gave then: the same shapes, velocities and receivers, and Bullet
    // keeps (or drops) a pair only when one of its objects moved or was
    // rebuilt. So only the broadphase pairs of the objects that changed are
    // looked at, and only the trigger pairs of the colliders that changed
    // can end. What can change every pair at once looks at every pair.
    const bool full = triggerFullScan_ || scannedComponents_ != GameObject::componentChangeCount() ||
                      scannedMatrix_ != MatrixVersion() || scannedLayers_ != LayerChangeCount();
    triggerFullScan_ = false;
    lastCollectionFull_ = full;
    scannedComponents_ = GameObject::componentChangeCount();
    scannedMatrix_ = MatrixVersion();
    scannedLayers_ = LayerChangeCount();
    touched_.clear();
    endedPairs_.clear();
    changedCollidersTaken_.swap(changedColliders_);
    changedBodiesTaken_.swap(changedBodies_);
    if (full) {
        btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            CollectTriggerPairsOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject),
                                  static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject), step,
                                  true);
        for (auto& [key, state] : triggers_)
            if (state.seenStep != step) {
                state.ended = true;
                endedPairs_.push_back(&state);
            }
        leftPairs_.clear();
    } else {
        // Each pair once: from its changed object, or from its lower proxy
        // when both changed. Pairs that cannot make trigger pairs are not
        // looked at.
        auto visit = [&](const btCollisionObject* o) {
            const btBroadphaseProxy* self = o->getBroadphaseHandle();
            const std::vector<btBroadphaseProxy*>* partners = TriggerPartnersOf(o);
            if (!self || !partners) return;
            for (btBroadphaseProxy* p : *partners) {
                auto* other = static_cast<const btCollisionObject*>(p->m_clientObject);
                if (ChangeStepOf(other) == step && p->m_uniqueId < self->m_uniqueId) continue;
                if (self->m_uniqueId < p->m_uniqueId)
                    CollectTriggerPairsOf(o, other, step, false);
                else
                    CollectTriggerPairsOf(other, o, step, false);
            }
        };
        for (ColliderRecord* r : changedCollidersTaken_)
            if (r->changeStep == step && r->object) visit(r->object.get());
        for (BodyRecord* b : changedBodiesTaken_)
            if (b->changeStep == step && b->inWorld) visit(b->body.get());
        for (ColliderRecord* r : changedCollidersTaken_)
            if (r->changeStep == step)
                for (PairState* pair : r->triggerPairs)
                    if (pair->seenStep != step && !pair->ended) {
                        pair->ended = true;
                        endedPairs_.push_back(pair);
                    }
        for (PairState* pair : leftPairs_)
            if (pair->seenStep != step && !pair->ended) {
                pair->ended = true;
                endedPairs_.push_back(pair);
            }
        leftPairs_.clear();
    }
    changedCollidersTaken_.clear();
    changedBodiesTaken_.clear();
    collectedEdits_ = editCount_;
    collectedComponents_ = GameObject::componentChangeCount();
}

void WorldImpl::CollectTriggerPairsOf(const btCollisionObject* o0, const btCollisionObject* o1, uint64_t step,
                                      bool full) {
    ObjectInfo a = InfoOf(o0), b = InfoOf(o1);
    if (!(a.hasTrigger || b.hasTrigger) || !(a.isBody || b.isBody)) return;
    ColliderRecord *s0, *s1;
    ColliderRecord* const* begin0;
    ColliderRecord* const* begin1;
    size_t n0, n1;
    CollidersOf(o0, begin0, n0, s0);
    CollidersOf(o1, begin1, n1, s1);
    for (size_t x = 0; x < n0; ++x)
        for (size_t y = 0; y < n1; ++y)
            if (full || begin0[x]->changeStep == step || begin1[y]->changeStep == step)
                CollectTriggerPair(*begin0[x], *begin1[y], step);
}

void WorldImpl::SetRecords(PairState& s, ColliderRecord& first, ColliderRecord& second) {
    ColliderRecord* want[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        if (s.records[k] == want[k]) continue;
        if (s.records[k]) std::erase(s.records[k]->triggerPairs, &s);
        s.records[k] = want[k];
        want[k]->triggerPairs.push_back(&s);
    }
}

size_t WorldImpl::awakeBodyCount() const {
    size_t n = 0;
    for (const auto& b : bodies_) n += b->inWorld && b->body->getActivationState() != ISLAND_SLEEPING;
    return n;
}

void WorldImpl::CollectTriggerPair(ColliderRecord& r0, ColliderRecord& r1, uint64_t step) {
    ++triggerPairVisits_;
    if (!r0.isTrigger && !r1.isTrigger) return;
    if (r0.collider->IsDestroyRequested() || r1.collider->IsDestroyRequested()) return;
    if (Physics::GetIgnoreLayerCollision(r0.layer, r1.layer)) return;
    // Shapes whose bounds lie apart do not overlap (and a pair known to
    // overlap has bounds that meet).
    if (BoundsApart(r0.geom, r1.geom)) {
        ++triggerShapeTests_;
        return;
    }
    const bool swapped = r1.serial < r0.serial;
    ColliderRecord& first = swapped ? r1 : r0;
    ColliderRecord& second = swapped ? r0 : r1;
    const PairKey key(first.serial, second.serial);
    auto it = triggers_.find(key);
    // A pair in the map overlapped at its last test; the same
    // shapes tested the same way overlap again.
    const bool known = it != triggers_.end() && it->second.testedVersion[0] == first.geomVersion &&
                       it->second.testedVersion[1] == second.geomVersion && it->second.testedFirstFirst == !swapped;
    if (!known) {
        ++triggerShapeTests_;
        if (Separation(r0.geom, r1.geom) >= 0) return;
    }
    if (it == triggers_.end()) {
        it = triggers_.try_emplace(key).first;
        it->second.first = first.collider;
        it->second.second = second.collider;
        it->second.key = key;
        newTriggerPairs_.emplace_back(key, &it->second);
    } else if (it->second.seenStep == step) {
        return;
    }
    PairState& state = it->second;
    state.seenStep = step;
    touched_.push_back(&state);
    SetRecords(state, first, second);
    state.testedVersion[0] = first.geomVersion;
    state.testedVersion[1] = second.geomVersion;
    state.testedFirstFirst = !swapped;
    state.relativeVelocity = VelocityOf(second) - VelocityOf(first);
    state.asleep = PairAsleep(first, second);
    state.stayQuiet[0] = !(SideHooks(first) & kHookTriggerStay);
    state.stayQuiet[1] = !(SideHooks(second) & kHookTriggerStay);
}

// Right after a sync (and in the step after it) a record's body is the one
// attachedRigidbody() gives, so the receivers are the components of the
// collider's object and of its body's.
uint32_t WorldImpl::SideHooks(ColliderRecord& r) {
    const uint64_t stamp = GameObject::componentChangeCount();
    if (r.sideHooksStamp == stamp && r.sideHooksBody == r.body) return r.sideHooks;
    uint32_t hooks = 0;
    GameObject* objects[2] = {r.gameObject,
                              r.body && r.body->gameObject != r.gameObject ? r.body->gameObject : nullptr};
    for (GameObject* g : objects)
        if (g)
            for (auto& c : g->components())
                if (c.get() != &g->transform()) hooks |= c->hooks();
    r.sideHooks = hooks;
    r.sideHooksStamp = stamp;
    r.sideHooksBody = r.body;
    return hooks;
}

namespace {

// Receivers of one side: the collider's object, then its body's object.
void SideObjects(Collider& c, GameObject* out[2]) {
    out[0] = &c.gameObject();
    Rigidbody* rb = c.attachedRigidbody();
    out[1] = rb && &rb->gameObject() != out[0] ? &rb->gameObject() : nullptr;
}

enum class Phase { Enter, Stay, Exit };

bool PairAlive(const PairState& s, Phase phase) {
    Collider* a = s.first.Get();
    Collider* b = s.second.Get();
    if (!a || !b) return false;
    return phase == Phase::Exit || (a->inWorld() && b->inWorld());
}

// Calls hook on every receiver of self's side that has it (bit: its
// ComponentHooks bit) while the pair holds.
template <class Call>
void SendToSide(const PairState& s, Phase phase, Collider& self, const char* hook, uint32_t bit, Call call) {
    GameObject* objects[2];
    SideObjects(self, objects);
    // One list serves every call; a call made from inside a hook gets its own.
    static std::vector<Ref<Component>> shared;
    static bool sharedInUse = false;
    std::vector<Ref<Component>> own;
    const bool useShared = !sharedInUse;
    std::vector<Ref<Component>>& receivers = useShared ? shared : own;
    if (useShared) sharedInUse = true;
    struct Release {
        bool active;
        ~Release() {
            if (active) sharedInUse = false;
        }
    } release{useShared};
    for (GameObject* g : objects) {
        if (!g) continue;
        receivers.clear();
        for (auto& c : g->components())
            if ((c->hooks() & bit) && c.get() != &g->transform()) receivers.emplace_back(c.get());
        for (auto& ref : receivers) {
            if (!PairAlive(s, phase)) return;
            if (!g->activeInHierarchy() || g->IsDestroyRequested()) break;
            Component* c = ref.Get();
            if (!c || !c->awoken()) continue;
            Runtime::Get().Invoke(c, hook, [&] { call(*c); });
        }
    }
}

void SendTrigger(const PairState& s, int side, Phase phase) {
    static const char* const hooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static constexpr uint32_t bits[] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit};
    Collider& self = side == 0 ? *s.first.Get() : *s.second.Get();
    Collider& other = side == 0 ? *s.second.Get() : *s.first.Get();
    const int p = static_cast<int>(phase);
    SendToSide(s, phase, self, hooks[p], bits[p], [&](Component& c) {
        switch (phase) {
            case Phase::Enter: c.OnTriggerEnter(other); break;
            case Phase::Stay: c.OnTriggerStay(other); break;
            case Phase::Exit: c.OnTriggerExit(other); break;
        }
    });
}

void SendCollision(const PairState& s, int side, Phase phase) {
    static const char* const hooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    Collider& self = side == 0 ? *s.first.Get() : *s.second.Get();
    Collider& other = side == 0 ? *s.second.Get() : *s.first.Get();
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.relativeVelocity = side == 0 ? s.relativeVelocity : -s.relativeVelocity;
    if (phase != Phase::Exit) {
        collision.contacts.reserve(s.contacts.size());
        for (const auto& c : s.contacts)
            collision.contacts.push_back({c.point, side == 0 ? c.normal : -c.normal, c.separation, &self, &other});
    }
    static constexpr uint32_t bits[] = {kHookCollisionEnter, kHookCollisionStay, kHookCollisionExit};
    const int p = static_cast<int>(phase);
    SendToSide(s, phase, self, hooks[p], bits[p], [&](Component& c) {
        switch (phase) {
            case Phase::Enter: c.OnCollisionEnter(collision); break;
            case Phase::Stay: c.OnCollisionStay(collision); break;
            case Phase::Exit: c.OnCollisionExit(collision); break;
        }
    });
}

}  // namespace

// One side of a pair gets Enter first, then Stay while the pair lasts, and
// Exit at its end only when it had its Enter.
void WorldImpl::Send(PairState& s, int side, bool triggers, bool exit) {
    Phase phase = exit ? Phase::Exit : s.told[side] ? Phase::Stay : Phase::Enter;
    if (exit && !s.told[side]) return;
    if (phase == Phase::Stay && s.asleep) return;
    if (!PairAlive(s, phase)) return;
    if (phase == Phase::Enter) s.told[side] = true;
    if (triggers)
        SendTrigger(s, side, phase);
    else
        SendCollision(s, side, phase);
}

void WorldImpl::DeliverTriggers() {
    if (!newTriggerPairs_.empty()) {
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::sort(newTriggerPairs_.begin(), newTriggerPairs_.end(), byKey);
        // Merged from the back: each new pair, last first, finds its place
        // among the held ones before it and the held pairs after that place
        // move up in one block, so the pairs before the first new key stay
        // where they are. Keys are unique, so this is the order a merge gives.
        size_t held = triggerOrder_.size();
        size_t fresh = newTriggerPairs_.size();
        triggerOrder_.resize(held + fresh);
        const auto first = triggerOrder_.begin();
        for (; fresh > 0; --fresh) {
            const auto& next = newTriggerPairs_[fresh - 1];
            const size_t place = static_cast<size_t>(
                std::upper_bound(first, first + static_cast<std::ptrdiff_t>(held), next, byKey) - first);
            std::move_backward(first + static_cast<std::ptrdiff_t>(place), first + static_cast<std::ptrdiff_t>(held),
                               first + static_cast<std::ptrdiff_t>(held + fresh));
            held = place;
            triggerOrder_[held + fresh - 1] = next;
        }
        newTriggerPairs_.clear();
    }
    auto unchanged = [this] {
        return editCount_ == collectedEdits_ && GameObject::componentChangeCount() == collectedComponents_;
    };
    auto deliver = [&](PairState& s) {
        // A Stay to sides none of whose components has OnTriggerStay calls
        // nothing, while nothing changed since the pair was found.
        if (!s.ended && s.told[0] && s.told[1] && s.stayQuiet[0] && s.stayQuiet[1] && unchanged()) return;
        Send(s, 0, true, s.ended);
        Send(s, 1, true, s.ended);
        UpdateLoud(s);
    };
    // In key order. A pair that is not due (not found or ended in this
    // collection, told on both sides and quiet) has nothing to call while
    // nothing changed; once something did (a call edited the world), every
    // later pair is looked at.
    auto from = triggerOrder_.begin();
    if (!lastCollectionFull_ && unchanged()) {
        const uint64_t step = triggerStep_;
        due_.clear();
        auto add = [&](PairState* s) {
            if (s->dueStep == step) return;
            s->dueStep = step;
            due_.emplace_back(s->key, s);
        };
        for (PairState* s : touched_) add(s);
        for (PairState* s : endedPairs_) add(s);
        for (PairState* s : loud_) add(s);
        std::sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t i = 0;
        for (; i < due_.size() && unchanged(); ++i) deliver(*due_[i].second);
        from = i < due_.size() ? std::lower_bound(triggerOrder_.begin(), triggerOrder_.end(), due_[i].first,
                                                  [](const auto& entry, const PairKey& k) { return entry.first < k; })
                               : triggerOrder_.end();
    }
    for (auto it = from; it != triggerOrder_.end(); ++it) deliver(*it->second);

    if (endedPairs_.empty()) return;
    for (PairState* s : endedPairs_) {
        for (ColliderRecord* r : s->records)
            if (r) std::erase(r->triggerPairs, s);
        if (s->loud) std::erase(loud_, s);
    }
    std::erase_if(triggerOrder_, [](const auto& entry) { return entry.second->ended; });
    for (PairState* s : endedPairs_) triggers_.erase(s->key);
    endedPairs_.clear();
}

void WorldImpl::UpdateLoud(PairState& s) {
    const bool loud = !s.ended && !(s.told[0] && s.told[1] && s.stayQuiet[0] && s.stayQuiet[1]);
    if (loud == s.loud) return;
    s.loud = loud;
    if (loud)
        loud_.push_back(&s);
    else
        std::erase(loud_, &s);
}

void WorldImpl::Deliver(ContactPairs& previous, ContactPairs& current) {
    PairState* p = previous.states.data();
    PairState* const pEnd = p + previous.count;
    PairState* c = current.states.data();
    PairState* const cEnd = c + current.count;
    while (p != pEnd || c != cEnd) {
        bool ended = c == cEnd || (p != pEnd && p->key < c->key);
        bool fresh = !ended && (p == pEnd || c->key < p->key);
        PairState& s = ended ? *p : *c;
        if (!ended && !fresh) {
            s.told[0] = p->told[0];
            s.told[1] = p->told[1];
        }
        Send(s, 0, false, ended);
        Send(s, 1, false, ended);
        if (ended || !fresh) ++p;
        if (!ended) ++c;
    }
}

}  // namespace physics_internal
}  // namespace engine
