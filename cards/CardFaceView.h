#pragma once
// CardFaceView: draws one card face (art, name, number, border frame, foil)
// and carries a shade that dims it with the shop's light.
#include "cards/CardData.h"
#include "engine/core/Component.h"

class CardFaceView : public engine::Component {
    ENGINE_COMPONENT(CardFaceView)

    void SetCard(const CardData& card) { cardData = card; }
    void ShowDetail() { isDetailShown = true; }
    // Shade alpha; colour channels are left alone.
    void SetShade(float alpha) { shadeAlpha = alpha; }

    CardData cardData;
    bool isDetailShown = false;
    float shadeAlpha = 0.0f;
};
