// validate_data [folder]: checks the designer data files of a content folder
// (the build's data/ folder by default) the way the game loads them at start.
// Prints the one error line of the first problem and exits 1, or prints
// "designer data OK" and exits 0.
#include <cstdio>
#include <string>

#include "core/GameLook.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [content folder]\n", argv[0]);
        return 2;
    }
    const std::string folder = argc == 2 ? argv[1] : GameDataCatalog::DefaultFolder();
    engine::Log::SetConsoleEnabled(true);
    if (!GameDataCatalog::ValidateDesignerData(folder) || !GameLook::Load(folder)) return 1;
    std::printf("designer data OK: %s\n", folder.c_str());
    return 0;
}
