#pragma once
// What every purchase made in a phone app shares: its experience, its line
// in the day report, the till sound, and the layout written into the game
// state a second later (so a quit right after a purchase keeps it).
#include "engine/core/Routine.h"

// Experience of a phone purchase of that cost: cost / 100 to the nearest
// whole number (halves to even), at most 100, and 5 when below 6.
int ShopPurchaseExp(float totalCost);

// An upgrade bought (furniture, a room, a licence): its experience, the
// day report's upgrade cost and the till sound.
void RecordUpgradePurchase(float totalCost);

// Waits a second, then writes the shop layout into the game state. Start it
// on the screen that made the purchase.
engine::Routine SaveLayoutAfterPurchase();
