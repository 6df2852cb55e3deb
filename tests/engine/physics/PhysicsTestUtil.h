#pragma once
// Small helpers shared by the physics tests: make objects with colliders and
// bodies, and record the contact callbacks an object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"

namespace physics_test {

using namespace engine;

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->set_layer(layer);
    g->transform().set_position(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
}

inline SphereCollider* MakeSphere(const std::string& name, const Vector3& position, float radius, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->set_layer(layer);
    g->transform().set_position(position);
    auto* s = g->AddComponent<SphereCollider>();
    s->set_radius(radius);
    return s;
}

// A line per callback: "<hook> <other object's name>". With a sink, the
// lines also go there (for objects the test destroys).
class ContactLog : public Component {
public:
    ENGINE_COMPONENT(ContactLog)
    std::vector<std::string> lines;
    std::vector<Collision> collisions;  // copies of the Enter calls
    std::vector<std::string>* sink = nullptr;

    void Add(const std::string& line) {
        lines.push_back(line);
        if (sink) sink->push_back(gameObject().name() + ": " + line);
    }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter " + other.gameObject().name()); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit " + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter " + c.gameObject->name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay " + c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit " + c.gameObject->name()); }

    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

}  // namespace physics_test
