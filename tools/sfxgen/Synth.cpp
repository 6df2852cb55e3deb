/*
 * Turns the JSON description of one clip into float samples. RenderClip reads the clip through
 * Fields, which throws on bad values and on unknown keys, and reduces both effects and music to
 * one flat list of Layer values with a start, a duration and a pitch. RenderVoice then adds the
 * layers into a Mix buffer, which drops or wraps what runs past the end, ApplyMaster filters and
 * echoes the sum, and Finish scales it to a fixed peak. Random numbers come from generators seeded
 * by the clip's name or a melody's own seed, so the order in which layers are made and rendered is
 * part of the result.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/Random.h"

namespace sfxgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Loudest sample of a finished clip at gain 1; it leaves a little headroom below full scale.
constexpr double kPeak = 0.89;

using json = nlohmann::json;

// Does not return, so callers such as BassTone can end a switch with it and ParseWave can
// dereference its iterator afterwards.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Reads the fields of one JSON object and refuses keys nobody asked for, so
// a misspelt parameter stops the build instead of being ignored.
class Fields {
public:
    // Keeps a reference to the object, not a copy, so the JSON must outlive this reader. The type
    // check here also covers the nested objects that Object hands out unchecked.
    Fields(const json& object, std::string where) : j_(object), where_(std::move(where)) {
        if (!j_.is_object()) Fail(where_, "expected an object");
    }
    // Marks the key as known even when it is absent. All the readers below go through here, which
    // is what lets Finish tell a misspelt key from an optional one.
    bool Has(const char* key) {
        used_.insert(key);
        return j_.contains(key);
    }
    // Both limits are inclusive. The fallback is returned as it is, without the range check, so a
    // caller must pass one that makes sense.
    double Num(const char* key, double fallback, double lo, double hi) {
        if (!Has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_number()) Fail(where_, std::string("'") + key + "' must be a number");
        const double x = v.get<double>();
        if (!std::isfinite(x) || x < lo || x > hi)
            Fail(where_, std::string("'") + key + "' must lie in " + std::to_string(lo) + " .. " + std::to_string(hi));
        return x;
    }
    double NumRequired(const char* key, double lo, double hi) {
        if (!Has(key)) Fail(where_, std::string("'") + key + "' is missing");
        // The 0.0 is not used as a value: the key is known to be present here.
        return Num(key, 0.0, lo, hi);
    }
    bool Bool(const char* key, bool fallback) {
        if (!Has(key)) return fallback;
        if (!j_.at(key).is_boolean()) Fail(where_, std::string("'") + key + "' must be true or false");
        return j_.at(key).get<bool>();
    }
    std::string Str(const char* key, const std::string& fallback) {
        if (!Has(key)) return fallback;
        if (!j_.at(key).is_string()) Fail(where_, std::string("'") + key + "' must be a string");
        return j_.at(key).get<std::string>();
    }
    // An absent key gives an empty result while a present but empty list is refused, so callers
    // can read an empty result as "not given".
    std::vector<double> Nums(const char* key, double lo, double hi) {
        std::vector<double> out;
        if (!Has(key)) return out;
        const json& v = j_.at(key);
        if (!v.is_array() || v.empty()) Fail(where_, std::string("'") + key + "' must be a list of numbers");
        for (const json& e : v) {
            if (!e.is_number()) Fail(where_, std::string("'") + key + "' must be a list of numbers");
            const double x = e.get<double>();
            if (!std::isfinite(x) || x < lo || x > hi)
                Fail(where_, std::string("'") + key + "' entries must lie in " + std::to_string(lo) + " .. " +
                                 std::to_string(hi));
            out.push_back(x);
        }
        return out;
    }
    // The pointer leads into the parent's JSON and is null when the key is absent. The value may
    // be of another type; wrapping it in Fields rejects that.
    const json* Object(const char* key) {
        if (!Has(key)) return nullptr;
        return &j_.at(key);
    }
    // Call it after the last read: a key that is only asked for later would still count as
    // unknown.
    void Finish() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!used_.count(it.key())) Fail(where_, "unknown field '" + it.key() + "'");
    }
    const std::string& where() const { return where_; }

private:
    const json& j_;
    std::string where_;
    std::set<std::string> used_;
};

// Equal temperament around note 69 at 440 Hz, twelve notes to a doubling: 81 gives 880 Hz and 60
// about 261.6 Hz. Fractional notes work too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Harmonics has no name in ParseWave; a non-empty "harmonics" list selects it.
enum class Wave { Sine, Triangle, Square, Saw, Noise, Harmonics };

// One sound with its place in time: times in seconds, filter cutoffs in Hz, where a cutoff of 0
// turns that filter off.
struct Layer {
    Wave wave = Wave::Sine;
    std::vector<double> harmonics;
    std::vector<double> freqs;  // Hz; several = a chord
    double sweepRatio = 1.0;    // end frequency / start frequency
    double start = 0.0;
    double duration = 0.1;
    double volume = 1.0;
    double attack = 0.005;
    // With a decay of 0 the level stays full after the attack and sustain has no effect.
    double decay = 0.0;
    double sustain = 0.0;
    // Lies inside duration, not after it; Note adds it on top for music.
    double release = 0.01;
    double vibratoRate = 0.0;
    // In semitones either way; it needs a vibratoRate above 0 as well.
    double vibratoDepth = 0.0;
    double lowpass = 0.0;
    double lowpassEnd = 0.0;
    double highpass = 0.0;
    double crackle = 0.0;
    // The repeat fields only carry values within ReadLayer, which unrolls them into separate
    // layers; RenderVoice does not look at them.
    int repeatCount = 1;
    double repeatInterval = 0.0;
    double repeatSemitones = 0.0;
    double repeatVolumeStep = 1.0;
};

Wave ParseWave(const std::string& name, const std::string& where) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                       {"triangle", Wave::Triangle},
                                                       {"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise}};
    auto it = kWaves.find(name);
    if (it == kWaves.end()) Fail(where, "unknown wave '" + name + "'");
    return it->second;
}

// The sound of a layer (pitch, timbre, envelope, filters), without where
// and when it plays: shared by effect layers and music instruments.
void ReadVoice(Fields& f, Layer& l, int sampleRate) {
    const double nyquist = sampleRate / 2.0;
    l.wave = ParseWave(f.Str("wave", "sine"), f.where());
    l.harmonics = f.Nums("harmonics", 0.0, 10.0);
    // Overrides whatever "wave" said, though a wrong wave name has already been refused by then.
    if (!l.harmonics.empty()) l.wave = Wave::Harmonics;
    l.volume = f.Num("volume", 1.0, 0.0, 4.0);
    // Attack and release fall back to the value already in the layer, so the struct's defaults
    // apply: 5 ms and 10 ms.
    l.attack = f.Num("attack", l.attack, 0.0, 30.0);
    l.decay = f.Num("decay", 0.0, 0.0, 30.0);
    l.sustain = f.Num("sustain", 0.0, 0.0, 1.0);
    l.release = f.Num("release", l.release, 0.0, 30.0);
    l.vibratoRate = f.Num("vibratoRate", 0.0, 0.0, 50.0);
    l.vibratoDepth = f.Num("vibratoDepth", 0.0, 0.0, 12.0);
    l.lowpass = f.Num("lowpass", 0.0, 0.0, nyquist);
    // Defaults to the start cutoff, which means a fixed filter. RenderVoice compares the two to
    // decide whether the coefficient must be recomputed per sample.
    l.lowpassEnd = f.Num("lowpassEnd", l.lowpass, 0.0, nyquist);
    // The cutoff glide divides by lowpass, so an end without a start has no meaning.
    if (l.lowpassEnd > 0.0 && l.lowpass <= 0.0) Fail(f.where(), "'lowpassEnd' needs 'lowpass'");
    l.highpass = f.Num("highpass", 0.0, 0.0, nyquist);
    l.crackle = f.Num("crackle", 0.0, 0.0, 1.0);
}

// Gives one layer per repeat, so a single JSON entry may return up to 64 layers. All fields are
// read and checked before the first copy is made.
std::vector<Layer> ReadLayer(const json& j, const std::string& where, int sampleRate) {
    Fields f(j, where);
    Layer l;
    ReadVoice(f, l, sampleRate);
    const double nyquist = sampleRate / 2.0;
    l.start = f.Num("start", 0.0, 0.0, kMaxEffectSeconds);
    l.duration = f.NumRequired("duration", 0.001, kMaxEffectSeconds);

    std::vector<double> notes = f.Nums("notes", 0.0, 127.0);
    // The single "note" goes behind the "notes" list, which matters because a sweep is measured
    // from the first entry.
    if (f.Has("note")) notes.push_back(f.Num("note", 60.0, 0.0, 127.0));
    std::vector<double> freqs = f.Nums("freqs", 1.0, nyquist);
    if (f.Has("freq")) freqs.push_back(f.Num("freq", 440.0, 1.0, nyquist));
    for (double n : notes) freqs.push_back(MidiToHz(n));
    if (freqs.empty() && l.wave != Wave::Noise) Fail(where, "a tone needs 'freq', 'freqs', 'note' or 'notes'");
    // RenderVoice runs once per frequency, so an empty list would make the noise silent.
    if (freqs.empty()) freqs.push_back(1.0);  // noise ignores the pitch
    l.freqs = freqs;
    // The sweep is kept as a ratio to the first frequency, so a chord glides in parallel: 440 with
    // freqEnd 880 gives 2, and a 660 beside it ends at 1320.
    if (f.Has("freqEnd")) l.sweepRatio = f.Num("freqEnd", 1.0, 1.0, nyquist) / freqs.front();
    if (f.Has("noteEnd")) {
        if (notes.empty()) Fail(where, "'noteEnd' needs 'note'");
        // Replaces a ratio set by "freqEnd". Twelve semitones up give 2, twelve down 0.5.
        l.sweepRatio = std::pow(2.0, (f.Num("noteEnd", 60.0, 0.0, 127.0) - notes.front()) / 12.0);
    }
    if (const json* r = f.Object("repeat")) {
        Fields rf(*r, where + ".repeat");
        // Fractions are cut off: a count of 2.9 plays twice.
        l.repeatCount = static_cast<int>(rf.NumRequired("count", 1, 64));
        l.repeatInterval = rf.NumRequired("interval", 0.0, kMaxEffectSeconds);
        l.repeatSemitones = rf.Num("semitones", 0.0, -24.0, 24.0);
        l.repeatVolumeStep = rf.Num("volumeStep", 1.0, 0.0, 4.0);
        rf.Finish();
    }
    f.Finish();

    // Repeats become layers of their own.
    std::vector<Layer> out;
    // With count 3, interval 0.1 and volumeStep 0.5 the copies start 0, 0.1 and 0.2 s after the
    // layer's start at 1, 0.5 and 0.25 of its volume. A volumeStep of 0 leaves only the first
    // audible, as pow(0, 0) is 1.
    for (int k = 0; k < l.repeatCount; ++k) {
        Layer copy = l;
        copy.repeatCount = 1;
        copy.start = l.start + k * l.repeatInterval;
        copy.volume = l.volume * std::pow(l.repeatVolumeStep, k);
        const double transpose = std::pow(2.0, k * l.repeatSemitones / 12.0);
        // Rising repeats could climb past half the sample rate and fold back as wrong pitches, so
        // they stop just below it. At 48000 samples per second the cap is 22800 Hz.
        for (double& hz : copy.freqs) hz = std::min(hz * transpose, nyquist * 0.95);
        out.push_back(copy);
    }
    return out;
}

// Correction for an upward or downward jump where the phase wraps, spread over one sample on each
// side to soften aliasing. t is the phase in 0..1 and dt the phase step per sample. At t = 0 it
// gives -1, so the saw's -1 becomes 0, the middle of its jump; further than dt from the wrap it
// gives 0.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Linear attack, then an exponential fall towards sustain, which has about 0.7 % of the way left
// after decay seconds.
double Envelope(const Layer& l, double t) {
    double level = 1.0;
    if (l.attack > 0.0 && t < l.attack) {
        level = t / l.attack;
    } else if (l.decay > 0.0) {
        level = l.sustain + (1.0 - l.sustain) * std::exp(-5.0 * (t - l.attack) / l.decay);
    }
    const double untilEnd = l.duration - t;
    // The release multiplies whatever level is reached, so it also works on a sound too short to
    // finish its attack. With duration 1 and release 0.2, t = 0.9 is halved.
    if (l.release > 0.0 && untilEnd < l.release) level *= std::max(0.0, untilEnd / l.release);
    return level;
}

// The output buffer: `length` frames, written circularly for loops.
struct Mix {
    std::vector<double> data;
    bool loop = false;
    // The remainder of a negative index is negative in C++, hence the second step: in a loop of
    // 1000 frames, 1005 lands on 5 and -3 on 997. The buffer must not be empty when looping, which
    // RenderClip checks before it renders. Without a loop, frames outside are dropped.
    void Add(int64_t index, double value) {
        const int64_t n = static_cast<int64_t>(data.size());
        if (loop) {
            index %= n;
            if (index < 0) index += n;
        } else if (index < 0 || index >= n) {
            return;
        }
        data[static_cast<size_t>(index)] += value;
    }
};

// Adds one frequency of a layer to the mix. Phase and filter state start from zero on each call,
// while rng is shared by the whole clip, so noise and crackle depend on what was rendered before.
void RenderVoice(Mix& mix, const Layer& l, double baseHz, int sampleRate, engine::SeededRandom& rng) {
    const double sr = sampleRate;
    const double nyquist = sr / 2.0;
    const int64_t first = std::llround(l.start * sr);
    const int64_t frames = std::llround(l.duration * sr);
    double phase = 0.0, lp1 = 0.0, lp2 = 0.0, hpState = 0.0, grain = 0.0, lowpassCoef = 1.0;
    // Coefficient of a one-pole filter for the given cutoff; the low-pass and the master filter
    // use the same formula.
    const double highpassCoef = l.highpass > 0.0 ? 1.0 - std::exp(-kTwoPi * l.highpass / sr) : 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double u = t / l.duration;
        // The glide is even in pitch, not in Hz: a ratio of 2 has reached 1.41 times the start
        // frequency halfway through.
        double hz = l.sweepRatio == 1.0 ? baseHz : baseHz * std::pow(l.sweepRatio, u);
        if (l.vibratoDepth > 0.0 && l.vibratoRate > 0.0)
            hz *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t));
        // Keeps the phase step under half a cycle when a sweep or vibrato pushes the pitch too
        // high.
        const double dt = std::min(hz / sr, 0.49);

        double s = 0.0;
        switch (l.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Triangle: s = 2.0 * std::fabs(2.0 * phase - 1.0) - 1.0; break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Wave::Square:
                // A square jumps twice per cycle. The second correction is the same curve moved
                // half a cycle, for the fall at phase 0.5, with the opposite sign.
                s = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            case Wave::Noise: s = rng.RangeFloat(-1.0f, 1.0f); break;
            case Wave::Harmonics:
                for (size_t k = 0; k < l.harmonics.size(); ++k) {
                    // Partials rise with k, so the first one at or above half the sample rate ends
                    // the sum. This is tested per sample because the pitch may move.
                    if (hz * double(k + 1) >= nyquist) break;
                    s += l.harmonics[k] * std::sin(kTwoPi * phase * double(k + 1));
                }
                break;
        }
        phase += dt;
        // Wrapping to 0..1 is what the wave shapes and PolyBlep expect. Whole multiples of the
        // phase stay continuous across it, so the harmonics do not click.
        phase -= std::floor(phase);

        if (l.crackle > 0.0) {
            // Each grain fades to half in about 86 samples. At crackle 1 a new one starts about
            // every 250 samples on average, with a random strength; until the first one the sound
            // is silent. Both rates count samples, so they shift with the sample rate.
            grain *= 0.992;
            if (rng.RangeFloat(0.0f, 1.0f) < l.crackle * 0.004f) grain = rng.RangeFloat(0.3f, 1.0f);
            s *= grain;
        }
        if (l.lowpass > 0.0) {
            // A fixed cutoff needs its coefficient only once; a moving one follows an exponential
            // curve like the pitch sweep.
            if (i == 0 || l.lowpassEnd != l.lowpass) {
                const double cutoff = l.lowpass * std::pow(l.lowpassEnd / l.lowpass, u);
                lowpassCoef = 1.0 - std::exp(-kTwoPi * cutoff / sr);
            }
            const double a = lowpassCoef;
            // Two one-pole stages in a row, for a steeper slope than one gives.
            lp1 += a * (s - lp1);
            lp2 += a * (lp1 - lp2);
            s = lp2;
        }
        if (l.highpass > 0.0) {
            // hpState follows the slow part of the signal, and subtracting it leaves the fast
            // part.
            hpState += highpassCoef * (s - hpState);
            s -= hpState;
        }
        mix.Add(first + i, s * Envelope(l, t) * l.volume);
    }
}

struct Master {
    double gain = 1.0;
    double lowpass = 0.0;
    double echoDelay = 0.0;
    double echoFeedback = 0.0;
    double echoMix = 0.0;
};

// Reads only the shared output fields from the clip's own object, so the caller still has to read
// the rest and call Finish on it.
void ReadMaster(Fields& f, Master& m, int sampleRate) {
    m.gain = f.Num("gain", 1.0, 0.0, 1.0);
    m.lowpass = f.Num("lowpass", 0.0, 0.0, sampleRate / 2.0);
    if (const json* e = f.Object("echo")) {
        Fields ef(*e, f.where() + ".echo");
        m.echoDelay = ef.NumRequired("delay", 0.01, 2.0);
        // The upper limit below 1 makes each echo weaker than the one before, so the tail dies
        // away.
        m.echoFeedback = ef.Num("feedback", 0.3, 0.0, 0.9);
        m.echoMix = ef.Num("mix", 0.3, 0.0, 1.0);
        ef.Finish();
    }
}

// The clip's filter and echo. A loop is run round three times with the
// state carried over and the last round kept: the result repeats exactly.
std::vector<double> ApplyMaster(const std::vector<double>& in, const Master& m, bool loop, int sampleRate) {
    const size_t n = in.size();
    if (n == 0) return {};
    // The first two rounds only charge the filter and the echo line; each round overwrites out, so
    // the last one remains.
    const int rounds = loop ? 3 : 1;
    const double a = m.lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * m.lowpass / sampleRate) : 1.0;
    const size_t delay = m.echoMix > 0.0 ? static_cast<size_t>(std::llround(m.echoDelay * sampleRate)) : 0;
    // At least one element, although it is not touched when delay is 0.
    std::vector<double> echoLine(delay > 0 ? delay : 1, 0.0);
    size_t echoPos = 0;
    double lp1 = 0.0, lp2 = 0.0;
    std::vector<double> out(n);
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < n; ++i) {
            double s = in[i];
            if (m.lowpass > 0.0) {
                lp1 += a * (s - lp1);
                lp2 += a * (lp1 - lp2);
                s = lp2;
            }
            if (delay > 0) {
                // The slot is read before it is overwritten, so it holds the value from delay
                // samples ago. With mix 0.3 and feedback 0.5 a click of 1 returns as 0.3, 0.15,
                // 0.075. The echo is fed the filtered signal.
                const double delayed = echoLine[echoPos];
                echoLine[echoPos] = s + delayed * m.echoFeedback;
                echoPos = (echoPos + 1) % delay;
                s += delayed * m.echoMix;
            }
            out[i] = s;
        }
    }
    return out;
}

std::vector<float> Finish(const std::vector<double>& data, const Master& m, bool loop, int sampleRate) {
    double peak = 0.0;
    for (double s : data) peak = std::max(peak, std::fabs(s));
    // Scales the loudest sample to kPeak times gain, so layer volumes only matter relative to one
    // another: a gain of 0.5 peaks at 0.445. All-zero data gets scale 0, which avoids dividing by
    // zero.
    const double scale = peak > 0.0 ? kPeak * m.gain / peak : 0.0;
    std::vector<float> out(data.size());
    for (size_t i = 0; i < data.size(); ++i) out[i] = static_cast<float>(data[i] * scale);
    // A loop is left alone, since a fade would put a gap at its seam.
    if (!loop) {
        // A short fade at the very end, so a cut tail never clicks.
        const size_t fade = std::min(out.size(), static_cast<size_t>(sampleRate / 500));
        // Counts back from the last sample, which becomes 0. The fade lasts 2 ms, 96 samples at
        // 48000 per second.
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(double(i) / double(fade));
    }
    return out;
}

// The same name gives the same seed on each run. Renaming a clip therefore changes its noise, and
// its melody if that has no "seed" of its own.
uint32_t SeedOf(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// --- music ------------------------------------------------------------------------

const std::map<std::string, std::vector<int>>& Modes() {
    // Semitones above the key for the seven scale degrees. Song::Midi indexes 0..6, so a new mode
    // needs exactly seven entries.
    static const std::map<std::string, std::vector<int>> kModes = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},  {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}, {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    };
    return kModes;
}

// Timing and harmony shared by the instruments. Pitches are scale degrees, 0 being the key note
// and 7 the same note an octave up, until Midi turns them into note numbers.
struct Song {
    double step = 0.25;  // seconds per step
    int stepsPerBeat = 2;
    int stepsPerBar = 8;
    int bars = 8;
    int key = 60;
    std::vector<int> scale;
    std::vector<int> progression;
    bool sevenths = false;

    // Rounds down for negative a as well, where plain division rounds towards zero: -1 / 7 gives
    // -1 and -8 / 7 gives -2. b must be positive.
    int FloorDiv(int a, int b) const { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    // Accepts any degree and folds it into the scale. In major with key 60 and octave 0, degree 9
    // is one octave plus index 2, so 76; degree -1 is index 6 an octave down, so 59.
    int Midi(int degree, int octave) const {
        const int oct = FloorDiv(degree, 7);
        const int idx = degree - oct * 7;
        return key + 12 * (octave + oct) + scale[static_cast<size_t>(idx)];
    }
    // The progression starts over when there are more bars than chords; it must not be empty,
    // which ReadMusic checks.
    int ChordRoot(int bar) const { return progression[static_cast<size_t>(bar) % progression.size()]; }
    // Scale degrees of the chord of a bar, lowest first.
    std::vector<int> Chord(int bar) const {
        const int root = ChordRoot(bar);
        // Every other scale degree, so the mode decides whether the chord is major or minor. The
        // degrees may pass 6; Midi folds them.
        std::vector<int> tones = {root, root + 2, root + 4};
        if (sevenths) tones.push_back(root + 6);
        return tones;
    }
    double BarStart(int bar) const { return bar * stepsPerBar * step; }
    double Length() const { return bars * stepsPerBar * step; }
};

struct Instrument {
    Layer voice;
    int octave = 0;
};

// Leaves Finish to the caller, which may have keys of its own to read from the same object.
Instrument ReadInstrument(Fields& f, int sampleRate) {
    Instrument ins;
    ReadVoice(f, ins.voice, sampleRate);
    ins.octave = static_cast<int>(f.Num("octave", 0, -4, 4));
    return ins;
}

Layer Note(const Instrument& ins, double midi, double start, double duration) {
    Layer l = ins.voice;
    l.freqs = {MidiToHz(midi)};
    l.start = start;
    // Envelope counts the release inside the duration, so adding it keeps the note full for the
    // asked time: 0.5 s with a release of 0.1 makes a 0.6 s layer that starts fading at 0.5.
    l.duration = duration + l.release;
    return l;
}

// Patterns are one character per step (repeated to fill a bar): '.' rest,
// '-' holds the note before; other characters pick a chord tone.
void PlayPattern(std::vector<Layer>& out, const Song& song, const Instrument& ins, const std::string& pattern,
                 const std::string& where, int (*tone)(char, const Song&, int bar, const std::string& where)) {
    if (pattern.empty()) Fail(where, "'pattern' is empty");
    const int total = song.bars * song.stepsPerBar;
    for (int s = 0; s < total; ++s) {
        // The step is first taken within the bar, so the pattern restarts on each bar line: "R.5"
        // over 8 steps plays R.5R.5R. and then begins with R again.
        const char c = pattern[static_cast<size_t>(s % song.stepsPerBar) % pattern.size()];
        // A hold with no note before it is passed over here and sounds like a rest.
        if (c == '.' || c == '-') continue;
        int len = 1;
        while (s + len < total && pattern[static_cast<size_t>((s + len) % song.stepsPerBar) % pattern.size()] == '-')
            ++len;
        // A note held over a bar line keeps the chord of the bar it started in.
        const int bar = s / song.stepsPerBar;
        // The 0.92 leaves a small gap before the next note: two steps of 0.25 s sound for 0.46 s
        // plus the release.
        out.push_back(Note(ins, tone(c, song, bar, where), s * song.step, len * song.step * 0.92));
    }
}

// Tones are counted from the bar's chord root, two octaves below the key; '8' is the root one
// octave higher. '7' works even when the song's chords have no sevenths.
int BassTone(char c, const Song& song, int bar, const std::string& where) {
    const int root = song.ChordRoot(bar);
    switch (c) {
        case 'R': return song.Midi(root, -2);
        case '3': return song.Midi(root + 2, -2);
        case '5': return song.Midi(root + 4, -2);
        case '7': return song.Midi(root + 6, -2);
        case '8': return song.Midi(root, -1);
        default: Fail(where, std::string("unknown bass step '") + c + "' (use R 3 5 7 8 . -)");
    }
}

int ArpTone(char c, const Song& song, int bar, const std::string& where) {
    if (c < '0' || c > '9') Fail(where, std::string("unknown arpeggio step '") + c + "' (use 0-9 . -)");
    const std::vector<int> chord = song.Chord(bar);
    const int k = c - '0';
    const int n = static_cast<int>(chord.size());
    // Digits past the chord's size continue an octave higher. For the triad 0, 2, 4 the digit 4
    // picks entry 1 plus 7, degree 9. With sevenths on, '3' is the seventh instead of the upper
    // root.
    return song.Midi(chord[static_cast<size_t>(k % n)] + 7 * (k / n), 0);
}

// A melody over one round of the progression, repeated; the last bar of
// the last round resolves on the chord's root.
void PlayMelody(std::vector<Layer>& out, const Song& song, const Instrument& ins, Fields& f, uint32_t seed) {
    // A generator of its own, so the tune does not change when layers drawing noise are added. An
    // explicit "seed" keeps the tune through a renaming of the clip.
    engine::SeededRandom rng(static_cast<uint32_t>(f.Num("seed", seed % 100000, 0, 4294967295.0)));
    const double rest = f.Num("rest", 0.25, 0.0, 0.9);
    const double hold = f.Num("hold", 0.25, 0.0, 0.9);
    // The range is in scale degrees, before the instrument's octave is applied.
    const int lo = static_cast<int>(f.Num("low", 0, -14, 14));
    const int hi = static_cast<int>(f.Num("high", 9, -14, 21));
    if (hi <= lo) Fail(f.where(), "'high' must be above 'low'");

    const int roundBars = static_cast<int>(song.progression.size());
    const int roundSteps = roundBars * song.stepsPerBar;
    auto nearestChordTone = [&](int bar, int prev, bool pickAmongTwo) {
        std::vector<int> candidates;
        for (int tone : song.Chord(bar))
            for (int oct = -2; oct <= 3; ++oct) {
                const int d = tone + 7 * oct;
                if (d >= lo && d <= hi) candidates.push_back(d);
            }
        // A narrow range may hold no chord tone; the previous degree, brought into range, stands
        // in.
        if (candidates.empty()) return std::clamp(prev, lo, hi);
        std::sort(candidates.begin(), candidates.end(),
                  [&](int a, int b) { return std::abs(a - prev) < std::abs(b - prev); });
        // The random draw happens only when there is a choice to make, so altering this condition
        // shifts the draws after it and changes the tune.
        if (pickAmongTwo && candidates.size() > 1 && rng.RangeInt(0, 2) == 1) return candidates[1];
        return candidates[0];
    };

    // One round: per step a degree, a hold of the note before, or a rest.
    enum Kind { Rest, Hold, Play };
    struct Step {
        Kind kind = Rest;
        int degree = 0;
    };
    std::vector<Step> round(static_cast<size_t>(roundSteps));
    // Starts from the chord tone nearest the middle of the range; this only sets prev, as the
    // first step picks its own degree.
    int prev = nearestChordTone(0, (lo + hi) / 2, false);
    for (int s = 0; s < roundSteps; ++s) {
        const int bar = s / song.stepsPerBar;
        const bool onBeat = (s % song.stepsPerBar) % song.stepsPerBeat == 0;
        const double r = rng.RangeFloat(0.0f, 1.0f);
        Step& st = round[static_cast<size_t>(s)];
        // One draw decides the step. With rest and hold at 0.25, below 0.25 rests, below 0.5 holds
        // and the remainder plays. A bar's first step does not rest, but it may hold over from the
        // bar before. A hold after a rest has nothing to extend, so it plays, as does the very
        // first step.
        if (s > 0 && r < rest && !(s % song.stepsPerBar == 0)) {
            st.kind = Rest;
        } else if (s > 0 && r < rest + hold && round[static_cast<size_t>(s - 1)].kind != Rest) {
            st.kind = Hold;
        } else {
            st.kind = Play;
            if (onBeat) {
                st.degree = nearestChordTone(bar, prev, true);
            } else {
                const int moves[] = {-2, -1, 1, 2};
                // Off the beat the tune moves one or two scale degrees from the last note played;
                // on the beat it goes to a chord tone.
                st.degree = std::clamp(prev + moves[rng.RangeInt(0, 4)], lo, hi);
            }
            prev = st.degree;
        }
    }

    // Rounded up so the bars are covered, then cut to size: 8 bars over a 3-bar progression make 3
    // rounds, 9 bars, with the last one dropped.
    const int rounds = (song.bars + roundBars - 1) / roundBars;
    std::vector<Step> all;
    for (int k = 0; k < rounds; ++k) all.insert(all.end(), round.begin(), round.end());
    all.resize(static_cast<size_t>(song.bars * song.stepsPerBar));
    // The ending: the last bar holds the root of its chord.
    const int lastBar = song.bars - 1;
    const size_t lastStart = static_cast<size_t>(lastBar * song.stepsPerBar);
    // Aiming at root + 7 gives the root an octave up when that lies within the range, otherwise
    // the nearest chord tone that does.
    all[lastStart] = {Play, nearestChordTone(lastBar, song.ChordRoot(lastBar) + 7, false)};
    // Held to three quarters of the bar, then silent: of 8 steps, 1 to 5 hold and 6 and 7 rest,
    // which leaves a breath before the loop starts again.
    for (size_t s = lastStart + 1; s < all.size(); ++s)
        all[s] = {s < lastStart + static_cast<size_t>(song.stepsPerBar * 3 / 4) ? Hold : Rest, 0};

    for (size_t s = 0; s < all.size(); ++s) {
        if (all[s].kind != Play) continue;
        size_t len = 1;
        while (s + len < all.size() && all[s + len].kind == Hold) ++len;
        out.push_back(
            Note(ins, song.Midi(all[s].degree, ins.octave), double(s) * song.step, double(len) * song.step * 0.92));
    }
}

void PlayDrums(std::vector<Layer>& out, const Song& song, Fields& f) {
    const double volume = f.Num("volume", 0.5, 0.0, 4.0);
    Layer kick;
    kick.freqs = {110.0};
    // The kick falls from 110 to 44 Hz over its length.
    kick.sweepRatio = 0.4;
    kick.duration = 0.22;
    kick.attack = 0.001;
    kick.decay = 0.16;
    Layer snare;
    snare.wave = Wave::Noise;
    snare.freqs = {1.0};
    snare.duration = 0.16;
    snare.attack = 0.001;
    snare.decay = 0.09;
    snare.highpass = 1200.0;
    snare.lowpass = 7000.0;
    // Has to be set along with lowpass, because these layers skip ReadVoice, where the end cutoff
    // defaults to the start; left at 0 the filter would glide shut.
    snare.lowpassEnd = 7000.0;
    snare.volume = 0.55;
    // The snare is two layers, noise and a short pitched body. The copy keeps the snare's length
    // and attack, so its filters have to be turned off again.
    Layer body = snare;
    body.wave = Wave::Triangle;
    body.freqs = {190.0};
    body.highpass = 0.0;
    body.lowpass = 0.0;
    body.lowpassEnd = 0.0;
    body.decay = 0.05;
    body.volume = 0.35;
    Layer hat;
    hat.wave = Wave::Noise;
    hat.freqs = {1.0};
    hat.duration = 0.05;
    hat.attack = 0.001;
    hat.decay = 0.025;
    hat.highpass = 6500.0;
    hat.volume = 0.3;

    struct Part {
        const char* key;
        std::vector<Layer> sounds;
    };
    const Part parts[] = {{"kick", {kick}}, {"snare", {snare, body}}, {"hat", {hat}}};
    for (const Part& p : parts) {
        // Asking for each part's key, even an absent one, also registers it for the Finish call in
        // ReadMusic.
        const std::string pattern = f.Str(p.key, "");
        if (pattern.empty()) continue;
        const int total = song.bars * song.stepsPerBar;
        for (int s = 0; s < total; ++s) {
            const char c = pattern[static_cast<size_t>(s % song.stepsPerBar) % pattern.size()];
            // Drums know no hold: a '-' is an error here, unlike in the bass and arpeggio
            // patterns.
            if (c != 'x' && c != 'o') {
                if (c != '.') Fail(f.where(), std::string("unknown drum step '") + c + "' (use x o .)");
                continue;
            }
            for (Layer l : p.sounds) {
                l.start = s * song.step;
                // 'o' is a soft hit at half volume: the snare's noise at the default volume comes
                // to 0.55 * 0.5 * 0.5 = 0.1375.
                l.volume *= volume * (c == 'o' ? 0.5 : 1.0);
                out.push_back(l);
            }
        }
    }
}

std::vector<Layer> ReadMusic(const json& j, const std::string& where, int sampleRate, uint32_t seed, double& length) {
    Fields f(j, where);
    Song song;
    const double bpm = f.NumRequired("bpm", 30, 240);
    const int beatsPerBar = static_cast<int>(f.Num("beatsPerBar", 4, 2, 12));
    song.stepsPerBeat = static_cast<int>(f.Num("stepsPerBeat", 2, 1, 8));
    song.stepsPerBar = beatsPerBar * song.stepsPerBeat;
    // At 120 bpm with 2 steps per beat a step is 0.25 s; 4 beats make a bar of 8 steps or 2 s, and
    // 8 bars last 16 s.
    song.step = 60.0 / bpm / song.stepsPerBeat;
    song.bars = static_cast<int>(f.NumRequired("bars", 1, 64));
    song.key = static_cast<int>(f.Num("key", 60, 24, 96));
    const std::string mode = f.Str("mode", "major");
    auto m = Modes().find(mode);
    if (m == Modes().end()) Fail(where, "unknown mode '" + mode + "'");
    song.scale = m->second;
    for (double d : f.Nums("progression", -7, 14)) song.progression.push_back(static_cast<int>(d));
    if (song.progression.empty()) Fail(where, "'progression' is missing");
    song.sevenths = f.Bool("sevenths", false);

    length = song.Length();
    // The tiny tolerance admits lengths that miss a limit only by floating-point rounding.
    if (length < kMinMusicSeconds - 1e-9 || length > kMaxMusicSeconds + 1e-9)
        Fail(where, "music must last 8 to 20 s; these bars last " + std::to_string(length) + " s");

    std::vector<Layer> out;
    if (const json* p = f.Object("pad")) {
        Fields pf(*p, where + ".pad");
        Instrument ins = ReadInstrument(pf, sampleRate);
        pf.Finish();
        for (int bar = 0; bar < song.bars; ++bar)
            for (int tone : song.Chord(bar))
                out.push_back(Note(ins, song.Midi(tone, ins.octave), song.BarStart(bar), song.stepsPerBar * song.step));
    }
    if (const json* b = f.Object("bass")) {
        Fields bf(*b, where + ".bass");
        const std::string pattern = bf.Str("pattern", "R");
        Instrument ins = ReadInstrument(bf, sampleRate);
        bf.Finish();
        PlayPattern(out, song, ins, pattern, where + ".bass", BassTone);
    }
    if (const json* a = f.Object("arp")) {
        Fields af(*a, where + ".arp");
        const std::string pattern = af.Str("pattern", "0123");
        Instrument ins = ReadInstrument(af, sampleRate);
        af.Finish();
        Song arpSong = song;
        // ArpTone works at a fixed octave, so the instrument's octave goes in through the key of a
        // copy, leaving the song unchanged for the parts that follow.
        arpSong.key += 12 * ins.octave;
        PlayPattern(out, arpSong, ins, pattern, where + ".arp", ArpTone);
    }
    if (const json* mel = f.Object("melody")) {
        Fields mf(*mel, where + ".melody");
        Instrument ins = ReadInstrument(mf, sampleRate);
        PlayMelody(out, song, ins, mf, seed);
        // Has to follow PlayMelody, which reads the melody's own keys from the same object.
        mf.Finish();
    }
    if (const json* d = f.Object("drums")) {
        Fields df(*d, where + ".drums");
        PlayDrums(out, song, df);
        df.Finish();
    }
    if (const json* a = f.Object("ambience")) {
        // A bed under the whole loop; its fade-out wraps over its fade-in.
        Fields af(*a, where + ".ambience");
        Instrument ins = ReadInstrument(af, sampleRate);
        af.Finish();
        Layer l = ins.voice;
        if (l.wave != Wave::Noise)
            l.freqs = {MidiToHz(song.Midi(0, ins.octave))};
        else
            l.freqs = {1.0};
        // Both fades get one length, at least 0.2 s, and the layer runs that much past the loop.
        // With no decay, the falling end laid over the rising start adds up to full level: a
        // quarter of the way in, 0.75 and 0.25.
        const double fade = std::max(0.2, std::max(l.attack, l.release));
        l.attack = l.release = fade;
        l.start = 0.0;
        l.duration = length + fade;
        out.push_back(l);
    }
    f.Finish();
    return out;
}

}  // namespace

// Compares plain character ranges, so accented letters, spaces, dots and path separators are
// refused whatever the locale.
bool IsValidClipName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

RenderedClip RenderClip(const json& clip, int sampleRate) {
    // Checked before Fields is built, because the name is what its error messages start with.
    if (!clip.is_object() || !clip.contains("name") || !clip.at("name").is_string())
        Fail("clip", "every clip needs a 'name'");
    RenderedClip out;
    out.name = clip.at("name").get<std::string>();
    out.sampleRate = sampleRate;
    if (!IsValidClipName(out.name)) Fail(out.name, "names are letters, digits, '_' and '-'");

    Fields f(clip, out.name);
    // Read only to mark "name" as a known key; the value was taken above.
    f.Str("name", "");
    const uint32_t seed = SeedOf(out.name);
    Master master;
    ReadMaster(f, master, sampleRate);

    std::vector<Layer> layers;
    double length = 0.0;
    const bool isMusic = f.Has("music");
    const bool isSilence = f.Has("silence");
    // The sum evaluates Has for "layers" in each case, so all three keys are registered, and it
    // equals 1 only when exactly one is present.
    if (isMusic + isSilence + f.Has("layers") != 1) Fail(out.name, "give exactly one of 'layers', 'music', 'silence'");
    if (isMusic) {
        // Music loops by definition. "loop" and "length" are not read in this branch, so Finish
        // refuses them in a music clip.
        out.loop = true;
        layers = ReadMusic(clip.at("music"), out.name + ".music", sampleRate, seed, length);
    } else if (isSilence) {
        // Silence adds no layers; the buffer stays at zero and goes through the same steps below.
        length = f.Num("silence", 1.0, 0.01, kMaxEffectSeconds);
        out.loop = f.Bool("loop", false);
    } else {
        const json& list = clip.at("layers");
        if (!list.is_array() || list.empty()) Fail(out.name, "'layers' must be a non-empty list");
        for (size_t i = 0; i < list.size(); ++i) {
            auto made = ReadLayer(list[i], out.name + ".layers[" + std::to_string(i) + "]", sampleRate);
            layers.insert(layers.end(), made.begin(), made.end());
        }
        out.loop = f.Bool("loop", false);
        double end = 0.0;
        for (const Layer& l : layers) end = std::max(end, l.start + l.duration);
        // Room for four echoes after the last layer ends. An explicit "length" replaces this
        // estimate; what lies beyond it is cut, or wrapped round in a loop.
        if (master.echoMix > 0.0) end += master.echoDelay * 4.0;
        length = f.Num("length", end, 0.01, kMaxEffectSeconds);
    }
    f.Finish();

    Mix mix;
    mix.loop = out.loop;
    mix.data.assign(static_cast<size_t>(std::llround(length * sampleRate)), 0.0);
    if (mix.data.empty()) Fail(out.name, "the clip is shorter than one sample");
    // Shared by all layers in list order, so inserting a noise layer changes the noise of those
    // after it.
    engine::SeededRandom rng(seed);
    for (const Layer& l : layers)
        for (double hz : l.freqs) RenderVoice(mix, l, hz, sampleRate, rng);
    // Scaling comes last, so the peak includes what the filter and echo did to the mix.
    out.samples = Finish(ApplyMaster(mix.data, master, out.loop, sampleRate), master, out.loop, sampleRate);
    return out;
}

}  // namespace sfxgen
