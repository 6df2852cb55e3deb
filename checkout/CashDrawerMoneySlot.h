#pragma once
// CashDrawerMoneySlot: one slot of a cash counter's drawer. Each click while
// the counter gives change sends one bill or coin of the slot's piece flying
// onto the change tray (a third of a second), each right click takes the
// last one back. The slot's piece follows the chosen currency (its designer
// record of that currency, from data/cash_drawer.json by drawerSlotIndex when
// denominations is empty); a currency without a record keeps the piece.
// The slot's collider is on only while a cash payment is open.
#include <vector>

#include "checkout/MoneyDenomination.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "shop/InteractableObject.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

class CashCounter;
class CurrencyChangedEvent;

class CashDrawerMoneySlot : public InteractableObject {
    ENGINE_COMPONENT(CashDrawerMoneySlot)

    CashDrawerMoneySlot() { isCounterUsable = true; }

    std::vector<MoneyDenomination> denominations;  // one per currency
    bool hasVariants = false;
    bool isCoin = false;
    float pieceValue = 1.0f;  // base money
    int drawerSlotIndex = 0;  // slotIndex: the slot 0-9 (the engine's Object has its own slotIndex)
    engine::Ref<engine::Transform> pieceTemplate;  // copied without variants; its scale goes to every copy
    engine::Ref<engine::Transform> lastPiece;
    engine::Ref<engine::MeshRenderer> noteMesh;
    engine::Ref<engine::MeshRenderer> notePieceTemplate;
    engine::Ref<engine::GameObject> coinOnlyObject;
    std::vector<engine::Ref<engine::MeshRenderer>> coinMeshes;
    engine::Ref<engine::MeshRenderer> coinPieceTemplate;
    engine::Ref<engine::GameObject> noteOnlyObject;
    engine::Ref<engine::GameObject> coinOnlyObject2;
    engine::Ref<CashCounter> cashCounter;
    int piecesGiven = 0;
    engine::Vector3 pileOffset{0.0f, 0.0f, 0.0f};
    std::vector<float> pieceProgress;
    std::vector<bool> pieceGoing;
    std::vector<bool> pieceReturning;
    std::vector<engine::Vector3> pieceStackOffset;
    std::vector<engine::Ref<engine::Transform>> pieces;
    engine::Vector3 trayTarget{0.0f, 0.0f, 0.0f};

    static constexpr int kMaxPieces = 100;
    static constexpr float kFlightSpeed = 3.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Hands one piece (refused at 100 on the tray or outside the change step).
    void OnMouseButtonUp() override;
    // Takes the last piece back.
    void OnRightMouseButtonUp() override;
    // Re-reads the piece of the chosen currency.
    void RefreshDenomination();
    // Every piece hidden, none on the tray.
    void ResetPieces();
    // The slot's box collider.
    void SetColliderEnabled(bool isEnabled);

private:
    void OnCurrencyChanged(const CurrencyChangedEvent& evt);
    engine::Transform* MakePiece();
    void DestroyPieces();
    bool IsCounterGivingChange() const;
};
