#pragma once
// PriceTagManager: makes the price-tag holders and displays of shelves and
// boxes and dims every registered display with the shop's light.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Template.h"

class PriceTagDisplay;

class PriceTagManager : public NewSingleton<PriceTagManager> {
    ENGINE_COMPONENT(PriceTagManager)

    // A holder at the transform's world pose under the manager, added to the holder list.
    engine::GameObject* CreateTagHolder(engine::Transform& transform);
    // A display of the matching template at the location's world pose under
    // the parent, added to the display list.
    PriceTagDisplay* SpawnItemShelfPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnItemBoxPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnFurnitureBoxPriceTag(engine::Transform& parent, engine::Transform& location);
    PriceTagDisplay* SpawnWarehouseShelfPriceTag(engine::Transform& parent, engine::Transform& location);
    // brightness 0..1: every registered display still present gets the shade
    // alpha (1 - brightness) x 0.975.
    static void SetBrightness(float brightness);

    engine::Template holderTemplate;
    engine::Template itemShelfTagTemplate;
    engine::Template itemBoxTagTemplate;
    engine::Template furnitureBoxTagTemplate;
    engine::Template warehouseShelfTagTemplate;

    std::vector<engine::Ref<engine::GameObject>> holders;
    std::vector<engine::Ref<PriceTagDisplay>> displays;

private:
    PriceTagDisplay* SpawnDisplay(const engine::Template& tagTemplate, engine::Transform& parent,
                                  engine::Transform& location);
};
