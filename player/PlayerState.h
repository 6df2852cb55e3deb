/*
 * Gives the interaction states explicit values from 0 to 11, for the controller's entry and exit
 * methods to pass to SetState.
 */
#pragma once
// The player's interaction state.
enum class PlayerState : int {
    DefaultState = 0,
    HoldingBoxState = 1,
    HoldingCardState = 2,
    HoldingItemState = 3,
    ViewAlbumState = 4,
    MovingObjectState = 5,
    CashCounterState = 6,
    PhoneState = 7,
    OpeningPackState = 8,
    HoldSprayState = 9,
    WorkerInteractState = 10,
    MovingBoxState = 11,
};
