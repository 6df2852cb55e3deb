#pragma once
// Sound files as clips, and the clip-library loader for a folder of them.
//
// LoadClipFile(path, clipName) decodes a whole WAV or OGG (Vorbis) file with
// libsndfile into the clip's PCM data (interleaved floats, see AudioClip).
// - A path that is no regular file gives null and logs nothing (a missing
//   sound is not an error).
// - A file that is there but can't be used throws std::runtime_error with
//   the reason: not a sound file or damaged, more than two channels, a sample
//   rate outside 1..192000 Hz, or longer than kMaxClipSeconds. The clip
//   library turns such a throw into one warning and a null clip.
//
// MakeSoundFolderLoader(folders) answers resource names "SFX/<name>" with the
// first file <folder>/<name>.wav or <folder>/<name>.ogg that exists, folders
// in the order given (empty entries are skipped). The clip is named <name>.
// Names are checked before any path is built: <name> must be 1..128
// characters of letters, digits, '_' and '-'. Anything else ("..", a '/',
// another prefix, a name read from a damaged save) finds no clip, so a name
// can never reach a file outside the sound folders.
//
// DefaultSoundFolder() is the folder "sounds" beside the running executable
// (the build writes the generated clips there); "" when the executable's
// path can't be found.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

inline constexpr double kMaxClipSeconds = 600.0;
inline constexpr const char* kSoundResourcePrefix = "SFX/";

std::shared_ptr<AudioClip> LoadClipFile(const std::string& path, const std::string& clipName);

// Whether a sound name may be looked up in a sound folder (see above).
bool IsValidSoundName(std::string_view name);

AudioClipLibrary::Loader MakeSoundFolderLoader(std::vector<std::string> folders);

std::string DefaultSoundFolder();

}  // namespace engine
