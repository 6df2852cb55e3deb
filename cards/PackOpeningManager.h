#pragma once
// PackOpeningManager: opens a held card pack.
#include "core/NewSingleton.h"

class ShopItem;

class PackOpeningManager : public NewSingleton<PackOpeningManager> {
    ENGINE_COMPONENT(PackOpeningManager)

    // Ignored while a pack is being opened.
    void StartOpenPack(ShopItem* heldPack);

    bool isOpeningPack = false;
};
