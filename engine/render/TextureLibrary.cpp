/*
 * Turns picture names into shared textures and sprites and remembers the outcome in one cache for
 * the process. Get, Has and GetSprite all pass through Load, which checks the name, opens the file
 * and stores the result. The folder is settled on first use or by SetFolder, which also drops what
 * was cached from the folder before.
 */
#include "engine/render/TextureLibrary.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Refusing '.' and '/' keeps a name to one file directly in the folder; it also keeps out '#',
// which GetSprite uses as a separator in its keys.
bool IsPictureName(std::string_view name) {
    if (name.empty() || name.size() > 120) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// std::less<> lets the maps and the set be searched with a string_view without building a string.
struct Library {
    std::string folder;
    bool folderChosen = false;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;  // null: missing
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> warned;
};

Library& Lib() {
    static Library lib;
    return lib;
}

std::string FolderOf(Library& lib) {
    if (!lib.folderChosen) {
        lib.folder = DefaultArtFolder();
        lib.folderChosen = true;
    }
    return lib.folder;
}

std::shared_ptr<Texture2D> Load(Library& lib, std::string_view name, bool warn) {
    // A stored null is returned as well, so a picture that Get found missing isn't looked for on
    // disk again until SetFolder.
    if (auto it = lib.textures.find(name); it != lib.textures.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    std::string why;
    if (!IsPictureName(name)) {
        why = "not a picture name";
    } else {
        const std::string path = (std::filesystem::path(FolderOf(lib)) / (std::string(name) + ".png")).string();
        // Decoded when first drawn or read; the texture keeps its file, so
        // once uploaded the GPU's copy can be the only one.
        auto t = std::make_shared<Texture2D>(1, 1);
        t->set_name(std::string(name));
        if (t->OpenImageFile(path))
            texture = std::move(t);
        else
            why = (File::Exists(path) ? "not a readable PNG file: " : "no file ") + path;
    }
    // warn is tested before the insert, so Has doesn't use up a name's single warning; insert
    // reports true only the first time.
    if (!texture && warn && lib.warned.insert(std::string(name)).second)
        Log::Warningf("TextureLibrary: no generated picture '{}' ({}); drawing its flat stand-in", name, why);
    // A miss seen by Has isn't stored: a later Get would find the null above and return before its
    // warning. A texture is stored either way.
    if (texture || warn) lib.textures.emplace(std::string(name), texture);
    return texture;
}

}  // namespace

std::string DefaultArtFolder() { return Paths::Content("art"); }

void TextureLibrary::SetFolder(std::string folder) {
    Library& lib = Lib();
    lib.folder = folder.empty() ? DefaultArtFolder() : std::move(folder);
    lib.folderChosen = true;
    // Textures and sprites still held elsewhere live on through their shared_ptr. Clearing warned
    // lets a name warn again for the new folder.
    lib.textures.clear();
    lib.sprites.clear();
    lib.warned.clear();
}

std::string TextureLibrary::folder() { return FolderOf(Lib()); }

std::shared_ptr<Texture2D> TextureLibrary::Get(std::string_view name) { return Load(Lib(), name, true); }

bool TextureLibrary::Has(std::string_view name) { return Load(Lib(), name, false) != nullptr; }

std::shared_ptr<Sprite> TextureLibrary::GetSprite(std::string_view name, const Vector4& border) {
    Library& lib = Lib();
    // to_string writes six decimals, so a zero border on "wall" gives
    // "wall#0.000000,0.000000,0.000000,0.000000".
    const std::string key = std::string(name) + "#" + std::to_string(border.x) + "," + std::to_string(border.y) + "," +
                            std::to_string(border.z) + "," + std::to_string(border.w);
    if (auto it = lib.sprites.find(key); it != lib.sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto texture = Load(lib, name, true)) {
        sprite = Sprite::Create(
            texture, Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            Vector2(0.5f, 0.5f), 100.0f, border);
        if (sprite) sprite->set_name(std::string(name));
    }
    // Null is stored too, so a missing picture costs one attempt per border.
    lib.sprites.emplace(key, sprite);
    return sprite;
}

}  // namespace engine
