/*
 * Flies copies of a slot's bill or coin between the drawer and the change tray. Five parallel
 * vectors hold the state of the pieces, one index per piece, so they must grow and be cleared
 * together. A click marks a piece as going or returning and books its value with the counter at
 * once; Update then only plays the flight. A piece that has flown back is hidden, not destroyed,
 * and a later click uses it again. A change of currency alters the look and value of the slot, so
 * its pieces are destroyed and built anew on demand.
 */
#include "checkout/CashDrawerMoneySlot.h"

#include <memory>

#include "checkout/CashCounter.h"
#include "checkout/MoneyMaterial.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "shop/GameDataCatalog.h"

namespace {

// A missing material leaves the renderer with the one it has.
void SetMaterial(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material) {
    if (renderer && material) renderer->set_sharedMaterial(material);
}

void SetActive(engine::GameObject* g, bool isActive) {
    if (g) g->SetActive(isActive);
}

}  // namespace

void CashDrawerMoneySlot::Awake() {
    InteractableObject::Awake();
    // Records already set on the slot win; the catalog fills in both the records and hasVariants
    // only when there are none.
    if (denominations.empty())
        if (const CashDrawerSlotData* data = GameDataCatalog::GetCashDrawerSlot(drawerSlotIndex)) {
            denominations = data->denominations;
            hasVariants = data->hasVariants;
        }
    SetColliderEnabled(false);
}

// Runs after Awake, which may have just loaded the records that RefreshDenomination reads.
void CashDrawerMoneySlot::Start() {
    InteractableObject::Start();
    RefreshDenomination();
}

void CashDrawerMoneySlot::OnEnable() {
    EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &CashDrawerMoneySlot::OnCurrencyChanged));
}

void CashDrawerMoneySlot::OnDisable() {
    EventBus::RemoveListener(EventDelegate<CurrencyChangedEvent>(this, &CashDrawerMoneySlot::OnCurrencyChanged));
}

// The click handlers use cashCounter without a null check of their own, since a true result here
// already proves it is set.
bool CashDrawerMoneySlot::IsCounterGivingChange() const {
    const CashCounter* counter = cashCounter.Get();
    return counter && counter->IsGivingChange();
}

void CashDrawerMoneySlot::SetColliderEnabled(bool isEnabled) {
    if (engine::BoxCollider* box = mainCollider.Get()) box->set_enabled(isEnabled);
}

// --- denomination ---------------------------------------------------------------------------------

void CashDrawerMoneySlot::RefreshDenomination() {
    if (denominations.empty()) return;
    const CurrencyType currency = GameBuilder::currency;
    const MoneyDenomination* record = nullptr;
    // No break, so the last of several records for one currency wins.
    for (const MoneyDenomination& d : denominations)
        if (d.currency == currency) record = &d;
    if (!record) return;  // keeps its piece and value
    isCoin = record->isCoin;
    // Converts the face value to base money: a face value of 10 at a rate of 2 gives 5.
    pieceValue = record->faceValue / FormatUtility::GetCurrencyRate();
    const std::shared_ptr<engine::Material> material = MoneyMaterial(currency);
    if (isCoin) {
        for (const engine::Ref<engine::MeshRenderer>& coin : coinMeshes) SetMaterial(coin.Get(), material);
        SetMaterial(coinPieceTemplate.Get(), material);
        // With variants the slot holds both coin and note objects. Each branch shows its own set
        // and hides the other, so switching currency back and forth leaves no mixed look.
        if (hasVariants) {
            for (const engine::Ref<engine::MeshRenderer>& coin : coinMeshes)
                if (coin) SetActive(&coin->gameObject(), true);
            if (coinPieceTemplate) SetActive(&coinPieceTemplate->gameObject(), true);
            SetActive(coinOnlyObject.Get(), true);
            SetActive(coinOnlyObject2.Get(), true);
            if (noteMesh) SetActive(&noteMesh->gameObject(), false);
            if (notePieceTemplate) SetActive(&notePieceTemplate->gameObject(), false);
            SetActive(noteOnlyObject.Get(), false);
        }
        pileOffset = engine::Vector3(0.0f);
        return;
    }
    SetMaterial(noteMesh.Get(), material);
    SetMaterial(notePieceTemplate.Get(), material);
    if (hasVariants) {
        if (noteMesh) SetActive(&noteMesh->gameObject(), true);
        if (notePieceTemplate) SetActive(&notePieceTemplate->gameObject(), true);
        SetActive(noteOnlyObject.Get(), true);
        for (const engine::Ref<engine::MeshRenderer>& coin : coinMeshes)
            if (coin) SetActive(&coin->gameObject(), false);
        if (coinPieceTemplate) SetActive(&coinPieceTemplate->gameObject(), false);
        SetActive(coinOnlyObject.Get(), false);
        SetActive(coinOnlyObject2.Get(), false);
    }
    const float i = static_cast<float>(drawerSlotIndex);
    // Lifts the pile by the square of the slot index: 0 for slot 0, 0.0045 for slot 3, 0.0405 for
    // slot 9. Coins get no lift.
    pileOffset = engine::Vector3Up() * (0.0005f * i * i);
}

void CashDrawerMoneySlot::OnCurrencyChanged(const CurrencyChangedEvent&) {
    RefreshDenomination();
    // Existing pieces carry the mesh and material copied when they were made, so refreshing the
    // templates alone would not change them.
    DestroyPieces();
}

// --- pieces -----------------------------------------------------------------------------------------

// A copy of the piece of the current look, parented to the slot at the
// template's pose.
engine::Transform* CashDrawerMoneySlot::MakePiece() {
    const engine::MeshRenderer* source = nullptr;
    if (hasVariants)
        source = isCoin ? coinPieceTemplate.Get() : notePieceTemplate.Get();
    else if (const engine::Transform* t = pieceTemplate.Get())
        source = t->gameObject().GetComponent<engine::MeshRenderer>();
    // Without a source renderer the piece is still created and posed, but it has nothing to draw.
    const engine::Transform* poseFrom = source ? &source->transform() : pieceTemplate.Get();
    engine::GameObject* piece = engine::GameObject::Create("MoneyPiece", &transform());
    if (poseFrom) {
        piece->transform().set_position(poseFrom->position());
        piece->transform().set_rotation(poseFrom->rotation());
    }
    if (const engine::Transform* scaleFrom = pieceTemplate.Get())
        piece->transform().set_localScale(scaleFrom->localScale());
    if (source) {
        if (const engine::MeshFilter* filter = source->gameObject().GetComponent<engine::MeshFilter>())
            piece->AddComponent<engine::MeshFilter>()->set_sharedMesh(filter->sharedMesh());
        piece->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(source->sharedMaterial());
    }
    return &piece->transform();
}

void CashDrawerMoneySlot::OnMouseButtonUp() {
    if (piecesGiven >= kMaxPieces || !IsCounterGivingChange()) return;
    CashCounter* counter = cashCounter.Get();
    // Read before piecesGiven goes up, so the first piece asks for place 0.
    const engine::Vector3 stack = counter->GetPileOffset(isCoin, piecesGiven);
    size_t index = pieces.size();
    // A hidden piece is free. One still flying back is active and is passed over, so a quick click
    // during its return makes a new piece.
    for (size_t i = 0; i < pieces.size(); ++i)
        if (const engine::Transform* p = pieces[i].Get(); p && !p->gameObject().activeSelf()) {
            index = i;
            break;
        }
    if (index == pieces.size()) {
        pieces.emplace_back(MakePiece());
        pieceProgress.push_back(0.0f);
        pieceGoing.push_back(false);
        pieceReturning.push_back(false);
        pieceStackOffset.push_back(stack);
    }
    // Progress is not reset here: a new piece starts at 0, and a hidden one was set to 0 when it
    // was hidden.
    pieceGoing[index] = true;
    pieceReturning[index] = false;
    pieceStackOffset[index] = stack;
    if (engine::Transform* p = pieces[index].Get()) {
        p->gameObject().SetActive(true);
        lastPiece = p;
    }
    const engine::Transform* tray = isCoin ? counter->coinTrayPoint.Get() : counter->noteTrayPoint.Get();
    const engine::Transform* spacing = counter->noteTrayPoint.Get();
    // One target serves the whole slot. Slots are spread along the note tray's forward axis, coins
    // included: slot 3 lands 0.12 from the tray point.
    if (tray) {
        trayTarget = tray->position();
        if (spacing) trayTarget += spacing->forward() * (static_cast<float>(drawerSlotIndex) * 0.04f);
    }
    counter->AddChangePiece(pieceValue, false);
    piecesGiven += 1;
}

void CashDrawerMoneySlot::OnRightMouseButtonUp() {
    if (piecesGiven <= 0 || !IsCounterGivingChange()) return;
    CashCounter* counter = cashCounter.Get();
    // Scans from the highest index and skips pieces already returning, so two quick right clicks
    // send back two pieces. After reuse the highest index need not be the newest piece, but all
    // pieces of the slot have the same value.
    for (size_t i = pieces.size(); i-- > 0;) {
        const engine::Transform* p = pieces[i].Get();
        if (!p || !p->gameObject().activeSelf() || pieceReturning[i]) continue;
        pieceGoing[i] = false;
        pieceReturning[i] = true;
        pieceStackOffset[i] = counter->GetPileOffset(isCoin, piecesGiven);
        break;
    }
    counter->AddChangePiece(pieceValue, true);
    piecesGiven -= 1;
}

void CashDrawerMoneySlot::Update() {
    if (!IsCounterGivingChange()) return;
    InteractableObject::Update();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 from = transform().position();
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::Transform* p = pieces[i].Get();
        if (!p || !p->gameObject().activeSelf()) continue;
        if (pieceGoing[i]) {
            // Progress runs from 0 at the slot to 1 on the tray. Frames of 0.1 s add 0.3 each, so
            // the fourth reaches 1.2 and is cut to 1.
            pieceProgress[i] += dt * kFlightSpeed;
            if (pieceProgress[i] >= 1.0f) {
                pieceProgress[i] = 1.0f;
                pieceGoing[i] = false;
            }
        } else if (pieceReturning[i]) {
            // The return starts from the progress reached, so a piece turned back at 0.6 needs
            // only 0.2 s.
            pieceProgress[i] -= dt * kFlightSpeed;
            if (pieceProgress[i] <= 0.0f) {
                pieceProgress[i] = 0.0f;
                pieceReturning[i] = false;
                // Hiding the piece frees it for the next click; its position no longer matters.
                p->gameObject().SetActive(false);
                continue;
            }
        }
        const float t = engine::Clamp01(pieceProgress[i]);
        // Straight line from the slot to the pile place, recomputed for landed pieces too, so they
        // follow a new trayTarget.
        p->set_position(from + (trayTarget + pieceStackOffset[i] + pileOffset - from) * t);
    }
}

// Keeps the objects for reuse. Progress must go to 0 here, because the next click flies a hidden
// piece from whatever progress it holds.
void CashDrawerMoneySlot::ResetPieces() {
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (engine::Transform* p = pieces[i].Get()) p->gameObject().SetActive(false);
        pieceProgress[i] = 0.0f;
        pieceGoing[i] = false;
        pieceReturning[i] = false;
    }
    piecesGiven = 0;
}

void CashDrawerMoneySlot::DestroyPieces() {
    for (const engine::Ref<engine::Transform>& ref : pieces)
        if (engine::Transform* p = ref.Get()) engine::Destroy(&p->gameObject());
    pieces.clear();
    pieceProgress.clear();
    pieceGoing.clear();
    pieceReturning.clear();
    pieceStackOffset.clear();
    lastPiece.Reset();
    piecesGiven = 0;
}
