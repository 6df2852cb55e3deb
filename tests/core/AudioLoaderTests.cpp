// The game's audio player on the null backend: the one-shot pool and its
// clean-up, the loudness rule, presets, silence while loading, the six loop
// switches, the music cross-fade over time, muting and volume application,
// clip lookup with missing names, and the singleton's creation rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/TextDataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using engine::AudioClip;
using engine::AudioClipLibrary;
using engine::AudioSource;

namespace {

// Runs the audio player on silent clips and steps frames by hand, checking sources, weights and
// volumes instead of sound. SetUp registers clips under the names the tests play and marks the
// scene ready; a test then calls Make, after which the accessors below may be used, as they follow
// the loader pointer without a check. Effects go to the first pool source without a clip, loops
// have six numbered sources of their own, and music alternates between two sources whose weights
// cross-fade. Volume settings, the mute flag and the scene-ready flag are static and shared by
// these paths.
class AudioLoaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Every name the tests play, as silent clips of known length.
        for (const char* name : {"SFX_Popup2", "SFX_Popup_Low", "SFX_ButtonLightTap", "SFX_Short"})
            Register(name, 0.05f);
        // Five seconds outlast the frames these tests run, so a source playing this clip stays
        // busy until it is stopped.
        Register("SFX_Long", 5.0f);
        for (const char* name : {"BGM_ShopDay", "BGM_ShopNight", "BGM_Silence", "BGM_NeonArcade"})
            Register(name, 12.0f);
        for (const char* name : {"SFX_PackValueLoop", "SFX_CountUpLoop", "SFX_SprayLoop"}) Register(name, 1.0f);
        FormatUtility::isSceneReady = true;
    }
    void Register(const std::string& name, float seconds) {
        // Music is registered under the SFX/ path too, while the clip itself keeps the bare name;
        // that is why checks on name() have no prefix.
        AudioClipLibrary::Register("SFX/" + name, AudioClip::CreateSilent(name, seconds));
    }
    // CreateWithSources returns null when a loader already exists, so a test calls this once.
    AudioLoader* Make(int poolSize = 4) {
        loader = AudioLoader::CreateWithSources(poolSize);
        return loader;
    }
    AudioSource* Pool(int i) const { return loader->sfxPool[static_cast<size_t>(i)].Get(); }
    AudioSource* Music1() const { return loader->musicSource1.Get(); }
    AudioSource* Music2() const { return loader->musicSource2.Get(); }
    // Counts sources holding a clip, not sources playing. A stopped source still counts until the
    // clean-up takes its clip away, and one given a missing clip does not count.
    int BusyPoolSources() const {
        int busy = 0;
        for (auto& s : loader->sfxPool) busy += s->clip() ? 1 : 0;
        return busy;
    }

    AudioLoader* loader = nullptr;
};

}  // namespace

TEST_F(AudioLoaderTest, CreationWiresTheSourcesAndStartsWithTheFirstMusicWeight) {
    Make(6);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(AudioLoader::Instance(), loader);
    EXPECT_EQ(loader->poolSize, 6);
    // Source 1 starts at full weight although nothing plays, so the first music of a test goes to
    // source 2 and fades in there.
    EXPECT_EQ(loader->musicFade1, 1.0f);
    EXPECT_EQ(loader->musicFade2, 0.0f);
    EXPECT_TRUE(Music1()->loop);
    EXPECT_TRUE(Music2()->loop);
    EXPECT_TRUE(loader->gameObject().scene()->isPersistent());
    for (int k = 1; k <= 6; ++k) {
        ASSERT_NE(loader->loopSource(k), nullptr) << k;
        EXPECT_TRUE(loader->loopSource(k)->loop) << k;
        EXPECT_FALSE(loader->loopSource(k)->enabled()) << k;
    }
    EXPECT_EQ(loader->loopSource(2)->clip()->name(), "SFX_CountUpLoop");

    // A second copy destroys its own object and leaves the first in charge.
    EXPECT_EQ(AudioLoader::CreateWithSources(2), nullptr);
    // Destruction takes effect with the frame, so the count of loaders is taken after one has run.
    RunFrames(1);
    EXPECT_EQ(AudioLoader::Instance(), loader);
    EXPECT_EQ(engine::FindObjectsOfType<AudioLoader>().size(), 1u);
}

TEST_F(AudioLoaderTest, EffectsTakeTheFirstFreePoolSourceAndAFullPoolDropsThem) {
    Make(2);
    AudioLoader::PlaySfx("SFX_Long", 0.3f, 1.2f);
    AudioLoader::PlaySfx("SFX_Long", 0.3f, 0.8f);
    EXPECT_TRUE(Pool(0)->isPlaying());
    EXPECT_FLOAT_EQ(Pool(0)->pitch(), 1.2f);
    EXPECT_FLOAT_EQ(Pool(1)->pitch(), 0.8f);
    AudioLoader::PlaySfx("SFX_Short", 0.3f, 1.0f);  // no free source: dropped
    EXPECT_EQ(Pool(0)->clip()->name(), "SFX_Long");
    EXPECT_EQ(Pool(1)->clip()->name(), "SFX_Long");

    // Stopped sources are freed one per frame, in turn.
    Pool(0)->Stop();
    Pool(1)->Stop();
    RunFrames(1);
    // The clean-up looks at one pool source per frame, so two stopped sources need two frames.
    EXPECT_EQ(BusyPoolSources(), 1);
    RunFrames(1);
    EXPECT_EQ(BusyPoolSources(), 0);
    AudioLoader::PlaySfx("SFX_Short", 0.3f, 1.0f);
    EXPECT_EQ(Pool(0)->clip()->name(), "SFX_Short");
}

TEST_F(AudioLoaderTest, AFinishedEffectFreesItsSourceWithinPoolSizeFrames) {
    Make(4);
    AudioLoader::PlaySfx("SFX_Short", 1.0f, 1.0f);  // 3 frames long
    int frames = 0;
    // The cap of 100 frames turns a source that is never freed into a failed check, not an endless
    // loop.
    while (Pool(0)->clip() && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 4);      // it plays out first
    EXPECT_LE(frames, 4 + 4);  // then the clean-up walk reaches it
    EXPECT_FALSE(Pool(0)->isPlaying());
}

TEST_F(AudioLoaderTest, OneShotVolumeIsTwiceTheSquaredEffectVolumeTimesTheVolume) {
    struct Case {
        float sfxVolume, volume, expected;
    };
    // The volume is 2 x sfxVolume^2 x volume, capped at 1: 2 x 0.04 x 1 gives 0.08, and 2 x 1 x
    // 0.8 = 1.6 is cut to 1.
    const Case cases[] = {{0.5f, 1.0f, 0.5f}, {1.0f, 0.3f, 0.6f}, {0.2f, 1.0f, 0.08f}, {1.0f, 0.8f, 1.0f}};
    // One source per case, because the long clips keep theirs busy; case i then lands in source i.
    Make(static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        AudioLoader::sfxVolume = cases[i].sfxVolume;
        AudioLoader::PlaySfx("SFX_Long", cases[i].volume, 1.0f);
        EXPECT_NEAR(Pool(static_cast<int>(i))->volume(), cases[i].expected, 1e-6f) << i;
    }
    // The loop at the same effect volume plays linearly.
    AudioLoader::sfxVolume = 0.5f;
    AudioLoader::SetCountUpLoop(true);
    EXPECT_FLOAT_EQ(loader->loopSource(2)->volume(), 0.5f);
}

TEST_F(AudioLoaderTest, PresetsPlayTheirFixedSoundsVolumesAndPitches) {
    struct Case {
        void (*play)(float, float);
        const char* sound;
        float volume, pitch;  // with sfxVolume^2 = 0.5 the one-shot volume is this volume
    };
    // Each preset is called with volume 0.9 and pitch 1.3. The button tap keeps its own 0.4 and
    // takes the pitch, the low popup takes both, and the other four ignore both.
    const Case cases[] = {
        {AudioLoader::PlayButtonTap, "SFX_ButtonLightTap", 0.4f, 1.3f},
        {AudioLoader::PlayPopupLow, "SFX_Popup_Low", 0.9f, 1.3f},
        {AudioLoader::PlayConfirmSound, "SFX_Popup2", 0.6f, 0.5f},
        {AudioLoader::PlayCancelSound, "SFX_Popup2", 0.6f, 0.4f},
        {AudioLoader::PlayOpenScreenSound, "SFX_Popup2", 0.6f, 0.5f},
        {AudioLoader::PlayCloseScreenSound, "SFX_Popup2", 0.6f, 0.4f},
    };
    Make(static_cast<int>(std::size(cases)));
    // The square root of 0.5 makes 2 x sfxVolume^2 equal 1, so the source's volume is the preset's
    // own.
    AudioLoader::sfxVolume = std::sqrt(0.5f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].play(0.9f, 1.3f);
        AudioSource* s = Pool(static_cast<int>(i));
        ASSERT_TRUE(s->clip()) << i;
        EXPECT_EQ(s->clip()->name(), cases[i].sound) << i;
        EXPECT_NEAR(s->volume(), cases[i].volume, 1e-5f) << i;
        EXPECT_FLOAT_EQ(s->pitch(), cases[i].pitch) << i;
    }
}

TEST_F(AudioLoaderTest, NoEffectPlaysWhileTheSceneIsNotReady) {
    Make(2);
    FormatUtility::isSceneReady = false;
    AudioLoader::PlaySfx("SFX_Long", 1.0f, 1.0f);
    AudioLoader::PlayButtonTap();
    EXPECT_EQ(BusyPoolSources(), 0);
    // Loops and music are not held back by loading.
    AudioLoader::SetCountUpLoop(true);
    EXPECT_TRUE(loader->loopSource(2)->isPlaying());
    AudioLoader::PlayMusic("BGM_Silence", 1.0f, true);
    EXPECT_TRUE(Music2()->isPlaying());

    FormatUtility::isSceneReady = true;
    AudioLoader::PlaySfx("SFX_Long", 1.0f, 1.0f);
    EXPECT_TRUE(Pool(0)->isPlaying());
}

TEST_F(AudioLoaderTest, AMissingNameTakesASourceWithNoClipAndIsLookedUpOnce) {
    int lookups = 0;
    AudioClipLibrary::SetLoader([&](const std::string& name) -> std::shared_ptr<AudioClip> {
        ++lookups;
        return name == "SFX/SFX_FromFile" ? AudioClip::CreateSilent("SFX_FromFile", 1.0f) : nullptr;
    });
    Make(2);
    const int atStart = lookups;  // loop clips of the scene
    AudioLoader::PlaySfx("SFX_Nowhere", 1.0f, 1.0f);
    AudioLoader::PlaySfx("SFX_Nowhere", 1.0f, 1.0f);
    EXPECT_EQ(BusyPoolSources(), 0);
    EXPECT_FALSE(Pool(0)->isPlaying());
    AudioLoader::PlaySfx("SFX_FromFile", 1.0f, 1.0f);
    AudioLoader::PlaySfx("SFX_FromFile", 1.0f, 1.0f);
    EXPECT_EQ(Pool(0)->clip()->name(), "SFX_FromFile");  // the empty source stayed free
    // One lookup for each of the two names, though each was played twice; the lookups made while
    // the loader was set up are subtracted.
    EXPECT_EQ(lookups - atStart, 2);
    ASSERT_EQ(loader->clipCache.count("SFX_Nowhere"), 1u);
    // The miss itself is cached as a null clip, and that is what spares the second lookup.
    EXPECT_EQ(loader->clipCache.at("SFX_Nowhere"), nullptr);
    EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(AudioLoaderTest, LoopSwitchesActOnChangesOnly) {
    Make(1);
    struct Case {
        void (*set)(bool);
        int loop;
    };
    for (const Case& c : {Case{AudioLoader::SetPackValueLoop, 1}, Case{AudioLoader::SetCountUpLoop, 2},
                          Case{AudioLoader::SetSprayLoop, 6}}) {
        AudioSource* s = loader->loopSource(c.loop);
        c.set(true);
        EXPECT_TRUE(s->enabled()) << c.loop;
        EXPECT_TRUE(s->isPlaying()) << c.loop;
        // Ten frames move the playback position off zero; a restart by the second switch-on would
        // then show as time going back.
        RunFrames(10);
        const float t = s->time();
        EXPECT_GT(t, 0.0f);
        c.set(true);  // no change: keeps playing where it is
        EXPECT_FLOAT_EQ(s->time(), t) << c.loop;
        c.set(false);
        EXPECT_FALSE(s->enabled()) << c.loop;
        EXPECT_FALSE(s->isPlaying()) << c.loop;
    }
    // Loops 3 to 5 switch by number; numbers outside 1..6 do nothing.
    AudioLoader::SetLoopEnabled(4, true);
    EXPECT_TRUE(loader->loopSource(4)->enabled());
    AudioLoader::SetLoopEnabled(7, true);
    AudioLoader::SetLoopEnabled(0, true);
}

TEST_F(AudioLoaderTest, AtZeroEffectVolumeLoopSwitchesOnlyStop) {
    Make(1);
    AudioSource* s = loader->loopSource(2);
    AudioLoader::SetCountUpLoop(true);
    AudioLoader::sfxVolume = 0.0f;
    AudioLoader::SetCountUpLoop(true);
    // At volume 0 the switch-on call stops the source but leaves it enabled. That is why raising
    // the volume and switching on again starts nothing until the loop has been switched off once.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->enabled());  // the state is left as it was

    AudioLoader::sfxVolume = 0.7f;
    AudioLoader::SetCountUpLoop(true);  // enabled already: no change, still silent
    EXPECT_FALSE(s->isPlaying());
    AudioLoader::SetCountUpLoop(false);
    AudioLoader::SetCountUpLoop(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);

    // Switched on from off at volume 0: nothing starts.
    AudioLoader::SetPackValueLoop(false);
    AudioLoader::sfxVolume = 0.0f;
    AudioLoader::SetPackValueLoop(true);
    EXPECT_FALSE(loader->loopSource(1)->enabled());
    EXPECT_FALSE(loader->loopSource(1)->isPlaying());
}

TEST_F(AudioLoaderTest, ALinearCrossFadeMovesTheWeightsWithTimeAndStopsTheOutgoingSource) {
    Make(1);
    AudioLoader::PlayMusic("BGM_Silence", 1.0f, true);
    EXPECT_TRUE(loader->isSecondMusicActive);
    EXPECT_EQ(Music2()->clip()->name(), "BGM_Silence");
    RunFor(1.0f, 0.05f);  // 20 frames: done once out < 0.05
    EXPECT_FALSE(loader->isMusicBlending);
    // The incoming weight is set to exactly 1 at the end, not left at the near value the last step
    // reached, so later volumes carry no remainder.
    EXPECT_EQ(loader->musicFade2, 1.0f);
    EXPECT_EQ(Music1()->clip(), nullptr);

    // Day music goes to the emptied first source and fades in linearly.
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    EXPECT_FALSE(loader->isSecondMusicActive);
    EXPECT_TRUE(Music1()->isPlaying());
    EXPECT_EQ(Music1()->time(), 0.0f);
    RunFrames(5, 0.05f);  // 0.25 s
    EXPECT_NEAR(loader->musicFade1, 0.25f, 1e-5f);
    EXPECT_NEAR(loader->musicFade2, 0.75f, 1e-5f);
    // The volume is 0.3 x musicVolume x weight; musicVolume is 1 here, so a quarter of the way in
    // gives 0.075.
    EXPECT_NEAR(Music1()->volume(), 0.3f * 0.25f, 1e-5f);
    EXPECT_NEAR(Music2()->volume(), 0.3f * 0.75f, 1e-5f);
    RunFrames(13, 0.05f);  // 0.9 s: out 0.1
    EXPECT_TRUE(loader->isMusicBlending);
    EXPECT_TRUE(Music2()->isPlaying());
    // Two frames are run at once because after one the outgoing weight is about 0.05, right at the
    // limit, where rounding decides.
    RunFrames(2, 0.05f);  // 1.0 s: out below 0.05
    EXPECT_FALSE(loader->isMusicBlending);
    EXPECT_EQ(loader->musicFade1, 1.0f);
    EXPECT_EQ(loader->musicFade2, 0.0f);
    EXPECT_FALSE(Music2()->isPlaying());
    EXPECT_EQ(Music2()->clip(), nullptr);
    // Progress goes back to 0 at the end; otherwise the next linear fade would begin where this
    // one stopped.
    EXPECT_EQ(loader->linearBlendT, 0.0f);
    EXPECT_NEAR(Music1()->volume(), 0.3f, 1e-6f);
}

TEST_F(AudioLoaderTest, TheNightMusicAtSpeedPointOneTakesAboutTenSeconds) {
    Make(1);
    AudioLoader::musicVolume = 0.5f;
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    // The day music's own fade is over before the night music comes, so source 2 enters the
    // measured fade at weight 1.
    RunFor(1.5f, 0.1f);
    AudioLoader::PlayMusic("BGM_ShopNight", 0.1f, true);
    float elapsed = 0.0f;
    while (loader->isMusicBlending && elapsed < 20.0f) {
        RunFrames(1, 0.1f);
        elapsed += 0.1f;
        if (loader->isMusicBlending) {
            // The weights of a linear fade add up to 1, so source 1 follows from source 2's
            // weight, with 0.3 x 0.5 = 0.15 as its full volume.
            EXPECT_NEAR(Music1()->volume(), 0.15f * (1.0f - loader->musicFade2), 1e-5f);
        }
    }
    // Out drops below 0.05 after 9.5 s (within a frame of rounding).
    EXPECT_NEAR(elapsed, 9.6f, 0.15f);
    EXPECT_EQ(Music2()->clip(), nullptr);
    EXPECT_FALSE(Music2()->isPlaying());
    EXPECT_EQ(Music1()->clip()->name(), "BGM_ShopNight");
    EXPECT_NEAR(Music1()->volume(), 0.15f, 1e-6f);
}

TEST_F(AudioLoaderTest, ANonLinearFadeTakesAFixedShareOfTheRemainingDistanceEachFrame) {
    Make(1);
    AudioLoader::PlayMusic("BGM_ShopDay", 2.0f, false);
    RunFrames(1, 0.1f);  // share 0.2
    // The share is speed x frame time, 2 x 0.1 = 0.2, so the outgoing weight falls to 0.8, then to
    // 0.64.
    EXPECT_NEAR(loader->musicFade2, 0.2f, 1e-6f);
    EXPECT_NEAR(loader->musicFade1, 0.8f, 1e-6f);
    RunFrames(1, 0.1f);
    EXPECT_NEAR(loader->musicFade2, 0.36f, 1e-6f);
    EXPECT_NEAR(loader->musicFade1, 0.64f, 1e-6f);
    // 0.8^n < 0.05 first at n = 14.
    RunFrames(11, 0.1f);
    // That makes 13 frames: 0.8^13 is about 0.055, still above the limit, and the 14th gives
    // 0.044.
    EXPECT_TRUE(loader->isMusicBlending);
    RunFrames(1, 0.1f);
    EXPECT_FALSE(loader->isMusicBlending);
    EXPECT_EQ(loader->musicFade2, 1.0f);
}

TEST_F(AudioLoaderTest, TheCurrentMusicIsNeverRestarted) {
    Make(1);
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    RunFor(2.0f, 0.1f);
    const float t = Music2()->time();
    ASSERT_GT(t, 1.5f);
    // Speed and curve differ from the first call: asking for the music already playing must leave
    // the blend settings alone too.
    AudioLoader::PlayMusic("BGM_ShopDay", 0.1f, false);
    EXPECT_FALSE(loader->isMusicBlending);
    EXPECT_EQ(loader->musicBlendSpeed, 1.0f);
    EXPECT_TRUE(loader->isLinearBlend);
    EXPECT_FLOAT_EQ(Music2()->time(), t);
}

TEST_F(AudioLoaderTest, AChangeDuringAFadePutsTheNewMusicOnTheFirstSource) {
    Make(1);
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    RunFrames(4, 0.1f);  // day on source 2 at weight 0.4
    AudioLoader::PlayMusic("BGM_NeonArcade", 1.0f, true);
    EXPECT_FALSE(loader->isSecondMusicActive);
    EXPECT_EQ(Music1()->clip()->name(), "BGM_NeonArcade");
    EXPECT_EQ(Music2()->clip()->name(), "BGM_ShopDay");
    // The linear progress carries on from where it was.
    RunFrames(1, 0.1f);
    // Progress stood at 0.4 and one frame adds 0.1. Had it restarted, the weights would be 0.1 and
    // 0.9.
    EXPECT_NEAR(loader->musicFade1, 0.5f, 1e-5f);
    EXPECT_NEAR(loader->musicFade2, 0.5f, 1e-5f);
    RunFor(1.0f, 0.1f);
    EXPECT_FALSE(loader->isMusicBlending);
    EXPECT_EQ(Music2()->clip(), nullptr);
    EXPECT_TRUE(Music1()->isPlaying());
}

TEST_F(AudioLoaderTest, MutingSilencesHeldEffectsAndFirstFourLoopsButNotTheSprayOrMusic) {
    Make(2);
    auto* extra = engine::GameObject::Create("extra")->AddComponent<AudioSource>();
    extra->playOnAwake = false;
    loader->extraSfxSources.emplace_back(extra);
    AudioLoader::sfxVolume = 0.8f;
    AudioLoader::PlaySfx("SFX_Long", 0.5f, 1.0f);  // 2 x 0.64 x 0.5
    AudioLoader::SetSprayLoop(true);
    AudioLoader::SetLoopEnabled(5, true);
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    RunFor(1.0f, 0.1f);
    const float music = Music2()->volume();

    AudioLoader::MuteSfx();
    EXPECT_TRUE(AudioLoader::isSfxMuted);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Pool(i)->volume(), 0.0f) << i;
    // Loops 1 to 4 are silenced whether they are switched on or not; 5 and 6 are enabled here and
    // keep 0.8.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(loader->loopSource(k)->volume(), 0.0f) << k;
    EXPECT_EQ(extra->volume(), 0.0f);
    EXPECT_FLOAT_EQ(loader->loopSource(5)->volume(), 0.8f);
    EXPECT_FLOAT_EQ(loader->loopSource(6)->volume(), 0.8f);
    EXPECT_FLOAT_EQ(Music2()->volume(), music);

    // An effect played while muted keeps its play-time volume.
    AudioLoader::PlaySfx("SFX_Long", 0.5f, 1.0f);
    // The first source is still busy with its five-second clip, so this one lands in the second.
    // The result 2 x 0.64 x 0.5 = 0.64 shows that playing does not look at the mute flag.
    EXPECT_NEAR(Pool(1)->volume(), 0.64f, 1e-6f);

    AudioLoader::UnmuteSfx();
    // Unmuting puts the plain effect volume on the pool sources: 0.8, not the 0.64 the one-shot
    // rule had given them.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(Pool(i)->volume(), 0.8f) << i;
    EXPECT_FLOAT_EQ(extra->volume(), 0.8f);
    AudioLoader::musicVolume = 0.5f;
    // No frame runs in between, so this call is what carries the new music volume to the sources.
    loader->ApplyVolumes();
    EXPECT_NEAR(Music2()->volume(), 0.3f * 0.5f, 1e-6f);
    EXPECT_EQ(Music1()->volume(), 0.0f);
}

TEST_F(AudioLoaderTest, MusicKeepsPlayingAcrossSceneLoads) {
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    Make(1);
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    RunFrames(3);
    engine::SceneManager::LoadScene("Empty");
    RunFrames(3);
    // This holds because the loader's object lives in the persistent scene, which loading another
    // scene leaves standing.
    EXPECT_EQ(AudioLoader::Instance(), loader);
    EXPECT_TRUE(Music2()->isPlaying());
}

TEST_F(AudioLoaderTest, ALoaderWithoutSourcesIgnoresEveryCall) {
    // Made on demand by a caller, without a scene set-up.
    AudioLoader* bare = AudioLoader::Instance();
    ASSERT_NE(bare, nullptr);
    AudioLoader::PlaySfx("SFX_Short", 1.0f, 1.0f);
    AudioLoader::SetCountUpLoop(true);
    AudioLoader::PlayMusic("BGM_ShopDay", 1.0f, true);
    AudioLoader::MuteSfx();
    // Frames are run so that the per-frame work also meets an empty pool and missing music
    // sources.
    RunFrames(3);
    EXPECT_EQ(bare->poolSize, 0);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AudioLoaderTest, EverySoundTheGamePlaysHasAClipInTheSoundTable) {
    std::ifstream in(std::string(CARDSHOP_CONTENT_DIR) + "/sounds.json");
    ASSERT_TRUE(in);
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<std::string> clips;
    for (const auto& c : table.at("clips")) clips.insert(c.at("name").get<std::string>());

    // The effect names are written out by hand, so a new sound in the game has to be added here to
    // be checked; the loop names come from the loader's constants.
    std::vector<std::string> needed = {"SFX_AlbumFlip",
                                       "SFX_AlbumOpen",
                                       "SFX_BoxClose",
                                       "SFX_BoxOpen",
                                       "SFX_ButtonLightTap",
                                       "SFX_CardReveal0",
                                       "SFX_CardReveal1",
                                       "SFX_CardReveal2",
                                       "SFX_CardReveal3",
                                       "SFX_CheckoutCardPress",
                                       "SFX_CheckoutDone",
                                       "SFX_CheckoutRegisterOpen",
                                       "SFX_CheckoutScan",
                                       "SFX_CustomerBuy",
                                       "SFX_Dispose",
                                       "SFX_FinalizeCard",
                                       "SFX_Gift",
                                       "SFX_OpenCardBox",
                                       "SFX_OpenPack",
                                       "SFX_PercStarJingle3",
                                       "SFX_PlaceShelf",
                                       "SFX_Popup2",
                                       "SFX_Popup_Low",
                                       "SFX_Throw",
                                       "SFX_WhipSoft",
                                       "BGM_ShopDay",
                                       "BGM_ShopNight",
                                       "BGM_Silence",
                                       AudioLoader::kPackValueLoopClip,
                                       AudioLoader::kCountUpLoopClip,
                                       AudioLoader::kSprayLoopClip};
    // Every track the music screen offers.
    std::optional<TextDataAsset> text = TextDataAsset::LoadFile(TextDataAsset::DefaultPath());
    ASSERT_TRUE(text);
    // An empty music list would let the check on the tracks pass without testing a single one.
    ASSERT_FALSE(text->gameMusic.empty());
    needed.insert(needed.end(), text->gameMusic.begin(), text->gameMusic.end());
    for (const std::string& name : needed) EXPECT_EQ(clips.count(name), 1u) << name;
}
