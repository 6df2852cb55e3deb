// GameBuilder: the calls through which the game flow reaches the shop-object
// registry's layout save and staged restore.
#include "core/GameBuilder.h"

#include "shop/ShopObjectManager.h"

// The registry writes the placed objects into the store's layout lists (its
// unforced write: refused until its layout has finished loading).
void GameBuilder::RequestLayoutWrite(LayoutWriteReason reason) {
    (void)reason;  // every reason asks for the same write
    ShopObjectManager::SaveLayout(false);
}

// A game set up without a rebuild starts on the new-game shop floor: the
// registry lays it out, counts its layout as loaded and writes it into the
// store, so the new game can be saved at once.
void GameBuilder::MarkLayoutLoaded() { ShopObjectManager::SetUpNewGameLayout(); }
