/*
 * Picks the interaction handler for a frame by testing the flags from top to bottom and returning
 * at the first one set. With isTalking and isAtCounter both set, the result is None and the
 * counter's handler does not run.
 */
#include "player/PlayerFrameDispatch.h"

PlayerFrameHandler ChooseFrameHandler(const PlayerInteractionFlags& f) {
    if (f.isHoldingBox) return PlayerFrameHandler::HoldingBox;
    if (f.isHoldingItem) return PlayerFrameHandler::HoldingItems;
    if (f.isSpraying) return PlayerFrameHandler::Spraying;
    if (f.isTalking) return PlayerFrameHandler::None;
    if (f.isAlbumOpen) return PlayerFrameHandler::Album;
    if (f.isHoldingCard) return PlayerFrameHandler::HoldingCards;
    if (f.isMovingObject) return PlayerFrameHandler::MovingObject;
    if (f.isMovingBox) return PlayerFrameHandler::MovingBox;
    if (f.isAtCounter) return PlayerFrameHandler::CashCounter;
    return PlayerFrameHandler::Default;
}
