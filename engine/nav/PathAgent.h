#pragma once
// PathAgent: the path finder of one walking character.
//
// Requests
// - RequestPath(start, end, callback) returns at once. The callback runs in a
//   later frame, at the start of it (before the Updates), on the main thread;
//   never inside RequestPath. The navigation system answers at most its
//   per-frame budget of requests per frame, oldest first (NavSystem).
// - A new request supersedes the pending one: the superseded callback never
//   runs. Disabling the agent, deactivating or destroying its object drops the
//   pending request the same way. A request made while the agent is not
//   enabled on an active object is refused (warning, false, no callback).
// - IsIdle(): no request pending. Inside the callback the agent is idle
//   again, so the callback may request the next path.
// - An exception thrown by a callback is caught and logged; the frame goes on.
//
// Paths
// - A Path is the list of world points to walk through, first the start,
//   last the end, plus an `error` flag. Points from the mesh lie on the floor
//   colliders under them. `error` means the start or the end could not be put
//   on the mesh (farther from it than the snap extents of the mesh settings,
//   not a finite point, or no mesh at all); such a path has no points and its
//   errorMessage says why.
// - An end that cannot be reached gives a successful path to the reachable
//   point of the mesh nearest to it.
// - Paths crossing a NavPortal carry a point on it (NavPortal.h).
// - The start and end adjustment (`endModifier`) is read when the request is
//   made. SnapToMesh: the path starts (ends) at the mesh point nearest to the
//   requested one. Exact: the requested point itself is the first (last)
//   point, followed (preceded) by the nearest mesh point unless that lies
//   within 1 cm of it across; an exact end applies only when the end's part of
//   the mesh was reached, never to a partial path.
// - The holder of a path claims it while it follows it and releases it after;
//   claimCount() is how many holders have it. Releasing more often than it was
//   claimed logs an error and keeps the count at 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Path {
public:
    std::vector<Vector3> points;
    bool error = false;
    std::string errorMessage;

    void Claim() { ++claims_; }
    void Release();
    int claimCount() const { return claims_; }

private:
    int claims_ = 0;
};

using PathCallback = std::function<void(const std::shared_ptr<Path>&)>;

enum class PathAdjust { SnapToMesh, Exact };

// How the start and the end of a requested path are put on the mesh.
struct PathEndModifier {
    PathAdjust start = PathAdjust::SnapToMesh;
    PathAdjust end = PathAdjust::SnapToMesh;

    bool operator==(const PathEndModifier&) const = default;
};

class PathAgent : public Component {
    ENGINE_COMPONENT(PathAgent)

    ~PathAgent() override;

    bool RequestPath(const Vector3& start, const Vector3& end, PathCallback callback);
    bool IsIdle() const { return pendingId_ == 0; }

    const PathEndModifier& endModifier() const { return endModifier_; }
    void set_endModifier(const PathEndModifier& modifier) { endModifier_ = modifier; }

    void OnDisable() override;

private:
    friend class NavSystem;
    void DropPending();

    PathEndModifier endModifier_;
    uint64_t pendingId_ = 0;
};

}  // namespace engine
