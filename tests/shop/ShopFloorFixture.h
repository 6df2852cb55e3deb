#pragma once
// Shared set-up of the shop-floor tests: the designer data, a new game, the
// price-tag templates, and helpers that spawn furniture from the templates
// and fill compartments from the item pool.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/ShelfPriceTag.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"

class ShopFloorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameBuilder::keepEmptyCompartmentType = true;  // as the started game has it
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        GameState::NewGameReset(false);
        ShopTemplates::InstallPriceTagTemplates(*PriceTagManager::Instance());
    }

    static ShopObjectManager& Registry() { return *ShopObjectManager::Instance(); }

    // A spawned, initialised object of that type at a position.
    template <class T = InteractableObject>
    T* Spawn(ObjectType type, const engine::Vector3& position = engine::Vector3Zero(), float yaw = 0.0f) {
        InteractableObject* obj = ShopObjectManager::SpawnObject(type);
        EXPECT_NE(obj, nullptr) << "no object for type " << static_cast<int>(type);
        if (!obj) return nullptr;
        obj->transform().SetPositionAndRotation(position, engine::Euler(0.0f, yaw, 0.0f));
        obj->Init();
        T* typed = dynamic_cast<T*>(obj);
        EXPECT_NE(typed, nullptr);
        return typed;
    }

    static ShelfCompartment* CompartmentAt(const ItemShelf& shelf, size_t n) {
        return shelf.GetCompartments().at(n).Get();
    }

    // Types the compartment and fills it with pooled items from the front.
    static void Fill(ShelfCompartment& c, ItemType type, int amount) {
        c.SetItemType(type);
        c.RebuildSlotGrid();
        c.SpawnItems(amount, true);
    }

    // A pooled item set up as the given type, active, not in any compartment.
    static ShopItem* LooseItem(ItemType type) {
        ShopItem* item = ShopItemPool::TakeItem(nullptr);
        const ShopTemplates::ItemVisual v = ShopTemplates::GetItemVisual(type);
        item->SetupItem(v.mesh, v.material, type, v.meshSecondary, v.materialSecondary);
        item->gameObject().SetActive(true);
        return item;
    }

    // Scripts the next integer draws of engine::Random.
    static void ScriptInts(const std::vector<int>& values) {
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        for (int v : values) scripted->PushInt(v);
        engine::Random::SetSource(std::move(scripted));
    }

    static PartInfo& ItemData(ItemType t) {
        return GameDataCatalog::Instance()->stockItemData.itemDataList.at(static_cast<size_t>(t));
    }

    static PriceTagDisplay* Display(const ShelfCompartment& c) {
        if (c.priceTags.empty()) return nullptr;
        const ShelfPriceTag* tag = c.priceTags.front().Get();
        return tag ? tag->display.Get() : nullptr;
    }
};
