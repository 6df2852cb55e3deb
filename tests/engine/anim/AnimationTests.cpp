// The clip player: play, rewind, sample, wrap modes, speed, automatic play,
// the kinds of tracks, and clips read from JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Ten steps make one second, so frame counts below read directly as tenths of a second.
constexpr float kDt = 0.1f;

// A box with a child "Lid" and a grandchild "Lid/Glow".
class AnimationTest : public engine::testing::EngineTest {
protected:
    // Track paths are relative to the object that holds the player, so from box the child is
    // "Lid", the grandchild "Lid/Glow" and box itself the empty path. The base SetUp runs before
    // any object is created.
    void SetUp() override {
        EngineTest::SetUp();
        box = GameObject::Create("box");
        lid = &GameObject::Create("Lid", &box->transform())->transform();
        glow = &GameObject::Create("Glow", lid)->transform();
    }

    // Lid rises from y 0 to y 2 over 1 s.
    static std::shared_ptr<AnimationClip> Rise(WrapMode mode = WrapMode::Once, const std::string& name = "Rise") {
        auto clip = std::make_shared<AnimationClip>(name);
        // Height is twice the time: 0.5 s gives y 1 and 0.1 s gives 0.2. Most expected values in
        // these tests follow from this.
        clip->AddLocalPosition("Lid", {{0.0f, Vector3(0, 0, 0)}, {1.0f, Vector3(0, 2, 0)}});
        clip->wrapMode = mode;
        return clip;
    }

    // Turns automatic play off before any frame has run, so nothing moves until a test calls Play.
    // The clip's pointer is moved into the player; a test that needs the clip later has to keep
    // its own copy.
    Animation* MakeAnimation(std::shared_ptr<AnimationClip> clip) {
        auto* a = box->AddComponent<Animation>();
        a->playAutomatically = false;
        a->AddClip(std::move(clip));
        return a;
    }

    float LidY() const { return lid->localPosition().y; }

    GameObject* box = nullptr;
    Transform* lid = nullptr;
    Transform* glow = nullptr;
};

}  // namespace

TEST_F(AnimationTest, PlayRunsTheClipFromItsStartAndAOnceClipStopsAtTheEnd) {
    Animation* a = MakeAnimation(Rise());
    EXPECT_FALSE(a->isPlaying());
    ASSERT_TRUE(a->Play("Rise"));
    EXPECT_TRUE(a->IsPlaying("Rise"));
    EXPECT_FALSE(a->IsPlaying("Other"));
    // The first frame after Play already counts its time: five steps reach 0.5 s, not 0.4 s.
    RunFrames(5, kDt);
    EXPECT_NEAR(LidY(), 1.0f, 1e-4f);
    EXPECT_TRUE(a->isPlaying());
    RunFrames(5, kDt);
    // Compared exactly, because the end pose must be the last key's own value and not an
    // interpolated one close to it.
    EXPECT_EQ(LidY(), 2.0f);
    EXPECT_FALSE(a->isPlaying());
    // Ending puts the time back to 0 while the lid stays at the top; just the next Play moves it
    // down again.
    EXPECT_EQ(a->GetState("Rise")->time, 0.0f);

    // Playing again starts over.
    a->Play("Rise");
    RunFrames(1, kDt);
    EXPECT_NEAR(LidY(), 0.2f, 1e-4f);
}

TEST_F(AnimationTest, WrapModesAtTheEnd) {
    struct Case {
        WrapMode mode;
        float expectedY;  // after 1.3 s
        bool playing;
    };
    // At 1.3 s the looping clip has wrapped to 0.3 s, giving y 0.6. Once and ClampForever both
    // leave the lid at 2 and differ only in whether the player still counts as playing.
    for (Case c : {Case{WrapMode::Once, 2.0f, false}, Case{WrapMode::Loop, 0.6f, true},
                   Case{WrapMode::ClampForever, 2.0f, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The cases share one box and lid, so the pose left by the case before is cleared first.
        lid->set_localPosition(Vector3Zero());
        Animation* a = MakeAnimation(Rise(c.mode));
        a->Play("Rise");
        RunFrames(13, kDt);
        EXPECT_NEAR(LidY(), c.expectedY, 1e-4f);
        EXPECT_EQ(a->isPlaying(), c.playing);
        // The old player is destroyed and a frame run before the next case adds its own to the
        // same box, so that two players never drive the lid together.
        Destroy(a);
        RunFrames(1, kDt);
    }
}

TEST_F(AnimationTest, RewindStopAndSample) {
    Animation* a = MakeAnimation(Rise());
    a->Play("Rise");
    RunFrames(5, kDt);
    // The clip is still playing with its time back at 0, so the next frame lands on 0.1 s and y
    // 0.2, not on 0.6 s.
    a->Rewind();
    EXPECT_NEAR(LidY(), 1.0f, 1e-4f);  // Rewind alone writes nothing
    RunFrames(1, kDt);
    EXPECT_NEAR(LidY(), 0.2f, 1e-4f);

    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    RunFrames(3, kDt);
    EXPECT_NEAR(LidY(), 0.2f, 1e-4f);  // stopped: the pose stays

    // Sample writes the current state's pose at its time now, even stopped.
    a->GetState("Rise")->time = 0.75f;
    // At 0.75 s the lid is at 1.5. No frame runs in between, so the pose comes from this call
    // alone.
    a->Sample();
    EXPECT_NEAR(LidY(), 1.5f, 1e-4f);
    a->Rewind("Rise");
    a->Sample();
    EXPECT_EQ(LidY(), 0.0f);
}

TEST_F(AnimationTest, SpeedAndTimeScale) {
    Animation* a = MakeAnimation(Rise());
    // The state exists as soon as the clip is added, and Play keeps the speed set on it. Two
    // frames at double speed make 0.4 s of clip time and y 0.8.
    a->GetState("Rise")->speed = 2.0f;
    a->Play("Rise");
    RunFrames(2, kDt);
    EXPECT_NEAR(LidY(), 0.8f, 1e-4f);
    // With the scale at 0 frames still run but add no time, so the clip neither moves nor ends.
    Time::set_timeScale(0.0f);
    RunFrames(5, kDt);
    EXPECT_NEAR(LidY(), 0.8f, 1e-4f);
    EXPECT_TRUE(a->isPlaying());
    Time::set_timeScale(1.0f);
    // Three frames at double speed add 0.6 s to the 0.4 s already played, which just reaches the
    // end.
    RunFrames(3, kDt);
    EXPECT_EQ(LidY(), 2.0f);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipOnEveryEnable) {
    auto* a = box->AddComponent<Animation>();  // clips come after AddComponent
    a->AddClip(Rise(WrapMode::Once, "First"));
    a->AddClip(Rise(WrapMode::Once, "Second"));
    // The first clip added becomes the default, and adding a second does not replace it.
    EXPECT_EQ(a->clip()->name, "First");
    RunFrames(1, kDt);
    EXPECT_TRUE(a->IsPlaying("First"));
    // The automatic start happens during the animation pass and writes the pose at time 0. The
    // four frames after it then make 0.4 s and y 0.8, while an explicit Play before a frame would
    // have counted that frame too.
    EXPECT_EQ(LidY(), 0.0f);
    RunFrames(4, kDt);
    EXPECT_NEAR(LidY(), 0.8f, 1e-4f);

    box->SetActive(false);
    // Deactivating the object stops the clip at once, without waiting for a frame.
    EXPECT_FALSE(a->isPlaying());
    box->SetActive(true);
    RunFrames(1, kDt);
    EXPECT_EQ(LidY(), 0.0f);  // restarted

    // An explicit Play before the pass wins over the automatic one.
    a->set_enabled(false);
    a->set_enabled(true);
    a->Play("Second");
    RunFrames(1, kDt);
    EXPECT_TRUE(a->IsPlaying("Second"));

    // The flag is read at the pass: switched off right after AddComponent, nothing plays.
    auto* still = GameObject::Create("still")->AddComponent<Animation>();
    still->playAutomatically = false;
    still->AddClip(Rise());
    RunFrames(1, kDt);
    EXPECT_FALSE(still->isPlaying());
}

TEST_F(AnimationTest, TrackKinds) {
    int registeredCalls = 0;
    // Setters registered by name are found through the track's property, here "test.level". The
    // "own" track further down carries its setter with it and needs no registration.
    AnimationProperties::Register("test.level", [&](GameObject& g, float v) {
        ++registeredCalls;
        // This renames Lid on the first pass, yet the tracks for "Lid" and "Lid/Glow" go on
        // working for all eight. The player must therefore keep the targets it found and not look
        // the names up again each frame.
        g.set_name("level " + std::to_string(static_cast<int>(v)));
    });
    float ownValue = -1.0f;
    auto clip = std::make_shared<AnimationClip>("All");
    // 0 and 360 degrees are the same orientation, so blending them as quaternions would not turn
    // the box at all. Blending the angles gives 180 halfway.
    clip->AddLocalEulerAngles("", {{0.0f, Vector3(0, 0, 0)}, {1.0f, Vector3(0, 360, 0)}})
        .AddLocalRotation("Lid", {{0.0f, QuaternionIdentity()}, {1.0f, Euler(90, 0, 0)}})
        .AddLocalScale("Lid/Glow", {{0.0f, Vector3(1, 1, 1)}, {1.0f, Vector3(3, 3, 3)}})
        .AddActive("Lid/Glow", {{0.0f, true}, {0.5f, false}, {0.8f, true}})
        .AddFloat("Lid", "test.level", {{0.0f, 0.0f}, {1.0f, 10.0f}})
        .AddFloat("", "own", {{0.0f, 1.0f}, {1.0f, 2.0f}}, [&](GameObject&, float v) { ownValue = v; });
    // The length is the time of the latest key over all tracks.
    EXPECT_EQ(clip->length, 1.0f);
    Animation* a = MakeAnimation(clip);
    a->Play("All");
    RunFrames(5, kDt);
    // Euler keys turn the long way: half of a full turn.
    EXPECT_NEAR(Angle(box->transform().localRotation(), Euler(0, 180, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(Angle(lid->localRotation(), Euler(45, 0, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(glow->localScale().x, 2.0f, 1e-4f);
    EXPECT_FALSE(glow->gameObject().activeSelf());  // stepped off at 0.5
    EXPECT_EQ(lid->gameObject().name(), "level 5");
    EXPECT_NEAR(ownValue, 1.5f, 1e-4f);
    // Reaches 0.8 s, where the last flag key switches Glow on again. Flags step from key to key
    // and are not blended.
    RunFrames(3, kDt);
    EXPECT_TRUE(glow->gameObject().activeSelf());
    EXPECT_EQ(registeredCalls, 8);  // one write per pass
}

TEST_F(AnimationTest, MissingTargetsWarnOnceAndTheOtherTracksStillPlay) {
    auto clip = Rise();
    clip->AddLocalScale("Nope", {{0.0f, Vector3(1, 1, 1)}, {1.0f, Vector3(2, 2, 2)}});
    // Here the target exists but nothing is registered under the property's name, which is the
    // other way a track can fail.
    clip->AddFloat("Lid", "nobody.sets.this", {{0.0f, 0.0f}});
    Animation* a = MakeAnimation(clip);
    a->Play("Rise");
    RunFrames(5, kDt);
    EXPECT_NEAR(LidY(), 1.0f, 1e-4f);
    // Five frames have played, so a count of 1 shows that the warning is given once and not on
    // every pass.
    EXPECT_EQ(log().Count("'Nope'", LogLevel::Warning), 1) << log().Dump();
    EXPECT_EQ(log().Count("'nobody.sets.this'", LogLevel::Warning), 1) << log().Dump();

    EXPECT_FALSE(a->Play("Unknown"));
    EXPECT_EQ(log().Count("'Unknown'", LogLevel::Warning), 1);
    // A failed Play leaves the running clip alone.
    EXPECT_TRUE(a->IsPlaying("Rise"));
}

TEST_F(AnimationTest, ClipFromJsonPlays) {
    // The input is untidy on purpose of the checks below: the first track's keys come in falling
    // time order, the rotation key is not of unit length, and the last track has no path and so
    // drives the box itself.
    auto clip = AnimationClip::FromJson(R"({
        "name": "Open", "wrapMode": "Loop", "length": 2,
        "tracks": [
          { "path": "Lid", "property": "localPosition",
            "keys": [ { "time": 1, "value": [0, 4, 0] }, { "time": 0, "value": [0, 0, 0] } ] },
          { "path": "Lid/Glow", "property": "active", "keys": [ { "time": 0, "value": false } ] },
          { "property": "localRotation", "keys": [ { "time": 0, "value": [0, 0, 0, 2] } ] }
        ] })");
    ASSERT_NE(clip, nullptr) << log().Dump();
    EXPECT_EQ(clip->name, "Open");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_EQ(clip->length, 2.0f);  // longer than the last key
    ASSERT_EQ(clip->tracks.size(), 3u);
    EXPECT_EQ(clip->tracks[0].times, (std::vector<float>{0.0f, 1.0f}));  // keys sorted

    // Without this turn the box would already have the expected rotation, and the check would pass
    // even if the track wrote nothing.
    box->transform().set_localEulerAngles(Vector3(0, 30, 0));
    Animation* a = MakeAnimation(clip);
    a->Play("Open");
    RunFrames(5, kDt);
    EXPECT_NEAR(LidY(), 2.0f, 1e-4f);
    EXPECT_FALSE(glow->gameObject().activeSelf());
    EXPECT_NEAR(Angle(box->transform().localRotation(), QuaternionIdentity()), 0.0f, 1e-3f);  // normalised key
    RunFrames(10, kDt);  // 1.5 s: held at the last key
    EXPECT_EQ(LidY(), 4.0f);
    // 21 steps make 2.1 s. The loop wraps at the clip's length of 2 and not at the last key at 1,
    // which leaves 0.1 s and y 0.4.
    RunFrames(6, kDt);  // 2.1 s: looped
    EXPECT_NEAR(LidY(), 0.4f, 1e-3f);
}

TEST_F(AnimationTest, InvalidClipJsonIsNullWithOneError) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not json", "{ tracks: "},
        {"not an object", "[1, 2]"},
        {"no tracks", R"({ "name": "x" })"},
        {"no property", R"({ "tracks": [ { "keys": [ { "time": 0, "value": 1 } ] } ] })"},
        {"no keys", R"({ "tracks": [ { "property": "alpha", "keys": [] } ] })"},
        {"short vector",
         R"({ "tracks": [ { "property": "localScale", "keys": [ { "time": 0, "value": [1, 2] } ] } ] })"},
        {"flag not bool", R"({ "tracks": [ { "property": "active", "keys": [ { "time": 0, "value": 1 } ] } ] })"},
        {"negative time", R"({ "tracks": [ { "property": "alpha", "keys": [ { "time": -1, "value": 1 } ] } ] })"},
        {"bad wrap mode", R"({ "wrapMode": "PingPong", "tracks": [] })"},
        {"zero quaternion",
         R"({ "tracks": [ { "property": "localRotation", "keys": [ { "time": 0, "value": [0, 0, 0, 0] } ] } ] })"},
    };
    for (auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Clears the lines of the case before, so each count starts from zero.
        log().Clear();
        EXPECT_EQ(AnimationClip::FromJson(text), nullptr);
        // Exactly one error for each text: reading must not report the same fault again from
        // further up.
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
    }
}
