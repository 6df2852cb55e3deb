/*
 * Passes path requests to the NavSystem, remembers the id of the pending one and cancels it on
 * disable or destruction. Also counts down the claims on a path.
 */
#include "engine/nav/PathAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"

namespace engine {

void Path::Release() {
    if (claims_ <= 0) {
        Log::Error("A path was released more often than it was claimed");
        claims_ = 0;
        return;
    }
    --claims_;
}

PathAgent::~PathAgent() { DropPending(); }

bool PathAgent::RequestPath(const Vector3& start, const Vector3& end, PathCallback callback) {
    if (!isActiveAndEnabled()) {
        Log::Warningf("PathAgent on '{}' is not enabled on an active object; the path request is refused",
                      gameObject().name());
        return false;
    }
    pendingId_ = NavSystem::Get().Enqueue(*this, start, end, std::move(callback));
    return true;
}

void PathAgent::OnDisable() { DropPending(); }

void PathAgent::DropPending() {
    if (!pendingId_) return;
    // Find can return null, so an agent can still be torn down when there is no NavSystem left to
    // cancel in.
    if (NavSystem* nav = NavSystem::Find()) nav->Cancel(pendingId_);
    pendingId_ = 0;
}

}  // namespace engine
