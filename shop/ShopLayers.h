#pragma once
// The collision rules between the shop's physics layers, set once for the
// whole world: products ("Item") never push the boxes they lie in
// ("Physics") nor the player's body ("Default"), and they rest on what is
// seen rather than on furniture's placement footprints
// ("MoveStateBlockedArea"). Idempotent.
void ConfigureShopLayerCollisions();
