#pragma once
// The shop's card album: the binder model with its three pages of twelve
// card visuals and its twelve pickable card objects, the overlay on the shop
// canvas (counters, sort panel, Ghost information panel, inspected card's
// texts) and the background fader. The player controller gets the album.
// Built after the player and the shop canvas exist.
namespace engine {
class Scene;
class Transform;
}  // namespace engine
class CardAlbum;

void BuildShopAlbum(engine::Scene& scene);
// The album and its overlay under `canvas` (none: no overlay); also used by
// tests that need a complete album without the whole scene.
CardAlbum* BuildCardAlbum(engine::Transform* canvas);
