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
// - Walking: with a navMeshSurface given, the mesh is baked again after the
//   frame's updates whenever a wall or a warehouse object has come or gone
//   since the mesh was last baked (an unlocked wall once it has sunk away, a
//   load's saved rooms, the warehouse bought), so the opened floor can be
//   walked. A frame with several changes bakes once; a frame without any
//   bakes nothing. The surface's own first bake is taken as it is.
// The operations are static and act on the one manager.
#include <optional>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class NavMeshSurface;
}  // namespace engine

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
    // The mesh over the floor the rooms open onto (none: nothing is baked).
    engine::Ref<engine::NavMeshSurface> navMeshSurface;

    static constexpr int kRoomsPerGlassDoor = 4;

    // True when a room was opened.
    static bool UnlockNextShopRoom();
    static bool UnlockNextWarehouseRoom();
    // A wall stands for the next room (the one at the current count).
    static bool HasNextShopRoom();
    static bool HasNextWarehouseRoom();
    static void SetWarehouseUnlocked(bool isUnlocked);
    static void RefreshWarehouseObjects();
    // playAnim has no effect.
    static void EvaluateGlassDoorVisibility(bool playAnim, int index);
    static void SetShopWallVisible(int index, bool isVisible);
    static void SetWarehouseWallVisible(int index, bool isVisible);
    static void ApplySavedState();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnGameLoaded(const GameLoadedEvent& evt);

private:
    // Which walls and warehouse objects stand, in list order.
    void ReadOpenings(std::vector<bool>& out) const;
    // What stood when the mesh was last baked (none: not known yet).
    std::optional<std::vector<bool>> bakedOpenings_;
    std::vector<bool> openingsNow_;
};
