// artgen: paints the game's pictures from the designer data.
//
//   artgen <content folder> <font folder> <output folder>
//
// Writes <output folder>/<name>.png for every picture the data asks for
// (surface textures, item packaging and lids, item, furniture and currency
// icons, money textures, the hidden-item sprite, the UI theme's pictures),
// removes .png files there that no job writes any more, and last writes
// "art.stamp" (the picture names, one a line) so the build knows the folder
// is complete. A file whose bytes did not change is left untouched. Exits
// with 1 and one line naming the file and the entry when the data is wrong.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/artgen/Painters.h"

namespace fs = std::filesystem;

namespace {

bool SameBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
    }
    fs::rename(temp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <content folder> <font folder> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        std::string error;
        const auto inputs = artgen::ReadInputs(argv[1], argv[2], error);
        if (!inputs) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        const fs::path out = argv[3];
        fs::create_directories(out);
        std::set<std::string> written;
        std::string stamp;
        int changed = 0;
        for (const artgen::Job& job : artgen::PlanJobs(*inputs)) {
            if (!written.insert(job.name).second) continue;  // two entries asking for one picture
            const std::vector<uint8_t> png = job.paint(*inputs).EncodePNG();
            const fs::path path = out / (job.name + ".png");
            if (!SameBytes(path, png)) {
                WriteFile(path, png);
                ++changed;
            }
            stamp += job.name + "\n";
        }
        for (const auto& entry : fs::directory_iterator(out)) {
            if (entry.path().extension() != ".png") continue;
            if (!written.count(entry.path().stem().string())) fs::remove(entry.path());
        }
        WriteFile(out / "art.stamp", std::vector<uint8_t>(stamp.begin(), stamp.end()));
        std::printf("artgen: %zu pictures (%d changed) in %s\n", written.size(), changed, out.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
