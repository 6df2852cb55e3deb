/*
 * Draws integers and floats from one replaceable source, created with a clock seed on first use if
 * none was installed. Scripted values come out in the order they were pushed, ints and floats from
 * separate queues, before the seeded fallback takes over.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

int SeededRandom::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the -1: RangeInt(0, 6) draws 0 to 5.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(gen_);
}

float SeededRandom::RangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    if (maxInclusive == minInclusive) return minInclusive;
    // 24 random bits over [0, 1] inclusive of both ends.
    uint32_t bits = gen_() >> 8;
    // The largest value, 16777215, is divided by itself and gives exactly 1; a float holds each
    // 24-bit integer exactly.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int ScriptedRandom::RangeInt(int minInclusive, int maxExclusive) {
    if (!ints_.empty()) {
        // Taken off the queue even when the range is empty, so a call uses up one scripted value.
        // A queued 9 asked for in [0, 6) comes back as 5.
        int v = ints_.front();
        ints_.pop_front();
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    return fallback_.RangeInt(minInclusive, maxExclusive);
}

float ScriptedRandom::RangeFloat(float minInclusive, float maxInclusive) {
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
        return std::clamp(v, minInclusive, maxInclusive);
    }
    return fallback_.RangeFloat(minInclusive, maxInclusive);
}

namespace {
std::unique_ptr<RandomSource>& Slot() {
    static std::unique_ptr<RandomSource> source;
    return source;
}
}  // namespace

RandomSource& Random::Source() {
    auto& s = Slot();
    if (!s) {
        auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        s = std::make_unique<SeededRandom>(seed);
    }
    return *s;
}

// Destroys the previous source, so references obtained from Source() end here.
void Random::SetSource(std::unique_ptr<RandomSource> source) { Slot() = std::move(source); }

void Random::Seed(uint32_t seed) { Slot() = std::make_unique<SeededRandom>(seed); }

}  // namespace engine
