/*
 * Isolates test cases by clearing leftover engine state, building a runtime on a temporary folder
 * and undoing it all afterwards. The step order in SetUp and TearDown matters.
 */
#include "engine/testing/EngineTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/StaticReset.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Random.h"

namespace engine::testing {

std::string MakeTempDir(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void RemoveTree(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void EngineTest::SetUp() {
    Log::SetConsoleEnabled(std::getenv("CARDSHOP_TEST_LOG") != nullptr);
    log_ = std::make_unique<LogCapture>();
    Runtime::Shutdown();
    StaticReset::ResetAll();
    dataDir_ = MakeTempDir("cardshop-test");
    // Set before Prefs::Load and Runtime::Create, so both start with the new folder in place.
    Paths::SetPersistentDataOverride(dataDir_);
    Prefs::Unload();
    Prefs::Load();
    Random::Seed(12345);
    Runtime::Create();
}

void EngineTest::TearDown() {
    Runtime::Shutdown();
    StaticReset::ResetAll();
    Prefs::Unload();
    Paths::SetPersistentDataOverride("");
    RemoveTree(dataDir_);
    // Released last, so the capture spans the whole teardown.
    log_.reset();
}

void EngineTest::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step(dt);
}

void EngineTest::RunFor(float seconds, float dt) {
    double elapsed = 0;
    // The small margin absorbs rounding in the sum. With dt 0.3, one second takes four frames; dt
    // must be above 0 for the loop to end.
    while (elapsed + 1e-9 < seconds) {
        Runtime::Get().Step(dt);
        elapsed += dt;
    }
}

}  // namespace engine::testing
