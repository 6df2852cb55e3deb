#pragma once
// Objects of the running scene by name, for the tests that play in the
// game's own scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace scene_lookup {

// The first object of that name in the active scene, depth first, inactive
// ones included; null when there is none.
inline engine::GameObject* Find(const std::string& name) {
    std::vector<engine::Transform*> stack;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        stack.push_back(&root->transform());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name() == name) return &t->gameObject();
        for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    return nullptr;
}

// Where the object of that name stands (the origin, with a test failure,
// when there is none).
inline engine::Vector3 PositionOf(const std::string& name) {
    engine::GameObject* g = Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g ? g->transform().position() : engine::Vector3(0.0f);
}

// The same point down on the floor (y = 0): the middle of an area.
inline engine::Vector3 FloorPointOf(const std::string& name) {
    engine::Vector3 p = PositionOf(name);
    p.y = 0.0f;
    return p;
}

}  // namespace scene_lookup
