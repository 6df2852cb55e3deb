#include "cards/Card3dUIManager.h"

#include <string>

#include "cards/Card3dUI.h"
#include "engine/core/Transform.h"

Card3dUI* Card3dUIManager::CreateVisual() {
    engine::GameObject* made = nullptr;
    if (visualTemplate.valid()) {
        made = engine::Instantiate(visualTemplate, engine::Vector3Zero(), engine::QuaternionIdentity(), &transform());
    } else {
        made = engine::GameObject::Create("Card3dUI", &transform());
        Card3dUI* visual = made->AddComponent<Card3dUI>();
        visual->cardFaceView = made->AddComponent<CardFaceView>();
    }
    if (!made) return nullptr;
    made->set_name("Card3dUIGrp_" + std::to_string(createdCount++));
    Card3dUI* visual = made->GetComponentInChildren<Card3dUI>(true);
    if (visual) pool.push_back(visual);
    return visual;
}

Card3dUI* Card3dUIManager::GetCard3dUI() {
    for (const engine::Ref<Card3dUI>& ref : pool) {
        Card3dUI* visual = ref.Get();
        if (!visual || visual->inUse) continue;
        visual->inUse = true;
        visual->gameObject().SetActive(true);
        return visual;
    }
    Card3dUI* visual = CreateVisual();
    if (!visual) return nullptr;
    visual->inUse = true;
    visual->gameObject().SetActive(true);
    return visual;
}

void Card3dUIManager::ReturnToPool(Card3dUI* card3dUI) {
    if (!card3dUI) return;
    card3dUI->inUse = false;
    card3dUI->isBusy = false;
    // A visual comes back from a hand as well: it is handed out again plain.
    if (engine::GameObject* look = card3dUI->handLook.Get()) look->SetActive(false);
    SetHandLook(*card3dUI, false);
    engine::Transform& t = card3dUI->transform();
    t.SetParent(&transform(), false);
    t.SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    card3dUI->gameObject().SetActive(false);
}

void Card3dUIManager::SetHandLook(Card3dUI& visual, bool inHand) {
    CardFaceView* face = visual.cardFaceView.Get();
    Card3dUIManager* manager = Instance();
    if (!face || !manager) return;
    face->SetFoilMaterialsPrimary(inHand ? manager->handFoilMaterialsPrimary : manager->normalFoilMaterialsPrimary);
    face->SetFoilMaterialsSecondary(inHand ? manager->handFoilMaterialsSecondary
                                           : manager->normalFoilMaterialsSecondary);
}

void Card3dUIManager::SetBrightness(float brightness) {
    Card3dUIManager* manager = Instance();
    if (!manager) return;
    const float alpha = (1.0f - brightness) * 0.95f;
    for (const engine::Ref<Card3dUI>& ref : manager->pool) {
        Card3dUI* visual = ref.Get();
        if (!visual) continue;
        if (CardFaceView* face = visual->cardFaceView.Get()) face->SetShade(alpha);
    }
}
