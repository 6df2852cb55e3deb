#pragma once
// The physics world behind PhysicsWorld: the Bullet world, one record per
// collider and per body in it, the transform sync, the step, and the contact
// and trigger bookkeeping. Only engine/physics/*.cpp include this header.
//
// Layout in Bullet
// - A static collider is one btCollisionObject with its own shape.
// - A body is one btRigidBody with a compound shape holding every collider
//   attached to it (triggers included, so they move with it). Contacts between
//   compound children are filtered per child (layers, triggers) by the
//   compound child-pair callback; the broadphase filter and the dispatcher
//   decide per object pair. Triggers never make Bullet contacts: their
//   overlaps are tested here, on the exact shapes, after each step.
// - A body whose only collider is one solid shape, centred on the centre of
//   mass and turned with the body, holds that shape itself (no compound).
//   Bullet's compound drops a child's contacts as soon as the child's exact
//   bounds and the other object's stop meeting, so a box resting on a floor
//   lost its support whenever the solver lifted it by a hair, fell for a
//   step and was pushed back, and never slept. For such a body contacts
//   start as the compound's did (once the exact bounds meet) and then last
//   as Bullet's contacts do (until the points part by its breaking distance).
// - Shapes carry their record in the user pointer; collision objects carry
//   their record in the user pointer and its kind in the user index.
//
// Sync
// - The transform of every collider and body is watched (Transform.h): a
//   pose change queues its records, and so does every component edit, so a
//   sync looks only at the queued records, in the order of the record lists.
//   A layer change anywhere makes the next sync look at every record.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/TransformTable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics_internal {

struct BodyRecord;
struct PairState;

// Bullet's island manager, except that the bodies that join islands (the
// dynamic ones, all in the step's list) are united from their own pair
// lists instead of a walk over every broadphase pair, in the order of the
// pair array, so the islands come out as they would.
class StepIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

private:
    std::vector<btBroadphasePair*> pairs_;
};

// The Bullet world, which can also hold an object in its broadphase only
// ("parked"): the object keeps its proxy, so its broadphase pairs, the
// queries and the narrow phase against bodies that move see it as before,
// but the step's loops over its objects (kinematic state, bounding boxes,
// islands, integration) pass it by. Static colliders are parked from the
// start, kinematic bodies while they rest. A parked body is flagged static
// (a resting kinematic body has no velocity, so the solver treats the two
// alike) and is unparked before it moves or leaves the world.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config);

    static bool IsParked(const btCollisionObject& o) { return o.getWorldArrayIndex() < 0; }

    // Bullet's sleeping rule, except that a dynamic body also counts as
    // still in a step in which its velocity, averaged over about the last
    // half second, is below the thresholds. The contacts of a box lying on
    // other boxes now and then flick it by a fraction of a degree in one step
    // (Bullet keeps four points per box pair and swaps them), which restarted
    // its two seconds every time, and one box keeps its whole pile awake.
    void updateActivationState(btScalar timeStep) override;

    // Parks every object of the list, keeping the order of those left.
    void Park(btCollisionObject* const* objects, size_t count) {
        bool any = false;
        for (size_t i = 0; i < count; ++i) {
            btCollisionObject& o = *objects[i];
            if (IsParked(o)) continue;
            o.setWorldArrayIndex(-1);
            if (o.getInternalType() == btCollisionObject::CO_RIGID_BODY)
                o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                                    btCollisionObject::CF_STATIC_OBJECT);
            any = true;
        }
        if (!any) return;
        int kept = 0;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (IsParked(*o)) continue;
            o->setWorldArrayIndex(kept);
            m_collisionObjects[kept++] = o;
        }
        m_collisionObjects.resize(kept);
        kept = 0;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!IsParked(*m_nonStaticRigidBodies[i])) m_nonStaticRigidBodies[kept++] = m_nonStaticRigidBodies[i];
        m_nonStaticRigidBodies.resize(kept);
    }
    void Park(btCollisionObject& o) {
        btCollisionObject* one = &o;
        Park(&one, 1);
    }
    // Back into the step's lists (a body as the kinematic body it was).
    void Unpark(btCollisionObject& o) {
        if (!IsParked(o)) return;
        o.setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(&o);
        if (btRigidBody* body = btRigidBody::upcast(&o)) {
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            m_nonStaticRigidBodies.push_back(body);
        }
    }
    // Takes a parked static object out of the world: what
    // removeCollisionObject does for an object in the lists.
    void RemoveParked(btCollisionObject& o) {
        if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
            getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher1);
            getBroadphase()->destroyProxy(proxy, m_dispatcher1);
            o.setBroadphaseHandle(nullptr);
        }
    }
};

enum ObjectKind : int { kStaticObject = 1, kBodyObject = 2 };

// The objects the broadphase pairs a collision object with (kept by
// PairIndex as pairs come and go); null for an object of neither kind.
std::vector<btBroadphaseProxy*>* PartnersOf(const btCollisionObject* o);
// Those of them with which it can make trigger pairs: a body and a trigger
// are in the pair. Whether a pair can is fixed while it lasts (a change of
// a trigger flag or of a body's colliders gives the object its pairs anew).
std::vector<btBroadphaseProxy*>* TriggerPartnersOf(const btCollisionObject* o);

// Hears of every pair the broadphase's pair cache adds or removes and keeps
// the partner lists, so the pairs of a few objects are found without
// walking every pair.
struct PairIndex final : btOverlappingPairCallback {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

inline Vector3 LinearFactor(int constraints) {
    return Vector3(constraints & FreezePositionX ? 0.0f : 1.0f, constraints & FreezePositionY ? 0.0f : 1.0f,
                   constraints & FreezePositionZ ? 0.0f : 1.0f);
}

inline Vector3 AngularFactor(int constraints) {
    return Vector3(constraints & FreezeRotationX ? 0.0f : 1.0f, constraints & FreezeRotationY ? 0.0f : 1.0f,
                   constraints & FreezeRotationZ ? 0.0f : 1.0f);
}

struct ColliderRecord {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    uint64_t serial = 0;
    size_t index = 0;  // in WorldImpl::colliders_

    ShapeGeom geom;            // exact world shape, current after every sync and step
    uint64_t geomVersion = 0;  // a new number (run wide) at every update of geom
    // State seen at the last sync.
    Matrix4x4 matrix{1.0f};
    bool matrixValid = false;
    Transform* parent = nullptr;
    int layer = 0;
    bool isTrigger = false;
    // The trigger step (WorldImpl::triggerStep_) in which this collider last
    // changed in a way that may change its trigger pairs: its shape or pose,
    // its body's velocity or sleep, its body, layer or trigger flag.
    uint64_t changeStep = 0;

    bool shapeDirty = true;   // the collider's parameters changed
    bool needsAttach = true;  // its body must be looked up again
    bool refilter = false;
    bool queued = false;    // waits in the next sync's list
    size_t queueIndex = 0;  // in WorldImpl::queuedColliders_ while queued
    // The hooks (ComponentHooks) of the components that get this collider's
    // contact and trigger calls, found for this body and this
    // GameObject::componentChangeCount.
    uint32_t sideHooks = 0;
    uint64_t sideHooksStamp = 0;
    const BodyRecord* sideHooksBody = nullptr;

    // Bullet shape and the dimensions it was built with.
    std::unique_ptr<btCollisionShape> shape;
    ShapeGeom builtGeom;
    std::shared_ptr<MeshData> mesh;
    bool warnedMeshOnBody = false;

    std::unique_ptr<btCollisionObject> object;  // static colliders only
    // Static colliders: the objects the broadphase pairs this one with, and
    // those of them with which it can make trigger pairs.
    std::vector<btBroadphaseProxy*> partners;
    std::vector<btBroadphaseProxy*> triggerPartners;
    // The trigger pairs (WorldImpl::triggers_) this collider is in.
    std::vector<PairState*> triggerPairs;
    BodyRecord* body = nullptr;
    // Pose of the shape in the body's frame (before the centre-of-mass shift).
    Vector3 relPosition{0, 0, 0};
    Quaternion relRotation{1, 0, 0, 0};
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    uint64_t serial = 0;
    size_t index = 0;  // in WorldImpl::bodies_

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;          // compound, or empty
    bool direct = false;                              // its one collider's shape is its Bullet shape
    std::vector<ColliderRecord*> colliders;           // compound children, in order
    std::vector<btBroadphaseProxy*> partners;         // the objects the broadphase pairs this body with
    std::vector<btBroadphaseProxy*> triggerPartners;  // those it can make trigger pairs with
    Vector3 com{0, 0, 0};                             // centre of mass in the body's frame

    Matrix4x4 matrix{1.0f};
    bool matrixValid = false;
    bool inWorld = false;
    bool built = false;
    bool touching = false;  // had contact points in the last step
    bool rebuild = true;
    bool refilter = false;
    bool hasSolid = false;
    bool hasTrigger = false;
    bool queued = false;    // waits in the next sync's list
    size_t queueIndex = 0;  // in WorldImpl::queuedBodies_ while queued
    uint32_t layerBits = 0;

    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 pendingForce{0, 0, 0};         // Force mode, summed until the step
    Vector3 pendingAcceleration{0, 0, 0};  // Acceleration mode
    Vector3 stepVelocity{0, 0, 0};         // velocity going into the last step
    // Velocities averaged over the recent steps (see StepWorld::updateActivationState).
    Vector3 calmLinear{0, 0, 0};
    Vector3 calmAngular{0, 0, 0};
    bool movedThisStep = false;
    bool listedAsleep = false;  // in WorldImpl::sleepers_
    // In WorldImpl::active_ (in the world and not parked), at activeIndex.
    bool active = false;
    size_t activeIndex = 0;
    // See ColliderRecord::changeStep; set with every collider of the body.
    uint64_t changeStep = 0;
    // What the trigger pairs last read of the body.
    Vector3 collectedVelocity{0, 0, 0};
    bool collectedAsleep = false;
};

// A touching or overlapping pair; `first` is the collider made first.
struct PairState {
    Ref<Collider> first;
    Ref<Collider> second;
    // Trigger pairs: the records of first and second when the pair was last
    // seen; null for a collider that left the world since.
    ColliderRecord* records[2] = {nullptr, nullptr};
    struct Contact {
        Vector3 point;
        Vector3 normal;  // towards `first`
        float separation;
    };
    std::vector<Contact> contacts;
    Vector3 relativeVelocity{0, 0, 0};  // second's velocity minus first's
    bool asleep = false;
    bool told[2] = {false, false};  // each side has had its Enter
    // Trigger pairs: the step that last found the overlap, and what it was
    // found with (the shapes' versions, and whether `first` was the first
    // shape of the test), so a pair of shapes that did not change is not
    // tested again.
    uint64_t seenStep = 0;
    uint64_t testedVersion[2] = {0, 0};
    bool testedFirstFirst = true;
    // Trigger pairs: no component of that side has OnTriggerStay.
    bool stayQuiet[2] = {false, false};
    // Trigger pairs: the pair ended in the last collection (it is dropped
    // once told); it has calls to make in every delivery (in
    // WorldImpl::loud_); it is in this step's list of pairs to deliver.
    bool ended = false;
    bool loud = false;
    std::pair<uint64_t, uint64_t> key{0, 0};  // first's and second's serials
    uint64_t dueStep = 0;
};
using PairKey = std::pair<uint64_t, uint64_t>;
// The contact pairs of one step in key order (the order of the calls): the
// first `count` states. The states past them keep their contact lists'
// room for later steps.
struct ContactPairs {
    std::vector<PairState> states;
    size_t count = 0;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const noexcept {
        return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // --- components -------------------------------------------------------------
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderShapeChanged(Collider& c);
    void ColliderTriggerChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyNeedsRebuild(Rigidbody& rb);
    void ApplyConstraints(BodyRecord& b);

    // --- stepping ----------------------------------------------------------------
    // Brings Bullet up to date with transforms, layers and component edits.
    void Sync();
    // The watch hook's entry: the records on t wait for the next sync.
    void TransformChanged(const Transform& t);
    // See PhysicsWorld::SetColliderWatcher and ReportPendingChanges.
    void SetColliderWatcher(std::function<void(Collider&, bool)> watcher) { watcher_ = std::move(watcher); }
    void ReportQueued();
    void Step(float dt);
    // Drops everything (runtime shutdown).
    void Clear();

    // --- queries -------------------------------------------------------------------
    // Calls f(ColliderRecord&) for every collider whose object's box may meet
    // the ray / box. Sync first.
    // radius grows every box (for sphere casts).
    template <class F>
    void ForRayCandidates(const Vector3& from, const Vector3& dir, float length, float radius, F&& f);
    template <class F>
    void ForBoxCandidates(const Vector3& mn, const Vector3& mx, F&& f);
    // Nearest first, with every box grown by pad: f(ColliderRecord&, float&
    // limit) may lower the limit, and boxes starting beyond it are skipped.
    template <class F>
    void ForRayCandidatesNearest(const Vector3& from, const Vector3& dir, float length, float pad, F&& f);

    size_t colliderCount() const { return colliders_.size(); }
    uint64_t triggerShapeTests() const { return triggerShapeTests_; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t awakeBodyCount() const;
    size_t steppedObjectCount() const { return static_cast<size_t>(world_->getNumCollisionObjects()); }
    // A resting body that is about to move takes part in the steps again.
    void Wake(BodyRecord& b);
    // A dynamic body put to sleep outside the step (see sleepers_).
    void AddSleeper(BodyRecord& b);
    uint64_t triggerPairVisits() const { return triggerPairVisits_; }

    // Exact shape of a collider whose transform had this pose and lossy scale.
    static ShapeGeom GeomAt(const Collider& c, const Vector3& position, const Quaternion& rotation,
                            const Vector3& lossyScale);
    // The body a collider moves with, looked up again when the hierarchy or
    // the bodies changed since the last sync.
    Rigidbody* AttachedBody(const Collider& c) const;
    // Colliders of a Bullet object: its body's colliders, or the one static
    // collider (put into `single`, which the result then points at).
    static void CollidersOf(const btCollisionObject* o, ColliderRecord* const*& begin, size_t& count,
                            ColliderRecord*& single);

private:
    void Watch(Transform& t, ColliderRecord* r, BodyRecord* b);
    void Unwatch(const Transform* t, const ColliderRecord* r, const BodyRecord* b);
    void Queue(ColliderRecord& r);
    void Queue(BodyRecord& b);
    void SyncCollider(ColliderRecord& r);
    void SyncBody(BodyRecord& b);
    void Tell(ColliderRecord& r, bool leaving);
    uint32_t SideHooks(ColliderRecord& r);
    BodyRecord* FindBodyFor(const ColliderRecord& r) const;
    void WarnMeshOnBody(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    void UpdateGeom(ColliderRecord& r);
    void BuildShape(ColliderRecord& r);
    void MakeStaticObject(ColliderRecord& r);
    void RebuildBody(BodyRecord& b);
    void TeleportBody(BodyRecord& b);
    void UpdateBodyAabb(BodyRecord& b);
    std::vector<const btDbvtNode*> searchStack_;
    void WriteBack(BodyRecord& b);
    void RestKinematic(BodyRecord& b);
    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    void RemoveStaticObject(ColliderRecord& r);
    void Activate(BodyRecord& b);
    void Deactivate(BodyRecord& b);
    // The bodies the step walks (in the world and not parked), put back in
    // the order of bodies_ before a step when bodies came or went.
    std::vector<BodyRecord*> active_;
    bool activeUnsorted_ = false;
    // Kinematic bodies that rested in this step, parked at its end.
    std::vector<BodyRecord*> resting_;
    std::vector<btCollisionObject*> parking_;
    void KeepFreeBodiesAwake();
    // The bodies in the world that are not kinematic, as of this step.
    std::vector<BodyRecord*> freeBodies_;
    void RefreshBodyFlags(BodyRecord& b);
    void WakeAround(const Vector3& mn, const Vector3& mx);
    // The dynamic bodies that slept at the end of the last step and those put
    // to sleep since (some may have woken meanwhile): the only ones
    // WakeAround can wake, so it need not ask the broadphase for everything
    // in the box (on a stocked shelf, dozens of resting items).
    std::vector<BodyRecord*> sleepers_;
    // A box holding the leaf boxes of every body in sleepers_, so a move
    // away from all of them looks at none; dropped when the list grows or a
    // listed body's leaf box may have grown.
    btDbvtVolume sleepersBounds_;
    bool sleepersBoundsValid_ = false;
    void RemoveSleeper(BodyRecord& b);
    void RefilterAll();
    // This step's contact pairs, gathered as runs of points of one pair
    // (in the order Bullet keeps them) and put in key order.
    void CollectContacts(ContactPairs& out);
    struct ContactRun {
        PairKey key;
        uint32_t order = 0;
        ColliderRecord* first = nullptr;
        ColliderRecord* second = nullptr;
        uint32_t begin = 0, end = 0;  // in contactPoints_
    };
    std::vector<ContactRun> contactRuns_;
    std::vector<PairState::Contact> contactPoints_;
    // Brings triggers_ up to this step: overlapping pairs get seenStep.
    // Only the pairs with a collider that changed since the last step are
    // looked at again; the others keep what they had (see changeStep).
    void CollectTriggers();
    // The trigger pairs of the colliders r0 and r1 of Bullet pair members.
    void CollectTriggerPair(ColliderRecord& r0, ColliderRecord& r1, uint64_t step);
    void MarkChanged(ColliderRecord& r);
    void MarkChanged(BodyRecord& b);
    // The records marked for the coming collection (see changeStep); a
    // record leaves its list when it leaves the world.
    std::vector<ColliderRecord*> changedColliders_;
    std::vector<BodyRecord*> changedBodies_;
    std::vector<ColliderRecord*> changedCollidersTaken_;
    std::vector<BodyRecord*> changedBodiesTaken_;
    // The trigger pairs of the Bullet pair (o0, o1), o0 the lower proxy.
    void CollectTriggerPairsOf(const btCollisionObject* o0, const btCollisionObject* o1, uint64_t step, bool full);
    // Pairs the last collection found again or anew, and those it ended.
    std::vector<PairState*> touched_;
    std::vector<PairState*> endedPairs_;
    // Trigger pairs of the colliders that left the world since the last
    // collection: they end in the next one unless it finds them again.
    std::vector<PairState*> leftPairs_;
    // Pairs with calls to make in every delivery: not yet told, or a side
    // with OnTriggerStay.
    std::vector<PairState*> loud_;
    std::vector<std::pair<PairKey, PairState*>> due_;
    bool lastCollectionFull_ = true;
    void SetRecords(PairState& s, ColliderRecord& first, ColliderRecord& second);
    void UpdateLoud(PairState& s);
    // Enter / Stay for the pairs seen this step, Exit for the others (dropped).
    void DeliverTriggers();
    void Deliver(ContactPairs& previous, ContactPairs& current);
    void Send(PairState& s, int side, bool triggers, bool exit);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    PairIndex pairIndex_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<StepWorld> world_;
    btEmptyShape emptyShape_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // freed at the end of a sync

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    // The records on each watched transform.
    struct Watched {
        std::vector<ColliderRecord*> colliders;
        std::vector<BodyRecord*> bodies;
    };
    TransformTable<Watched> watched_;
    std::vector<ColliderRecord*> queuedColliders_;
    std::vector<BodyRecord*> queuedBodies_;
    std::vector<ColliderRecord*> spareColliders_;  // see SyncList
    std::vector<BodyRecord*> spareBodies_;
    std::function<void(Collider&, bool)> watcher_;
    uint64_t layerStamp_ = 0;
    struct NodeVisit {
        const btDbvtNode* node;
        float enter;
    };
    std::vector<NodeVisit> rayStack_;
    uint64_t matrixVersion_ = 0;
    uint64_t gravityVersion_ = 0;

    // Overlapping trigger pairs, kept from step to step, and the same in key
    // order (the order of the calls), kept in step as pairs come and go.
    std::unordered_map<PairKey, PairState, PairKeyHash> triggers_;
    std::vector<std::pair<PairKey, PairState*>> triggerOrder_;
    // Pairs found since the last delivery, merged into triggerOrder_ there.
    std::vector<std::pair<PairKey, PairState*>> newTriggerPairs_;
    uint64_t triggerStep_ = 0;
    // The next trigger collection looks at every pair (a new world, or the
    // layer matrix changed).
    bool triggerFullScan_ = true;
    uint64_t scannedComponents_ = 0;
    uint64_t scannedMatrix_ = 0;
    uint64_t scannedLayers_ = 0;
    uint64_t triggerShapeTests_ = 0;
    uint64_t triggerPairVisits_ = 0;
    // Moves at every edit that may change who gets a pair's calls (a queued
    // record, a collider or body coming or going).
    uint64_t editCount_ = 0;
    uint64_t collectedEdits_ = 0;
    uint64_t collectedComponents_ = 0;
    uint64_t geomCounter_ = 0;
    ContactPairs collisions_;
    ContactPairs oldCollisions_;  // the last step's, while this one's are told
};

// --- query helpers ---------------------------------------------------------------------

namespace detail {
template <class F>
struct RayCandidates : btBroadphaseRayCallback {
    F& f;
    explicit RayCandidates(F& fn, const Vector3& dir, float length) : f(fn) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        Visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    void Visit(const btCollisionObject* o) {
        ColliderRecord* const* begin;
        size_t count;
        ColliderRecord* single;
        WorldImpl::CollidersOf(o, begin, count, single);
        for (size_t i = 0; i < count; ++i) f(*begin[i]);
    }
};
template <class F>
struct BoxCandidates : btBroadphaseAabbCallback {
    F& f;
    explicit BoxCandidates(F& fn) : f(fn) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderRecord* const* begin;
        size_t count;
        ColliderRecord* single;
        WorldImpl::CollidersOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), begin, count, single);
        for (size_t i = 0; i < count; ++i) f(*begin[i]);
        return true;
    }
};
}  // namespace detail

template <class F>
void WorldImpl::ForRayCandidates(const Vector3& from, const Vector3& dir, float length, float radius, F&& f) {
    detail::RayCandidates<std::remove_reference_t<F>> cb(f, dir, length);
    broadphase_->rayTest(ToBt(from), ToBt(from + dir * length), cb, btVector3(-radius, -radius, -radius),
                         btVector3(radius, radius, radius));
}

template <class F>
void WorldImpl::ForBoxCandidates(const Vector3& mn, const Vector3& mx, F&& f) {
    detail::BoxCandidates<std::remove_reference_t<F>> cb(f);
    broadphase_->aabbTest(ToBt(mn), ToBt(mx), cb);
}

namespace detail {
// Where a ray (inverse direction inv) enters the box [mn - pad, mx + pad],
// within [0, limit].
inline bool RayEntersBox(const Vector3& o, const Vector3& inv, const btDbvtVolume& v, float pad, float limit,
                         float& enter) {
    const btVector3& mn = v.Mins();
    const btVector3& mx = v.Maxs();
    float t0 = 0, t1 = limit;
    for (int i = 0; i < 3; ++i) {
        float a = (mn[i] - pad - o[i]) * inv[i];
        float b = (mx[i] + pad - o[i]) * inv[i];
        if (a > b) std::swap(a, b);
        t0 = a > t0 ? a : t0;
        t1 = b < t1 ? b : t1;
        if (t0 > t1) return false;
    }
    enter = t0;
    return true;
}
}  // namespace detail

template <class F>
void WorldImpl::ForRayCandidatesNearest(const Vector3& from, const Vector3& dir, float length, float pad, F&& f) {
    auto* bp = static_cast<btDbvtBroadphase*>(broadphase_.get());
    Vector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] != 0.0f ? 1.0f / dir[i] : (std::signbit(dir[i]) ? -1e30f : 1e30f);
    float limit = length;
    rayStack_.clear();
    for (const btDbvt& set : bp->m_sets) {
        float t;
        if (set.m_root && detail::RayEntersBox(from, inv, set.m_root->volume, pad, limit, t))
            rayStack_.push_back({set.m_root, t});
    }
    while (!rayStack_.empty()) {
        NodeVisit v = rayStack_.back();
        rayStack_.pop_back();
        if (v.enter > limit) continue;
        if (v.node->isleaf()) {
            auto* proxy = static_cast<const btBroadphaseProxy*>(v.node->data);
            ColliderRecord* const* begin;
            size_t count;
            ColliderRecord* single;
            CollidersOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), begin, count, single);
            for (size_t i = 0; i < count; ++i) f(*begin[i], limit);
            continue;
        }
        float t0 = 0, t1 = 0;
        bool h0 = detail::RayEntersBox(from, inv, v.node->childs[0]->volume, pad, limit, t0);
        bool h1 = detail::RayEntersBox(from, inv, v.node->childs[1]->volume, pad, limit, t1);
        if (h0 && h1) {
            // The nearer child goes on top.
            if (t0 <= t1) {
                rayStack_.push_back({v.node->childs[1], t1});
                rayStack_.push_back({v.node->childs[0], t0});
            } else {
                rayStack_.push_back({v.node->childs[0], t0});
                rayStack_.push_back({v.node->childs[1], t1});
            }
        } else if (h0) {
            rayStack_.push_back({v.node->childs[0], t0});
        } else if (h1) {
            rayStack_.push_back({v.node->childs[1], t1});
        }
    }
}

}  // namespace engine::physics_internal
