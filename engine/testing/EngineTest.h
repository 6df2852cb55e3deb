#pragma once
// Test fixture for anything that runs on the engine: a fresh headless runtime,
// a fresh persistent-data folder, a captured log, a seeded Random and every
// registered static reset applied before and after the case.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of dt seconds each.
    void RunFrames(int n, float dt = 1.0f / 60.0f);
    // Runs frames of dt until at least `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    const std::string& dataDir() const { return dataDir_; }
    LogCapture& log() { return *log_; }

private:
    std::string dataDir_;
    std::unique_ptr<LogCapture> log_;
};

// Makes a fresh, empty temporary folder (removed by the caller).
std::string MakeTempDir(const std::string& prefix);
void RemoveTree(const std::string& path);

}  // namespace engine::testing
