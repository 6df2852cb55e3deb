#pragma once
// Shared pieces of the player tests: scripted input, static boxes and a
// walking body on the physics world with the engine's fixed step.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "player/CeilingDetector.h"
#include "player/CharacterMover.h"
#include "player/InputManager.h"
#include "player/MoveInputBase.h"
#include "player/WalkerController.h"

namespace player_test {

using namespace engine;

// Movement input set by the test.
class TestMoveInput : public MoveInputBase {
    ENGINE_COMPONENT(TestMoveInput)
    float horizontal = 0.0f, vertical = 0.0f;
    bool jump = false;
    float GetHorizontalMovementInput() override { return horizontal; }
    float GetVerticalMovementInput() override { return vertical; }
    bool IsJumpKeyPressed() override { return jump; }
};

inline BoxCollider* MakeBox(const std::string& name, const Vector3& center, const Vector3& size,
                            const Vector3& euler = Vector3(0.0f)) {
    GameObject* g = GameObject::Create(name);
    g->transform().set_position(center);
    g->transform().set_rotation(Euler(euler));
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
}

// A floor whose top is at height y.
inline BoxCollider* MakeFloor(float y = 0.0f, const Vector3& center = Vector3(0.0f), float size = 60.0f) {
    return MakeBox("Floor", Vector3(center.x, y - 0.5f, center.z), Vector3(size, 1.0f, size));
}

struct Body {
    GameObject* object = nullptr;
    CharacterMover* mover = nullptr;
    WalkerController* walker = nullptr;
    TestMoveInput* input = nullptr;
    CeilingDetector* ceiling = nullptr;

    Vector3 position() const { return object->transform().position(); }
    Vector3 velocity() const { return mover->rigidbody()->velocity(); }
    // Height of the feet: 1 below the origin with the default shape.
    float feet() const { return position().y - 1.0f; }
};

// A walking body whose feet stand at `feet` (origin 1 above them).
inline Body MakeBody(const Vector3& feet, bool withCeilingDetector = true) {
    Body b;
    b.object = GameObject::Create("Player");
    b.object->transform().set_position(feet + Vector3(0.0f, 1.0f, 0.0f));
    b.object->AddComponent<CapsuleCollider>();
    b.object->AddComponent<Rigidbody>();
    b.mover = b.object->AddComponent<CharacterMover>();
    b.input = b.object->AddComponent<TestMoveInput>();
    if (withCeilingDetector) b.ceiling = b.object->AddComponent<CeilingDetector>();
    b.walker = b.object->AddComponent<WalkerController>();
    return b;
}

class PhysicsTest : public engine::testing::EngineTest {
protected:
    static constexpr float kStep = 0.02f;  // one frame = one fixed step
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
    }
    void Steps(int n) { RunFrames(n, kStep); }
    // Steps until the predicate holds (at most maxSteps); the steps taken.
    template <class Pred>
    int StepUntil(Pred pred, int maxSteps = 500) {
        for (int i = 0; i < maxSteps; ++i) {
            if (pred()) return i;
            Steps(1);
        }
        return maxSteps;
    }
    ScriptedInput* in = nullptr;
};

}  // namespace player_test
