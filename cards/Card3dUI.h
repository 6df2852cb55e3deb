#pragma once
// Card3dUI: one pooled card visual (a card face on a small 3D rig).
#include "cards/CardFaceView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Card3dUI : public engine::Component {
    ENGINE_COMPONENT(Card3dUI)

    void SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

    engine::Ref<CardFaceView> cardFaceView;
    engine::Ref<engine::GameObject> handLook;  // switched on while the card is in the hand
    bool isBusy = false;                       // held close to the camera: the pool's visibility check leaves it alone
    bool inUse = false;                        // handed out by the pool
};
