/*
 * Gives each worker job and each step of a worker's behaviour a fixed 32-bit number.
 */
#pragma once
// A worker's task and state (values fixed: saved with the worker).
#include <cstdint>

// Rest, ManCounter and RestockShelf also index the manager's task name terms, so they must stay 0
// to 2.
enum class WorkerTask : int32_t {
    Rest = 0,
    ManCounter = 1,
    RestockShelf = 2,
    GoBackHome = 99,
    Fired = 100,
};

enum class WorkerState : int32_t {
    None = -1,
    Idle = 0,
    WalkingToCounter = 1,
    ManningCounter = 2,
    WalkingToRestOutside = 3,
    RestOutside = 4,
    SearchingForBox = 5,
    FindingShelfToRestock = 6,
    WalkToShelf = 7,
    RestockingShelf = 8,
    TrashingBox = 9,
    ReadyToTrashBox = 10,
    FindingWarehouseShelf = 11,
    WalkToWarehouseShelf = 12,
    StoreBoxOnWarehouseShelf = 13,
    SearchingForBoxToStore = 14,
    TakingItemFromShelf = 15,
    ExitingShop = 16,
    ShopNotOpen = 17,
};
