#pragma once
// ShopItemPool: keeps every shop item under one root and hands out inactive
// ones; items are taken and returned, never created or destroyed by their
// users. The pool only grows, one item at a time, when every pooled item is
// in use; a new item is named "ItemGrp" + a running number.
//
// An item counts as free when it exists, is inactive and is still a direct
// child of the pool root (an inactive item that sits under a shelf is not
// reused). When the pool starts, the items already under the root join the
// list (after those it made itself, so an item taken before the start is
// never forgotten).
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Template.h"

class ShopItem;

class ShopItemPool : public NewSingleton<ShopItemPool> {
    ENGINE_COMPONENT(ShopItemPool)

    engine::Template itemTemplate;            // the shop item's template; the built-in one when unset
    engine::Ref<engine::Transform> poolRoot;  // this object when unset
    int nameCounter = 0;
    std::vector<engine::Ref<ShopItem>> pooledItems;

    void Awake() override;
    void Start() override;

    // An inactive item re-parented under parent (world pose kept); the caller
    // sets it up, places it and activates it.
    static ShopItem* TakeItem(engine::Transform* parent);
    // Back under the root at its origin, identity rotation, scale one,
    // deactivated, main renderer on.
    static void ReturnItem(ShopItem* item);

private:
    ShopItem* FindFreeItem() const;
    ShopItem* CreateItem();
    engine::Transform* Root();
};
