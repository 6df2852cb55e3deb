#pragma once
// CardFaceAtlas: the shipped pictures card faces are drawn with (frames,
// element and expansion icons, foil sheen and sparkle, edition stamp, the
// art placeholder), copied once into one shared texture, so that a face's
// pictures draw as one run: the UI renderer draws consecutive images of one
// texture at once. Made at the first request from the pictures in
// engine::TextureLibrary; a name that is not one of the face pictures, or a
// picture added later, comes from the library as it is.
//
// Each picture keeps a margin of its own edge pixels around it, so filtering
// and the smaller mip levels of a far card do not pick up its neighbours.
//
// The ordinary and Destiny frames have their art window cut open
// (transparent) in the atlas: a face draws its art first, under the frame,
// and then every picture in one run. kArtWindow is that window, as a
// fraction of the face (from its bottom-left corner), and the place of the
// art image on those faces.
#include <memory>
#include <string_view>

#include "engine/math/Geometry.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace card_face_atlas {

inline constexpr engine::Rect kArtWindow{50.0f / 630.0f, 400.0f / 880.0f, 530.0f / 630.0f, 370.0f / 880.0f};

// The picture of that name (see above); null when there is none (the
// library logs it).
std::shared_ptr<engine::Sprite> Get(std::string_view name);
// The shared texture (made at the first Get; null without any picture).
std::shared_ptr<engine::Texture2D> Texture();

}  // namespace card_face_atlas
