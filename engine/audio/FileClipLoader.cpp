/*
 * Decodes sound files into clips and looks them up by resource name. The loader returned by
 * MakeSoundFolderLoader strips the prefix, checks the rest with IsValidSoundName, and tries
 * LoadClipFile on each candidate path until one yields a clip. Null means "not there, try the
 * next", while an exception means "there but unusable" and ends the search.
 */
#include "engine/audio/FileClipLoader.h"

#include <sndfile.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/io/Paths.h"

namespace engine {
namespace {

constexpr int kMaxSampleRate = 192000;
constexpr size_t kMaxSoundNameLength = 128;

struct SndFileCloser {
    void operator()(SNDFILE* f) const {
        if (f) sf_close(f);
    }
};

// The error_code overload reports failures such as a denied directory as false instead of
// throwing, so they count as a missing file.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::shared_ptr<AudioClip> LoadClipFile(const std::string& path, const std::string& clipName) {
    if (!IsRegularFile(path)) return nullptr;

    // libsndfile wants the format field zeroed before opening for reading.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    // There is no handle to ask after a failed open; a null argument fetches the library's last
    // open error.
    if (!file) throw std::runtime_error(std::string("not a readable sound file: ") + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2)
        throw std::runtime_error("only mono and stereo sounds are supported, the file has " +
                                 std::to_string(info.channels) + " channels");
    if (info.samplerate < 1 || info.samplerate > kMaxSampleRate)
        throw std::runtime_error("unsupported sample rate " + std::to_string(info.samplerate));
    // Checked before the buffer is allocated and before the frame count is narrowed to int. At
    // 48000 Hz the limit is 600 * 48000 = 28,800,000 frames; at 192000 Hz it is 115,200,000, which
    // still fits an int.
    if (info.frames < 0 || static_cast<double>(info.frames) > kMaxClipSeconds * info.samplerate)
        throw std::runtime_error("the sound is longer than " + std::to_string(static_cast<int>(kMaxClipSeconds)) +
                                 " seconds");

    // Integer files are read as floats in [-1, 1] (libsndfile's normalisation).
    const size_t frames = static_cast<size_t>(info.frames);
    std::vector<float> data(frames * static_cast<size_t>(info.channels));
    sf_count_t read = frames > 0 ? sf_readf_float(file.get(), data.data(), info.frames) : 0;
    if (read < 0) read = 0;
    // An error after some frames were decoded keeps those frames; only a file that yields nothing
    // at all throws.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR && read == 0 && frames > 0)
        throw std::runtime_error(std::string("the sound data can't be decoded: ") + sf_strerror(file.get()));
    // Some compressed files announce more frames than they hold.
    data.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));

    auto clip = AudioClip::Create(clipName, static_cast<int>(read), info.channels, info.samplerate);
    clip->SetData(std::move(data));
    return clip;
}

bool IsValidSoundName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSoundNameLength) return false;
    for (char c : name) {
        // Explicit ASCII ranges give the same answer in every locale and reject the bytes of
        // multi-byte characters.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

AudioClipLibrary::Loader MakeSoundFolderLoader(std::vector<std::string> folders) {
    return [folders = std::move(folders)](const std::string& resourceName) -> std::shared_ptr<AudioClip> {
        const std::string_view prefix = kSoundResourcePrefix;
        if (resourceName.compare(0, prefix.size(), prefix) != 0) return nullptr;
        const std::string name = resourceName.substr(prefix.size());
        if (!IsValidSoundName(name)) return nullptr;
        // Folder order outranks extension: an .ogg in the first folder wins over a .wav in the
        // second. Within one folder .wav is tried first.
        for (const std::string& folder : folders) {
            if (folder.empty()) continue;
            for (const char* extension : {".wav", ".ogg"}) {
                const std::string path = (std::filesystem::path(folder) / (name + extension)).string();
                if (auto clip = LoadClipFile(path, name)) return clip;
            }
        }
        return nullptr;
    };
}

std::string DefaultSoundFolder() { return Paths::Content("sounds"); }

}  // namespace engine
