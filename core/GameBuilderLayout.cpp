// GameBuilder: the calls through which the game flow reaches the shop-object
// registry's layout save and staged restore.
#include "core/GameBuilder.h"

// The registry writes the placed objects into the store's layout lists here
// (its unforced write: refused until its layout has finished loading). Until
// the registry offers that write, the store keeps the layout last written
// into it.
void GameBuilder::RequestLayoutWrite(LayoutWriteReason reason) { (void)reason; }

// The registry's layout counts as loaded from here on (no rebuild follows).
void GameBuilder::MarkLayoutLoaded() {}
