// Fuzzes the designer-data loader: the first input byte picks one of the
// files it reads, the rest of the input replaces that file in a copy of the
// shipped data, and the catalogue loads the folder. A crash, a hang or a
// sanitizer report is a fault; a file the loader refuses is not.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/TextDataAsset.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"

namespace {

namespace fs = std::filesystem;

const std::string_view kFiles[] = {
    GameDataCatalog::kItemsFile,
    GameDataCatalog::kRestockFile,
    GameDataCatalog::kEventFormatsFile,
    GameDataCatalog::kFurnitureFile,
    GameDataCatalog::kFurnitureTemplatesFile,
    GameDataCatalog::kMonstersFile,
    TextDataAsset::kFileName,
};

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Init() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetEnabled(false);
    engine::Runtime::Create();
    Folder() = fs::temp_directory_path() / ("cardshop-designer-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(Folder());
    fs::copy(GameDataCatalog::DefaultFolder(), Folder(), fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialised = (Init(), true);
    (void)initialised;
    if (size == 0) return 0;
    const fs::path file = Folder() / std::string(kFiles[data[0] % std::size(kFiles)]);
    const fs::path shipped = fs::path(GameDataCatalog::DefaultFolder()) / file.filename();
    Write(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    GameDataCatalog::LoadDesignerData(Folder().string());
    fs::copy_file(shipped, file, fs::copy_options::overwrite_existing);
    return 0;
}
