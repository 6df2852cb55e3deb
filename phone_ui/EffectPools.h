#pragma once
// Visual objects kept ready for reuse: a pool of hit and explosion effects,
// a player for a few fixed particle effects (with an optional move), a
// spawner that puts impact effects where its particles hit something, a pool
// of indicators that hang under an object as long as it is active, and a pool
// of two-part props. The pools are one per run (a second one removes itself)
// and their objects persist across scene loads.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "phone_ui/SmallVisuals.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

enum class EffectType { none = 0, slashHitFX = 1, explosionFX = 2 };

class EffectPool : public engine::Component {
    ENGINE_COMPONENT(EffectPool)

    static EffectPool* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // The first free effect of the type at the pose (following the target when
    // given); none for another type or when every one is in use.
    engine::GameObject* GetEffect(EffectType objectType, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Transform* followTarget);
    void ReturnEffect(engine::GameObject* gameobject);

    std::shared_ptr<const TemplateSetAsset> effectTemplates;
    engine::Vector3 parkingPosition{9999.0f, 9999.0f, 0.0f};
    engine::Ref<engine::GameObject> poolRoot;
    std::vector<engine::Ref<engine::GameObject>> slashHitPool, explosionPool;
    engine::Ref<engine::GameObject> lastCreated;
    int slashHitCount = 4;
    int explosionCount = 10;
    engine::Template slashHitTemplate, explosionTemplate;

    // The fill routine's steps.
    void CreateRoot();
    void Fill(const engine::Template& templ, int count, std::vector<engine::Ref<engine::GameObject>>& list);
};

enum class ParticleEffectType { ArenaRankUpFirework = 0, StarStream = 1 };

class ParticleEffectPlayer : public engine::Component {
    ENGINE_COMPONENT(ParticleEffectPlayer)

    static ParticleEffectPlayer* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Play(ParticleEffectType particleType);
    static void PlayMoving(ParticleEffectType particleType, const engine::Vector3& movePos, float time);

    engine::Ref<engine::GameObject> effectRoot;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<float> durations;
    bool isPlaying = false;
    float elapsed = 0.0f;
    float duration = 3.0f;
    bool isMoving = false;
    float moveProgress = 0.0f;
    float moveSpeed = 1.0f;
    engine::Vector3 startPosition{0.0f}, targetPosition{0.0f};
    engine::Ref<engine::Transform> movingTransform;

private:
    void PlayType(ParticleEffectType particleType);
    void MoveBack();
};

class ParticleHitSpawner : public engine::Component {
    ENGINE_COMPONENT(ParticleHitSpawner)

    void Awake() override;
    void OnParticleCollision(engine::GameObject& other);

    std::vector<engine::Template> hitEffects;
    float destroyDelay = 5.0f;
    bool useWorldSpace = false;
    float surfaceOffset = 0.0f;
    engine::Vector3 rotationOffset{0.0f};
    bool useOnlyRotationOffset = true;
    bool faceSource = false;
    bool destroySelf = true;
    engine::Ref<engine::ParticleSystem> particles;
};

class AttachedIndicator : public engine::Component {
    ENGINE_COMPONENT(AttachedIndicator)

    void SetHeight(float posYOffset);
    void SetScale(float scale);

    engine::Ref<engine::Transform> visual;
};

class AttachedIndicatorPool : public engine::Component {
    ENGINE_COMPONENT(AttachedIndicatorPool)

    static AttachedIndicatorPool* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    static void Attach(engine::Transform* parent, float posYOffset, float scale);
    static void ReturnAll();

    std::vector<engine::Ref<AttachedIndicator>> indicators;
    std::vector<engine::Ref<engine::GameObject>> attachedParents;

private:
    void Free(size_t k);
};

class PooledAttachPoint : public engine::Component {
    ENGINE_COMPONENT(PooledAttachPoint)

    void AttachTo(engine::Transform* inputTransform);
    void PlaceSecondPart(engine::Transform* inputTransform);
    void Release();

    engine::Ref<engine::GameObject> secondPart, attachedPart, homeParent;
};

class AttachablePropPool : public engine::Component {
    ENGINE_COMPONENT(AttachablePropPool)

    static AttachablePropPool* Instance();
    void Awake() override;
    void OnDestroy() override;

    PooledAttachPoint* GetFree();

    std::vector<engine::Ref<PooledAttachPoint>> props;
};
