#pragma once
// One money denomination in the open cash drawer. The player aims at it
// while manning the counter (isCounterUsable).
#include "engine/core/Object.h"
#include "shop/InteractableObject.h"

class CashCounter;

class CashDrawerMoneySlot : public InteractableObject {
    ENGINE_COMPONENT(CashDrawerMoneySlot)

    CashDrawerMoneySlot() { isCounterUsable = true; }

    // Hands one piece to the customer.
    void OnMouseButtonUp() override { ++piecesGiven; }
    // Takes one piece back.
    void OnRightMouseButtonUp() override {
        if (piecesGiven > 0) --piecesGiven;
    }

    float pieceValue = 0.0f;
    engine::Ref<CashCounter> counter;
    int piecesGiven = 0;
};
