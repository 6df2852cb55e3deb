/*
 * Turns the room counts and the warehouse flag in GameState into shown or hidden walls, doors and
 * objects. An unlock acts on the scene first and then advances a count, while a game load runs the
 * other way, from the counts to the scene. LateUpdate works apart from both: it compares what
 * stands now with what stood at the last bake, so code that hides a wall makes no nav mesh call of
 * its own.
 */
#include "shop/RoomExpansionManager.h"

#include "checkout/AchievementManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Application.h"
#include "shop/ExpansionWallPiece.h"

namespace {

bool ListensToEvents() { return engine::Application::isPlaying() || engine::Application::isMobilePlatform(); }

ExpansionWallPiece* WallAt(const std::vector<engine::Ref<ExpansionWallPiece>>& walls, int index) {
    if (index < 0 || index >= static_cast<int>(walls.size())) return nullptr;
    return walls[static_cast<size_t>(index)].Get();
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool isActive) {
    for (const engine::Ref<engine::GameObject>& ref : objects)
        if (engine::GameObject* g = ref.Get()) g->SetActive(isActive);
}

// The rooms a count opens, held to the walls there are.
int OpenedRooms(int count, size_t walls) {
    // Zero and negative counts end here, which leaves the loops in ApplySavedState without a pass.
    // With 5 walls, a count of 3 gives 3 and a count of 7 gives 5.
    if (count <= 0) return 0;
    return count < static_cast<int>(walls) ? count : static_cast<int>(walls);
}

}  // namespace

void RoomExpansionManager::OnEnable() {
    if (ListensToEvents())
        EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &RoomExpansionManager::OnGameLoaded));
}

void RoomExpansionManager::OnDisable() {
    if (ListensToEvents())
        EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &RoomExpansionManager::OnGameLoaded));
}

void RoomExpansionManager::OnGameLoaded(const GameLoadedEvent&) { ApplySavedState(); }

// --- walking ------------------------------------------------------------------------------

void RoomExpansionManager::ReadOpenings(std::vector<bool>& out) const {
    out.clear();
    // An empty entry is written as false instead of being skipped, so each position keeps meaning
    // the same object from frame to frame. activeInHierarchy also counts an object as gone when a
    // parent is hidden.
    auto shown = [&out](const engine::GameObject* g) { out.push_back(g && g->activeInHierarchy()); };
    for (const auto* walls : {&shopWallPieces, &warehouseWallPieces})
        for (const engine::Ref<ExpansionWallPiece>& ref : *walls) {
            const ExpansionWallPiece* wall = ref.Get();
            shown(wall ? &wall->gameObject() : nullptr);
        }
    for (const auto* objects : {&lockedWarehouseObjects, &unlockedWarehouseObjects})
        for (const engine::Ref<engine::GameObject>& ref : *objects) shown(ref.Get());
}

void RoomExpansionManager::LateUpdate() {
    engine::NavMeshSurface* surface = navMeshSurface.Get();
    // The record is kept while the surface is off, so a wall that goes in the meantime still shows
    // as a difference once the surface is back with its mesh.
    if (!surface || !surface->isActiveAndEnabled()) return;
    if (!surface->ownsNavMesh()) {
        // Not baked yet (the surface bakes in its Start) or its bake failed:
        // whatever it bakes next is taken as it comes.
        bakedOpenings_.reset();
        return;
    }
    ReadOpenings(openingsNow_);
    if (!bakedOpenings_) {
        bakedOpenings_ = openingsNow_;
        return;
    }
    // The comparison is with the last bake, not the last frame, and the record is renewed together
    // with the bake, so one change leads to one bake.
    if (openingsNow_ == *bakedOpenings_) return;
    *bakedOpenings_ = openingsNow_;
    surface->BuildNavMesh();
}

// --- unlocking --------------------------------------------------------------------------

bool RoomExpansionManager::HasNextShopRoom() {
    const RoomExpansionManager* m = Instance();
    const int i = GameState::ShopRoomCount;
    return m && i >= 0 && i < static_cast<int>(m->shopWallPieces.size());
}

bool RoomExpansionManager::HasNextWarehouseRoom() {
    const RoomExpansionManager* m = Instance();
    const int i = GameState::WarehouseRoomCount;
    return m && i >= 0 && i < static_cast<int>(m->warehouseWallPieces.size());
}

bool RoomExpansionManager::UnlockNextShopRoom() {
    RoomExpansionManager* m = Instance();
    if (!m) return false;
    const int i = GameState::ShopRoomCount;
    if (i < 0 || i >= static_cast<int>(m->shopWallPieces.size())) return false;
    // An empty entry in the list has no wall to take away, yet its room is still counted, so the
    // count can't get stuck on it.
    if (ExpansionWallPiece* wall = WallAt(m->shopWallPieces, i)) wall->Unlock();
    EvaluateGlassDoorVisibility(true, i);
    // The count moves before the event is raised, so listeners already read the new number. The
    // door call above needs the old one, which is the index of the room being opened.
    GameState::ShopRoomCount = i + 1;
    EventBus::Raise<RoomExpansionUnlockedEvent>();
    AchievementManager::CheckShopExpansions(GameState::ShopRoomCount);
    return true;
}

bool RoomExpansionManager::UnlockNextWarehouseRoom() {
    RoomExpansionManager* m = Instance();
    if (!m) return false;
    const int i = GameState::WarehouseRoomCount;
    if (i < 0 || i >= static_cast<int>(m->warehouseWallPieces.size())) return false;
    if (ExpansionWallPiece* wall = WallAt(m->warehouseWallPieces, i)) wall->Unlock();
    GameState::WarehouseRoomCount = i + 1;
    EventBus::Raise<RoomExpansionUnlockedEvent>();
    return true;
}

// --- scene state -------------------------------------------------------------------------

void RoomExpansionManager::SetWarehouseUnlocked(bool isUnlocked) {
    // The flag is stored even when there is no manager, and it must be set before
    // RefreshWarehouseObjects, which reads it back from GameState.
    GameState::WarehouseUnlocked = isUnlocked;
    if (RoomExpansionManager* m = Instance()) {
        SetAllActive(m->lockedWarehouseObjects, !isUnlocked);
        SetAllActive(m->unlockedWarehouseObjects, isUnlocked);
    }
    RefreshWarehouseObjects();
}

void RoomExpansionManager::RefreshWarehouseObjects() {
    RoomExpansionManager* m = Instance();
    if (!m) return;
    if (engine::GameObject* g = m->warehouseObject.Get()) g->SetActive(GameState::WarehouseUnlocked);
    if (engine::GameObject* g = m->warehouseSwitchObject.Get())
        g->SetActive(GameState::WarehouseSwitchOn && GameState::WarehouseUnlocked);
}

void RoomExpansionManager::EvaluateGlassDoorVisibility(bool playAnim, int index) {
    (void)playAnim;
    RoomExpansionManager* m = Instance();
    // The negative test is needed on its own, because -4 % 4 is 0 as well. Index 0 shows door 0,
    // index 4 shows door 1, and index 5 shows nothing.
    if (!m || index < 0 || index % kRoomsPerGlassDoor != 0) return;
    const size_t door = static_cast<size_t>(index / kRoomsPerGlassDoor);
    if (door < m->gGates.size())
        if (engine::GameObject* g = m->gGates[door].Get()) g->SetActive(true);
}

void RoomExpansionManager::SetShopWallVisible(int index, bool isVisible) {
    RoomExpansionManager* m = Instance();
    if (!m) return;
    if (ExpansionWallPiece* wall = WallAt(m->shopWallPieces, index)) wall->SetActive(isVisible);
}

void RoomExpansionManager::SetWarehouseWallVisible(int index, bool isVisible) {
    RoomExpansionManager* m = Instance();
    if (!m) return;
    if (ExpansionWallPiece* wall = WallAt(m->warehouseWallPieces, index)) wall->SetActive(isVisible);
}

void RoomExpansionManager::ApplySavedState() {
    RoomExpansionManager* m = Instance();
    if (!m) return;
    // Doors have to be hidden first, because EvaluateGlassDoorVisibility can show a door but not
    // hide one. With 6 rooms counted, the loop then brings back doors 0 and 1.
    SetAllActive(m->gGates, false);
    const int shopRooms = OpenedRooms(GameState::ShopRoomCount, m->shopWallPieces.size());
    for (int i = 0; i < shopRooms; ++i) {
        SetShopWallVisible(i, false);
        EvaluateGlassDoorVisibility(false, i);
    }
    SetWarehouseUnlocked(GameState::WarehouseUnlocked);
    const int warehouseRooms = OpenedRooms(GameState::WarehouseRoomCount, m->warehouseWallPieces.size());
    for (int i = 0; i < warehouseRooms; ++i) SetWarehouseWallVisible(i, false);
    RefreshWarehouseObjects();
}
