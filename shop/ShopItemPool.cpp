/*
 * Recycles shop items through one list that holds items both in use and at rest. Whether an item
 * is free is read from its active flag and its parent, so taking and returning never edit the
 * list; it grows only when Start adopts children of the root or a new item is built. TakeItem
 * looks for a free item first and builds one from the template only when the search finds none.
 */
#include "shop/ShopItemPool.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "shop/ShopItem.h"
#include "shop/ShopTemplates.h"

void ShopItemPool::Awake() {
    if (!itemTemplate.valid()) itemTemplate = ShopTemplates::ShopItemTemplate();
    if (!poolRoot) poolRoot = &transform();
}

void ShopItemPool::Start() {
    engine::Transform* root = Root();
    for (engine::Transform* child : root->children()) {
        ShopItem* item = child->gameObject().GetComponent<ShopItem>();
        if (!item) continue;
        // Awake of this pool has run by now, and TakeItem may have listed items too, so the search
        // keeps an item from being entered twice.
        if (std::find(pooledItems.begin(), pooledItems.end(), engine::Ref<ShopItem>(item)) == pooledItems.end())
            pooledItems.push_back(item);
    }
}

// Falls back to this object when the root is unset or gone, and stores that choice for later
// calls.
engine::Transform* ShopItemPool::Root() {
    if (engine::Transform* root = poolRoot.Get()) return root;
    poolRoot = &transform();
    return &transform();
}

ShopItem* ShopItemPool::FindFreeItem() const {
    const engine::Transform* root = poolRoot.Get();
    for (const engine::Ref<ShopItem>& ref : pooledItems) {
        ShopItem* item = ref.Get();
        if (item && !item->gameObject().activeSelf() && item->transform().parent() == root) return item;
    }
    return nullptr;
}

ShopItem* ShopItemPool::CreateItem() {
    engine::GameObject* made =
        engine::Instantiate(itemTemplate, engine::Vector3Zero(), engine::QuaternionIdentity(), Root());
    if (!made) return nullptr;
    ShopItem* item = made->GetComponent<ShopItem>();
    if (!item) {
        engine::Log::Errorf("Item template '{}' has no ShopItem", itemTemplate.name());
        engine::Destroy(made);
        return nullptr;
    }
    // The number is used up only by a successful build, so a failed one leaves no gap in the
    // names.
    made->set_name("ItemGrp" + std::to_string(nameCounter));
    made->SetActive(false);
    pooledItems.push_back(item);
    ++nameCounter;
    return item;
}

ShopItem* ShopItemPool::TakeItem(engine::Transform* parent) {
    ShopItemPool* pool = Instance();
    if (!pool) return nullptr;
    // FindFreeItem reads poolRoot directly, so the fallback has to be settled before the search.
    pool->Root();
    ShopItem* item = pool->FindFreeItem();
    if (!item) item = pool->CreateItem();
    if (!item) return nullptr;
    // Leaving the root is what marks the item as taken: it is still inactive here, and a second
    // call would otherwise hand it out again.
    item->transform().SetParent(parent, true);
    return item;
}

void ShopItemPool::ReturnItem(ShopItem* item) {
    if (!item) return;
    ShopItemPool* pool = Instance();
    if (!pool) return;
    engine::Transform& t = item->transform();
    t.SetParent(pool->Root(), false);
    t.SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    t.set_localScale(engine::Vector3One());
    item->gameObject().SetActive(false);
    if (engine::MeshRenderer* renderer = item->meshRenderer.Get()) renderer->set_enabled(true);
}
