#pragma once
// TextureLibrary: the game's generated pictures by name. A name is looked up
// as "<folder>/<name>.png"; the folder is "art" beside the running executable
// (DefaultArtFolder(), where the build and the install put the art
// generator's output) unless SetFolder chose another.
//
// - Get(name): the picture as a Texture2D, shared (every material using it
//   draws from one texture). Only its size is read at once: the pixels are
//   decoded when the picture is first drawn or read, and once the GPU holds
//   them the memory copy goes (a later read decodes the file again). A name
//   that is not a plain picture name (letters, digits, '_', '-') or has no
//   readable file gives null and logs one warning per name ("no generated
//   picture"), so the caller draws its flat stand-in and the log is not
//   flooded.
// - GetSprite(name, border): a sprite over the whole picture, with a
//   nine-slice border (left, bottom, right, top pixels); one sprite per name
//   and border.
// - Has(name): whether Get would give a texture (no warning).
// Pictures never change while the game runs, so the cache lives for the
// whole run; SetFolder empties it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Texture2D;
class Sprite;

std::string DefaultArtFolder();

class TextureLibrary {
public:
    static void SetFolder(std::string folder);
    static std::string folder();
    static std::shared_ptr<Texture2D> Get(std::string_view name);
    static std::shared_ptr<Sprite> GetSprite(std::string_view name, const Vector4& border = Vector4(0.0f));
    static bool Has(std::string_view name);
};

}  // namespace engine
