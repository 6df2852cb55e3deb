/*
 * Computes turning, target points, snapping and the final verdict for furniture being moved, from
 * arguments and fixed constants alone. No function keeps state between calls. FindSnapPair returns
 * indices while SnappedPosition takes points, so a caller looks them up in between. Heights count
 * up from a floor at y = 0.
 */
#include "shop/PlacementRules.h"

#include <cmath>

namespace placement {

float SnapYaw(float yaw, float snapAmount) {
    // A zero step would divide by zero below; the yaw then comes back untouched, even outside [0,
    // 360).
    if (!(snapAmount > 0.0f) || !std::isfinite(snapAmount) || !std::isfinite(yaw)) return yaw;
    double ratio = static_cast<double>(yaw) / static_cast<double>(snapAmount);
    // A half read back with rotation noise still rounds as a half.
    const double half = std::round(ratio * 2.0) / 2.0;
    if (std::abs(ratio - half) < 1e-4) ratio = half;
    // In the default rounding mode, with a step of 15, a yaw of 22.5 gives ratio 1.5 and 30, while
    // 37.5 gives 2.5 and also 30.
    double snapped = std::nearbyint(ratio) * static_cast<double>(snapAmount);
    snapped = std::fmod(snapped, 360.0);
    // fmod keeps the sign, so -15 stays -15 and becomes 345 here.
    if (snapped < 0.0) snapped += 360.0;
    // A multiple that lands on 360 after the float conversion is 0.
    float result = static_cast<float>(snapped);
    if (result >= 360.0f) result = 0.0f;
    return result;
}

engine::Vector3 RaiseToFloor(const engine::Vector3& point) {
    engine::Vector3 p = point;
    if (p.y < 0.0f) p.y = 0.0f;
    return p;
}

engine::Vector3 BoxMoveTarget(const engine::Vector3& hitPoint, const engine::Vector3& hitNormal,
                              const engine::Vector3& boxSize) {
    // A downward normal clamps to 0, so a ceiling uses boxSize.x like a wall.
    const float offset = boxSize.x + (boxSize.y - boxSize.x) * engine::Clamp01(hitNormal.y);
    return RaiseToFloor(hitPoint + hitNormal * offset);
}

bool RotationRepeatDue(float lastRotateTime, float now) { return lastRotateTime < now - kRotateRepeatDelay; }

bool ShouldUnsnap(const engine::Vector3& moveTarget, const engine::Vector3& snappedPosition) {
    return engine::Distance(moveTarget, snappedPosition) > kUnsnapDistance;
}

std::optional<SnapPair> FindSnapPair(const std::vector<engine::Vector3>& ownPoints,
                                     const std::vector<engine::Vector3>& neighbourPoints, float limit) {
    std::optional<size_t> neighbour;
    float best = limit;
    for (const engine::Vector3& own : ownPoints)
        for (size_t n = 0; n < neighbourPoints.size(); ++n) {
            const float d = engine::Distance(own, neighbourPoints[n]);
            if (d <= best) {
                best = d;
                neighbour = n;
            }
        }
    if (!neighbour) return std::nullopt;

    std::optional<size_t> own;
    best = limit;
    const engine::Vector3& target = neighbourPoints[*neighbour];
    for (size_t o = 0; o < ownPoints.size(); ++o) {
        const float d = engine::Distance(ownPoints[o], target);
        if (d <= best) {
            best = d;
            own = o;
        }
    }
    if (!own) return std::nullopt;
    return SnapPair{*own, *neighbour};
}

engine::Vector3 SnappedPosition(const engine::Vector3& placementBoxPosition, const engine::Vector3& ownPoint,
                                const engine::Vector3& snapAreaPosition, const engine::Vector3& neighbourPoint) {
    const engine::Vector3 across(placementBoxPosition.x - ownPoint.x, 0.0f, placementBoxPosition.z - ownPoint.z);
    const float length = engine::Magnitude(across);
    // Without a horizontal direction d is zero, and the result is the neighbour's point with no
    // gap.
    const engine::Vector3 d = length > 0.00001f ? across / length : engine::Vector3Zero();
    const float reach =
        engine::Magnitude(engine::Vector3(snapAreaPosition.x - ownPoint.x, 0.0f, snapAreaPosition.z - ownPoint.z));
    // With the middle and snap area 1 along x from ownPoint and neighbourPoint at x = 5, this
    // gives x = 6.005.
    return {neighbourPoint.x + d.x * (reach + kSnapGap), 0.0f, neighbourPoint.z + d.z * (reach + kSnapGap)};
}

bool IsPlacementValid(const PlacementProbe& probe) {
    // With both needs set, only the shop area is checked.
    bool onArea = true;
    if (probe.needsShopArea)
        onArea = probe.onShopArea;
    else if (probe.needsWarehouseArea)
        onArea = probe.onWarehouseArea;
    return onArea && !probe.blocked && probe.height <= kMaxPlacementHeight;
}

}  // namespace placement
