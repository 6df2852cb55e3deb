/*
 * Plays named effects, loops and cross-faded music on a prepared set of audio sources. Static
 * calls find the singleton and pass the work to it; without one, no source is touched. Effects and
 * music both use a source's clip slot as the sign that it is taken: PlayOneShot and ChangeMusic
 * fill slots, and the per-frame CleanUpPool and StepMusicBlend empty them again. Awake must
 * therefore run after the pool is filled, and Update must keep running for sources to be freed and
 * new music to become audible.
 */
#include "core/AudioLoader.h"

#include <algorithm>
#include <climits>

#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

[[maybe_unused]] const bool g_resetRegistered = engine::StaticReset::Register([] { AudioLoader::ResetStatics(); });

engine::AudioSource* AddSource(engine::GameObject* parent, const std::string& name, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->set_spatialBlend(0.0f);
    return source;
}

}  // namespace

void AudioLoader::ResetStatics() {
    musicVolume = 1.0f;
    sfxVolume = 1.0f;
    isSfxMuted = false;
}

// --- creation --------------------------------------------------------------------

AudioLoader* AudioLoader::CreateWithSources(int poolSize) {
    engine::GameObject* root = engine::GameObject::Create("AudioLoader");
    // Persistent from the start, so that the object wakes when it is switched
    // on below even inside a scene builder; built inactive, so that the
    // loader wakes with its sources in place.
    engine::DontDestroyOnLoad(root);
    root->SetActive(false);
    // Held by Ref because switching the root on runs Awake, which may destroy the object when
    // another loader exists; the Ref then yields null at the return.
    engine::Ref<AudioLoader> loader(root->AddComponent<AudioLoader>());

    engine::AudioSource* music1 = AddSource(root, "MusicSource1", true);
    engine::AudioSource* music2 = AddSource(root, "MusicSource2", true);
    // Silent until the first cross-fade step gives them their weight.
    music1->set_volume(0.0f);
    music2->set_volume(0.0f);
    loader->musicSource1 = music1;
    loader->musicSource2 = music2;

    engine::GameObject* pool = engine::GameObject::Create("SfxPool", &root->transform());
    for (int i = 0; i < std::max(poolSize, 0); ++i)
        loader->sfxPool.emplace_back(AddSource(pool, "Sfx" + std::to_string(i), false));

    // Entry i belongs to loop source i + 1; a null entry leaves that source without a clip.
    const char* loopClips[6] = {kPackValueLoopClip, kCountUpLoopClip, nullptr, nullptr, nullptr, kSprayLoopClip};
    engine::Ref<engine::AudioSource>* loops[6] = {&loader->loopSource1, &loader->loopSource2, &loader->loopSource3,
                                                  &loader->loopSource4, &loader->loopSource5, &loader->loopSource6};
    for (int i = 0; i < 6; ++i) {
        engine::AudioSource* source = AddSource(root, "LoopSource" + std::to_string(i + 1), true);
        if (loopClips[i]) source->set_clip(engine::AudioClipLibrary::Load(std::string(kResourcePrefix) + loopClips[i]));
        // Starts disabled so that the first request to switch on is a change of state, which
        // SwitchLoop needs before it plays.
        source->set_enabled(false);
        *loops[i] = source;
    }

    root->SetActive(true);
    return loader.Get();
}

void AudioLoader::Awake() {
    engine::Ref<AudioLoader>& slot = InstanceClone();
    // A duplicate leaves before touching the slot, so the slot keeps the first loader.
    if (AudioLoader* other = slot.Get(); other && other != this) {
        engine::Destroy(&gameObject());
        return;
    }
    slot = this;
    engine::DontDestroyOnLoad(&gameObject());
    // Read once the pool is complete; CleanUpPool examines no index beyond this count, so a source
    // added later would keep its clip.
    poolSize = static_cast<int>(sfxPool.size());
    // Source 1 counts as current although it is still empty, so the first track normally goes to
    // source 2 and fades in as this weight falls.
    musicFade1 = 1.0f;
    musicFade2 = 0.0f;
}

// --- clips -------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> AudioLoader::GetClip(const std::string& audioName) {
    if (auto it = clipCache.find(audioName); it != clipCache.end()) return it->second;
    auto clip = engine::AudioClipLibrary::Load(kResourcePrefix + audioName);
    clipCache.emplace(audioName, clip);
    return clip;
}

// --- one-shots -----------------------------------------------------------------------

void AudioLoader::PlaySfx(const std::string& audioName, float volume, float pitch) {
    if (!FormatUtility::isSceneReady) return;
    if (AudioLoader* self = Instance()) self->PlayOneShot(audioName, volume, pitch);
}

void AudioLoader::PlayOneShot(const std::string& audioName, float volume, float pitch) {
    for (auto& ref : sfxPool) {
        engine::AudioSource* source = ref.Get();
        // The clip slot, not isPlaying, marks a source as taken, so a finished effect holds its
        // source until CleanUpPool reaches it.
        if (!source || source->clip()) continue;
        source->set_clip(GetClip(audioName));
        source->set_pitch(pitch);
        // With the default scale of 2, a setting of 0.5 and a call volume of 0.4 give 2 x 0.5 x
        // 0.5 x 0.4 = 0.2.
        source->set_volume(sfxVolumeScale * sfxVolume * sfxVolume * volume);
        source->Play();
        return;
    }
}

void AudioLoader::PlayButtonTap(float, float pitch) { PlaySfx("SFX_ButtonLightTap", 0.4f, pitch); }
void AudioLoader::PlayPopupLow(float volume, float pitch) { PlaySfx("SFX_Popup_Low", volume, pitch); }
void AudioLoader::PlayConfirmSound(float, float) { PlaySfx("SFX_Popup2", 0.6f, 0.5f); }
void AudioLoader::PlayCancelSound(float, float) { PlaySfx("SFX_Popup2", 0.6f, 0.4f); }
void AudioLoader::PlayOpenScreenSound(float, float) { PlaySfx("SFX_Popup2", 0.6f, 0.5f); }
void AudioLoader::PlayCloseScreenSound(float, float) { PlaySfx("SFX_Popup2", 0.6f, 0.4f); }

// --- loops -----------------------------------------------------------------------------

engine::AudioSource* AudioLoader::loopSource(int loopNumber) const {
    switch (loopNumber) {
        case 1: return loopSource1.Get();
        case 2: return loopSource2.Get();
        case 3: return loopSource3.Get();
        case 4: return loopSource4.Get();
        case 5: return loopSource5.Get();
        case 6: return loopSource6.Get();
        default: return nullptr;
    }
}

void AudioLoader::SetPackValueLoop(bool isEnable) { SetLoopEnabled(1, isEnable); }
void AudioLoader::SetCountUpLoop(bool isEnable) { SetLoopEnabled(2, isEnable); }
void AudioLoader::SetSprayLoop(bool isEnable) { SetLoopEnabled(6, isEnable); }

void AudioLoader::SetLoopEnabled(int loopNumber, bool isEnable) {
    if (loopNumber < 1 || loopNumber > 6) return;
    if (AudioLoader* self = Instance()) self->SwitchLoop(self->loopSource(loopNumber), isEnable);
}

void AudioLoader::SwitchLoop(engine::AudioSource* source, bool isEnable) {
    if (!source) return;
    if (sfxVolume == 0.0f) {
        source->Stop();
        return;
    }
    // Callers may repeat the same request every frame: an unchanged state returns before Play, so
    // a running loop is not restarted.
    if (source->enabled() == isEnable) return;
    source->set_enabled(isEnable);
    if (!isEnable) {
        source->Stop();
    } else {
        source->set_volume(sfxVolume);
        source->Play();
    }
}

// --- music -------------------------------------------------------------------------------

void AudioLoader::PlayMusic(const std::string& audioName, float blendSpeed, bool isLinearBlend) {
    if (AudioLoader* self = Instance()) self->ChangeMusic(audioName, blendSpeed, isLinearBlend);
}

void AudioLoader::ChangeMusic(const std::string& audioName, float blendSpeed, bool linear) {
    engine::AudioSource* source1 = musicSource1.Get();
    engine::AudioSource* source2 = musicSource2.Get();
    if (!source1 || !source2) return;
    std::shared_ptr<engine::AudioClip> clip = GetClip(audioName);
    engine::AudioSource* current = isSecondMusicActive ? source2 : source1;
    // GetClip returns the cached pointer for a repeated name, so comparing pointers recognises the
    // current track. Two nulls also match: a name without a clip, asked for while the current
    // source is empty, changes nothing.
    if (current->clip() == clip) return;

    musicBlendSpeed = blendSpeed;
    isLinearBlend = linear;
    engine::AudioSource* incoming = source2->clip() ? source1 : source2;
    isSecondMusicActive = incoming == source2;
    isMusicBlending = true;
    incoming->set_clip(std::move(clip));
    incoming->Play();
}

void AudioLoader::StepMusicBlend(float deltaTime) {
    float& in = isSecondMusicActive ? musicFade2 : musicFade1;
    float& out = isSecondMusicActive ? musicFade1 : musicFade2;
    if (isLinearBlend) {
        // At a blend speed of 0.5 the position passes 0.95 after about 1.9 seconds; out is then
        // below the default threshold of 0.05 and the fade ends.
        linearBlendT += deltaTime * musicBlendSpeed;
        in = std::clamp(linearBlendT, 0.0f, 1.0f);
        out = 1.0f - in;
    } else {
        // The clamp stops a long frame from overshooting: 0.5 seconds at speed 4 would be a share
        // of 2 and take out from 1 to -1.
        const float share = std::clamp(deltaTime * musicBlendSpeed, 0.0f, 1.0f);
        out += (0.0f - out) * share;
        in += (1.0f - in) * share;
    }
    // A fade by shares below 1 only approaches zero, so it needs a cut-off: at a share of 0.1 a
    // weight of 1 falls below 0.05 on the 29th step. The weights are then set to exactly 1 and 0.
    if (out < fadeStopThreshold) {
        linearBlendT = 0.0f;
        isMusicBlending = false;
        in = 1.0f;
        out = 0.0f;
        if (engine::AudioSource* outgoing = (isSecondMusicActive ? musicSource1 : musicSource2).Get()) {
            outgoing->Stop();
            // The emptied slot is how ChangeMusic comes to alternate between the sources; this
            // one's volume becomes 0 below, so its next track starts silent.
            outgoing->set_clip(nullptr);
        }
    }
    ApplyMusicVolumes();
}

void AudioLoader::ApplyMusicVolumes() {
    if (engine::AudioSource* s = musicSource1.Get()) s->set_volume(musicVolumeScale * musicVolume * musicFade1);
    if (engine::AudioSource* s = musicSource2.Get()) s->set_volume(musicVolumeScale * musicVolume * musicFade2);
}

// --- volumes --------------------------------------------------------------------------------

void AudioLoader::MuteSfx() {
    // The flag is static and is set even without a loader; source volumes change only when one
    // exists.
    isSfxMuted = true;
    if (AudioLoader* self = Instance()) self->ApplyVolumes();
}

void AudioLoader::UnmuteSfx() {
    isSfxMuted = false;
    if (AudioLoader* self = Instance()) self->ApplyVolumes();
}

void AudioLoader::ApplyVolumes() {
    const float volume = isSfxMuted ? 0.0f : sfxVolume;
    for (auto& ref : sfxPool)
        if (engine::AudioSource* s = ref.Get()) s->set_volume(volume);
    for (int k = 1; k <= 4; ++k)
        if (engine::AudioSource* s = loopSource(k)) s->set_volume(volume);
    for (auto& ref : extraSfxSources)
        if (engine::AudioSource* s = ref.Get()) s->set_volume(volume);
    ApplyMusicVolumes();
}

// --- frame --------------------------------------------------------------------------------------

void AudioLoader::Update() {
    CleanUpPool();
    if (isMusicBlending) StepMusicBlend(engine::Time::deltaTime());
}

void AudioLoader::CleanUpPool() {
    // Without a pool there is nothing to examine (and no modulo to take).
    const int size = std::min(poolSize, static_cast<int>(sfxPool.size()));
    if (size <= 0) return;
    // The index was computed in the previous frame, so it is checked again in case the pool has
    // shrunk since.
    if (cleanupIndex >= 0 && cleanupIndex < size) {
        engine::AudioSource* source = sfxPool[static_cast<size_t>(cleanupIndex)].Get();
        if (source && source->clip() && !source->isPlaying()) source->set_clip(nullptr);
    }
    // The counter wraps before it could overflow; the walk stays in turn.
    frameCounter = frameCounter == INT_MAX ? 0 : frameCounter + 1;
    // One source is examined per frame: with 16 sources, a frame count of 35 selects index 3.
    cleanupIndex = frameCounter % size;
}
