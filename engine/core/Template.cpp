/*
 * Builds an object tree from a template and attaches it to an optional parent; an empty build logs
 * an error and returns null.
 */
#include "engine/core/Template.h"

#include "engine/platform/Log.h"

namespace engine {

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject* g = t.Build();
    if (!g) {
        Log::Errorf("Template '{}' built nothing", t.name());
        return nullptr;
    }
    // Parent first: the pose is in world space, so a later parent change could move the root off
    // it.
    if (parent) g->transform().SetParent(parent, false);
    g->transform().SetPositionAndRotation(position, rotation);
    return g;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    GameObject* g = t.Build();
    if (!g) {
        Log::Errorf("Template '{}' built nothing", t.name());
        return nullptr;
    }
    if (parent) g->transform().SetParent(parent, false);
    return g;
}

}  // namespace engine
