#pragma once
// The floor of the moving and placing tests: the box floor (ground slab,
// delivery points by the entrance) plus placement areas laid out as the shop
// scene lays them, as triggers: a shop area round the origin, a warehouse
// area to the right, and a wall along the back with its blocked zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BoxTestFloor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "shop/InteractableObject.h"
#include "shop/ShopObjectManager.h"

class PlacementFloorTest : public BoxFloorTest {
protected:
    static constexpr float kFrame = 1.0f / 32.0f;
    // The shop area spans x and z in [-5, 5]; the warehouse area x in
    // [17, 23] (the bounds check's shop volume ends at 17.5, so nothing is
    // checked there but boxes); the wall's blocked zone is z in [-4.1, -3.9].
    static inline const engine::Vector3 kWarehouseCentre{20.0f, 0.0f, 0.0f};

    void SetUp() override {
        BoxFloorTest::SetUp();
        shopArea = Area("Shop_ValidArea", {0.0f, 0.0f, 0.0f}, {10.0f, 0.1f, 10.0f}, "MoveStateValidArea");
        Area("Warehouse_ValidArea", kWarehouseCentre, {6.0f, 0.1f, 6.0f}, "MoveStateValidWarehouseArea");
        Area("BackWall_BlockedArea", {0.0f, 1.0f, -4.0f}, {10.0f, 2.0f, 0.2f}, "MoveStateBlockedArea");
    }

    static engine::GameObject* Area(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size,
                                    const char* layer) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->set_layer(engine::LayerMask::NameToLayer(layer));
        g->transform().set_position(centre);
        g->transform().set_localScale(size);
        g->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        return g;
    }

    // A customer's body standing on the floor at a point.
    static engine::GameObject* Customer(const engine::Vector3& feet) {
        engine::GameObject* g = engine::GameObject::Create("Customer");
        g->set_layer(engine::LayerMask::NameToLayer("Customer"));
        g->transform().set_position(feet + engine::Vector3(0.0f, 0.9f, 0.0f));
        auto* body = g->AddComponent<engine::CapsuleCollider>();
        (void)body;
        return g;
    }

    // Sets the move target and lets the object follow it for a second.
    void MoveTo(InteractableObject& obj, const engine::Vector3& target, int frames = 32) {
        obj.SetMoveTarget(target);
        RunFrames(frames, kFrame);
    }

    static ShopObjectManager& Reg() { return *ShopObjectManager::Instance(); }
    static engine::Color GhostColor() { return Reg().ghostMaterial->GetColor("_Color"); }
    static bool GhostShown() {
        const engine::MeshFilter* ghost = Reg().ghostMeshFilter.Get();
        return ghost && ghost->gameObject().activeInHierarchy();
    }
    static bool BlockerOn() {
        const engine::BoxCollider* blocker = Reg().moveBlocker.Get();
        return blocker && blocker->enabled();
    }

    static float Yaw(const InteractableObject& obj) { return obj.transform().eulerAngles().y; }

    engine::GameObject* shopArea = nullptr;
};
