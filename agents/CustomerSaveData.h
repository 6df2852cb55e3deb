#pragma once
// The saved state of one customer present in the shop. A customer that has
// paid leaves its four goods lists unset: its goods are not saved. The note
// list is read back only when present.
#include <optional>
#include <vector>

#include "agents/CustomerReviewNote.h"
#include "agents/CustomerState.h"
#include "cards/CardData.h"
#include "core/SerializableTypes.h"
#include "shop/ItemType.h"

struct CustomerSaveData {
    CustomerState state = CustomerState::Idle;
    bool hasPlayed = false;
    bool hasPaid = false;
    bool itemTakeDone = false;  // written, not read back
    bool cardTakeDone = false;
    bool isInside = false;
    bool isSmelly = false;
    bool countedOut = false;
    int smellLevel = 0;
    float spent = 0.0f;
    float budget = 0.0f;
    float billTotal = 0.0f;
    float tableFee = 0.0f;
    SerializableVector3 position;
    SerializableQuaternion rotation;
    std::optional<std::vector<ItemType>> itemTypes;  // carried items, in carried order
    std::optional<std::vector<float>> itemPrices;
    std::optional<std::vector<CardData>> cards;
    std::optional<std::vector<float>> cardPrices;
    std::optional<std::vector<CustomerReviewNote>> reviewNotes;

    bool operator==(const CustomerSaveData&) const = default;
};
