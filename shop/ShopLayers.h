#pragma once
// The collision rules between the shop's physics layers, set once for the
// whole world: products ("Item") never push the boxes they lie in
// ("Physics") nor the player's body ("Default"). Idempotent.
void ConfigureShopLayerCollisions();
