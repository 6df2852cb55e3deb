#pragma once
// Helpers of the navigation tests: a floor, walls and shelves made of box
// colliders, a baked surface, and an agent whose results are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPortal.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/testing/EngineTest.h"

namespace nav_test {

using namespace engine;

inline int GroundLayer() { return LayerMask::NameToLayer("Ground"); }
inline int WallLayer() { return LayerMask::NameToLayer("ShopModel"); }

inline GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size, int layer, float yaw = 0) {
    GameObject* g = GameObject::Create(name);
    g->set_layer(layer);
    g->transform().set_position(center);
    g->transform().set_rotation(Euler(0, yaw, 0));
    g->AddComponent<BoxCollider>()->set_size(size);
    return g;
}

// A floor of w x d metres centred on the origin, top at y = 0.
inline GameObject* Floor(float w, float d) { return Box("Floor", {0, -0.1f, 0}, {w, 0.2f, d}, GroundLayer()); }

// A shelf standing on the floor, marked as an obstacle.
inline NavMeshObstacle* Shelf(const std::string& name, const Vector3& floorCenter, const Vector3& size, float yaw = 0) {
    GameObject* g = Box(name, floorCenter + Vector3(0, size.y * 0.5f, 0), size, 0, yaw);
    return g->AddComponent<NavMeshObstacle>();
}

// Bakes with the default settings: the floor on "Ground", walls on
// "ShopModel".
inline NavMeshSurface* Bake() {
    GameObject* g = GameObject::Create("NavSurface");
    auto* surface = g->AddComponent<NavMeshSurface>();
    EXPECT_TRUE(surface->BuildNavMesh());
    return surface;
}

// An agent that keeps every path it is given.
struct Walker {
    PathAgent* agent = nullptr;
    std::vector<std::shared_ptr<Path>> results;
    std::vector<int64_t> frames;  // frame of each result

    static std::unique_ptr<Walker> Make(const std::string& name = "Walker") {
        auto w = std::make_unique<Walker>();
        w->agent = GameObject::Create(name)->AddComponent<PathAgent>();
        return w;
    }
    bool Request(const Vector3& a, const Vector3& b) {
        return agent->RequestPath(a, b, [this](const std::shared_ptr<Path>& p) {
            results.push_back(p);
            frames.push_back(Time::frameCount());
        });
    }
};

// Horizontal distance from a point to the segment ab.
inline float DistanceToSegmentXZ(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector2 pa(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? Clamp01(Dot(pa, ab) / len2) : 0.0f;
    return Magnitude(pa - ab * t);
}

// Largest horizontal distance of the path's points from the straight line a-b.
inline float Deviation(const Path& path, const Vector3& a, const Vector3& b) {
    float worst = 0;
    for (const Vector3& p : path.points) worst = std::max(worst, DistanceToSegmentXZ(p, a, b));
    return worst;
}

inline std::string Describe(const Path& path) {
    std::string s = path.error ? "error: " + path.errorMessage + " |" : "";
    for (const Vector3& p : path.points)
        s += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    return s;
}

}  // namespace nav_test
