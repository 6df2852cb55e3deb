#pragma once
// RoomExpansionManager: shows the shop's rooms as the game state says and
// opens the next one when an expansion is bought.
//
// - Shop rooms open wall by wall in list order: UnlockNextShopRoom takes
//   wall GameState::ShopRoomCount away (its animation, gone 2 s later),
//   shows the glass door of the room when the room's index is a multiple of
//   4 (door index / 4), counts the room, raises RoomExpansionUnlockedEvent
//   and hands the new count to the shop-expansion achievements.
// - The warehouse is bought as a whole (SetWarehouseUnlocked: the locked
//   objects shown exactly while it is locked, the unlocked ones exactly while
//   it is unlocked) and then grows by its own walls (UnlockNextWarehouseRoom:
//   the wall, the count, the event; no doors, no achievements).
// - Unlocking past the last wall changes nothing and raises nothing (false).
// - RefreshWarehouseObjects: warehouseObject shown while the warehouse is
//   unlocked, warehouseSwitchObject while it is unlocked and
//   GameState::WarehouseSwitchOn is set.
// - ApplySavedState, on every GameLoadedEvent (a load or a new game): every
//   glass door hidden, the walls of the counted rooms hidden at once (with
//   their doors shown again), the warehouse flag applied, the walls of the
//   counted warehouse rooms hidden and the warehouse objects refreshed.
//   Walls beyond the counts keep the state the scene gave them; counts
//   beyond the walls stop at the last wall.
// The operations are static and act on the one manager.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class ExpansionWallPiece;
class GameLoadedEvent;

class RoomExpansionManager : public NewSingleton<RoomExpansionManager> {
    ENGINE_COMPONENT(RoomExpansionManager)

    std::vector<engine::Ref<engine::GameObject>> lockedWarehouseObjects;
    std::vector<engine::Ref<engine::GameObject>> unlockedWarehouseObjects;
    std::vector<engine::Ref<engine::GameObject>> gGates;  // door k belongs to shop room 4k
    std::vector<engine::Ref<ExpansionWallPiece>> shopWallPieces;
    std::vector<engine::Ref<ExpansionWallPiece>> warehouseWallPieces;
    engine::Ref<engine::GameObject> warehouseSwitchObject;
    engine::Ref<engine::GameObject> warehouseObject;

    static constexpr int kRoomsPerGlassDoor = 4;

    // True when a room was opened.
    static bool UnlockNextShopRoom();
    static bool UnlockNextWarehouseRoom();
    static void SetWarehouseUnlocked(bool isUnlocked);
    static void RefreshWarehouseObjects();
    // playAnim has no effect.
    static void EvaluateGlassDoorVisibility(bool playAnim, int index);
    static void SetShopWallVisible(int index, bool isVisible);
    static void SetWarehouseWallVisible(int index, bool isVisible);
    static void ApplySavedState();

    void OnEnable() override;
    void OnDisable() override;
    void OnGameLoaded(const GameLoadedEvent& evt);
};
