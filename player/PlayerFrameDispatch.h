#pragma once
// Which interaction handler the player controller runs in a frame. The
// controller does not read its state value for this but the interaction
// flags that its entry operations set together with the state; the first
// flag that is set, in the order below, wins:
//   holding a box, holding items, spraying, talking (no handler), the album,
//   holding cards, moving an object, moving a box, manning a counter,
//   otherwise the default interaction.
// The album comes before the card hand: cards taken from the album join the
// hand while the album is still open, and the album must keep its own
// handler (and with it its close action) until it has closed.

struct PlayerInteractionFlags {
    bool isHoldingBox = false;
    bool isHoldingItem = false;
    bool isSpraying = false;
    bool isTalking = false;
    bool isAlbumOpen = false;
    bool isHoldingCard = false;
    bool isMovingObject = false;
    bool isMovingBox = false;
    bool isAtCounter = false;
};

enum class PlayerFrameHandler {
    HoldingBox,
    HoldingItems,
    Spraying,
    None,  // a worker or customer talks to the player
    Album,
    HoldingCards,
    MovingObject,
    MovingBox,
    CashCounter,
    Default,
};

PlayerFrameHandler ChooseFrameHandler(const PlayerInteractionFlags& flags);
