#pragma once
// Small components that move, scroll, pop or switch scene objects and UI,
// plus a few data and marker types. Each works alone on its own object; all
// times are scaled game time. FollowTarget and ObjectToggle have their own
// files.
//
// SmoothLocalMover: eases its local position toward a target (the local
//   origin until one is given) by clamp01(dt * 7) a frame; MoveToX / MoveToY
//   aim at (x, home y, 0) / (home x, y, 0), home being the start position.
// PopupFrameAnimator: SetActive shows or hides the frame; while the game is
//   paused (time scale <= 0) the opening animation is switched off and the
//   frame shown at full scale. SetListScale scales every listed transform.
// PopScaleEffect: Pop drops the scale to half, then every physics step grows
//   it by 1.15 until it reaches the remembered scale, which it then takes.
// RandomVariantPicker: when enabled, shows one listed object at random and
//   gives the renderers random materials.
// LoopingForwardMover: flies forward, speeding up by its factor each frame,
//   and jumps back to its anchor every reset interval.
// ScrollingTextureAnimator: scrolls two materials' "_OffsetX" and "_Texture"
//   offsets; they are set back to zero when the application quits.
// TexturedLineLink: a two-point line between two objects whose texture
//   repeats every 4 units of their distance in the x-y plane.
// TextureScroller: scrolls its renderer's main texture with time.
// AmbientSoundLoop: plays its clip once every interval (after a first delay),
//   optionally at a random volume.
// DoSize: tweens the uniform scale to a size in 0.1 s.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Animation;
class AudioClip;
class GameObject;
class LineRenderer;
class Material;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

// An event carrying one float.
class FloatValueEvent {
public:
    void AddListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
    void Invoke(float value) const {
        for (const auto& f : listeners_) f(value);
    }

private:
    std::vector<std::function<void(float)>> listeners_;
};

// A designer data asset holding 13 object templates.
struct TemplateSetAsset {
    engine::Template templates[13];
};

class SmoothLocalMover : public engine::Component {
    ENGINE_COMPONENT(SmoothLocalMover)

    void Start() override;
    void Update() override;
    void MoveToX(float posX);
    void MoveToY(float posY);
    // Clears the moving mark (the easing does not read it).
    void Stop() { moving = false; }

    float easing = 7.0f;
    engine::Vector3 home{0.0f, 0.0f, 0.0f};
    engine::Vector3 target{0.0f, 0.0f, 0.0f};
    bool moving = false;
};

class PopupFrameAnimator : public engine::Component {
    ENGINE_COMPONENT(PopupFrameAnimator)

    void Start() override;
    void SetActive(bool isActive);
    void SetListScale(float scale);

    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::Animation> openingAnimation;
    std::vector<engine::Ref<engine::Transform>> transforms;

private:
    void AnimationRule();
};

class PopScaleEffect : public engine::Component {
    ENGINE_COMPONENT(PopScaleEffect)

    void Awake() override;
    void Pop();
    void FixedUpdate() override;

    float startFactor = 0.5f;
    float growth = 1.15f;
    bool active = false;
    float rememberedX = 1.0f, rememberedY = 1.0f;
};

class RandomVariantPicker : public engine::Component {
    ENGINE_COMPONENT(RandomVariantPicker)

    void OnEnable() override { PickVariant(); }
    void PickVariant();

    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<engine::Ref<engine::Renderer>> renderers;
};

class LoopingForwardMover : public engine::Component {
    ENGINE_COMPONENT(LoopingForwardMover)

    void Start() override;
    void Update() override;
    void ResetToAnchor();

    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::ParticleSystem> particleEffect;
    float startSpeed = 15.0f;
    float speedFactor = 1.0f;
    float resetInterval = 1.0f;
    float speed = 0.0f;

private:
    float sinceReset_ = 0.0f;
};

class ScrollingTextureAnimator : public engine::Component {
    ENGINE_COMPONENT(ScrollingTextureAnimator)

    void Update() override;
    void OnApplicationQuit() override;

    std::shared_ptr<engine::Material> materialA, materialB;
    float s1 = 1.0f, s2 = 1.0f, s3 = 1.0f, s4 = 1.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f;
};

class TexturedLineLink : public engine::Component {
    ENGINE_COMPONENT(TexturedLineLink)

    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::Transform> endA, endB;
    engine::Ref<engine::LineRenderer> line;
};

class TextureScroller : public engine::Component {
    ENGINE_COMPONENT(TextureScroller)

    void Start() override;
    void Update() override;

    float speedX = 0.5f, speedY = 0.5f;
    engine::Ref<engine::Renderer> target;

private:
    float startTime_ = 0.0f;
};

class AmbientSoundLoop : public engine::Component {
    ENGINE_COMPONENT(AmbientSoundLoop)

    void Start() override;
    void LoopAudio();

    bool repeat = true;
    float interval = 2.0f;
    float firstDelay = 0.0f;
    bool randomVolume = false;
    float minVolume = 0.4f, maxVolume = 1.0f;

private:
    std::shared_ptr<engine::AudioClip> clip_;
};

class DoSize : public engine::Component {
    ENGINE_COMPONENT(DoSize)

    void DORectScale(float size);
};

// Components without behaviour that mark objects in scenes.
class EmptyMarker : public engine::Component {
    ENGINE_COMPONENT(EmptyMarker)
};
class MarkerComponent : public engine::Component {
    ENGINE_COMPONENT(MarkerComponent)
};
class InertMarker : public engine::Component {
    ENGINE_COMPONENT(InertMarker)
    float value = 4.0f;
};
// An editing-time tool; nothing at run time.
class ObjectConversionTool : public engine::Component {
    ENGINE_COMPONENT(ObjectConversionTool)
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Template replacement;
    bool keepNames = false, keepParents = false;
};
