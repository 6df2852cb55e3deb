#pragma once
// The sound backend on OpenAL Soft, with clips decoded by libsndfile
// (FileClipLoader.h).
//
// Creating it opens the sound device (the system's default one, or the named
// one). When no device opens, CreateOpenALBackend logs one line and hands
// back the null backend instead, so a machine without sound runs the game
// silently with the same play state.
//
// Initialize makes the device's context current and installs the clip
// library's file loader for the sound folder (options.soundFolder, else
// DefaultSoundFolder()); Shutdown removes that loader again, deletes every
// OpenAL source and buffer and closes the device.
//
// Each frame (see AudioBackend.h):
// - Every voice gets its own OpenAL source, made when the voice is first
//   seen and deleted when the voice has gone. A clip with PCM data is
//   uploaded once as a 16-bit buffer (mono or stereo, samples clamped to
//   [-1, 1]); its backendHandle is the buffer id until Shutdown.
// - Gain = the source's effectiveVolume() x the voice's volumeScale; pitch as
//   set; the main voice loops when the source loops (one-shots never do).
// - spatialBlend >= 0.5 places the voice at the source's position, heard
//   from the current AudioListener's position and facing (inverse distance,
//   reference 1 m, up to 500 m); below 0.5 it plays flat, at the listener.
//   Only mono clips are positioned (stereo ones always play flat).
// - A paused source, a paused listener or a pitch of 0 holds the voice.
// - A pending seek jumps the voice; afterwards the voice's time is the
//   device's playback position, and a non-looping voice that the device has
//   played to its end is marked finished.
// - A voice whose clip has no PCM data (a silent placeholder clip), an empty
//   clip, or a voice for which the device has no source left keeps time
//   exactly like the null backend and makes no sound.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct OpenALOptions {
    // Folder of the "SFX/<name>" sound files; empty: DefaultSoundFolder().
    std::string soundFolder;
    // OpenAL device name; empty: the default device.
    std::string deviceName;
};

std::unique_ptr<AudioBackend> CreateOpenALBackend();
std::unique_ptr<AudioBackend> CreateOpenALBackend(const OpenALOptions& options);

}  // namespace engine
