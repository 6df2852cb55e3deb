#pragma once
// CustomerPaymentObject: the card or the cash a queued customer holds out.
// Clicking it hands the payment to the counter (Shopper::OnPaymentTaken).
// Cash takes the chosen currency's money look, also when the currency
// changes while it is held out.
#include "core/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "shop/InteractableObject.h"

namespace engine {
class MeshRenderer;
}

class CurrencyChangedEvent;
class Shopper;

class CustomerPaymentObject : public InteractableObject {
    ENGINE_COMPONENT(CustomerPaymentObject)

    CustomerPaymentObject() { isCounterUsable = true; }

    bool isCard = false;
    engine::Ref<engine::GameObject> cashObject;
    engine::Ref<engine::GameObject> cardObject;
    engine::Ref<engine::GameObject> cashExtraObject;
    engine::Ref<engine::GameObject> cardExtraObject;
    engine::Ref<engine::MeshRenderer> cashMesh;
    engine::Ref<Shopper> customer;
    CurrencyType lastCurrency = CurrencyType::USD;

    void OnEnable() override;
    void OnDisable() override;
    void SetCustomer(Shopper* holder);
    // Shows the card or the cash.
    void ShowPaymentMethod(bool isCardPayment);
    void OnMouseButtonUp() override;

private:
    void OnCurrencyChanged(const CurrencyChangedEvent& evt);
};
