#pragma once
// The photo gallery of a desktop: a local stand-in that stores pictures as
// PNG files in a folder of the game ("CardShop") inside the user's pictures
// folder and returns the file's path.
//
// The pictures folder is $XDG_PICTURES_DIR when it is absolute, else the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), else ~/Pictures; a test may set another. Each
// picture gets a new name, "<title>_<YYYYmmdd_HHMMSS>.png" with "_2", "_3"...
// added when that exists; titles keep only letters, digits, '-' and '_'. The
// file is written atomically (engine::File::WriteAtomic).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PhotoGallery {
public:
    // Writes the PNG bytes; true with the path in `result`, or false with the
    // reason in `result`.
    static bool SavePng(const std::vector<uint8_t>& png, const std::string& title, std::string& result);
    // <pictures folder>/CardShop.
    static std::string Folder();
    // Test seam: the pictures folder (empty: the user's).
    static void SetPicturesFolder(std::string folder);
};

}  // namespace engine
