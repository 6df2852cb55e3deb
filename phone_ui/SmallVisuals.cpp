/*
 * Drives small visual and sound effects from the engine's lifecycle calls. Start, Awake or
 * OnEnable captures a baseline, such as a home position, resting scale, start time or clip, and
 * the update methods then work from it, so a baseline changed later in the scene is not picked up.
 * Calls like MoveToX or Pop set a target or flag and leave the motion to the next updates. The
 * components share no state of their own; materials are held by shared pointer, so a change to one
 * shows wherever it is used.
 */
#include "phone_ui/SmallVisuals.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using engine::Vector2;
using engine::Vector3;

// --- SmoothLocalMover ---------------------------------------------------------------

void SmoothLocalMover::Start() { home = transform().localPosition(); }

// Each frame covers a share of the distance that is left, so the motion slows as it nears the
// target: at 0.02 s and easing 7 the share is 0.14. The clamp stops a long frame (over 1/7 s) from
// overshooting.
void SmoothLocalMover::Update() {
    transform().set_localPosition(
        engine::Lerp(transform().localPosition(), target, engine::Clamp01(engine::Time::deltaTime() * easing)));
}

// Takes y from home, not from the current position, so an earlier MoveToY is dropped rather than
// combined into a diagonal. Needs Start to have run, or home is still zero.
void SmoothLocalMover::MoveToX(float posX) {
    target = Vector3(posX, home.y, 0.0f);
    moving = true;
}

void SmoothLocalMover::MoveToY(float posY) {
    target = Vector3(home.x, posY, 0.0f);
    moving = true;
}

// --- PopupFrameAnimator ---------------------------------------------------------------

void PopupFrameAnimator::Start() {
    if (engine::GameObject* f = frame.Get()) f->SetActive(false);
    gameObject().SetActive(false);
}

// Runs before each change of the frame, so the animation's enabled state already matches the time
// scale when the frame appears. With the animation off nothing here would scale the frame up,
// hence the direct set to 1.
void PopupFrameAnimator::AnimationRule() {
    engine::Animation* animation = openingAnimation.Get();
    if (engine::Time::timeScale() <= 0.0f) {
        if (animation) animation->set_enabled(false);
        if (engine::GameObject* f = frame.Get()) f->transform().set_localScale(Vector3(1.0f));
    } else if (animation) {
        animation->set_enabled(true);
    }
}

void PopupFrameAnimator::SetActive(bool isActive) {
    AnimationRule();
    if (engine::GameObject* f = frame.Get()) f->SetActive(isActive);
}

void PopupFrameAnimator::SetListScale(float scale) {
    AnimationRule();
    for (const auto& ref : transforms)
        if (engine::Transform* t = ref.Get()) t->set_localScale(Vector3(scale));
}

// --- PopScaleEffect ------------------------------------------------------------------------

void PopScaleEffect::Awake() {
    rememberedX = transform().localScale().x;
    rememberedY = transform().localScale().y;
}

void PopScaleEffect::Pop() {
    active = true;
    transform().set_localScale(Vector3(startFactor * rememberedX, startFactor * rememberedY, 1.0f));
}

// With the defaults, growth from 0.5 passes the remembered scale on the fifth step (0.5 * 1.15^5 =
// 1.006), and the sixth step sets the exact value and stops. Only y is tested; x grows by the same
// factor from the same fraction, so both arrive together.
void PopScaleEffect::FixedUpdate() {
    if (!active) return;
    const Vector3 s = transform().localScale();
    if (s.y < rememberedY) {
        transform().set_localScale(Vector3(s.x * growth, s.y * growth, 1.0f));
    } else {
        transform().set_localScale(Vector3(rememberedX, rememberedY, 1.0f));
        active = false;
    }
}

// --- RandomVariantPicker ------------------------------------------------------------------

void RandomVariantPicker::PickVariant() {
    for (const auto& ref : objects)
        if (engine::GameObject* g = ref.Get()) g->SetActive(false);
    // The draw is used directly as an index, so the upper bound has to be exclusive. If the drawn
    // reference is empty, no object is shown.
    if (!objects.empty())
        if (engine::GameObject* g =
                objects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size())))].Get())
            g->SetActive(true);
    if (materials.empty()) return;
    const int n = static_cast<int>(materials.size());
    // Two independent draws, which may pick the same material.
    const auto first = materials[static_cast<size_t>(engine::Random::Range(0, n))];
    const auto second = materials[static_cast<size_t>(engine::Random::Range(0, n))];
    for (const auto& ref : renderers)
        if (engine::Renderer* r = ref.Get()) r->set_sharedMaterial(first);
    // The first renderer was given the shared material in the loop above and is overwritten here,
    // so this must stay after it. With a single renderer only the second draw shows.
    if (!renderers.empty())
        if (engine::Renderer* r = renderers.front().Get()) r->set_sharedMaterial(second);
}

// --- LoopingForwardMover ------------------------------------------------------------------

void LoopingForwardMover::Start() {
    if (engine::ParticleSystem* p = particleEffect.Get()) p->Play();
    speed = startSpeed;
    ResetToAnchor();
}

void LoopingForwardMover::Update() {
    const float dt = engine::Time::deltaTime();
    sinceReset_ += dt;
    // An interval of zero or less turns the jumps off. Subtracting the interval instead of zeroing
    // the timer keeps the remainder: at 1.02 s with interval 1, 0.02 s counts toward the next
    // round, so the rhythm does not drift.
    if (resetInterval > 0.0f && sinceReset_ >= resetInterval) {
        sinceReset_ -= resetInterval;
        ResetToAnchor();
    }
    speed *= speedFactor;
    transform().set_position(transform().position() + transform().forward() * speed * dt);
}

// The speed goes back to its start value even without an anchor; the object then flies on from
// where it is.
void LoopingForwardMover::ResetToAnchor() {
    speed = startSpeed;
    if (engine::Transform* a = anchor.Get()) transform().set_position(a->position());
}

// --- ScrollingTextureAnimator -----------------------------------------------------------------

void ScrollingTextureAnimator::Update() {
    // The offsets pair up crosswise: a1 and a3 are x and y of materialA, a2 and a4 those of
    // materialB. "_OffsetX" receives the same value as the texture's x offset.
    const float dt = engine::Time::deltaTime();
    a1 += dt * s1;
    a2 += dt * s2;
    a3 += dt * s3;
    a4 += dt * s4;
    if (materialA) {
        materialA->SetFloat("_OffsetX", a1);
        materialA->SetTextureOffset("_Texture", Vector2(a1, a3));
    }
    if (materialB) {
        materialB->SetFloat("_OffsetX", a2);
        materialB->SetTextureOffset("_Texture", Vector2(a2, a4));
    }
}

void ScrollingTextureAnimator::OnApplicationQuit() {
    for (const auto& m : {materialA, materialB})
        if (m) {
            m->SetTextureOffset("_Texture", Vector2(0.0f));
            m->SetFloat("_OffsetX", 0.0f);
        }
}

// --- TexturedLineLink -------------------------------------------------------------------------

void TexturedLineLink::OnEnable() {
    engine::LineRenderer* l = line.Get();
    if (!l) l = GetComponent<engine::LineRenderer>();
    if (!l) return;
    // Stores the line found on this object, because Update reads the reference and does no lookup
    // of its own.
    line = l;
    // Update writes points 0 and 1, so the count must be 2 first. Both start at the origin, giving
    // a line without length until both ends are set.
    l->set_positionCount(2);
    l->SetPosition(0, Vector3(0.0f));
    l->SetPosition(1, Vector3(0.0f));
}

void TexturedLineLink::Update() {
    engine::LineRenderer* l = line.Get();
    engine::Transform* a = endA.Get();
    engine::Transform* b = endB.Get();
    if (!l || !a || !b) return;
    l->SetPosition(0, a->position());
    l->SetPosition(1, b->position());
    const Vector3 d = a->position() - b->position();
    const float planar = std::sqrt(d.x * d.x + d.y * d.y);
    // The scale rises in steps of 2 for each started 4 units, so the pattern does not stretch
    // smoothly with distance: a planar distance of 10 gives ceil(2.5) = 3 and a scale of 6, and 8
    // gives 4.
    if (const auto& m = l->material()) m->set_mainTextureScale(Vector2(2.0f * std::ceil(planar / 4.0f), 1.0f));
}

// --- TextureScroller --------------------------------------------------------------------------

void TextureScroller::Start() {
    startTime_ = engine::Time::time();
    if (!target) target = GetComponent<engine::Renderer>();
}

void TextureScroller::Update() {
    engine::Renderer* r = target.Get();
    if (!r) return;
    const std::shared_ptr<engine::Material> m = r->material();
    // The offset is computed from the elapsed time instead of being summed per frame, so it begins
    // at 0 and gathers no rounding error: 3 s at speed 0.5 gives 1.5.
    const float t = engine::Time::time() - startTime_;
    if (m) m->set_mainTextureOffset(Vector2(t * speedX, t * speedY));
}

// --- AmbientSoundLoop -------------------------------------------------------------------------

namespace {
// The loop has no exit and uses self on every round, so it must not outlive the component that
// started it.
engine::Routine LoopRoutine(AmbientSoundLoop* self, float firstDelay, float interval) {
    co_await engine::Wait(firstDelay);
    for (;;) {
        self->LoopAudio();
        co_await engine::Wait(interval);
    }
}
}  // namespace

void AmbientSoundLoop::Start() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // The clip is taken once; a clip assigned to the source later is not played by LoopAudio.
    clip_ = source->clip();
    if (randomVolume) {
        // One draw per Start, not one per play: the repeats keep this volume.
        source->set_volume(engine::Random::Range(minVolume, maxVolume));
        LoopAudio();
    }
    if (repeat) StartRoutine(LoopRoutine(this, firstDelay, interval));
}

void AmbientSoundLoop::LoopAudio() {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>())
        if (clip_) source->PlayOneShot(clip_);
}

// --- DoSize -------------------------------------------------------------------------------------

void DoSize::DORectScale(float size) { engine::Tweens::Scale(&transform(), size, 0.1f); }
