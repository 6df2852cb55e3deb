// The OpenAL backend and the sound-file clips: decoding WAV and OGG files,
// refusing unusable ones, resolving "SFX/<name>" in sound folders, falling
// back to the null backend without a device, and (where a device opens)
// playing clips on the device.
//
// Device cases run on OpenAL Soft's wave-file writer unless ALSOFT_DRIVERS is
// set from outside: it needs no sound card and plays in real time into a
// scratch file. Where no device opens at all they are skipped.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FileClipLoader.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Points OpenAL Soft at its wave-file writer before anything opens a device.
class WaveWriterDevice : public ::testing::Environment {
public:
    void SetUp() override {
        // A driver chosen from outside wins: nothing is written, the environment is left alone and
        // folder_ stays empty.
        if (std::getenv("ALSOFT_DRIVERS")) return;
        folder_ = engine::testing::MakeTempDir("cardshop-openal");
        const std::string conf = folder_ + "/alsoft.conf";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the variables below point OpenAL Soft at it.
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << folder_ << "/device.wav\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    void TearDown() override { engine::testing::RemoveTree(folder_); }

private:
    std::string folder_;
};
// Registered during static initialisation, so SetUp runs ahead of the first test. GoogleTest owns
// the object and deletes it; the variable exists only to make the registration happen.
[[maybe_unused]] ::testing::Environment* const g_waveDevice = ::testing::AddGlobalTestEnvironment(new WaveWriterDevice);

// Appends the lowest byte first whatever the host's byte order: 8000 (0x1F40) in 4 bytes becomes
// 40 1F 00 00. At most 4 bytes may be asked for, since shifting a 32-bit value by 32 or more is
// undefined.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A plain 16-bit PCM WAV file, written byte by byte.
void WriteWav(const std::string& path, int channels, int rate, const std::vector<int16_t>& samples) {
    std::string b;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    b += "RIFF";
    // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 gives 36, plus the
    // samples. Five mono samples take 10 bytes, so 46 is written and the file is 54 bytes long.
    PutLE(b, 36 + dataBytes, 4);
    b += "WAVEfmt ";
    PutLE(b, 16, 4);
    PutLE(b, 1, 2);  // PCM
    PutLE(b, static_cast<uint32_t>(channels), 2);
    PutLE(b, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutLE(b, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLE(b, static_cast<uint32_t>(channels * 2), 2);
    PutLE(b, 16, 2);
    b += "data";
    PutLE(b, dataBytes, 4);
    for (int16_t s : samples) PutLE(b, static_cast<uint16_t>(s), 2);
    // Binary mode keeps sample bytes that happen to equal a newline unchanged. The temporary
    // closes the file here, so a test can load it on its next line.
    std::ofstream(path, std::ios::binary) << b;
}

// The sine runs over the interleaved samples, not over frames, so the channels of one frame hold
// neighbouring points of the same curve. The peak of 8000 is about a quarter of full scale.
std::vector<int16_t> Tone(int frames, int channels) {
    std::vector<int16_t> s(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000.0 * std::sin(0.05 * double(i)));
    return s;
}

// Gives each test its own scratch folder on top of the engine reset. The base is set up first and
// torn down last, so the folder lives entirely inside the engine's set-up state.
class SoundFileTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = engine::testing::MakeTempDir("cardshop-sounds");
    }
    void TearDown() override {
        engine::testing::RemoveTree(dir_);
        EngineTest::TearDown();
    }
    std::string Path(const std::string& file) const { return dir_ + "/" + file; }
    std::string dir_;
};

}  // namespace

TEST_F(SoundFileTest, AWavFileBecomesAClipWithItsSamplesRateAndChannels) {
    WriteWav(Path("mono.wav"), 1, 8000, {0, 16384, -16384, 32767, -32768});
    auto mono = LoadClipFile(Path("mono.wav"), "Mono");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->name(), "Mono");
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frequency(), 8000);
    EXPECT_EQ(mono->samples(), 5);
    ASSERT_EQ(mono->data().size(), 5u);
    // 16-bit samples are divided by 32768, so -32768 reaches -1 exactly while 32767 stops just
    // short of 1.
    const float expected[] = {0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(mono->data()[i], expected[i], 1e-6f) << i;

    // Stereo keeps the interleaved order; length = frames / rate.
    std::vector<int16_t> lr;
    for (int i = 0; i < 4410; ++i) {
        lr.push_back(8192);
        lr.push_back(-8192);
    }
    WriteWav(Path("stereo.wav"), 2, 44100, lr);
    auto stereo = LoadClipFile(Path("stereo.wav"), "Stereo");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels(), 2);
    // samples() counts frames, not values: 8820 interleaved values over 2 channels make 4410.
    EXPECT_EQ(stereo->samples(), 4410);
    EXPECT_NEAR(stereo->length(), 0.1f, 1e-6f);
    EXPECT_NEAR(stereo->data()[0], 0.25f, 1e-6f);
    EXPECT_NEAR(stereo->data()[1], -0.25f, 1e-6f);
}

TEST_F(SoundFileTest, AnOggVorbisFileDecodes) {
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 22050;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    // The check needs channels, rate and format filled in. A libsndfile that cannot write Vorbis
    // skips the test instead of failing it.
    if (!sf_format_check(&info)) GTEST_SKIP() << "libsndfile was built without Vorbis";
    SNDFILE* f = sf_open(Path("tune.ogg").c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(0.1 * double(i)));
    sf_writef_float(f, tone.data(), static_cast<sf_count_t>(tone.size()));
    // Closing finishes the Ogg stream; the file is complete only after this, so loading has to
    // wait for it.
    sf_close(f);

    auto clip = LoadClipFile(Path("tune.ogg"), "Tune");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 11025);
    float peak = 0.0f;
    for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
    // Vorbis is lossy, so the peak gets a wide tolerance, while the frame count above must still
    // be exact.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST_F(SoundFileTest, MissingFilesAreSilentAndUnusableFilesSayWhy) {
    EXPECT_EQ(LoadClipFile(Path("absent.wav"), "Absent"), nullptr);
    EXPECT_EQ(LoadClipFile(dir_, "Folder"), nullptr);  // a folder is no sound file
    EXPECT_EQ(log().Entries().size(), 0u);

    std::ofstream(Path("junk.wav")) << "this is not a sound";
    EXPECT_THROW(LoadClipFile(Path("junk.wav"), "Junk"), std::runtime_error);
    // A well-formed file can be refused as well: this one is valid PCM but has three channels.
    WriteWav(Path("surround.wav"), 3, 8000, Tone(100, 3));
    EXPECT_THROW(LoadClipFile(Path("surround.wav"), "Surround"), std::runtime_error);

    // Through the clip library a broken file is one warning and no clip.
    AudioClipLibrary::SetLoader(MakeSoundFolderLoader({dir_}));
    EXPECT_EQ(AudioClipLibrary::Load("SFX/junk"), nullptr);
    // Exactly one, because the direct calls above threw without logging anything.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Contains("SFX/junk"));
}

TEST_F(SoundFileTest, TheFolderLoaderResolvesOnlyPlainSoundNames) {
    const std::string second = dir_ + "/second";
    const std::string first = dir_ + "/first";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    WriteWav(first + "/Beep.wav", 1, 8000, Tone(80, 1));
    WriteWav(second + "/Beep.wav", 1, 8000, Tone(160, 1));
    WriteWav(second + "/Only_In-Second.wav", 1, 8000, Tone(40, 1));
    WriteWav(dir_ + "/Secret.wav", 1, 8000, Tone(40, 1));  // beside the folders, never reachable
    auto loader = MakeSoundFolderLoader({"", first, second});

    struct Case {
        const char* resource;
        int samples;  // -1: no clip
    };
    // The differing lengths tell which file was found: 80 frames is the Beep in first, 160 would
    // be the one in second. Secret.wav really exists one level up, so a null for "SFX/../Secret"
    // means the name was refused, not that the file was absent.
    const Case cases[] = {
        {"SFX/Beep", 80},            // the first folder wins
        {"SFX/Only_In-Second", 40},  // later folders are searched too
        {"SFX/Missing", -1},        {"SFX/../Secret", -1}, {"SFX/first/../../Secret", -1},
        {"SFX//Beep", -1},          {"SFX/Beep.wav", -1},  {"SFX/", -1},
        {"Music/Beep", -1},         {"sfx/Beep", -1},      {"Beep", -1},
        {"SFX/Be ep", -1},
    };
    for (const Case& c : cases) {
        auto clip = loader(c.resource);
        if (c.samples < 0) {
            EXPECT_EQ(clip, nullptr) << c.resource;
        } else {
            ASSERT_TRUE(clip) << c.resource;
            EXPECT_EQ(clip->samples(), c.samples) << c.resource;
            // Dropping the 4 characters of "SFX/" leaves the clip's name, such as "Beep".
            EXPECT_EQ(clip->name(), std::string(c.resource).substr(4));
        }
    }
    EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(SoundFileTest, WithoutADeviceTheNullBackendTakesOverWithOneLine) {
    auto backend = CreateOpenALBackend(OpenALOptions{dir_, "no such sound device"});
    ASSERT_TRUE(backend);
    EXPECT_STREQ(backend->name(), "null");
    EXPECT_EQ(log().Entries().size(), 1u) << log().Dump();
    EXPECT_TRUE(log().Contains("no such sound device"));

    AudioSystem::Get().SetBackend(std::move(backend));
    EXPECT_STREQ(AudioSystem::Get().backend().name(), "null");
    EXPECT_EQ(log().Entries().size(), 1u) << log().Dump();

    // Sound keeps its play state on the null backend.
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->set_clip(AudioClip::CreateSilent("beep", 0.1f));
    source->Play();
    // Time is simulated here: 5 frames make 0.083 s, inside the 0.1 s clip, and 2 more make 0.117
    // s, past its end.
    RunFrames(5, 1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());
}

// --- on a device ------------------------------------------------------------------

namespace {

class DeviceTest : public SoundFileTest {
protected:
    void SetUp() override {
        SoundFileTest::SetUp();
        auto backend = CreateOpenALBackend(OpenALOptions{dir_, ""});
        // A skip in SetUp keeps the test body from running, and it comes before the fallback
        // backend could be installed.
        if (std::string(backend->name()) != "openal") GTEST_SKIP() << "no sound device opens here";
        AudioSystem::Get().SetBackend(std::move(backend));
        ASSERT_STREQ(AudioSystem::Get().backend().name(), "openal");
    }
    AudioSource* MakeSource(const std::string& sound, bool loop = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        // No loader is set here: the one for dir_ comes with the backend installed in SetUp. The
        // WAV file must be written before this call, or the source gets a null clip.
        s->set_clip(AudioClipLibrary::Load("SFX/" + sound));
        return s;
    }
    // Real-time frames: the device plays on its own clock.
    void RunRealtime(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // A sleep may last longer than 10 ms, so the loop is bounded by the steady clock and
            // not by a frame count; the frame time handed to the engine can lag behind real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            RunFrames(1, 0.01f);
        }
    }
};

}  // namespace

TEST_F(DeviceTest, AClipFromTheSoundFolderPlaysToItsEndOnTheDevice) {
    WriteWav(dir_ + "/Blip.wav", 1, 22050, Tone(22050 / 2, 1));  // 0.5 s
    AudioSource* s = MakeSource("Blip");
    ASSERT_TRUE(s->clip());
    ASSERT_FALSE(s->clip()->data().empty());
    s->Play();
    RunRealtime(0.15);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->time(), 0.0f);
    EXPECT_LT(s->time(), 0.5f);
    EXPECT_NE(s->clip()->backendHandle, 0u);
    // At least 1.15 s have now passed for a 0.5 s clip, which leaves room for a slow device start.
    RunRealtime(1.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->voices().empty());
}

TEST_F(DeviceTest, LoopsGoRoundPausesHoldAndShutdownLetsGoOfClips) {
    WriteWav(dir_ + "/Hum.wav", 1, 22050, Tone(22050 / 10, 1));  // 0.1 s
    AudioSource* s = MakeSource("Hum", true);
    s->Play();
    // Four and a half lengths of the clip: without looping it would have ended long ago, and the
    // position must still lie within one length.
    RunRealtime(0.45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.1f + 1e-4f);

    s->Pause();
    // One frame passes before the position is taken as the reference, so an update belonging to
    // the pause itself is not mistaken for drift.
    RunFrames(1, 0.01f);
    const float held = s->time();
    RunRealtime(0.15);
    EXPECT_FLOAT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    auto clip = s->clip();
    // The file exists and has not been loaded before, so the null below can come neither from a
    // missing file nor from an earlier load.
    WriteWav(dir_ + "/Other.wav", 1, 22050, Tone(100, 1));
    // The clip outlives the backend, so its handle has to return to 0 and not keep naming
    // something the closed device owned.
    AudioSystem::Get().SetBackend(nullptr);
    EXPECT_EQ(clip->backendHandle, 0u);
    EXPECT_EQ(AudioClipLibrary::Load("SFX/Other"), nullptr);  // the loader went with the backend
}
