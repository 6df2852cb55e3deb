// Sound sources on the null backend: when plays end, loops, one-shots, pitch,
// pausing, play-on-awake, the clip library and the backend contract.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Plays silent clips of known length and counts frames until their voices end, so no sound device
// is needed. A source holds a list of voices: at most one main voice, which time() follows, and
// the one-shots beside it. RunFrames moves their positions forward, and the audio system then
// hands the sources with their voices to the backend. Two tests go beyond single sources: one
// fills the clip library through a loader, the other installs a recording backend to see what the
// system passes on.
constexpr float kFrame = 1.0f / 60.0f;

class AudioTest : public engine::testing::EngineTest {
protected:
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip = nullptr, const std::string& name = "speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // Switched off before a frame can run, since a source made by AddComponent would otherwise
        // start by itself at the end of its first frame.
        s->playOnAwake = false;
        s->set_clip(std::move(clip));
        return s;
    }
    // Frames until the source stops playing (at most `limit`).
    int FramesUntilSilent(AudioSource* s, float dt = kFrame, int limit = 1000) {
        // The frame runs before the check, so the result is at least 1, even for a source that was
        // silent from the start.
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1, dt);
            if (!s->isPlaying()) return i;
        }
        // No expected frame count is negative, so a source that never stops fails the comparison.
        return -1;
    }
};

// Remembers what the system hands over.
class RecordingBackend final : public AudioBackend {
public:
    // The shutdown counter belongs to the test, so it can be read after the system has destroyed
    // the backend; it must outlive the backend. With starts false, Initialize reports failure.
    explicit RecordingBackend(int* shutdowns, bool starts = true) : shutdowns_(shutdowns), starts_(starts) {}
    const char* name() const override { return "recording"; }
    bool Initialize() override { return starts_; }
    void Update(const std::vector<AudioSource*>& sources, const AudioFrame& frame) override {
        // Emptied in each update, so ids describes just the latest frame. Ids are copied because
        // the voices themselves may be gone by the time the test looks.
        ids.clear();
        for (AudioSource* s : sources)
            for (auto& v : s->voices()) ids.push_back(v.id);
        lastFrame = frame;
        ++updates;
    }
    void Shutdown() override { ++*shutdowns_; }

    std::vector<uint64_t> ids;
    AudioFrame lastFrame;
    int updates = 0;

private:
    int* shutdowns_;
    bool starts_;
};

}  // namespace

TEST_F(AudioTest, AClipOfHalfASecondStopsAfterHalfASecondOfFrames) {
    AudioSource* s = MakeSource(AudioClip::CreateSilent("beep", 0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 29 of the 30 frames that make up half a second at 60 per second.
    RunFrames(29, kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 * kFrame, 1e-5f);
    RunFrames(1, kFrame);
    EXPECT_FALSE(s->isPlaying());
    // A finished source reports time 0, not the length of the clip.
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->voices().empty());
}

TEST_F(AudioTest, ALoopKeepsPlayingAndWrapsItsTime) {
    AudioSource* s = MakeSource(AudioClip::CreateSilent("hum", 0.5f));
    s->loop = true;
    s->Play();
    RunFrames(12, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    // 12 x 0.1 = 1.2 s is two full passes of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
    s->loop = false;  // the current pass ends at the clip's end
    // From 0.2 s there are 0.3 s left, which is three frames of 0.1 s.
    EXPECT_EQ(FramesUntilSilent(s, 0.1f), 3);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    auto shortClip = AudioClip::CreateSilent("tick", 0.3f);
    auto longClip = AudioClip::CreateSilent("chime", 0.5f);
    AudioSource* s = MakeSource(longClip);
    s->loop = true;  // one-shots never loop, even on a looping source
    s->PlayOneShot(shortClip, 0.5f);
    RunFrames(1, 0.1f);
    s->PlayOneShot(shortClip);
    s->PlayOneShot(longClip, 2.0f);
    // Ends to expect, counted from the first play: first tick at 0.3 s, second tick at 0.1 + 0.3 =
    // 0.4 s, chime at 0.1 + 0.5 = 0.6 s.
    ASSERT_EQ(s->voices().size(), 3u);
    EXPECT_EQ(s->voices()[0].volumeScale, 0.5f);
    // The scale of a one-shot may go above 1, unlike the source's own volume.
    EXPECT_EQ(s->voices()[2].volumeScale, 2.0f);
    EXPECT_EQ(s->time(), 0.0f);  // no main voice

    RunFrames(2, 0.1f);  // 0.3 s: the first tick is over
    EXPECT_EQ(s->voices().size(), 2u);
    RunFrames(1, 0.1f);
    EXPECT_EQ(s->voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    RunFrames(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());

    // One-shots do not disturb the main voice, and Stop ends them too.
    s->Play();
    s->PlayOneShot(shortClip);
    RunFrames(1, 0.1f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->voices().empty());
}

TEST_F(AudioTest, PitchScalesHowFastAPlayEnds) {
    struct Case {
        float pitch;
        int frames;  // of 0.05 s for a 0.5 s clip
    };
    // A frame advances the clip by 0.05 s times the pitch. Capped at 3 that is 0.15 s, so 0.5 s
    // needs 4 frames; an uncapped 5 would need only 2.
    for (Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}, Case{5.0f, 4}}) {  // pitch is capped at 3
        SCOPED_TRACE(c.pitch);
        AudioSource* s = MakeSource(AudioClip::CreateSilent("tone", 0.5f));
        s->set_pitch(c.pitch);
        s->Play();
        EXPECT_EQ(FramesUntilSilent(s, 0.05f), c.frames);
    }
}

TEST_F(AudioTest, SoundIgnoresTheTimeScaleButHoldsWhilePaused) {
    AudioSource* s = MakeSource(AudioClip::CreateSilent("music", 2.0f));
    s->Play();
    Time::set_timeScale(0.0f);
    RunFrames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);

    s->Pause();
    // Pausing the source makes isPlaying false, whereas the listener's pause further down holds
    // the time but leaves isPlaying true.
    EXPECT_FALSE(s->isPlaying());
    RunFrames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    s->UnPause();
    RunFrames(1, 0.1f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);

    AudioListener::set_pause(true);
    RunFrames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::set_pause(false);

    // Five frames of 0.1 s from 1.5 s reach the 2 s end. The seek is marked on the voice at once,
    // before any frame runs.
    s->set_time(1.5f);
    EXPECT_TRUE(s->voices()[0].seekPending);
    RunFrames(5, 0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsAtTheEndOfTheFrameAndDisablingStops) {
    auto* g = GameObject::Create("radio");
    auto* s = g->AddComponent<AudioSource>();  // playOnAwake by default
    // The clip may be set after the component is added, because the automatic start waits for the
    // end of the frame.
    s->set_clip(AudioClip::CreateSilent("song", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    RunFrames(1, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);  // started this frame: no time yet
    RunFrames(2, 0.1f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);

    g->SetActive(false);
    // Deactivating stops the sound immediately, without waiting for a frame.
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    RunFrames(1, 0.1f);
    EXPECT_TRUE(s->isPlaying());  // enabled again: plays again from the start
    EXPECT_EQ(s->time(), 0.0f);

    auto* quiet = MakeSource(AudioClip::CreateSilent("song", 1.0f), "quiet");  // playOnAwake off
    RunFrames(1, 0.1f);
    EXPECT_FALSE(quiet->isPlaying());
    quiet->set_enabled(false);
    quiet->Play();
    quiet->PlayOneShot(quiet->clip());
    EXPECT_FALSE(quiet->isPlaying());
    // Play and PlayOneShot on a disabled source each log one warning that contains its name.
    EXPECT_EQ(log().Count("quiet", LogLevel::Warning), 2) << log().Dump();
}

TEST_F(AudioTest, VolumesAndClipChanges) {
    AudioSource* s = MakeSource(AudioClip::CreateSilent("a", 1.0f));
    s->set_volume(0.5f);
    AudioListener::set_volume(0.5f);
    // Source volume times listener volume: 0.5 x 0.5.
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.25f);
    s->mute = true;
    EXPECT_EQ(s->effectiveVolume(), 0.0f);
    // Out of range values are clamped, not refused: 7 becomes 1, and the blend of -1 becomes 0.
    s->set_volume(7.0f);
    s->set_spatialBlend(-1.0f);
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->spatialBlend(), 0.0f);

    s->Play();
    s->PlayOneShot(s->clip());
    s->set_clip(AudioClip::CreateSilent("b", 1.0f));  // another clip stops the main voice only
    ASSERT_EQ(s->voices().size(), 1u);
    EXPECT_TRUE(s->voices()[0].oneShot);
    s->set_clip(nullptr);
    s->Play();  // no clip: nothing new starts
    // The voice still there is the earlier one-shot, which outlasts both clip changes because it
    // doesn't depend on the source's current clip.
    EXPECT_EQ(s->voices().size(), 1u);
}

TEST_F(AudioTest, TheLibraryFindsRegisteredAndLoadedClipsAndMissingOnesAreNullQuietly) {
    auto popup = AudioClip::CreateSilent("SFX_Popup2", 0.2f);
    // Clips are found by the registered path, which differs from the clip's own name.
    AudioClipLibrary::Register("SFX/SFX_Popup2", popup);
    EXPECT_EQ(AudioClipLibrary::Load("SFX/SFX_Popup2"), popup);
    EXPECT_EQ(AudioClipLibrary::Load("SFX/NoSuchSound"), nullptr);

    int loads = 0;
    AudioClipLibrary::SetLoader([&](const std::string& name) -> std::shared_ptr<AudioClip> {
        ++loads;
        // 22050 sample frames at 44100 per second last 0.5 s; with two channels that makes 44100
        // floats of PCM data, the size SetData accepts below.
        return name == "SFX/OnDisk" ? AudioClip::Create("OnDisk", 22050, 2, 44100) : nullptr;
    });
    auto disk = AudioClipLibrary::Load("SFX/OnDisk");
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->length(), 0.5f);
    EXPECT_EQ(disk->channels(), 2);
    EXPECT_EQ(AudioClipLibrary::Load("SFX/OnDisk"), disk);  // kept: loaded once
    EXPECT_EQ(AudioClipLibrary::Load("SFX/Missing"), nullptr);
    EXPECT_EQ(AudioClipLibrary::Load("SFX/Missing"), nullptr);  // asked again: it may appear later
    // One call for OnDisk, whose result is kept, and two for Missing, whose failure is not.
    EXPECT_EQ(loads, 3);
    EXPECT_TRUE(log().Entries().empty()) << log().Dump();

    // PCM data must fit the clip.
    EXPECT_FALSE(disk->SetData(std::vector<float>(100)));
    EXPECT_TRUE(disk->SetData(std::vector<float>(44100)));
}

TEST_F(AudioTest, TheBackendSeesEveryLiveVoiceAndANewPlayIsANewVoice) {
    int shutdowns = 0;
    auto backend = std::make_unique<RecordingBackend>(&shutdowns);
    // Taken before the move, since the unique_ptr is empty afterwards. It is valid only while the
    // system keeps this backend, so it must not be used once SetBackend is called again.
    RecordingBackend* rec = backend.get();
    AudioSystem::Get().SetBackend(std::move(backend));
    AudioSource* s = MakeSource(AudioClip::CreateSilent("a", 1.0f));
    AudioSource* other = MakeSource(AudioClip::CreateSilent("b", 1.0f), "other");
    s->Play();
    other->Play();
    RunFrames(1, 0.1f);
    ASSERT_EQ(rec->ids.size(), 2u);
    uint64_t first = rec->ids[0];
    // Playing again while the first play is running replaces the main voice, so the count stays at
    // one but the id changes.
    s->Play();
    AudioListener::set_pause(true);
    Destroy(&other->gameObject());
    RunFrames(1, 0.1f);
    ASSERT_EQ(rec->ids.size(), 1u);
    EXPECT_NE(rec->ids[0], first);
    EXPECT_TRUE(rec->lastFrame.listenerPaused);
    EXPECT_FLOAT_EQ(rec->lastFrame.unscaledDeltaTime, 0.1f);
    // The backend is still updated while the listener is paused; it learns of the pause from the
    // frame data.
    EXPECT_EQ(rec->updates, 2);

    // A backend that can't start leaves the null one in place.
    int failedShutdowns = 0;
    AudioSystem::Get().SetBackend(std::make_unique<RecordingBackend>(&failedShutdowns, false));
    EXPECT_EQ(shutdowns, 1);  // the old one was shut down before being replaced
    // The recording backend is already gone when its successor fails to start, so the system falls
    // back to the null one and logs a warning.
    EXPECT_STREQ(AudioSystem::Get().backend().name(), "null");
    EXPECT_EQ(log().Count("recording", LogLevel::Warning), 1);
}
