#pragma once
// ParticleSystem with a simple built-in simulation (the same headless and
// with a GPU backend, which only draws the particles).
//
// - While playing and emitting, particles are born at emission.rateOverTime
//   per second at the object's position, moving along its forward axis at
//   startSpeed, with startColor, startSize and startLifetime; Emit(n) makes n
//   at once. A particle dies when its age reaches its lifetime. Never more
//   than maxParticles live.
// - Time runs with the scaled frame time (in LateUpdate). A looping system
//   emits until stopped. A non-looping one stops emitting after `duration`
//   seconds and stays isPlaying until its last particle has died.
// - Stop(): isPlaying turns false at once and emission ends; living particles
//   live on (StopEmittingAndClear removes them). Clear() removes particles
//   only. Play(), Stop() and Clear() act on the particle systems of active
//   children too unless withChildren is false.
// - playOnAwake (default true): the system starts playing at its first Start
//   (so values set right after AddComponent count) unless Play or Stop was
//   called before, and again each time it is re-enabled. Disabling the
//   component or its object stops it and removes its particles.
// - Play and Emit do nothing while the component is not enabled on an active
//   object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Listeners.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    Color color = Color::white;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float remainingLifetime() const { return lifetime - age; }
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class GameObject;

// Where a particle hit something: the point, the surface normal there, the
// particle's velocity, and the object hit.
struct ParticleCollisionEvent {
    Vector3 intersection{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector3 velocity{0, 0, 0};
    Ref<GameObject> other;
};

class ParticleSystem final : public Component {
public:
    ENGINE_COMPONENT(ParticleSystem)

    struct MainModule {
        float duration = 5.0f;  // seconds of one cycle (at least 0.05)
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
    };

    // Collisions: with the module enabled and a cast given, each particle's
    // step from its old to its new position is cast (the game supplies the
    // physics query: true with the point, normal and object when it hits);
    // a particle that hits dies there and the hit becomes a collision event.
    // After the step the system's listeners get each object hit once, and
    // GetCollisionEvents gives that object's events of the step.
    struct CollisionModule {
        bool enabled = false;
        std::function<bool(const Vector3& from, const Vector3& to, ParticleCollisionEvent& hit)> cast;
    };
    CollisionModule& collision() { return collision_; }
    Listeners<GameObject&> onParticleCollision;
    int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing or with living particles (here or, withChildren, in a child).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    static void ForEachEnabled(F&& f);

private:
    void PlaySelf();
    void StopSelf(bool clear);
    void Spawn(int count);
    void Simulate(float dt);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    MainModule main_;
    EmissionModule emission_;
    CollisionModule collision_;
    std::vector<ParticleCollisionEvent> collisionEvents_;  // of the last step
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool playRequested_ = false;  // Play or Stop was called before Start
    int registryIndex_ = -1;
};

namespace detail {
ComponentRegistry<ParticleSystem>& ParticleSystemRegistry();
}  // namespace detail

template <class F>
void ParticleSystem::ForEachEnabled(F&& f) {
    detail::ParticleSystemRegistry().ForEach(std::forward<F>(f));
}

}  // namespace engine
