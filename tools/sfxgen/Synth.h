#pragma once
// The synthesiser behind sfxgen: clip descriptions read from the sound table
// (data/sounds.json) rendered into mono sample buffers.
//
// A clip is a list of layers mixed into one buffer, then the clip's own
// filter and echo, then peak-normalised to 0.89 x gain. A layer is one voice:
//   wave         "sine", "triangle", "square", "saw" or "noise" (or partial
//                amplitudes in "harmonics", added as sines)
//   freq / note  pitch in Hz or as a MIDI note (notes: several at once, a
//                chord); freqEnd / noteEnd sweep exponentially over the layer
//   start, duration (seconds), volume
//   attack, decay, sustain, release: the envelope (a linear attack, an
//                exponential fall to the sustain level over `decay`, a
//                linear release at the end; decay 0 holds full level)
//   vibratoRate (Hz), vibratoDepth (semitones)
//   lowpass, lowpassEnd, highpass (Hz): filters of the layer
//   crackle      0..1: the noise comes in short random grains (foil, paper)
//   repeat       {count, interval, semitones, volumeStep}: the layer again,
//                later, transposed and louder or softer each time
// A looping clip wraps everything that rings past its end back onto its
// start, and runs its filter and echo round the loop until they repeat, so
// the last sample leads into the first without a seam.
//
// A music clip describes bars instead of layers: tempo, key and mode, a
// chord progression of scale degrees, and instruments (pad, bass, arpeggio,
// melody, drums, ambience) that turn the progression into notes; the melody
// is made by a seeded generator. Music always loops and lasts 8 to 20 s.
//
// Randomness (noise, melodies) comes from engine::SeededRandom seeded from
// the clip's name, so every build renders the same samples.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sfxgen {

inline constexpr int kDefaultSampleRate = 44100;
inline constexpr double kMaxEffectSeconds = 30.0;
inline constexpr double kMinMusicSeconds = 8.0;
inline constexpr double kMaxMusicSeconds = 20.0;

struct RenderedClip {
    std::string name;
    int sampleRate = kDefaultSampleRate;
    bool loop = false;
    std::vector<float> samples;
};

// Renders one entry of the table's "clips" list. Throws std::runtime_error
// naming the clip and the field on bad input.
RenderedClip RenderClip(const nlohmann::json& clip, int sampleRate);

// Letters, digits, '_' and '-' only (the names the game's loader accepts).
bool IsValidClipName(const std::string& name);

}  // namespace sfxgen
