// artgen: paints the game's pictures from the designer data.
//
//   artgen <content folder> <font folder> <output folder>
//
// Writes <output folder>/<name>.png for every picture the data asks for
// (surface textures, item packaging and lids, item, furniture and currency
// icons, money textures, the hidden-item sprite, the UI theme's pictures,
// the worker portraits) and the card faces' shipped pictures (Ghost art,
// frames, icons) and the card marks (expansion logos, element badges, rarity
// gems), removes
// .png files there that no job writes any more, and last writes "art.stamp"
// (the picture names, one a line) so the build knows the folder is complete.
//
//   artgen --card-art <content folder> <output folder>
//
// Paints the downloadable card art ("<Expansion>_<Monster>.png" for every
// expansion's monster list, "Special_<Monster>.png") the same way, with the
// stamp "card_art.stamp". A file whose bytes did not change is left untouched. Exits
// with 1 and one line naming the file and the entry when the data is wrong.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/artgen/CardArt.h"
#include "tools/artgen/CardMarks.h"
#include "tools/artgen/Painters.h"
#include "tools/artgen/WorkerPortraits.h"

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

// Writes every picture into out (unchanged bytes left alone), removes the
// .png files no picture names any more and last writes the stamp.
void WritePictures(const std::vector<artgen::CardPicture>& pictures, const fs::path& out,
                   const std::string& stampName) {
    fs::create_directories(out);
    std::set<std::string> written;
    std::string stamp;
    int changed = 0;
    for (const artgen::CardPicture& picture : pictures) {
        if (!written.insert(picture.name).second) continue;  // two entries asking for one picture
        const std::vector<uint8_t> png = picture.paint().EncodePNG();
        const fs::path path = out / (picture.name + ".png");
        if (!SameBytes(path, png)) {
            WriteFile(path, png);
            ++changed;
        }
        stamp += picture.name + "\n";
    }
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.path().extension() != ".png") continue;
        if (!written.count(entry.path().stem().string())) fs::remove(entry.path());
    }
    WriteFile(out / stampName, std::vector<uint8_t>(stamp.begin(), stamp.end()));
    std::printf("artgen: %zu pictures (%d changed) in %s\n", written.size(), changed, out.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const bool cardArt = argc == 4 && std::string(argv[1]) == "--card-art";
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s <content folder> <font folder> <output folder>\n"
                     "       %s --card-art <content folder> <output folder>\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        std::string error;
        if (cardArt) {
            const auto cards = artgen::ReadCardArtInputs(argv[2], error);
            if (!cards) {
                std::fprintf(stderr, "artgen: %s\n", error.c_str());
                return 1;
            }
            WritePictures(artgen::PlanCardArt(*cards), argv[3], "card_art.stamp");
            return 0;
        }
        const auto inputs = artgen::ReadInputs(argv[1], argv[2], error);
        const auto cards = inputs ? artgen::ReadCardArtInputs(argv[1], error) : std::nullopt;
        const auto marks = cards ? artgen::ReadCardMarkInputs(argv[1], error) : std::nullopt;
        const auto workers = marks ? artgen::ReadWorkerLooks(argv[1], error) : std::nullopt;
        if (!inputs || !cards || !marks || !workers) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        std::vector<artgen::CardPicture> pictures;
        const std::vector<artgen::Job> jobs = artgen::PlanJobs(*inputs);
        for (const artgen::Job& job : jobs)
            pictures.push_back({job.name, [&job, &inputs] { return job.paint(*inputs); }});
        for (artgen::CardPicture& p : artgen::PlanCardFacePictures(*cards, inputs->font))
            pictures.push_back(std::move(p));
        for (artgen::CardPicture& p : artgen::PlanCardMarks(*marks, inputs->font)) pictures.push_back(std::move(p));
        for (artgen::CardPicture& p : artgen::PlanWorkerPortraits(*workers)) pictures.push_back(std::move(p));
        WritePictures(pictures, argv[3], "art.stamp");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
