#pragma once
// The one source of randomness of the game. Every random draw goes through
// Random::Range / Random::Value so that tests can seed it or script exact
// values. Integer ranges exclude the upper bound; float ranges include both
// and may be given in either order (a draw between 5 and -3 lies in
// [-3, 5]).
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    virtual int RangeInt(int minInclusive, int maxExclusive) = 0;
    // Uniform float between the two bounds, both included, in either order.
    virtual float RangeFloat(float minInclusive, float maxInclusive) = 0;
};

// Mersenne twister with an explicit seed.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 gen_;
};

// Returns queued values first (clamped into the asked range, whichever
// order its bounds come in), then falls back
// to a seeded generator. Lets a test force one branch of a chance.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(uint32_t fallbackSeed = 1u) : fallback_(fallbackSeed) {}
    void PushInt(int value) { ints_.push_back(value); }
    void PushFloat(float value) { floats_.push_back(value); }
    size_t PendingInts() const { return ints_.size(); }
    size_t PendingFloats() const { return floats_.size(); }
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_;
};

class Random {
public:
    static int Range(int minInclusive, int maxExclusive) { return Source().RangeInt(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Source().RangeFloat(minInclusive, maxInclusive);
    }
    // Uniform float in [0, 1].
    static float Value() { return Source().RangeFloat(0.0f, 1.0f); }

    static RandomSource& Source();
    // Installs a source (the service takes ownership); null restores a fresh seeded one.
    static void SetSource(std::unique_ptr<RandomSource> source);
    // Replaces the source with a SeededRandom of this seed.
    static void Seed(uint32_t seed);
};

}  // namespace engine
