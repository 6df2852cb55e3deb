#pragma once
// The static building of the shop scene "CardGame", built from the designer
// file data/scenes/cardgame.json (metres; y up, z towards the street).
//
// What the builder makes, and the names the rest of the game finds it by:
// - "Floor": one static slab under the whole lot (top at y = 0) on the
//   layer "Ground", and coloured floor tiles (drawn only) for the shop, the
//   warehouse, the sidewalk and the road; "Ceiling" over the building.
// - Walls: every wall piece is a box with a static collider on the layer
//   "ShopModel" and a trigger of the same box on "MoveStateBlockedArea", so
//   nothing can be placed into a wall. Permanent walls sit under "Walls",
//   each wall as a group named as in the file; openings are left open
//   (doorways) or filled with a pane on the layer "Glass" (windows).
// - "ShopDoor": the entrance (the doorway of the front wall, sliding glass
//   leaves parked open and a mat); "ShopDoorPoint" marks the doorway.
// - Placement areas, all triggers: the base shop and every shop room carry a
//   "<area>_ValidArea" on "MoveStateValidArea", the warehouse and its rooms
//   one on "MoveStateValidWarehouseArea" (each inset by half a wall from its
//   walls, 10 cm thick around y = 0); "BlockedAreas" holds the doorway zones
//   on "MoveStateBlockedArea". Placement tests must include triggers
//   (QueryTriggerInteraction::Collide) to see any of them.
// - "ShopRooms/ShopRoom_00" .. "ShopRoom_19": the shop-room expansions in
//   unlock order, each with its valid area and its wall piece
//   "ShopRoom_NN_Wall" (segments "ShopRoom_NN_Wall_0", ...): the walls
//   between the room and the areas opened before it. Hiding the walls of
//   rooms 0 .. k-1 opens exactly those rooms; every later room stays sealed.
// - "GlassDoors/GlassDoor_0" .. "GlassDoor_4" (inactive): the glass door of
//   shop room 4k on the street front, drawn on the outside of the wall.
// - "Warehouse": its first room ("Warehouse_ValidArea"), "WarehouseRooms/
//   WarehouseRoom_0" .. "WarehouseRoom_7" built like the shop rooms
//   ("WarehouseRoom_N_Wall"), "WarehouseLockedObjects" (active: the closed
//   door panel in the doorway from the shop), "WarehouseUnlockedObjects"
//   (inactive: the sign over the open doorway), "WarehouseObject" (inactive:
//   the warehouse's light switch plate) and "WarehouseLights" (inactive: its
//   ceiling lights, the object its light switch shows).
// - "Points": "DeliveryPoints/DeliveryPoint_N" (where delivered boxes
//   appear: in the base shop by the entrance, 0.6 m above the floor),
//   "ShopDoorPoint", "CustomerExitPoints/..." (where customers and workers
//   appear and leave, down the street), "CustomerOutsideWaitPoints/...",
//   "CustomerInsideWanderPoints/..." and "PlayerStartPoint".
// - "Lighting": "Daylight" (active) with the directional "Sun" (soft
//   shadows; its start and end rotations in "SunStartPose" / "SunEndPose")
//   and a weak sky "DaylightFill"; "ShopLights" (inactive: the shop's ceiling
//   lights are switched off at the start of a day) with one point light per
//   area; "NightLights" (inactive: street lamps). Lamp panels share the
//   material "Lamp" (its "_EmissionColor" set, "_EMISSION" off). The ambient
//   light is set in RenderSettings.
// - "Main Camera": tagged "MainCamera", with an AudioListener.
// - "ShopNavigation": the NavMeshSurface over the floor of the whole lot
//   (baked as the scene starts, again by the RoomExpansionManager when rooms
//   open), with "ShopDoorPortal", the NavPortal in the shop's doorway.
//
// A missing or broken file logs an error and builds nothing.
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The scene name and the names of the objects other parts look up.
namespace cardgame {
inline constexpr const char* kSceneName = "CardGame";
inline constexpr const char* kFloor = "Floor";
inline constexpr const char* kShopRooms = "ShopRooms";
inline constexpr const char* kWarehouseRooms = "WarehouseRooms";
inline constexpr const char* kGlassDoors = "GlassDoors";
inline constexpr const char* kDeliveryPoints = "DeliveryPoints";
inline constexpr const char* kShopDoorPoint = "ShopDoorPoint";
inline constexpr const char* kShopNavigation = "ShopNavigation";
inline constexpr const char* kShopDoorPortal = "ShopDoorPortal";
inline constexpr const char* kCustomerExitPoints = "CustomerExitPoints";
inline constexpr const char* kCustomerOutsideWaitPoints = "CustomerOutsideWaitPoints";
inline constexpr const char* kCustomerInsideWanderPoints = "CustomerInsideWanderPoints";
inline constexpr const char* kPlayerStartPoint = "PlayerStartPoint";
inline constexpr const char* kWarehouseLockedObjects = "WarehouseLockedObjects";
inline constexpr const char* kWarehouseUnlockedObjects = "WarehouseUnlockedObjects";
inline constexpr const char* kWarehouseObject = "WarehouseObject";
inline constexpr const char* kWarehouseLights = "WarehouseLights";
inline constexpr const char* kDaylight = "Daylight";
inline constexpr const char* kSun = "Sun";
inline constexpr const char* kSunStartPose = "SunStartPose";
inline constexpr const char* kSunEndPose = "SunEndPose";
inline constexpr const char* kShopLights = "ShopLights";
inline constexpr const char* kNightLights = "NightLights";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr int kShopRoomCount = 20;
inline constexpr int kWarehouseRoomCount = 8;

// "ShopRoom_07", "ShopRoom_07_Wall"; "WarehouseRoom_3", "WarehouseRoom_3_Wall".
std::string ShopRoomName(int index);
std::string ShopRoomWallName(int index);
std::string WarehouseRoomName(int index);
std::string WarehouseRoomWallName(int index);

// Where the designer file is read from.
std::string DefaultDataPath();

// A drawn-only box: a unit cube scaled to `size` at `localPosition` under
// `parent`, on the parent's layer, with a flat "Standard" material of its own.
engine::GameObject* FlatBox(const std::string& name, engine::Transform& parent, const engine::Vector3& localPosition,
                            const engine::Vector3& size, const engine::Color& color);
}  // namespace cardgame

void BuildCardGameScene(engine::Scene& scene);
// The same from another file (false, with an error logged, when it can't be used).
bool BuildCardGameSceneFromFile(const std::string& path);
// Checks the shop scene's designer file at start-up, before anything is
// built: it must parse, and every entry the scene is built from must be
// there with the right kind of value. False with one error line naming the
// file and the entry.
bool CheckCardGameSceneFile(const std::string& path);
// Both scene files of a content folder (the shop scene and the new-game
// layout under "scenes/"), each checked as above; the start stops on false.
bool CheckSceneFiles(const std::string& contentFolder);
