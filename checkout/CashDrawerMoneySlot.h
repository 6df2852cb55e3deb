#pragma once
// One money denomination in the open cash drawer.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CashCounter;

class CashDrawerMoneySlot : public engine::Component {
    ENGINE_COMPONENT(CashDrawerMoneySlot)

    // Hands one piece to the customer.
    void OnMouseButtonUp() { ++piecesGiven; }
    // Takes one piece back.
    void OnRightMouseButtonUp() {
        if (piecesGiven > 0) --piecesGiven;
    }

    float pieceValue = 0.0f;
    engine::Ref<CashCounter> counter;
    int piecesGiven = 0;
};
