// A card's visual face eases toward the card's target tilt every late frame,
// by 5 x the frame time, and stays where it is once it has come to rest;
// whatever changes the easing's inputs (the target, the face's rotation, the
// frame time) moves the face again in that frame, exactly as the easing says.
#include <gtest/gtest.h>

#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using engine::Quaternion;

namespace {

class CardTiltTest : public engine::testing::EngineTest {};

// Where one easing step takes the face.
Quaternion Eased(const Quaternion& from, const Quaternion& to, float dt) {
    const Quaternion eased = engine::Slerp(from, to, engine::Clamp01(5.0f * dt));
    // The transform keeps its rotations normalised.
    return glm::normalize(eased) == from ? from : glm::normalize(eased);
}

TEST_F(CardTiltTest, TheFaceFollowsEveryChangeOfTargetRotationAndFrameTime) {
    auto* card = engine::GameObject::Create("Card")->AddComponent<Card3dObject>();
    auto* visual = engine::GameObject::Create("Visual")->AddComponent<Card3dUI>();
    visual->face = &engine::GameObject::Create("Face", &visual->transform())->transform();
    card->SetCard3dUI(visual);
    engine::Transform& face = visual->FaceTransform();
    const Quaternion tilt = engine::Euler(20.0f, 0.0f, 5.0f);
    card->SetTargetTilt(tilt);
    RunFrames(600);
    ASSERT_NEAR(std::abs(glm::dot(face.localRotation(), tilt)), 1.0f, 1e-5f) << "it came to rest on the tilt";
    const Quaternion rest = face.localRotation();
    RunFrames(3);
    EXPECT_EQ(face.localRotation(), rest) << "and stays there";

    struct Step {
        const char* what;
        void (*change)(Card3dObject&, engine::Transform&);
        float dt;
        bool fromRest;  // made once the face has come to rest again
    } steps[] = {
        {"a new target", [](Card3dObject& c, engine::Transform&) { c.SetTargetTilt(engine::Euler(-10, 0, 0)); },
         1.0f / 60.0f, true},
        {"the same target set again", [](Card3dObject& c, engine::Transform&) { c.SetTargetTilt(c.targetTilt); },
         1.0f / 60.0f, false},
        {"the face turned by hand",
         [](Card3dObject&, engine::Transform& f) { f.set_localRotation(engine::Euler(0, 40, 0)); }, 1.0f / 60.0f, true},
        {"a longer frame", [](Card3dObject&, engine::Transform&) {}, 1.0f / 20.0f, true},
        {"a shorter frame", [](Card3dObject&, engine::Transform&) {}, 1.0f / 240.0f, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.fromRest) RunFrames(900);
        step.change(*card, face);
        for (int frame = 0; frame < 4; ++frame) {
            const Quaternion expected = Eased(face.localRotation(), card->targetTilt, step.dt);
            RunFrames(1, step.dt);
            EXPECT_EQ(face.localRotation(), expected) << "frame " << frame;
        }
    }
}

}  // namespace
