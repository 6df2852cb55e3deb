#pragma once
// The saved state of one cash counter: its pose group (box pose when it was
// packed or being moved) and its two cashier switches.
#include "core/SerializableTypes.h"
#include "shop/ObjectType.h"

struct CashRegisterStorage {
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool isBoxed = false;
    SerializableVector3 boxPosition;
    SerializableQuaternion boxRotation;
    ObjectType objectType = ObjectType::CashCounter;  // the zero value
    bool unPay = false;                               // checkout switched off
    bool unDeal = false;                              // card trading switched off

    bool operator==(const CashRegisterStorage&) const = default;
};
