#pragma once
// CardFaceView: draws one card face (art, name, number, border frame, foil)
// and carries a shade that dims it with the shop's light.
//
// The foil is drawn with two material sets (primary and secondary); the
// holder swaps both sets when the card changes its look, for instance in the
// player's hand.
#include <memory>
#include <vector>

#include "cards/CardData.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
}

class CardFaceView : public engine::Component {
    ENGINE_COMPONENT(CardFaceView)

    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

    void SetCard(const CardData& card) { cardData = card; }
    void ShowDetail() { isDetailShown = true; }
    void HideDetail() { isDetailShown = false; }
    // Shade alpha; colour channels are left alone.
    void SetShade(float alpha) { shadeAlpha = alpha; }
    void SetFoilMaterialsPrimary(const MaterialList& materials) { foilMaterialsPrimary = materials; }
    void SetFoilMaterialsSecondary(const MaterialList& materials) { foilMaterialsSecondary = materials; }

    CardData cardData;
    bool isDetailShown = false;
    float shadeAlpha = 0.0f;
    MaterialList foilMaterialsPrimary;
    MaterialList foilMaterialsSecondary;
};
