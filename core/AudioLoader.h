#pragma once
// AudioLoader: the one audio player of the game, a singleton that lives for
// the whole run. Every subsystem plays its sounds through its static
// operations.
//
// - Sounds are found by name: a sound N is the clip at resource path
//   "SFX/" + N, music included ("SFX/BGM_ShopDay"). Each name is looked up
//   in the clip library once per run; a name without a clip is remembered
//   as absent too (clipCache).
// - One-shot effects (PlaySfx) take the first source of sfxPool whose clip
//   slot is empty; with every source holding a clip the effect is dropped
//   silently. The volume is sfxVolumeScale x sfxVolume^2 x volume (the effect
//   volume enters squared for one-shots, linearly everywhere else), clamped
//   to 0..1 by the source. Nothing plays while FormatUtility::isSceneReady is
//   false (start-up and loading screens). A name without a clip still takes
//   a source, with an empty clip, which therefore stays free.
// - Pool clean-up, each frame before the music step: the pool source at
//   cleanupIndex loses its clip when it holds one and no longer plays; then
//   cleanupIndex moves on to frameCounter modulo poolSize. A finished
//   effect's source is free again within poolSize frames.
// - Six looping effect sources, switched by their enabled state (only
//   changes act); with the effect volume at exactly 0 a switch only stops
//   its source. Switching on sets the volume to sfxVolume and plays from the
//   start.
// - Music plays on two looping sources with a cross-fade: PlayMusic puts the
//   new music on musicSource2 when its clip slot is empty, else on
//   musicSource1, and blends the two weights (linearly, or each frame a fixed
//   share of the remaining distance) until the outgoing weight falls below
//   fadeStopThreshold; then the outgoing source is stopped and emptied. The
//   music already current is never restarted. Music volume = musicVolumeScale
//   x musicVolume x weight.
// - ApplyVolumes gives every pool source, loopSource1..4 and every
//   extraSfxSources entry the effect volume (0 while isSfxMuted) and the music
//   sources their music volume; loopSource5 and loopSource6 are left alone
//   (muting keeps the spray loop audible). Effects played while muted keep
//   the volume they were played at.
// - Frame times are the scaled frame time; the music sources keep playing
//   across scene loads.
//
// Created in the first scene (CreateWithSources builds the object with its
// sources); a second copy in a later scene destroys its object.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

class AudioLoader : public NewSingleton<AudioLoader> {
    ENGINE_COMPONENT(AudioLoader)

    static constexpr const char* kResourcePrefix = "SFX/";
    static constexpr int kDefaultPoolSize = 16;
    // Clips of the looping effect sources made by CreateWithSources.
    static constexpr const char* kPackValueLoopClip = "SFX_PackValueLoop";
    static constexpr const char* kCountUpLoopClip = "SFX_CountUpLoop";
    static constexpr const char* kSprayLoopClip = "SFX_SprayLoop";

    // --- scene values ---------------------------------------------------------
    engine::Ref<engine::AudioSource> musicSource1;
    engine::Ref<engine::AudioSource> musicSource2;
    std::vector<engine::Ref<engine::AudioSource>> sfxPool;
    std::vector<engine::Ref<engine::AudioSource>> extraSfxSources;
    engine::Ref<engine::AudioSource> loopSource1;  // pack value count
    engine::Ref<engine::AudioSource> loopSource2;  // count-ups
    engine::Ref<engine::AudioSource> loopSource3;
    engine::Ref<engine::AudioSource> loopSource4;
    engine::Ref<engine::AudioSource> loopSource5;
    engine::Ref<engine::AudioSource> loopSource6;  // deodorant spray

    // --- instance fields ---------------------------------------------------------
    int frameCounter = 0;
    int poolSize = 0;  // sfxPool's length when the component is created
    int cleanupIndex = 0;
    float musicFade1 = 0.0f;  // 1 after creation
    float musicFade2 = 0.0f;
    float musicBlendSpeed = 1.0f;
    float linearBlendT = 0.0f;
    float fadeStopThreshold = 0.05f;
    float musicVolumeScale = 0.3f;
    float sfxVolumeScale = 2.0f;
    bool isSecondMusicActive = false;
    bool isMusicBlending = false;
    bool isLinearBlend = false;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> clipCache;

    // --- settings (written by the settings screen; not clamped here) -------------
    static inline float musicVolume = 1.0f;
    static inline float sfxVolume = 1.0f;
    static inline bool isSfxMuted = false;

    // --- effects ----------------------------------------------------------------
    static void PlaySfx(const std::string& audioName, float volume = 1.0f, float pitch = 1.0f);
    // "SFX_ButtonLightTap" at volume 0.4 whatever `volume` says.
    static void PlayButtonTap(float volume = 1.0f, float pitch = 1.0f);
    // "SFX_Popup_Low" at the caller's volume and pitch.
    static void PlayPopupLow(float volume = 1.0f, float pitch = 1.0f);
    // "SFX_Popup2" at volume 0.6: pitch 0.5 (confirm, open screen) or 0.4
    // (cancel, close screen); the arguments are not used.
    static void PlayConfirmSound(float volume = 1.0f, float pitch = 1.0f);
    static void PlayCancelSound(float volume = 1.0f, float pitch = 1.0f);
    static void PlayOpenScreenSound(float volume = 1.0f, float pitch = 1.0f);
    static void PlayCloseScreenSound(float volume = 1.0f, float pitch = 1.0f);

    // --- loops --------------------------------------------------------------------
    static void SetPackValueLoop(bool isEnable);  // loopSource1
    static void SetCountUpLoop(bool isEnable);    // loopSource2
    static void SetSprayLoop(bool isEnable);      // loopSource6
    // The switch of loop source 1..6 (other numbers do nothing).
    static void SetLoopEnabled(int loopNumber, bool isEnable);

    // --- music --------------------------------------------------------------------
    static void PlayMusic(const std::string& audioName, float blendSpeed, bool isLinearBlend);

    // --- volumes ------------------------------------------------------------------
    static void MuteSfx();
    static void UnmuteSfx();
    void ApplyVolumes();

    // The clip of a sound name (cached, absent names included).
    std::shared_ptr<engine::AudioClip> GetClip(const std::string& audioName);
    engine::AudioSource* loopSource(int loopNumber) const;

    // Builds the persistent audio object: two music sources, a pool of
    // `poolSize` effect sources and the six loop sources (switched off, each
    // looping, loops 1, 2 and 6 with their clips), all flat, none playing on
    // awake. Returns the component, or null when the object destroyed itself
    // because another AudioLoader already exists.
    static AudioLoader* CreateWithSources(int poolSize = kDefaultPoolSize);

    void Awake() override;
    void Update() override;

    // Back to the start values of the statics (tests).
    static void ResetStatics();

private:
    void CleanUpPool();
    void StepMusicBlend(float deltaTime);
    void ApplyMusicVolumes();
    void SwitchLoop(engine::AudioSource* source, bool isEnable);
    void ChangeMusic(const std::string& audioName, float blendSpeed, bool linear);
    void PlayOneShot(const std::string& audioName, float volume, float pitch);
};
