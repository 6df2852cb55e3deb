#pragma once
// The full-size game the save and load benchmarks measure: 28 card lists of
// 2100 entries, 14,700 card market records with 30-day histories, 500 item
// histories, 30 archived day reports, 50 reviews and 300 placed objects.

namespace bench {

// Resets the game-state store to a new game and fills it as above.
void FillFullSizeStore();

// Stands the placed objects of that game on the shop scene's floor as a
// played shop would hold them: every furniture record and loose box on a
// cell of its own (2.6 m x 2.4 m, 20 to a row, over the floor slab from
// x -18, z -10), none inside another, and the cash counter record made a
// real counter by the shop's entrance.
void PlaceFullSizeLayoutOnShopFloor();

}  // namespace bench
