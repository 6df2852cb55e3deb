#pragma once
// Shared set-up of the box, warehouse, delivery and trash-bin tests: the shop
// floor fixture plus a ground slab, two delivery points (where the scene puts
// them, by the entrance) and helpers that make filled boxes and read warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/WarningPopup.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "scenes/CardGameScene.h"
#include "shop/ItemPackagingBox.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/WarehouseShelf.h"
#include "ShopFloorFixture.h"

class BoxFloorTest : public ShopFloorTest {
protected:
    // The delivery points of the shop scene's designer file.
    static inline const engine::Vector3 kPointA{-3.7f, 0.6f, 7.9f};
    static inline const engine::Vector3 kPointB{-2.9f, 0.6f, 7.9f};

    void SetUp() override {
        ShopFloorTest::SetUp();
        // The warning texts of the shipped popup, so that warnings are shown.
        WarningPopup* popup = WarningPopup::Instance();
        for (int w = 0; w < kWarningTypeCount; ++w)
            popup->terms.push_back(WarningPopup::DefaultTerm(static_cast<WarningType>(w)));
        engine::GameObject* ground = engine::GameObject::Create("Floor");
        ground->set_layer(engine::LayerMask::NameToLayer("Ground"));
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->set_size({200.0f, 1.0f, 200.0f});
        engine::GameObject* points = engine::GameObject::Create(cardgame::kDeliveryPoints);
        for (const engine::Vector3& p : {kPointA, kPointB}) {
            engine::GameObject* point = engine::GameObject::Create("DeliveryPoint", &points->transform());
            point->transform().set_position(p);
        }
    }

    static RestockDeliveryManager& Delivery() { return *RestockDeliveryManager::Instance(); }

    // A delivered box of that type holding `amount` items (none for None).
    static ItemPackagingBox* NewBox(ItemType type, int amount, bool big = false) {
        ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(type, amount, big);
        EXPECT_NE(box, nullptr);
        return box;
    }

    static int Count(const ItemPackagingBox* box) { return box->GetItemCount(); }

    // The warning the player saw last; the popup forgets it for the next case.
    static WarningType TakeWarning() {
        WarningPopup* popup = WarningPopup::Instance();
        const WarningType seen = popup->currentWarning;
        popup->currentWarning = WarningType::None;
        return seen;
    }

    // Sounds of these names play (as long silent clips, so a played one
    // keeps its source); PlayedCount tells how often each was played.
    void EnableSounds(std::initializer_list<const char*> names) {
        for (const char* name : names)
            engine::AudioClipLibrary::Register(std::string("SFX/") + name,
                                               engine::AudioClip::CreateSilent(name, 30.0f));
        FormatUtility::isSceneReady = true;
        audio = AudioLoader::CreateWithSources(16);
    }
    int PlayedCount(const std::string& name) const {
        int count = 0;
        for (const engine::Ref<engine::AudioSource>& source : audio->sfxPool)
            if (source && source->clip() && source->clip()->name() == name) ++count;
        return count;
    }
    AudioLoader* audio = nullptr;

    // By a delivery point: boxes dropped on one point push each other apart
    // by about a box size before they rest.
    static bool NearPoint(const engine::Vector3& p) {
        for (const engine::Vector3& q : {kPointA, kPointB})
            if (std::abs(p.x - q.x) < 0.8f && std::abs(p.z - q.z) < 0.8f && p.y > -0.1f && p.y < 1.0f) return true;
        return false;
    }
};
