// sfxgen: renders the game's sound clips from the sound table.
//
//   sfxgen <sounds.json> <output folder>
//
// Writes <output folder>/<name>.wav (16-bit PCM, mono) for every clip of the
// table, removes .wav files there that the table no longer lists, and last
// writes "sounds.stamp" (the clip names, one a line) so the build knows the
// folder is complete. Exits with 1 and a message naming the clip and field
// when the table is wrong; nothing is half-written (each file is written
// under a temporary name and renamed).
#include <sndfile.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/Synth.h"

namespace fs = std::filesystem;

namespace {

void WriteWav(const fs::path& path, const sfxgen::RenderedClip& clip) {
    const fs::path temp = path.string() + ".tmp";
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = clip.sampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(temp.string() + ": " + sf_strerror(nullptr));
    // Full-scale floats map to full-scale integers; nothing here exceeds the peak.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = static_cast<sf_count_t>(clip.samples.size());
    const sf_count_t written = sf_writef_float(file, clip.samples.data(), frames);
    const int closeError = sf_close(file);
    if (written != frames || closeError != 0) {
        fs::remove(temp);
        throw std::runtime_error(path.string() + ": the sound could not be written");
    }
    fs::rename(temp, path);
}

int Run(const std::string& tablePath, const fs::path& outDir) {
    std::ifstream in(tablePath);
    if (!in) throw std::runtime_error(tablePath + ": cannot be read");
    nlohmann::json table;
    try {
        in >> table;
    } catch (const std::exception& e) {
        throw std::runtime_error(tablePath + ": not valid JSON: " + e.what());
    }
    if (!table.is_object() || !table.contains("clips") || !table.at("clips").is_array())
        throw std::runtime_error(tablePath + ": expected an object with a 'clips' list");
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key() != "clips" && it.key() != "sampleRate" && it.key() != "comment")
            throw std::runtime_error(tablePath + ": unknown field '" + it.key() + "'");
    int sampleRate = sfxgen::kDefaultSampleRate;
    if (table.contains("sampleRate")) {
        if (!table.at("sampleRate").is_number_integer())
            throw std::runtime_error("'sampleRate' must be a whole number");
        sampleRate = table.at("sampleRate").get<int>();
        if (sampleRate < 8000 || sampleRate > 96000) throw std::runtime_error("'sampleRate' must lie in 8000 .. 96000");
    }

    fs::create_directories(outDir);
    fs::remove(outDir / "sounds.stamp");
    std::set<std::string> names;
    std::ostringstream stamp;
    double seconds = 0.0;
    for (const nlohmann::json& entry : table.at("clips")) {
        sfxgen::RenderedClip clip = sfxgen::RenderClip(entry, sampleRate);
        if (!names.insert(clip.name).second) throw std::runtime_error(clip.name + ": listed twice");
        WriteWav(outDir / (clip.name + ".wav"), clip);
        stamp << clip.name << "\n";
        seconds += static_cast<double>(clip.samples.size()) / sampleRate;
    }
    for (const auto& file : fs::directory_iterator(outDir)) {
        const fs::path& p = file.path();
        if (p.extension() == ".wav" && !names.count(p.stem().string())) fs::remove(p);
    }
    std::ofstream(outDir / "sounds.stamp") << stamp.str();
    std::printf("sfxgen: %zu clips, %.1f s of sound, in %s\n", names.size(), seconds, outDir.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxgen <sounds.json> <output folder>\n");
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
}
