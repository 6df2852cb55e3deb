#include "checkout/PriceTagManager.h"

#include "checkout/PriceTagDisplay.h"
#include "engine/core/Transform.h"

engine::GameObject* PriceTagManager::CreateTagHolder(engine::Transform& transform) {
    engine::GameObject* holder =
        engine::Instantiate(holderTemplate, transform.position(), transform.rotation(), &this->transform());
    if (holder) holders.push_back(holder);
    return holder;
}

PriceTagDisplay* PriceTagManager::SpawnDisplay(const engine::Template& tagTemplate, engine::Transform& parent,
                                               engine::Transform& location) {
    engine::GameObject* made = engine::Instantiate(tagTemplate, location.position(), location.rotation(), &parent);
    if (!made) return nullptr;
    PriceTagDisplay* display = made->GetComponentInChildren<PriceTagDisplay>(true);
    if (display) displays.push_back(display);
    return display;
}

PriceTagDisplay* PriceTagManager::SpawnItemShelfPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(itemShelfTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnItemBoxPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(itemBoxTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnFurnitureBoxPriceTag(engine::Transform& parent, engine::Transform& location) {
    return SpawnDisplay(furnitureBoxTagTemplate, parent, location);
}

PriceTagDisplay* PriceTagManager::SpawnWarehouseShelfPriceTag(engine::Transform& parent,
                                                              engine::Transform& location) {
    return SpawnDisplay(warehouseShelfTagTemplate, parent, location);
}

void PriceTagManager::SetBrightness(float brightness) {
    PriceTagManager* manager = Instance();
    if (!manager) return;
    const float alpha = (1.0f - brightness) * 0.975f;
    for (const engine::Ref<PriceTagDisplay>& ref : manager->displays)
        if (PriceTagDisplay* display = ref.Get()) display->SetShadeAlpha(alpha);
}
