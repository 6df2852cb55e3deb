/*
 * Runs a particle system's play state and steps its particles. LateUpdate makes one step: living
 * particles age, move and are tested for hits, dead ones are dropped, new ones are born, and then
 * the objects hit are reported. playing_ and emitting_ are separate because a system whose
 * emission has run out still plays until its last particle dies. Play, Stop and Clear reach child
 * systems through one shared walk, and enabling or disabling the component keeps the registry that
 * rendering reads up to date.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
ComponentRegistry<ParticleSystem>& ParticleSystemRegistry() {
    static ComponentRegistry<ParticleSystem> registry;
    return registry;
}
}  // namespace detail

namespace {
[[maybe_unused]] const bool g_reset = StaticReset::Register([] { detail::ParticleSystemRegistry().Clear(); });
constexpr float kMinDuration = 0.05f;
}  // namespace

// The systems are collected before f runs on the first of them. The child search leaves out
// inactive objects, so this system may be missing from the list; it is then called first, and
// otherwise it is called in list order.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, false);
    bool self = false;
    for (ParticleSystem* ps : systems) self = self || ps == this;
    if (!self) f(*this);  // an inactive object still gets the call on itself
    for (ParticleSystem* ps : systems) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    const bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& ps) {
        // Marks the system as already controlled, so a Stop before the first Start keeps
        // playOnAwake from starting it there.
        ps.playRequested_ = true;
        ps.StopSelf(clear);
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (!isActiveAndEnabled() || count <= 0) return;
    Spawn(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, false);
    for (ParticleSystem* ps : systems)
        if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    playRequested_ = true;
    // A Play while emission runs leaves the cycle where it is; otherwise the time and the leftover
    // fraction restart at 0. Living particles stay in both cases.
    if (!emitting_) {
        time_ = 0.0f;
        emissionDebt_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::StopSelf(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Spawn(int count) {
    // Room is clamped at 0 because maxParticles may have been lowered below the living count. With
    // 995 alive, a limit of 1000 and a count of 10, five are born and the other five are lost, not
    // postponed.
    const int room = std::max(0, main_.maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    const Vector3 origin = transform().position();
    const Vector3 velocity = transform().forward() * main_.startSpeed;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = velocity;
        p.color = main_.startColor;
        p.size = main_.startSize;
        p.lifetime = main_.startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what lives; drop what has reached its lifetime or hit
    // something.
    collisionEvents_.clear();
    const bool collide = collision_.enabled && collision_.cast;
    for (Particle& p : particles_) {
        p.age += dt;
        const Vector3 from = p.position;
        p.position += p.velocity * dt;
        if (!collide || p.age >= p.lifetime) continue;
        ParticleCollisionEvent hit;
        if (collision_.cast(from, p.position, hit)) {
            hit.velocity = p.velocity;
            p.position = hit.intersection;
            // Reaching the lifetime early is how a hit kills the particle: the erase below removes
            // it.
            p.age = p.lifetime;
            collisionEvents_.push_back(hit);
        }
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    if (emitting_) {
        const float duration = std::max(main_.duration, kMinDuration);
        float span = dt;  // emitting time in this step
        time_ += dt;
        if (time_ >= duration) {
            if (main_.loop) {
                time_ = std::fmod(time_, duration);
            } else {
                // Counts the part of the step before the end: with duration 5, dt 0.03 and time_
                // going from 4.99 to 5.02, span is 0.01.
                span = std::max(0.0f, dt - (time_ - duration));
                time_ = duration;
                emitting_ = false;
            }
        }
        if (emission_.enabled && emission_.rateOverTime > 0.0f) {
            // The fraction carries over between steps: at rate 10 and dt 0.016 the debt grows by
            // 0.16, reaches 1.12 on the seventh step, and one particle is born with 0.12 left.
            emissionDebt_ += emission_.rateOverTime * span;
            const int n = static_cast<int>(std::floor(emissionDebt_));
            emissionDebt_ -= static_cast<float>(n);
            Spawn(n);
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Start() {
    if (main_.playOnAwake && !playRequested_) PlaySelf();
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
    // Each object hit this step, once, in the order of its first hit.
    std::vector<GameObject*> hitObjects;
    for (const ParticleCollisionEvent& e : collisionEvents_)
        if (GameObject* g = e.other.Get())
            if (std::find(hitObjects.begin(), hitObjects.end(), g) == hitObjects.end()) hitObjects.push_back(g);
    for (GameObject* g : hitObjects) onParticleCollision.Invoke(*g);
}

int ParticleSystem::GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const ParticleCollisionEvent& e : collisionEvents_)
        if (e.other.Get() == other) out.push_back(e);
    return static_cast<int>(out.size());
}

void ParticleSystem::OnEnable() {
    detail::ParticleSystemRegistry().Add(this, registryIndex_);
    // Before the first Start the playing is left to Start. A later enable plays even after an
    // earlier Stop, since playRequested_ is not asked here.
    if (started() && main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    detail::ParticleSystemRegistry().Remove(this, registryIndex_);
    StopSelf(true);
}

}  // namespace engine
