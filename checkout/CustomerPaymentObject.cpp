/*
 * Shows a customer's payment as card or cash and passes a click on to the holder.
 * ShowPaymentMethod sets isCard, which decides both the visible parts and what the click reports.
 * While enabled, the object also listens for currency changes.
 */
#include "checkout/CustomerPaymentObject.h"

#include <memory>

#include "agents/Shopper.h"
#include "checkout/MoneyMaterial.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& ref, bool isActive) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(isActive);
}

}  // namespace

void CustomerPaymentObject::OnEnable() {
    EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &CustomerPaymentObject::OnCurrencyChanged));
}

void CustomerPaymentObject::OnDisable() {
    EventBus::RemoveListener(EventDelegate<CurrencyChangedEvent>(this, &CustomerPaymentObject::OnCurrencyChanged));
}

void CustomerPaymentObject::ShowPaymentMethod(bool isCardPayment) {
    isCard = isCardPayment;
    SetActive(cashObject, !isCard);
    SetActive(cashExtraObject, !isCard);
    SetActive(cardObject, isCard);
    SetActive(cardExtraObject, isCard);
    // lastCurrency spares repeated material changes. It starts as USD, so cash first shown in USD
    // keeps the mesh's own material. A card leaves it untouched, so a currency change made
    // meanwhile is caught up when cash is next shown.
    if (isCard || lastCurrency == GameBuilder::currency) return;
    lastCurrency = GameBuilder::currency;
    if (engine::MeshRenderer* mesh = cashMesh.Get())
        if (std::shared_ptr<engine::Material> material = MoneyMaterial(lastCurrency))
            mesh->set_sharedMaterial(material);
}

void CustomerPaymentObject::OnCurrencyChanged(const CurrencyChangedEvent&) {
    if (!isCard) ShowPaymentMethod(false);
}

void CustomerPaymentObject::OnMouseButtonUp() {
    if (Shopper* holder = customer.Get()) holder->OnPaymentTaken(isCard);
}

void CustomerPaymentObject::SetCustomer(Shopper* holder) { customer = holder; }
