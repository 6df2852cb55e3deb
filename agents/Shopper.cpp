#include "agents/Shopper.h"

#include "agents/CustomerManager.h"
#include "cards/Card3dObject.h"
#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "core/GameState.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

void Shopper::ReceiveSpray(const engine::Vector3& sprayPos, float range, int potency) {
    engine::Vector3 offset = transform().position() - sprayPos;
    offset.y = 0.0f;
    if (!(glm::length(offset) < range)) return;
    isBeingSprayed = true;
    sprayTimer = 0.0f;
    sprayDuration = engine::Random::Range(1.5f, 3.5f);
    if (!isSmelly) return;
    smellLevel -= potency;
    if (smellLevel > 0) return;
    smellLevel = 0;
    isSmelly = false;
    CustomerManager::RemoveSmellyCustomer(this);
    DayReportRecord::Add(&DayReportData::smellyCustomersCleaned, 1);
    AchievementManager::CheckSmellyCustomersCleaned(GameState::LifetimeReport.smellyCustomersCleaned);
}

void Shopper::MakeSmelly() {
    isSmelly = true;
    smellLevel = 10;
    CustomerManager::AddSmellyCustomer(this);
}

void Shopper::StartTradeInteraction() { isTradeInteracting = true; }

namespace {

// Queueing and ready-to-pay customers come back wanting to pay; states that
// cannot be resumed come back idle.
CustomerState SavedState(CustomerState state) {
    switch (state) {
        case CustomerState::WantToBuyItem:
        case CustomerState::WantToPay:
        case CustomerState::ExitingShop:
        case CustomerState::WantToBuyCard:
        case CustomerState::WantToPlayGame:
        case CustomerState::PlayingAtTable:
            return state;
        case CustomerState::QueuingToPay:
        case CustomerState::ReadyToPay:
            return CustomerState::WantToPay;
        default:
            return CustomerState::Idle;
    }
}

}  // namespace

CustomerSaveData Shopper::CreateSaveData() const {
    CustomerSaveData data;
    data.state = SavedState(state);
    data.hasPlayed = hasPlayed;
    data.hasPaid = hasPaid;
    data.itemTakeDone = itemTakeDone;
    data.cardTakeDone = cardTakeDone;
    data.isInside = isInside;
    data.isSmelly = isSmelly;
    data.countedOut = countedOut;
    data.smellLevel = smellLevel;
    data.spent = spent;
    data.budget = budget;
    data.billTotal = billTotal;
    data.tableFee = tableFee;
    data.position.SetFromVector(transform().position());
    data.rotation.SetFromQuaternion(transform().rotation());
    if (!hasPaid) {
        // Carried shop items are written by the item code once it exists.
        data.itemTypes.emplace();
        data.itemPrices.emplace();
        data.cards.emplace();
        data.cardPrices.emplace();
        for (const engine::Ref<Card3dObject>& ref : cards) {
            const Card3dObject* card = ref.Get();
            if (!card) continue;
            data.cards->push_back(card->GetCardData());
            data.cardPrices->push_back(card->price);
        }
    }
    data.reviewNotes = reviewNotes;
    return data;
}
