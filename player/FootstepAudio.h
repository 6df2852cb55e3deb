#pragma once
// FootstepAudio: the player's footstep, jump and landing sounds, on the body
// next to the walking controller and the character mover.
//
// Steps follow the animator's "FootStep" curve (a step at each change of its
// sign) or, without an animator, the distance walked (a step each time more
// than stepLength was covered since the last one). Either way a step sounds
// only while the horizontal speed (the controller's velocity without its
// part along the body's up axis) is above 0.05 and the mover is grounded;
// in distance mode the distance starts again from 0 at each due step,
// sounded or not. A step plays a random clip of stepClips at
// baseVolume x (1 + R(-volumeJitter, volumeJitter)), a jump jumpSound and a
// landing at landSoundSpeed or faster downward landingSound, both at
// baseVolume; every volume is scaled by the sound-effect setting
// (AudioLoader::sfxVolume). All sounds are one-shots of soundSource.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine
class CharacterMover;
class MovementControllerBase;

class FootstepAudio : public engine::Component {
    ENGINE_COMPONENT(FootstepAudio)

    // Found at set-up.
    engine::Ref<MovementControllerBase> controller;
    engine::Ref<engine::Animator> animator;
    engine::Ref<CharacterMover> mover;

    engine::Ref<engine::AudioSource> soundSource;
    bool stepsFromCurve = true;  // false at set-up without an animator
    float landSoundSpeed = 5.0f;
    float stepLength = 0.2f;
    float distanceSinceStep = 0.0f;
    float previousCurveValue = 0.0f;
    float baseVolume = 0.1f;
    float volumeJitter = 0.2f;
    std::vector<std::shared_ptr<engine::AudioClip>> stepClips;
    std::shared_ptr<engine::AudioClip> jumpSound;
    std::shared_ptr<engine::AudioClip> landingSound;

    // Below this speed nobody walks.
    static constexpr float kMinStepSpeed = 0.05f;

    void TrackSteps(float _movementSpeed);
    void PlayStepSound(float _movementSpeed);
    // _v: the momentum at landing.
    void HandleLanding(const engine::Vector3& _v);
    void HandleJump(const engine::Vector3& _v);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsGrounded() const;
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    int landListener_ = 0;
    int jumpListener_ = 0;
};
