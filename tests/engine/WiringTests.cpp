// Loud wiring: a reference a component needs, left unset, is one error line
// naming the object, the component and the field; warnings and errors say
// which source line wrote them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wiring.h"
#include "engine/platform/Log.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class Needy : public Component {
    ENGINE_COMPONENT(Needy)
    Ref<GameObject> target;
    // The check waits for Start, which leaves time to set the reference after AddComponent. The
    // field's name is passed as text because it appears in the message.
    void Start() override { RequireWired(*this, target, "target"); }
};

class WiringTest : public engine::testing::EngineTest {};

}  // namespace

TEST_F(WiringTest, AnUnsetNeededReferenceIsOneErrorNamingObjectComponentAndField) {
    GameObject::Create("Shelf")->AddComponent<Needy>();
    auto* wired = GameObject::Create("Counter")->AddComponent<Needy>();
    // Set after AddComponent but before the first frame, so Start finds it and Counter logs
    // nothing.
    wired->target = GameObject::Create("Target");
    // Three frames show that the error is not repeated on each frame.
    RunFrames(3, 0.02f);
    ASSERT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
    const LogEntry& e = log().Entries().back();
    EXPECT_EQ(e.message, "Scene wiring: object 'Shelf', component Needy: field 'target' is not set");
    // A result of 0 from rfind at position 0 means the text starts with this prefix; the line
    // number after it is left open.
    EXPECT_EQ(e.where.rfind("tests/engine/WiringTests.cpp:", 0), 0u) << e.where << " names the component's line";
}

TEST_F(WiringTest, WarningsAndErrorsCarryTheirSourceLineAndInfoNone) {
    // The expected lines are counted from here: Warningf must be on the very next line and Error
    // on the one after. Anything put between these statements, even a comment, shifts the numbers
    // and fails the test.
    const int line = __LINE__ + 1;
    Log::Warningf("{} left", 3);
    Log::Error("broken");
    Log::Info("fine");
    ASSERT_EQ(log().Entries().size(), 3u);
    EXPECT_EQ(log().Entries()[0].message, "3 left");
    EXPECT_EQ(log().Entries()[0].where, "tests/engine/WiringTests.cpp:" + std::to_string(line));
    EXPECT_EQ(log().Entries()[1].where, "tests/engine/WiringTests.cpp:" + std::to_string(line + 1));
    EXPECT_EQ(log().Entries()[2].where, "");
    EXPECT_NE(log().Dump().find("broken (tests/engine/WiringTests.cpp:"), std::string::npos) << log().Dump();
}
