#pragma once
// PlacementRules: the arithmetic of moving and placing furniture, kept apart
// from the scene so that every rule can be checked case by case. The moving
// object (InteractableObjectMove.cpp) and the player's moving states
// (PlayerControllerMove.cpp) feed these helpers what the physics world told
// them and act on the answers.
//
// - Turning: a yaw snapped to a multiple of the step, halves to the even
//   multiple, read back in [0, 360) (a yaw just below 360 that rounds up
//   comes back as 0). A ratio within 1e-4 of a half counts as that half, so
//   a yaw of 22.5 that a rotation round trip reads as 22.499998 still rounds
//   like 22.5.
// - Snapping: of the neighbour's snap points, the one nearest to any of the
//   object's own points (at most 0.3 away; among equal distances the last
//   pair in loop order, own points outer, wins), then the own point nearest
//   to it (the same rule). The object then stands so that its own point
//   sits on the neighbour's point, 5 mm further out along the line from its
//   own point to its middle. Direction and distance are both taken across
//   the floor: the snap points lie on the floor while the footprint's middle
//   is half its height up, and neither that height nor the height the object
//   is carried at may push it away from, or into, its neighbour.
// - The verdict: a placement is valid when nothing blocks the footprint, the
//   footprint overlaps an area it needs (a shop area when it needs one,
//   otherwise a warehouse area when it needs that; none needed passes), and
//   the object stands at most 0.1 above the floor.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace placement {

// Rate of the approach toward the move target (per second).
inline constexpr float kFollowRate = 7.5f;
// A snapped object lets go once the move target is farther than this.
inline constexpr float kUnsnapDistance = 0.5f;
// The footprint is grown by this factor when neighbours are looked for.
inline constexpr float kSnapSearchInflation = 1.01f;
// Neighbours farther than this from the move target are ignored.
inline constexpr float kSnapCandidateRange = 5.0f;
// Snap points farther apart than this never pair.
inline constexpr float kSnapPairLimit = 0.3f;
// Gap left between snapped neighbours.
inline constexpr float kSnapGap = 0.005f;
// Highest position above the floor at which an object may be set down.
inline constexpr float kMaxPlacementHeight = 0.1f;
// The ghost is this much larger than the mesh on each axis.
inline constexpr float kGhostScalePad = 0.001f;
// The move blocker is this much larger than the footprint on each axis.
inline constexpr float kBlockerScalePad = 0.1f;
// One rotation step of the rotate action, degrees.
inline constexpr float kRotateStep = 15.0f;
// A held rotate action turns again this long after the last turn...
inline constexpr float kRotateRepeatDelay = 0.2f;
// ...and the turn after a repeat is counted from this long before it, so
// that repeats follow every kRotateRepeatDelay - kRotateRepeatBack seconds.
inline constexpr float kRotateRepeatBack = 0.1f;
// Distances (metres) at which the move target is put in front of the camera
// when the move ray finds nothing, and how far down.
inline constexpr float kFurnitureFrontDistance = 3.0f;
inline constexpr float kBoxFrontDistance = 1.0f;
inline constexpr float kFrontDrop = 0.1f;
// The furniture move ray is this many times the interaction distance.
inline constexpr float kFurnitureRayFactor = 1.5f;

// yaw (degrees) rounded to a multiple of snapAmount, halves to even, in
// [0, 360). snapAmount <= 0 (or a non-finite value) leaves the yaw alone.
float SnapYaw(float yaw, float snapAmount);

// The point with its height raised to the floor (0) when below it.
engine::Vector3 RaiseToFloor(const engine::Vector3& point);

// Where the player's ray puts a box being set down: the hit point moved out
// along the surface normal by boxSize.x on a wall up to boxSize.y on a floor
// (blended by the normal's upward part), raised to the floor.
engine::Vector3 BoxMoveTarget(const engine::Vector3& hitPoint, const engine::Vector3& hitNormal,
                              const engine::Vector3& boxSize);

// A held rotate action is due another turn.
bool RotationRepeatDue(float lastRotateTime, float now);

// A snapped object lets go of its spot.
bool ShouldUnsnap(const engine::Vector3& moveTarget, const engine::Vector3& snappedPosition);

struct SnapPair {
    size_t own = 0;        // index into the object's own snap points
    size_t neighbour = 0;  // index into the neighbour's snap points
};
// The pair of snap points to join, none when no pair lies within the limit.
std::optional<SnapPair> FindSnapPair(const std::vector<engine::Vector3>& ownPoints,
                                     const std::vector<engine::Vector3>& neighbourPoints, float limit = kSnapPairLimit);

// The position (height 0) that puts ownPoint onto neighbourPoint, given the
// footprint's middle (placementBoxPosition) and the snap area's position.
engine::Vector3 SnappedPosition(const engine::Vector3& placementBoxPosition, const engine::Vector3& ownPoint,
                                const engine::Vector3& snapAreaPosition, const engine::Vector3& neighbourPoint);

// What the placement test found for the footprint.
struct PlacementProbe {
    bool blocked = false;  // a footprint or a customer overlaps it
    bool needsShopArea = true;
    bool onShopArea = false;  // it overlaps a shop placement area
    bool needsWarehouseArea = false;
    bool onWarehouseArea = false;  // it overlaps a warehouse placement area
    float height = 0.0f;           // the object's height above the floor
};
bool IsPlacementValid(const PlacementProbe& probe);

}  // namespace placement
