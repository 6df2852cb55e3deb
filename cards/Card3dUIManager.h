#pragma once
// Card3dUIManager: the persistent pool of card visuals. Holders take a visual
// with GetCard3dUI and give it back with ReturnToPool; the pool only grows.
// It also keeps the two foil material sets of a card face, each in its
// normal and its in-hand form; a card taken into the player's hand switches
// both sets to the hand form and back when it leaves the hand.
#include <memory>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Template.h"

class Card3dUI;
namespace engine {
class Material;
}

class Card3dUIManager : public NewSingleton<Card3dUIManager> {
    ENGINE_COMPONENT(Card3dUIManager)

    // The first visual not in use, marked in use and activated; a new one is
    // added to the pool when every visual is in use.
    Card3dUI* GetCard3dUI();
    // Back under the manager at its origin, not in use, deactivated.
    void ReturnToPool(Card3dUI* card3dUI);
    // brightness 0..1: the shade of every pooled visual's face gets the alpha
    // (1 - brightness) x 0.95.
    static void SetBrightness(float brightness);

    // Gives the visual's face the hand-look (true) or the normal (false)
    // foil material sets. Nothing without a face.
    static void SetHandLook(Card3dUI& visual, bool inHand);

    engine::Template visualTemplate;  // when empty, a bare visual with a face is made
    std::vector<engine::Ref<Card3dUI>> pool;
    int createdCount = 0;
    std::vector<std::shared_ptr<engine::Material>> normalFoilMaterialsPrimary;
    std::vector<std::shared_ptr<engine::Material>> normalFoilMaterialsSecondary;
    std::vector<std::shared_ptr<engine::Material>> handFoilMaterialsPrimary;
    std::vector<std::shared_ptr<engine::Material>> handFoilMaterialsSecondary;

private:
    Card3dUI* CreateVisual();
};
