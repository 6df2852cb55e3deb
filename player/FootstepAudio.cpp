/*
 * Turns the walking controller's motion and events into one-shot sounds. Start looks up the
 * neighbouring components and subscribes to the land and jump events, and OnDestroy takes both
 * subscriptions back with the ids Start stored. In between, Update feeds the horizontal speed to
 * TrackSteps, which decides whether a step is due and hands it to PlayStepSound. The sounds all
 * end in PlayOnce, which does nothing while no source is set.
 */
#include "player/FootstepAudio.h"

#include "core/AudioLoader.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "player/CharacterMover.h"
#include "player/MovementVectorMath.h"
#include "player/WalkerController.h"

void FootstepAudio::Start() {
    controller = GetComponent<MovementControllerBase>();
    animator = gameObject().GetComponentInChildren<engine::Animator>();
    mover = GetComponent<CharacterMover>();
    if (MovementControllerBase* c = controller.Get()) {
        // The listeners hold a Ref instead of a raw this, so an event that arrives after this
        // component is gone does nothing.
        engine::Ref<FootstepAudio> self(this);
        landListener_ = c->OnLand.AddListener([self](engine::Vector3 v) {
            if (FootstepAudio* f = self.Get()) f->HandleLanding(v);
        });
        jumpListener_ = c->OnJump.AddListener([self](engine::Vector3 v) {
            if (FootstepAudio* f = self.Get()) f->HandleJump(v);
        });
    }
    // Without an animator the curve would read 0 each frame and no step would ever fall due.
    if (!animator) stepsFromCurve = false;
}

void FootstepAudio::OnDestroy() {
    if (MovementControllerBase* c = controller.Get()) {
        c->OnLand.RemoveListener(landListener_);
        c->OnJump.RemoveListener(jumpListener_);
    }
}

void FootstepAudio::Update() {
    MovementControllerBase* c = controller.Get();
    if (!c) return;
    const engine::Vector3 horizontal = MovementVectorMath::RemoveAlong(c->GetVelocity(), transform().up());
    TrackSteps(glm::length(horizontal));
}

bool FootstepAudio::IsGrounded() const {
    if (const CharacterMover* m = mover.Get()) return m->IsGrounded();
    MovementControllerBase* c = controller.Get();
    return c && c->IsGrounded();
}

void FootstepAudio::TrackSteps(float _movementSpeed) {
    const bool canStep = _movementSpeed > kMinStepSpeed && IsGrounded();
    bool due = false;
    if (stepsFromCurve) {
        const engine::Animator* a = animator.Get();
        const float c = a ? a->GetFloat("FootStep") : 0.0f;
        // Leaving 0 counts as a change, reaching it does not: 0, 0.3, 0, 0.3 gives two steps.
        const bool signChanged = (c > 0.0f && previousCurveValue <= 0.0f) || (c < 0.0f && previousCurveValue >= 0.0f);
        due = signChanged && canStep;
        // Stored even when no step may sound, so a change in the air is used up there and not
        // played after landing.
        previousCurveValue = c;
    } else {
        distanceSinceStep += engine::Time::deltaTime() * _movementSpeed;
        if (distanceSinceStep > stepLength) {
            due = canStep;
            distanceSinceStep = 0.0f;
        }
    }
    if (due) PlayStepSound(_movementSpeed);
}

void FootstepAudio::PlayStepSound(float) {
    if (stepClips.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(stepClips.size()));
    const float jitter = engine::Random::Range(-volumeJitter, volumeJitter);
    // With the defaults 0.1 and 0.2 this gives 0.08 to 0.12 before the sfxVolume scale.
    PlayOnce(stepClips[static_cast<size_t>(index)], AudioLoader::sfxVolume * (baseVolume + baseVolume * jitter));
}

void FootstepAudio::HandleLanding(const engine::Vector3& _v) {
    // Falling is negative along up: at 5.0, a landing at -4.9 stays silent and one at -5.0 sounds.
    if (MovementVectorMath::DotAlong(_v, transform().up()) > -landSoundSpeed) return;
    PlayOnce(landingSound, baseVolume * AudioLoader::sfxVolume);
}

void FootstepAudio::HandleJump(const engine::Vector3&) { PlayOnce(jumpSound, baseVolume * AudioLoader::sfxVolume); }

void FootstepAudio::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* source = soundSource.Get()) source->PlayOneShot(clip, volume);
}
