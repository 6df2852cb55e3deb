#pragma once
// Set-ups of the README's pictures and of the look check, in the shop scene
// "CardGame" once it is loaded (--look NAME):
// - "stocked-shelf": a new game's floor with every item shelf compartment
//   stocked (as the render benchmark stocks it), seen at a customer's eye
//   height (1.6 m) from 1.8 m in front of an item shelf.
// - "carried-box": the same floor; the player carries an opened delivery
//   box of card packs.
// - "storefront": the shop's front seen from across the street.
// - "workers": a day under way with two hired workers, one at the counter and
//   one restocking from delivered boxes, customers shopping, seen from above.
// - "phone-NAME": the phone raised with its screen NAME (app/LookShotsPhone.h).
// With the environment variable CARDSHOP_LOOK_REPORT set to a file, the run
// writes there, when the game quits, the screen rectangles (pixels, top-left
// origin, as the screenshot stores them) of the item shelves in full view
// and of the card pack on them nearest to the camera, one JSON object.
// False (with an error line) for an unknown name or another scene.
#include <string>

namespace app {

bool SetUpLookShot(const std::string& name);

}  // namespace app
