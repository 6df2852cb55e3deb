/*
 * Keeps visual objects ready and lends them out, mostly using an object's own active flag as the
 * "in use" mark, so whoever deactivates an object also frees it. Four components register
 * themselves in file-level references on Awake, and the static calls reach them through Instance()
 * and do nothing without one. The effect pool fills itself by a timed routine after Start, the
 * particle player runs one shared timer in Update, and the indicator pool polls its parents each
 * frame to reclaim slots. The hit spawner stands apart: it creates objects on collision and
 * destroys them after a delay.
 */
#include "phone_ui/EffectPools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "phone_ui/FollowTarget.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {
engine::Ref<EffectPool> g_effects;
engine::Ref<ParticleEffectPlayer> g_player;
engine::Ref<AttachedIndicatorPool> g_indicators;
engine::Ref<AttachablePropPool> g_props;
// The constant exists for its initialiser, which registers the callback during static
// initialisation. A new instance reference added above needs a line in this callback too.
[[maybe_unused]] const bool kReset = engine::StaticReset::Register([] {
    g_effects.Reset();
    g_player.Reset();
    g_indicators.Reset();
    g_props.Reset();
});

// The first of its kind stays; a later one removes its own object.
template <class T>
bool Claim(engine::Ref<T>& slot, T* self) {
    // Claiming again with the same object succeeds. On false the caller should skip the rest of
    // its setup, because its object is already marked for destruction.
    if (slot && slot.Get() != self) {
        engine::Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

// The root has to exist before the first Fill, which parents the copies to it. Until the waits are
// over (about 0.04 s for slash hits and 0.06 s for explosions), GetEffect finds nothing to hand
// out.
engine::Routine FillRoutine(EffectPool* pool) {
    co_await engine::Wait(0.02);
    pool->CreateRoot();
    co_await engine::Wait(0.02);
    pool->Fill(pool->slashHitTemplate, pool->slashHitCount, pool->slashHitPool);
    co_await engine::Wait(0.02);
    pool->Fill(pool->explosionTemplate, pool->explosionCount, pool->explosionPool);
}

// The target is taken as a reference by value because the routine outlives its caller, and it is
// looked up again after the wait since the object may be gone by then.
engine::Routine DestroyLater(float seconds, engine::Ref<GameObject> target) {
    co_await engine::Wait(seconds);
    if (GameObject* g = target.Get()) engine::Destroy(g);
}
}  // namespace

// --- EffectPool -------------------------------------------------------------------------------

EffectPool* EffectPool::Instance() { return g_effects.Get(); }

void EffectPool::Awake() { Claim(g_effects, this); }

// The comparison matters when a rejected duplicate is destroyed: it must not clear the slot held
// by the first instance. The other pools follow the same pattern.
void EffectPool::OnDestroy() {
    if (g_effects.Get() == this) g_effects.Reset();
}

void EffectPool::Start() {
    slashHitPool.clear();
    explosionPool.clear();
    // The asset's order is fixed: entry 0 is the slash hit and entry 1 the explosion. Without an
    // asset, the templates already set on the component are used.
    if (effectTemplates) {
        slashHitTemplate = effectTemplates->templates[0];
        explosionTemplate = effectTemplates->templates[1];
    }
    // Overwrites any value configured on the component, and must come before the routine, whose
    // copies are created at this position.
    parkingPosition = Vector3(9999.0f, 9999.0f, 0.0f);
    StartRoutine(FillRoutine(this));
}

void EffectPool::CreateRoot() {
    GameObject* root = GameObject::Create("PoolingObject_Grp");
    engine::DontDestroyOnLoad(root);
    poolRoot = root;
}

// An invalid template ends the loop at once, and a failed copy is skipped, so the list can end up
// shorter than count.
void EffectPool::Fill(const engine::Template& templ, int count, std::vector<engine::Ref<GameObject>>& list) {
    GameObject* root = poolRoot.Get();
    for (int i = 0; i < count && templ.valid(); ++i) {
        GameObject* g = engine::Instantiate(templ, parkingPosition, transform().rotation());
        if (!g) continue;
        g->SetActive(false);
        if (root) g->transform().SetParent(&root->transform());
        list.emplace_back(g);
        lastCreated = g;
    }
}

GameObject* EffectPool::GetEffect(EffectType objectType, const Vector3& position, const engine::Quaternion& rotation,
                                  Transform* followTarget) {
    std::vector<engine::Ref<GameObject>>* list = objectType == EffectType::slashHitFX    ? &slashHitPool
                                                 : objectType == EffectType::explosionFX ? &explosionPool
                                                                                         : nullptr;
    if (!list) return nullptr;
    // The pool does not grow: with the default 10 explosions all active, an eleventh request
    // returns null, so callers must check the result.
    for (const auto& ref : *list) {
        GameObject* g = ref.Get();
        if (!g || g->activeSelf()) continue;
        // The pose is set before activation so that the effect does not start at the parking
        // position.
        g->transform().SetPositionAndRotation(position, rotation);
        g->SetActive(true);
        if (followTarget)
            if (FollowTarget* follow = g->GetComponent<FollowTarget>()) follow->SetTarget(followTarget);
        return g;
    }
    return nullptr;
}

// Deactivating is what makes the effect available to GetEffect again; no list has to be updated.
void EffectPool::ReturnEffect(GameObject* gameobject) {
    if (!gameobject) return;
    gameobject->transform().set_position(parkingPosition);
    gameobject->SetActive(false);
}

// --- ParticleEffectPlayer -------------------------------------------------------------------------

ParticleEffectPlayer* ParticleEffectPlayer::Instance() { return g_player.Get(); }

void ParticleEffectPlayer::Awake() {
    if (!Claim(g_player, this)) return;
    if (GameObject* root = effectRoot.Get()) root->SetActive(false);
}

void ParticleEffectPlayer::OnDestroy() {
    if (g_player.Get() == this) g_player.Reset();
}

void ParticleEffectPlayer::Play(ParticleEffectType particleType) {
    if (ParticleEffectPlayer* p = Instance()) p->PlayType(particleType);
}

// The type's number indexes both lists, which must therefore share one order. If durations has no
// entry, the previous duration stays in force, 3 s at first. A second call restarts the shared
// timer.
void ParticleEffectPlayer::PlayType(ParticleEffectType particleType) {
    const size_t k = static_cast<size_t>(particleType);
    if (GameObject* root = effectRoot.Get()) root->SetActive(true);
    isPlaying = true;
    elapsed = 0.0f;
    if (k < durations.size()) duration = durations[k];
    if (k < particleSystems.size())
        if (engine::ParticleSystem* system = particleSystems[k].Get()) {
            system->gameObject().SetActive(true);
            system->Play();
        }
}

void ParticleEffectPlayer::MoveBack() {
    if (Transform* t = movingTransform.Get()) t->set_position(startPosition);
}

// movePos is an offset from the start, not a destination.
void ParticleEffectPlayer::PlayMoving(ParticleEffectType particleType, const Vector3& movePos, float time) {
    ParticleEffectPlayer* p = Instance();
    if (!p) return;
    p->moveProgress = 0.0f;
    // An interrupted move is undone before the start position is read below. Otherwise the halfway
    // point would become the new start and the effect would drift with each replay.
    p->MoveBack();
    p->PlayType(particleType);
    const size_t k = static_cast<size_t>(particleType);
    engine::ParticleSystem* system = k < p->particleSystems.size() ? p->particleSystems[k].Get() : nullptr;
    if (!system) return;
    p->movingTransform = &system->transform();
    p->startPosition = system->transform().position();
    p->targetPosition = p->startPosition + movePos;
    // Speed is progress per second: a time of 2 gives 0.5, so half the way after one second. Zero
    // or negative times avoid the division and finish in about 0.01 s.
    p->moveSpeed = time <= 0.0f ? 100.0f : 1.0f / time;
    p->isMoving = true;
}

void ParticleEffectPlayer::Update() {
    if (!isPlaying) return;
    const float dt = engine::Time::deltaTime();
    if (isMoving) {
        moveProgress += dt * moveSpeed;
        if (Transform* t = movingTransform.Get())
            t->set_position(engine::Lerp(startPosition, targetPosition, engine::Clamp(moveProgress, 0.0f, 1.0f)));
    }
    elapsed += dt;
    // The play duration also ends the move. A move of 4 s with a duration of 3 s gets to 0.75 of
    // the way and is then put back at its start.
    if (elapsed >= duration) {
        MoveBack();
        isMoving = false;
        isPlaying = false;
        if (GameObject* root = effectRoot.Get()) root->SetActive(false);
    }
}

// --- ParticleHitSpawner ------------------------------------------------------------------------------

void ParticleHitSpawner::Awake() {
    engine::ParticleSystem* system = particles.Get();
    if (!system) system = GetComponent<engine::ParticleSystem>();
    if (!system) return;
    particles = system;
    // The listener is stored in the particle system, which may outlive this component, so it
    // captures a checked reference instead of a bare this.
    engine::Ref<ParticleHitSpawner> self(this);
    system->onParticleCollision.AddListener([self](GameObject& other) {
        if (ParticleHitSpawner* s = self.Get()) s->OnParticleCollision(other);
    });
}

void ParticleHitSpawner::OnParticleCollision(GameObject& other) {
    engine::ParticleSystem* system = particles.Get();
    if (!system) return;
    std::vector<engine::ParticleCollisionEvent> events;
    system->GetCollisionEvents(&other, events);
    // Each contact point spawns each template: 3 contacts and 2 templates make 6 objects, each
    // with its own timer.
    for (const engine::ParticleCollisionEvent& e : events)
        for (const engine::Template& templ : hitEffects) {
            GameObject* g = engine::Instantiate(templ, e.intersection + e.normal * surfaceOffset,
                                                engine::QuaternionIdentity(), useWorldSpace ? nullptr : &transform());
            if (!g) continue;
            Transform& t = g->transform();
            // Three orientations: towards this object, along the surface normal with the offset
            // added, or the offset alone as absolute angles. A zero offset takes the normal even
            // when useOnlyRotationOffset is set, as it is by default.
            if (faceSource) {
                t.LookAt(transform().position());
            } else if (rotationOffset == Vector3(0.0f) || !useOnlyRotationOffset) {
                t.LookAt(e.intersection + e.normal);
                t.Rotate(rotationOffset);
            } else {
                t.set_eulerAngles(rotationOffset);
            }
            StartRoutine(DestroyLater(destroyDelay, g));
        }
    // The extra half second lets this collision's effects go first: with the default delay they
    // are destroyed after 5 s and this object after 5.5 s. A collision that reports no contacts
    // does not start the countdown.
    if (destroySelf && !events.empty()) StartRoutine(DestroyLater(destroyDelay + 0.5f, &gameObject()));
}

// --- AttachedIndicator(Pool) --------------------------------------------------------------------------------

void AttachedIndicator::SetHeight(float posYOffset) {
    if (Transform* v = visual.Get()) {
        Vector3 p = v->localPosition();
        p.y = posYOffset;
        v->set_localPosition(p);
    }
}

void AttachedIndicator::SetScale(float scale) {
    if (Transform* v = visual.Get()) v->set_localScale(Vector3(scale));
}

AttachedIndicatorPool* AttachedIndicatorPool::Instance() { return g_indicators.Get(); }

void AttachedIndicatorPool::Awake() {
    if (Claim(g_indicators, this)) engine::DontDestroyOnLoad(&gameObject());
}

void AttachedIndicatorPool::OnDestroy() {
    if (g_indicators.Get() == this) g_indicators.Reset();
}

// attachedParents runs parallel to indicators: entry k is the object that indicator k hangs under,
// or empty when it is free.
void AttachedIndicatorPool::Start() {
    for (const auto& ref : indicators)
        if (AttachedIndicator* i = ref.Get()) i->gameObject().SetActive(false);
    attachedParents.assign(indicators.size(), {});
}

// Bringing the indicator back under the pool detaches it from the former parent, so it no longer
// depends on that object's lifetime. Safe to repeat on a free slot, as ReturnAll does.
void AttachedIndicatorPool::Free(size_t k) {
    if (AttachedIndicator* i = indicators[k].Get()) {
        i->gameObject().SetActive(false);
        i->transform().SetParent(&transform(), false);
    }
    attachedParents[k].Reset();
}

void AttachedIndicatorPool::Attach(Transform* parent, float posYOffset, float scale) {
    AttachedIndicatorPool* pool = Instance();
    if (!pool || !parent) return;
    // Keeps the parallel list as long as indicators, so the write to entry k below stays in range
    // even if Start has not run or indicators were added.
    pool->attachedParents.resize(pool->indicators.size());
    for (size_t k = 0; k < pool->indicators.size(); ++k) {
        AttachedIndicator* i = pool->indicators[k].Get();
        // activeSelf is used because an indicator under a hidden parent still belongs to that
        // parent until Update frees it. When all are taken, the call ends without attaching
        // anything.
        if (!i || i->gameObject().activeSelf()) continue;
        i->SetHeight(posYOffset);
        i->SetScale(scale);
        i->transform().SetParent(parent, false);
        i->transform().set_localPosition(Vector3(0.0f));
        i->gameObject().SetActive(true);
        pool->attachedParents[k] = &parent->gameObject();
        return;
    }
}

void AttachedIndicatorPool::Update() {
    for (size_t k = 0; k < attachedParents.size() && k < indicators.size(); ++k) {
        if (!attachedParents[k]) {
            // A parent destroyed outright frees its indicator too.
            if (AttachedIndicator* i = indicators[k].Get(); i && i->gameObject().activeSelf()) Free(k);
            continue;
        }
        // Checks the whole hierarchy, so hiding an ancestor of the parent releases the indicator
        // as well. It does not come back when the parent is shown again; Attach has to be called
        // anew.
        if (!attachedParents[k]->activeInHierarchy()) Free(k);
    }
}

void AttachedIndicatorPool::ReturnAll() {
    AttachedIndicatorPool* pool = Instance();
    if (!pool) return;
    pool->attachedParents.resize(pool->indicators.size());
    for (size_t k = 0; k < pool->indicators.size(); ++k) pool->Free(k);
}

// --- props ----------------------------------------------------------------------------------------------------

AttachablePropPool* AttachablePropPool::Instance() { return g_props.Get(); }

void AttachablePropPool::Awake() {
    if (!Claim(g_props, this)) return;
    engine::DontDestroyOnLoad(&gameObject());
    for (const auto& ref : props)
        if (PooledAttachPoint* p = ref.Get()) p->gameObject().SetActive(false);
}

void AttachablePropPool::OnDestroy() {
    if (g_props.Get() == this) g_props.Reset();
}

// Activating the prop here marks it as taken, so a second call cannot return the same one. It
// stays taken until it is deactivated, which Release does.
PooledAttachPoint* AttachablePropPool::GetFree() {
    for (const auto& ref : props)
        if (PooledAttachPoint* p = ref.Get(); p && !p->gameObject().activeSelf()) {
            p->gameObject().SetActive(true);
            return p;
        }
    return nullptr;
}

// Copies the pose first and then parents the part, so that it follows the given transform from
// there on. PlaceSecondPart copies the pose once and sets no parent.
void PooledAttachPoint::AttachTo(Transform* inputTransform) {
    GameObject* part = attachedPart.Get();
    if (!part || !inputTransform) return;
    part->transform().SetPositionAndRotation(inputTransform->position(), inputTransform->rotation());
    part->transform().SetParent(inputTransform);
}

void PooledAttachPoint::PlaceSecondPart(Transform* inputTransform) {
    if (GameObject* part = secondPart.Get(); part && inputTransform)
        part->transform().SetPositionAndRotation(inputTransform->position(), inputTransform->rotation());
}

// Returns the prop to the pool and takes the attached part off the transform it was following.
// Without a homeParent the part is left with no parent.
void PooledAttachPoint::Release() {
    gameObject().SetActive(false);
    if (GameObject* part = attachedPart.Get())
        part->transform().SetParent(homeParent ? &homeParent->transform() : nullptr);
}
